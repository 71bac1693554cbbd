/*
 * Wires the tutorial controller to the board and the HUD by filling the hooks of Guide::board with
 * small functions. Hooks that need a controller or the HUD look it up when they are called, not
 * when they are set, and do nothing or return a default if it is absent. SettleTick drives one
 * tick of the board: pieces drop first, then matches are checked, and its result comes from
 * PassLevel, or is true without one.
 */
#include "board/GuideBoard.h"

#include "board/CandySpawner.h"
#include "board/DropController.h"
#include "board/RemoveControlle.h"
#include "level/Guide.h"
#include "level/GuideUI.h"
#include "play/GamePanelUI.h"
#include "play/PassLevel.h"
#include "ui/UI.h"
#include "ui/UIPanelType.h"

namespace {

// HUD items rise from their own orders (about 500) to just over the lesson's mask.
constexpr int kHudLift = 510;

void Shift(GameObject* object, bool lift) {
    if (!object) return;
    // The object's own order tells whether it is already lifted, so a repeated call changes
    // nothing. An item at 500 goes to 1010 on the first lift; without this test a second would
    // take it to 1520.
    const bool lifted = object->sortingOrder >= GuideUI::kMaskOrder;
    if (lift != lifted) UI::ShiftOrders(object, lift ? kHudLift : -kHudLift);
}

}  // namespace

void GuideBoard::Connect() {
    Guide::board.SettleTick = [] {
        if (DropController* drop = DropController::Controlle) drop->_DropAndSpawn();
        if (RemoveControlle* rules = RemoveControlle::Controlle) rules->_CheckRemove();
        return !PassLevel::action || PassLevel::action->isCanUseSkill(true);
    };
    Guide::board.LiftCells = [](bool lift) {
        if (CandySpawner* spawner = CandySpawner::spawn) {
            if (lift)
                spawner->GuideEnhanceSprite();
            else
                spawner->GuideRestoreSprite();
        }
    };
    Guide::board.ShowBoardMask = [](bool show) {
        if (CandySpawner* spawner = CandySpawner::spawn) spawner->ShowGuideMask(show);
    };
    Guide::board.MakeHand = []() -> GameObject* {
        return CandySpawner::spawn ? CandySpawner::spawn->MakeGuideHand() : nullptr;
    };
    Guide::board.LiftHud = LiftHud;
    Guide::board.OpenHint = [] { UI::OpenPanel(UIPanelType::Hint); };
    Guide::board.PanelOpen = [] { return UI::GetUICount() > 0; };
}

void GuideBoard::LiftHud(const std::string& item, bool lift) {
    GamePanelUI* hud = GamePanelUI::action;
    if (!hud) return;
    if (item == "TASKCOUNT") {
        Shift(hud->ImgMovesBg, lift);
        Shift(hud->Moves_Img.get(), lift);
    } else if (item == "TASK") {
        Shift(hud->CenterBG ? hud->CenterBG->parent() : nullptr, lift);
    }
}
