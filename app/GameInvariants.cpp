/*
 * Audits a settled board and its counters, giving either nullopt or one sentence about the first
 * broken rule. Board walks the piece grid, then the scene's piece objects, then the top and
 * barrier layers, and asks last whether the board is at rest. Counters compares the live statics
 * of LevelManager, PassLevel, UserManager and DataManager with the caller's tally and with the two
 * numbers kept by Begin. So Begin must run at the start of a game, before moves are counted.
 */
#include "app/GameInvariants.h"

#include <cstdio>
#include <unordered_set>

#include "board/BarrierObj.h"
#include "board/BoardGrid.h"
#include "board/BoardRest.h"
#include "board/CandyObj.h"
#include "board/TopObj.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "play/PassLevel.h"
#include "profile/UserManager.h"

namespace {

// Row comes first, then column, the same order as in a record's Position, so both texts in a
// message can be compared directly.
std::string At(int row, int col) {
    return "[" + std::to_string(row) + "," + std::to_string(col) + "]";
}

// A record's (row, column) names the cell exactly: whole numbers equal to row and col.
bool NamesCell(const Vector2& position, int row, int col) {
    // There is no tolerance: a record of (3, 2.5) fails for row 3, column 2, and so does NaN.
    // Small whole numbers are exact in a float, so a correct record is not refused through
    // rounding.
    return position.x == static_cast<float>(row) && position.y == static_cast<float>(col);
}

// Prints a record's position as stored. %g drops trailing zeros, so 3 shows as "3" while 2.5 keeps
// its fraction, which makes a piece stuck between cells visible in the message.
std::string Where(const Vector2& position) {
    char text[64];
    std::snprintf(text, sizeof text, "[%g,%g]", position.x, position.y);
    return text;
}

// True when the grid has one line for each board row and each line has one entry for each column.
// An empty or ragged grid fails, and a null entry is fine, since only the sizes are looked at.
template <class T>
bool GridShaped(const std::vector<std::vector<Ref<T>>>& grid) {
    if (static_cast<int>(grid.size()) != BoardGrid::Height()) return false;
    for (const auto& line : grid)
        if (static_cast<int>(line.size()) != BoardGrid::Width()) return false;
    return true;
}

// Works in two passes. The first goes from cells to pieces and collects every piece it meets in
// inGrid; the second goes from the scene's objects back to that set, to find pieces the grid does
// not hold. The shape test precedes both, so that cells are read only from a grid of the right
// size.
std::optional<std::string> Pieces() {
    const CandySpawner* spawner = CandySpawner::spawn;
    if (!spawner) return "piece grid: there is no piece grid";
    if (!GridShaped(spawner->CandyObjArray))
        return "piece grid: not " + std::to_string(BoardGrid::Height()) + " rows of " +
               std::to_string(BoardGrid::Width());
    std::unordered_set<const CandyObj*> inGrid;
    for (int c = 0; c < BoardGrid::Width(); ++c) {
        for (int r = 0; r < BoardGrid::Height(); ++r) {
            const CandyObj* piece = BoardGrid::Piece(r, c);
            if (!piece) continue;
            const std::string what = "the piece " + piece->candy.Key + " at " + At(r, c);
            // The set holds pointers, so this catches one object reached through two cells, not
            // two pieces with equal keys. insert gives false in `second` when the piece was met at
            // an earlier cell.
            if (!inGrid.insert(piece).second)
                return "one cell a piece: " + what + " is in two cells";
            // Catches a swap that moved grid entries but not their records: a piece found at [2,3]
            // that still says [2,4] is reported with both places.
            if (!NamesCell(piece->candy.Position, r, c))
                return "own cell: " + what + " says it is at " + Where(piece->candy.Position);
            // A null Cell marks a hole in the board, where no piece may stand.
            if (!BoardGrid::Cell(r, c)) return "missing cell: " + what + " stands in a hole";
        }
    }
    // Every piece of the scene stands in the grid, in its own cell: a second piece in a cell
    // would be one the grid has lost.
    if (!spawner->CandyParent) return std::nullopt;
    for (const GameObject* child : spawner->CandyParent->children()) {
        const CandyObj* piece = child->GetComponent<CandyObj>();
        // Skipped are children without a CandyObj, those already marked destroyed, and those met
        // in the first pass. Whatever remains is a stray, so the loop body below returns on the
        // first one.
        if (!piece || child->destroyed() || inGrid.count(piece)) continue;
        const int r = piece->Row(), c = piece->Col();
        const std::string what =
            "a piece " + piece->candy.Key + " at " + Where(piece->candy.Position);
        // Tested before the grid is asked for this cell, because a stray's own row and column may
        // lie anywhere.
        if (!BoardGrid::Contains(r, c))
            return "on the board: " + what + " lies outside the " +
                   std::to_string(BoardGrid::Height()) + " x " +
                   std::to_string(BoardGrid::Width()) + " board";
        // The holder tells two faults apart: another piece took the cell, or the cell is empty and
        // the stray was dropped from the grid.
        const CandyObj* holder = BoardGrid::Piece(r, c);
        return "one piece a cell: " + what + " is not in the grid, whose cell holds " +
               (holder ? "the piece " + holder->candy.Key : std::string("nothing"));
    }
    return std::nullopt;
}

// The other layers that carry their own cell: top items and barriers.
std::optional<std::string> Layers() {
    // A missing top spawner is no fault here, unlike a missing piece spawner in Pieces; only an
    // existing grid of the wrong size is reported.
    if (const TopSpawner* tops = TopSpawner::spawn; tops && !GridShaped(tops->TopObjArray))
        return "top grid: not the board's size";
    for (int c = 0; c < BoardGrid::Width(); ++c) {
        for (int r = 0; r < BoardGrid::Height(); ++r) {
            if (const TopObj* top = BoardGrid::Top(r, c);
                top && !NamesCell(top->top.Position, r, c))
                return "own cell: the top item " + top->top.Key + " at " + At(r, c) +
                       " says it is at " + Where(top->top.Position);
            if (const BarrierObj* barrier = BoardGrid::Barrier(r, c);
                barrier && !NamesCell(barrier->barrier.Position, r, c))
                return "own cell: the barrier " + barrier->barrier.Key + " at " + At(r, c) +
                       " says it is at " + Where(barrier->barrier.Position);
        }
    }
    return std::nullopt;
}

// Zero passes. `what` becomes the start of the message, as in "gold below 0: -5".
std::optional<std::string> NotNegative(const std::string& what, int value) {
    if (value >= 0) return std::nullopt;
    return what + " below 0: " + std::to_string(value);
}

}  // namespace

