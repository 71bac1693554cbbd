#pragma once

#include <string>
#include <vector>

// The outline of a generated board: cells and holes drawn as rows, the top row first, '#' a
// cell and '.' a hole. Every shape of the library is its own mirror image left to right, as a
// designer draws a board.
struct BoardShape {
    std::string name;
    std::vector<std::string> rows;
    // The row of holes that parts two rooms (a door's level), or -1.
    int gapRow = -1;

    int Width() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
    int Height() const { return static_cast<int>(rows.size()); }
    // Row r counted from the top, column c from the left.
    bool Cell(int r, int c) const;
    bool Symmetric() const;
    int Cells() const;

    // Every shape the generator draws from: full boards, cut corners, diamonds, octagons,
    // holes in the middle, hole columns, pillars, rings, an hourglass, and two rooms over each
    // other for doors.
    static const std::vector<BoardShape>& Library();
};
