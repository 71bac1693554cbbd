#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/runtime/Vector.h"

class GameObject;

// Easing curves. Unset is the tween's default (out-quad).
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

enum class LoopType { Restart, Yoyo, Incremental };
enum class PathType { Linear, CatmullRom };
enum class PathMode { Full3D, TopDown2D };

float Evaluate(Ease ease, float t);  // t in [0, 1]

// Handle of a running tween or sequence. Tweens are bound to their target object and die with it.
// Leftover time of a frame carries into the next step of a sequence, so a chain of steps lasts
// exactly the sum of its durations.
class Tween {
  public:
    Tween() = default;
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
    Tween& SetRelative(bool relative = true);  // the end value is an offset from the start value
    Tween& OnComplete(std::function<void()> callback);
    Tween& SetTarget(GameObject* target);  // for kill-by-target of sequences and value tweens
    // Ends the tween; with complete, it jumps to its end value and runs its callback.
    void Kill(bool complete = false);
    bool IsActive() const;
    float Duration() const;  // one loop, delay excluded

    // Sequences (a Tween made by Tweens::Sequence()).
    Tween& Append(Tween t);
    Tween& Join(Tween t);  // runs together with the last appended step
    Tween& Insert(float at, Tween t);
    Tween& AppendInterval(float seconds);
    Tween& AppendCallback(std::function<void()> callback);
    Tween& PrependInterval(float seconds);

    uint32_t index = 0, generation = 0;
};

// Creating tweens. Each starts on the frame it is created (after its delay) and advances with
// the frame loop; positions are world or local as named.
namespace Tweens {
Tween Move(GameObject* target, Vector3 world, float duration);
Tween LocalMove(GameObject* target, Vector3 local, float duration);
Tween LocalMoveX(GameObject* target, float x, float duration);
Tween LocalMoveY(GameObject* target, float y, float duration);
Tween Scale(GameObject* target, Vector3 scale, float duration);
Tween Scale(GameObject* target, float scale, float duration);
Tween Rotate(GameObject* target, float degrees,
             float duration);                                 // local rotation about the view axis
Tween Fade(GameObject* target, float alpha, float duration);  // sprite or text alpha
Tween FillAmount(GameObject* target, float amount, float duration);
Tween PunchScale(GameObject* target, Vector3 punch, float duration, int vibrato = 10,
                 float elasticity = 1);
// Along a path through the points, starting from the current position (world, or local when
// `local`). Catmull-Rom passes through every point; resolution is the samples per segment.
Tween Path(GameObject* target, std::vector<Vector3> points, float duration,
           PathType type = PathType::CatmullRom, PathMode mode = PathMode::Full3D,
           int resolution = 10, bool local = false);
// A number from `from` to `to`, handed to `setter` each frame.
Tween Value(float from, float to, float duration, std::function<void(float)> setter);
Tween Sequence();
Tween Delay(float seconds, std::function<void()> callback);  // a callback after a delay

// Kills every tween and sequence whose target is the object; returns how many.
int Kill(GameObject* target, bool complete = false);
int ActiveCount();
// Frame loop: advances every tween by dt seconds.
void Update(float dt);
void KillAll();
}  // namespace Tweens
