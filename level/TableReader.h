#pragma once

#include <string>
#include <vector>

#include "level/DataTable.h"

// Reads the game's comma-separated tables. Line 0 is free text, line 1 names the columns (its
// last field is not a column), and every further line is a row keyed by its first field whose
// last field is dropped, which is where a trailing comma or a carriage return ends up. A line feed
// at the very end closes the last line; it starts no row.
class TableReader {
  public:
    // Throws DataError naming fileName, the line and the problem for a duplicated row key, a
    // duplicated column or a row with more fields than the header.
    static DataTable Parse(const std::string& text, const std::string& fileName);
    // Splits at every separator, so "a,b," has three fields and "" one.
    static std::vector<std::string> Split(const std::string& text, char separator);
};
