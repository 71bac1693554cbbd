/*
 * Checks how a button turns pointer input into presses, clicks and releases. Each test queues
 * pointer events at screen positions and then steps the engine, since the button reacts only when
 * a frame runs. The fixture counts clicks and lists the release results, which the tests compare
 * after each step.
 */
#include <string>
#include <vector>

#include "platform/runtime/Button.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Input.h"
#include "tests/runtime/RuntimeFixture.h"

namespace {

// A 1 x 1 unit button at the world origin (the screen's centre, 100 pixels across).
class ButtonTest : public RuntimeTest {
  protected:
    void SetUp() override {
        // The base fixture prepares the runtime before an object is created in it, and is taken
        // down last. Input is reset at both ends so a pointer left down can't reach the next test.
        RuntimeTest::SetUp();
        Input::Reset();
        GameObject* go = GameObject::Create("Button");
        go->touch = TouchArea{{1, 1}, {0, 0}, true};
        button = go->AddComponent<Button>();
        button->onClick = [this] { ++clicks; };
        // The flag tells a release that clicks, true, from a press that was called off, false.
        button->onRelease = [this](bool on) { releases.push_back(on); };
    }
    void TearDown() override {
        Input::Reset();
        RuntimeTest::TearDown();
    }

    Button* button = nullptr;
    int clicks = 0;
    std::vector<bool> releases;
};

constexpr float kCx = 360, kCy = 640;  // the button's centre on screen
// At 100 pixels to a unit the button reaches 50 pixels from its centre, so 300 is outside and the
// 20 used below is inside.
constexpr float kAway = 300;           // pixels: well outside it

TEST_F(ButtonTest, APressAndReleaseInOneFrameIsAClick) {
    struct Case {
        const char* what;
        Vector3 down, up;
        int clicks;
    };
    // Both ends of the press must be on the button; either one beside it gives no click.
    const Case cases[] = {
        {"both on the button", {kCx, kCy, 0}, {kCx + 20, kCy - 20, 0}, 1},
        {"pressed beside it", {kCx + kAway, kCy, 0}, {kCx, kCy, 0}, 0},
        {"released beside it", {kCx, kCy, 0}, {kCx, kCy + kAway, 0}, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        Input::PointerDown(c.down.x, c.down.y);
        Input::PointerUp(c.up.x, c.up.y);
        // Down and up are both waiting when this frame runs, so a tap shorter than a frame must
        // not get lost.
        Engine::Step(1);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_FALSE(button->pressed()) << c.what;
        Engine::Step(30);
    }
}

TEST_F(ButtonTest, APressOverSeveralFramesSqueezesAndClicksOnRelease) {
    Input::PointerDown(kCx, kCy);
    Engine::Step(1);
    EXPECT_TRUE(button->pressed());
    Engine::Advance(0.2);
    // The squeeze takes time, so it is measured after 0.2 seconds rather than on the frame of the
    // press.
    EXPECT_LT(button->gameObject->localScale.x, 0.95f);
    EXPECT_EQ(clicks, 0);
    Input::PointerUp(kCx, kCy);
    Engine::Step(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(releases, std::vector<bool>{true});
    Engine::Advance(0.5);
    EXPECT_NEAR(button->gameObject->localScale.x, 1, 0.01f) << "back to its size";
}

TEST_F(ButtonTest, ACoveredOrDisabledButtonTakesNoClick) {
    GameObject* cover = GameObject::Create("Cover");
    cover->touch = TouchArea{{3, 3}, {0, 0}, true};
    // The cover has no button of its own; its touch area with the higher sorting order is enough
    // to take the press.
    cover->sortingOrder = 10;
    Input::PointerDown(kCx, kCy);
    Input::PointerUp(kCx, kCy);
    Engine::Step(1);
    EXPECT_EQ(clicks, 0) << "the cover is on top";

    // With the cover gone, only the disabled state can explain the missing click below.
    GameObject::Destroy(cover);
    Engine::Step(1);
    button->interactable = false;
    Input::PointerDown(kCx, kCy);
    Input::PointerUp(kCx, kCy);
    Engine::Step(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, DisablingAPressedButtonCallsThePressOff) {
    Input::PointerDown(kCx, kCy);
    Engine::Step(1);
    button->interactable = false;
    Engine::Step(1);
    EXPECT_EQ(releases, std::vector<bool>{false});
    // Enabling it again while the pointer is still down doesn't revive the press, so the release
    // gives no click.
    button->interactable = true;
    Input::PointerUp(kCx, kCy);
    Engine::Step(1);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
