#pragma once

#include <string>

// What the lesson does to the board and the HUD, handed to the tutorial controller when the
// game scene makes it: the controller sits below both and cannot reach them itself.
class GuideBoard {
  public:
    static void Connect();

    // Lifts the HUD item a step names above the mask, or puts it back: "TASKCOUNT" the moves
    // emblem, "TASK" the target counters (a level without animals has no speech bubble to lift).
    static void LiftHud(const std::string& item, bool lift);
};
