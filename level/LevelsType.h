#pragma once

// The kind of a level. A file of type 4 loads as COMMON with the floor flag, so play never sees
// DIBAN itself.
enum class LevelsType {
    NONE = 0,
    COMMON = 1,
    TIGER = 2,
    WOLF = 3,
    DIBAN = 4,
};
