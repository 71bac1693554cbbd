#include "play/GamePanelUI.h"

#include <algorithm>

#include "level/LevelManager.h"
#include "play/PassLevel.h"
#include "ui/UI.h"

Routine GamePanelUI::IESetMovesView(int n, float delay) {
    co_await WaitForSeconds(delay);
    SetMovesText(n);
    // Until level play lands
    if (n <= 0) StartCoroutine(OpenResultUI(), "GamePanelUI.OpenResultUI");
    // Until level play lands: end
}

void GamePanelUI::SetMovesText(int n) {
    iShownMoves = n < 0 ? 0 : n;
}

// Until level play lands
void GamePanelUI::SetMovesView(int n, float delay) {
    if (delay > 0.1f)
        StartCoroutine(IESetMovesView(n, delay), "GamePanelUI.IESetMovesView");
    else
        SetMovesText(n);
}

Routine GamePanelUI::OpenResultUI() {
    co_await WaitForSeconds(0.1);
    if (PassLevel::isWinFlag) co_return;
    co_await WaitForSeconds(0.01);
    while (PassLevel::action && !PassLevel::action->isCanUseSkill(true))
        co_await WaitForSeconds(0.2);
    if (LevelManager::iNowMove > 0 || PassLevel::isWinFlag || isOpenLoseBuyStep) co_return;
    isOpenLoseBuyStep = true;
    PassLevel* play = PassLevel::action;
    if (!play) co_return;
    play->CheckLoseType();
    bool met = true;
    for (const LevelManager::LevelObject& target : LevelManager::ObjTarget)
        met = met && play->RemainingTarget(target.key, target.value) == 0;
    if (met) co_return;
    std::vector<UIPanelType> open = UI::OpenPanelTypes();
    if (std::find(open.begin(), open.end(), UIPanelType::LoseBuyStep) == open.end())
        UI::OpenPanel(UIPanelType::LoseBuyStep);
}
// Until level play lands: end
