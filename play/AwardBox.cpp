#include "play/AwardBox.h"

#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "level/RewardTables.h"
#include "level/Util.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Tween.h"
#include "play/PassLevel.h"
#include "ui/PanelFrame.h"
#include "ui/UI.h"

namespace {

constexpr Vector2 kSize{130, 130};
// Screen pixels a finger may move and still tap.
constexpr float kTapSlop = 12;
// Above the board, under the panels and the HUD's bars.
constexpr int kOrder = UI::kMaskOrder - 10;

std::string DayKey() {
    return AwardBox::kDayKey + Util::GetNowTime_Day();
}

}  // namespace

GameObject* AwardBox::Create(GameObject* canvas) {
    GameObject* watcher = GameObject::Create("AwardBoxWatch", canvas);
    watcher->AddComponent<AwardBox>();
    return watcher;
}

bool AwardBox::Due() {
    const PassLevel* level = PassLevel::action;
    return level && LevelManager::iLevelIndex >= kFromLevel &&
           PassLevel::iMoveCount >= kAfterMoves && !PassLevel::isWinFlag &&
           !PassLevel::isLoseFlag && UI::GetUICount() == 0 && level->isCanUseSkill(true) &&
           DataManager::GetDBKey(DayKey(), 0) < kPerDay;
}

void AwardBox::Update() {
    if (launched_ || !Due()) return;
    launched_ = true;
    // A prize table that cannot be drawn from shows no box (and is logged once).
    if (!RewardTables::TreasureBox().empty()) Launch();
}

void AwardBox::Launch() {
    DataManager::SaveDBKey(DayKey(), DataManager::GetDBKey(DayKey(), 0) + 1);
    GameObject* box = PanelFrame::Image(gameObject->parent(), kName, "Img/ui/giftbox", kSize,
                                        {640, 640, 0}, kOrder);
    box->touch = TouchArea{kSize, {0, 0}, true};
    box->AddComponent<Button>();
    box->GetComponent<Button>()->pressedScale = 1;
    PanelFrame::OnClick(box, "OpenSpecialAwards", [this] {
        // A drag that starts or ends on the box is a swap, not a tap.
        const Vector3 moved = Input::mousePosition - Input::pressPosition;
        if (moved.x * moved.x + moved.y * moved.y <= kTapSlop * kTapSlop) OpenSpecialAwards();
    });
    box_ = box;
    Tweens::Path(box, {{50, 0, 0}, {180, -500, 0}, {-160, -210, 0}, {-500, 0, 0}}, kFlight,
                 PathType::CatmullRom, PathMode::TopDown2D, 10, true)
        .SetEase(Ease::Linear)
        .OnComplete([box] { GameObject::Destroy(box); });
    Tweens::Rotate(box, 8, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

void AwardBox::OpenSpecialAwards() {
    if (!box_ || UI::GetUICount() > 0) return;
    Tweens::Kill(box_.get());
    GameObject::Destroy(box_.get());
    box_ = nullptr;
    UI::OpenPanel(UIPanelType::SpecialAwards);
}
