/*
 * Runs tweens and sequences from one pool of reused slots, reached through handles of index and
 * generation. Update adds the frame's time to each top-level tween and hands the total to ApplyAt,
 * which works out the value for that absolute time and writes it to the object; a sequence does
 * the same for its steps, giving each its own share of the time. Callbacks may make or kill tweens
 * in the middle of this, so released slots wait in the graveyard until the pass ends, and a slot
 * is looked up again after a callback.
 */
#include "platform/runtime/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/runtime/GameObject.h"

namespace {

constexpr float kPi = 3.14159265358979323846f;
// Frame times summed in floating point can land a hair short of a boundary. Within this many
// seconds a delay, step or tween counts as reached, instead of ending a frame late.
constexpr double kTimeSlack = 1e-6;

enum class Kind : uint8_t {
    Move,
    LocalMove,
    LocalMoveX,
    LocalMoveY,
    Scale,
    Rotate,
    Fade,
    Fill,
    Punch,
    Path,
    Value,
    Wait,
    Sequence,
};

// One step of a sequence: a tween or a callback at a time from the sequence's start.
struct Step {
    double at = 0;
    // The child as index and generation, so that a child killed on its own is noticed and passed
    // over.
    uint32_t child = 0;
    uint32_t generation = 0;
    std::function<void()> callback;  // set for a callback step
    bool done = false;               // in the current loop
};

// A pooled tween. Slots are reused, keeping their vectors' capacity, so a tween costs an
// allocation only when the pool or a path outgrows what it had before.
struct Slot {
    // Starts at 1, so a default Tween handle, with generation 0, does not match a new slot.
    uint32_t generation = 1;
    bool alive = false;
    uint32_t parent = 0;  // 1 + index of the sequence that drives it; 0 at top level
    Kind kind = Kind::Wait;
    // Not owned. An object's tweens have to be killed before it is destroyed, since Apply writes
    // through this pointer.
    GameObject* target = nullptr;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Unset;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool begun = false;  // start values taken
    double elapsed = 0;  // top level: seconds since it was created
    Vector3 from, to;    // scalars in x
    int vibrato = 10;
    float elasticity = 1;
    std::vector<Vector3> points;
    std::vector<Vector3> samples;
    std::vector<float> lengths;  // path length up to each sample
    PathType pathType = PathType::CatmullRom;
    int resolution = 10;
    bool local = false;
    std::function<void(float)> setter;
    std::function<void()> onComplete;
    std::vector<Step> steps;  // sequences, by start time
    double length = 0;        // sequences: one loop
    double lastStart = 0;     // sequences: start of the last appended step, for Join
    // Sequences: loops played to their end. PlaySequence compares it with the clock to find loops
    // that a long frame ran past.
    int loopsDone = 0;
};

struct Entry {
    uint32_t index, generation;
};

struct Pool {
    std::vector<std::unique_ptr<Slot>> slots;  // stable addresses across callbacks
    // The target of each live slot (nullptr for a free one), side by side, so that a kill by
    // target reads one short array rather than every slot.
    std::vector<GameObject*> targets;
    std::vector<uint32_t> free;
    std::vector<uint32_t> graveyard;  // released while callbacks may still run
    // Ended and adopted tweens stay listed until the next Update sweeps them out, so a reader has
    // to check each entry.
    std::vector<Entry> active;        // top-level tweens in creation order
    int busy = 0;
};

Pool& P() {
    // Never deleted, so handles still work while static objects are being destroyed at exit.
    static Pool* pool = new Pool;
    return *pool;
}

Slot* Get(uint32_t index, uint32_t generation) {
    Pool& p = P();
    if (index >= p.slots.size()) return nullptr;
    Slot* s = p.slots[index].get();
    return s->alive && s->generation == generation ? s : nullptr;
}

Slot* Get(const Tween& t) {
    return Get(t.index, t.generation);
}

Slot& At(uint32_t index) {
    return *P().slots[index];
}

// Drops the callbacks with whatever they captured, and empties the vectors without giving up their
// capacity. A callback still running out of this slot would be destroyed here, which is why
// Release puts this off during a pass.
void Recycle(uint32_t index) {
    Slot& s = At(index);
    s.setter = nullptr;
    s.onComplete = nullptr;
    s.points.clear();
    s.samples.clear();
    s.lengths.clear();
    s.steps.clear();
    P().free.push_back(index);
}

void Release(uint32_t index) {
    Slot& s = At(index);
    if (!s.alive) return;
    s.alive = false;
    P().targets[index] = nullptr;
    // Makes all handles to the slot stale at once, even while it still waits in the graveyard.
    ++s.generation;
    // A sequence owns its children, so they go with it, nested sequences included.
    for (const Step& step : s.steps)
        if (!step.callback && Get(step.child, step.generation)) Release(step.child);
    if (P().busy > 0)
        P().graveyard.push_back(index);
    else
        Recycle(index);
}

// Keeps released slots from being reused while a callback of this pass may still touch them.
struct BusyGuard {
    BusyGuard() { ++P().busy; }
    ~BusyGuard() {
        Pool& p = P();
        // Guards nest, for instance when a callback completes another tween. Only the outermost
        // one recycles, as the outer passes may still be inside a released slot.
        if (--p.busy > 0) return;
        for (uint32_t i : p.graveyard) Recycle(i);
        p.graveyard.clear();
    }
};

Tween Make(Kind kind, GameObject* target, float duration) {
    Pool& p = P();
    uint32_t index;
    if (!p.free.empty()) {
        index = p.free.back();
        p.free.pop_back();
    } else {
        p.slots.push_back(std::make_unique<Slot>());
        p.targets.push_back(nullptr);
        index = static_cast<uint32_t>(p.slots.size() - 1);
    }
    Slot& s = At(index);
    // Generation and vectors are carried across the reset below. A generation back at 1 could let
    // an old handle match the new tween, and fresh vectors would lose their capacity.
    uint32_t generation = s.generation;
    std::vector<Vector3> points = std::move(s.points), samples = std::move(s.samples);
    std::vector<float> lengths = std::move(s.lengths);
    std::vector<Step> steps = std::move(s.steps);
    s = Slot{};
    s.generation = generation;
    s.points = std::move(points);
    s.samples = std::move(samples);
    s.lengths = std::move(lengths);
    s.steps = std::move(steps);
    s.alive = true;
    s.kind = kind;
    s.target = target;
    p.targets[index] = target;
    s.duration = std::max(0.0f, duration);
    p.active.push_back({index, generation});
    Tween t;
    t.index = index;
    t.generation = generation;
    return t;
}

bool NeedsTarget(Kind kind) {
    return kind != Kind::Value && kind != Kind::Wait && kind != Kind::Sequence;
}

double Pass(const Slot& s) {
    return s.kind == Kind::Sequence ? s.length : s.duration;
}

// Length of a tween as a step of a sequence: its delay and every loop (endless counts once).
double StepLength(const Slot& s) {
    // A delay of 0.5 and 3 loops of 1 second give 3.5. The sum is taken when the tween joins a
    // sequence, so a delay or loop count set afterwards does not move the steps behind it.
    return s.delay + Pass(s) * std::max(1, s.loops);
}

float Mix(float a, float b, float e) {
    // The ends are returned exactly, because a + (b - a) can round to something other than b. The
    // Back eases give e below 0 or above 1, which runs past the ends.
    if (e == 0) return a;
    if (e == 1) return b;
    return a + (b - a) * e;
}

Vector3 Mix(const Vector3& a, const Vector3& b, float e) {
    return {Mix(a.x, b.x, e), Mix(a.y, b.y, e), Mix(a.z, b.z, e)};
}

float Alpha(const GameObject* g) {
    if (g->sprite) return g->sprite->color.a;
    if (g->text) return g->text->color.a;
    return 1;
}

Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                   float u) {
    // Gives p1 at u = 0 and p2 at u = 1; p0 and p3 only bend the curve between them.
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

// Samples the path from the start through every point, and the running length at each sample.
void BuildPath(Slot& s) {
    s.samples.clear();
    s.lengths.clear();
    size_t n = s.points.size() + 1;
    auto point = [&](size_t i) { return i == 0 ? s.from : s.points[i - 1]; };
    if (s.pathType == PathType::Linear || n < 2) {
        for (size_t i = 0; i < n; ++i) s.samples.push_back(point(i));
    } else {
        int resolution = std::max(1, s.resolution);
        for (size_t i = 0; i + 1 < n; ++i) {
            // The first and last segments lack a neighbour on one side, so the end point is used
            // twice. A start and 3 points at resolution 10 make 3 segments of 10 samples, and the
            // last point brings them to 31.
            Vector3 p0 = point(i == 0 ? 0 : i - 1), p1 = point(i), p2 = point(i + 1),
                    p3 = point(std::min(i + 2, n - 1));
            s.samples.push_back(p1);
            for (int k = 1; k < resolution; ++k)
                s.samples.push_back(CatmullRom(p0, p1, p2, p3, float(k) / resolution));
        }
        s.samples.push_back(point(n - 1));
    }
    float total = 0;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        if (i > 0) total += (s.samples[i] - s.samples[i - 1]).magnitude();
        s.lengths.push_back(total);
    }
}

