#pragma once

#include <string>
#include <vector>

// The one reading of a level's cell codes ("A#1#0#@#"): every field is the text before its "#",
// so a code ends with "#". Text after the last "#" is not a field; asking for it is an error.
class CellCode {
  public:
    // Field n; throws DataError when the code has no field n ended by "#".
    static std::string Field(const std::string& code, size_t n);
    // Every field; throws DataError when text follows the last "#".
    static std::vector<std::string> Fields(const std::string& code);
};
