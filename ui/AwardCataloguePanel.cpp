/*
 * Shows a grid of gifts and a button that plays a video for the next one. BuildTemplate creates
 * the children, Awake looks them up by name and then lets InitUI fill in what stays fixed, the
 * prizes and captions. Refresh redraws what changes, from the saved gift number and the ad
 * cool-down; it runs once at set-up, then every second from Countdown and after a tap on the video
 * button. A child renamed in BuildTemplate must be renamed in the lookups too.
 */
#include "ui/AwardCataloguePanel.h"

#include "level/DataManager.h"
#include "level/RewardTables.h"
#include "platform/runtime/Button.h"
#include "profile/UserManager.h"
#include "ui/LevelSceneUI.h"
#include "ui/MapController.h"
#include "ui/PanelFrame.h"
#include "ui/PayManager.h"

namespace {

constexpr float kIntroY = 350;
constexpr float kFirstRowY = 200;
constexpr float kStep = 185;
constexpr float kButtonY = -390;
constexpr int kOrder = 10;

// Takes channels of 0 to 255; the float divisor keeps the division from truncating to 0 or 1.
Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

std::string GiftName(int row) {
    return "Gift" + std::to_string(row);
}

}  // namespace

void AwardCataloguePanelBase::Awake() {
    Guarded([this] {
        SetAllMemberValue();
        InitUI();
    });
}

// Has to run before InitUI, which uses these references. Rows count from 1 and the array from 0,
// so "Gift1" lands in gifts[0]; the array's nine slots are the upper limit for kCatalogueGifts.
void AwardCataloguePanelBase::SetAllMemberValue() {
    for (int row = 1; row <= RewardTables::kCatalogueGifts; ++row)
        detail.gifts[row - 1] = gameObject->Find(GiftName(row));
    detail.ViewAd_Button = gameObject->Find("ViewAd_Button");
    detail.WaitText = gameObject->Find("WaitText");
    detail.S_CloseButton = gameObject->Find("Board/S_CloseButton");
}

AwardCataloguePanel::~AwardCataloguePanel() {
    // Clears the shared pointer only if it still refers to this panel, so a newer instance that
    // has replaced it stays registered.
    if (panel == this) panel = nullptr;
}

void AwardCataloguePanel::InitUI() {
    panel = this;
    for (int row = 1; row <= RewardTables::kCatalogueGifts; ++row) {
        GameObject* cell = detail.gifts[row - 1].get();
        const auto gift = RewardTables::Catalogue(row);
        cell->Find("Icon")->SetActive(gift.has_value());
        cell->Find("num")->SetActive(gift.has_value());
        // A row without a gift keeps its empty slot, with icon and count hidden.
        if (!gift) continue;
        cell->Find("Icon")->sprite->path = MapController::RewardIcon(gift->prize.id);
        cell->Find("num")->text->text = "x" + std::to_string(gift->prize.count);
    }
    const Color title = Rgb(255, 252, 240);
    DataManager::SetLanguageFont(gameObject->Find("Board/Ribbon/Text"), title, Rgb(122, 44, 6),
                                 0.5f, "AwardCatalogue_Title", "Public");
    DataManager::SetLanguageFont(gameObject->Find("Intro"), Rgb(110, 36, 84), Rgb(255, 255, 255), 0,
                                 "AwardCatalogue_Introduce", "Public");
    DataManager::SetLanguageFont(detail.ViewAd_Button->Find("Text"), Rgb(255, 255, 255),
                                 Rgb(34, 96, 10), 0.5f, "AwardCatalogue_Watch", "Public");
    PanelFrame::OnClick(detail.ViewAd_Button.get(), "OnViewAd_Button",
                        [this] { OnViewAd_Button(); });
    PanelFrame::OnClick(detail.S_CloseButton.get(), [this] { OnS_CloseButton(); });
    // Countdown waits a second before its first Refresh, so this call sets the state the panel
    // opens with.
    Refresh();
    StartCoroutine(Countdown(), "AwardCataloguePanel.Countdown");
}

