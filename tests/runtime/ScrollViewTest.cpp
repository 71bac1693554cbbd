/*
 * Drives a ScrollView through simulated input and checks where its content comes to rest. The
 * tests feed Input with pointer, wheel or page key events and then run Engine frames, since the
 * view is expected to react as frames pass. Results are read from the view's position, velocity
 * and state, and from two counters that the button and the view raise through callbacks. Input and
 * Engine hold state shared by all tests, so the fixture resets both before and after.
 */
#include <cmath>

#include "platform/runtime/Button.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/ScrollView.h"
#include "tests/runtime/RuntimeFixture.h"

namespace {

// A viewport of the whole 720 x 1280 screen drawn in pixels (a canvas), with a content that may
// slide from -2000 to 0, and a button of 100 pixels inside the content at the screen's centre.
class ScrollViewTest : public RuntimeTest {
  protected:
    // The base SetUp empties the runtime, so it must run before the objects are created. The
    // callbacks capture the fixture, whose counters they raise.
    void SetUp() override {
        RuntimeTest::SetUp();
        Input::Reset();
        GameObject* view = GameObject::Create("View");
        view->localScale = {0.01f, 0.01f, 1};
        view->touch = TouchArea{{720, 1280}, {0, 0}, true};
        GameObject* content = GameObject::Create("Content", view);
        GameObject* button = GameObject::Create("Button", content);
        button->touch = TouchArea{{100, 100}, {0, 0}, true};
        // Puts the button above the view, so a press at the centre lands on the button first and
        // the view has to take the drag over from it.
        button->sortingOrder = 1;
        button->AddComponent<Button>()->onClick = [this] { ++clicks; };
        scroll = view->AddComponent<ScrollView>();
        scroll->content = content;
        scroll->minY = -2000;
        scroll->maxY = 0;
        scroll->onValueChanged = [this] { ++changes; };
    }
    void TearDown() override {
        Input::Reset();
        RuntimeTest::TearDown();
    }

    // Presses at the centre, moves the finger by dy pixels over `frames` frames, and lets go.
    void Drag(float dy, int frames, bool release = true) {
        // The centre is half of 720 x 1280. Positions are computed from this point and not added
        // up, so the last move ends exactly at 640 + dy; Drag(5, 2) goes to 642.5 and then 645.
        Input::PointerDown(360, 640);
        Engine::Step(1);
        for (int i = 1; i <= frames; ++i) {
            Input::PointerMove(360, 640 + dy * static_cast<float>(i) / static_cast<float>(frames));
            Engine::Step(1);
        }
        if (!release) return;
        Input::PointerUp(360, 640 + dy);
        Engine::Step(1);
    }

