/*
 * Holds the table rules as plain data: four lists, each built on the first call of its function
 * and then handed out by reference for the rest of the run. The entries are string literals, so
 * callers may keep the pointers. A rule is added or changed by editing a row here, with no other
 * code in these functions to adapt.
 */
#include "level/TableRules.h"

// Table and column count together, since names such as "type" and "shape" recur in several tables
// with entries of their own.
const std::vector<TableRules::Column>& TableRules::ReadColumns() {
    static const std::vector<Column> columns = {
        {"GameObj", "type"},
        {"GameObj", "specialtype"},
        {"GameObj", "special"},
        {"GameObj", "remove"},
        {"GameObj", "move"},
        {"GameObj", "iscanmovedown"},
        {"GameObj", "nextlevel"},
        {"GameObj", "removebyeffect"},
        {"GameObj", "effectround"},
        {"GameObj", "removebyskill"},
        {"GameObj", "effectsub"},
        {"GameObj", "hintRemove"},
        {"GameObj", "shuffle"},
        {"GameObj", "shape"},
        {"GameObj", "sound"},
        {"GameTop", "type"},
        {"GameTop", "downmove"},
        {"GameTop", "downremove"},
        {"GameTop", "iseffect"},
        {"GameTop", "isground"},
        {"GameTop", "istart"},
        {"GameTop", "shuffle"},
        {"GameTop", "sound"},
        {"GameBarrier", "type"},
        {"GameBarrier", "iseffect"},
        {"GameBarrier", "nextlevel"},
        {"GameBarrier", "sound"},
        {"GameBarrier", "gather"},
        {"GameSub", "isnull"},
        {"GameSub", "ismovedown"},
        {"GameTransfer", "function"},
        {"GameTransfer", "resType"},
        {"Ice", "resType"},
        {"Ice", "shape"},
        {"Ice", "direction"},
        {"Ice", "type"},
        {"Level1", "col"},
        {"Level1_1", "col"},
        {"Level2", "col"},
        {"Level2_1", "col"},
        {"Challenge", "titlekey"},
        {"Challenge", "number"},
    };
    return columns;
}

// Each pair here is also in ReadColumns, so a numeric column has to be entered in both lists. The
// table matters again: "resType" is listed for Ice but not for GameTransfer, and "type" is not
// listed for GameTop.
const std::vector<TableRules::Column>& TableRules::NumberColumns() {
    static const std::vector<Column> columns = {
        {"GameObj", "type"}, {"GameObj", "shape"}, {"GameBarrier", "type"}, {"Ice", "resType"},
        {"Ice", "shape"},    {"Ice", "direction"}, {"Ice", "type"},         {"Challenge", "number"},
    };
    return columns;
}

// Both entries point back into their own table: a GameObj row whose nextlevel is "B" needs a
// GameObj row "B".
const std::vector<TableRules::Reference>& TableRules::References() {
    static const std::vector<Reference> references = {
        {"GameObj", "nextlevel", "GameObj"},
        {"GameBarrier", "nextlevel", "GameBarrier"},
    };
    return references;
}

// GameTop has no entry in References, so the rows that its hit boxes, locks and fleas turn into
// are named here one by one. The last text of each entry explains the need for the key and has no
// effect on which row is looked for.
const std::vector<TableRules::Key>& TableRules::RequiredKeys() {
    static const std::vector<Key> keys = {
        {"GameObj", "A", "a colour of the draw after a win"},
        {"GameObj", "B", "a colour of the draw after a win"},
        {"GameObj", "C", "a colour of the draw after a win"},
        {"GameObj", "D", "a colour of the draw after a win"},
        {"GameObj", "E", "a colour of the draw after a win"},
        {"GameObj", "F", "a colour of the draw after a win"},
        {"GameObj", "G", "the colour bomb that every five in a row makes"},
        {"GameObj", "DG", "the cake that the refill brings while cakes are owed"},
        {"GameBarrier", "PDB", "the barrier that a match touching one lays"},
        {"GameTop", "X1", "the box that a hit double box leaves"},
        {"GameTop", "bgdj2", "the pipe lock that a hit three-level lock leaves"},
        {"GameTop", "bgdj1", "the pipe lock that a hit two-level lock leaves"},
        {"GameTop", "T", "the flea that a big flea bursts into"},
    };
    return keys;
}
