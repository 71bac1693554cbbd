#pragma once

#include <functional>

class Renderer;

// The frame loop. One frame: input, then every active behaviour's Update (Start first for new
// ones), then due routines, then tweens, then drawing; then the end-of-frame flush (objects
// destroyed, scene loads). Game time advances by exactly 1/60 s per frame.
class Engine {
  public:
    // Runs one frame, or `frames` frames, without sleeping.
    static void Step(int frames = 1);
    // Runs frames until `seconds` of game time have passed (rounded up to whole frames).
    static void Advance(double seconds);
    // The whole frames that `seconds` of game time take, rounded up: 0 for no time, a negative
    // time or not a number, and at most the largest long.
    static long FramesFor(double seconds);
    // Steps until the predicate holds or `maxSeconds` of game time pass; true when it held.
    static bool AdvanceUntil(const std::function<bool()>& predicate, double maxSeconds);
    // Destroys every object (kept-alive ones too), routine and tween, and sets the clock to 0.
    static void Reset();

    // The renderer that draws each frame; none when headless without output.
    static void SetRenderer(Renderer* renderer);
    static Renderer* renderer();
    // Called at the start of each frame to gather input; returns false to quit.
    static void SetInputPump(std::function<bool()> pump);
    static bool quitRequested();
    static void RequestQuit();
};
