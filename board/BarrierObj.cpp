/*
 * Handles a barrier's life on the board: set-up from a table key, hits that step it to its next
 * level or remove it, and moves between cells. The barrier's own Position and the spawner's
 * BarrierArray both record where it stands, so each move updates the two together. Position.x
 * holds the row and Position.y the column.
 */
#include "board/BarrierObj.h"

#include "board/BeltObj.h"
#include "board/BoardArt.h"
#include "board/BoardGrid.h"
#include "board/BoardLayers.h"
#include "board/BoardTables.h"
#include "board/DropController.h"
#include "board/EffectSpawner.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "board/IceCreamObj.h"
#include "level/DataManager.h"
#include "profile/SoundController.h"

namespace {

constexpr int kSoundGuardMs = 300;
constexpr float kLeaveDelay = 0.03f;

}  // namespace

void BarrierObj::InitBarrier(int row, int col, const std::string& key) {
    barrier.Position = {static_cast<float>(row), static_cast<float>(col)};
    gameObject->localPosition = DataManager::GetPositionByRowCol(row, col);
    gameObject->sprite = SpriteVisual{};
    gameObject->sprite->size = {DataManager::CandySzie, DataManager::CandySzie};
    gameObject->sortingOrder = BoardLayers::kBarrier;
    // Comes after the sprite is created, because changeTo writes the path into it.
    changeTo(key);
}

void BarrierObj::changeTo(const std::string& key) {
    barrier.Key = key;
    barrier.Type =
        BoardTables::Number(BoardTables::Value(BoardTables::GameBarrierRow(key), "type"));
    gameObject->sprite->path = BoardArt::Sprite("Img/barrier/" + std::to_string(barrier.Type),
                                                BoardArt::kBarrierPlaceholder);
}

void BarrierObj::CheckRemove() {
    const auto& data = BoardTables::GameBarrierRow(barrier.Key);
    // Rows without this flag ignore the hit entirely: no sound, no report, no change.
    if (!BoardTables::Flag(data, "iseffect")) return;
    const std::string& sound = BoardTables::Value(data, "sound");
    if (!sound.empty()) SoundController::play(sound, kSoundGuardMs);
    if (GameLogic::action) GameLogic::action->removeObj(ObjType::BARRIER, this, 0, "");
    const int row = static_cast<int>(barrier.Position.x),
              col = static_cast<int>(barrier.Position.y);
    // Played before changeTo, so the effect gets the type that was hit and not the next one.
    if (EffectSpawner::spawn) EffectSpawner::spawn->PlayBarrierRemoveEffect(row, col, barrier.Type);

    const std::string next = BoardTables::Value(data, "nextlevel");
    // A barrier with a next level keeps its object and its cell; an empty value means this was the
    // last one.
    if (!next.empty()) {
        changeTo(next);
        return;
    }
    GribSpawner* grib = GribSpawner::spawn;
    if (!grib) return;
    // The cell is freed at once while the object lingers for kLeaveDelay, so the ice cream check
    // below already finds this barrier gone from the grid.
    if (BoardGrid::Barrier(row, col) == this) grib->BarrierArray[row][col] = nullptr;
    GameObject::Destroy(gameObject, kLeaveDelay);
    if (IceCreamObj* ice = BoardGrid::At(grib->IceArray, row, col)) ice->checkRemove();
}

void BarrierObj::DropTo(int x, int y) {
    auto& grid = GribSpawner::spawn->BarrierArray;
    const int row = static_cast<int>(barrier.Position.x);
    const int col = static_cast<int>(barrier.Position.y);
    // Clears the old cell only if it still holds this barrier. If A moves from column 1 to 2
    // before B leaves 2 for 3, column 2 already holds A and B must not erase it.
    if (BoardGrid::Contains(row, col) && grid[row][col] == this) grid[row][col] = nullptr;
    barrier.Position = {static_cast<float>(x), static_cast<float>(y)};
    grid[x][y] = this;
    BeltObj::Carry(gameObject, DataManager::GetPositionByRowCol(x, y));
}

void BarrierObj::DropTo2(int x, int y) {
    const Vector2 entry = DropController::BeltEntryCell(x, y);
    // Jumps to the belt's entry cell first, so the carry starts there; Position stays unchanged
    // until DropTo has released the old cell.
    gameObject->localPosition =
        DataManager::GetPositionByRowCol(static_cast<int>(entry.x), static_cast<int>(entry.y));
    DropTo(x, y);
}
