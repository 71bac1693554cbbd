/*
 * Builds the title screen and leads from it into the game. Build makes the decoration, the buttons
 * and the loading overlay, then adds the MainScene component and hands it the objects it works
 * with; Start later sets their texts and connects the buttons. A click on the start button runs
 * PlayGame, which picks the first scene and loads it. The title and its sweets are placed in small
 * scene units, while the corner buttons are laid out in canvas pixels.
 */
#include "ui/MainScene.h"

#include "level/DataManager.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scenes.h"
#include "platform/runtime/Tween.h"
#include "profile/InitGame.h"
#include "profile/SoundController.h"
#include "ui/DeviceBackKey.h"
#include "ui/GameControllerStart.h"
#include "ui/LoadingSceneUI.h"
#include "ui/MessagePanel.h"
#include "ui/PanelFrame.h"
#include "ui/SceneManager.h"
#include "ui/UI.h"

namespace {

constexpr float kPressedScale = 0.88f;

Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

GameObject* Sprite(const std::string& name, const std::string& path, Vector3 at, int order,
                   GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->localPosition = at;
    go->sortingOrder = order;
    go->sprite = SpriteVisual{};
    go->sprite->path = path;
    return go;
}

GameObject* Text(const std::string& name, int size, Vector3 at, int order, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->localPosition = at;
    go->sortingOrder = order;
    go->text = TextVisual{};
    go->text->fontSize = size;
    return go;
}

void SetText(GameObject* text, Color face, Color outline, float width, const std::string& key) {
    // A missing text is passed over, so callers can hand in the result of a lookup unchecked.
    if (text) DataManager::SetLanguageFont(text, face, outline, width, key, "Public");
}

// Each sweet bobs on its own beat and one of them spins, so the screen never stands still.
void FloatSweets() {
    struct Sweet {
        const char* path;
        Vector3 at;
        float bob, period, delay, spin;
    };
    const Sweet sweets[] = {
        {"Img/title/candy1", {-2.2f, 0.9f, 0}, 0.25f, 1.6f, 0.0f, 0},
        {"Img/title/candy2", {0.0f, 1.3f, 0}, 0.3f, 1.9f, 0.4f, 0},
        {"Img/title/candy3", {2.2f, 0.7f, 0}, 0.2f, 1.4f, 0.8f, 360},
    };
    int n = 0;
    for (const Sweet& s : sweets) {
        GameObject* go = Sprite("Sweet" + std::to_string(++n), s.path, s.at, 5);
        // Each way takes half the period, so the first sweet rises for 0.8 seconds and sinks for
        // 0.8. The delays keep the three out of step.
        Tweens::LocalMoveY(go, s.at.y + s.bob, s.period / 2)
            .SetEase(Ease::InOutSine)
            .SetDelay(s.delay)
            .SetLoops(-1, LoopType::Yoyo);
        // A spin of 360 is one whole turn in 4 seconds, so each loop joins the next without a
        // jump; 0 means the sweet doesn't turn.
        if (s.spin != 0) Tweens::Rotate(go, s.spin, 4).SetEase(Ease::Linear).SetLoops(-1);
    }
}

// A sparkle pops up somewhere around the title now and then.
Routine Twinkle(GameObject* sparkle) {
    while (true) {
        // One round takes 1.2 seconds. The growth ends after 0.25, the fade begins at 0.3, and
        // fade and rotation both end at 0.6, well inside the next wait of 0.9, so no tween of one
        // round meets those of the next.
        co_await WaitForSeconds(0.9);
        sparkle->localPosition = {Random::Range(-2.8f, 2.8f), Random::Range(2.6f, 4.6f), 0};
        sparkle->localScale = {0, 0, 1};
        // The last fade left the sparkle transparent, so it must be made visible again each round.
        sparkle->sprite->color.a = 1;
        Tweens::Scale(sparkle, 1, 0.25f).SetEase(Ease::OutBack);
        Tweens::Rotate(sparkle, sparkle->localRotation + 90, 0.6f);
        co_await WaitForSeconds(0.3);
        Tweens::Fade(sparkle, 0, 0.3f);
    }
}

GameObject* BuildTitle() {
    GameObject* banner = Sprite("Banner", "Img/title/banner", {0, 3.6f, 0}, 0);
    Text("Title", 84, {0, 0.1f, 0}, 1, banner)->text->maxWidth = 4.7f;
    // The title text is a child of the banner and swells with it.
    Tweens::Scale(banner, 1.04f, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    GameObject* sparkle = Sprite("Sparkle", "Img/title/sparkle", {0, 4, 0}, 6);
    // Hidden until Twinkle first places it, 0.9 seconds after its start.
    sparkle->sprite->color.a = 0;
    sparkle->StartCoroutine(Twinkle(sparkle), "Twinkle");
    return banner;
}

GameObject* BuildStartButton() {
    GameObject* button = Sprite("PlayButton", "Img/title/button", {0, -3.0f, 0}, 10);
    button->touch = TouchArea{{3.6f, 1.3f}, {0, 0.02f}, true};
    Text("Label", 60, {0, 0.06f, 0}, 11, button)->text->maxWidth = 2.9f;
    button->AddComponent<Button>()->pressedScale = kPressedScale;
    return button;
}

// The corner buttons sit on the screen's canvas, drawn in pixels like the panels.
GameObject* BuildLanguageButton(GameObject* canvas) {
    GameObject* button =
        PanelFrame::Image(canvas, "LanguageButton", "Img/ui/globe", {96, 96}, {-290, 570, 0}, 20);
    button->touch = TouchArea{{96, 96}, {0, 0}, true};
    button->AddComponent<Button>();
    return button;
}

// For level designers: the level editor, from a developer's title screen only.
void BuildEditorButton(GameObject* canvas) {
    GameObject* editor = PanelFrame::TextButton(
        canvas, "LevelEditorButton", "Editor", PanelFrame::Style::Secondary, {-230, -590, 0},
        [] { SceneManager::ChangeScene(EnumSceneType::LevelEditor); });
    editor->localScale = {0.6f, 0.6f, 1};
}

}  // namespace

void MainScene::Start() {
    // Needs the tables and the language, which the GameControllerStart object made first in Build
    // has to load before this runs.
    SetTexts();
    // The version is a number, the same in every language.
    versionText->text->text = "v" + DataManager::dConfig.value("version", std::string("?"));
    auto* start = startBtn->GetComponent<Button>();
    Ref<GameObject> title = titleText;
    // The title follows the finger: "Title_Ready" while pressed, "Title_Go" when let go on the
    // button, and back to "Game_Title" when let go beside it. The callbacks hold the title as a
    // Ref, and SetText does nothing when it yields null.
    start->onPress = [title] {
        SoundController::playNow("button");
        SetText(title.get(), Rgb(255, 246, 214), Rgb(96, 18, 64), 0.4f, "Title_Ready");
    };
    start->onRelease = [title](bool onButton) {
        SetText(title.get(), Rgb(255, 246, 214), Rgb(96, 18, 64), 0.4f,
                onButton ? "Title_Go" : "Game_Title");
    };
    start->onClick = [this, start] {
        // Switched off before the coroutine waits, so that a second click can't start PlayGame
        // twice.
        start->interactable = false;
        StartCoroutine(PlayGame(), "MainScene.PlayGame");
    };
    PanelFrame::OnClick(languageBtn.get(), [] { UI::OpenPanel(UIPanelType::SelectLanguage); });
    // The game services are a local stand-in without a network: connecting always fails.
    PanelFrame::OnClick(connectBtn.get(), [] {
        MessagePanel::Content message;
        message.title = DataManager::LanguageText("Setting_Connect");
        message.message = DataManager::LanguageText("MessageText");
        message.okText = DataManager::LanguageText("Notice_OkText");
        MessagePanel::Show(std::move(message));
    });
}

void MainScene::SetTexts() {
    const Color cream = Rgb(255, 246, 214);
    SetText(titleText.get(), cream, Rgb(96, 18, 64), 0.4f, "Game_Title");
    SetText(startBtn->Find("Label"), DataManager::LanguageColor[0], Rgb(20, 90, 20), 0.4f,
            "Common_Start");
    SetText(connectBtn->Find("Text"), Rgb(255, 252, 240), Rgb(20, 60, 120), 0.4f,
            "Setting_Connect");
    SetText(hintText.get(), Rgb(120, 40, 90), Rgb(0, 0, 0), 0, "Title_Hint");
}

Routine MainScene::PlayGame() {
    // The title answers before the game goes on, so the press is seen.
    if (DataManager::bClick) co_await WaitForSeconds(DataManager::btnAnimationTime);
    // The very first start goes straight into a level; later ones open the level scene. The flag
    // is raised here, before the load, so the first case happens once.
    EnumSceneType next = EnumSceneType::LevelScene;
    if (InitGame::iDB_FirstLogin == 0) {
        InitGame::iDB_FirstLogin = 1;
        next = EnumSceneType::GameScene;
    }
    const std::string name = SceneManager::GetSceneName(next);
    if (name.empty()) co_return;
    // Set before the load, because LoadingSceneUI::HideLoadingSceneUI chooses the music by it:
    // GameScene gets "music_level", other scenes "music_map".
    DataManager::ChangeSceneType = next;
    Scenes::Load(name);
}

void MainScene::Build() {
    // Made first, so that its start (the tables, the language) comes before the screen's.
    GameObject::Create("GameControllerStart")->AddComponent<GameControllerStart>();

    Audio::PlayMusic("music_map");
    Sprite("Background", "Img/title/bg", {0, 0, 0}, -10);
    GameObject* banner = BuildTitle();
    FloatSweets();
    GameObject* start = BuildStartButton();
    GameObject* hint = Text("Hint", 34, {0, -4.6f, 0}, 1, nullptr);
    hint->text->maxWidth = 6.6f;

    // From here on the objects go on the canvas, and their positions are pixels: 570 is near the
    // top edge, -615 near the bottom.
    GameObject* canvas = UI::CanvasTransform();
    GameObject* language = BuildLanguageButton(canvas);
    GameObject* connect = PanelFrame::TextButton(canvas, "ConnectButton", "",
                                                 PanelFrame::Style::Secondary, {170, 570, 0});
    connect->localScale = {0.7f, 0.7f, 1};
    PanelFrame::Label(canvas, "Version", "", 24, {300, -615, 0}, Rgb(140, 70, 110), Rgb(0, 0, 0), 0,
                      20)
        ->text->align = TextAlign::Right;
    if (Device::DeveloperMode()) BuildEditorButton(canvas);
    // Does nothing when an overlay is left from an earlier visit to this screen, since that one
    // survives scene loads.
    LoadingSceneUI::Create();

    GameObject* screen = GameObject::Create("MainScene");
    screen->AddComponent<DeviceBackKey>();
    // Start uses both corner buttons, the start button and the version text without checking, so
    // the fields below must be filled before it runs.
    auto* scene = screen->AddComponent<MainScene>();
    scene->startBtn = start;
    scene->languageBtn = language;
    scene->connectBtn = connect;
    scene->titleText = banner->Find("Title");
    scene->hintText = hint;
    scene->versionText = canvas->Find("Version");
}
