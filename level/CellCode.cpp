/*
 * Splits cell codes at "#" and throws DataError on a malformed one instead of returning a partial
 * field.
 */
#include "level/CellCode.h"

#include "level/DataError.h"

std::string CellCode::Field(const std::string& code, size_t n) {
    constexpr size_t npos = std::string::npos;
    size_t start = 0;
    // Skips n fields. For field 2 of "A#1#0#@#" start moves to 2, then 4, and the next "#" at 5
    // leaves "0".
    for (size_t i = 0; i < n && start != npos; ++i) {
        const size_t hash = code.find('#', start);
        start = hash == npos ? npos : hash + 1;
    }
    const size_t end = start == npos ? npos : code.find('#', start);
    if (end == npos)
        throw DataError("cell code " + DataError::Quote(code) + " has no field " +
                        std::to_string(n) + " (each field ends with \"#\")");
    return code.substr(start, end - start);
}

std::vector<std::string> CellCode::Fields(const std::string& code) {
    // An empty code passes and yields an empty list.
    if (!code.empty() && code.back() != '#')
        throw DataError("cell code " + DataError::Quote(code) + " does not end with \"#\"");
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t end; (end = code.find('#', start)) != std::string::npos; start = end + 1)
        fields.push_back(code.substr(start, end - start));
    return fields;
}
