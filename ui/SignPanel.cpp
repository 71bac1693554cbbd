/*
 * Shows a run of seven daily prizes and pays out the next one on request. InitUI takes the day
 * stamp, InitData turns the stored keys into isSigned and count, and InitDay draws the cells from
 * them, so that order matters. A tap on the continue button starts ContinueRoutine, which lets
 * ClickSign claim the one day that is due, waits, and closes the panel. The progress is kept in
 * DataManager's keys; count is the panel's own view of it and can differ from the stored number
 * once day 7 is claimed.
 */
#include "ui/SignPanel.h"

#include "level/DataManager.h"
#include "level/RewardTables.h"
#include "level/Util.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Tween.h"
#include "profile/SoundController.h"
#include "ui/MapController.h"
#include "ui/PanelFrame.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

constexpr float kCellWidth = 170;
constexpr float kCellHeight = 200;
constexpr float kColumnStep = 190;
constexpr float kFirstRowY = 230;
constexpr float kRowStep = 215;
// The last day has its own wide cell below the two rows of three.
constexpr float kLastDayY = -195;
constexpr float kLastDayWidth = 560;
constexpr float kLastDaySpacing = 170;
constexpr float kContinueY = -360;
constexpr Vector2 kIconSize{100, 100};
constexpr int kCellOrder = 10;

Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

// The cell's object name, used both to build it and to find it again, so the two cannot drift
// apart.
std::string DayName(int day) {
    return "btn" + std::to_string(day);
}

// Days 1 to 6 fill a grid of three columns, day 7 stands alone. For day 5 the index is 4: column 4
// % 3 - 1 = 0 gives x 0, and row 4 / 3 = 1 gives y 230 - 215 = 15.
Vector3 CellPlace(int day) {
    if (day == RewardTables::kSignDays) return {0, kLastDayY, 0};
    const int index = day - 1;
    return {(index % 3 - 1) * kColumnStep, kFirstRowY - (index / 3) * kRowStep, 0};
}

// The suffixes of a cell's prize slots: "" for days 1 to 6, "1" to "3" for day 7.
std::vector<std::string> Slots(int day) {
    if (day < RewardTables::kSignDays) return {""};
    return {"1", "2", "3"};
}

// The cell must have the slot's "Image" and "num" children, so slot has to come from Slots for the
// same day.
void ShowPrize(GameObject* cell, const std::string& slot, const RewardPrize& prize) {
    cell->Find("Image" + slot)->sprite->path = MapController::RewardIcon(prize.id);
    cell->Find("num" + slot)->text->text = "x" + std::to_string(prize.count);
}

GameObject* BuildCell(GameObject* calendar, int day) {
    const bool last = day == RewardTables::kSignDays;
    const Vector2 size{last ? kLastDayWidth : kCellWidth, last ? 190.0f : kCellHeight};
    const std::string art = last ? "Img/sign/day7" : "Img/sign/day";
    GameObject* cell =
        PanelFrame::Image(calendar, DayName(day), art, size, CellPlace(day), kCellOrder);
    // The glow is 24 larger than the cell and one order beneath it, so it shows as a rim 12 wide
    // on each side. It stays hidden until Highlight turns it on.
    PanelFrame::Image(cell, "Glow", art + "_glow", Vector2{size.x + 24, size.y + 24}, {0, 0, 0},
                      kCellOrder - 1)
        ->SetActive(false);
    PanelFrame::Label(cell, "Day", "", 28, {0, size.y / 2 - 26, 0}, Rgb(255, 255, 255),
                      Rgb(150, 60, 20), 0.4f, kCellOrder + 1)
        ->text->maxWidth = size.x - 20;
    const std::vector<std::string> slots = Slots(day);
    for (size_t i = 0; i < slots.size(); ++i) {
        // The three prizes of day 7 land at x -170, 0 and 170; a single prize stays in the middle.
        const float x = last ? (static_cast<float>(i) - 1) * kLastDaySpacing : 0;
        PanelFrame::Image(cell, "Image" + slots[i], "", kIconSize, {x, 2, 0}, kCellOrder + 2);
        PanelFrame::Label(cell, "num" + slots[i], "", 32, {x, -size.y / 2 + 32, 0}, Rgb(122, 44, 6),
                          Rgb(255, 255, 255), 0.4f, kCellOrder + 3);
    }
    // The overlay for a claimed day covers the prize and its number, so its order is above both.
    GameObject* ok = PanelFrame::Image(cell, "ok", art + "_done", size, {0, 0, 0}, kCellOrder + 4);
    PanelFrame::Image(ok, "Image (1)", "Img/ui/check", {84, 84}, {size.x / 2 - 34, 30, 0},
                      kCellOrder + 5);
    ok->SetActive(false);
    return cell;
}

}  // namespace

