/*
 * Runs the lottery wheel from payment to prize, with its progress kept in DataManager under keys
 * that mostly end in the day. InitUI fills the wheel from the day's stored order and either offers
 * a payment or resumes a spin already paid for. ActivateTheLuckyDraw starts the Spin coroutine,
 * which turns the wheel until OnStop_Button has drawn a position into result; Spin then lands on
 * it, and RewardOver grants the prize and clears the paid mark. Positions are counted from 0 in
 * the draw and from 1 in GetZPIndex and the child names.
 */
#include "ui/LotteryPanel.h"

#include <algorithm>
#include <cmath>

#include "level/DataManager.h"
#include "level/Decimal.h"
#include "level/TableReader.h"
#include "level/Util.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Tween.h"
#include "profile/SoundController.h"
#include "profile/UserManager.h"
#include "ui/MapController.h"
#include "ui/PanelFrame.h"
#include "ui/PayManager.h"
#include "ui/Toast.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

constexpr float kWheelY = 90;
constexpr float kWheelSize = 540;
constexpr float kIconRadius = 185;
constexpr float kTextRadius = 110;
constexpr float kSubtitleY = -235;
constexpr float kButtonsY = -375;
constexpr int kWheelOrder = 10;
constexpr double kRefreshEvery = 0.5;
constexpr float kPi = 3.14159265f;

Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

// A key that was never stored reads as 0, which the callers take as no spin yet, no lock and
// nothing paid.
int Get(const std::string& key) {
    return DataManager::GetDBKey(key, 0);
}

// Position i (1 to 8) sits at 45 × i degrees, counter-clockwise from the right, while the wheel
// stands at 0: a turn of −(45k + 315)° then brings index k = i − 1 under the pointer at the top.
Vector3 AtAngle(int i, float radius) {
    const float rad = 45.0f * static_cast<float>(i) * kPi / 180;
    return {radius * std::cos(rad), radius * std::sin(rad), 0};
}

// Today's order as stored, when it holds each of the rows 1 to 8 once.
std::optional<std::vector<int>> StoredOrder(const std::string& text) {
    std::vector<int> order;
    for (const std::string& part : TableReader::Split(text, ',')) {
        // RandomList ends its text with a comma, so an empty part is no error.
        if (part.empty()) continue;
        // One part that is no number, lies outside 1 to 8 or repeats an earlier row rejects the
        // whole text, and GetZPIndex then draws a new order.
        auto row = Decimal::Parse(part);
        if (!row || *row < 1 || *row > RewardTables::kWheelPositions ||
            std::count(order.begin(), order.end(), *row))
            return std::nullopt;
        order.push_back(*row);
    }
    if (order.size() != RewardTables::kWheelPositions) return std::nullopt;
    return order;
}

void SetClickable(GameObject* button, bool on) {
    button->GetComponent<Button>()->interactable = on;
    button->sprite->color = on ? Color{1, 1, 1, 1} : Color{0.6f, 0.6f, 0.6f, 1};
}

}  // namespace

void LotteryPanelBase::Awake() {
    // The children must be found before InitUI, which uses them without checking.
    Guarded([this] {
        SetAllMemberValue();
        InitUI();
    });
}

void LotteryPanelBase::SetAllMemberValue() {
    detail.Wheel = gameObject->Find("Wheel");
    detail.Pointer = gameObject->Find("Pointer");
    detail.Subtitle = gameObject->Find("Subtitle");
    detail.ViewAd_Button = gameObject->Find("ViewAd_Button");
    detail.pay_Button = gameObject->Find("pay_Button");
    detail.Stop_Button = gameObject->Find("Stop_Button");
    detail.S_CloseButton = gameObject->Find("Board/S_CloseButton");
}

LotteryPanel::~LotteryPanel() {
    // Another panel may have put itself here in its InitUI, so only the panel's own entry is
    // cleared.
    if (panel == this) panel = nullptr;
}

std::string LotteryPanel::RandomList() {
    std::vector<int> order;
    // Rows already in the list are dropped and drawn again until all eight are there. The upper
    // bound of Range is exclusive, hence the + 1.
    while (order.size() < RewardTables::kWheelPositions) {
        const int row = Random::Range(1, RewardTables::kWheelPositions + 1);
        if (std::find(order.begin(), order.end(), row) == order.end()) order.push_back(row);
    }
    std::string text;
    for (int row : order) text += std::to_string(row) + ",";
    return text;
}