Vector3 PathPoint(const Slot& s, float e) {
    if (e <= 0) return s.samples.front();
    if (e >= 1) return s.samples.back();
    // Looking up by distance keeps the speed even however unevenly the points are spaced. With
    // lengths 0, 3, 7 and e = 0.5 the distance is 3.5, so i is 2 and u is 0.5 / 4 = 0.125. As
    // lengths starts at 0 and the distance is not negative, i is at least 1. A path of no length
    // finds no greater entry and takes the last sample.
    float distance = e * s.lengths.back();
    size_t i = std::upper_bound(s.lengths.begin(), s.lengths.end(), distance) - s.lengths.begin();
    if (i >= s.samples.size()) return s.samples.back();
    float span = s.lengths[i] - s.lengths[i - 1];
    float u = span > 0 ? (distance - s.lengths[i - 1]) / span : 0;
    return Vector3::Lerp(s.samples[i - 1], s.samples[i], u);
}

// Decaying oscillation that starts and ends at 0; the swings below 0 are scaled by elasticity.
float Punch(float t, int vibrato, float elasticity) {
    if (t <= 0 || t >= 1) return 0;
    // vibrato counts half waves. With vibrato 2, t = 0.25 gives 1 * 0.75 = 0.75, and t = 0.75
    // gives -1 * elasticity * 0.25; elasticity 0 removes the swing below the start.
    float wave = std::sin(t * kPi * std::max(1, vibrato));
    if (wave < 0) wave *= elasticity;
    return wave * (1 - t);
}

