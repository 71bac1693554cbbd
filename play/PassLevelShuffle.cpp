// The idle timer that brings the hint, and the rearrangement of a board without a move (also the
// shuffle booster's).
#include <cmath>

#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Tween.h"
#include "play/CandyShuffleParent.h"
#include "play/GamePanelUI.h"
#include "play/PassLevel.h"
#include "profile/SoundController.h"
#include "ui/UI.h"

namespace {

constexpr double kTipTick = 0.1;
// A hint due while the board is being rearranged comes 2 s later.
constexpr int kTipRetryTicks = 20;
constexpr int kMaxDeals = 20000;
constexpr int kDealsWithoutReadyLine = 1000;
constexpr double kInPoll = 0.001;
constexpr double kOutPoll = 0.01;
constexpr double kWinWait = 0.1;
constexpr double kAcceptedWait = 0.2;
constexpr double kDealtWait = 0.1;
constexpr double kRestChangeTime = 1.5;
constexpr float kFlyTime = 0.67f;
constexpr float kRaiseDelay = 0.2f;
constexpr float kLandTime = 1.58f;
constexpr int kHighOrder = 10;
constexpr int kFlightOrder = 101;
// How far the middle point of a flight's path bends away from the straight line.
constexpr float kFlightBend = 0.6f;
constexpr float kMiddleFactor = 0.76f * 0.5f;

// A three-point path from `from` to `to`: the start, a point bent upward half-way, the end.
std::vector<Vector3> ArcTo(const Vector3& from, const Vector3& to) {
    const Vector3 half = (from + to) * 0.5f;
    return {half + Vector3{0, kFlightBend, 0}, to};
}

bool MachineOpen() {
    return !CandyShuffleParent::action || CandyShuffleParent::action->candy_in;
}

bool MachineDone() {
    return !CandyShuffleParent::action || CandyShuffleParent::action->candy_out;
}

}  // namespace

bool PassLevel::ShuffleBoard::complete() const {
    return CheckStalemateGoIEnumerator && isStill && hasThreeOfAKey && takeCandy && isOpenCell &&
           putCandy && ChangeCandySwitchHigh && hasMove && CheckThreeRemove;
}

Routine PassLevel::IECheckTipTime() {
    double next = Time::time;
    while (!isWinFlag && !isLoseFlag) {
        // Ticks keep to their 0.1 s grid, so the hint is due 5 s after a reset however the
        // frames fall.
        next += kTipTick;
        co_await WaitForSeconds(next - Time::time);
        if (isWinFlag || isLoseFlag) break;
        ++iNowbCheckTipTime;
        if (iNowbCheckTipTime > bCheckTipTime) iNowbCheckTipTime = 0;
        if (iNowbCheckTipTime != bCheckTipTime) continue;
        if (isRestChange)
            iNowbCheckTipTime -= kTipRetryTicks;
        else if (shuffleBoard.CheckStalemateGoIEnumerator)
            shuffleBoard.CheckStalemateGoIEnumerator(false);
    }
}

void PassLevel::StartOutOfMovesCheck() {
    DataManager::bSkillIng = false;
    if (GamePanelUI* panel = GamePanelUI::action)
        panel->StartCoroutine(panel->OpenResultUI(), "GamePanelUI.OpenResultUI");
}

void PassLevel::StartCheckStalemate(bool bauto) {
    if (LevelManager::iNowMove <= 0) {
        StartOutOfMovesCheck();
        return;
    }
    isRestChange = true;
    StartCoroutine(IECheckStalemate(bauto), "PassLevel.IECheckStalemate");
}

Routine PassLevel::IECheckStalemate(bool bauto) {
    if (!shuffleBoard.complete() || !isCanUseSkill(true) || !shuffleBoard.isStill()) {
        isRestChange = false;
        co_return;
    }
    SoundController::playNow(bauto ? "candy_shuffling" : "candy_shuffle");
    if (isWinFlag) {
        co_await WaitForSeconds(kWinWait);
        StartCoroutine(ResisRestChange(), "PassLevel.ResisRestChange");
        co_return;
    }
    if (!shuffleBoard.hasThreeOfAKey()) {
        // No deal can line up three of a colour; the attempt is over.
        DataManager::bSkillIng = false;
        bShuffleLose = true;
        UI::OpenPanel(UIPanelType::Lose);
        co_return;
    }

    CandyShuffleParent* machine = CandyShuffleParent::action;
    if (bauto) {
        CandyShuffle(true, bauto);
        // The flights set it when they reach the middle; with nothing to fly there is no wait.
        if (machine && !DealList.empty()) machine->candy_in = false;
        while (!MachineOpen()) co_await WaitForSeconds(kInPoll);
    } else {
        if (machine) {
            machine->candy_in = false;
            machine->candy_out = false;
            machine->UpdateImgPos(BoardMiddle());
            machine->ShowImgShuffle();
        }
        while (!MachineOpen()) co_await WaitForSeconds(kInPoll);
        CandyShuffle(true, bauto);
    }

    // The collection walks the board in one order, so this order deals each candy back home.
    const std::vector<Ref<GameObject>> home = DealList;
    bool accepted = false;
    for (int i = 0; i < kMaxDeals; ++i) {
        CandyDeal(false, false);
        accepted = ReadCandyDeal(i);
        if (accepted || i == kMaxDeals - 1) break;
        CandyShuffle(false, bauto);
    }
    if (!accepted) {
        // The candies go back to their own cells rather than stay off the board, and the attempt
        // ends on the Lose panel with the board closed (isRestChange stays set).
        CandyShuffle(false, bauto);
        DealListOver = home;
        CandyDeal(true, bauto);
        DataManager::bSkillIng = false;
        bShuffleLose = true;
        UI::OpenPanel(UIPanelType::Lose);
        co_return;
    }

    if (bauto) {
        co_await WaitForSeconds(kAcceptedWait);
    } else {
        while (!MachineDone()) co_await WaitForSeconds(kOutPoll);
    }
    CandyShuffle(false, bauto);
    CandyDeal(true, bauto);
    co_await WaitForSeconds(kDealtWait);
    StartCoroutine(ResisRestChange(), "PassLevel.ResisRestChange");
}