void AwardCataloguePanel::Refresh() {
    const int last = DataManager::GetDBKey("db_AwardCatalogueNumber", 0);
    const bool ready = UserManager::GetAdNeedTime() <= 0;
    // With last = 4, rows 1 to 4 are ticked and row 5 is marked. With last at the final gift,
    // every row is ticked and the mark returns to row 1.
    const int next = last >= RewardTables::kCatalogueGifts ? 1 : last + 1;
    for (int row = 1; row <= RewardTables::kCatalogueGifts; ++row) {
        GameObject* cell = detail.gifts[row - 1].get();
        cell->Find("ok")->SetActive(row <= last);
        cell->Find("Next")->SetActive(row == next);
    }
    // The button and the waiting text share one position, so exactly one of them is active. The
    // button can be visible yet not pressable, when the cool-down is over but PayManager is not
    // ready.
    detail.ViewAd_Button->SetActive(ready);
    detail.ViewAd_Button->GetComponent<Button>()->interactable = ready && PayManager::IsReady();
    detail.WaitText->SetActive(!ready);
    if (!ready) {
        // The caption is set again on each pass because the time is appended to it; otherwise
        // another clock would be added every second.
        DataManager::SetLanguageFont(detail.WaitText.get(), Rgb(110, 36, 84), Rgb(255, 255, 255), 0,
                                     "AwardCatalogue_Wait", "Public");
        detail.WaitText->text->text +=
            " " + LevelSceneUI::Clock(UserManager::GetAdNeedTime(), false);
    }
}

Routine AwardCataloguePanel::Countdown() {
    while (true) {
        co_await WaitForSeconds(1);
        Refresh();
    }
}

void AwardCataloguePanel::OnViewAd_Button() {
    // The button's state may date from a Refresh up to a second ago, so the cool-down is asked
    // again here.
    if (UserManager::GetAdNeedTime() > 0) return;
    PayManager::ShowVideo("AdFree");
    Refresh();
}

GameObject* AwardCataloguePanel::BuildTemplate(GameObject* parent) {
    GameObject* root = GameObject::Create("AwardCataloguePanel", parent);
    GameObject* board = PanelFrame::Board(root, kBoardHeight);
    PanelFrame::Ribbon(board, kBoardHeight, "");
    PanelFrame::CloseButton(board, kBoardHeight);
    PanelFrame::Label(root, "Intro", "", 30, {0, kIntroY, 0}, Rgb(110, 36, 84), Rgb(255, 255, 255),
                      0, kOrder)
        ->text->maxWidth = 540;
    for (int row = 1; row <= RewardTables::kCatalogueGifts; ++row) {
        const int index = row - 1;
        // Three columns centred on x = 0, filled row by row: gift 6 has index 5, giving x = (2 -
        // 1) * 185 = 185 and y = 200 - 1 * 185 = 15.
        const Vector3 at{(index % 3 - 1) * kStep, kFirstRowY - (index / 3) * kStep, 0};
        GameObject* cell =
            PanelFrame::Image(root, GiftName(row), "Img/ui/slot", {160, 160}, at, kOrder);
        // Ordered below the slot and 24 pixels larger, so the glow shows as a rim of 12 pixels on
        // each side.
        PanelFrame::Image(cell, "Next", "Img/sign/day_glow", {184, 184}, {0, 0, 0}, kOrder - 1);
        PanelFrame::Image(cell, "Icon", "", {96, 96}, {0, 14, 0}, kOrder + 1);
        PanelFrame::Label(cell, "num", "", 32, {0, -52, 0}, Rgb(122, 44, 6), Rgb(255, 255, 255),
                          0.4f, kOrder + 2);
        PanelFrame::Image(cell, "ok", "Img/ui/check", {64, 64}, {52, 52, 0}, kOrder + 3);
    }
    PanelFrame::TextButton(root, "ViewAd_Button", "", PanelFrame::Style::Primary, {0, kButtonY, 0});
    PanelFrame::Label(root, "WaitText", "", 34, {0, kButtonY, 0}, Rgb(110, 36, 84),
                      Rgb(255, 255, 255), 0, kOrder)
        ->text->maxWidth = 540;
    root->AddComponent<AwardCataloguePanel>();
    return root;
}
