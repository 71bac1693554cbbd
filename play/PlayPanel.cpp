/*
 * Prepares the play panel for the level in LevelManager and decides whether Start leads into the
 * game. InitUI runs from Awake and again from OnResume, so whatever is added to it has to bear
 * repeating. Start goes ahead with enough power or with unlimited lives, and otherwise hands over
 * to AskForLives. The started_ flag links Start to OnExit, which drops the chosen boosters unless
 * the level is about to begin. BuildTemplate creates the child names that SetAllMemberValue looks
 * up.
 */
#include "play/PlayPanel.h"

#include <string>

#include "level/DataManager.h"
#include "level/LevelCatalogue.h"
#include "level/LevelManager.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Log.h"
#include "play/LevelPanels.h"
#include "play/SkillPlayBtn.h"
#include "profile/UserManager.h"
#include "ui/MessagePanel.h"
#include "ui/PanelFrame.h"
#include "ui/SceneManager.h"
#include "ui/UI.h"

namespace {

constexpr float kStarsY = 232;
constexpr float kRemarkY = 100;
constexpr float kBoostersY = -70;
constexpr float kStartY = -262;
// The booster buttons are drawn in world units (100 pixels each).
constexpr float kBoosterScale = 100;
// At a scale of 100 the button centres lie 170 pixels apart; InitBoosters holds the lock captions
// to 1.6 units, or 160 pixels.
constexpr float kBoosterSpacing = 1.7f;
constexpr int kLookFromLevel = 21;

// Places star 0, 1 or 2 at x -96, 0 or 96, with the middle one 18 higher, at 250 instead of 232.
Vector3 StarPlace(int i) {
    return {(i - 1) * 96.0f, i == 1 ? kStarsY + 18 : kStarsY, 0};
}

}  // namespace

void PlayPanelBase::Awake() {
    Guarded([this] {
        SetAllMemberValue();
        InitUI();
    });
}

void PlayPanelBase::SetAllMemberValue() {
    detail.Title = gameObject->Find("Board/Ribbon/Text");
    detail.Remark = gameObject->Find("Remark");
    detail.Star1 = gameObject->Find("Stars/Star1");
    detail.Star2 = gameObject->Find("Stars/Star2");
    detail.Star3 = gameObject->Find("Stars/Star3");
    detail.S_SkillPlayButton1 = gameObject->Find("Boosters/S_SkillPlayButton1");
    detail.S_SkillPlayButton2 = gameObject->Find("Boosters/S_SkillPlayButton2");
    detail.S_SkillPlayButton3 = gameObject->Find("Boosters/S_SkillPlayButton3");
    detail.S_StartButton = gameObject->Find("S_StartButton");
    detail.S_CloseButton = gameObject->Find("Board/S_CloseButton");
}

PlayPanel::~PlayPanel() {
    // Leaves the pointer alone if another instance has registered itself since.
    if (panel == this) panel = nullptr;
}

std::string PlayPanel::RemarkText(int level) {
    std::string text = DataManager::LanguageText(LevelCatalogue::RemarkKey(level));
    // Type 6 keeps its text as the language table gives it; the other types get the level's number
    // filled in.
    if (LevelCatalogue::Type(level) != 6)
        text = LevelPanels::FillIn(text, std::to_string(LevelCatalogue::Number(level)));
    return text;
}

void PlayPanel::InitUI() {
    panel = this;
    DataManager::b_openGoolgeVideo = false;
    DataManager::bHaoPin = false;
    // Levels count from 1. The corrected value is written back, so that the caption, the star key
    // and the scene opened later all work with the same level.
    if (LevelManager::iLevelIndex < 1) LevelManager::iLevelIndex = 1;
    const int level = LevelManager::iLevelIndex;
    // An exception while filling in texts or stars is logged and goes no further, so the boosters,
    // Start and the close button below are still set up.
    try {
        LevelPanels::SetLevelCaption(detail.Title.get());
        DataManager::SetLanguageFont(detail.S_StartButton->Find("Text"), LevelPanels::kWhite,
                                     {34 / 255.0f, 96 / 255.0f, 10 / 255.0f, 1}, 0.5f,
                                     "Common_Start", "Public");
        DataManager::SetLanguageFont(detail.Remark.get(), LevelPanels::kBodyText,
                                     LevelPanels::kWhite, 0, LevelCatalogue::RemarkKey(level),
                                     "Public");
        // SetLanguageFont has just put in the raw text for the key; this replaces it with the one
        // holding the number and keeps font and colours.
        detail.Remark->text->text = RemarkText(level);
        // Stars are stored per level, for level 12 under "DB_LevelStar_12". A level without an
        // entry shows none.
        ShowStars(DataManager::GetDBKey("DB_LevelStar_" + std::to_string(level), 0));
    } catch (const std::exception& e) {
        Log::Write(std::string("PlayPanel: ") + e.what());
    }
    InitBoosters();
    PanelFrame::OnClick(detail.S_StartButton.get(), [this] { OnStartButton(); });
    PanelFrame::OnClick(detail.S_CloseButton.get(), [this] { OnS_CloseButton(); });
}

// Repeats the whole setup, so the stars are read again and the booster buttons initialised afresh.
void PlayPanel::OnResume() {
    InitUI();
}

