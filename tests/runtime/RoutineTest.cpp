/*
 * Checks coroutine routines run by the global RoutineRunner: when waits end, in what order
 * routines resume, and what stopping or throwing does. A case starts a routine, steps the engine a
 * fixed number of frames and compares the frame numbers or log entries the routine wrote. Sixty
 * frames make one second, so a 0.5 s wait ends 30 frames after it began. The routines write
 * through pointers to locals of the test, which therefore have to outlive the stepping.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Routine.h"
#include "tests/runtime/RuntimeFixture.h"

namespace {

using RoutineTest = RuntimeTest;

// Takes the waits by value so that they live in the coroutine's own frame. The routine goes on
// after the call returns, when a reference to a temporary list would dangle.
Routine WaitThenMark(std::vector<double> waits, std::vector<long>* frames) {
    for (double w : waits) {
        co_await WaitForSeconds(w);
        frames->push_back(Time::frameCount);
    }
}

struct WaitCase {
    const char* name;
    std::vector<double> waits;
    std::vector<long> frames;  // frame on which each wait ends, started at time 0
};

TEST_F(RoutineTest, WaitsEndOnTheFirstFrameAtOrAfterTheirTimeAndAddUp) {
    // The second case adds up to 1.75 s, hence frame 105. In the third, 0.01 s is 0.6 of a frame
    // and so ends on frame 1. A wait of zero still gives up one frame, so a loop of such waits
    // cannot spin within a single frame.
    const WaitCase cases[] = {
        {"half second", {0.5}, {30}},
        {"in sequence", {0.5, 0.25, 1.0}, {30, 45, 105}},
        {"between frames rounds up", {0.01, 0.01}, {1, 2}},
        {"zero waits one frame", {0, 0, 0}, {1, 2, 3}},
        {"one frame step", {1.0 / 60, 1.0 / 60}, {1, 2}},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture resets only around the whole test, while the expected frames count from time
        // 0 in every case.
        Engine::Reset();
        std::vector<long> frames;
        RoutineRunner::Global().Start(WaitThenMark(c.waits, &frames), c.name);
        Engine::Step(120);
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(RoutineTest, WaitStartedMidFrameCountsFromThatFrame) {
    // The wait begins at frame 10, so 30 more frames end it on 40, not on 30.
    Engine::Step(10);
    std::vector<long> frames;
    RoutineRunner::Global().Start(WaitThenMark({0.5}, &frames));
    Engine::Step(40);
    EXPECT_EQ(frames, std::vector<long>{40});
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    int steps = 0;
    auto body = [](int* n) -> Routine {
        ++*n;
        co_await NextFrame();
        ++*n;
    };
    // Start runs the body up to its first co_await before it returns, which is why the count is 1
    // with no frame stepped.
    RoutineRunner::Global().Start(body(&steps));
    EXPECT_EQ(steps, 1);
    Engine::Step();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(RoutineRunner::Global().Count(), 0);
}

TEST_F(RoutineTest, NextFrameResumesOnEachFollowingFrame) {
    std::vector<long> frames;
    auto body = [](std::vector<long>* f) -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame();
            f->push_back(Time::frameCount);
        }
    };
    Engine::Step(4);
    RoutineRunner::Global().Start(body(&frames));
    // Runs on to frame 9, two frames past the last expected entry, so a surplus resume would show.
    Engine::Step(5);
    EXPECT_EQ(frames, (std::vector<long>{5, 6, 7}));
}

TEST_F(RoutineTest, WaitUntilIsPolledFromTheNextFrame) {
    bool ready = true;  // already true: still waits for the next frame
    long resumed = -1;
    auto body = [](bool* r, long* at) -> Routine {
        co_await WaitUntil([r] { return *r; });
        *at = Time::frameCount;
        *r = false;
        co_await WaitUntil([r] { return *r; });
        *at = Time::frameCount;
    };
    RoutineRunner::Global().Start(body(&ready, &resumed));
    EXPECT_EQ(resumed, -1);
    Engine::Step();
    EXPECT_EQ(resumed, 1);
    // The routine cleared the flag on frame 1, so polling through frame 6 must not resume it.
    // Setting the flag then takes effect on frame 7.
    Engine::Step(5);
    EXPECT_EQ(resumed, 1);
    ready = true;
    Engine::Step();
    EXPECT_EQ(resumed, 7);
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child start");
    co_await WaitForSeconds(0.5);
    log->push_back("child end " + std::to_string(Time::frameCount));
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent start");
    co_await Child(log);
    log->push_back("parent after " + std::to_string(Time::frameCount));
    co_await Child(log);
    log->push_back("parent end " + std::to_string(Time::frameCount));
}

TEST_F(RoutineTest, AwaitedRoutineRunsNestedAndResumesItsCaller) {
    std::vector<std::string> log;
    RoutineRunner::Global().Start(Parent(&log), "Parent");
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    // The child's end, the parent's continuation and the start of the second child all fall on
    // frame 30. Handing control back to the caller costs no extra frame, so the second child ends
    // on 60.
    Engine::Step(60);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end 30",
                                             "parent after 30", "child start", "child end 60",
                                             "parent end 60"}));
}

TEST_F(RoutineTest, DueRoutinesResumeInStartOrder) {
    std::vector<int> order;
    auto body = [](std::vector<int>* o, int n, double wait) -> Routine {
        co_await WaitForSeconds(wait);
        o->push_back(n);
    };
    // Different waits that end on the same frame: start order decides, not due time.
    RoutineRunner::Global().Start(body(&order, 1, 0.1));
    // 0.09 s is 5.4 frames and 0.095 s is 5.7, so both round up to frame 6, where the 0.1 s wait
    // ends too.
    RoutineRunner::Global().Start(body(&order, 2, 0.09));
    RoutineRunner::Global().Start(body(&order, 3, 0.095));
    Engine::Step(6);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(RoutineTest, StoppedRoutineIsNeverResumedAndItsFrameIsFreed) {
    int resumed = 0;
    auto guard = std::make_shared<int>(0);
    auto body = [](int* r, std::shared_ptr<int> keep) -> Routine {
        co_await WaitForSeconds(0.1);
        ++*r;
        (void)keep;
    };
    RoutineId id = RoutineRunner::Global().Start(body(&resumed, guard));
    EXPECT_TRUE(RoutineRunner::Global().IsRunning(id));
    // One reference is held by the test and one by the parameter stored in the coroutine frame.
    // The count falls back to 1 only when that frame is destroyed, which Stop must do at once.
    EXPECT_EQ(guard.use_count(), 2);
    RoutineRunner::Global().Stop(id);
    EXPECT_FALSE(RoutineRunner::Global().IsRunning(id));
    EXPECT_EQ(guard.use_count(), 1);
    Engine::Step(30);
    EXPECT_EQ(resumed, 0);
}

TEST_F(RoutineTest, RoutineMayStopItselfAndEndsAtItsNextWait) {
    int after = 0;
    auto body = [](int* a) -> Routine {
        co_await NextFrame();
        // Called from inside the routine it stops, so its frame cannot be freed yet: the code
        // after this call still uses it. The routine ends when it reaches the next wait.
        RoutineRunner::Global().StopAll();
        ++*a;  // the rest of this part still runs
        co_await NextFrame();
        ++*a;
    };
    RoutineRunner::Global().Start(body(&after));
    Engine::Step(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(RoutineRunner::Global().Count(), 0);
}

TEST_F(RoutineTest, ExceptionIsLoggedWithTheNameAndRethrownFromTheFrameLoop) {
    LogCapture log;
    auto inner = []() -> Routine {
        co_await WaitForSeconds(0.1);
        throw std::runtime_error("bad cell");
    };
    // Captures are read through the closure object, not copied into the coroutine frame, so the
    // lambda is a named local that outlives the routine.
    auto outer = [&inner]() -> Routine { co_await inner(); };
    RoutineRunner::Global().Start(outer(), "Board.Refill");
    // The inner routine throws on frame 6. The exception passes through the awaiting outer
    // routine, whose name is the one logged, and then leaves Step.
    EXPECT_THROW(Engine::Step(10), std::runtime_error);
    EXPECT_TRUE(log.Contains("Board.Refill"));
    EXPECT_TRUE(log.Contains("bad cell"));
    EXPECT_EQ(RoutineRunner::Global().Count(), 0);
    Engine::Step(5);  // the loop goes on afterwards
}

TEST_F(RoutineTest, OtherRoutinesDueInAThrowingFrameResumeOnTheNext) {
    LogCapture log;
    std::vector<long> frames;
    auto thrower = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    // Started first, so it also resumes first, and its exception ends frame 1 before the second
    // routine gets its turn. That one was due on frame 1 and records 2 instead.
    RoutineRunner::Global().Start(thrower(), "Thrower");
    RoutineRunner::Global().Start(WaitThenMark({0}, &frames));
    EXPECT_THROW(Engine::Step(), std::runtime_error);
    Engine::Step();
    EXPECT_EQ(frames, std::vector<long>{2});
}

}  // namespace