// Without an object there is nothing to animate; such a tween still takes its time.
void Begin(Slot& s) {
    GameObject* g = s.target;
    if (!g && NeedsTarget(s.kind)) return;
    switch (s.kind) {
        case Kind::Move:
            s.from = g->position();
            break;
        case Kind::LocalMove:
            s.from = g->localPosition;
            break;
        case Kind::LocalMoveX:
            s.from.x = g->localPosition.x;
            break;
        case Kind::LocalMoveY:
            // Scalar kinds keep their numbers in x, so from.x holds a y position here, matching
            // to.x set by LocalMoveY.
            s.from.x = g->localPosition.y;
            break;
        case Kind::Scale:
        case Kind::Punch:
            s.from = g->localScale;
            break;
        case Kind::Rotate:
            s.from.x = g->localRotation;
            break;
        case Kind::Fade:
            s.from.x = Alpha(g);
            break;
        case Kind::Fill:
            s.from.x = g->sprite ? g->sprite->fillAmount : 1;
            break;
        case Kind::Path:
            s.from = s.local ? g->localPosition : g->position();
            break;
        case Kind::Value:
        case Kind::Wait:
        case Kind::Sequence:
            return;
    }
    // The offset is added once, since ApplyAt calls Begin a single time, and later loops reuse the
    // sum. SetRelative has no effect after this point.
    if (s.relative) {
        if (s.kind == Kind::Path)
            for (Vector3& p : s.points) p = p + s.from;
        else
            s.to = s.to + s.from;
    }
    if (s.kind == Kind::Path) BuildPath(s);
}

