#pragma once

// The eight boosters the player can hold: five used during a level, three chosen before it;
// NONE when no booster is meant.
enum class Put_SkillType {
    NONE = 0,
    skill_spoon = 1,
    skill_dropper = 2,
    skill_brush = 3,
    skill_xipai = 4,
    skill_cream = 5,
    play1 = 6,
    play2 = 7,
    play3 = 8,
};
