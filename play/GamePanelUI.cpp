#include "play/GamePanelUI.h"

GamePanelUI::GamePanelUI() {
    action = this;
}

GamePanelUI::~GamePanelUI() {
    if (action == this) action = nullptr;
}

Routine GamePanelUI::IESetMovesView(int n, float delay) {
    co_await WaitForSeconds(delay);
    SetMovesText(n);
}

void GamePanelUI::SetMovesText(int n) {
    iShownMoves = n < 0 ? 0 : n;
}
