#pragma once

// The special a piece of a level file starts as (obj field 1); NONE for a plain piece.
enum class CreateSkillType {
    NONE = -1,
    H_SKILL = 1,
    V_SKILL = 2,
    L_SKILL = 3,
    T_SKILL = 4,
    C_SKILL = 7,
};
