/*
 * Presents a newly unlocked booster in a box that opens, and waits for the player to claim it.
 * Awake collects the children and calls InitUI, which reads which booster it is, hides what must
 * come later and starts PlayAdd to reveal it step by step. OnClaim_Btn then updates the HUD, lets
 * PassLevel continue and closes the panel. The names given in BuildTemplate must match the paths
 * in SetAllMemberValue.
 */
#include "play/UnlookPanel.h"

#include <string>

#include "level/DataManager.h"
#include "platform/runtime/Tween.h"
#include "play/GamePanelUI.h"
#include "play/LevelPanels.h"
#include "play/PassLevel.h"
#include "profile/Put_SkillType.h"
#include "profile/SoundController.h"
#include "profile/UserManager.h"
#include "ui/PanelFrame.h"
#include "ui/UI.h"

namespace {

constexpr float kArtY = 90;
constexpr float kRemarkY = -150;
constexpr float kClaimY = -270;
constexpr float kIconSize = 190;

}  // namespace

void UnlookPanelBase::Awake() {
    Guarded([this] {
        // InitUI uses the detail fields at once, so they have to be filled first.
        SetAllMemberValue();
        InitUI();
    });
}

void UnlookPanelBase::SetAllMemberValue() {
    detail.Title = gameObject->Find("Board/Ribbon/Text");
    detail.Rays = gameObject->Find("Art/Rays");
    detail.Box = gameObject->Find("Art/Box");
    detail.Icon = gameObject->Find("Art/Icon");
    detail.Remark = gameObject->Find("Remark");
    detail.Claim_Btn = gameObject->Find("Claim_Btn");
}

UnlookPanel::~UnlookPanel() {
    // The pointer is cleared only if it still refers to this panel, so a newer panel that has
    // taken it over stays reachable.
    if (panel == this) panel = nullptr;
}

int UnlookPanel::BoosterOf(int orderIndex) {
    // OrderIndex maps a booster to its place, so the reverse is found by trying boosters 1 to 5.
    // If booster 3 has place 2, BoosterOf(2) returns 3.
    for (int b = 1; b <= 5; ++b)
        if (UserManager::OrderIndex(static_cast<Put_SkillType>(b)) == orderIndex) return b;
    return 0;
}

void UnlookPanel::InitUI() {
    panel = this;
    SoundController::playNow("reward");
    // The place is copied here, so the claim uses the same booster even if FreeDropsID changes
    // while the panel is open.
    index = DataManager::FreeDropsID;
    const int booster = BoosterOf(index);
    // The icon is the booster's own picture, named by its booster number.
    detail.Icon->sprite->path = "Img/ShowIcon/boosters_icon_" + std::to_string(booster);
    detail.Icon->SetActive(false);
    detail.Rays->SetActive(false);
    detail.Claim_Btn->SetActive(false);
    // The remark's text key is built from index, which must be set by now.
    ShowTexts();
    PanelFrame::OnClick(detail.Claim_Btn.get(), [this] { OnClaim_Btn(); });
    StartCoroutine(PlayAdd(), "UnlookPanel.PlayAdd");
}

void UnlookPanel::ShowTexts() {
    DataManager::SetLanguageFont(detail.Title.get(), LevelPanels::kTitleText,
                                 LevelPanels::kTitleOutline, 0.5f, "UNLOOK_TITLE", "Public");
    DataManager::SetLanguageFont(detail.Remark.get(), LevelPanels::kBodyText, LevelPanels::kWhite,
                                 0, "SKILLREMARK" + std::to_string(BoosterOf(index)), "Public");
    DataManager::SetLanguageFont(detail.Claim_Btn->Find("Text"), LevelPanels::kWhite,
                                 LevelPanels::kTitleOutline, 0.5f, "UNLOOK_BTN", "Public");
}

Routine UnlookPanel::PlayAdd() {
    GameObject* box = detail.Box.get();
    // The box grows from nothing to 1.15 and settles at 1 after 0.45 s, before it opens at 0.6 s.
    box->localScale = {0, 0, 1};
    Tweens::Sequence()
        .Append(Tweens::Scale(box, 1.15f, 0.3f).SetEase(Ease::OutBack))
        .Append(Tweens::Scale(box, 1.0f, 0.15f).SetEase(Ease::OutQuad))
        .SetTarget(box);
    co_await WaitForSeconds(kUseAt);
    // "use": the box opens and the booster comes out of it.
    box->sprite->path = "Img/ui/unlock_box_open";
    GameObject* icon = detail.Icon.get();
    icon->SetActive(true);
    icon->localScale = {0.2f, 0.2f, 1};
    Tweens::Scale(icon, 1, 0.3f).SetEase(Ease::OutBack);
    GameObject* rays = detail.Rays.get();
    rays->SetActive(true);
    // Linear speed and a restart after a full turn keep the spin free of a visible jump.
    Tweens::Rotate(rays, -360, 6).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    // The first wait already used 0.6 s, so 0.4 s more brings the button in at 1.0 s.
    co_await WaitForSeconds(kClaimAt - kUseAt);
    detail.Claim_Btn->SetActive(true);
}

void UnlookPanel::OnClaim_Btn() {
    // The button stays on screen for the 0.8 s it shrinks; without this flag a second tap would
    // repeat the unlock and close a panel twice.
    if (bClaimed) return;
    bClaimed = true;
    if (GamePanelUI* hud = GamePanelUI::action) hud->unSkill(index);
    detail.Box->SetActive(false);
    if (PassLevel* play = PassLevel::action) play->PlayWinAnim();
    GameObject* button = detail.Claim_Btn.get();
    Tweens::Scale(button, 0.5f, kShrinkTime).OnComplete([] { UI::ClosePanel(true, false); });
}

GameObject* UnlookPanel::BuildTemplate(GameObject* parent) {
    GameObject* root = GameObject::Create("UnlookPanel", parent);
    GameObject* board = PanelFrame::Board(root, kBoardHeight);
    PanelFrame::Ribbon(board, kBoardHeight, "");
    GameObject* art = GameObject::Create("Art", root);
    art->localPosition = {0, kArtY, 0};
    PanelFrame::Image(art, "Rays", "Img/ui/unlock_rays", {420, 420}, {0, 0, 0}, 10);
    PanelFrame::Image(art, "Box", "Img/ui/unlock_box", {260, 260}, {0, -20, 0}, 12);
    // The picture stays empty in the template, since InitUI chooses it by booster number.
    PanelFrame::Image(art, "Icon", "", {kIconSize, kIconSize}, {0, 10, 0}, 14);
    PanelFrame::Box(PanelFrame::Label(root, "Remark", "", 34, {0, kRemarkY, 0},
                                      LevelPanels::kBodyText, LevelPanels::kWhite, 0, 20),
                    520, 96);
    PanelFrame::TextButton(root, "Claim_Btn", "", PanelFrame::Style::Primary, {0, kClaimY, 0});
    // The component comes last, so the children exist when its Awake looks for them.
    root->AddComponent<UnlookPanel>();
    return root;
}
