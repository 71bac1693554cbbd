/*
 * Steps the engine a frame at a time and checks what happens within a frame and how seconds become
 * frames. An Updater, a routine, a tween callback and a RecordingRenderer append to the fixture's
 * one PhaseLog, so comparing a single vector proves their order. Further tests cover conditional
 * advancing, the quit request, scenes loaded at the end of a frame and a routine that throws on
 * its start. The renderer and the pump are hooked into the engine itself, so TearDown has to
 * unhook them after a test.
 */
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Renderer.h"
#include "platform/runtime/Scenes.h"
#include "platform/runtime/Tween.h"
#include "tests/runtime/RuntimeFixture.h"

namespace {

// Writes every phase of the frame into one journal, so their order shows.
struct PhaseLog {
    std::vector<std::string> phases;
};

struct Updater : Behaviour {
    PhaseLog* log;
    explicit Updater(PhaseLog* l) : log(l) {}
    void Update() override {
        // Reading the button here shows whether the pump ran earlier in the same frame.
        log->phases.push_back(Input::GetMouseButtonDown() ? "update+input" : "update");
    }
    void OnDestroy() override { log->phases.push_back("destroy"); }
};

struct RecordingRenderer : Renderer {
    PhaseLog* log;
    std::vector<size_t> sizes;
    explicit RecordingRenderer(PhaseLog* l) : log(l) {}
    void Draw(const std::vector<DrawItem>& items) override {
        log->phases.push_back("draw");
        sizes.push_back(items.size());
    }
};

class EngineTest : public RuntimeTest {
  protected:
    void TearDown() override {
        // The renderer is a local of the test body and is already gone when this runs, so the
        // engine must not keep its pointer.
        Engine::SetRenderer(nullptr);
        Engine::SetInputPump(nullptr);
        RuntimeTest::TearDown();
    }
    PhaseLog log;
};

// The wait comes before the first entry, so starting the routine logs nothing and each later
// resume logs once.
Routine Every(PhaseLog* log) {
    while (true) {
        co_await NextFrame();
        log->phases.push_back("routine");
    }
}

TEST_F(EngineTest, FrameRunsInputUpdateRoutinesTweensDrawingThenTheFlush) {
    RecordingRenderer renderer(&log);
    Engine::SetRenderer(&renderer);
    Engine::SetInputPump([] {
        Input::PointerDown(1, 1);  // pumped events count for this frame
        return true;
    });
    GameObject* o = GameObject::Create("o");
    o->sprite = SpriteVisual{};
    o->AddComponent<Updater>(&log);
    o->StartCoroutine(Every(&log));
    // Long enough to be still running in the second frame, which is why "tween" appears twice in
    // the journal.
    Tweens::Value(0, 1, 10, [this](float) { log.phases.push_back("tween"); });
    Engine::Step();
    // Marked between the frames: the second one has no update and no routine entry and draws 0
    // items, yet "destroy" comes last, after "draw".
    GameObject::Destroy(o);
    Engine::Step();
    EXPECT_EQ(log.phases, (std::vector<std::string>{"update+input", "routine", "tween", "draw",
                                                    "tween", "draw", "destroy"}));
    EXPECT_EQ(renderer.sizes, (std::vector<size_t>{1, 0}));
    EXPECT_EQ(Time::frameCount, 2);
    EXPECT_DOUBLE_EQ(Time::time, 2 * Time::frameStep);
    EXPECT_FLOAT_EQ(Time::deltaTime, 1.0f / 60);
}

TEST_F(EngineTest, AdvanceRunsWholeFramesRoundedUp) {
    struct Case {
        double seconds;
        long frames;
    };
    // 0.51 s is 30.6 frames and becomes 31, while 1.0 / 60 must stay 1 and not gain a frame
    // through rounding error.
    const Case cases[] = {{0, 0}, {1.0 / 60, 1}, {0.5, 30}, {0.51, 31}, {2, 120}};
    for (const Case& c : cases) {
        Engine::Reset();
        Engine::Advance(c.seconds);
        EXPECT_EQ(Time::frameCount, c.frames) << c.seconds;
    }
}

// Times that no run could reach still give a count, never a wrapped or undefined one.
TEST_F(EngineTest, FramesForSaturatesAndTreatsNoTimeAsNone) {
    constexpr long most = std::numeric_limits<long>::max();
    struct Case {
        double seconds;
        long frames;
    };
    // 35791394 s times 60 is 2147483640, just under the 32-bit limit, and 1e10 s needs a 64-bit
    // count. Past the range of long the result stops at the maximum.
    const Case cases[] = {
        {-1, 0},
        {std::nan(""), 0},
        {-std::numeric_limits<double>::infinity(), 0},
        {35791394, 2147483640},
        {1e10, 600000000000},
        {1e300, most},
        {std::numeric_limits<double>::infinity(), most},
    };
    for (const Case& c : cases) EXPECT_EQ(Engine::FramesFor(c.seconds), c.frames) << c.seconds;
    Engine::Advance(std::nan(""));
    EXPECT_EQ(Time::frameCount, 0);
}

TEST_F(EngineTest, AdvanceUntilStopsOnTheFrameThePredicateHoldsOrGivesUp) {
    EXPECT_TRUE(Engine::AdvanceUntil([] { return Time::frameCount >= 10; }, 1));
    EXPECT_EQ(Time::frameCount, 10);
    // The predicate is tested before the first step, so one that already holds runs no frame.
    EXPECT_TRUE(Engine::AdvanceUntil([] { return true; }, 1));
    EXPECT_EQ(Time::frameCount, 10);
    // Giving up after 0.5 s costs 30 frames, which added to the 10 before makes 40.
    EXPECT_FALSE(Engine::AdvanceUntil([] { return false; }, 0.5));
    EXPECT_EQ(Time::frameCount, 40);
}

TEST_F(EngineTest, PumpReturningFalseRequestsQuit) {
    Engine::SetInputPump([] { return false; });
    EXPECT_FALSE(Engine::quitRequested());
    Engine::Step();
    EXPECT_TRUE(Engine::quitRequested());
    // The request outlasts the frame that raised it, until Reset clears it.
    Engine::Reset();
    EXPECT_FALSE(Engine::quitRequested());
}

TEST_F(EngineTest, SceneLoadedAtTheEndOfAFrameStartsUpdatingOnTheNext) {
    Scenes::Register("LevelScene",
                     [this] { GameObject::Create("map")->AddComponent<Updater>(&log); });
    // Load only queues the scene. It is built late in the first step, after the updates, so the
    // journal stays empty until the second.
    Scenes::Load("LevelScene");
    EXPECT_EQ(Scenes::Active(), "");
    Engine::Step();
    EXPECT_EQ(Scenes::Active(), "LevelScene");
    EXPECT_TRUE(log.phases.empty());
    Engine::Step();
    EXPECT_EQ(log.phases, std::vector<std::string>{"update"});
}

TEST_F(EngineTest, RoutineThrowingBeforeItsFirstWaitThrowsFromItsStart) {
    LogCapture capture;
    // The unreachable co_return makes this lambda a coroutine. Without it body() itself would
    // throw, before Start could log the routine's name.
    auto body = []() -> Routine {
        throw std::runtime_error("no board");
        co_return;
    };
    EXPECT_THROW(RoutineRunner::Global().Start(body(), "GameLogic.IEStart"), std::runtime_error);
    EXPECT_TRUE(capture.Contains("GameLogic.IEStart"));
    EXPECT_EQ(RoutineRunner::Global().Count(), 0);
}

}  // namespace