void SignPanelBase::Awake() {
    Guarded([this] {
        SetAllMemberValue();
        InitUI();
    });
}

void SignPanelBase::SetAllMemberValue() {
    // Days count from 1 and the array from 0. The array holds seven entries, so kSignDays must not
    // grow past that without it.
    for (int day = 1; day <= RewardTables::kSignDays; ++day)
        detail.days[day - 1] = gameObject->Find("Calendar/" + DayName(day));
    detail.Continue_Button = gameObject->Find("Continue_Button");
    detail.S_CloseButton = gameObject->Find("Board/S_CloseButton");
}

SignPanel::~SignPanel() {
    // A newer calendar may already own the static pointer, and then it is left alone.
    if (panel == this) panel = nullptr;
}

// A day counts as claimed if either of its own two keys is 1, or if it is not later than the last
// claimed day. The second test compares the stamps as text, so it needs stamps that sort in date
// order.
bool SignPanel::ClaimedToday(const std::string& today) {
    if (DataManager::GetDBKey("DB_GGQianDaoBooL" + today, 0) == 1 ||
        DataManager::GetDBKey("DB_Sgin_" + today, 0) == 1)
        return true;
    // A clock set back to a day before the last claim finds that day claimed.
    const std::string last = DataManager::GetDBKey(kLastDayKey, std::string());
    return !last.empty() && today <= last;
}

bool SignPanel::CanSignToday() {
    return !ClaimedToday(Util::GetNowTime_Day());
}

void SignPanel::InitUI() {
    panel = this;
    DataManager::isOpenSign = true;
    // Taken once and kept: a calendar left open past midnight still claims for the day on which it
    // was opened.
    today = Util::GetNowTime_Day();
    InitData();
    InitDay();
    InitLanguageFont();
    PanelFrame::OnClick(detail.Continue_Button.get(), "OnContinue_Button",
                        [this] { OnContinue_Button(); });
    PanelFrame::OnClick(detail.S_CloseButton.get(), [this] { OnS_CloseButton(); });
}

void SignPanel::InitData() {
    isSigned = ClaimedToday(today);
    // The run breaks when neither today nor yesterday is claimed. With the last claim three days
    // ago, yesterday's stamp is later than the stored one, so the count goes back to 0.
    if (!isSigned && !ClaimedToday(Util::GetLast_Day()))
        DataManager::SaveDBKey("DB_GGQianDaoCount", 0);
    count = DataManager::GetDBKey("DB_GGQianDaoCount", 0);
    // A stored count outside a run's days starts the run again.
    if (count < 0 || count >= RewardTables::kSignDays) {
        count = 0;
        DataManager::SaveDBKey("DB_GGQianDaoCount", 0);
    }
    // Claiming day 7 stores 0, which alone would draw an empty calendar for the rest of that day.
    // Six stands for the full run here; the stored value remains 0.
    if (count == 0 && isSigned) count = 6;
}

void SignPanel::InitDay() {
    // The stored number is read again because InitData may have raised count to 6 without saving
    // it.
    const int stored = DataManager::GetDBKey("DB_GGQianDaoCount", 0);
    for (int day = 1; day <= RewardTables::kSignDays; ++day) {
        GameObject* cell = detail.days[day - 1].get();
        const std::vector<RewardPrize> prizes = RewardTables::SignDay(day);
        const std::vector<std::string> slots = Slots(day);
        for (size_t i = 0; i < slots.size(); ++i) {
            // A slot for which the table has no prize is hidden, picture and number alike.
            if (i < prizes.size()) ShowPrize(cell, slots[i], prizes[i]);
            cell->Find("Image" + slots[i])->SetActive(i < prizes.size());
            cell->Find("num" + slots[i])->SetActive(i < prizes.size());
        }
        // Days 1 to 6 are ticked up to count. Day 7 must tell two cases with count 6 apart: a
        // stored 6 means day 6 was the last claim, so no tick; a stored 0 with today claimed means
        // day 7 is done.
        const bool ticked =
            day < RewardTables::kSignDays ? count >= day : count == 6 && stored != 6 && isSigned;
        cell->Find("ok")->SetActive(ticked);
        Highlight(day, false);
    }
    // The due cell is the one after count: 0 lights day 1, 6 lights day 7. Nothing is lit once
    // today is claimed.
    if (!isSigned) Highlight(count > 5 ? RewardTables::kSignDays : count + 1, true);
    detail.Continue_Button->SetActive(!isSigned);
}

