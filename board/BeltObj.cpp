/*
 * Sets up the picture of a belt or track piece in its cell and animates one step of it. InitBelt
 * picks the rotation and picture by key and, for a conveyor with a visible picture, fills treads_.
 * PlayMove relies on that: with treads_ empty it plays only the skeleton's "move". Carry moves the
 * load separately, timed by the same duration rule as the treads.
 */
#include "board/BeltObj.h"

#include "board/BoardArt.h"
#include "board/BoardLayers.h"
#include "board/BoardTables.h"
#include "board/CandyObjAnim.h"
#include "level/DataManager.h"
#include "platform/runtime/Animator.h"

namespace {

struct BeltLook {
    const char* key;
    const char* trigger;
    float rotation;
    // The treads' pictures, drawn for rotation 0: "Img/belt/<treads>_0" to "_3".
    const char* treads;
};

constexpr BeltLook kLooks[] = {
    {"CUR", "static_corner", 0, "corner"},
    {"CUL", "static_corner", 90, "corner"},
    {"CDL", "static_corner", 180, "corner"},
    {"CDR", "static_corner", 270, "corner"},
    {"CUR2", "static_corner2", 0, "corner2"},
    {"CUL2", "static_corner2", 90, "corner2"},
    {"CDL2", "static_corner2", 180, "corner2"},
    {"CDR2", "static_corner2", 270, "corner2"},
    {"LVUD", "right", 0, "line"},
    {"LHLR", "right", 90, "line"},
    {"LVDU", "right", 180, "line"},
    {"LHRL", "right", 270, "line"},
};

// The treads' pictures repeat every four frames; a step runs them round twice, so that they
// travel as far as the load does.
constexpr int kFrames = 4;
constexpr int kStepFrames = 2 * kFrames;

// Uses the same first argument, 6, as Carry, so a load travelling exactly one cell size arrives as
// the treads finish.
float StepTime() {
    return CandyObjAnim::DropDuration(6, DataManager::CandySzie);
}

}  // namespace

void BeltObj::InitBelt(int row, int col, const std::string& key, const std::string& index) {
    const auto& data = BoardTables::GameTransferRow(key);
    belt = Belt{key,
                {static_cast<float>(row), static_cast<float>(col)},
                index,
                BoardTables::Number(BoardTables::Value(data, "function"))};
    gameObject->localPosition = DataManager::GetPositionByRowCol(row, col);
    gameObject->sortingOrder = BoardLayers::kBelt;
    animator = gameObject->AddComponent<SkeletonAnimation>();
    animator->art = "belt";
    std::string picture = "Img/belt/" + key;
    // A key missing from kLooks keeps the unrotated "Img/belt/<key>" picture and gets no animation
    // on track 0.
    for (const auto& look : kLooks) {
        if (key != look.key) continue;
        gameObject->localRotation = look.rotation;
        animator->SetAnimation(0, look.trigger, true);
        picture = std::string("Img/belt/") + look.treads;
    }
    // Leaving here keeps treads_ empty, so PlayMove never reaches ShowFrame, which needs the
    // sprite.
    if (BoardTables::Value(data, "resType") == "0") return;
    gameObject->sprite = SpriteVisual{};
    gameObject->sprite->size = {DataManager::CandySzie, DataManager::CandySzie};
    if (IsConveyor()) {
        treads_ = picture;
        ShowFrame(0);
    } else {
        gameObject->sprite->path = BoardArt::Sprite(picture, BoardArt::kBarrierPlaceholder);
    }
}

BeltObj::StillLook BeltObj::LookAtRest(const std::string& key) {
    for (const auto& look : kLooks)
        if (key == look.key) return {std::string("Img/belt/") + look.treads + "_0", look.rotation};
    return {"Img/belt/" + key, 0};
}

// Frame numbers wrap at kFrames: 5 shows "_1" and 8 shows "_0".
void BeltObj::ShowFrame(int frame) {
    gameObject->sprite->path = BoardArt::Sprite(treads_ + "_" + std::to_string(frame % kFrames),
                                                BoardArt::kBarrierPlaceholder);
}

void BeltObj::PlayMove() {
    if (animator) animator->SetAnimation(1, "move", false);
    if (treads_.empty()) return;
    // Ends a step still running, so that two sequences don't switch the picture in turn.
    Tweens::Kill(gameObject);
    Tween steps = Tweens::Sequence();
    // The eight callbacks show 1, 2, 3, 0, 1, 2, 3, 0, so a full step ends on the resting picture.
    for (int k = 1; k <= kStepFrames; ++k)
        steps.AppendInterval(StepTime() / kStepFrames).AppendCallback([this, k] { ShowFrame(k); });
    // The target is what lets the Kill above find this sequence on the next step.
    steps.SetTarget(gameObject);
}

// The duration follows from the distance still to go, and linear easing keeps the load's speed
// even, like the equally spaced tread frames.
Tween BeltObj::Carry(GameObject* item, const Vector3& to) {
    const float d = (to - item->localPosition).magnitude();
    return Tweens::LocalMove(item, to, CandyObjAnim::DropDuration(6, d)).SetEase(Ease::Linear);
}
