/*
 * Shows the end of a lost attempt and sends the player on from it. BuildTemplate makes the object
 * tree, Awake looks the children up by name, and InitUI records the loss, picks the buttons, fills
 * in texts and hearts, and wires the clicks. Every way out stores what to replay in DataManager's
 * static fields and then changes scene, so those fields must be set before the new scene reads
 * them. The saved key DB_ReteryTime links visits: at 0 the booster is free, afterwards it costs a
 * video.
 */
#include "play/LosePanel.h"

#include <string>

#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "level/Util.h"
#include "platform/runtime/Ads.h"
#include "platform/runtime/Analytics.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Scenes.h"
#include "platform/runtime/Tween.h"
#include "play/LevelPanels.h"
#include "play/PassLevel.h"
#include "profile/SoundController.h"
#include "profile/UserManager.h"
#include "ui/PanelFrame.h"
#include "ui/SceneManager.h"
#include "ui/UI.h"

namespace {

// Must match the size of LosePanelDetail::Lives, which the loops here index up to this count.
constexpr int kLifeIcons = 5;
constexpr float kLifeSpacing = 92;
constexpr float kLoseTextY = 262;
constexpr float kLivesY = 160;
constexpr float kScoreY = 50;
constexpr float kFreeTextY = -62;
constexpr float kButtonsY = -230;
constexpr float kButtonSpread = 140;

// Takes channels from 0 to 255 and gives an opaque colour with channels from 0 to 1, so 214
// becomes about 0.84.
Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

// Reads the saved counter, with 0 as the default, and writes it back one higher, so a key met for
// the first time ends at 1.
void AddOne(const std::string& key) {
    DataManager::SaveDBKey(key, DataManager::GetDBKey(key, 0) + 1);
}

}  // namespace

// The lookups must come first, because InitUI uses the found children without testing most of
// them.
void LosePanelBase::Awake() {
    Guarded([this] {
        SetAllMemberValue();
        InitUI();
    });
}

void LosePanelBase::SetAllMemberValue() {
    detail.Title = gameObject->Find("Board/Ribbon/Text");
    detail.LoseText = gameObject->Find("LoseText");
    detail.ScoreText = gameObject->Find("Score/ScoreText");
    detail.ScoreNum = gameObject->Find("Score/ScoreNum");
    detail.FreeText = gameObject->Find("FreeText");
    // The hearts are named Life0 to Life4 by the matching loop in BuildTemplate.
    for (int i = 0; i < kLifeIcons; ++i)
        detail.Lives[i] = gameObject->Find("Lives/Life" + std::to_string(i));
    detail.LoveInfinite = gameObject->Find("Lives/LoveInfinite");
    detail.RestreBtn = gameObject->Find("RestreBtn");
    detail.MskBG = gameObject->Find("MskBG");
    detail.Finger = gameObject->Find("RestreBtn/Finger");
    detail.Video = gameObject->Find("RestreBtn/Video");
    detail.Retryt_Button = gameObject->Find("Retryt_Button");
    detail.Retryt_Button2 = gameObject->Find("Retryt_Button2");
    detail.S_CloseButton = gameObject->Find("Board/S_CloseButton");
}

LosePanel::~LosePanel() {
    // A newer lose panel may already have put itself in the static pointer, so it is cleared only
    // while it still points here.
    if (panel == this) panel = nullptr;
}

void LosePanel::InitUI() {
    panel = this;
    SoundController::playNow("ui_lose");
    PassLevel::isLoseFlag = true;
    RecordLoss();
    ShowButtons();
    ShowTexts();
    ShowLives();
    PanelFrame::OnClick(detail.Retryt_Button.get(), [this] { OnRetryt_Button(); });
    PanelFrame::OnClick(detail.Retryt_Button2.get(), [this] { OnRetryt_Button(); });
    PanelFrame::OnClick(detail.RestreBtn.get(), [this] { OnRestreBtn(); });
    PanelFrame::OnClick(detail.S_CloseButton.get(), [this] { OnS_CloseButton(); });
    // A tap on the mask only takes the mask and the finger away. The offer stays, and the retry
    // button beneath becomes reachable.
    if (auto* mask = detail.MskBG->GetComponent<Button>()) mask->onClick = [this] { HideMask(); };
}

