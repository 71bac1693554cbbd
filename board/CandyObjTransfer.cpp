/*
 * Moves an existing piece to another cell: TakeCell updates the grid and the piece's position at
 * once, and the drop animation then brings the picture after it.
 */
#include <vector>

#include "board/BoardGrid.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/DropController.h"
#include "level/DataManager.h"

namespace {

Vector3 CellCentre(const Vector2& cell) {
    return DataManager::GetPositionByRowCol(static_cast<int>(cell.x), static_cast<int>(cell.y));
}

}  // namespace

void CandyObj::TakeCell(int x, int y) {
    candy.State = CandyState::MOVE;
    auto& grid = CandySpawner::spawn->CandyObjArray;
    const int oldRow = static_cast<int>(candy.Position.x);
    const int oldCol = static_cast<int>(candy.Position.y);
    // Another piece may already have moved into the old cell. If this one leaves row 3 after its
    // neighbour took row 3, clearing the cell would wipe the neighbour from the grid.
    if (BoardGrid::Contains(oldRow, oldCol) && grid[oldRow][oldCol] == this)
        grid[oldRow][oldCol] = nullptr;
    candy.Position = {static_cast<float>(x), static_cast<float>(y)};
    grid[x][y] = this;
}

void CandyObj::DropTo2(int x, int y) {
    TakeCell(x, y);
    candy.PlayMoveEndAnim = false;
    render->SetActive(true);
    candyObjAnim->IEDrop(DataManager::GetPositionByRowCol(x, y), 6);
}

void CandyObj::DropTo3(int x, int y) {
    // The picture is put on the belt's entry cell first, then dropped to (x, y) as usual.
    gameObject->localPosition = CellCentre(DropController::BeltEntryCell(x, y));
    DropTo2(x, y);
}

void CandyObj::DropTo5(const Vector2& moveto, const std::vector<Vector2>& pos, int iCount) {
    const Vector3 oldPos = gameObject->localPosition;
    TakeCell(static_cast<int>(moveto.x), static_cast<int>(moveto.y));
    candy.PlayMoveEndAnim = false;
    render->SetActive(true);
    std::vector<Vector3> path;
    path.reserve(pos.size() + 1);
    // A corner the piece stands on, or one at its target, adds no segment of its own.
    auto add = [&path, &oldPos](const Vector3& point) {
        const Vector3& last = path.empty() ? oldPos : path.back();
        if ((point - last).magnitude() > 1e-4f) path.push_back(point);
    };
    // With the piece standing on corner A and its target at B, corners {A, B} leave a path of B
    // alone.
    for (const Vector2& corner : pos) add(CellCentre(corner));
    add(CellCentre(moveto));
    candyObjAnim->IEDrop2(oldPos, path, iCount);
}
