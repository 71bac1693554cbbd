#pragma once

// The special kind a piece carries. The numbers are stored nowhere, but the level file's
// "RemainMoveChangeSkill" names and the create-skill numbers map onto them.
enum class SkillType {
    NONE = 0,
    F_SKILL = 1,
    H_SKILL = 2,
    V_SKILL = 3,
    CROSS_SKILL = 4,
    RANDOM_C_H_V_SKILL = 5,
    METER_SKILL = 6,
    H3_SKILL = 7,
    V3_SKILL = 8,
    L_SKILL = 9,
    T_SKILL = 10,
    CROSS_H3_SKILL = 11,
    T_C_SKILL = 12,
    L_C_SKILL = 13,
    X_5_SKILL = 14,
    C_5_SKILL = 15,
    C_C_SKILL = 16,
    C_SKILL = 17,
};
