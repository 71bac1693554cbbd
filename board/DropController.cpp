/*
 * Closes holes in the piece grid on the board tick; row 0 is the bottom row. A pass lets existing
 * pieces fall straight down, refills columns from above the top row, brings pieces through doors
 * and then slides pieces diagonally under places that block a column. What may move follows from
 * table flags of the cell, piece and cover, and from the fences between cells. After a player's
 * move two routines wait for the board to settle, then run the after-move actions and the belts.
 * Each drop must be counted, because columns found quiet are skipped until that count changes.
 */
#include "board/DropController.h"

#include "board/BoardGrid.h"
#include "board/BoardRest.h"
#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/CellObj.h"
#include "board/EffectSpawner.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "board/RemoveControlle.h"
#include "board/TopObj.h"
#include "board/TopSpawner.h"
#include "level/LevelManager.h"
#include "platform/runtime/Random.h"
#include "play/PassLevel.h"

namespace {

const std::string kNoKey;
const std::string kExit = "O";
const std::string kEntrance = "I";

}  // namespace

// A cell without a cover yields a reference to the shared kNoKey, so callers can compare keys
// without a null test and the reference outlives the call.
const std::string& DropController::TopKey(int row, int col) const {
    const TopObj* top = BoardGrid::Top(row, col);
    return top ? top->top.Key : kNoKey;
}

bool DropController::isNullGrid(int row, int col) const {
    return !BoardGrid::Cell(row, col);
}

// Keeps one slot per cell, row by row: on a board 9 wide, cell (2, 3) uses slot 2 * 9 + 3 = 21.
// The table is asked again when a different key turns up in the cell. The column name is not
// stored, so a cache has to serve a single table and column, as its callers here do.
bool DropController::CachedFlag(FlagCache& cache, int row, int col, const std::string& key,
                                const BoardTables::Row& (*rowOf)(const std::string&),
                                const char* column) const {
    const size_t cells =
        static_cast<size_t>(BoardGrid::Height()) * static_cast<size_t>(BoardGrid::Width());
    // A changed cell count clears the cache. A board with the same count but another shape may
    // keep its slots, since a flag depends on the key and not on the place.
    if (cache.size() != cells) cache.assign(cells, {});
    KeyFlag& slot = cache[static_cast<size_t>(row) * static_cast<size_t>(BoardGrid::Width()) +
                          static_cast<size_t>(col)];
    if (slot.key != key) {
        slot.flag = BoardTables::Flag(rowOf(key), column);
        slot.key = key;
    }
    return slot.flag;
}

bool DropController::SubMoves(int row, int col) const {
    const CellObj* cell = BoardGrid::Cell(row, col);
    return cell &&
           CachedFlag(subMoves, row, col, cell->Key, &BoardTables::GameSubRow, "ismovedown");
}

// A piece's Position holds its row in x and its column in y, which is how the slot is found.
bool DropController::PieceFalls(const CandyObj* piece) const {
    return CachedFlag(pieceFalls, static_cast<int>(piece->candy.Position.x),
                      static_cast<int>(piece->candy.Position.y), piece->candy.Key,
                      &BoardTables::GameObjRow, "iscanmovedown");
}

bool DropController::TopLetsFall(const TopObj* top) const {
    return CachedFlag(topFalls, static_cast<int>(top->top.Position.x),
                      static_cast<int>(top->top.Position.y), top->top.Key, &BoardTables::GameTopRow,
                      "downmove");
}

// Decides where DropFunctionMerge2 ends its climb, whereas falls and slides ask TopLetsFall.
bool DropController::TopLetsRemove(const TopObj* top) const {
    return CachedFlag(topRemoves, static_cast<int>(top->top.Position.x),
                      static_cast<int>(top->top.Position.y), top->top.Key, &BoardTables::GameTopRow,
                      "downremove");
}

// The border between two rows can be fenced from either side: top1 of the lower cell or top2 of
// the upper one. In the top row the cell's own top1 is what counts, and it shuts out the refill.
bool DropController::UpperEdgeClosed(int row, int col) const {
    const TopObj* here = BoardGrid::Top(row, col);
    if (here && here->top1) return true;
    if (row + 1 >= BoardGrid::Height()) return false;
    const TopObj* above = BoardGrid::Top(row + 1, col);
    return above && above->top2;
}