void LosePanel::RecordLoss() {
    DataManager::SaveDBKey("FB_isreplay", 1);
    // The day is part of the key, so each day has its own count of losses.
    AddOne("FB_failnum" + Util::GetNowTime_Day());
    const std::string level = std::to_string(LevelManager::iLevelIndex);
    AddOne("FB_LevelLose" + level);
    Analytics::LevelEvent(LevelManager::iLevelIndex, "3");
    Analytics::Event("Lose:Lose_A:Level_" + level);
    Analytics::Event(std::string(DataManager::isBuyStep ? "Lose:Lose_Re_Y" : "Lose:Lose_Re_N") +
                     ":Level_" + level);
}

void LosePanel::ShowButtons() {
    // Until the first free booster has been taken, it is the offer, under a mask and a finger;
    // later ones are offered for a video, while there is one to watch.
    const bool first = DataManager::GetDBKey("DB_ReteryTime", 0) == 0;
    // With DB_ReteryTime at 0 the gift shows with mask and finger. At 1 with a video ready it
    // shows with the video badge. At 1 without a video there is no gift.
    const bool offered = first || Ads::IsRewardedVideoReady();
    detail.RestreBtn->SetActive(offered);
    detail.MskBG->SetActive(first);
    detail.Finger->SetActive(first);
    detail.Video->SetActive(!first);
    detail.FreeText->SetActive(offered);
    // Exactly one retry button is shown: the centred one when it stands alone, or the one shifted
    // right when the gift takes the left side.
    detail.Retryt_Button->SetActive(!offered);
    detail.Retryt_Button2->SetActive(offered);
}

void LosePanel::ShowTexts() {
    LevelPanels::SetLevelCaption(detail.Title.get());
    DataManager::SetLanguageFont(detail.LoseText.get(), Rgb(214, 40, 80), LevelPanels::kWhite, 0.3f,
                                 "LOSE_SHOW_TEXT", "Public");
    DataManager::SetLanguageFont(detail.ScoreText.get(), LevelPanels::kBodyText,
                                 LevelPanels::kWhite, 0, "Win_InterFace_Score", "Public");
    detail.ScoreNum->text->text = std::to_string(LevelManager::LevelScore);
    DataManager::SetLanguageFont(detail.FreeText.get(), LevelPanels::kBodyText, LevelPanels::kWhite,
                                 0, "FREE_BOOSTER_TEXT", "Public");
    for (GameObject* button : {detail.Retryt_Button.get(), detail.Retryt_Button2.get()})
        DataManager::SetLanguageFont(button->Find("Text"), LevelPanels::kWhite, Rgb(34, 96, 10),
                                     0.5f, "Fail_InterFace_Restart", "Public");
}

void LosePanel::ShowLives() {
    const bool unlimited = UserManager::getLoveInfinite() > 0;
    detail.LoveInfinite->SetActive(unlimited);
    const int lives = UserManager::getPower();
    // The life has already been taken from the count, so one heart more than the player owns is
    // shown and then faded. With 3 lives, lost is 2: hearts 1 to 4 appear, heart 1 fades and three
    // remain. With 5 lives, lost is 0, all five show and none fades.
    const int lost = kLifeIcons - lives;
    for (int i = 0; i < kLifeIcons; ++i) {
        GameObject* life = detail.Lives[i].get();
        life->SetActive(!unlimited && i >= lost - 1);
        if (!unlimited && i == lost - 1) StartCoroutine(LoseLife(life), "LosePanel.LoseLife");
    }
}

// The life this attempt cost swells and fades away.
Routine LosePanel::LoseLife(GameObject* life) {
    // The heart stays whole for a second, then grows and fades together over 0.4 seconds. It is
    // switched off only when the fade completes.
    co_await WaitForSeconds(1);
    Tweens::Scale(life, 1.6f, 0.4f).SetEase(Ease::OutQuad);
    Tweens::Fade(life, 0, 0.4f).SetEase(Ease::InQuad).OnComplete([life] {
        life->SetActive(false);
    });
}

