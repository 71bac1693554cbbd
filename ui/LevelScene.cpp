/*
 * Builds the level list and starts levels from it. Build lays out the background, the header and
 * one button per level, then adds the component whose Start lifts the curtain and handles a
 * pending replay. A tap and a replay both go through PlayLevel, which checks the lives, stores the
 * chosen level in DataManager and changes the scene. Progress is read while the buttons are made,
 * so the list shows the state at the time of Build.
 */
#include "ui/LevelScene.h"

#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Resources.h"
#include "profile/UserManager.h"
#include "ui/DeviceBackKey.h"
#include "ui/LoadingSceneUI.h"
#include "ui/MessagePanel.h"
#include "ui/PanelFrame.h"
#include "ui/SceneManager.h"
#include "ui/UI.h"

namespace {

// Buttons of 108 at steps of 128 and 110 leave gaps of 20 between columns and 2 between rows.
constexpr float kButtonSize = 108;
constexpr float kColumnStep = 128;
constexpr float kRowStep = 110;
constexpr float kFirstRowY = 430;
constexpr int kOrder = 10;

Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

Vector3 ButtonPlace(int level) {
    // Levels count from 1, grid cells from 0, so level 1 takes the left end of the top row.
    const int index = level - 1;
    const float column = static_cast<float>(index % LevelScene::kColumns);
    const float row = static_cast<float>(index / LevelScene::kColumns);
    // Subtracting half of the last column's index centres the row on x = 0. The division is in
    // floating point, so an even number of columns is centred too, with the middle falling between
    // two buttons.
    return {(column - (LevelScene::kColumns - 1) / 2.0f) * kColumnStep, kFirstRowY - row * kRowStep,
            0};
}

void AddStars(GameObject* button, int stars) {
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x -30, 0 and 30, the middle one 6 lower at y -50.
        GameObject* star =
            PanelFrame::Image(button, "Star" + std::to_string(i + 1), "Img/ui/star", {34, 34},
                              {(i - 1) * 30.0f, -44.0f + (i == 1 ? -6 : 0), 0}, kOrder + 3);
        // Stars not earned are dimmed rather than left out: with stars = 2 only the third is
        // dimmed.
        if (i >= stars) star->sprite->color = {0.45f, 0.35f, 0.5f, 0.55f};
    }
}

GameObject* LevelButton(GameObject* canvas, int level) {
    const bool open = LevelScene::IsOpen(level);
    GameObject* button = PanelFrame::Image(canvas, "Level" + std::to_string(level),
                                           open ? "Img/level/button" : "Img/level/button_locked",
                                           {kButtonSize, kButtonSize}, ButtonPlace(level), kOrder);
    // A locked level returns before it gets a touch area, a Button or a click handler, so tapping
    // it does nothing.
    if (!open) {
        PanelFrame::Label(button, "Text", std::to_string(level), 40, {0, 6, 0}, Rgb(110, 96, 126),
                          Rgb(0, 0, 0), 0, kOrder + 2);
        PanelFrame::Image(button, "Lock", "Img/level/lock", {34, 38}, {34, -30, 0}, kOrder + 3);
        return button;
    }
    button->touch = TouchArea{{kButtonSize, kButtonSize}, {0, 0}, true};
    button->AddComponent<Button>();
    PanelFrame::Label(button, "Text", std::to_string(level), 44, {0, 6, 0}, Rgb(255, 255, 255),
                      Rgb(140, 20, 80), 0.4f, kOrder + 2);
    // The open level that is not yet passed shows no stars at all; a passed one without a stored
    // result shows three dimmed ones.
    if (level <= UserManager::iNowPassLevelID)
        AddStars(button, DataManager::GetDBKey("DB_LevelStar_" + std::to_string(level), 0));
    // The level is captured by value, since the handler runs long after this call has returned.
    PanelFrame::OnClick(button, [level] { LevelScene::PlayLevel(level); });
    return button;
}

