/*
 * Adds the gift button and the daily reward marks to the side columns and keeps them in step with
 * the reward state. AddRewardButtons creates them once and fills them in straight away; after that
 * the once-a-second loop of LevelSceneUI calls ShowRewardMarks. The marks are not kept in fields
 * but found by name, so the strings in both methods have to match.
 */
#include "level/DataManager.h"
#include "platform/runtime/Button.h"
#include "profile/UserManager.h"
#include "ui/LevelSceneUI.h"
#include "ui/LotteryPanel.h"
#include "ui/PanelFrame.h"
#include "ui/SignPanel.h"
#include "ui/UI.h"

namespace {

// Just above the side buttons.
constexpr int kMarkOrder = 210;

Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

GameObject* TimeLabel(GameObject* button, const std::string& name) {
    return PanelFrame::Label(button, name, "", 24, {0, -50, 0}, Rgb(255, 255, 255), Rgb(90, 30, 70),
                             0.4f, kMarkOrder + 1);
}

}  // namespace

void LevelSceneUI::AddRewardButtons() {
    GameObject* gift = SideButton(ParentRight, "freebtn", "Img/map/icon_gift", 280,
                                  "OpenAwardCatalogueUI", [this] { OpenAwardCatalogueUI(); });
    TimeLabel(gift, "timetext");
    GameObject* sign = ParentLeft->Find("SignBtn");
    // Sits at the upper right corner of the 100 by 106 button.
    PanelFrame::Image(sign, "SignHongdian", "Img/ui/badge", {30, 30}, {34, 36, 0}, kMarkOrder);
    TimeLabel(ParentLeft->Find("LotterUIBtn"), "LotterTimeText");
    ShowRewardMarks();
}

void LevelSceneUI::OpenAwardCatalogueUI() {
    UI::OpenPanel(UIPanelType::AwardCatalogue);
}

void LevelSceneUI::ShowRewardMarks() {
    ParentLeft->Find("SignBtn/SignHongdian")->SetActive(SignPanel::CanSignToday());
    GameObject* lottery = ParentLeft->Find("LotterUIBtn");
    // Seconds until the wheel is free: 0 enables the button and hides the label, 754 disables it
    // and shows 12:34.
    const int locked = LotteryPanel::LockLeft();
    lottery->GetComponent<Button>()->interactable = locked == 0;
    lottery->Find("LotterTimeText")->SetActive(locked > 0);
    lottery->Find("LotterTimeText")->text->text = Clock(locked, false);
    const int wait = UserManager::GetAdNeedTime();
    GameObject* time = ParentRight->Find("freebtn/timetext");
    time->SetActive(wait > 0);
    time->text->text = Clock(wait, false);
}
