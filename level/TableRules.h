#pragma once

#include <vector>

// What the game's code relies on in its tables, in one place, so that `m3 validate` checks the
// data against the rules as they stand: the columns the rules read, which of them hold numbers,
// which name another row, and the keys the rules put on the board by themselves.
class TableRules {
  public:
    struct Column {
        const char* table;
        const char* column;
    };
    struct Reference {
        const char* table;
        const char* column;
        // The table whose row the column names; an empty value names none.
        const char* target;
    };
    struct Key {
        const char* table;
        const char* key;
        // What the rules make of it, for the message.
        const char* use;
    };

    // A table without one of these reads every row as the column's default: a GameSub without
    // "isnull" turns every hole into a cell.
    static const std::vector<Column>& ReadColumns();
    // Read with the decimal number parse.
    static const std::vector<Column>& NumberColumns();
    static const std::vector<Reference>& References();
    static const std::vector<Key>& RequiredKeys();
};