// leftCol names the left cell of the pair; the border is closed by that cell's top4 or by top3 of
// its right neighbour.
bool DropController::SideEdgeClosed(int row, int leftCol) const {
    const TopObj* left = BoardGrid::Top(row, leftCol);
    if (left && left->top4) return true;
    const TopObj* right = BoardGrid::Top(row, leftCol + 1);
    return right && right->top3;
}

// The source at (row + 1, sourceCol) reaches (row, col) either across then down, or down then
// across; a slide needs one of the two routes open.
bool DropController::DiagonalRouteOpen(int row, int col, int sourceCol) const {
    // For a hole at (3, 4) fed from column 3, the first route crosses between (4, 3) and (4, 4)
    // and then drops into (3, 4). The second drops to (3, 3) and then crosses to (3, 4).
    const int leftCol = sourceCol < col ? sourceCol : col;
    const bool acrossThenDown = !SideEdgeClosed(row + 1, leftCol) && !UpperEdgeClosed(row, col);
    const bool downThenAcross = !UpperEdgeClosed(row, sourceCol) && !SideEdgeClosed(row, leftCol);
    return acrossThenDown || downThenAcross;
}

// One piece under removal holds back the whole column: neither falls nor refill touch it until
// that piece has gone or changed state.
bool DropController::ColumnRemoving(int col) const {
    for (int r = 0; r < BoardGrid::Height(); ++r) {
        const CandyObj* piece = BoardGrid::Piece(r, col);
        if (piece && IsRemoving(piece->candy.State)) return true;
    }
    return false;
}

// The number in the level's top layer pairs doors: an entrance feeds the exit that has the same
// number.
int DropController::DoorIndex(int row, int col) const {
    return BoardTables::Number(LevelManager::GetTopIndexByID(LevelManager::top[row][col]));
}

void DropController::DropAndSpawn() {
    _DropAndSpawn();
}

void DropController::_DropAndSpawn() {
    if (GameLogic::action && GameLogic::action->mGameState != GameState::NONE) {
        isDropEnd = true;
        return;
    }
    // This early return leaves isDropEnd as it was, unlike the one above.
    if (PassLevel::isRestChange) return;
    // A level whose first fill failed has no piece grid to work on.
    if (CandySpawner::spawn->CandyObjArray.empty()) return;
    CandySpawner::spawn->ClearCandyDropObjArray();
    Drop(1);
    checkHui();
    if (GameLogic::action && GameLogic::action->isUserMove) {
        // Counted before the routine starts, so the pending after-move phase is visible at once.
        // Clearing isUserMove below keeps the next tick from taking the same move twice.
        ++iCheckUserMove;
        StartCoroutine(IEcheckUserMove(), "IEcheckUserMove");
        GameLogic::action->isUserMove = false;
    }
    if (isUserTransfer) {
        // Raised even while the board is still unsettled, so level play already waits.
        // isUserTransfer stays set until the strict stillness test passes, and each later tick
        // tries again.
        nowUserTransfer = true;
        if (isCanMove(true)) {
            isUserTransfer = false;
            StartCoroutine(UserMoveAction(), "UserMoveAction");
            isMove = isCanMove(false);
        } else {
            isMove = false;
        }
    }
    isDropEnd = true;
}

void DropController::Drop(int type) {
    const int width = BoardGrid::Width();
    Dropped();  // the board has changed since any earlier pass
    // The marks start at 0 while the drop count is at least 1 by now, so no column begins the pass
    // as quiet.
    fallQuietAt_.assign(static_cast<size_t>(width), 0);
    ++dropPasses_;
    // Existing pieces settle in all columns before new ones are made, otherwise a new candy could
    // take a hole that a piece above it should fill.
    for (int c = 0; c < width; ++c) fallExistingByCol(c, type);
    for (int c = 0; c < width; ++c) AddNewCandyByCol(c, type);
    OpenDoors();
    DropFunctionMerge2();
    --dropPasses_;
}

// An exit reached from a hole through cells that let pieces pass brings in a piece.
void DropController::OpenDoors() {
    for (int c = 0; c < BoardGrid::Width(); ++c) {
        for (int r = 0; r < BoardGrid::Height(); ++r) {
            if (isNullGrid(r, c) || BoardGrid::Piece(r, c)) continue;
            // The climb starts on the hole itself and also passes idle pieces. An exit that
            // already holds a piece is turned away inside Door.
            for (int u = r; u < BoardGrid::Height() && isCanMove(u, c); ++u) {
                if (TopKey(u, c) == kExit) {
                    Door(u, c);
                    break;
                }
            }
        }
    }
}

