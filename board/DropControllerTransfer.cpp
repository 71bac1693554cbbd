/*
 * Moves pieces along belts and tracks by first listing a chain's cells in order in chain_ and then
 * shifting the loads from the far end back to the start. Belts turn one cell through useTransfer,
 * each as a closed loop whose last load returns to the first cell. Tracks are served by checkHui,
 * which pushes pieces as far as they can go and feeds new ones in at the start. All of this shares
 * the buffers chain_ and corners_, so a chain must be used up before the next one is built;
 * ChainFault overwrites them as well.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "board/BarrierObj.h"
#include "board/BeltObj.h"
#include "board/BoardGrid.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/DropController.h"
#include "board/GribSpawner.h"
#include "board/TopObj.h"
#include "board/TopSpawner.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"

namespace {

// Each belt code's step to the next cell of its chain, and the cell a load wrapping round to a
// chain's first cell comes in from.
struct BeltStep {
    const char* key;
    int row, col;
    int entryRow, entryCol;
};

// Rows grow upward, so a row step of 1 leads to the cell above. A "LHLR" cell at (3, 2) passes its
// load to (3, 3), and a load wrapping round to it comes in from (3, 1).
constexpr BeltStep kBeltSteps[] = {
    {"CDL", 1, 0, 0, 1},   {"CDR", 0, -1, 1, 0},  {"CUL", 0, 1, -1, 0},   {"CUR", -1, 0, 0, -1},
    {"CDL2", 0, 1, 0, 1},  {"CDR2", 1, 0, 1, 0},  {"CUL2", -1, 0, -1, 0}, {"CUR2", 0, -1, 0, -1},
    {"LHLR", 0, 1, 0, -1}, {"LHRL", 0, -1, 0, 1}, {"LVUD", -1, 0, 1, 0},  {"LVDU", 1, 0, -1, 0},
};

struct TrackStep {
    const char* key;
    int row, col;
};

constexpr TrackStep kTrackSteps[] = {{"JU", 1, 0}, {"JD", -1, 0}, {"JL", 0, -1}, {"JR", 0, 1}};

// Null means the key has no step; the callers then end the chain or fall back on the cell itself.
const BeltStep* BeltStepOf(const std::string& key) {
    for (const BeltStep& step : kBeltSteps)
        if (key == step.key) return &step;
    return nullptr;
}

const TrackStep* TrackStepOf(const std::string& key) {
    for (const TrackStep& step : kTrackSteps)
        if (key == step.key) return &step;
    return nullptr;
}

const std::string kFirst = "1";
const std::string kLast = "2";

// Names the raw grid indices, which count from 0 with row 0 at the bottom.
std::string CellName(int row, int col) {
    return "row " + std::to_string(row) + ", column " + std::to_string(col);
}

}  // namespace

// A chain never lists a cell twice, so room for every cell of the board is enough and the buffers
// do not grow while a chain is built. Only chain_ is emptied here; CornersBetween empties corners_
// itself.
void DropController::ReserveChain() {
    const size_t cells =
        static_cast<size_t>(BoardGrid::Height()) * static_cast<size_t>(BoardGrid::Width());
    if (chain_.capacity() < cells) chain_.reserve(cells);
    if (corners_.capacity() < cells) corners_.reserve(cells);
    chain_.clear();
}

bool DropController::InChain(int row, int col) const {
    return std::any_of(chain_.begin(), chain_.end(), [row, col](const ChainCell& cell) {
        return cell.row == row && cell.col == col;
    });
}

// Works out the step from the key alone, so the result may lie off the board and the caller has to
// check it. Any function other than kConveyor is read as a track, and next stays untouched when
// false is returned.
bool DropController::NextChainCell(const ChainCell& from, int function, ChainCell& next) const {
    const BeltObj* belt = BoardGrid::Belt(from.row, from.col);
    if (!belt) return false;
    if (function == BeltObj::kConveyor) {
        const BeltStep* step = BeltStepOf(belt->belt.Key);
        if (!step) return false;
        next = {from.row + step->row, from.col + step->col, false};
        return true;
    }
    const TrackStep* step = TrackStepOf(belt->belt.Key);
    if (!step) return false;
    next = {from.row + step->row, from.col + step->col, false};
    return true;
}

// The next cell is taken whatever it holds; a cell off the board or without ground is not, as
// nothing can be moved into it.
DropController::ChainEnd DropController::BeltChain(int row, int col) {
    ReserveChain();
    chain_.push_back({row, col, false});
    for (;;) {
        const ChainCell at = chain_.back();
        const BeltObj* belt = BoardGrid::Belt(at.row, at.col);
        if (!belt || !belt->IsConveyor()) return ChainEnd::Open;
        // The marker is tested before the step, so the last cell's own direction does not matter.
        if (belt->belt.Index == kLast) return ChainEnd::Last;
        ChainCell next;
        if (!NextChainCell(at, BeltObj::kConveyor, next) || !BoardGrid::Cell(next.row, next.col))
            return ChainEnd::Open;
        // The repeated cell is not added, which leaves the cell that leads back to it at the end
        // of chain_.
        if (InChain(next.row, next.col)) return ChainEnd::Ring;
        chain_.push_back(next);
    }
}

// Unlike a belt, a track takes in only track cells that have ground, so running out of them is its
// normal end.
DropController::ChainEnd DropController::TrackPath(int row, int col) {
    ReserveChain();
    chain_.push_back({row, col, true});
    for (;;) {
        const ChainCell at = chain_.back();
        ChainCell next;
        if (!NextChainCell(at, BeltObj::kTrack, next)) return ChainEnd::Last;
        const BeltObj* track = BoardGrid::Belt(next.row, next.col);
        if (!track || !track->IsTrack() || !BoardGrid::Cell(next.row, next.col))
            return ChainEnd::Last;
        if (InChain(next.row, next.col)) return ChainEnd::Ring;
        // A change of key is a change of direction. With "JR" at (0, 0) and (0, 1) and "JU" at (0,
        // 2), the last of these is a corner, as the way turns up to (1, 2) there. The belt under
        // `at` exists, or NextChainCell would have failed.
        next.corner = track->belt.Key != BoardGrid::Belt(at.row, at.col)->belt.Key;
        chain_.push_back(next);
    }
}

// The result is a place to show the piece, not a grid index: for a "LHLR" cell at (3, 0) it is (3,
// -1), outside the board.
Vector2 DropController::BeltEntryCell(int row, int col) {
    const BeltObj* belt = BoardGrid::Belt(row, col);
    const BeltStep* step = belt ? BeltStepOf(belt->belt.Key) : nullptr;
    if (!step) return {static_cast<float>(row), static_cast<float>(col)};
    return {static_cast<float>(row + step->entryRow), static_cast<float>(col + step->entryCol)};
}

std::string DropController::ChainFault() {
    for (int c = 0; c < BoardGrid::Width(); ++c) {
        for (int r = 0; r < BoardGrid::Height(); ++r) {
            const BeltObj* belt = BoardGrid::Belt(r, c);
            if (!belt || belt->belt.Index != kFirst) continue;
            if (belt->IsConveyor()) {
                const ChainEnd end = BeltChain(r, c);
                const ChainCell& at = chain_.back();
                if (end == ChainEnd::Open)
                    return "the belt chain starting at " + CellName(r, c) + " ends at " +
                           CellName(at.row, at.col) + " without reaching a cell marked \"2\"";
                if (end == ChainEnd::Ring)
                    return "the belt chain starting at " + CellName(r, c) +
                           " runs back into itself after " + CellName(at.row, at.col) +
                           " without reaching a cell marked \"2\"";
            }
            if (belt->IsTrack() && TrackPath(r, c) == ChainEnd::Ring)
                return "the track starting at " + CellName(r, c) + " closes into a ring at " +
                       CellName(chain_.back().row, chain_.back().col);
            // Reads the chain that BeltChain or TrackPath has just left in chain_, so it has to
            // come after them.
            if (std::string wide = WidePieceOnChain(); !wide.empty())
                return wide +
                       (belt->IsConveyor() ? " stands on the belt chain" : " stands on the track") +
                       " starting at " + CellName(r, c) + ", which moves pieces cell by cell";
        }
    }
    return {};
}

std::string DropController::WidePieceOnChain() const {
    for (const ChainCell& cell : chain_) {
        const CandyObj* piece = BoardGrid::Piece(cell.row, cell.col);
        if (piece && piece->shape > 1)
            return "the piece " + piece->candy.Key + " of several cells at " +
                   CellName(cell.row, cell.col);
    }
    return {};
}

void DropController::useTransfer() {
    for (int c = 0; c < BoardGrid::Width(); ++c) {
        for (int r = 0; r < BoardGrid::Height(); ++r) {
            const BeltObj* belt = BoardGrid::Belt(r, c);
            if (belt && belt->IsConveyor() && belt->belt.Index == kFirst) Transfer(r, c);
        }
    }
}

// An empty first cell keeps the whole belt still, and a chain of one cell has nowhere to move its
// load.
void DropController::Transfer(int row, int col) {
    if (!BoardGrid::Piece(row, col)) return;
    BeltChain(row, col);
    if (chain_.size() < 2) return;
    const ChainCell last = chain_.back();
    CandyObj* piece = BoardGrid::Piece(last.row, last.col);
    BarrierObj* barrier = BoardGrid::Barrier(last.row, last.col);
    TopObj* top = BoardGrid::Top(last.row, last.col);
    // The last cell's load is lifted out of the grids first, and only these locals hold it until
    // it is set down at the first cell. Otherwise the load coming in behind would take its place
    // and it would be lost.
    if (piece) {
        piece->candy.State = CandyState::MOVE;
        CandySpawner::spawn->CandyObjArray[last.row][last.col] = nullptr;
    }
    if (barrier) GribSpawner::spawn->BarrierArray[last.row][last.col] = nullptr;
    if (top) TopSpawner::spawn->TopObjArray[last.row][last.col] = nullptr;
    // A top item's own code (a door's pairing index) travels with it.
    std::string topCode = std::move(LevelManager::top[last.row][last.col]);
    // Runs from the far end so that each target has already given up its load. A chain of four
    // cells moves 2 to 3, 1 to 2 and 0 to 1, and the lifted load then goes to 0.
    for (size_t i = chain_.size() - 1; i-- > 0;) MoveBeltLoad(chain_[i], chain_[i + 1]);
    const ChainCell first = chain_.front();
    if (piece) piece->DropTo3(first.row, first.col);
    if (barrier) barrier->DropTo2(first.row, first.col);
    if (top) top->DropTo2(first.row, first.col);
    LevelManager::top[first.row][first.col] = std::move(topCode);
    // MoveBeltLoad animates only the cells that loads leave, so the last one is done here. On an
    // open chain that cell may have no belt.
    if (BeltObj* belt = BoardGrid::Belt(last.row, last.col)) belt->PlayMove();
}

// An empty source must clear the target too: the target's slot may still name the load that has
// just moved on, and one object would then stand in two cells.
void DropController::MoveBeltLoad(const ChainCell& from, const ChainCell& to) {
    if (CandyObj* piece = BoardGrid::Piece(from.row, from.col))
        piece->DropTo2(to.row, to.col);
    else
        CandySpawner::spawn->CandyObjArray[to.row][to.col] = nullptr;
    if (BarrierObj* barrier = BoardGrid::Barrier(from.row, from.col))
        barrier->DropTo(to.row, to.col);
    else
        GribSpawner::spawn->BarrierArray[to.row][to.col] = nullptr;
    if (TopObj* top = BoardGrid::Top(from.row, from.col))
        top->DropTo(to.row, to.col);
    else if (TopSpawner::spawn)
        TopSpawner::spawn->TopObjArray[to.row][to.col] = nullptr;
    // The source string is left unspecified by the move, but the next step, or for the first cell
    // the end of Transfer, writes it anew.
    LevelManager::top[to.row][to.col] = std::move(LevelManager::top[from.row][from.col]);
    if (BeltObj* belt = BoardGrid::Belt(from.row, from.col)) belt->PlayMove();
}

// A busy piece on the start leaves the track alone until a later tick. An empty start gets just
// one candy here, and the rest of the track is filled once that candy is idle.
void DropController::checkHui() {
    CandySpawner* spawner = CandySpawner::spawn;
    for (int c = 0; c < BoardGrid::Width(); ++c) {
        for (int r = 0; r < BoardGrid::Height(); ++r) {
            const BeltObj* track = BoardGrid::Belt(r, c);
            if (!track || !track->IsTrack() || track->belt.Index != kFirst || isNullGrid(r, c))
                continue;
            const CandyObj* piece = BoardGrid::Piece(r, c);
            if (!piece)
                spawner->StartCoroutine(
                    spawner->createAndDropObjByPoint(DataManager::GetPositionByRowCol(r, c), r, c),
                    "createAndDropObjByPoint");
            else if (piece->candy.State == CandyState::NONE)
                checkHui(r, c);
        }
    }
}

void DropController::CornersBetween(size_t from, size_t to) {
    corners_.clear();
    for (size_t q = from; q < to; ++q)
        if (chain_[q].corner)
            corners_.push_back(
                {static_cast<float>(chain_[q].row), static_cast<float>(chain_[q].col)});
}

// With five cells and pieces on 0 and 1, the piece on 1 goes to 4 and the one on 0 to 3, each
// moving 3 cells. That leaves cells 2, 1 and 0 to be fed.
void DropController::checkHui(int row, int col) {
    TrackPath(row, col);
    const size_t length = chain_.size();
    // Every piece moves on as far as the pieces ahead of it let it.
    for (size_t k = length; k-- > 0;) {
        const ChainCell target = chain_[k];
        if (BoardGrid::Piece(target.row, target.col)) continue;
        for (size_t m = k; m-- > 0;) {
            CandyObj* piece = BoardGrid::Piece(chain_[m].row, chain_[m].col);
            if (!piece) continue;
            // Nothing may overtake a piece that is still busy, so the rest of the track waits,
            // feeding included.
            if (piece->candy.State != CandyState::NONE) return;
            // The corners run from the cell after the piece up to the one before the target, which
            // is passed separately.
            CornersBetween(m + 1, k);
            piece->DropTo5({static_cast<float>(target.row), static_cast<float>(target.col)},
                           corners_, static_cast<int>(k - m));
            break;
        }
    }
    // The cells left empty near the start get new candies, queued up before the start in the
    // order they will arrive. Walk positions count from 0 at the far end.
    size_t i = 0;
    while (i < length && BoardGrid::Piece(chain_[length - 1 - i].row, chain_[length - 1 - i].col))
        ++i;
    if (i == length) return;
    // Walk position of the nearest settled piece, or -1 on an empty track, hence the signed type.
    // In the five-cell example i is 2 and b is 1.
    const int b = static_cast<int>(i) - 1;
    CandySpawner* spawner = CandySpawner::spawn;
    for (size_t j = i; j < length; ++j) {
        const size_t k = length - 1 - j;
        const ChainCell cell = chain_[k];
        if (BoardGrid::Piece(cell.row, cell.col)) continue;
        for (size_t q = 0; q < k; ++q)
            if (BoardGrid::Piece(chain_[q].row, chain_[q].col)) return;
        // The new pieces line up under the start in its own column. In the example walk positions
        // 2, 3 and 4 give 1, 2 and 3 rows below it, so the piece that goes farthest stands
        // nearest.
        const int below = static_cast<int>(j) - b;
        spawner->StartCoroutine(
            spawner->createAndDropObjByPoint(DataManager::GetPositionByRowCol(row - below, col),
                                             cell.row, cell.col),
            "createAndDropObjByPoint");
        // Counts on the routine placing the piece in the grid before its first wait. If the cell
        // is still empty, feeding stops for this tick.
        CandyObj* created = BoardGrid::Piece(cell.row, cell.col);
        if (!created) return;
        // Cell 0 always counts as a corner, so the path leads in through the start. For the start
        // itself the list is empty and the piece goes straight there.
        CornersBetween(0, k);
        created->DropTo5({static_cast<float>(cell.row), static_cast<float>(cell.col)}, corners_,
                         static_cast<int>(length) - b);
    }
}
