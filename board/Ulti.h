#pragma once

#include <vector>

#include "board/BoardGrid.h"
#include "board/TopObj.h"

class CandyObj;

// Small helpers of the board rules, shared by the swap, the match pass and the input.
class Ulti {
  public:
    // a reversed, then o, then b; repeats are kept.
    static std::vector<CandyObj*> ListPlus(const std::vector<CandyObj*>& a,
                                           const std::vector<CandyObj*>& b, CandyObj* o);
    // A flea or a wooden box lies on the cell: its piece joins no line and no match group.
    static bool CoversLines(int row, int col) {
        const TopObj* top = BoardGrid::Top(row, col);
        if (!top) return false;
        const std::string& key = top->top.Key;
        return key == "T" || key == "T2" || key == "X1" || key == "X2";
    }
    // The piece's kind is a colour bomb; lines made only of colour bombs never match.
    static bool IsColourBomb(const CandyObj* obj);
    static bool AllColourBombs(const std::vector<CandyObj*>& line);
};