bool DropController::HasOpenHole(int col) const {
    for (int r = 0; r < BoardGrid::Height(); ++r)
        if (!BoardGrid::Piece(r, col) && !isNullGrid(r, col)) return true;
    return false;
}

void DropController::fallExistingByCol(int col, int type) {
    // Marks mean something only while a pass runs; a call from outside a pass scans the column
    // directly.
    const bool inPass = dropPasses_ > 0 && static_cast<size_t>(col) < fallQuietAt_.size();
    const uint64_t before = drops_;
    if (inPass && fallQuietAt_[static_cast<size_t>(col)] == before) return;
    FallInCol(col, type);
    // Marked only if the scan dropped nothing. With the count at 7 the column gets mark 7 and is
    // skipped; the next drop makes the count 8 and the mark stale.
    if (inPass && drops_ == before) fallQuietAt_[static_cast<size_t>(col)] = before;
}

void DropController::FallInCol(int col, int type) {
    // A column without a hole has nothing to fall; the refill asks every column on every tick.
    if (!HasOpenHole(col) || ColumnRemoving(col)) return;
    const int height = BoardGrid::Height();
    // Working from the bottom up packs the column in one scan. With holes at 0 and 2 and pieces at
    // 1 and 3, row 0 takes the piece from 1, then row 1, now empty, takes the one from 3.
    for (int r = 0; r < height; ++r) {
        if (BoardGrid::Piece(r, col) || isNullGrid(r, col)) continue;
        // A place without a cell fails isCanMove, so pieces do not fall across gaps in the board.
        for (int u = r; u < height && isCanMove(u, col); ++u) {
            CandyObj* piece = BoardGrid::Piece(u, col);
            if (!piece) {
                if (UpperEdgeClosed(u, col)) break;
                continue;
            }
            if (u > 0 && UpperEdgeClosed(u - 1, col)) break;
            if (piece->candy.State == CandyState::NONE) {
                piece->DropTo(r, col, type, 1);
                Dropped();
            }
            break;
        }
    }
}

void DropController::AddNewCandyByCol(int col, int type) {
    if (ColumnRemoving(col)) return;
    const int width = BoardGrid::Width();
    // The refill must see settled columns; the quiet marks keep this repeated call cheap.
    for (int c = 0; c < width; ++c) fallExistingByCol(c, type);
    const int height = BoardGrid::Height();
    // Numbers the candies made for this column in this call, starting with 1 for the lowest hole
    // that gets one.
    int k = 0;
    for (int r = 0; r < height; ++r) {
        if (BoardGrid::Piece(r, col) || isNullGrid(r, col)) continue;
        for (int u = r;; ++u) {
            // Getting past the top row proves that the way from the hole to the top edge is empty
            // and open, so a new candy may come in.
            if (u == height) {
                ++k;
                CandySpawner::spawn->createAndDropObjByPoint(k, r, col, type);
                Dropped();
                break;
            }
            // An exit also ends the climb: holes below it are fed by its door and not from the top
            // edge.
            if (!isCanMove(u, col) || TopKey(u, col) == kExit || BoardGrid::Piece(u, col) ||
                UpperEdgeClosed(u, col))
                break;
        }
    }
}

void DropController::Door(int mrow, int mcol) {
    if (BoardGrid::Piece(mrow, mcol)) return;
    const int index = DoorIndex(mrow, mcol);
    for (int c = 0; c < BoardGrid::Width(); ++c) {
        for (int r = 0; r < BoardGrid::Height(); ++r) {
            CandyObj* piece = BoardGrid::Piece(r, c);
            if (!piece || piece->candy.State != CandyState::NONE || !PieceFalls(piece)) continue;
            if (TopKey(r, c) != kEntrance || DoorIndex(r, c) != index) continue;
            // A strongly shaking piece on the matching entrance ends the attempt; a later pass
            // tries again.
            if (piece->candyObjAnim->IsHighShaking) return;
            if (EffectSpawner* effects = EffectSpawner::spawn) {
                effects->PlayDoorEffect(mrow, mcol, 2);
                effects->PlayDoorEffect(r, c, 1);
            }
            piece->DropTo(mrow, mcol, 5, 1);
            Dropped();
            // The piece has left a hole at the entrance, so its own column closes up at once.
            fallExistingByCol(c, 1);
            return;
        }
    }
}

