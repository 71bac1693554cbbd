#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A fault of the game's data (a table, a level file, a tutorial script). The message names the
// file, where in it and what is wrong, ready to be shown as it is.
class DataError : public std::runtime_error {
  public:
    explicit DataError(const std::string& message) : std::runtime_error(message) {}

    // Where a value of a table stands: "Data/GameObj: row "X1" column "nextlevel"".
    static std::string RowPlace(const std::string& table, const std::string& key,
                                const std::string& column) {
        return "Data/" + table + ": row " + Quote(key) + " column \"" + column + "\"";
    }

    // Column `column` of row `byKey` in table `byTable` names `key`, which `table` has no row for.
    static DataError NamedRowMissing(const std::string& byTable, const std::string& byKey,
                                     const std::string& column, const std::string& key,
                                     const std::string& table) {
        return DataError(RowPlace(byTable, byKey, column) + ": names " + Quote(key) +
                         ", which has no row in " + table);
    }

    // A value of the data in quotes for a message, cut to a readable length.
    static std::string Quote(std::string_view value) {
        constexpr size_t kLongest = 40;
        if (value.size() <= kLongest) return "\"" + std::string(value) + "\"";
        // Cut on a character boundary, so that the message stays UTF-8.
        size_t cut = kLongest;
        while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
        return "\"" + std::string(value.substr(0, cut)) + "...\" (" + std::to_string(value.size()) +
               " bytes)";
    }
};
