/*
 * Moves a piece to a new cell and settles it on landing. DropTo updates the grid and the piece's
 * position at once, while its picture catches up through candyObjAnim. DropEnd then either rests
 * the piece or starts the landing animation, in which case DropEndAnimChangeState puts the state
 * back to NONE.
 */
#include <algorithm>

#include "board/BoardGrid.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/TopObj.h"
#include "board/TopSpawner.h"
#include "level/DataManager.h"
#include "profile/SoundController.h"

namespace {

const std::string& TopKeyAt(int row, int col) {
    // Static, so the reference returned for a cell without a top item outlives the call.
    static const std::string kNone;
    const TopObj* top = BoardGrid::Top(row, col);
    return top ? top->top.Key : kNone;
}

}  // namespace

void CandyObj::DropTo(int x, int y, int type, int) {
    // Cycles 1, 2, 3 and back to 1: a count of 3 gives 3 % 3 + 1 = 1.
    if (!candy.binclinedDrop) candy.iDropCount = candy.iDropCount % 3 + 1;
    candy.State = CandyState::MOVE;
    auto& grid = CandySpawner::spawn->CandyObjArray;
    const int oldRow = static_cast<int>(candy.Position.x);
    const int oldCol = static_cast<int>(candy.Position.y);
    // Another piece may already have taken the old cell; clearing it unchecked would drop that
    // piece from the grid.
    if (BoardGrid::Contains(oldRow, oldCol) && grid[oldRow][oldCol] == this)
        grid[oldRow][oldCol] = nullptr;
    candy.Position = {static_cast<float>(x), static_cast<float>(y)};
    grid[x][y] = this;
    // A piece leaving an exit comes out of it rather than from wherever it was.
    if (TopKeyAt(x, y) == "O")
        gameObject->localPosition = DataManager::GetPositionByRowCol(x + 1, y);
    render->SetActive(true);
    candyObjAnim->IEDrop(DataManager::GetPositionByRowCol(x, y), type);
}

void CandyObj::DropEnd() {
    candy.iDropCount = std::min(candy.iDropCount, 3);
    SoundController::play("candy_fall4", 500);
    // A piece taken by a blast on its way down keeps its removal.
    if (IsRemoving(candy.State)) return;
    SetTouchEnabled(true);
    candy.isShake = false;
    const std::string& top =
        TopKeyAt(static_cast<int>(candy.Position.x), static_cast<int>(candy.Position.y));
    if (top == "I" || top == "O") candy.PlayMoveEndAnim = false;
    if (!candy.PlayMoveEndAnim) {
        candy.State = CandyState::NONE;
    } else {
        candy.isShake = true;
        PlayMoveEnd();
    }
    // Skipping the landing animation lasts for one landing only.
    candy.PlayMoveEndAnim = true;
}

void CandyObj::PlayMoveEnd() {
    candyObjAnim->MoveEndStyle(false);
}

void CandyObj::DropEndAnimChangeState(bool) {
    candy.State = CandyState::NONE;
    candy.isShake = false;
    candyObjAnim->IsHighShaking = false;
    if (candyObjAnim->IsFouronShaking) candyObjAnim->FourShake();
}
