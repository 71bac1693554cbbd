#include "board/BarrierObj.h"

#include "board/BoardArt.h"
#include "board/BoardGrid.h"
#include "board/BoardLayers.h"
#include "board/BoardTables.h"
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
    if (!BoardTables::Flag(data, "iseffect")) return;
    const std::string& sound = BoardTables::Value(data, "sound");
    if (!sound.empty()) SoundController::play(sound, kSoundGuardMs);
    if (GameLogic::action) GameLogic::action->removeObj(ObjType::BARRIER, this, 0, "");
    const int row = static_cast<int>(barrier.Position.x),
              col = static_cast<int>(barrier.Position.y);
    if (EffectSpawner::spawn) EffectSpawner::spawn->PlayBarrierRemoveEffect(row, col, barrier.Type);

    const std::string next = BoardTables::Value(data, "nextlevel");
    if (!next.empty()) {
        changeTo(next);
        return;
    }
    GribSpawner* grib = GribSpawner::spawn;
    if (!grib) return;
    if (BoardGrid::Barrier(row, col) == this) grib->BarrierArray[row][col] = nullptr;
    GameObject::Destroy(gameObject, kLeaveDelay);
    if (IceCreamObj* ice = BoardGrid::At(grib->IceArray, row, col)) ice->checkRemove();
}
