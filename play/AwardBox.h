#pragma once

#include <string>

#include "platform/runtime/GameObject.h"

// The gift box that floats across a level once in a while: from level 6 on, once an attempt has
// made 5 moves and the board is at rest with no panel open, at most 3 times a day. It drifts in
// from the top right corner, over the board and out at the left in 40 s; a tap on it opens the
// gift box's prize (UIPanelType::SpecialAwards) and removes it. Its touch area never takes a
// candy's place: the board finds its candies under it, so a swap that starts on the box swaps.
class AwardBox final : public Behaviour {
  public:
    static constexpr int kFromLevel = 6;
    static constexpr int kAfterMoves = 5;
    static constexpr int kPerDay = 3;
    static constexpr float kFlight = 40;
    // Boxes shown on a day: this key + the day stamp.
    static inline const std::string kDayKey = "DB_AwardBoxDay";
    static inline const std::string kName = "AwardBox";

    // The watcher of the level, under the game scene's canvas.
    static GameObject* Create(GameObject* canvas);
    // Whether a box is due now.
    static bool Due();

    void Update() override;
    // The tap on the box.
    void OpenSpecialAwards();

  private:
    void Launch();
    bool launched_ = false;
    Ref<GameObject> box_;
};
