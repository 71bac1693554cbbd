/*
 * Exercises the title screen: its picture, texts, idle motion, play button and back key. Each case
 * begins with the scene loaded and one frame stepped. It then sends pointer or key input, steps
 * the engine so that the input takes effect, and reads the outcome from the title text, the
 * button's scale and the active scene. Where the play button leads depends on the profile: a first
 * start enters level 1, a later one the level list.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "level/DataManager.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Scenes.h"
#include "profile/InitGame.h"
#include "tests/app/PixelProbe.h"
#include "tests/ui/SceneFlowFixture.h"
#include "ui/MainScene.h"
#include "ui/UI.h"

namespace {

// The title screen of a first start, shown for one frame.
class MainSceneTest : public SceneFlowTest {
  protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        Scenes::LoadNow(MainScene::kName);
        Engine::Step(1);
    }

    static GameObject* Button() { return GameObject::FindPath("PlayButton"); }
    static std::string Title() { return GameObject::FindPath("Banner/Title")->text->text; }
    static std::string Text(const char* key) { return DataManager::LanguageText(key); }
    // The pointer functions of Input take screen coordinates, while objects stand in world
    // coordinates, so positions are converted before they are used for a press.
    static Vector3 OnScreen(GameObject* go) {
        return Camera::main().WorldToScreenPoint(go->position());
    }
};

TEST_F(MainSceneTest, RendersAFullPortraitPicture) {
    // With the frame stepped in SetUp this makes 60 frames.
    Engine::Step(59);
    HeadlessRenderer renderer;
    renderer.Draw(Renderer::Collect());
    SDL_Surface* s = renderer.surface();
    ASSERT_EQ(s->w, 720);
    ASSERT_EQ(s->h, 1280);
    Coverage c = Measure(s);
    EXPECT_GT(c.nonBlack, 0.99) << "the background covers the canvas";
    EXPECT_GT(c.colours, 500u) << "art and text, not a flat fill";

    // The process id in the name keeps test processes that run side by side from writing the same
    // file.
    auto file = std::filesystem::temp_directory_path() /
                ("m3-first-scene-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer.SavePng(file.string())) << renderer.error();
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 720);
    EXPECT_EQ(loaded->h, 1280);
    // PNG keeps pixels without loss, so the picture read back must give the same colour count as
    // the surface it was saved from.
    EXPECT_EQ(Measure(loaded).colours, c.colours);
    // IMG_Load hands its surface to the caller to free. The surface measured above comes from the
    // renderer and is not freed here.
    SDL_FreeSurface(loaded);
    std::filesystem::remove(file);
}

TEST_F(MainSceneTest, ItsTextsComeFromTheTextTable) {
    EXPECT_EQ(Title(), "Sweet Swap");
    EXPECT_EQ(GameObject::FindPath("PlayButton/Label")->text->text, Text("Common_Start"));
    EXPECT_EQ(GameObject::FindPath("Canvas/ConnectButton/Text")->text->text,
              Text("Setting_Connect"));
    EXPECT_EQ(GameObject::FindPath("Hint")->text->text, "Swap sweets, match three!");
    EXPECT_EQ(GameObject::FindPath("Canvas/Version")->text->text, "v1.0.0")
        << "the version comes from the Config resource";
}

TEST_F(MainSceneTest, SweetsAndSparklesMoveOnTheirOwn) {
    GameObject* sweet = GameObject::FindPath("Sweet1");
    ASSERT_NE(sweet, nullptr);
    // The height after the first frame is the base. Half a second later the sweet must be more
    // than 0.1 above it, and at 1.3 seconds below that mark again.
    float start = sweet->localPosition.y;
    Engine::Advance(0.5);
    EXPECT_GT(sweet->localPosition.y, start + 0.1f);
    Engine::Advance(0.8);
    EXPECT_LT(sweet->localPosition.y, start + 0.1f) << "and back down";

    GameObject* sparkle = GameObject::FindPath("Sparkle");
    Vector3 before = sparkle->localPosition;
    Engine::Advance(1.0);
    EXPECT_FALSE(sparkle->localPosition == before) << "the sparkle has popped up elsewhere";
}

TEST_F(MainSceneTest, PressingThePlayButtonSqueezesItAndReleasingStartsLevelOne) {
    // Taken once before the press, so the release lands on the same spot although the button is
    // squeezed by then.
    Vector3 at = OnScreen(Button());
    Input::PointerDown(at.x, at.y);
    Engine::Step(1);
    EXPECT_EQ(Title(), Text("Title_Ready"));
    Engine::Advance(0.2);
    EXPECT_LT(Button()->localScale.x, 0.95f);
    EXPECT_EQ(Scenes::Active(), MainScene::kName) << "nothing starts while the finger is down";

    Input::PointerUp(at.x, at.y);
    Engine::Step(1);
    EXPECT_EQ(Title(), Text("Title_Go"));
    Engine::Advance(0.15);
    EXPECT_GT(Button()->localScale.x, 0.97f) << "the button springs back before the game goes on";
    // The scene is checked only after this further half second, which leaves time for the spring
    // back and the change.
    Engine::Advance(0.5);
    EXPECT_EQ(Scenes::Active(), "GameScene");
    EXPECT_EQ(DataManager::iSelectNowLv, 1);
}

TEST_F(MainSceneTest, AQuickClickWithinOneFrameStartsLevelOne) {
    // A touchpad tap delivers the press and the release together.
    Tap(Button());
    EXPECT_EQ(Title(), Text("Title_Go"));
    Engine::Advance(0.5);
    EXPECT_EQ(Scenes::Active(), "GameScene");
}

TEST_F(MainSceneTest, AVeryFirstStartGoesStraightIntoLevelOneWithoutTheLoadingScene) {
    Tap(Button());
    std::vector<std::string> scenes;
    // A scene is noted only when it differs from the last one noted, so sixty frames shrink to the
    // path taken. A loading scene in between would show up as a third entry.
    for (int frame = 0; frame < 60; ++frame) {
        Engine::Step(1);
        if (scenes.empty() || scenes.back() != Scenes::Active()) scenes.push_back(Scenes::Active());
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{MainScene::kName, "GameScene"}));
    EXPECT_EQ(DataManager::ChangeSceneType, EnumSceneType::GameScene);
    EXPECT_EQ(GameObject::FindPath("PlayButton"), nullptr) << "the title screen is gone";
    EXPECT_NE(GameObject::FindPath("GameSceneRoot"), nullptr);
}

TEST_F(MainSceneTest, EveryLaterStartGoesToTheLevelList) {
    // SetUp has run this once on the in-memory profile; running it again without reopening the
    // store is what makes this a later start. The title is then loaded anew, so that it is built
    // under that state.
    InitGame::Init();  // the next start of the same profile
    Scenes::LoadNow(MainScene::kName);
    Engine::Step(1);
    Tap(Button());
    Engine::Advance(0.5);
    EXPECT_EQ(Scenes::Active(), "LevelScene");
    EXPECT_EQ(DataManager::ChangeSceneType, EnumSceneType::LevelScene);
}

TEST_F(MainSceneTest, ASecondClickWhileLeavingStartsNothingMore) {
    Tap(Button());
    Tap(Button());
    Engine::Advance(0.15);
    // Tap asserts that its object exists, so this also shows that the title screen still stands
    // 0.15 seconds after the first two taps.
    Tap(Button());
    Engine::Advance(0.5);
    EXPECT_EQ(Scenes::Active(), "GameScene");
    EXPECT_EQ(InitGame::iDB_FirstLogin, 1);
}

TEST_F(MainSceneTest, APressThatLeavesTheButtonIsCalledOff) {
    Vector3 at = OnScreen(Button());
    Input::PointerDown(at.x, at.y);
    Engine::Step(1);
    // The move gets a frame of its own between press and release, so the button meets a finger
    // that has left before it meets the release. The title then returns to its resting text and
    // the scale to 1.
    Input::PointerMove(at.x, at.y + 400);
    Engine::Step(1);
    Input::PointerUp(at.x, at.y + 400);
    Engine::Step(1);
    EXPECT_EQ(Title(), Text("Game_Title"));
    Engine::Advance(1);
    EXPECT_EQ(Scenes::Active(), MainScene::kName);
    EXPECT_NEAR(Button()->localScale.x, 1, 0.01f);
}

TEST_F(MainSceneTest, APressBesideTheButtonDoesNothing) {
    Vector3 at = OnScreen(Button());
    // The press starts 300 pixels off and the release lands on the button itself: a click needs
    // its press on the button too, so neither the title nor the scene may change.
    Input::PointerDown(at.x, at.y + 300);
    Engine::Step(1);
    EXPECT_EQ(Title(), Text("Game_Title"));
    Input::PointerUp(at.x, at.y);
    Engine::Advance(1);
    EXPECT_EQ(Title(), Text("Game_Title"));
    EXPECT_EQ(Scenes::Active(), MainScene::kName);
}

TEST_F(MainSceneTest, TheBackKeyAsksWhetherToQuitAndTheGlobeOpensTheLanguages) {
    Input::BackKey();
    Engine::Advance(1);
    EXPECT_EQ(UI::OpenPanelTypes(), std::vector<UIPanelType>{UIPanelType::GameQuit});
    // The same key has two effects: with no panel open it brings up the question, with the
    // question open it closes it.
    Input::BackKey();
    Engine::Advance(1);
    EXPECT_TRUE(UI::OpenPanelTypes().empty()) << "a second press closes the question";

    Tap(GameObject::FindPath("Canvas/LanguageButton"));
    Engine::Advance(1);
    EXPECT_EQ(UI::OpenPanelTypes(), std::vector<UIPanelType>{UIPanelType::SelectLanguage});
}

}  // namespace