void PlayPanel::ShowStars(int stars) {
    GameObject* images[3] = {detail.Star1.get(), detail.Star2.get(), detail.Star3.get()};
    // With 2 stars, Star1 and Star2 show and Star3 is hidden, which uncovers the empty slot drawn
    // at the same place one layer below. Zero hides all three, and values above 3 look like 3.
    for (int i = 0; i < 3; ++i) images[i]->SetActive(i < stars);
}

void PlayPanel::InitBoosters() {
    GameObject* buttons[3] = {detail.S_SkillPlayButton1.get(), detail.S_SkillPlayButton2.get(),
                              detail.S_SkillPlayButton3.get()};
    for (int i = 0; i < 3; ++i) {
        auto* booster = buttons[i]->GetComponent<SkillPlayBtn>();
        // The buttons stand for boosters 9, 10 and 11 from left to right, the order of kBoosters.
        booster->InitSkill(kBoosters[i]);
        // The stock reads on the white ring of the icon at the panel's size.
        TextVisual& count = *booster->countText->text;
        count.fontSize = 40;
        count.outlineColor = LevelPanels::kTitleOutline;
        count.outlineWidth = 0.5f;
        // Two long "unlocks at" captions side by side keep to their own button.
        booster->lockText->text->maxWidth = kBoosterSpacing - 0.1f;
        // The pointer is captured by value, so each button keeps the booster of its own pass
        // through the loop.
        buttons[i]->GetComponent<Button>()->onClick = [booster] { booster->ClickSelect(); };
    }
}

void PlayPanel::AskForLives() {
    if (UI::CanOpen(UIPanelType::BuyLives)) {
        UI::OpenPanel(UIPanelType::BuyLives);
        return;
    }
    MessagePanel::Content message;
    message.title = DataManager::LanguageText("BuyLives_Title");
    message.message = DataManager::LanguageText("NoLives_Text");
    // The 0 beside the heart is fixed text and is not read from UserManager.
    message.items = {{"Img/ui/heart", "0"}};
    message.okText = DataManager::LanguageText("Notice_OkText");
    MessagePanel::Show(std::move(message));
}

void PlayPanel::OnStartButton() {
    const bool unlimited = UserManager::getLoveInfinite() > 0;
    // Power equal to iCutLove is enough. This is only a check: nothing is deducted here.
    if (UserManager::getPower() < UserManager::iCutLove && !unlimited) {
        AskForLives();
        return;
    }
    // Set before the panel is closed, because OnExit would otherwise clear the boosters the player
    // takes into the level.
    started_ = true;
    UI::ClosePanel(true, false);
    // From level 21 on and without unlimited lives the flag alternates: a start that finds it
    // false sets it, and the next one clears it. In the other cases it becomes false.
    DataManager::isLook =
        UserManager::iNowPassLevelID >= kLookFromLevel && !DataManager::isLook && !unlimited;
    SceneManager::ChangeScene(EnumSceneType::GameScene);
}

// Boosters chosen and then left behind would go into the next level started some other way.
void PlayPanel::OnExit() {
    if (started_) return;
    DataManager::bSelectPlaySkill1 = false;
    DataManager::bSelectPlaySkill2 = false;
    DataManager::bSelectPlaySkill3 = false;
}

GameObject* PlayPanel::BuildTemplate(GameObject* parent) {
    GameObject* root = GameObject::Create("PlayPanel", parent);
    GameObject* board = PanelFrame::Board(root, kBoardHeight);
    PanelFrame::Ribbon(board, kBoardHeight, "");
    PanelFrame::CloseButton(board, kBoardHeight);
    GameObject* stars = GameObject::Create("Stars", root);
    for (int i = 0; i < 3; ++i) {
        const float size = i == 1 ? 108 : 92;
        PanelFrame::Image(stars, "Slot" + std::to_string(i + 1), "Img/ui/star_empty", {size, size},
                          StarPlace(i), 10);
        PanelFrame::Image(stars, "Star" + std::to_string(i + 1), "Img/ui/star", {size, size},
                          StarPlace(i), 11);
    }
    GameObject* remark = PanelFrame::Label(root, "Remark", "", 36, {0, kRemarkY, 0},
                                           LevelPanels::kBodyText, LevelPanels::kWhite, 0, 20);
    remark->text->maxWidth = 520;
    PanelFrame::Image(root, "BoosterShelf", "Img/ui/slot", {540, 170}, {0, kBoostersY, 0}, 3);
    GameObject* boosters = GameObject::Create("Boosters", root);
    boosters->localPosition = {0, kBoostersY, 0};
    boosters->localScale = {kBoosterScale, kBoosterScale, 1};
    for (int i = 0; i < 3; ++i) {
        GameObject* button =
            GameObject::Create("S_SkillPlayButton" + std::to_string(i + 1), boosters);
        // Positions are in world units under the scaled parent: x is -1.7, 0 or 1.7, and 0.1 lifts
        // the button 10 pixels above the shelf's centre.
        button->localPosition = {(i - 1) * kBoosterSpacing, 0.1f, 0};
        button->sortingOrder = 12;
        // InitBoosters fetches both components from the button without a check, so neither may be
        // left out.
        button->AddComponent<SkillPlayBtn>();
        button->AddComponent<Button>();
    }
    GameObject* start = PanelFrame::TextButton(root, "S_StartButton", "",
                                               PanelFrame::Style::Primary, {0, kStartY, 0});
    start->GetComponent<Button>()->handlerName = "OnStartButton";
    root->AddComponent<PlayPanel>();
    return root;
}
