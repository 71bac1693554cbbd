#pragma once

// The in-level boosters. Only the flag the swap input reads exists until boosters are built.
class SkillLevel {
  public:
    // A booster is armed and waits for its target; the board takes no swap meanwhile.
    static inline bool bskill_spoon_Switch = false;
};
