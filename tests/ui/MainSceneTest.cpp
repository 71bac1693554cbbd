#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "app/FirstScene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scenes.h"
#include "tests/app/PixelProbe.h"

namespace {

class FirstSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Reset();
        Input::Reset();
        HeadlessBackend::Install();
        Random::Seed(1);
        FirstScene::Register([this](int level) { opened.push_back(level); });
        Scenes::LoadNow(FirstScene::kName);
        Engine::Step(1);
    }
    void TearDown() override { Engine::Reset(); }

    static GameObject* Button() { return GameObject::FindPath("PlayButton"); }
    static std::string Title() { return GameObject::FindPath("Banner/Title")->text->text; }
    static Vector3 OnScreen(GameObject* go) {
        return Camera::main().WorldToScreenPoint(go->position());
    }

    std::vector<int> opened;
};

TEST_F(FirstSceneTest, RendersAFullPortraitPicture) {
    Engine::Step(59);
    HeadlessRenderer renderer;
    renderer.Draw(Renderer::Collect());
    SDL_Surface* s = renderer.surface();
    ASSERT_EQ(s->w, 720);
    ASSERT_EQ(s->h, 1280);
    Coverage c = Measure(s);
    EXPECT_GT(c.nonBlack, 0.99) << "the background covers the canvas";
    EXPECT_GT(c.colours, 500u) << "art and text, not a flat fill";

    auto file = std::filesystem::temp_directory_path() /
                ("m3-first-scene-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer.SavePng(file.string())) << renderer.error();
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 720);
    EXPECT_EQ(loaded->h, 1280);
    EXPECT_EQ(Measure(loaded).colours, c.colours);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(file);
}

TEST_F(FirstSceneTest, SweetsAndSparklesMoveOnTheirOwn) {
    GameObject* sweet = GameObject::FindPath("Sweet1");
    ASSERT_NE(sweet, nullptr);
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

TEST_F(FirstSceneTest, PressingThePlayButtonSqueezesItAndReleasingStartsLevelOne) {
    Vector3 at = OnScreen(Button());
    Input::PointerDown(at.x, at.y);
    Engine::Step(1);
    EXPECT_EQ(Title(), FirstScene::kTitlePressed);
    Engine::Advance(0.2);
    EXPECT_LT(Button()->localScale.x, 0.95f);
    EXPECT_TRUE(opened.empty()) << "nothing starts while the finger is down";

    Input::PointerUp(at.x, at.y);
    Engine::Step(1);
    EXPECT_EQ(Title(), FirstScene::kTitleGo);
    Engine::Advance(0.5);
    EXPECT_EQ(opened, std::vector<int>{1});
    EXPECT_NEAR(Button()->localScale.x, 1, 0.01f);
}

TEST_F(FirstSceneTest, AQuickClickWithinOneFrameStartsLevelOne) {
    // A touchpad tap delivers the press and the release together.
    Vector3 at = OnScreen(Button());
    Input::PointerDown(at.x, at.y);
    Input::PointerUp(at.x, at.y);
    Engine::Step(1);
    EXPECT_EQ(Title(), FirstScene::kTitleGo);
    Engine::Advance(0.5);
    EXPECT_EQ(opened, std::vector<int>{1});
}

TEST_F(FirstSceneTest, StartingALevelReplacesTheSceneAtOnce) {
    // The level starts from the button's own delayed callback, so the scene it sits in is
    // destroyed while that callback runs.
    Scenes::Register("Elsewhere", [] { GameObject::Create("ElsewhereRoot"); });
    FirstScene::Register([](int) { Scenes::LoadNow("Elsewhere"); });
    Scenes::LoadNow(FirstScene::kName);
    Engine::Step(1);
    Vector3 at = OnScreen(Button());
    Input::PointerDown(at.x, at.y);
    Engine::Step(1);
    Input::PointerUp(at.x, at.y);
    Engine::Advance(1);
    EXPECT_EQ(Scenes::Active(), "Elsewhere");
    EXPECT_EQ(Button(), nullptr);
    EXPECT_NE(GameObject::FindPath("ElsewhereRoot"), nullptr);
}

TEST_F(FirstSceneTest, APressThatLeavesTheButtonIsCalledOff) {
    Vector3 at = OnScreen(Button());
    Input::PointerDown(at.x, at.y);
    Engine::Step(1);
    Input::PointerMove(at.x, at.y + 400);
    Engine::Step(1);
    Input::PointerUp(at.x, at.y + 400);
    Engine::Step(1);
    EXPECT_EQ(Title(), FirstScene::kTitle);
    Engine::Advance(1);
    EXPECT_TRUE(opened.empty());
    EXPECT_NEAR(Button()->localScale.x, 1, 0.01f);
}

TEST_F(FirstSceneTest, APressBesideTheButtonDoesNothing) {
    Vector3 at = OnScreen(Button());
    Input::PointerDown(at.x, at.y + 300);
    Engine::Step(1);
    EXPECT_EQ(Title(), FirstScene::kTitle);
    Input::PointerUp(at.x, at.y);
    Engine::Advance(1);
    EXPECT_EQ(Title(), FirstScene::kTitle);
    EXPECT_TRUE(opened.empty());
}

}  // namespace
