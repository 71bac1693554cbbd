#include "play/GamePanelUI.h"

Routine GamePanelUI::IESetMovesView(int n, float delay) {
    co_await WaitForSeconds(delay);
    SetMovesText(n);
}

void GamePanelUI::SetMovesText(int n) {
    iShownMoves = n < 0 ? 0 : n;
}

// Until level play lands: the out-of-moves check comes with level play.
void GamePanelUI::OpenResultUI() {}
