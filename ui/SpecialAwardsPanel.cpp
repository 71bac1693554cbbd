/*
 * Offers one randomly drawn prize in return for watching a video. InitUI draws the prize once and
 * shows it, so the player sees beforehand what will be granted. The OK button only starts the
 * video; the prize is handed out by GrantPrize, a separate call that works once per panel and then
 * starts the delayed closing. While the panel lives, RefreshOK keeps the button in step with
 * whether a video can be shown.
 */
#include "ui/SpecialAwardsPanel.h"

#include "level/DataManager.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Random.h"
#include "ui/MapController.h"
#include "ui/PanelFrame.h"
#include "ui/PayManager.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

constexpr int kOrder = 10;

Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

}  // namespace

void SpecialAwardsPanelBase::Awake() {
    Guarded([this] {
        SetAllMemberValue();
        InitUI();
    });
}

void SpecialAwardsPanelBase::SetAllMemberValue() {
    detail.Icon = gameObject->Find("Prize/Icon");
    detail.Count = gameObject->Find("Prize/Count");
    detail.OK_Button = gameObject->Find("OK_Button");
    detail.S_CloseButton = gameObject->Find("Board/S_CloseButton");
}

SpecialAwardsPanel::~SpecialAwardsPanel() {
    if (panel == this) panel = nullptr;
}

// With weights 5, 3 and 2 the sum is 10. A draw of 7 is above 5, so 5 is taken off and the
// remaining 2 falls within the second row's 3.
std::optional<RewardPrize> SpecialAwardsPanel::DrawPrize() {
    const std::vector<RewardTables::BoxPrize> rows = RewardTables::TreasureBox();
    int total = 0;
    for (const auto& row : rows) total += row.weight;
    // An empty table, or one whose weights add up to nothing, has no range to draw from.
    if (total <= 0) return std::nullopt;
    // The upper bound is passed as total + 1 so that total itself can be drawn.
    int r = Random::Range(1, total + 1);
    for (const auto& row : rows) {
        if (r <= row.weight) return row.prize;
        r -= row.weight;
    }
    return std::nullopt;
}

void SpecialAwardsPanel::InitUI() {
    panel = this;
    prize = DrawPrize();
    // Without a prize the icon and number are hidden, and the button stays disabled through
    // RefreshOK.
    detail.Icon->SetActive(prize.has_value());
    detail.Count->SetActive(prize.has_value());
    if (prize) {
        detail.Icon->sprite->path = MapController::RewardIcon(prize->id);
        detail.Count->text->text = "+" + std::to_string(prize->count);
    }
    DataManager::SetLanguageFont(gameObject->Find("Board/Ribbon/Text"), Rgb(255, 252, 240),
                                 Rgb(122, 44, 6), 0.5f, "SpecialAwards_Title", "Public");
    DataManager::SetLanguageFont(gameObject->Find("Message"), Rgb(110, 36, 84), Rgb(255, 255, 255),
                                 0, "SpecialAwards_Text", "Public");
    DataManager::SetLanguageFont(detail.OK_Button->Find("Text"), Rgb(255, 255, 255),
                                 Rgb(34, 96, 10), 0.5f, "AwardCatalogue_Watch", "Public");
    PanelFrame::OnClick(detail.OK_Button.get(), "OnOK_Button", [this] { OnOK_Button(); });
    PanelFrame::OnClick(detail.S_CloseButton.get(), [this] { OnS_CloseButton(); });
    StartCoroutine(RefreshOK(), "SpecialAwardsPanel.RefreshOK");
}

// Checks at once and then every kCheckEvery seconds, because a video may become ready, or stop
// being so, while the panel is open.
Routine SpecialAwardsPanel::RefreshOK() {
    while (true) {
        detail.OK_Button->GetComponent<Button>()->interactable =
            prize.has_value() && !granted && PayManager::IsReady();
        co_await WaitForSeconds(kCheckEvery);
    }
}

void SpecialAwardsPanel::OnOK_Button() {
    // Tested again here because the button's state is only refreshed at intervals.
    if (!prize || granted) return;
    PayManager::ShowVideo("BoxFree");
}

void SpecialAwardsPanel::GrantPrize() {
    if (!prize || granted) return;
    // Set before anything is handed out, so a repeated call returns early; RefreshOK reads it too
    // and does not enable the button again.
    granted = true;
    detail.OK_Button->GetComponent<Button>()->interactable = false;
    MapController::SendReward(prize->id, prize->count);
    BaseUIAnimation::ShowProp({prize->id}, {prize->count}, gameObject);
    StartCoroutine(CloseLater(), "SpecialAwardsPanel.CloseLater");
}

Routine SpecialAwardsPanel::CloseLater() {
    co_await WaitForSeconds(kCloseDelay);
    // ClosePanel takes whichever panel is on top, so it may only be called while that is this one
    // and it is not already leaving.
    if (UI::TopPanel() == this && !exiting()) UI::ClosePanel(true, false);
}

GameObject* SpecialAwardsPanel::BuildTemplate(GameObject* parent) {
    GameObject* root = GameObject::Create("SpecialAwardsPanel", parent);
    GameObject* board = PanelFrame::Board(root, kBoardHeight);
    PanelFrame::Ribbon(board, kBoardHeight, "");
    PanelFrame::CloseButton(board, kBoardHeight);
    GameObject* box =
        PanelFrame::Image(root, "Prize", "Img/ui/slot", {200, 200}, {0, 90, 0}, kOrder);
    PanelFrame::Image(box, "Icon", "", {130, 130}, {0, 10, 0}, kOrder + 1);
    PanelFrame::Label(box, "Count", "", 40, {0, -70, 0}, Rgb(255, 255, 255), Rgb(122, 44, 6), 0.5f,
                      kOrder + 2);
    PanelFrame::Label(root, "Message", "", 32, {0, -80, 0}, Rgb(110, 36, 84), Rgb(255, 255, 255), 0,
                      kOrder)
        ->text->maxWidth = 540;
    PanelFrame::TextButton(root, "OK_Button", "", PanelFrame::Style::Primary, {0, -200, 0});
    // Attached once the children named in SetAllMemberValue have been built.
    root->AddComponent<SpecialAwardsPanel>();
    return root;
}
