#pragma once

#include <stdexcept>
#include <string>

// A fault of the game's data (a table, a level file, a tutorial script). The message names the
// file, where in it and what is wrong, ready to be shown as it is.
class DataError : public std::runtime_error {
  public:
    explicit DataError(const std::string& message) : std::runtime_error(message) {}
};