Routine PassLevel::ResisRestChange() {
    co_await WaitForSeconds(kRestChangeTime);
    isRestChange = false;
    if (LevelManager::iNowMove == 0) StartOutOfMovesCheck();
}

Vector3 PassLevel::BoardMiddle() const {
    const auto& size = LevelManager::GribVisibleSize;
    return {(size.width - 1) * kMiddleFactor, (size.height - 1) * kMiddleFactor, 0};
}

void PassLevel::CandyShuffle(bool bFly, bool bauto) {
    ResetNowbCheckTipTime();
    ShuffleOldPos.clear();
    DealList.clear();
    const auto& size = LevelManager::GribVisibleSize;
    for (int c = 0; c < size.width; ++c) {
        for (int r = 0; r < size.height; ++r) {
            GameObject* candy = shuffleBoard.takeCandy(r, c);
            if (!candy) continue;
            DealList.push_back(candy);
            ShuffleOldPos.push_back({r, c});
            shuffleBoard.ChangeCandySwitchHigh(candy, true, kHighOrder);
            if (!bFly) continue;
            if (bauto)
                FlyToMiddle(candy);
            else
                FlyIntoMachine(candy);
        }
    }
}

void PassLevel::FlyToMiddle(GameObject* candy) {
    Tweens::Kill(candy);
    const Vector3 middle = BoardMiddle();
    Tweens::Path(candy, ArcTo(candy->localPosition, middle), kFlyTime, PathType::CatmullRom,
                 PathMode::Full3D, 10, true)
        .OnComplete([] {
            if (CandyShuffleParent* machine = CandyShuffleParent::action) machine->candy_in = true;
        });
}

void PassLevel::FlyIntoMachine(GameObject* candy) {
    Tweens::Kill(candy);
    Vector3 inside = BoardMiddle();
    if (CandyShuffleParent* machine = CandyShuffleParent::action; machine && candy->parent())
        inside = candy->parent()->InverseTransformPoint(machine->ImgShuffle->position());
    Tweens::Path(candy, ArcTo(candy->localPosition, inside), kFlyTime, PathType::CatmullRom,
                 PathMode::Full3D, 10, true);
    auto raise = shuffleBoard.ChangeCandySwitchHigh;
    Tweens::Delay(kRaiseDelay, [raise, candy] {
        raise(candy, true, kFlightOrder);
    }).SetTarget(candy);
}

void PassLevel::FlyToCell(GameObject* candy, int row, int col) {
    Tweens::Kill(candy);
    Vector3 target = DataManager::GetPositionByRowCol(row, col);
    target.z = candy->localPosition.z;
    const Vector3 way = target - candy->localPosition;
    const float distance = std::sqrt(way.x * way.x + way.y * way.y + way.z * way.z);
    shuffleBoard.ChangeCandySwitchHigh(candy, true, kFlightOrder);
    Tweens::Path(candy, ArcTo(candy->localPosition, target), kFlyTime + distance / 10,
                 PathType::CatmullRom, PathMode::Full3D, 10, true);
    auto lower = shuffleBoard.ChangeCandySwitchHigh;
    Tweens::Delay(kLandTime, [lower, candy] {
        lower(candy, false, kHighOrder);
        DataManager::bSkillIng = false;
    }).SetTarget(candy);
}

// Both kinds of rearrangement deal with the same flight.
void PassLevel::CandyDeal(bool bFly, bool /*bauto*/) {
    if (bFly)
        DealList = DealListOver;
    else
        DealListOver.clear();
    ResetNowbCheckTipTime();
    for (const CellPos& cell : ShuffleOldPos) {
        if (DealList.empty()) break;
        if (!shuffleBoard.isOpenCell(cell.row, cell.col)) continue;
        const int count = static_cast<int>(DealList.size());
        int p = 0;
        if (!bFly) {
            // The last candy of the list is never drawn while others remain.
            p = count > 1 ? Random::Range(0, count - 1) : 0;
            DealListOver.push_back(DealList[p]);
        }
        GameObject* candy = DealList[p].get();
        DealList.erase(DealList.begin() + p);
        if (!candy) continue;
        shuffleBoard.putCandy(candy, cell.row, cell.col);
        if (bFly) FlyToCell(candy, cell.row, cell.col);
    }
}

bool PassLevel::ReadCandyDeal(int i) {
    if (i < kDealsWithoutReadyLine && shuffleBoard.CheckThreeRemove()) return false;
    return shuffleBoard.hasMove();
}