int LotteryPanel::GetZPIndex(int i) {
    // The day is part of the key, so a new day finds no order and draws its own. InitUI and
    // RandomQuanzhong both read the order through this method, which is what ties the pictures on
    // the wheel to the prizes drawn.
    const std::string key = "DB_ZhuanpansResultList" + Util::GetNowTime_Day();
    auto order = StoredOrder(DataManager::GetDBKey(key, std::string()));
    if (!order) {
        const std::string drawn = RandomList();
        DataManager::SaveDBKey(key, drawn);
        // Parsing the text just drawn goes through the same check as a stored one, and
        // RandomList's output meets it, so order holds a value below.
        order = StoredOrder(drawn);
    }
    return (*order)[std::clamp(i, 1, RewardTables::kWheelPositions) - 1];
}

int LotteryPanel::CheckZhuan() {
    const std::string key = "DB_ZhuanpanClickCount" + Util::GetNowTime_Day();
    // The stored count is limited before it is raised, so it stops at 5: a stored 0 gives 1, a
    // stored 4 gives 5, and a stored 5 is cut to 4 and gives 5 again.
    const int c = std::clamp(Get(key), 0, RewardTables::kWeightColumns - 1) + 1;
    DataManager::SaveDBKey(key, c);
    return c;
}

std::vector<int> LotteryPanel::Won(const std::string& today) {
    std::vector<int> won;
    // Parts that are no number, out of range or repeated are skipped, so the size of the result is
    // the number of different positions won. RandomQuanzhong relies on that to tell when all eight
    // are gone.
    for (const std::string& part : TableReader::Split(
             DataManager::GetDBKey("DB_ZhuanpanOldData" + today, std::string()), ','))
        if (auto k = Decimal::Parse(part); k && *k >= 0 && *k < RewardTables::kWheelPositions &&
                                           !std::count(won.begin(), won.end(), *k))
            won.push_back(*k);
    return won;
}

int LotteryPanel::RandomQuanzhong(int c) {
    const std::string today = Util::GetNowTime_Day();
    const std::string key = "DB_ZhuanpanOldData" + today;
    std::vector<int> won = Won(today);
    // With all eight won a new round begins. The stored list must be emptied along with the local
    // one, because the result is appended to the stored text at the end. It also leaves at least
    // one position open for the draw.
    if (won.size() >= RewardTables::kWheelPositions) {
        won.clear();
        DataManager::SaveDBKey(key, std::string());
    }
    // The first four spins of a day use columns 1 to 4; from the fifth on, c is 5 and column 0 is
    // read.
    const int column = c >= RewardTables::kWeightColumns ? 0 : std::max(c, 0);
    // A position won today weighs nothing, so the draw never needs repeating.
    std::vector<int> weights, open;
    int total = 0;
    for (int k = 0; k < RewardTables::kWheelPositions; ++k) {
        const bool isWon = std::count(won.begin(), won.end(), k) > 0;
        // The weight belongs to the prize row that today's order puts at position k, not to the
        // position itself. A missing row weighs 0.
        const auto row = isWon ? std::nullopt : RewardTables::Wheel(GetZPIndex(k + 1));
        weights.push_back(row ? row->weights[column] : 0);
        total += weights.back();
        if (!isWon) open.push_back(k);
    }
    // An even draw among the open positions, which stands only when their weights add up to 0;
    // otherwise the weighted draw below replaces it.
    int result = open[Random::Range(0, static_cast<int>(open.size()))];
    if (total > 0) {
        // Each weight takes its share of the range 0 to total - 1. With weights 10, 0 and 30, r =
        // 15 passes the first and becomes 5, passes the 0, and is below 30, so k = 2 wins. A
        // weight of 0 can never win.
        int r = Random::Range(0, total);
        for (int k = 0; k < RewardTables::kWheelPositions; ++k) {
            if (r < weights[k]) {
                result = k;
                break;
            }
            r -= weights[k];
        }
    }
    const std::string before = DataManager::GetDBKey(key, std::string());
    // The comma goes between entries only: an empty text becomes "3", then "3,5".
    DataManager::SaveDBKey(key, before + (before.empty() ? "" : ",") + std::to_string(result));
    return result;
}