void LosePanel::HideMask() {
    detail.MskBG->SetActive(false);
    detail.Finger->SetActive(false);
}

void LosePanel::OnRetryt_Button() {
    StartCoroutine(Retry(), "LosePanel.Retry");
}

// Waits out the button animation, then takes one of two routes. Level 2 loads the game scene
// directly after the check for lives, while level 3 goes to the map with no check here.
Routine LosePanel::Retry() {
    co_await WaitForSeconds(DataManager::btnAnimationTime);
    const int level = LevelManager::iLevelIndex;
    // A replay at once takes a life as any start does: without one, the lives shop instead.
    if (level <= kDirectReplayLevels && !LevelPanels::CheckLives()) co_return;
    PassLevel::PlayWinInterstitial();
    DataManager::isreplay = true;
    Analytics::Event("Lose:Restart:Level_" + std::to_string(level));
    if (level <= kDirectReplayLevels) {
        DataManager::iSelectNowLv = level;
        SceneManager::ChangeScene(EnumSceneType::GameScene);
        co_return;
    }
    // These two fields tell the map that this is a replay and of which level, so both are set
    // before the scene changes.
    DataManager::bReplay = true;
    DataManager::iReplay = level;
    SceneManager::ChangeScene(EnumSceneType::LevelScene);
}

// Lives are checked before anything is given, so a player without one neither uses up the free
// booster nor watches a video for nothing.
void LosePanel::OnRestreBtn() {
    if (!LevelPanels::CheckLives()) return;
    if (DataManager::GetDBKey("DB_ReteryTime", 0) == 0) {
        TakeFreeBooster();
        return;
    }
    if (!Ads::IsRewardedVideoReady()) return;
    // Marks a video as pending before it is shown. The handler clears the mark on the first
    // reward, so a repeated call gives nothing more.
    indexads = 1;
    // The handler holds a Ref instead of a bare pointer because the panel may be gone when the
    // reward arrives, and then it does nothing.
    Ads::SetRewardHandler(kReward, [ref = Ref<LosePanel>(this)] {
        LosePanel* self = ref.get();
        if (!self || self->indexads != 1) return;
        self->indexads = 0;
        // The lives may have run out while the video played.
        if (LevelPanels::CheckLives()) self->TakeFreeBooster();
    });
    Ads::ShowRewardedVideo(kReward);
}

void LosePanel::TakeFreeBooster() {
    // Nothing below is resumed: the offer under this panel would count down again.
    UI::ClosePanel(true, true);
    LosePanelReward();
}

// Static and free of panel state, so it can still run after TakeFreeBooster has closed the panel.
void LosePanel::LosePanelReward() {
    DataManager::isreplay = true;
    DataManager::bFreeBoosterReplay = true;
    DataManager::iSelectNowLv = LevelManager::iLevelIndex;
    SceneManager::ChangeScene(EnumSceneType::GameScene);
    // A flag and not a count: every later visit reads a nonzero value and asks for a video.
    DataManager::SaveDBKey("DB_ReteryTime", 1);
    DataManager::SaveDBKey("FB_Leveltype", std::string("retry"));
}

// Takes the map route of Retry for every level, with no wait and no check for lives, since no
// attempt starts here.
void LosePanel::OnS_CloseButton() {
    DataManager::isreplay = true;
    DataManager::SaveDBKey("FB_Leveltype", std::string("normal"));
    DataManager::bReplay = true;
    DataManager::iReplay = LevelManager::iLevelIndex;
    PassLevel::PlayWinInterstitial();
    SceneManager::ChangeScene(EnumSceneType::LevelScene);
}