// Keeps the limit beside the counter so that Counters can later tell bought moves from lost ones.
// Without this call both stay 0 and the expected count comes out wrong.
void GameInvariants::Begin() {
    movesAtStart_ = LevelManager::iNowMove;
    limitAtStart_ = LevelManager::ilevelMove;
}

// Runs from the most specific check to the most general, so a misplaced piece is named with its
// cell instead of being hidden behind "not at rest".
std::optional<std::string> GameInvariants::Board(bool afterWin) {
    if (auto broken = Pieces()) return broken;
    if (auto broken = Layers()) return broken;
    // After a win the after-move phase waits for a level that is not won, for good: only the
    // pieces come to rest.
    if (afterWin ? !BoardRest::IsAtRest(true) : !BoardRest::IsSettled())
        return "at rest: the board is not at rest";
    return std::nullopt;
}

std::optional<std::string> GameInvariants::Counters(int movesLeft, int movesMade,
                                                    bool countMoves) const {
    if (auto broken = NotNegative("moves left", movesLeft)) return broken;
    if (countMoves) {
        // Moves bought raise the limit with the counter; the bot buys none, but the rule is
        // the game's.
        const int expected = movesAtStart_ + (LevelManager::ilevelMove - limitAtStart_) - movesMade;
        // For example, a start of 20 moves with limit 20, then 5 bought (limit 25) and 7 made,
        // gives 20 + (25 - 20) - 7 = 18.
        if (movesLeft != expected)
            return "move counter: " + std::to_string(movesLeft) + " moves left after " +
                   std::to_string(movesMade) + " moves, not " + std::to_string(expected);
        // Level play keeps its own count, so a swap counted twice or not at all there shows up
        // even when the moves left are right.
        if (PassLevel::iMoveCount != movesMade)
            return "move counter: level play counted " + std::to_string(PassLevel::iMoveCount) +
                   " moves, not " + std::to_string(movesMade);
    }
    if (auto broken = NotNegative("score", LevelManager::LevelScore)) return broken;
    if (LevelManager::iStarResult < 0 || LevelManager::iStarResult > 3)
        return "stars: " + std::to_string(LevelManager::iStarResult) + " is not 0 to 3";
    if (auto broken = NotNegative("lives", UserManager::getPower())) return broken;
    if (auto broken = NotNegative("gold", UserManager::getGold())) return broken;
    // Goes through booster kinds 1 to 8; a kind without keys has no stock to check and is passed
    // over.
    for (int kind = 1; kind <= 8; ++kind) {
        const UserManager::SkillKeys* keys = UserManager::Keys(static_cast<Put_SkillType>(kind));
        if (!keys) continue;
        if (auto broken = NotNegative(std::string("booster stock ") + keys->countKey,
                                      DataManager::GetDBKey(keys->countKey, 0)))
            return broken;
    }
    return std::nullopt;
}
