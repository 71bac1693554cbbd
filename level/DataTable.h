#pragma once

#include <string>
#include <unordered_map>

// One data table: row key to column name to the value's text. Nothing is converted on load.
using DataTable = std::unordered_map<std::string, std::unordered_map<std::string, std::string>>;
