/*
 * Shows what a level asks for a moment and then lets play begin. InitUI fills the board from
 * LevelManager and starts a timer that ends in Close, where PassLevel::isLevelStart is set, the
 * panel goes away and the lesson starts. PassLevel, GamePanelUI and Guide are reached through
 * static pointers that are tested before use, so the panel gets through its steps when one of them
 * is null.
 */
#include "play/ReadyGoPanel.h"

#include <string>

#include "level/DataManager.h"
#include "level/Guide.h"
#include "level/LevelManager.h"
#include "play/GamePanelUI.h"
#include "play/LevelPanels.h"
#include "play/PassLevel.h"
#include "profile/SoundController.h"
#include "ui/PanelFrame.h"
#include "ui/UI.h"

namespace {

constexpr float kRemarkY = 110;
constexpr float kTargetsY = -90;
// Centre to centre; with slots 130 wide this leaves a gap of 20.
constexpr float kSlotSpacing = 150;

// The remark entry of the level's kind: a floor level is told as one, whatever its base kind.
int RemarkType() {
    if (LevelManager::bDIBAN) return 4;
    return static_cast<int>(LevelManager::levelTpye);
}

}  // namespace

void ReadyGoPanelBase::Awake() {
    Guarded([this] {
        SetAllMemberValue();
        InitUI();
    });
}

void ReadyGoPanelBase::SetAllMemberValue() {
    detail.Title = gameObject->Find("Board/Ribbon/Text");
    detail.Remark = gameObject->Find("Remark");
    detail.Targets = gameObject->Find("Targets");
}

ReadyGoPanel::~ReadyGoPanel() {
    // Clears the pointer only if no later board has replaced it.
    if (panel == this) panel = nullptr;
}

void ReadyGoPanel::InitUI() {
    panel = this;
    SoundController::playNow("ui_infoboard_in");
    LevelPanels::SetLevelCaption(detail.Title.get());
    ShowRemark();
    ShowTargets();
    StartCoroutine(CloseAfterDelay(), "ReadyGoPanel.CloseAfterDelay");
}

void ReadyGoPanel::ShowRemark() {
    const int type = RemarkType();
    // A kind below 1 has no "Level_Type_" text to show, so the label is hidden.
    if (type < 1) {
        detail.Remark->SetActive(false);
        return;
    }
    DataManager::SetLanguageFont(detail.Remark.get(), LevelPanels::kBodyText, LevelPanels::kWhite,
                                 0, "Level_Type_" + std::to_string(type), "Public");
    // The text just set serves as the pattern: it is read back, and the level's move count is
    // filled in.
    detail.Remark->text->text =
        LevelPanels::FillIn(detail.Remark->text->text, std::to_string(LevelManager::iConfigMove));
}

void ReadyGoPanel::ShowTargets() {
    // A wolf level shows the pieces that hurt the wolf.
    const auto& targets = LevelManager::levelTpye == LevelsType::WOLF ? LevelManager::ObjWolfTarget
                                                                      : LevelManager::ObjTarget;
    // Centres the row on the parent: three targets start at -150 and stand at -150, 0 and 150, two
    // stand at -75 and 75. The size is cast before 1 is subtracted, since an unsigned 0 - 1 would
    // wrap round. An empty list draws nothing.
    const float first = -kSlotSpacing * (static_cast<float>(targets.size()) - 1) / 2;
    for (size_t i = 0; i < targets.size(); ++i) {
        const Vector3 at{first + kSlotSpacing * static_cast<float>(i), 0, 0};
        GameObject* slot = PanelFrame::Image(detail.Targets.get(), "Target" + std::to_string(i),
                                             "Img/ui/slot", {130, 130}, at, 10);
        // Without a PassLevel the icon path stays empty, but the slot and its badge with the
        // amount are still made.
        const std::string icon =
            PassLevel::action ? PassLevel::action->getNewSprite(targets[i].key) : "";
        PanelFrame::Image(slot, "Icon", icon, {90, 90}, {0, 4, 0}, 11);
        PanelFrame::Badge(slot, "Badge", std::to_string(targets[i].value), {48, -44, 0});
    }
}

Routine ReadyGoPanel::CloseAfterDelay() {
    co_await WaitForSeconds(iCloseTime);
    Close();
}

void ReadyGoPanel::Close() {
    // Close is public and the timer calls it as well. The flag goes up before anything else, so a
    // second call cannot start the lesson or play the sound again.
    if (bClose) return;
    bClose = true;
    PassLevel::isLevelStart = true;
    SoundController::playNow("ui_infoboard_out");
    UI::ClosePanel(true, false);
    if (GamePanelUI::action) GamePanelUI::action->Playlianzi();
    // The lesson comes last, once the level counts as started and the panel has been told to
    // close.
    StartLesson();
}

void ReadyGoPanel::StartLesson() {
    Guide* guide = Guide::action;
    if (!guide) return;
    // The two guides are independent, and a level can start both. The second depends on a row
    // keyed by the level number as text, such as "12".
    if (LevelManager::isOpenGuide) guide->StartGuide();
    if (DataManager::dDataGameGuide.count(std::to_string(LevelManager::iLevelIndex)) > 0)
        guide->StartGuide2();
}

GameObject* ReadyGoPanel::BuildTemplate(GameObject* parent) {
    GameObject* root = GameObject::Create("ReadyGoPanel", parent);
    GameObject* board = PanelFrame::Board(root, kBoardHeight);
    PanelFrame::Ribbon(board, kBoardHeight, "");
    PanelFrame::Box(PanelFrame::Label(root, "Remark", "", 40, {0, kRemarkY, 0},
                                      LevelPanels::kBodyText, LevelPanels::kWhite, 0, 20),
                    540, 130);
    GameObject::Create("Targets", root)->localPosition = {0, kTargetsY, 0};
    // Added after the children, which SetAllMemberValue finds by the names given above.
    root->AddComponent<ReadyGoPanel>();
    return root;
}
