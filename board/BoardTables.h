#pragma once

#include <string>
#include <unordered_map>

// Lookups of the board builders into the piece tables and the level's cell codes. A key without
// a row or a cell code without the field asked for is a fault of the level data; it is thrown as
// a DataError naming what is wrong, and the board build reports it.
class BoardTables {
  public:
    using Row = std::unordered_map<std::string, std::string>;
    using Table = std::unordered_map<std::string, Row>;

    static const Row& GameObjRow(const std::string& key);
    static const Row& GameSubRow(const std::string& key);
    static const Row& GameTopRow(const std::string& key);
    static const Row& GameBarrierRow(const std::string& key);
    static const Row& GameTransferRow(const std::string& key);
    static const Row& IceRow(const std::string& key);
    // The GameObj row that column `column` of GameObj row `byKey` names ("nextlevel"); the
    // DataError for a row that does not exist names the referring row and column.
    static const Row& GameObjRowNamedBy(const std::string& key, const std::string& byKey,
                                        const char* column);

    // The column's text, empty when the row lacks it. The column is a text that lives as long
    // as the program (a literal): the answer is kept by its address.
    static const std::string& Value(const Row& row, const char* column);
    static bool Flag(const Row& row, const char* column) { return Value(row, column) == "Y"; }
    // A decimal integer; 0 for a text that is not one.
    static int Number(const std::string& text);

    // Field n of a "#"-terminated cell code of a layer, for the cell (row, col).
    static std::string Field(const std::string& code, int n, const char* layer, int row, int col);

    // Keys of a few characters compared in place, where scans compare them in every cell on
    // every tick and a call of memcmp would cost more than the comparison.
    static bool SameKey(const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

    // Forgets the rows and texts found so far (the tables are about to be replaced).
    static void Forget();

  private:
    static const Row& Find(const Table& table, const char* name, const std::string& key);
};
