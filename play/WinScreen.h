#pragma once

#include "platform/runtime/GameObject.h"

class PassLevel;

// The objects of the result screen of a won level, on the shared panel frame: the board with the
// level's ribbon, three star slots with the stars to fill them, the score and best score, the gold
// won, the Next, Exit and free-gold buttons, the dancing mascot, and the templates of the star
// burst, the flying coins and the end-of-level streamers. Built hidden above the screen; the
// result screen's routines of PassLevel bring it in.
class WinScreen {
  public:
    // Canvas orders: under the panel stack's mask, so an unlock panel shows above the screen.
    static constexpr int kOrder = 800;
    // Where the board rests, and where it waits out of view.
    static constexpr float kShownY = 0;
    static constexpr float kHiddenY = 1400;
    static constexpr float kBoardHeight = 820;
    // Where Next moves after a paid video, and how far right it moves when it is alone.
    static constexpr float kNextAloneShift = 150;

    // Builds the screen under the canvas and hands its objects to `level`.
    static void Build(PassLevel& level);
    // A copy of the streamers that fall across the screen when the targets are met.
    static GameObject* Ribbon(GameObject* parent);
    // A copy of a template, placed under `parent` at `at`.
    static GameObject* Copy(const GameObject* original, GameObject* parent, Vector3 at);
};
