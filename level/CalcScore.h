#pragma once

// Point values of the board and the combo counter of the current move.
class CalcScore {
  public:
    // Productive match passes since the swap, plus one; capped at 13.
    static inline int _iCombo = 1;
};
