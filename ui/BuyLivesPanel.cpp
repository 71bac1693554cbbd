/*
 * Shows the lives and the wait for the next one, and sells a refill for gold. InitUI takes one of
 * two courses: with unlimited lives running it shows a toast and closes a frame later, otherwise
 * it starts Tick, which redraws every second and closes the panel once the lives are full. A
 * purchase charges the gold, redraws, refreshes the map and closes. All closing from here goes
 * through CloseIfTop, since timers and button presses can come while another panel is on top.
 */
#include "ui/BuyLivesPanel.h"

#include "level/DataManager.h"
#include "level/Util.h"
#include "profile/UserManager.h"
#include "ui/LevelSceneUI.h"
#include "ui/MapController.h"
#include "ui/PanelFrame.h"
#include "ui/Toast.h"
#include "ui/UI.h"

namespace {

constexpr int kOrder = 10;

Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

// CalcTime is called before getPower, as in ShowLives, so that the lives are read after the time
// has been worked out. Unlimited lives count as full whatever the number held.
bool LivesFull() {
    UserManager::CalcTime();
    return UserManager::getPower() >= DataManager::iLoveMaxAll ||
           UserManager::getLoveInfinite() > 0;
}

}  // namespace

void BuyLivesPanelBase::Awake() {
    Guarded([this] {
        // InitUI uses the references in detail, so they must be filled before it runs.
        SetAllMemberValue();
        InitUI();
    });
}

void BuyLivesPanelBase::SetAllMemberValue() {
    detail.LivesText = gameObject->Find("Heart/LivesText");
    detail.TimeText = gameObject->Find("TimeText");
    detail.buyPower_Button = gameObject->Find("buyPower_Button");
    detail.S_CloseButton = gameObject->Find("Board/S_CloseButton");
}

BuyLivesPanel::~BuyLivesPanel() {
    // Leaves the pointer alone if another panel has since set it to itself.
    if (panel == this) panel = nullptr;
}

void BuyLivesPanel::InitUI() {
    panel = this;
    DataManager::SetLanguageFont(gameObject->Find("Board/Ribbon/Text"), Rgb(255, 252, 240),
                                 Rgb(122, 44, 6), 0.5f, "BuyLives_Title", "Public");
    DataManager::SetLanguageFont(gameObject->Find("Message"), Rgb(110, 36, 84), Rgb(255, 255, 255),
                                 0, "BuyLives_Title2", "Public");
    DataManager::SetLanguageFont(detail.buyPower_Button->Find("Text"), Rgb(255, 255, 255),
                                 Rgb(34, 96, 10), 0.5f, "BuyLives_Refill", "Public");
    detail.buyPower_Button->Find("Price/Text")->text->text = std::to_string(kRefillGold);
    PanelFrame::OnClick(detail.buyPower_Button.get(), "Call_buyPower", [this] { Call_buyPower(); });
    PanelFrame::OnClick(detail.S_CloseButton.get(), [this] { OnS_CloseButton(); });
    ShowLives();
    if (UserManager::getLoveInfinite() > 0) {
        Toast::Show("Toast_LivesInfinite");
        StartCoroutine(CloseOnceOpen(), "BuyLivesPanel.CloseOnceOpen");
        // Tick isn't started on this path; CloseOnceOpen alone ends the panel.
        return;
    }
    StartCoroutine(Tick(), "BuyLivesPanel.Tick");
}

void BuyLivesPanel::ShowLives() {
    const int toNext = UserManager::CalcTime();
    const int lives = UserManager::getPower();
    detail.LivesText->text->text =
        std::to_string(lives) + "/" + std::to_string(DataManager::iLoveMaxAll);
    const bool full = lives >= DataManager::iLoveMaxAll;
    // Sets the text anew on every call, which is why the time can be appended below without piling
    // up from second to second.
    DataManager::SetLanguageFont(detail.TimeText.get(), Rgb(110, 36, 84), Rgb(255, 255, 255), 0,
                                 full ? "BuyLives_Full" : "BuyLives_NextLife", "Public");
    if (!full) detail.TimeText->text->text += " " + LevelSceneUI::Clock(toNext, false);
}