void DropController::DropFunctionMerge2() {
    const int height = BoardGrid::Height();
    const int width = BoardGrid::Width();
    for (int c = 0; c < width; ++c) {
        for (int r = 0; r < height; ++r) {
            if (isNullGrid(r, c) || BoardGrid::Piece(r, c)) continue;
            // If the hole's own cell does not let pieces move, the climb below stops at the hole
            // and slides are tried under it.
            const bool holeMoves = SubMoves(r, c);
            for (int u = r; u < height; ++u) {
                const CandyObj* piece = BoardGrid::Piece(u, c);
                const TopObj* top = BoardGrid::Top(u, c);
                // Climbs to the first thing that cuts the hole off from above. With a hole in row
                // 2 and a blocker in row 5, DropFunctionMerge starts at row 4. If nothing blocks,
                // the column is left to falls and refill.
                const bool stop = isNullGrid(u, c) || (piece && !PieceFalls(piece)) ||
                                  (top && !TopLetsRemove(top)) || !holeMoves ||
                                  (u > 0 && UpperEdgeClosed(u - 1, c));
                if (stop) {
                    DropFunctionMerge(u, c);
                    break;
                }
            }
        }
    }
    // A second sweep starts under the lowest cover in each column that stops falling, which also
    // reaches covers that the first sweep climbed past.
    for (int c = 0; c < width; ++c) {
        for (int r = 0; r < height; ++r) {
            const TopObj* top = BoardGrid::Top(r, c);
            if (top && !TopLetsFall(top)) {
                DropFunctionMerge(r, c);
                break;
            }
        }
    }
}

void DropController::DropFunctionMerge(int j, int col) {
    // Starts right below the blocker and goes down, so the highest open cell is served first and
    // can pass its piece on downward.
    for (int row = j - 1; row >= 0 && isCanMove(row, col); --row) {
        bool slid;
        // About half the time the left side goes first, so neither side is favoured. The second
        // call usually finds the cell filled, but it can still act if the first piece has fallen
        // further.
        if (Random::Range(0, 1000) < 500) {
            const bool left = moveDownL(row, col);
            const bool right = moveDownR(row, col);
            slid = left || right;
        } else {
            const bool right = moveDownR(row, col);
            const bool left = moveDownL(row, col);
            slid = left || right;
        }
        if (slid) return;
        if (BoardGrid::Piece(row, col) || isNullGrid(row, col)) return;
        // A side column can still deliver to this cell, so wait for it instead of filling a lower
        // one.
        if (ismovel(row, col) || ismover(row, col)) return;
    }
}

bool DropController::moveDownL(int row, int col) {
    if (col - 1 < 0 || row + 1 >= BoardGrid::Height()) return false;
    if (isNullGrid(row, col) || BoardGrid::Piece(row, col)) return false;
    // The source sits one row up and one column to the left. isCanMove demands that it is idle and
    // that its cell and cover let it go.
    CandyObj* source = BoardGrid::Piece(row + 1, col - 1);
    if (!isCanMove(row + 1, col - 1) || !source) return false;
    if (!DiagonalRouteOpen(row, col, col - 1)) return false;
    source->candy.binclinedDrop = true;
    source->DropTo(row, col, 2, 2);
    Dropped();
    // The slide leaves a hole in the source column, so that column falls and refills right away
    // and can feed the next slide.
    fallExistingByCol(col - 1, 4);
    AddNewCandyByCol(col - 1, 4);
    return true;
}

bool DropController::moveDownR(int row, int col) {
    if (col + 1 >= BoardGrid::Width() || row + 1 >= BoardGrid::Height()) return false;
    if (isNullGrid(row, col) || BoardGrid::Piece(row, col)) return false;
    CandyObj* source = BoardGrid::Piece(row + 1, col + 1);
    if (!isCanMove(row + 1, col + 1) || !source) return false;
    if (!DiagonalRouteOpen(row, col, col + 1)) return false;
    source->candy.binclinedDrop = true;
    source->DropTo(row, col, 2, 1);
    Dropped();
    fallExistingByCol(col + 1, 4);
    AddNewCandyByCol(col + 1, 4);
    return true;
}

