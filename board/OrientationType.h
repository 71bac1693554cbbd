#pragma once

// The direction a piece must move to complete a line; Up is row + 1, Right column + 1.
enum class OrientationType {
    NONE = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
};