    ScrollView* scroll = nullptr;
    int clicks = 0;
    int changes = 0;
};

TEST_F(ScrollViewTest, TheContentFollowsTheFingerWithinItsBounds) {
    struct Case {
        const char* what;
        float start, dy, expected;
    };
    // The expected value is start + dy held between -2000 and 0: -1900 - 500 gives -2400 and stops
    // at -2000, -100 + 400 gives 300 and stops at 0.
    const Case cases[] = {
        {"dragged down", 0, -300, -300},
        {"dragged up from below", -1000, 250, -750},
        {"past the lower bound", -1900, -500, -2000},
        {"past the upper bound", -100, 400, 0},
    };
    for (const Case& c : cases) {
        scroll->SetY(c.start);
        // Slowly, so that no glide follows the release.
        Drag(c.dy, 120, false);
        EXPECT_FLOAT_EQ(scroll->y(), c.expected) << c.what;
        EXPECT_TRUE(scroll->dragging()) << c.what;
        // The finger rests for 30 frames, so the release comes from a standstill and the next case
        // starts without leftover motion.
        Engine::Step(30);
        Input::PointerUp(360, 640 + c.dy);
        Engine::Step(1);
        EXPECT_FALSE(scroll->dragging()) << c.what;
    }
    EXPECT_EQ(clicks, 0) << "a drag is no tap";
}

TEST_F(ScrollViewTest, ATapBelowTheThresholdStaysATapOfTheButton) {
    // Five pixels count as a tap and the 40 below as a drag, so the threshold lies between them.
    Drag(5, 2);
    EXPECT_EQ(scroll->y(), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 0);

    Drag(-40, 3);
    EXPECT_EQ(clicks, 1) << "the drag let go of the button's press";
}

TEST_F(ScrollViewTest, AFlickGlidesOnSlowingDownAndStops) {
    scroll->SetY(-1000);
    Drag(-200, 4);
    const float released = scroll->y();
    const float speed = std::fabs(scroll->velocity());
    // An assertion, because the comparisons that follow mean nothing unless the view was moving
    // fast.
    ASSERT_GT(speed, 1000) << "a fast flick";
    Engine::Step(10);
    EXPECT_LT(scroll->y(), released) << "it glides on the way it was flicked";
    EXPECT_LT(std::fabs(scroll->velocity()), speed) << "and slows down";
    Engine::Advance(5);
    EXPECT_EQ(scroll->velocity(), 0);
    EXPECT_FALSE(scroll->moving());
    EXPECT_GE(scroll->y(), -2000);
    const float rest = scroll->y();
    Engine::Step(10);
    EXPECT_EQ(scroll->y(), rest);
}

TEST_F(ScrollViewTest, AGlideStopsAtABound) {
    scroll->SetY(-1900);
    // The finger alone brings the content to -1990, so the last 10 pixels must come from the
    // glide.
    Drag(-90, 2);
    Engine::Advance(2);
    EXPECT_EQ(scroll->y(), -2000);
    EXPECT_EQ(scroll->velocity(), 0);
}

TEST_F(ScrollViewTest, TheWheelAndThePageKeysSlideByTheirSteps) {
    scroll->wheelStep = 200;
    scroll->pageStep = 1280;
    struct Case {
        const char* what;
        float start;
        float wheel;
        int pages;
        float expected;
    };
    // The target is start minus notches or pages times their step, held within the bounds: -1000 +
    // 2 * 200 gives -600, and -200 - 2 * 1280 gives -2760, which stops at -2000.
    const Case cases[] = {
        {"a notch up shows what is above", 0, 1, 0, -200},
        {"two notches down", -1000, -2, 0, -600},
        {"page up", 0, 0, 1, -1280},
        {"page down at the top stays", 0, 0, -1, 0},
        {"two pages up stop at the bound", -200, 0, 2, -2000},
    };
    for (const Case& c : cases) {
        scroll->SetY(c.start);
        if (c.wheel != 0) Input::Wheel(c.wheel);
        if (c.pages != 0) Input::PageKey(c.pages);
        Engine::Step(1);
        // After one frame the slide must still be under way, not have jumped to its end. A case
        // that has nowhere to go is exempt.
        EXPECT_TRUE(c.start == c.expected || scroll->moving()) << c.what;
        Engine::Advance(1);
        EXPECT_FLOAT_EQ(scroll->y(), c.expected) << c.what;
        EXPECT_FALSE(scroll->moving()) << c.what;
    }
}

TEST_F(ScrollViewTest, TurnedOffItTakesNoScrolling) {
    scroll->vertical = false;
    Drag(-300, 10);
    Input::Wheel(3);
    Input::PageKey(1);
    // Leaves time for a slide to show itself, had any of the three inputs started one.
    Engine::Step(30);
    EXPECT_EQ(scroll->y(), 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(ScrollViewTest, APressOnSomethingAboveTheViewDoesNotDrag) {
    GameObject* panel = GameObject::Create("Panel");
    // The panel has no scaled parent, so 7.2 x 12.8 covers the same area as the view's 720 x 1280
    // at scale 0.01. Unlike the button it is not part of the view's content, so its press must not
    // reach the view.
    panel->touch = TouchArea{{7.2f, 12.8f}, {0, 0}, true};
    panel->sortingOrder = 100;
    Drag(-300, 10);
    EXPECT_EQ(scroll->y(), 0);
}

}  // namespace
