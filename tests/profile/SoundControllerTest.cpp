/*
 * Checks SoundController's three ways to play: at once, after a delay, and guarded against quick
 * repeats. Delays run on the engine's frames, so those tests advance the engine, while the guard
 * compares Time::time with the moment of the last play, so its tests can set the clock directly.
 * Audio's play count and last clip show the outcome; tests compare the count with its value
 * beforehand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/GameStatics.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "profile/SoundController.h"

namespace {

class SoundControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HeadlessBackend::Install();
        Engine::Reset();
        Audio::SetSoundOn(true);
        GameStatics::Reset();
    }
    void TearDown() override { Engine::Reset(); }

    // Plays `name` at the given game time; true when it was played, not skipped.
    static bool PlayAt(double seconds, const std::string& name, int guard) {
        // Moves the clock without running frames, so a time can repeat or go back.
        Time::time = seconds;
        const int before = Audio::playCount();
        SoundController::play(name, guard);
        return Audio::playCount() == before + 1;
    }
};

TEST_F(SoundControllerTest, PlayNowPlaysAtOnce) {
    const int before = Audio::playCount();
    SoundController::playNow("swap");
    EXPECT_EQ(Audio::playCount(), before + 1);
    EXPECT_EQ(Audio::lastClip(), "swap");
}

TEST_F(SoundControllerTest, DelayedPlayPlaysOnTheFirstFrameAfterTheDelay) {
    const int before = Audio::playCount();
    SoundController::DelayedPlay("good", 0.3);
    EXPECT_EQ(Audio::playCount(), before);
    ASSERT_TRUE(Engine::AdvanceUntil([&] { return Audio::playCount() > before; }, 2));
    EXPECT_GE(Time::time, 0.3 - 1e-9);
    // The play falls less than one frame after the delay; 1e-9 absorbs the rounding of summed
    // frame steps.
    EXPECT_LT(Time::time, 0.3 + Time::frameStep - 1e-9);
    EXPECT_EQ(Audio::lastClip(), "good");
    Engine::Advance(1);
    EXPECT_EQ(Audio::playCount(), before + 1);
}

TEST_F(SoundControllerTest, DelayedPlaysOutliveTheirCallerAndKeepTheirOrder) {
    const int before = Audio::playCount();
    SoundController::DelayedPlay("second", 0.2);
    {
        std::string name = "first";
        SoundController::DelayedPlay(name, 0.1);
        // The pending play must hold its own copy: this string changes and is gone before the
        // delay ends.
        name = "changed";
    }
    // 0.15 s lies between the two delays, so the sound scheduled later but with the shorter delay
    // has played alone.
    Engine::Advance(0.15);
    EXPECT_EQ(Audio::lastClip(), "first");
    EXPECT_EQ(Audio::playCount(), before + 1);
    Engine::Advance(0.1);
    EXPECT_EQ(Audio::lastClip(), "second");
    EXPECT_EQ(Audio::playCount(), before + 2);
}

TEST_F(SoundControllerTest, GuardSkipsTheSameSoundWithinItsWindow) {
    struct Step {
        double time;
        std::string name;
        int guard;
        bool played;
    };
    // Times are in seconds and guards in milliseconds: the pop at 0.1 is exactly 100 ms after the
    // first and is still skipped.
    const std::vector<std::vector<Step>> sequences = {
        // At most `guard` ms ago is skipped; a skipped play does not restart the window.
        {{0.0, "pop", 100, true},
         {0.05, "pop", 100, false},
         {0.1, "pop", 100, false},
         {0.101, "pop", 100, true}},
        // Names are independent of each other.
        {{1.0, "pop", 500, true}, {1.0, "bomb", 500, true}, {1.2, "pop", 500, false}},
        // Every name containing "candy_fall4" shares one entry and a guard of 401 ms.
        {{2.0, "candy_fall4", 500, true},
         {2.2, "candy_fall4_b", 0, false},
         {2.401, "candy_fall4", 0, false},
         {2.402, "x_candy_fall4", 10000, true},
         {2.5, "candy_fall4", 500, false},
         {2.5, "candy_fall", 500, true}},
        // A guard of 0 only skips the same moment.
        {{3.0, "tick", 0, true}, {3.0, "tick", 0, false}, {3.001, "tick", 0, true}},
        // A clock set back (the engine reset) starts afresh.
        {{9.0, "win", 1000, true}, {0.0, "win", 1000, true}, {0.5, "win", 1000, false}},
    };
    for (size_t s = 0; s < sequences.size(); ++s) {
        // Clears the remembered plays, since pop appears in two sequences and must start afresh in
        // the second.
        SoundController::ResetGuards();
        for (const Step& step : sequences[s]) {
            SCOPED_TRACE(testing::Message()
                         << "sequence " << s << " at " << step.time << " " << step.name);
            EXPECT_EQ(PlayAt(step.time, step.name, step.guard), step.played);
        }
    }
}

TEST_F(SoundControllerTest, GuardPlaysTheNameAskedFor) {
    PlayAt(0, "candy_fall4_b", 500);
    // The shared entry decides whether to play, but the clip is the name passed in.
    EXPECT_EQ(Audio::lastClip(), "candy_fall4_b");
}

TEST_F(SoundControllerTest, GuardCountsFramesOfTheEngine) {
    const int before = Audio::playCount();
    // At 1/60 s a frame, 24 frames are 0.400 s, still inside the window, and 25 are 0.417 s, so
    // frames 0, 25 and 50 play.
    for (int frame = 0; frame < 60; ++frame) {
        SoundController::play("candy_fall4", 500);
        Engine::Step(1);
    }
    // One per window of 401 ms: at about 0, 0.417 and 0.833 s.
    EXPECT_EQ(Audio::playCount(), before + 3);
}

}  // namespace
