/*
 * Plays the targets-met banner and does the bookkeeping of a won level. Awake finds the children
 * and calls InitUI, which ends the replay state, starts the animation and sounds, stores the stars
 * and score, and starts the closing routine. LevelManager's level index, stars and score must be
 * set before the panel opens, since InitUI reads them at once.
 */
#include "play/TipWinPanel.h"

#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "level/Util.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Tween.h"
#include "play/LevelPanels.h"
#include "profile/InitGame.h"
#include "profile/SoundController.h"
#include "profile/UserManager.h"
#include "ui/PanelFrame.h"
#include "ui/UI.h"

namespace {

constexpr float kBannerScale = 1.3f;
constexpr float kStarSpread = 190;

}  // namespace

void TipWinPanelBase::Awake() {
    Guarded([this] {
        // InitUI uses the references in detail, so they are filled first.
        SetAllMemberValue();
        InitUI();
    });
}

void TipWinPanelBase::SetAllMemberValue() {
    detail.Banner = gameObject->Find("Banner");
    detail.Text = gameObject->Find("Banner/Text");
}

TipWinPanel::~TipWinPanel() {
    // The pointer is cleared only if it still names this panel; a newer one may have taken it
    // over.
    if (panel == this) panel = nullptr;
}

void TipWinPanel::InitUI() {
    panel = this;
    DataManager::isreplay = false;
    DataManager::SaveDBKey("FB_isreplay", 0);
    DataManager::SetLanguageFont(detail.Text.get(), LevelPanels::kTitleText,
                                 LevelPanels::kTitleOutline, 0.5f, "TIPWIN_TEXT", "Public");
    PlayAdd();
    OpenChallenge();
    SoundController::playNow("cheer");
    Audio::PlayMusic("music_win", false);
    UserManager::SetLevelStarAndScore(LevelManager::iLevelIndex, LevelManager::iStarResult,
                                      LevelManager::LevelScore);
    StartCoroutine(CloseAfterShow(), "TipWinPanel.CloseAfterShow");
}

void TipWinPanel::OpenChallenge() {
    // The saved marker makes the opening happen once: level 24 leaves it alone, level 25 sets it
    // and asks for the first challenge.
    if (DataManager::GetDBKey("DB_ChallengeOpen", 0) == 0 &&
        LevelManager::iLevelIndex >= kChallengeLevel) {
        DataManager::SaveDBKey("DB_ChallengeOpen", 1);
        InitGame::AddChallenge(true);
    }
    // The day is part of the key, so each day has its own marker. It is tested after the opening
    // above, so a challenge opened by this win counts today.
    const std::string shown = "DB_OpenChallengeUI" + Util::GetNowTime_Day();
    if (DataManager::GetDBKey("DB_ChallengeOpen", 0) != 0 && !DataManager::bOpenChallenge &&
        DataManager::GetDBKey(shown, 0) == 0)
        DataManager::SaveDBKey(shown, 1);
}

// The banner bursts in: from nothing past its size, and back.
void TipWinPanel::PlayAdd() {
    GameObject* banner = detail.Banner.get();
    // Starts at zero width and height, grows to about 1.5 (1.3 times 1.15) in 0.25 seconds, then
    // settles at 1.3 in 0.15.
    banner->localScale = {0, 0, 1};
    Tweens::Sequence()
        .Append(Tweens::Scale(banner, kBannerScale * 1.15f, 0.25f).SetEase(Ease::OutBack))
        .Append(Tweens::Scale(banner, kBannerScale, 0.15f).SetEase(Ease::OutQuad))
        .SetTarget(banner);
}

Routine TipWinPanel::CloseAfterShow() {
    co_await WaitForSeconds(kShowTime);
    // Set before the close, so the signal does not depend on what closing does to this routine.
    LevelManager::isPlayTipWinUI = true;
    UI::ClosePanel(true, false);
}

GameObject* TipWinPanel::BuildTemplate(GameObject* parent) {
    GameObject* root = GameObject::Create("TipWinPanel", parent);
    GameObject* banner =
        PanelFrame::Image(root, "Banner", "Img/ui/ribbon", {500, 121}, {0, 0, 0}, 40);
    banner->localScale = {kBannerScale, kBannerScale, 1};
    PanelFrame::Label(banner, "Text", "", 48, {0, 9, 0}, LevelPanels::kTitleText,
                      LevelPanels::kTitleOutline, 0.5f, 41);
    PanelFrame::Image(banner, "StarLeft", "Img/ui/star", {90, 90}, {-kStarSpread, 60, 0}, 42)
        ->localRotation = 20;
    PanelFrame::Image(banner, "StarMiddle", "Img/ui/star", {120, 120}, {0, 95, 0}, 42);
    PanelFrame::Image(banner, "StarRight", "Img/ui/star", {90, 90}, {kStarSpread, 60, 0}, 42)
        ->localRotation = -20;
    // Added after the children, which Awake looks up by name. The stars hang under the banner and
    // so scale with it.
    root->AddComponent<TipWinPanel>();
    return root;
}
