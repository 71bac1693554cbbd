#pragma once

// The direction a piece must move to complete a line; Up is row + 1, Right column + 1.
enum class OrientationType {
    NONE = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
};

// Moves (row, col) one cell in the direction; NONE stays.
inline void StepToward(OrientationType orientation, int& row, int& col) {
    switch (orientation) {
        case OrientationType::Up:
            ++row;
            break;
        case OrientationType::Down:
            --row;
            break;
        case OrientationType::Left:
            --col;
            break;
        case OrientationType::Right:
            ++col;
            break;
        case OrientationType::NONE:
            break;
    }
}
