/*
 * Turns a table's text into keyed rows by splitting it first into lines and then into fields.
 * Split does all the cutting, and Parse builds the column list before it reads a row, because cell
 * values are matched to columns by position. The first fault throws, so a caller gets a whole
 * table or none.
 */
#include "level/TableReader.h"

#include <vector>

#include "level/DataError.h"

namespace {

[[noreturn]] void Fail(const std::string& fileName, size_t line, const std::string& problem) {
    throw DataError(fileName + ": line " + std::to_string(line + 1) + ": " + problem);
}

}  // namespace

std::vector<std::string> TableReader::Split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        // The rest of the text is a field even when empty, so the result has at least one field
        // and fields[0] is valid for a blank line.
        if (end == std::string::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

DataTable TableReader::Parse(const std::string& text, const std::string& fileName) {
    std::vector<std::string> lines = Split(text, '\n');
    // A file ending in a line feed, as editors write it, ends its last row there.
    if (lines.size() > 2 && lines.back().empty()) lines.pop_back();
    if (lines.size() < 2) throw DataError(fileName + ": no header line (line 2 names the columns)");

    std::vector<std::string> columns = Split(lines[1], ',');
    columns.pop_back();
    for (size_t i = 0; i < columns.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (columns[i] == columns[j])
                Fail(fileName, 1, "column " + DataError::Quote(columns[i]) + " is named twice");

    DataTable table;
    std::unordered_map<std::string, size_t> firstLine;
    for (size_t line = 2; line < lines.size(); ++line) {
        const std::vector<std::string> fields = Split(lines[line], ',');
        // This bound also keeps columns[i] in range when the cells are stored below.
        if (fields.size() > columns.size() + 1)
            Fail(fileName, line,
                 "row " + DataError::Quote(fields[0]) + " has " + std::to_string(fields.size()) +
                     " fields, the header only " + std::to_string(columns.size() + 1));
        const std::string& key = fields[0];
        auto [seen, isNew] = firstLine.emplace(key, line);
        if (!isNew)
            Fail(fileName, line,
                 "row key " + DataError::Quote(key) + " appears twice (first on line " +
                     std::to_string(seen->second + 1) + ")");
        auto& row = table[key];
        // Under the header "id,a,b," the row "7,x,y," stores a=x and b=y. A shorter row leaves its
        // later columns absent.
        for (size_t i = 1; i + 1 < fields.size(); ++i) row[columns[i]] = fields[i];
    }
    return table;
}
