#pragma once

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/StaticInstance.h"

// The in-level overlay. For now it only keeps the move count it shows, so the board can report
// moves to it on its schedule. One per game scene, reached as `action`.
class GamePanelUI : public Behaviour {
  public:
    static inline GamePanelUI* action = nullptr;

    // The move count on display.
    int iShownMoves = 0;

    // Shows the move count after the delay.
    Routine IESetMovesView(int n, float delay);
    void SetMovesText(int n);

    // Until level play lands: the out-of-moves check that opens the extra-moves offer.
    // The out-of-moves offer has been handled.
    bool isOpenLoseBuyStep = false;
    // Shows n after delay when the delay is above 0.1 s, else at once.
    void SetMovesView(int n, float delay);
    Routine OpenResultUI();
    // Until level play lands: end

  private:
    StaticInstance<GamePanelUI> instance_{action, this, "GamePanelUI"};
};
