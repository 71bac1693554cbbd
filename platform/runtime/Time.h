#pragma once

// The game clock. Game code reads only these values, never the wall clock; the frame loop
// (Engine) advances them by a fixed step of 1/60 s per frame.
struct Time {
    static constexpr double frameStep = 1.0 / 60.0;
    static inline double time = 0;      // seconds of game time at the start of this frame
    static inline float deltaTime = 0;  // seconds since the previous frame
    static inline long frameCount = 0;  // frames run so far
};
