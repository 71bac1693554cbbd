#include "board/BeltObj.h"

#include "board/BoardArt.h"
#include "board/BoardLayers.h"
#include "board/BoardTables.h"
#include "level/DataManager.h"
#include "platform/runtime/Animator.h"

namespace {

struct BeltLook {
    const char* key;
    const char* trigger;
    float rotation;
};

constexpr BeltLook kLooks[] = {
    {"CUR", "static_corner", 0},
    {"CUL", "static_corner", 90},
    {"CDL", "static_corner", 180},
    {"CDR", "static_corner", 270},
    {"CUR2", "static_corner2", 0},
    {"CUL2", "static_corner2", 90},
    {"CDL2", "static_corner2", 180},
    {"CDR2", "static_corner2", 270},
    {"LVUD", "right", 0},
    {"LHLR", "right", 90},
    {"LVDU", "right", 180},
    {"LHRL", "right", 270},
};

}  // namespace

void BeltObj::InitBelt(int row, int col, const std::string& key, const std::string& index) {
    belt = Belt{key, {static_cast<float>(row), static_cast<float>(col)}, index};
    const auto& data = BoardTables::GameTransferRow(key);
    gameObject->localPosition = DataManager::GetPositionByRowCol(row, col);
    gameObject->sortingOrder = BoardLayers::kBelt;
    animator = gameObject->AddComponent<SkeletonAnimation>();
    animator->art = "belt";
    for (const auto& look : kLooks) {
        if (key != look.key) continue;
        gameObject->localRotation = look.rotation;
        animator->SetAnimation(0, look.trigger, true);
    }
    if (BoardTables::Value(data, "resType") == "0") return;
    gameObject->sprite = SpriteVisual{};
    gameObject->sprite->path = BoardArt::Sprite("Img/belt/" + key, BoardArt::kBarrierPlaceholder);
    gameObject->sprite->size = {DataManager::CandySzie, DataManager::CandySzie};
}

void BeltObj::PlayMove() {
    if (animator) animator->SetAnimation(1, "move", false);
}