void SignPanel::InitLanguageFont() {
    DataManager::SetLanguageFont(gameObject->Find("Board/Ribbon/Text"), Rgb(255, 252, 240),
                                 Rgb(122, 44, 6), 0.5f, "Sign", "Public");
    for (int day = 1; day <= RewardTables::kSignDays; ++day)
        DataManager::SetLanguageFont(detail.days[day - 1]->Find("Day"), Rgb(255, 255, 255),
                                     Rgb(150, 60, 20), 0.4f, "Sign_Day" + std::to_string(day),
                                     "Public");
    DataManager::SetLanguageFont(detail.Continue_Button->Find("Text"), Rgb(255, 255, 255),
                                 Rgb(34, 96, 10), 0.5f, "Sign_In", "Public");
}

// The next cell glows and breathes ("add"); a claimed one stops ("none").
void SignPanel::Highlight(int day, bool on) {
    GameObject* cell = detail.days[day - 1].get();
    cell->Find("Glow")->SetActive(on);
    // Stopping the old tween and resetting the scale keeps a cell from staying enlarged when its
    // pulse is cut off midway, and keeps two pulses from running at once.
    Tweens::Kill(cell);
    cell->localScale = {1, 1, 1};
    if (on) Tweens::Scale(cell, 1.06f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

void SignPanel::OnContinue_Button() {
    // Switched off at once, since the claim comes only after a wait and a second tap would start a
    // second routine.
    detail.Continue_Button->GetComponent<Button>()->interactable = false;
    StartCoroutine(ContinueRoutine(), "SignPanel.OnContinue_Button");
}

Routine SignPanel::ContinueRoutine() {
    co_await WaitForSeconds(DataManager::btnAnimationTime);
    // Offers each day in turn and lets ClickSign refuse the wrong ones. With count 2, days 1 and 2
    // are refused and day 3 is claimed, which ends the loop.
    for (int day = 1; day <= RewardTables::kSignDays; ++day)
        if (ClickSign(day)) break;
    // Leaves the tick and the prizes on view before the panel goes.
    co_await WaitForSeconds(kCloseDelay);
    DataManager::bOpenSign = true;
    // Only this panel: one opened above it in the meantime stays.
    if (UI::TopPanel() == this && !exiting()) UI::ClosePanel(true, false);
}

bool SignPanel::ClickSign(int iDay) {
    // Because count is not raised after a claim, it is the stored claim that stops a second call
    // for the same day.
    if (ClaimedToday(today) || iDay != count + 1) return false;
    // The claim is recorded before the prizes are sent, so a run cut short in between cannot grant
    // the day twice.
    DataManager::SaveDBKey("DB_GGQianDaoBooL" + today, 1);
    DataManager::SaveDBKey(kLastDayKey, today);
    isSigned = true;
    SoundController::playNow("ui_reward_7days");
    GameObject* cell = detail.days[iDay - 1].get();
    GameObject* ok = cell->Find("ok");
    ok->SetActive(true);
    GameObject* tick = ok->Find("Image (1)");
    // The punch starts from the normal size whatever scale the tick had.
    tick->localScale = {1, 1, 1};
    Tweens::PunchScale(tick, {0.2f, 0.2f, 1}, 1, 5, 0.7f);
    // Claiming day 3 with count 2 stores 3; claiming day 7 stores 0, so the next day starts a new
    // run.
    DataManager::SaveDBKey("DB_GGQianDaoCount", iDay == RewardTables::kSignDays ? 0 : count + 1);
    detail.Continue_Button->SetActive(false);
    Highlight(iDay, false);
    const std::vector<RewardPrize> prizes = RewardTables::SignDay(iDay);
    // Parallel lists: entry i of both belongs to the same prize.
    std::vector<int> ids, counts;
    for (const RewardPrize& prize : prizes) {
        MapController::SendReward(prize.id, prize.count);
        ids.push_back(prize.id);
        counts.push_back(prize.count);
    }
    BaseUIAnimation::ShowProp(ids, counts, gameObject);
    DataManager::SaveDBKey("DB_Sgin_" + today, 1);
    // Comes after the saves, so a map that reads the claim finds it stored.
    MapController::RefreshMap();
    return true;
}

GameObject* SignPanel::BuildTemplate(GameObject* parent) {
    GameObject* root = GameObject::Create("SignPanel", parent);
    GameObject* board = PanelFrame::Board(root, kBoardHeight);
    PanelFrame::Ribbon(board, kBoardHeight, "");
    PanelFrame::CloseButton(board, kBoardHeight);
    GameObject* calendar = GameObject::Create("Calendar", root);
    for (int day = 1; day <= RewardTables::kSignDays; ++day) BuildCell(calendar, day);
    PanelFrame::TextButton(root, "Continue_Button", "", PanelFrame::Style::Primary,
                           {0, kContinueY, 0});
    // The component goes on after the calendar and the button, whose children its start-up looks
    // up.
    root->AddComponent<SignPanel>();
    return root;
}