int LotteryPanel::LockLeft() {
    const int next = Get("DB_Lottey_NextTime");
    const int left = next - Util::GetNowTime();
    if (next == 0 || left <= 0) return 0;
    // A time further off than the longest lock can't come from a spin at the present clock. It is
    // replaced by a lock of 300 seconds from now and stored, so that it counts down from there:
    // 5000 seconds left become 300.
    if (left <= kSecondLock) return left;
    DataManager::SaveDBKey("DB_Lottey_NextTime", Util::GetNowTime() + kSecondLock);
    return kSecondLock;
}

void LotteryPanel::InitUI() {
    panel = this;
    // The day is taken once per opening, so the spin count read and raised by this panel stays
    // with the day it was opened on.
    today = Util::GetNowTime_Day();
    for (int i = 1; i <= RewardTables::kWheelPositions; ++i) {
        const auto row = RewardTables::Wheel(GetZPIndex(i));
        GameObject* icon = detail.Wheel->Find("R" + std::to_string(i));
        GameObject* text = detail.Wheel->Find("Text" + std::to_string(i));
        icon->SetActive(row.has_value());
        text->SetActive(row.has_value());
        // A position whose row has no prize shows neither picture nor count.
        if (!row) continue;
        icon->sprite->path = MapController::RewardIcon(row->prize.id);
        text->text->text = "x" + std::to_string(row->prize.count);
    }
    InitLanguageFont();
    PanelFrame::OnClick(detail.ViewAd_Button.get(), "OnViewAd_Button",
                        [this] { OnViewAd_Button(); });
    PanelFrame::OnClick(detail.pay_Button.get(), "Onpay_Button", [this] { Onpay_Button(); });
    PanelFrame::OnClick(detail.Stop_Button.get(), "OnStop_Button", [this] { OnStop_Button(); });
    PanelFrame::OnClick(detail.S_CloseButton.get(), [this] { OnS_CloseButton(); });
    detail.Stop_Button->SetActive(false);
    // A spin paid for earlier starts at once, without a new payment. The stop button is hidden
    // before this, since ActivateTheLuckyDraw shows it again.
    if (Get("DB_Lottey_ChargesPaid") == 1)
        ActivateTheLuckyDraw();
    else
        ShowPayButtons();
}

void LotteryPanel::InitLanguageFont() {
    const int spins = Get("DB_Lottey_DayNumber" + today);
    DataManager::SetLanguageFont(gameObject->Find("Board/Ribbon/Text"), Rgb(255, 252, 240),
                                 Rgb(122, 44, 6), 0.5f, "Lottery_title1", "Public");
    DataManager::SetLanguageFont(detail.Subtitle.get(), Rgb(110, 36, 84), Rgb(255, 255, 255), 0,
                                 spins == 0 ? "Lottery_title2" : "Lottery_title3", "Public");
    DataManager::SetLanguageFont(detail.ViewAd_Button->Find("Text"), Rgb(255, 255, 255),
                                 Rgb(34, 96, 10), 0.5f, "Lottery_Free", "Public");
    DataManager::SetLanguageFont(detail.Stop_Button->Find("Text"), Rgb(255, 255, 255),
                                 Rgb(16, 62, 128), 0.5f, "Lottery_Stop", "Public");
}

void LotteryPanel::ShowPayButtons() {
    // The count holds the spins already stopped today: 0, 1 and 2 offer the video, 3 and more ask
    // for gold.
    const bool byGold = Get("DB_Lottey_DayNumber" + today) > 2;
    detail.pay_Button->SetActive(byGold);
    detail.ViewAd_Button->SetActive(!byGold);
    if (!byGold) StartCoroutine(RefreshViewAd(), "LotteryPanel.RefreshViewAd");
}

Routine LotteryPanel::RefreshViewAd() {
    // Whether a video is ready can change while the panel is open, so the button is brought up to
    // date every half second. A started spin ends the loop.
    while (!spinning) {
        SetClickable(detail.ViewAd_Button.get(), PayManager::IsReady());
        co_await WaitForSeconds(kRefreshEvery);
    }
}

