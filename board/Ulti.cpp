/*
 * Joins pieces into one line and tells colour bombs by their table row, without changing any
 * piece.
 */
#include "board/Ulti.h"

#include <algorithm>

#include "board/BoardTables.h"
#include "board/CandyObj.h"

std::vector<CandyObj*> Ulti::ListPlus(const std::vector<CandyObj*>& a,
                                      const std::vector<CandyObj*>& b, CandyObj* o) {
    // With a = {1, 2}, o = 3 and b = {4} the result is 2, 1, 3, 4.
    std::vector<CandyObj*> joined(a.rbegin(), a.rend());
    joined.push_back(o);
    joined.insert(joined.end(), b.begin(), b.end());
    return joined;
}

bool Ulti::IsColourBomb(const CandyObj* obj) {
    return BoardTables::Value(BoardTables::GameObjRow(obj->candy.Key), "specialtype") == "100";
}

bool Ulti::AllColourBombs(const std::vector<CandyObj*>& line) {
    // True for an empty line as well.
    return std::all_of(line.begin(), line.end(), IsColourBomb);
}