Routine BuyLivesPanel::Tick() {
    // Lives that come back while the panel is open leave nothing to buy.
    const bool fullAtOpen = LivesFull();
    while (true) {
        co_await WaitForSeconds(1);
        ShowLives();
        // A panel opened with full lives stays until the player closes it. One opened with lives
        // missing closes on the first tick that finds them full.
        if (!fullAtOpen) OnRetryt_BUtton();
    }
}

// The panel is on the stack from the next frame on.
Routine BuyLivesPanel::CloseOnceOpen() {
    co_await NextFrame();
    CloseIfTop(false);
}

void BuyLivesPanel::CloseIfTop(bool isShowExit) {
    // ClosePanel isn't told which panel to close, so this one must be on top. With the gold shop
    // above it nothing happens, and a later tick tries again. The exiting check stops a second
    // close while the first is under way.
    if (UI::TopPanel() == this && !exiting()) UI::ClosePanel(isShowExit, false);
}

void BuyLivesPanel::OnRetryt_BUtton() {
    if (LivesFull()) CloseIfTop(true);
}

void BuyLivesPanel::Call_buyPower() {
    // Checked again on the press, because the last life may have come back since the latest tick;
    // no gold is taken then.
    if (LivesFull()) {
        Toast::Show("Toast_LivesFull");
        CloseIfTop(true);
        return;
    }
    // If the maximum were 5 with 2 lives left, 3 would be bought. The price is kRefillGold
    // whatever the number.
    int missing = DataManager::iLoveMaxAll - UserManager::getPower();
    if (missing <= 0) missing = DataManager::iLoveMaxAll;
    if (UserManager::getGold() < kRefillGold) {
        // This panel stays open under the gold shop, so the player can come back and press again.
        UI::OpenPanel(UIPanelType::BuyGold);
        return;
    }
    // The day is part of the key, so later refills on the same day write the same entry again.
    DataManager::SaveDBKey("DB_FirstBuyPower" + Util::GetNowTime_Day(), 1);
    UserManager::buyPower(kRefillGold, missing);
    // Redrawn at once so that the new count shows while the panel closes.
    ShowLives();
    MapController::RefreshMap();
    CloseIfTop(true);
}

// SetAllMemberValue and InitUI find these children by path, such as "Heart/LivesText" and
// "Price/Text", so renaming or moving one means changing the lookup too.
GameObject* BuyLivesPanel::BuildTemplate(GameObject* parent) {
    GameObject* root = GameObject::Create("BuyLivesPanel", parent);
    GameObject* board = PanelFrame::Board(root, kBoardHeight);
    PanelFrame::Ribbon(board, kBoardHeight, "");
    PanelFrame::CloseButton(board, kBoardHeight);
    GameObject* heart =
        PanelFrame::Image(root, "Heart", "Img/loading/heart", {190, 172}, {0, 130, 0}, kOrder);
    PanelFrame::Label(heart, "LivesText", "", 52, {0, 4, 0}, Rgb(255, 255, 255), Rgb(140, 12, 30),
                      0.5f, kOrder + 1);
    PanelFrame::Label(root, "TimeText", "", 32, {0, 5, 0}, Rgb(110, 36, 84), Rgb(255, 255, 255), 0,
                      kOrder)
        ->text->maxWidth = 540;
    PanelFrame::Label(root, "Message", "", 30, {0, -60, 0}, Rgb(110, 36, 84), Rgb(255, 255, 255), 0,
                      kOrder)
        ->text->maxWidth = 540;
    GameObject* button = PanelFrame::TextButton(root, "buyPower_Button", "",
                                                PanelFrame::Style::Primary, {0, -190, 0});
    // Shifted left and limited to 130 wide to keep clear of the coin and price on the right.
    button->Find("Text")->localPosition = {-40, 6, 0};
    button->Find("Text")->text->maxWidth = 130;
    GameObject* price = PanelFrame::Image(button, "Price", "Img/ui/coin", {48, 48}, {58, 6, 0},
                                          button->sortingOrder + 2);
    PanelFrame::Label(price, "Text", "", 34, {44, 0, 0}, Rgb(255, 255, 255), Rgb(34, 96, 10), 0.5f,
                      button->sortingOrder + 3);
    root->AddComponent<BuyLivesPanel>();
    return root;
}
