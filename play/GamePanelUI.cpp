#include "play/GamePanelUI.h"

Routine GamePanelUI::IESetMovesView(int n, float delay) {
    co_await WaitForSeconds(delay);
    SetMovesText(n);
}

void GamePanelUI::SetMovesText(int n) {
    iShownMoves = n < 0 ? 0 : n;
}

void GamePanelUI::UpdateScoreprogressUI(int star, float progress) {
    iShownStars = star;
    fScoreProgress = progress;
}

void GamePanelUI::SetScoreText(int score) {
    iShownScore = score;
}

void GamePanelUI::DescMoves_Img() {
    bMovesHidden = true;
}