void LotteryPanel::OnViewAd_Button() {
    if (spinning) return;
    // This only asks for the video; the spin itself starts in ActivateTheLuckyDraw.
    PayManager::ShowVideo("lottery");
}

void LotteryPanel::Onpay_Button() {
    if (spinning) return;
    if (UserManager::getGold() < iGold) {
        Toast::Show("Gold_Less");
        return;
    }
    UserManager::delGold(iGold);
    ActivateTheLuckyDraw();
}

void LotteryPanel::ActivateTheLuckyDraw() {
    // One opening resolves one spin, paid once.
    if (spinning || result) return;
    spinning = true;
    // Stored before the wheel turns, so that InitUI finds the payment if this opening never
    // reaches RewardOver.
    DataManager::SaveDBKey("DB_Lottey_ChargesPaid", 1);
    detail.Stop_Button->SetActive(true);
    // The stop takes the place of the pay buttons: the tap that paid must not stop the wheel.
    SetClickable(detail.Stop_Button.get(), false);
    StartCoroutine(EnableStop(), "LotteryPanel.EnableStop");
    detail.ViewAd_Button->SetActive(false);
    detail.pay_Button->SetActive(false);
    GameObject* pointer = detail.Pointer.get();
    // An older tween on the pointer would fight the new swing. The pointer starts at -15 so that
    // the yoyo runs evenly between -15 and 15, without end, until Spin kills it.
    Tweens::Kill(pointer);
    pointer->localRotation = -15;
    Tweens::Rotate(pointer, 15, 0.2f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    StartCoroutine(Spin(), "LotteryPanel.Spin");
}

void LotteryPanel::OnStop_Button() {
    // One spin takes one stop; a second press would count another spin and draw another position.
    if (!spinning || stopPressed) return;
    stopPressed = true;
    const std::string spinsKey = "DB_Lottey_DayNumber" + today;
    // s is the count before this spin: 0 locks the map's button for 120 seconds, 1 for 300, and
    // from 2 on the time is 0, which LockLeft reads as no lock.
    const int s = std::max(Get(spinsKey), 0);
    const int now = Util::GetNowTime();
    DataManager::SaveDBKey("DB_Lottey_NextTime", s == 0   ? now + kFirstLock
                                                 : s == 1 ? now + kSecondLock
                                                          : 0);
    DataManager::SaveDBKey(spinsKey, s + 1);
    SetClickable(detail.Stop_Button.get(), false);
    // Called after the lock time and the count are saved, so that a map reading them finds the new
    // values.
    MapController::RefreshMap();
    const int c = CheckZhuan();
    SoundController::playNow("wheel_rot_end");
    const int k = RandomQuanzhong(c);
    const auto row = RewardTables::Wheel(GetZPIndex(k + 1));
    // A position without a row leaves the default prize; RewardOver grants nothing when the id is
    // 0.
    prize = row ? row->prize : RewardPrize{};
    // Setting result is the signal that ends the turning loop in Spin, so the prize is in place
    // before it.
    result = k;
}

Routine LotteryPanel::EnableStop() {
    co_await WaitForSeconds(kStopDelay);
    // The stop may have been handled during the delay, and the button must then stay off.
    if (!stopPressed) SetClickable(detail.Stop_Button.get(), true);
}

Routine LotteryPanel::Spin() {
    GameObject* wheel = detail.Wheel.get();
    // The result is looked at only between whole turns, so the wheel may run on for up to 1.6
    // seconds after the press. A full turn ends where it began, so setting the angle back to 0
    // doesn't show.
    while (!result) {
        SoundController::playNow("wheel_rot_start");
        wheel->localRotation = 0;
        Tweens::Rotate(wheel, -360, kTurnTime).SetEase(Ease::Linear);
        co_await WaitForSeconds(kTurnTime);
    }
    wheel->localRotation = 0;
    GameObject* pointer = detail.Pointer.get();
    Tweens::Kill(pointer);
    // The pointer swings out and comes to rest in 1.7 seconds, before the shortest landing of 2
    // seconds is over.
    Tweens::Sequence()
        .AppendInterval(1)
        .Append(Tweens::Rotate(pointer, -10, 0.25f))
        .Append(Tweens::Rotate(pointer, 9, 0.25f))
        .Append(Tweens::Rotate(pointer, 0, 0.2f))
        .SetTarget(pointer);
    const int k = *result;
    // Farther positions get more time: 2 seconds for k = 0, 3.4 for k = 7. The turn counts from
    // angle 0: k = 3 sits at 180 degrees and turns by -450, which leaves it at -270, the same as
    // 90, under the pointer.
    const float landing = 2 + 0.2f * static_cast<float>(k);
    Tweens::Rotate(wheel, -(45.0f * static_cast<float>(k) + 315), landing).SetEase(Ease::OutSine);
    co_await WaitForSeconds(landing);
    RewardOver();
    co_await WaitForSeconds(kCloseDelay);
    // The player may have closed this panel or opened another during the delay, and ClosePanel
    // must not hit that one.
    if (UI::TopPanel() == this && !exiting()) UI::ClosePanel(true, false);
}

void LotteryPanel::RewardOver() {
    spinning = false;
    if (prize.id != 0) {
        BaseUIAnimation::ShowProp({prize.id}, {prize.count}, gameObject);
        MapController::SendReward(prize.id, prize.count);
    }
    // Paid for until granted: a spin cut short by the game's end resumes at the next opening.
    DataManager::SaveDBKey("DB_Lottey_ChargesPaid", 0);
    detail.Stop_Button->SetActive(false);
    DataManager::SetLanguageFont(detail.Subtitle.get(), Rgb(110, 36, 84), Rgb(255, 255, 255), 0,
                                 "Lottery_Won", "Public");
}

GameObject* LotteryPanel::BuildTemplate(GameObject* parent) {
    // The child names here are the ones SetAllMemberValue and InitUI look up, so both sides must
    // change together.
    GameObject* root = GameObject::Create("LotteryPanel", parent);
    GameObject* board = PanelFrame::Board(root, kBoardHeight);
    PanelFrame::Ribbon(board, kBoardHeight, "");
    PanelFrame::CloseButton(board, kBoardHeight);
    GameObject* wheel = PanelFrame::Image(root, "Wheel", "Img/lottery/wheel",
                                          {kWheelSize, kWheelSize}, {0, kWheelY, 0}, kWheelOrder);
    for (int i = 1; i <= RewardTables::kWheelPositions; ++i) {
        PanelFrame::Image(wheel, "R" + std::to_string(i), "", {84, 84}, AtAngle(i, kIconRadius),
                          kWheelOrder + 1);
        PanelFrame::Label(wheel, "Text" + std::to_string(i), "", 30, AtAngle(i, kTextRadius),
                          Rgb(255, 255, 255), Rgb(122, 44, 6), 0.5f, kWheelOrder + 2);
    }
    // The hub and the pointer hang on the root, not on the wheel, so they don't turn with it; the
    // pictures and counts above do.
    PanelFrame::Image(root, "Hub", "Img/lottery/hub", {110, 110}, {0, kWheelY, 0}, kWheelOrder + 5);
    PanelFrame::Image(root, "Pointer", "Img/lottery/pointer", {90, 120},
                      {0, kWheelY + kWheelSize / 2 + 10, 0}, kWheelOrder + 6);
    PanelFrame::Label(root, "Subtitle", "", 34, {0, kSubtitleY, 0}, Rgb(110, 36, 84),
                      Rgb(255, 255, 255), 0, 20)
        ->text->maxWidth = 540;
    // The three buttons share one place. ShowPayButtons and ActivateTheLuckyDraw see to it that
    // one of them shows at a time.
    PanelFrame::TextButton(root, "ViewAd_Button", "", PanelFrame::Style::Primary,
                           {0, kButtonsY, 0});
    GameObject* pay = PanelFrame::TextButton(root, "pay_Button", std::to_string(iGold),
                                             PanelFrame::Style::Primary, {0, kButtonsY, 0});
    PanelFrame::Image(pay, "Coin", "Img/ui/coin", {56, 56}, {-70, 6, 0}, pay->sortingOrder + 2);
    // Moves the price to the right to make room for the coin on its left.
    pay->Find("Text")->localPosition.x = 30;
    PanelFrame::TextButton(root, "Stop_Button", "", PanelFrame::Style::Secondary,
                           {0, kButtonsY, 0});
    root->AddComponent<LotteryPanel>();
    return root;
}