// Sets the tween's value at fraction `frac` of loop number `loop`.
void Apply(Slot& s, float frac, int loop) {
    // A punch gets the raw fraction because Punch shapes its own curve; an ease set on it is not
    // used.
    float e = s.kind == Kind::Punch
                  ? frac
                  : Evaluate(s.ease == Ease::Unset ? Ease::OutQuad : s.ease, frac);
    Vector3 from = s.from, to = s.to;
    // Each loop starts where the one before ended: from 0 to 10, loop number 2 runs from 20 to 30.
    if (s.loopType == LoopType::Incremental && loop > 0) {
        Vector3 shift = (s.to - s.from) * float(loop);
        from = from + shift;
        to = to + shift;
    }
    GameObject* g = s.target;
    if (!g && NeedsTarget(s.kind)) return;
    switch (s.kind) {
        case Kind::Move:
            g->SetPosition(Mix(from, to, e));
            break;
        case Kind::LocalMove:
            g->localPosition = Mix(from, to, e);
            break;
        case Kind::LocalMoveX:
            g->localPosition.x = Mix(from.x, to.x, e);
            break;
        case Kind::LocalMoveY:
            g->localPosition.y = Mix(from.x, to.x, e);
            break;
        case Kind::Scale:
            g->localScale = Mix(from, to, e);
            break;
        case Kind::Rotate:
            g->localRotation = Mix(from.x, to.x, e);
            break;
        case Kind::Fade:
            if (g->sprite) g->sprite->color.a = Mix(from.x, to.x, e);
            if (g->text) g->text->color.a = Mix(from.x, to.x, e);
            break;
        case Kind::Fill:
            if (g->sprite) g->sprite->fillAmount = Mix(from.x, to.x, e);
            break;
        case Kind::Punch:
            g->localScale = from + s.to * Punch(e, s.vibrato, s.elasticity);
            break;
        case Kind::Path: {
            Vector3 p = PathPoint(s, e);
            if (s.local)
                g->localPosition = p;
            else
                g->SetPosition(p);
            break;
        }
        case Kind::Value:
            // Called without a test, which holds because Value makes a Wait tween when it is given
            // no setter.
            s.setter(Mix(from.x, to.x, e));
            break;
        case Kind::Wait:
        case Kind::Sequence:
            break;
    }
}

bool ApplyAt(uint32_t index, double time);

// Readies the steps for another loop, down through nested sequences. The children's begun flag
// stays set, so each loop replays from the start values taken in the first one.
void RewindSteps(Slot& s) {
    for (Step& step : s.steps) {
        step.done = false;
        if (step.callback) continue;
        if (Slot* child = Get(step.child, step.generation)) {
            child->loopsDone = 0;
            if (child->kind == Kind::Sequence) RewindSteps(*child);
        }
    }
}

// Plays one loop of a sequence up to `time`: every step that has begun by then is set to its
// own time, so time left over past a step's end carries into the steps after it.
bool PlaySteps(uint32_t index, double time) {
    // Callbacks may add steps or kill this sequence, so the slot and the step count are read
    // afresh on each turn. Returns false when the sequence was found dead on the way.
    uint32_t generation = At(index).generation;
    for (size_t i = 0; i < At(index).steps.size(); ++i) {
        Slot& s = At(index);
        if (!s.alive || s.generation != generation) return false;
        Step& step = s.steps[i];
        // Steps are sorted by start time, so the rest lie in the future too.
        if (step.at > time + kTimeSlack) break;
        if (step.done) continue;
        if (step.callback) {
            // Marked before the call: a callback that completes its own sequence plays these steps
            // again, and must not run a second time.
            step.done = true;
            step.callback();
            continue;
        }
        uint32_t child = step.child, childGeneration = step.generation;
        if (!Get(child, childGeneration)) {
            // The child was killed on its own; its time stays in the sequence as a gap.
            step.done = true;
            continue;
        }
        // With two steps of 1 second at 0 and 1, time 1.25 gives the first 1.25, which ends it on
        // its end value, and the second 0.25.
        if (!ApplyAt(child, time - step.at)) continue;
        s.steps[i].done = true;
        // The child is not released, as the next loop may need it, so its callback stays in place
        // and runs once per loop.
        if (Slot* c = Get(child, childGeneration); c && c->onComplete) c->onComplete();
    }
    return true;
}

bool PlaySequence(uint32_t index, double local, bool done) {
    Slot& s = At(index);
    uint32_t generation = s.generation;
    double pass = s.length;
    // The loops that should be over by now. With a pass of 1 second, local 2.25 gives 2: both
    // loops are played to their end, callbacks included, and the third is set to 0.25. On the last
    // call the final loop is left for the PlaySteps below to finish.
    int target = 0;
    if (done)
        target = std::max(1, s.loops) - 1;
    else if (pass > 0)
        target = int(std::floor(local / pass));
    while (At(index).loopsDone < target) {
        // Both tests are needed: a kill made by the last step ends PlaySteps normally, and then
        // only Get shows it.
        if (!PlaySteps(index, pass) || !Get(index, generation)) return done;
        RewindSteps(At(index));
        ++At(index).loopsDone;
    }
    PlaySteps(index, done ? pass : local - target * pass);
    return done;
}

