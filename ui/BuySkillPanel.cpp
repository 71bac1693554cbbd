/*
 * Sells a pack of one booster for gold. InitUI takes the booster number from DataManager, and that
 * number as text is the key for everything that follows: the table row, the remark text and the
 * grant. A purchase happens at most once per panel: it locks the button, charges the gold, grants
 * the pack and closes after a short delay. A player short of gold goes to the gold shop while this
 * panel stays open below.
 */
#include "ui/BuySkillPanel.h"

#include "level/DataManager.h"
#include "level/RewardTables.h"
#include "platform/runtime/Button.h"
#include "profile/Put_SkillType.h"
#include "profile/UserManager.h"
#include "ui/MapController.h"
#include "ui/PanelFrame.h"
#include "ui/PayManager.h"
#include "ui/UI.h"

namespace {

constexpr int kOrder = 10;

Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

}  // namespace

void BuySkillPanelBase::Awake() {
    Guarded([this] {
        SetAllMemberValue();
        InitUI();
    });
}

void BuySkillPanelBase::SetAllMemberValue() {
    detail.Icon = gameObject->Find("Slot/Icon");
    detail.Name = gameObject->Find("Name");
    detail.Remark = gameObject->Find("Remark");
    detail.Buy_Button = gameObject->Find("Buy_Button");
    detail.S_CloseButton = gameObject->Find("Board/S_CloseButton");
}

BuySkillPanel::~BuySkillPanel() {
    // Only the panel that still holds the static pointer clears it.
    if (panel == this) panel = nullptr;
}

void BuySkillPanel::InitUI() {
    panel = this;
    // The HUD names the booster; without one the shop offers the first.
    skill = DataManager::OpenBuySkillSwitchIconType;
    // Boosters run from 1 to 8; 0 or 9, for example, falls back to skill_spoon.
    if (skill < 1 || skill > 8) skill = static_cast<int>(Put_SkillType::skill_spoon);
    // Booster 3 gives "3", which picks table row "3" and the text "SKILLREMARK3".
    const std::string key = std::to_string(skill);
    const auto pack = RewardTables::BundleRow(key);
    DataManager::SetLanguageFont(gameObject->Find("Board/Ribbon/Text"), Rgb(255, 252, 240),
                                 Rgb(122, 44, 6), 0.5f, "SKILLBUYTITLE", "Public");
    // Connected before the early return below, so the panel can be closed even when there is no
    // pack to offer.
    PanelFrame::OnClick(detail.S_CloseButton.get(), [this] { OnS_CloseButton(); });
    detail.Buy_Button->SetActive(pack.has_value());
    if (!pack || pack->prizes.empty()) return;
    // Only the first prize is pictured, with its own count.
    detail.Icon->sprite->path = MapController::RewardIcon(pack->prizes.front().id);
    gameObject->Find("Slot/Count")->text->text = "x" + std::to_string(pack->prizes.front().count);
    DataManager::SetLanguageFont(detail.Name.get(), Rgb(122, 44, 6), Rgb(255, 255, 255), 0,
                                 pack->nameKey, "Public");
    DataManager::SetLanguageFont(detail.Remark.get(), Rgb(110, 36, 84), Rgb(255, 255, 255), 0,
                                 "SKILLREMARK" + key, "Public");
    detail.Buy_Button->Find("Text")->text->text = std::to_string(pack->money);
    PanelFrame::OnClick(detail.Buy_Button.get(), "OnBuy_Button", [this] { OnBuy_Button(); });
}

void BuySkillPanel::OnBuy_Button() {
    const auto pack = RewardTables::BundleRow(std::to_string(skill));
    // The flag turns away further presses during the delay before closing, so the pack can't be
    // charged twice.
    if (!pack || bought) return;
    if (UserManager::getGold() < pack->money) {
        // The flag is still unset here, so after a visit to the gold shop the button works as
        // before.
        UI::OpenPanel(UIPanelType::BuyGold);
        return;
    }
    // Set before the gold is taken, so no later press gets past the check above.
    bought = true;
    detail.Buy_Button->GetComponent<Button>()->interactable = false;
    UserManager::delGold(pack->money);
    // The same key as the row the price came from, so what is granted matches what was charged.
    PayManager::PayGive(std::to_string(skill));
    StartCoroutine(CloseLater(), "BuySkillPanel.CloseLater");
}

Routine BuySkillPanel::CloseLater() {
    co_await WaitForSeconds(kCloseDelay);
    // During the delay the player may have closed the panel or another may have opened above it.
    // ClosePanel would then hit the wrong panel or close twice.
    if (UI::TopPanel() == this && !exiting()) UI::ClosePanel(true, false);
}

// Icon and texts start empty and are filled by InitUI, which finds them by the names given here.
GameObject* BuySkillPanel::BuildTemplate(GameObject* parent) {
    GameObject* root = GameObject::Create("BuySkillPanel", parent);
    GameObject* board = PanelFrame::Board(root, kBoardHeight);
    PanelFrame::Ribbon(board, kBoardHeight, "");
    PanelFrame::CloseButton(board, kBoardHeight);
    GameObject* slot =
        PanelFrame::Image(root, "Slot", "Img/ui/slot", {190, 190}, {0, 120, 0}, kOrder);
    PanelFrame::Image(slot, "Icon", "", {130, 130}, {0, 10, 0}, kOrder + 1);
    PanelFrame::Label(slot, "Count", "", 38, {0, -66, 0}, Rgb(255, 255, 255), Rgb(122, 44, 6), 0.5f,
                      kOrder + 2);
    PanelFrame::Label(root, "Name", "", 38, {0, -20, 0}, Rgb(122, 44, 6), Rgb(255, 255, 255), 0,
                      kOrder)
        ->text->maxWidth = 540;
    PanelFrame::Label(root, "Remark", "", 28, {0, -80, 0}, Rgb(110, 36, 84), Rgb(255, 255, 255), 0,
                      kOrder)
        ->text->maxWidth = 540;
    GameObject* buy =
        PanelFrame::TextButton(root, "Buy_Button", "", PanelFrame::Style::Primary, {0, -195, 0});
    // Moved right so that the price and the coin to its left share the button.
    buy->Find("Text")->localPosition = {26, 6, 0};
    PanelFrame::Image(buy, "Coin", "Img/ui/coin", {48, 48}, {-56, 6, 0}, buy->sortingOrder + 2);
    root->AddComponent<BuySkillPanel>();
    return root;
}
