#pragma once

// The life of a piece on the board. A piece is idle in NONE; every rule that picks, swaps,
// matches or moves a piece asks for NONE unless it says otherwise. MOVEEND, DROP and WAIT are
// never entered; they only take part in the busy tests.
enum class CandyState {
    NONE = 0,
    MOVE = 1,
    MOVING = 2,
    MOVEEND = 3,
    DROP = 4,
    CHANGE = 5,
    REMOVE = 6,
    REMOVING = 7,
    REMOVEEND = 8,
    WAIT = 9,
    WAITREMOVE = 10,
};

// Marked by a match, leaving, or gone: a piece in these states falls no more.
inline bool IsRemoving(CandyState state) {
    return state == CandyState::REMOVE || state == CandyState::REMOVING ||
           state == CandyState::REMOVEEND;
}
