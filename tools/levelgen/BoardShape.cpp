/*
 * Builds the fixed library of board shapes, each drawn from a rule that says which cells are
 * holes. A shape is rows of text, top row first, with '#' for a cell and '.' for a hole. The rules
 * measure columns by their distance from the side or the middle, which makes both halves of a
 * board mirror each other. The list is built on first use and then shared.
 */
#include "tools/levelgen/BoardShape.h"

#include <cstdlib>
#include <functional>

namespace {

using Rule = std::function<bool(int r, int c, int w, int h)>;

// The name gives width before height, as in "full 7x9". A gapRow of -1 means the board is not
// parted into rooms.
BoardShape Draw(const std::string& family, int w, int h, const Rule& hole, int gapRow = -1) {
    BoardShape shape;
    shape.name = family + " " + std::to_string(w) + "x" + std::to_string(h);
    shape.gapRow = gapRow;
    for (int r = 0; r < h; ++r) {
        std::string row;
        for (int c = 0; c < w; ++c) row += hole(r, c, w, h) ? '.' : '#';
        shape.rows.push_back(row);
    }
    return shape;
}

// Distance of a column from the nearer side, so that every rule is mirrored by construction.
int FromSide(int c, int w) {
    // For w = 9 the columns give 0 1 2 3 4 3 2 1 0.
    return std::min(c, w - 1 - c);
}

// Distance of a column from the middle: 0 on the middle column or the two middle ones.
int FromMiddle(int c, int w) {
    // For w = 8, (8 - 1) / 2 = 3 and columns 3 and 4 are both 3 from their side, so both give 0.
    // For w = 9 only column 4 does.
    return (w - 1) / 2 - FromSide(c, w);
}

// Makes 54 shapes in the first loop (nine sizes, six rules), then 12 and 12 more: 78 in all.
std::vector<BoardShape> Build() {
    std::vector<BoardShape> shapes;
    for (int w : {7, 8, 9}) {
        for (int h : {7, 8, 9}) {
            shapes.push_back(Draw("full", w, h, [](int, int, int, int) { return false; }));
            shapes.push_back(Draw("corners cut", w, h, [](int r, int c, int w, int h) {
                return FromSide(c, w) == 0 && (r == 0 || r == h - 1);
            }));
            shapes.push_back(Draw("bottom corners cut", w, h, [](int r, int c, int w, int h) {
                // Takes three cells from each lower corner: the corner itself and its two
                // neighbours.
                return FromSide(c, w) + (h - 1 - r) < 2;
            }));
            shapes.push_back(Draw("octagon", w, h, [](int r, int c, int w, int h) {
                const int v = std::min(r, h - 1 - r);
                return FromSide(c, w) + v < 2;
            }));
            shapes.push_back(Draw("bottom notch", w, h, [](int r, int c, int w, int h) {
                // Three holes on an odd width, two on an even one, so that the notch stays in the
                // middle.
                return r == h - 1 && FromMiddle(c, w) <= (w % 2 ? 1 : 0);
            }));
            shapes.push_back(Draw("pillars", w, h, [](int r, int c, int w, int h) {
                // Four holes: for h = 7 in rows 2 and 5, for h = 9 in rows 3 and 7.
                return FromSide(c, w) == 2 && (r == h / 2 - 1 || r == h - 2);
            }));
        }
    }
    for (int n : {8, 9}) {
        shapes.push_back(Draw("diamond", 9, n, [](int r, int c, int w, int h) {
            const int v = std::min(r, h - 1 - r);
            return FromSide(c, w) + v < 3;
        }));
        shapes.push_back(Draw("middle hole", n, 9, [](int r, int c, int w, int h) {
            return FromMiddle(c, w) == 0 && r >= h / 2 - 1 && r <= h / 2;
        }));
        shapes.push_back(Draw("ring", 9, n, [](int r, int c, int w, int h) {
            // A hole of 3 by 3. With 8 rows it covers rows 3 to 5, half a row below the true
            // middle.
            return FromMiddle(c, w) <= 1 && std::abs(r - h / 2) <= 1;
        }));
        shapes.push_back(Draw("hole columns", n, 9, [](int r, int c, int w, int h) {
            return FromSide(c, w) == 1 && r >= 3 && r <= h - 3;
        }));
        shapes.push_back(Draw("hourglass", 9, n, [](int r, int c, int w, int h) {
            // Twice the distance from the middle, which keeps it whole for an even height: rows 3
            // to 5 are cut for h = 9, rows 3 and 4 for h = 8.
            const int fromMiddleRow = std::abs(2 * r - (h - 1));
            return FromSide(c, w) == 0 && fromMiddleRow <= 2;
        }));
        shapes.push_back(Draw("cross", 9, n, [](int r, int c, int w, int h) {
            const int v = std::min(r, h - 1 - r);
            return FromSide(c, w) < 2 && v < 2;
        }));
    }
    // Two rooms over each other, parted by a row of holes that doors lead through.
    for (int w : {7, 8, 9}) {
        for (int top : {3, 4}) {
            const int h = 9;
            // The row goes in twice: the rule makes it holes, and the last argument records it as
            // gapRow.
            shapes.push_back(Draw(
                "two rooms", w, h, [top](int r, int, int, int) { return r == top; }, top));
            shapes.push_back(Draw(
                "two rooms cut", w, h,
                [top](int r, int c, int w, int h) {
                    return r == top || (FromSide(c, w) == 0 && (r == 0 || r == h - 1));
                },
                top));
        }
    }
    return shapes;
}

}  // namespace

bool BoardShape::Cell(int r, int c) const {
    // The bounds are tested before the row is read, so a place off the board counts as a hole and
    // callers may ask about neighbours past the edge.
    return r >= 0 && r < Height() && c >= 0 && c < Width() && rows[r][c] == '#';
}

bool BoardShape::Symmetric() const {
    for (const std::string& row : rows)
        if (row != std::string(row.rbegin(), row.rend())) return false;
    return true;
}

int BoardShape::Cells() const {
    int cells = 0;
    for (const std::string& row : rows)
        for (char cell : row) cells += cell == '#';
    return cells;
}

const std::vector<BoardShape>& BoardShape::Library() {
    // Built once, on the first call; the reference returned stays valid while the program runs.
    static const std::vector<BoardShape> shapes = Build();
    return shapes;
}