// The names given here are the paths that SetAllMemberValue looks up, so a rename must be made in
// both places. Most labels start empty and are filled by ShowTexts when the panel opens.
GameObject* LosePanel::BuildTemplate(GameObject* parent) {
    GameObject* root = GameObject::Create("LosePanel", parent);
    GameObject* board = PanelFrame::Board(root, kBoardHeight);
    PanelFrame::Ribbon(board, kBoardHeight, "");
    PanelFrame::CloseButton(board, kBoardHeight);
    PanelFrame::Box(PanelFrame::Label(root, "LoseText", "", 50, {0, kLoseTextY, 0},
                                      Rgb(214, 40, 80), LevelPanels::kWhite, 0.3f, 20),
                    520, 70);

    GameObject* lives = GameObject::Create("Lives", root);
    lives->localPosition = {0, kLivesY, 0};
    // Centres the row on its parent: with five hearts 92 apart the first sits at -184 and the last
    // at 184.
    const float first = -kLifeSpacing * (kLifeIcons - 1) / 2.0f;
    for (int i = 0; i < kLifeIcons; ++i)
        PanelFrame::Image(lives, "Life" + std::to_string(i), "Img/ui/heart", {84, 84},
                          {first + kLifeSpacing * i, 0, 0}, 20);
    // Lies over the middle heart, which is no conflict because ShowLives shows either this or the
    // single hearts.
    GameObject* infinite =
        PanelFrame::Image(lives, "LoveInfinite", "Img/ui/heart", {110, 110}, {0, 0, 0}, 20);
    PanelFrame::Label(infinite, "Text", "\u221e", 60, {0, 4, 0}, LevelPanels::kWhite,
                      Rgb(140, 12, 30), 0.5f, 21);

    GameObject* score =
        PanelFrame::Image(root, "Score", "Img/ui/slot", {360, 84}, {0, kScoreY, 0}, 10);
    PanelFrame::Label(score, "ScoreText", "", 32, {-70, 2, 0}, LevelPanels::kBodyText,
                      LevelPanels::kWhite, 0, 12);
    PanelFrame::Label(score, "ScoreNum", "", 40, {80, 2, 0}, Rgb(255, 255, 255), Rgb(110, 36, 84),
                      0.5f, 12);
    PanelFrame::Box(PanelFrame::Label(root, "FreeText", "", 32, {0, kFreeTextY, 0},
                                      LevelPanels::kBodyText, LevelPanels::kWhite, 0, 20),
                    520, 90);

    PanelFrame::TextButton(root, "Retryt_Button", "", PanelFrame::Style::Primary,
                           {0, kButtonsY, 0});
    PanelFrame::TextButton(root, "Retryt_Button2", "", PanelFrame::Style::Primary,
                           {kButtonSpread, kButtonsY, 0});

    // The mask lies over the panel and under the free-booster button, which stays pressable.
    const Vector2 screen{2.0f * Screen::width, 2.0f * Screen::height};
    // Order 80 puts it above the texts and hearts, which use 10 to 21, and below the gift at 85,
    // its badge at 86 and the finger at 90.
    GameObject* mask = PanelFrame::Image(root, "MskBG", "Img/ui/mask", screen, {0, 0, 0}, 80);
    mask->touch = TouchArea{mask->sprite->size, {0, 0}, true};
    // Keeps the full-screen mask at its size while it is pressed.
    mask->AddComponent<Button>()->pressedScale = 1;
    GameObject* gift = PanelFrame::Image(root, "RestreBtn", "Img/ui/giftbox", {150, 150},
                                         {-kButtonSpread, kButtonsY + 10, 0}, 85);
    gift->touch = TouchArea{{140, 140}, {0, 0}, true};
    gift->AddComponent<Button>();
    PanelFrame::Image(gift, "Video", "Img/ui/video", {64, 64}, {52, 52, 0}, 86);
    GameObject* finger =
        PanelFrame::Image(gift, "Finger", "Img/ui/finger", {90, 90}, {60, -70, 0}, 90);
    // The finger bobs between -70 and -52 without end, 0.45 seconds each way.
    Tweens::LocalMoveY(finger, -52, 0.45f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    // Added last, once all the children that Awake looks for are in place.
    root->AddComponent<LosePanel>();
    return root;
}
