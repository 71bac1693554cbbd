/*
 * Checks animation playback by driving a skeletonless animator through fixed frames and comparing
 * its reports as text. The fixture loads a small table, hooks the end and event callbacks, and
 * stamps each report with the frame being run, so one list proves order and timing together. A
 * frame is 1/60 second: an animation of 1 second ends at frame 60. Later tests leave the fixture
 * to check how the table is parsed and how the engine's own frame loop updates the component.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/Animator.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Time.h"

namespace {

// The first line is free text and the second names the columns. A key is art/animation, durations
// are seconds, and events are name@seconds joined by semicolons. The values meet frame edges:
// "jump" at 0.25 falls on frame 15 and the end of "win" at 0.5 on frame 30.
const char* const kTable =
    "animations of the test art\n"
    "key,duration,events,\n"
    "panda/idle,1,,\n"
    "panda/win,0.5,land@0.5;jump@0.25,\n"
    "panda/hit,0.2,spark@0;spark@0.1,\n"
    "panda/blink,0,,\n"
    "wolf/attack,0.3,strike@0.15,\n";

// Drives an animator frame by frame and writes down what it reports, with the frame number.
class AnimatorTest : public ::testing::Test {
  protected:
    // The table is loaded through a static call and shared by all animators, so each test loads it
    // again and doesn't depend on what an earlier one left there.
    void SetUp() override {
        SkeletonAnimation::LoadTable(kTable);
        anim.art = "panda";
        anim.onComplete = [this](int track, const std::string& a) {
            seen.push_back(Stamp() + "end " + std::to_string(track) + " " + a);
        };
        anim.onEvent = [this](int track, const std::string& a, const std::string& e) {
            seen.push_back(Stamp() + e + " " + std::to_string(track) + " " + a);
        };
    }

    // Stands in for the frame loop, so it must set the delta time itself. The counter goes up
    // before the update, which makes the first frame 1 and lets callbacks stamp the frame they
    // fire in.
    void Run(int frames) {
        Time::deltaTime = static_cast<float>(Time::frameStep);
        for (int i = 0; i < frames; ++i) {
            ++frame;
            anim.Update();
        }
    }
    std::string Stamp() const { return std::to_string(frame) + ": "; }

    SkeletonAnimation anim;
    int frame = 0;
    std::vector<std::string> seen;
};

TEST_F(AnimatorTest, AnOnceAnimationFiresItsEventsThenEndsAtItsDuration) {
    anim.SetAnimation(0, "win", false);
    EXPECT_EQ(anim.Current(0), "win");
    // One frame short of the end: 29/60 is about 0.483 of the 0.5 seconds, so "win" must still be
    // current.
    Run(29);
    EXPECT_EQ(anim.Current(0), "win");
    Run(31);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"15: jump 0 win", "30: land 0 win", "30: end 0 win"}));
    // A finished animation with nothing queued leaves the track empty, which reads as an empty
    // name.
    EXPECT_EQ(anim.Current(0), "");
}

TEST_F(AnimatorTest, ALoopEndsEachRoundAndFiresItsEventsEachRound) {
    anim.SetAnimation(0, "hit", true);
    Run(30);
    // "hit" lasts 12 frames. Its event at time 0 needs an update to fire, hence frame 1, but on
    // later rounds it fires in the same frame as the end before it, as at 12 and 24. The end comes
    // first there.
    EXPECT_EQ(seen, (std::vector<std::string>{"1: spark 0 hit", "6: spark 0 hit", "12: end 0 hit",
                                              "12: spark 0 hit", "18: spark 0 hit", "24: end 0 hit",
                                              "24: spark 0 hit", "30: spark 0 hit"}));
    EXPECT_EQ(anim.Current(0), "hit");
}

TEST_F(AnimatorTest, QueuedAnimationsFollowTheEndAfterTheirDelay) {
    struct Case {
        std::string name;
        std::string first;
        bool firstLoops;
        std::string queued;
        float delay;
        int frames;
        std::vector<std::string> expected;
    };
    // A delay counts from the end of the animation before it. "win" ends at frame 30, so a delay
    // of 0.5 seconds starts "hit" at 60 and ends it at 72. A loop gives way only when its round is
    // over, and on an empty track the delay counts from the call: 0.25 seconds is frame 15.
    const std::vector<Case> cases = {
        {"after a once animation",
         "win",
         false,
         "hit",
         0,
         45,
         {"15: jump 0 win", "30: land 0 win", "30: end 0 win", "30: spark 0 hit", "36: spark 0 hit",
          "42: end 0 hit"}},
        {"after a delay",
         "win",
         false,
         "hit",
         0.5f,
         75,
         {"15: jump 0 win", "30: land 0 win", "30: end 0 win", "60: spark 0 hit", "66: spark 0 hit",
          "72: end 0 hit"}},
        {"after the current round of a loop",
         "idle",
         true,
         "hit",
         0,
         75,
         {"60: end 0 idle", "60: spark 0 hit", "66: spark 0 hit", "72: end 0 hit"}},
        {"on an empty track, after the delay",
         "",
         false,
         "hit",
         0.25f,
         30,
         {"15: spark 0 hit", "21: spark 0 hit", "27: end 0 hit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one animator, so the track, the reports and the frame number all start
        // afresh; otherwise the stamps would carry on from the case before.
        anim.ClearTrack(0);
        seen.clear();
        frame = 0;
        if (!c.first.empty()) anim.SetAnimation(0, c.first, c.firstLoops);
        anim.AddAnimation(0, c.queued, false, c.delay);
        Run(c.frames);
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(anim.Current(0), "");
    }
}

TEST_F(AnimatorTest, SetAnimationReplacesTheCurrentOneAndTheQueueWithoutEnding) {
    anim.SetAnimation(0, "win", false);
    anim.AddAnimation(0, "hit", false);
    Run(10);
    // Replaced before any update runs, so even an animation without length gets no end report.
    anim.SetAnimation(0, "wolfless", false);  // unknown: lasts no time
    anim.SetAnimation(0, "idle", false);
    Run(70);
    // "idle" starts after frame 10 and lasts 60 frames, hence 70. "jump" was due at frame 15 and
    // the queued "hit" would have sparked, so their absence shows both are gone.
    EXPECT_EQ(seen, std::vector<std::string>{"70: end 0 idle"});
}

TEST_F(AnimatorTest, ClearTrackStopsWithoutCallbacks) {
    anim.SetAnimation(0, "win", false);
    anim.AddAnimation(0, "hit", false);
    Run(10);
    anim.ClearTrack(0);
    // Long enough for "win" to have ended at frame 30 and "hit" at 42, had either survived.
    Run(60);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(anim.Current(0), "");
}

TEST_F(AnimatorTest, TracksRunSideBySide) {
    anim.SetAnimation(0, "idle", true);
    // Track 1 is skipped on purpose: using track 2 must leave the gap readable as an empty track.
    anim.SetAnimation(2, "hit", false);
    Run(60);
    EXPECT_EQ(seen, (std::vector<std::string>{"1: spark 2 hit", "6: spark 2 hit", "12: end 2 hit",
                                              "60: end 0 idle"}));
    EXPECT_EQ(anim.Current(0), "idle");
    EXPECT_EQ(anim.Current(1), "");
    EXPECT_EQ(anim.Current(2), "");
}

TEST_F(AnimatorTest, AnEndCallbackCanStartTheNextAnimationWithoutLosingTime) {
    anim.onComplete = [this](int track, const std::string& a) {
        seen.push_back(Stamp() + "end " + a);
        if (a == "hit") anim.SetAnimation(track, "win", false);
        // Adding a track from inside a callback happens while the animator is still updating its
        // tracks, so the update must not hold on to references into them across the call.
        if (a == "win") anim.SetAnimation(track + 1, "hit", false);  // grows the tracks
    };
    anim.SetAnimation(0, "hit", false);
    Run(60);
    // "win" counts from the end of "hit" at frame 12, so "jump" comes at 12 + 15 = 27. The "hit"
    // on track 1 counts from frame 42 and ends at 54, though its event at time 0 waits for the
    // next update, at 43.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"1: spark 0 hit", "6: spark 0 hit", "12: end hit",
                                        "27: jump 0 win", "42: land 0 win", "42: end win",
                                        "43: spark 1 hit", "48: spark 1 hit", "54: end hit"}));
    EXPECT_EQ(anim.Current(0), "");
    // The callback answers the second "hit" as well, starting "win" on track 1 at frame 54. Six
    // frames later it hasn't reached its first event.
    EXPECT_EQ(anim.Current(1), "win");
}

TEST_F(AnimatorTest, AnAnimationTheTableDoesNotKnowEndsAtOnceAndIsReportedOnce) {
    LogCapture log;
    anim.SetAnimation(0, "dance", false);
    anim.AddAnimation(0, "dance", false);
    EXPECT_EQ(anim.Duration("dance"), 0);
    Run(1);
    // Both animations take no time, so the first end and the queued one fit into one frame. The
    // lookups by three different calls still give a single log line.
    EXPECT_EQ(seen, (std::vector<std::string>{"1: end 0 dance", "1: end 0 dance"}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("panda/dance"), std::string::npos) << log.lines[0];
}

TEST_F(AnimatorTest, ALoopOfNoLengthEndsOncePerFrame) {
    anim.SetAnimation(0, "blink", true);
    Run(3);
    // A round without length could repeat endlessly inside one update; the limit of one end per
    // frame keeps the update finite.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"1: end 0 blink", "2: end 0 blink", "3: end 0 blink"}));
}

TEST_F(AnimatorTest, TimeScaleSpeedsUpTheTable) {
    anim.timeScale = 2;
    anim.SetAnimation(0, "win", false);
    Run(20);
    // Table times are halved: "jump" at 0.25 becomes 0.125 seconds, or 7.5 frames, and is reported
    // at the first frame past it, 8.
    EXPECT_EQ(seen, (std::vector<std::string>{"8: jump 0 win", "15: land 0 win", "15: end 0 win"}));
}

TEST_F(AnimatorTest, AnimationsArePerPieceOfArt) {
    anim.art = "wolf";
    EXPECT_FLOAT_EQ(anim.Duration("attack"), 0.3f);
    anim.art = "panda";
    EXPECT_FLOAT_EQ(anim.Duration("win"), 0.5f);
    LogCapture log;
    // The same name has a length for "wolf", but the lookup key includes the art, so "panda" gets
    // 0.
    EXPECT_EQ(anim.Duration("attack"), 0);
}

TEST(AnimatorTable, BadRowsAreReportedWithTheirLineAndTheRestIsKept) {
    LogCapture log;
    SkeletonAnimation::LoadTable(
        "free text\r\n"
        "key,duration,events,\r\n"
        "a/ok,1,go@0.5,\r\n"
        "a/word,fast,,\r\n"
        "a/negative,-1,,\r\n"
        "a/events,1,go@x;@0.2;late@2;go,\r\n"
        "a/ok,2,,\r\n"
        "\r\n"
        "a/short\r\n");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"line 4", "a/word"}, {"line 5", "a/negative"}, {"line 6", "go@x"}, {"line 6", "@0.2"},
        {"line 6", "late@2"}, {"line 6", "\"go\""},     {"line 7", "a/ok"}, {"line 9", "a/short"},
    };
    ASSERT_EQ(log.lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(log.lines[i]);
        EXPECT_NE(log.lines[i].find("Data/Animation " + expected[i].first), std::string::npos);
        EXPECT_NE(log.lines[i].find(expected[i].second), std::string::npos);
    }

    SkeletonAnimation anim;
    anim.art = "a";
    EXPECT_EQ(anim.Duration("ok"), 1) << "the first of two rows holds";
    EXPECT_EQ(anim.Duration("events"), 1) << "a row keeps its good events";
}

TEST(AnimatorTable, TheGamesTableReadsWithoutErrors) {
    auto text = Resources::LoadText("Data/Animation");
    ASSERT_TRUE(text.has_value());
    LogCapture log;
    SkeletonAnimation::LoadTable(*text);
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// The animator is a behaviour: the frame loop drives it by game time.
TEST(AnimatorInScene, TheFrameLoopDrivesIt) {
    HeadlessBackend::Install();
    Engine::Reset();
    SkeletonAnimation::LoadTable(kTable);
    GameObject* panda = GameObject::Create("panda");
    auto* anim = panda->AddComponent<SkeletonAnimation>();
    anim->art = "panda";
    int ends = 0;
    anim->onComplete = [&](int, const std::string&) { ++ends; };
    anim->SetAnimation(0, "win", false);
    // The two steps straddle the 0.5 second duration: 0.45 is before it, 0.55 after.
    Engine::Advance(0.45);
    EXPECT_EQ(ends, 0);
    Engine::Advance(0.1);
    EXPECT_EQ(ends, 1);
    Engine::Reset();
}

}  // namespace