// Sets the tween to `time` seconds after its start (delay included); true when it has ended.
bool ApplyAt(uint32_t index, double time) {
    Slot& s = At(index);
    if (time + kTimeSlack < s.delay) return false;
    if (!s.begun) {
        s.begun = true;
        Begin(s);
    }
    // The slack can let in a time just short of the delay, which would otherwise come out
    // negative.
    double local = std::max(0.0, time - s.delay);
    double pass = Pass(s);
    bool endless = s.loops < 0;
    int loops = std::max(1, s.loops);
    bool done = !endless && local + kTimeSlack >= pass * loops;
    if (s.kind == Kind::Sequence) return PlaySequence(index, local, done);
    // These values stand for the exact end. After 3 loops of 1 second, dividing would give loop 3
    // at fraction 0 and throw the tween back to its start.
    int loop = loops - 1;
    double frac = 1;
    if (!done && pass > 0) {
        loop = int(std::floor(local / pass));
        frac = (local - loop * pass) / pass;
    } else if (endless) {
        loop = 0;
    }
    // Odd loops run back: with 1 second loops, 1.25 is loop 1 at 0.25 and shows fraction 0.75. An
    // even number of loops therefore ends on the start value.
    bool backward = s.loopType == LoopType::Yoyo && loop % 2 == 1;
    Apply(s, float(backward ? 1 - frac : frac), loop);
    return done;
}

// Ends a top-level tween that has run out: its callback runs after it is gone.
void Finish(uint32_t index) {
    // Taken out before the release, so the callback already sees the handle as inactive and does
    // not depend on the slot.
    std::function<void()> callback = std::move(At(index).onComplete);
    Release(index);
    if (callback) callback();
}

uint32_t Root(uint32_t index) {
    while (At(index).parent) index = At(index).parent - 1;
    return index;
}

void KillIndex(uint32_t index, bool complete) {
    // Without complete nothing more is applied and no callback runs.
    Slot& s = At(index);
    if (!s.alive) return;
    if (!complete) {
        Release(index);
        return;
    }
    BusyGuard guard;
    uint32_t generation = s.generation;
    // An endless tween has no end to jump to, so the loop now playing is made its last.
    if (s.loops < 0) s.loops = s.loopsDone + 1;
    ApplyAt(index, StepLength(s));
    // A step or setter run by ApplyAt may have killed the tween already; finishing it again would
    // act on a released slot.
    if (Get(index, generation)) Finish(index);
}

void AddStep(Tween& sequence, double at, Step step, double length) {
    Slot* s = Get(sequence);
    // upper_bound places the step behind those with the same start, so steps that begin together
    // run in the order they were added.
    auto pos = std::upper_bound(s->steps.begin(), s->steps.end(), at,
                                [](double t, const Step& st) { return t < st.at; });
    step.at = at;
    s->steps.insert(pos, std::move(step));
    // A step grows the sequence only if it ends later: a 2 second Join beside a 1 second Append
    // makes the length 2, and the next Append starts there.
    s->length = std::max(s->length, at + length);
}

Step TweenStep(const Tween& t) {
    Step step;
    step.child = t.index;
    step.generation = t.generation;
    return step;
}

// Hands a tween to a sequence; false when either handle is stale or the tween is taken.
Slot* Adopt(const Tween& sequence, const Tween& t) {
    // A tween can have one parent only, or two clocks would drive it.
    Slot* seq = Get(sequence);
    Slot* child = Get(t);
    if (!seq || !child || seq->kind != Kind::Sequence || child->parent || seq == child)
        return nullptr;
    // From here Update skips the child and PlaySteps sets its time. The index is stored plus one,
    // because 0 means top level.
    child->parent = sequence.index + 1;
    return child;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are exact for all curves, and input outside the range is held to them.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // c1 sets how far the Back curves overshoot: OutBack at t = 0.5 is already about 1.09, and
    // InBack there is about -0.09.
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::Unset:
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    }
    return t;
}

