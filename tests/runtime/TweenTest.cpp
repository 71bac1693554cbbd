/*
 * Checks the tween system: easing curves, tween kinds, delays, loops, sequences, killing, paths
 * and slot reuse. Most cases start tweens on a GameObject, step the engine by whole frames, and
 * compare the object's values or the frames on which callbacks fired. Sixty frames make one
 * second, so a 0.25 s tween takes 15. Tweens and engine state are global, and the fixture's reset
 * before and after a case keeps one from reaching the next; the easing tests need no engine and
 * use plain TEST.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Tween.h"
#include "tests/runtime/RuntimeFixture.h"

namespace {

using TweenTest = RuntimeTest;

// Steps frame by frame and records the frame of every event.
struct FrameLog {
    std::vector<std::string> events;
    // The returned callback holds a pointer to this log, so the log has to outlive any tween it is
    // given to. The name is copied into the callback.
    std::function<void()> Mark(const std::string& name) {
        return [this, name] { events.push_back(name + "@" + std::to_string(Time::frameCount)); };
    }
};

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
    struct Case {
        Ease ease;
        const char* name;
        bool monotonic;
        bool overshoots;  // leaves [0, 1] on the way
    };
    const Case cases[] = {
        {Ease::Unset, "Unset", true, false},           {Ease::Linear, "Linear", true, false},
        {Ease::InSine, "InSine", true, false},         {Ease::OutSine, "OutSine", true, false},
        {Ease::InOutSine, "InOutSine", true, false},   {Ease::InQuad, "InQuad", true, false},
        {Ease::OutQuad, "OutQuad", true, false},       {Ease::InOutQuad, "InOutQuad", true, false},
        {Ease::InCubic, "InCubic", true, false},       {Ease::OutCubic, "OutCubic", true, false},
        {Ease::InOutCubic, "InOutCubic", true, false}, {Ease::InBack, "InBack", false, true},
        {Ease::OutBack, "OutBack", false, true},       {Ease::InOutBack, "InOutBack", false, true},
    };
    // Both flags are compared for equality, so a Back curve fails if it never dips or never leaves
    // [0, 1]. The small tolerances keep float rounding in 1000 samples from counting as either.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Evaluate(c.ease, 0), 0);
        EXPECT_EQ(Evaluate(c.ease, 1), 1);
        bool rising = true, outside = false;
        float previous = 0;
        for (int i = 1; i <= 1000; ++i) {
            float v = Evaluate(c.ease, i / 1000.0f);
            rising = rising && v >= previous - 1e-6f;
            outside = outside || v < -1e-4f || v > 1 + 1e-4f;
            previous = v;
        }
        EXPECT_EQ(rising, c.monotonic);
        EXPECT_EQ(outside, c.overshoots);
    }
}

TEST(EaseTest, StandardValuesAtMidpoints) {
    struct Case {
        Ease ease;
        float t, value;
    };
    // Worked values: out-quad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and in-out-quad at 0.75 is 1 -
    // 2 * 0.25 * 0.25 = 0.875. In-back at 0.5 is about -0.088, below its start, and out-back
    // mirrors it at about 1.088.
    const Case cases[] = {
        {Ease::Unset, 0.5f, 0.75f},  // out-quad is the default
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InSine, 0.5f, 1 - std::cos(3.14159265f / 4)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        {Ease::OutBack, 0.5f, 1 + 2.70158f * -0.125f + 1.70158f * 0.25f},
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.value, 1e-5f) << int(c.ease) << " at " << c.t;
}

TEST_F(TweenTest, EveryKindEndsExactlyAtItsTarget) {
    GameObject* o = GameObject::Create("o");
    // Fade and FillAmount below write to these visuals, and the checks read them.
    o->sprite = SpriteVisual{};
    o->text = TextVisual{};
    // Decimal fractions such as 0.123 have no exact float form, so adding a difference to the
    // start could miss the target by a rounding step. The checks compare without tolerance and
    // would catch that.
    o->localPosition = {0.123f, 0.456f, 0};
    float value = 0;
    struct Case {
        const char* name;
        std::function<Tween()> make;
        std::function<void()> check;
    };
    // The tweens are built by closures so that a case starts its tween only when the loop reaches
    // it. Built here directly, they would all run at once on the same object.
    const Case cases[] = {
        {"Move",
         [&] {
             return Tweens::Move(o, {0.76f * 7, 0.76f * 3, 0}, 0.3f);
         },
         [&] {
             EXPECT_EQ(o->position(), (Vector3{0.76f * 7, 0.76f * 3, 0}));
         }},
        {"LocalMove",
         [&] {
             return Tweens::LocalMove(o, {-1.52f, 0.1f, 0}, 0.27f);
         },
         [&] {
             EXPECT_EQ(o->localPosition, (Vector3{-1.52f, 0.1f, 0}));
         }},
        {"LocalMoveX", [&] { return Tweens::LocalMoveX(o, 3.3f, 0.2f).SetEase(Ease::OutBack); },
         [&] { EXPECT_EQ(o->localPosition.x, 3.3f); }},
        {"LocalMoveY", [&] { return Tweens::LocalMoveY(o, -0.7f, 0.2f).SetEase(Ease::InSine); },
         [&] { EXPECT_EQ(o->localPosition.y, -0.7f); }},
        {"Scale", [&] { return Tweens::Scale(o, 1.3f, 0.1f); },
         [&] {
             EXPECT_EQ(o->localScale, (Vector3{1.3f, 1.3f, 1.3f}));
         }},
        {"Rotate", [&] { return Tweens::Rotate(o, 270, 0.4f).SetEase(Ease::Linear); },
         [&] { EXPECT_EQ(o->localRotation, 270); }},
        {"Fade", [&] { return Tweens::Fade(o, 0.1f, 0.2f); },
         [&] {
             // One Fade drives the alpha of both visuals.
             EXPECT_EQ(o->sprite->color.a, 0.1f);
             EXPECT_EQ(o->text->color.a, 0.1f);
         }},
        {"FillAmount", [&] { return Tweens::FillAmount(o, 0.35f, 0.2f); },
         [&] { EXPECT_EQ(o->sprite->fillAmount, 0.35f); }},
        {"Value", [&] { return Tweens::Value(2, 7.7f, 0.3f, [&](float v) { value = v; }); },
         [&] { EXPECT_EQ(value, 7.7f); }},
        {"Relative",
         [&] {
             // Earlier cases have moved the object, so the start is set again to make the relative
             // end (1 + 0.5, 1 - 0.25) predictable.
             o->localPosition = {1, 1, 0};
             return Tweens::LocalMove(o, {0.5f, -0.25f, 0}, 0.2f).SetRelative();
         },
         [&] {
             EXPECT_EQ(o->localPosition, (Vector3{1.5f, 0.75f, 0}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tween t = c.make();
        // Advances by exactly the tween's length, so it must finish with no extra frame.
        Engine::Advance(t.Duration());
        EXPECT_FALSE(t.IsActive());
        c.check();
    }
}

TEST_F(TweenTest, TweenEndsOnTheFrameItsDurationIsReachedAndCallsBackOnce) {
    GameObject* o = GameObject::Create("o");
    FrameLog log;
    Tweens::LocalMoveX(o, 1, 0.5f).SetEase(Ease::Linear).OnComplete(log.Mark("done"));
    Engine::Step(15);
    EXPECT_NEAR(o->localPosition.x, 0.5f, 1e-4f);
    // Goes on to frame 45, 15 frames past the end, where a repeated callback would add a second
    // event.
    Engine::Step(30);
    EXPECT_EQ(log.events, std::vector<std::string>{"done@30"});
}

TEST_F(TweenTest, DelayHoldsTheStartValueUntilItPasses) {
    GameObject* o = GameObject::Create("o");
    Tweens::LocalMoveX(o, 1, 0.25f).SetDelay(0.5f).SetEase(Ease::Linear);
    o->localPosition.x = -1;  // taken when the delay has passed, not at creation
    // At frame 30 the delay has just run out and no tween time has passed, so the value is still
    // the start. The next 15 frames are the whole 0.25 s move.
    Engine::Step(30);
    EXPECT_FLOAT_EQ(o->localPosition.x, -1);
    Engine::Step(15);
    EXPECT_FLOAT_EQ(o->localPosition.x, 1);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float atHalfLoops[4];  // x after 0.5, 1.5, 2.5 and 3.5 loops of 0.5 s
        float end;
    };
    // A loop is 30 frames and the samples fall on frames 15, 45, 75 and 105. Three loops end on
    // frame 90, so the last sample shows the resting value. With two yoyo loops the object is back
    // at 0 from frame 60, and incremental loops add 1 each time, giving 0.5, 1.5, 2.5 and then 3.
    const Case cases[] = {
        {"restart", 3, LoopType::Restart, {0.5f, 0.5f, 0.5f, 1}, 1},
        {"yoyo", 3, LoopType::Yoyo, {0.5f, 0.5f, 0.5f, 1}, 1},
        {"yoyo even", 2, LoopType::Yoyo, {0.5f, 0.5f, 0, 0}, 0},
        {"incremental", 3, LoopType::Incremental, {0.5f, 1.5f, 2.5f, 3}, 3},
        {"endless yoyo", -1, LoopType::Yoyo, {0.5f, 0.5f, 0.5f, 0.5f}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's tween; the endless one would otherwise never stop.
        Engine::Reset();
        GameObject* o = GameObject::Create("o");
        Tween t = Tweens::LocalMoveX(o, 1, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        for (int i = 0; i < 4; ++i) {
            Engine::Step(i == 0 ? 15 : 30);
            EXPECT_NEAR(o->localPosition.x, c.atHalfLoops[i], 1e-4f) << "sample " << i;
        }
        // A negative loop count means endless, so only that tween may still be active after 105
        // frames.
        EXPECT_EQ(t.IsActive(), c.loops < 0);
        EXPECT_NEAR(o->localPosition.x, c.end, 1e-4f);
    }
}

TEST_F(TweenTest, YoyoGoesBackOnOddLoops) {
    GameObject* o = GameObject::Create("o");
    Tweens::LocalMoveX(o, 1, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // The middle of a loop reads 0.5 in either direction, so this samples off centre: 10 of 30
    // frames into the second loop gives 1 - 1/3.
    Engine::Step(40);  // a third of the way back
    EXPECT_NEAR(o->localPosition.x, 2.0f / 3, 1e-4f);
    Engine::Step(20);
    EXPECT_EQ(o->localPosition.x, 0);
}

TEST_F(TweenTest, SequenceCarriesLeftoverTimeSoItLastsTheSumOfItsSteps) {
    GameObject* o = GameObject::Create("o");
    FrameLog log;
    // Steps that do not fall on frame boundaries: 0.11 + 0.13 + 0.2 + 0.06 = 0.5 s.
    Tweens::Sequence()
        .Append(Tweens::LocalMoveX(o, 1, 0.11f).OnComplete(log.Mark("a")))
        .Append(Tweens::LocalMoveX(o, 2, 0.13f).OnComplete(log.Mark("b")))
        .AppendInterval(0.2f)
        .AppendCallback(log.Mark("interval"))
        .Append(Tweens::LocalMoveX(o, 3, 0.06f))
        .OnComplete(log.Mark("sequence"));
    Engine::Step(40);
    // The running sums 0.11, 0.24, 0.44 and 0.5 s are 6.6, 14.4, 26.4 and 30 frames, rounded up.
    // If each step began afresh on a frame boundary, the steps would take 7 + 8 + 12 + 4 frames
    // and the sequence would end on 31.
    EXPECT_EQ(log.events, (std::vector<std::string>{"a@7", "b@15", "interval@27", "sequence@30"}));
    EXPECT_EQ(o->localPosition.x, 3);
}

TEST_F(TweenTest, SequenceStepsStartFromWhereThePreviousEnded) {
    GameObject* o = GameObject::Create("o");
    Tweens::Sequence()
        .Append(Tweens::LocalMoveY(o, 0.06f, 0.1f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveY(o, 0.0f, 0.1f).SetEase(Ease::Linear));
    // The first step takes 6 frames and the second is 3 of 6 frames in. Its start value has to be
    // read when it begins; read at creation it would be 0, and the object would not move in this
    // step.
    Engine::Step(9);  // half of the way down from 0.06
    EXPECT_NEAR(o->localPosition.y, 0.03f, 1e-4f);
}

TEST_F(TweenTest, SequenceCallbacksWithDelaysFireOnTheirFrames) {
    GameObject* o = GameObject::Create("o");
    FrameLog log;
    // The steps begin at 0.75 s, frame 45. Fade is joined to the scale step, so it ends on 51
    // while the scale's own delay holds that back until 75. PrependInterval is called last and
    // still shifts what was inserted before it: 0.1 s in becomes frame 51, not 21.
    Tweens::Sequence()
        .AppendCallback(log.Mark("first"))
        .Append(Tweens::Scale(o, 2, 0.25f).SetDelay(0.25f).OnComplete(log.Mark("scaled")))
        .Join(Tweens::Fade(o, 0, 0.1f).OnComplete(log.Mark("faded")))
        .Insert(0.1f, Tweens::Delay(0, log.Mark("inserted")))
        .AppendCallback(log.Mark("last"))
        .PrependInterval(0.5f)
        .SetDelay(0.25f);
    Engine::Step(120);
    // 0.25 s sequence delay + 0.5 s prepended; then the steps' own times.
    EXPECT_EQ(log.events, (std::vector<std::string>{"first@45", "faded@51", "inserted@51",
                                                    "scaled@75", "last@75"}));
}

TEST_F(TweenTest, SequenceLoopsRestartTheirSteps) {
    GameObject* o = GameObject::Create("o");
    FrameLog log;
    // OnComplete belongs to the sequence as a whole and fires once after the third loop, while the
    // appended callback is a step and fires in each loop.
    Tweens::Sequence()
        .Append(Tweens::LocalMoveX(o, 1, 0.25f))
        .AppendCallback(log.Mark("tick"))
        .SetLoops(3)
        .OnComplete(log.Mark("done"));
    Engine::Step(30);
    EXPECT_NEAR(o->localPosition.x, 0, 1e-5f);  // rewound for the third loop
    Engine::Step(30);
    EXPECT_EQ(log.events, (std::vector<std::string>{"tick@15", "tick@30", "tick@45", "done@45"}));
    EXPECT_EQ(o->localPosition.x, 1);
}

TEST_F(TweenTest, KillByTargetStopsWithoutCallbackOrCompletesWithIt) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "plain");
        Engine::Reset();
        GameObject* o = GameObject::Create("o");
        GameObject* other = GameObject::Create("other");
        int called = 0, sequenceCalled = 0;
        Tweens::LocalMoveX(o, 1, 1).OnComplete([&] { ++called; });
        Tweens::Sequence()
            .Append(Tweens::Scale(o, 2, 0.5f))
            .Append(Tweens::Scale(other, 2, 0.5f))
            .OnComplete([&] { ++sequenceCalled; });
        Tween bystander = Tweens::LocalMoveX(other, 1, 1);
        Engine::Step(10);
        // The two are the plain move and the sequence, which counts once. A sequence goes as a
        // whole when one of its steps has this target, even though its other step scales `other`.
        // The bystander on `other` must survive.
        EXPECT_EQ(Tweens::Kill(o, complete), 2);
        EXPECT_EQ(Tweens::ActiveCount(), 1);
        EXPECT_TRUE(bystander.IsActive());
        EXPECT_EQ(called, complete ? 1 : 0);
        EXPECT_EQ(sequenceCalled, complete ? 1 : 0);
        if (complete) {
            EXPECT_EQ(o->localPosition.x, 1);
            // Completing runs the sequence to its very end, including the second step, which had
            // not begun after 10 frames.
            EXPECT_EQ(other->localScale.x, 2);
        } else {
            EXPECT_LT(o->localPosition.x, 1);
        }
        float x = o->localPosition.x;
        // Long enough for the killed tweens to have finished, so a late write or a second callback
        // would show here.
        Engine::Step(60);
        EXPECT_EQ(o->localPosition.x, x);
        EXPECT_EQ(called, complete ? 1 : 0);
    }
}

TEST_F(TweenTest, TargetOfASequenceOrValueTweenKillsItToo) {
    GameObject* o = GameObject::Create("o");
    float v = 0;
    // Value, Delay and an interval have no object of their own. SetTarget is what lets a kill by
    // object find them.
    Tweens::Value(0, 1, 1, [&](float x) { v = x; }).SetTarget(o);
    Tweens::Delay(0.5f, [] { FAIL() << "killed delay ran"; }).SetTarget(o);
    Tweens::Sequence().AppendInterval(1).SetTarget(o);
    EXPECT_EQ(Tweens::Kill(o), 3);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Engine::Step(60);
    EXPECT_EQ(v, 0);
}

TEST_F(TweenTest, KilledHandleIsStaleEvenWhenItsSlotIsReused) {
    GameObject* o = GameObject::Create("o");
    Tween first = Tweens::LocalMoveX(o, 1, 1);
    first.Kill();
    Tween second = Tweens::LocalMoveX(o, 2, 1);
    EXPECT_FALSE(first.IsActive());
    // Calls through the old handle must do nothing. If they reached `second` in the reused slot,
    // Kill(true) would complete it and the next check would fail.
    first.SetEase(Ease::InBack).Kill(true);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, TweenWithoutAnObjectOnlyTakesItsTime) {
    FrameLog log;
    Tweens::Move(nullptr, {1, 1, 0}, 0.1f).OnComplete(log.Mark("move"));
    GameObject* o = GameObject::Create("o");
    // Clearing the target detaches the object but keeps the timing: the callback still comes on
    // frame 12 and the scale stays at 1.
    Tweens::Scale(o, 2, 0.2f).SetTarget(nullptr).OnComplete(log.Mark("scale"));
    Engine::Step(12);
    EXPECT_EQ(log.events, (std::vector<std::string>{"move@6", "scale@12"}));
    EXPECT_EQ(o->localScale.x, 1);
}

TEST_F(TweenTest, CallbackMayKillAndStartTweens) {
    GameObject* o = GameObject::Create("o");
    Tween longer = Tweens::LocalMoveY(o, 5, 1);
    // Declared before the tween whose callback assigns it, since the callback holds it by
    // reference and runs during Step.
    Tween next;
    Tweens::LocalMoveX(o, 1, 0.1f).OnComplete([&] {
        // This runs while the engine is updating tweens, so killing one and adding another must
        // not upset that pass. The new tween starts on frame 6 and ends on 12.
        longer.Kill();
        next = Tweens::Scale(o, 3, 0.1f);
    });
    Engine::Step(6);
    EXPECT_FALSE(longer.IsActive());
    EXPECT_TRUE(next.IsActive());
    Engine::Step(6);
    EXPECT_EQ(o->localScale.x, 3);
}

TEST_F(TweenTest, CatmullRomPathPassesThroughItsPointsAndEndsOnTheLast) {
    GameObject* o = GameObject::Create("o");
    const std::vector<Vector3> points = {{1, 1, 0}, {2, 1, 0}, {3, 0, 0}};
    Tweens::Path(o, points, 2, PathType::CatmullRom, PathMode::TopDown2D, 20).SetEase(Ease::Linear);
    // Smallest distance seen to each point over the run. Positions are sampled once per frame, so
    // the curve can pass a point between two samples by up to half a frame's travel, about 0.02,
    // and the limit below is just above that.
    std::vector<float> nearest(points.size(), std::numeric_limits<float>::max());
    float highest = 0;
    for (int f = 0; f < 120; ++f) {
        Engine::Step();
        for (size_t i = 0; i < points.size(); ++i)
            nearest[i] = std::min(nearest[i], (o->position() - points[i]).magnitude());
        highest = std::max(highest, o->position().y);
    }
    // One frame covers about 0.04 units of this path.
    for (size_t i = 0; i < points.size(); ++i) EXPECT_LT(nearest[i], 0.025f) << "point " << i;
    EXPECT_GT(highest, 1.0f);  // a curve overshoots the corner points, a polyline would not
    EXPECT_EQ(o->position(), points.back());
}

TEST_F(TweenTest, LinearPathMovesAtEvenSpeedInLocalSpace) {
    GameObject* parent = GameObject::Create("parent");
    // Shifts local space against world space. If the points were taken as world positions, the
    // first corner would read as x = -9 locally.
    parent->localPosition = {10, 0, 0};
    GameObject* o = GameObject::Create("o", parent);
    Tweens::Path(o, {{1, 0, 0}, {1, 3, 0}}, 1, PathType::Linear, PathMode::Full3D, 10, true)
        .SetEase(Ease::Linear);
    Engine::Step(15);  // a quarter of 4 units: the first corner
    EXPECT_NEAR(o->localPosition.x, 1, 1e-4f);
    EXPECT_NEAR(o->localPosition.y, 0, 1e-4f);
    Engine::Step(45);
    EXPECT_EQ(o->localPosition, (Vector3{1, 3, 0}));
}

TEST_F(TweenTest, PunchScaleSwingsAndReturnsToTheStart) {
    GameObject* o = GameObject::Create("o");
    Tweens::PunchScale(o, {0.5f, 0.5f, 0}, 0.5f, 4);
    // Starts at the resting scale, so passing 1.2 shows a real swing outward. The final comparison
    // is exact because leftover error would build up over repeated punches.
    float largest = 1;
    for (int f = 0; f < 30; ++f) {
        Engine::Step();
        largest = std::max(largest, o->localScale.x);
    }
    EXPECT_GT(largest, 1.2f);
    EXPECT_EQ(o->localScale, (Vector3{1, 1, 1}));
}

TEST_F(TweenTest, RunningTweensReusePooledSlots) {
    GameObject* o = GameObject::Create("o");
    for (int round = 0; round < 3; ++round) {
        std::vector<Tween> tweens;
        for (int i = 0; i < 50; ++i) tweens.push_back(Tweens::LocalMoveX(o, float(i), 0.1f));
        // The first round may have to create slots. Later rounds start with none active and must
        // fit the same 50 tweens into indices 0 to 49; a higher index means that finished slots
        // were not given back.
        if (round > 0) {
            for (const Tween& t : tweens) EXPECT_LT(t.index, 50u);
        }
        // 0.1 s is 6 frames, so the whole batch has ended before the next round asks for slots.
        Engine::Step(6);
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

}  // namespace