// Asks the same as moveDownL about place and route, but accepts a source cell that is still
// waiting for its piece.
bool DropController::ismovel(int row, int col) {
    return !isNullGrid(row, col) && col - 1 >= 0 && row + 1 < BoardGrid::Height() &&
           DiagonalRouteOpen(row, col, col - 1) && checkcanSupplement(row + 1, col - 1);
}

bool DropController::ismover(int row, int col) {
    return !isNullGrid(row, col) && col + 1 < BoardGrid::Width() && row + 1 < BoardGrid::Height() &&
           DiagonalRouteOpen(row, col, col + 1) && checkcanSupplement(row + 1, col + 1);
}

bool DropController::checkcanSupplement(int row, int col) {
    if (!isCanSupplement(row, col)) return false;
    // A piece that is still moving counts too, since isCanSupplement looks at its kind and not its
    // state.
    if (BoardGrid::Piece(row, col)) return true;
    if (isNullGrid(row, col)) return false;
    for (int u = row; u < BoardGrid::Height(); ++u) {
        if (TopKey(u, col) == kExit || !isCanMove(u, col)) return false;
        if (const CandyObj* piece = BoardGrid::Piece(u, col))
            return piece->candy.State == CandyState::NONE;
        if (UpperEdgeClosed(u, col)) return false;
    }
    // The way is clear up to the top edge, so the refill will supply the cell.
    return true;
}

// Tests the lasting properties of cell, piece and cover. isCanMove adds the passing ones, such as
// a piece that is in motion or shaking hard.
bool DropController::isCanSupplement(int row, int col) {
    if (!SubMoves(row, col)) return false;
    const CandyObj* piece = BoardGrid::Piece(row, col);
    if (piece && !PieceFalls(piece)) return false;
    const TopObj* top = BoardGrid::Top(row, col);
    return !top || TopLetsFall(top);
}

bool DropController::isCanMove(int row, int col) {
    const CandyObj* piece = BoardGrid::Piece(row, col);
    if (piece && (piece->candy.State != CandyState::NONE || piece->candyObjAnim->IsHighShaking))
        return false;
    return isCanSupplement(row, col);
}

bool DropController::isCanMove(bool isCheckMove) {
    // The search looks for a piece that disturbs the board, and the result is turned round. A
    // shaking but otherwise idle piece fails just the strict test.
    return !BoardGrid::AnyPiece([isCheckMove](const CandyObj* piece) {
        const CandyState state = piece->candy.State;
        if (state == CandyState::MOVING || IsRemoving(state) || state == CandyState::WAIT)
            return true;
        return isCheckMove && (state != CandyState::NONE || piece->candy.isShake);
    });
}

bool DropController::BoardBusy() const {
    return BoardGrid::AnyPiece([](const CandyObj* piece) { return piece->IsStirring(); });
}

Routine DropController::IEcheckUserMove() {
    // A rearrangement holds the candies off the grid while it deals them: falls then would
    // fill their cells.
    while (BoardBusy() || PassLevel::isRestChange) co_await WaitForSeconds(0.01);
    // Runs one more pass on the settled board before the after-move phase is announced.
    Drop(1);
    co_await WaitForSeconds(0.01);
    // Set before the counter goes down and with no wait in between, so one of the two shows the
    // pending phase throughout.
    isUserTransfer = true;
    --iCheckUserMove;
}

// Runs the after-move steps in a fixed order with a wait for the pieces after the action, because
// it may set pieces in motion. nowUserTransfer is cleared last, since level play is held until
// then.
Routine DropController::UserMoveAction() {
    co_await WaitForSeconds(0.1);
    while (!BoardRest::PiecesMayAct()) co_await WaitForSeconds(0.1);
    if (RemoveControlle::Controlle) RemoveControlle::Controlle->_checkAction();
    co_await WaitForSeconds(0.1);
    BoardGrid::ForEachPiece([](CandyObj* piece) {
        if (piece->candy.Key == "QP") piece->isQingpingList = {};
    });
    while (!BoardRest::PiecesMayAct()) co_await WaitForSeconds(0.1);
    co_await WaitForSeconds(0.001);
    // The belts turn last, when no piece is still acting on the place it would be carried from.
    useTransfer();
    nowUserTransfer = false;
}