Tween& Tween::SetEase(Ease ease) {
    // Like the other setters, this does nothing on a stale handle, so a chain of calls may go on
    // after the tween has ended.
    if (Slot* s = Get(*this)) s->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (Slot* s = Get(*this)) s->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Slot* s = Get(*this)) {
        // Any negative count becomes -1 for endless, and 0 becomes one loop.
        s->loops = loops < 0 ? -1 : std::max(1, loops);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (Slot* s = Get(*this)) s->relative = relative;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (Slot* s = Get(*this)) s->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetTarget(GameObject* target) {
    if (Slot* s = Get(*this)) {
        s->target = target;
        // The array has to follow the slot, since Tweens::Kill searches it and not the slots.
        P().targets[index] = target;
    }
    return *this;
}

void Tween::Kill(bool complete) {
    // On a step this ends just that step and leaves its sequence running, unlike Tweens::Kill,
    // which ends the whole sequence.
    if (Get(*this)) KillIndex(index, complete);
}

bool Tween::IsActive() const {
    return Get(*this) != nullptr;
}

float Tween::Duration() const {
    const Slot* s = Get(*this);
    return s ? float(Pass(*s)) : 0;
}

Tween& Tween::Append(Tween t) {
    if (Slot* child = Adopt(*this, t)) {
        // Remembered as lastStart so that a following Join begins with this tween. After a 1
        // second tween and a 0.5 second interval the next one starts at 1.5.
        double at = Get(*this)->length;
        Get(*this)->lastStart = at;
        AddStep(*this, at, TweenStep(t), StepLength(*child));
    }
    return *this;
}

Tween& Tween::Join(Tween t) {
    if (Slot* child = Adopt(*this, t))
        AddStep(*this, Get(*this)->lastStart, TweenStep(t), StepLength(*child));
    return *this;
}

Tween& Tween::Insert(float at, Tween t) {
    // lastStart is left alone, so a later Join still goes with the last appended step.
    if (Slot* child = Adopt(*this, t))
        AddStep(*this, std::max(0.0f, at), TweenStep(t), StepLength(*child));
    return *this;
}

Tween& Tween::AppendInterval(float seconds) {
    if (Slot* s = Get(*this); s && s->kind == Kind::Sequence) {
        // A Join straight after an interval starts together with the interval, not behind it.
        s->lastStart = s->length;
        s->length += std::max(0.0f, seconds);
    }
    return *this;
}

Tween& Tween::AppendCallback(std::function<void()> callback) {
    if (Slot* s = Get(*this); s && s->kind == Kind::Sequence && callback) {
        Step step;
        step.callback = std::move(callback);
        // Takes no time and leaves lastStart as it was, so a Join after it still pairs with the
        // step before the callback.
        AddStep(*this, s->length, std::move(step), 0);
    }
    return *this;
}

Tween& Tween::PrependInterval(float seconds) {
    if (Slot* s = Get(*this); s && s->kind == Kind::Sequence) {
        double shift = std::max(0.0f, seconds);
        // All steps move by the same amount, which keeps them sorted; lastStart moves along so
        // that Join keeps its partner.
        for (Step& step : s->steps) step.at += shift;
        s->length += shift;
        s->lastStart += shift;
    }
    return *this;
}

namespace Tweens {

Tween Move(GameObject* target, Vector3 world, float duration) {
    Tween t = Make(Kind::Move, target, duration);
    At(t.index).to = world;
    return t;
}

Tween LocalMove(GameObject* target, Vector3 local, float duration) {
    Tween t = Make(Kind::LocalMove, target, duration);
    At(t.index).to = local;
    return t;
}

Tween LocalMoveX(GameObject* target, float x, float duration) {
    Tween t = Make(Kind::LocalMoveX, target, duration);
    At(t.index).to.x = x;
    return t;
}

Tween LocalMoveY(GameObject* target, float y, float duration) {
    Tween t = Make(Kind::LocalMoveY, target, duration);
    At(t.index).to.x = y;
    return t;
}

Tween Scale(GameObject* target, Vector3 scale, float duration) {
    Tween t = Make(Kind::Scale, target, duration);
    At(t.index).to = scale;
    return t;
}

Tween Scale(GameObject* target, float scale, float duration) {
    return Scale(target, Vector3{scale, scale, scale}, duration);
}

Tween Rotate(GameObject* target, float degrees, float duration) {
    Tween t = Make(Kind::Rotate, target, duration);
    At(t.index).to.x = degrees;
    return t;
}

Tween Fade(GameObject* target, float alpha, float duration) {
    Tween t = Make(Kind::Fade, target, duration);
    At(t.index).to.x = alpha;
    return t;
}

Tween FillAmount(GameObject* target, float amount, float duration) {
    Tween t = Make(Kind::Fill, target, duration);
    At(t.index).to.x = amount;
    return t;
}

Tween PunchScale(GameObject* target, Vector3 punch, float duration, int vibrato, float elasticity) {
    Tween t = Make(Kind::Punch, target, duration);
    Slot& s = At(t.index);
    // For a punch this is the size of the swing added to the starting scale, not a scale to arrive
    // at.
    s.to = punch;
    s.vibrato = vibrato;
    s.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return t;
}

Tween Path(GameObject* target, std::vector<Vector3> points, float duration, PathType type, PathMode,
           int resolution, bool local) {
    Tween t = Make(Kind::Path, target, duration);
    Slot& s = At(t.index);
    // Copied into the slot's own vector, rather than moved, to make use of the capacity it kept.
    s.points.assign(points.begin(), points.end());
    s.pathType = type;
    s.resolution = resolution;
    s.local = local;
    return t;
}

Tween Value(float from, float to, float duration, std::function<void(float)> setter) {
    // With no setter the tween only waits, so it still takes its time and runs its callback.
    Tween t = Make(setter ? Kind::Value : Kind::Wait, nullptr, duration);
    Slot& s = At(t.index);
    s.from.x = from;
    s.to.x = to;
    s.setter = std::move(setter);
    return t;
}

Tween Sequence() {
    // The duration stays 0; Pass reads the length built up by the added steps.
    return Make(Kind::Sequence, nullptr, 0);
}

Tween Delay(float seconds, std::function<void()> callback) {
    Tween t = Make(Kind::Wait, nullptr, seconds);
    At(t.index).onComplete = std::move(callback);
    return t;
}

int Kill(GameObject* target, bool complete) {
    // Free slots and tweens with no object hold a null target, so a search for null would match
    // them.
    if (!target) return 0;
    Pool& p = P();
    BusyGuard guard;  // slots released here are not reused by tweens that callbacks make
    int killed = 0;
    // Fixed at the start, so slots added by callbacks are not searched.
    const size_t count = p.slots.size();
    for (size_t i = 0; i < count; ++i) {
        // A callback of a kill may add slots, so the array is read afresh each time.
        i = static_cast<size_t>(std::find(p.targets.begin() + static_cast<std::ptrdiff_t>(i),
                                          p.targets.begin() + static_cast<std::ptrdiff_t>(count),
                                          target) -
                                p.targets.begin());
        if (i == count) break;
        // A step takes its whole sequence with it, so no half-played chain is left behind.
        uint32_t root = Root(static_cast<uint32_t>(i));
        if (!At(root).alive) continue;
        KillIndex(root, complete);
        // A sequence counts once however many of its steps move the object: releasing it clears
        // the targets of its children, so the search does not find them again.
        ++killed;
    }
    return killed;
}

int ActiveCount() {
    int count = 0;
    // Entries may be stale or adopted since the last sweep, so each is checked; steps inside
    // sequences are not counted.
    for (const Entry& e : P().active)
        if (Slot* s = Get(e.index, e.generation); s && !s->parent) ++count;
    return count;
}

void Update(float dt) {
    Pool& p = P();
    // Done before the loop, because removing entries during it would shift the indexes still to be
    // visited.
    std::erase_if(p.active, [](const Entry& e) {
        Slot* s = Get(e.index, e.generation);
        return !s || s->parent;
    });
    BusyGuard guard;
    size_t count = p.active.size();  // tweens made during this pass start next frame
    for (size_t i = 0; i < count; ++i) {
        // Copied, as a callback that makes a tween can reallocate the list.
        Entry e = p.active[i];
        Slot* s = Get(e.index, e.generation);
        if (!s || s->parent) continue;
        s->elapsed += dt;
        // The second test matters when a callback or setter inside ApplyAt has killed the tween,
        // which must then not finish as well.
        if (ApplyAt(e.index, s->elapsed) && Get(e.index, e.generation)) Finish(e.index);
    }
}

void KillAll() {
    Pool& p = P();
    BusyGuard guard;
    // Ends everything where it stands, without running completion callbacks. Children already
    // released with their sequence are skipped.
    for (uint32_t i = 0; i < p.slots.size(); ++i)
        if (At(i).alive) Release(i);
    p.active.clear();
}

}  // namespace Tweens