void Header(GameObject* canvas) {
    GameObject* ribbon =
        PanelFrame::Image(canvas, "Ribbon", "Img/ui/ribbon", {520, 124}, {0, 560, 0}, kOrder);
    GameObject* title = PanelFrame::Label(ribbon, "Text", "", 48, {0, 9, 0}, Rgb(255, 252, 240),
                                          Rgb(122, 44, 6), 0.5f, kOrder + 1);
    // The label is created empty; its text comes from the language entry named here.
    DataManager::SetLanguageFont(title, Rgb(255, 252, 240), Rgb(122, 44, 6), 0.5f,
                                 "LevelList_Title", "Public");
    GameObject* back =
        PanelFrame::Image(canvas, "BackButton", "Img/level/back", {88, 88}, {-300, 570, 0}, kOrder);
    back->touch = TouchArea{{88, 88}, {0, 0}, true};
    back->AddComponent<Button>();
    PanelFrame::OnClick(back, [] { SceneManager::ChangeScene(EnumSceneType::MainScene); });

    // Runs before getPower so that the number drawn below follows the recalculated lives. The
    // label is written once and does not count along while the list is open.
    UserManager::CalcTime();
    GameObject* lives =
        PanelFrame::Image(canvas, "Lives", "Img/loading/heart", {70, 64}, {280, 570, 0}, kOrder);
    PanelFrame::Label(lives, "Text", std::to_string(UserManager::getPower()), 34, {0, 2, 0},
                      Rgb(255, 255, 255), Rgb(140, 12, 30), 0.4f, kOrder + 1);
}

}  // namespace

bool LevelScene::IsOpen(int level) {
    // One level past the last passed one is open: with 7 passed, levels 1 to 8 pass this test and
    // 9 does not.
    if (level < 1 || level > UserManager::iNowPassLevelID + 1) return false;
    // A level within reach still stays locked when it has no data file, which ends the list at the
    // last level that exists.
    return Resources::Exists("Data/level/" + LevelManager::GetLevelFileName(level));
}

void LevelScene::PlayLevel(int level) {
    // Lives are counted only when getLoveInfinite is 0; otherwise a level starts even with none
    // left. This function does not ask IsOpen, so callers must pass a level that may be played.
    if (UserManager::getLoveInfinite() == 0 && UserManager::getPower() < 1) {
        MessagePanel::Content message;
        message.title = DataManager::LanguageText("BuyLives_Title");
        message.message = DataManager::LanguageText("NoLives_Text");
        message.items = {{"Img/loading/heart", "0"}};
        message.okText = DataManager::LanguageText("Notice_OkText");
        MessagePanel::Show(std::move(message));
        // Without lives the player stays on the list and iSelectNowLv keeps its old value.
        return;
    }
    // The level is handed over through this field, so it must be set before the scene change.
    DataManager::iSelectNowLv = level;
    SceneManager::ChangeScene(EnumSceneType::GameScene);
}

void LevelScene::Start() {
    // The curtain of the scene change lifts once the list stands.
    if (LoadingSceneUI::action) LoadingSceneUI::action->HideLoadingSceneUI();
    // A level left to be played again: the list has no play panel to reopen, so it starts it.
    if (DataManager::bReplay) {
        // Cleared before PlayLevel, so the request is used up even if that call ends in the
        // no-lives message; otherwise the next visit to the list would try again.
        DataManager::bReplay = false;
        PlayLevel(DataManager::iReplay);
    }
}

void LevelScene::Build() {
    Audio::PlayMusic("music_map");
    GameObject* background = GameObject::Create("Background");
    background->sprite = SpriteVisual{};
    background->sprite->path = "Img/title/bg";
    // Far below kOrder, so the background is drawn behind the header and the buttons.
    background->sortingOrder = -10;
    GameObject* canvas = UI::CanvasTransform();
    Header(canvas);
    for (int level = 1; level <= kLevels; ++level) LevelButton(canvas, level);
    // A separate object carries the back key and the scene logic. It is made after the buttons, so
    // the whole list stands when Start lifts the curtain.
    GameObject* screen = GameObject::Create("LevelScene");
    screen->AddComponent<DeviceBackKey>();
    screen->AddComponent<LevelScene>();
}
