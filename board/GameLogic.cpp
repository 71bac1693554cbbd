#include "board/GameLogic.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "board/BarrierObj.h"
#include "board/BoardGrid.h"
#include "board/BoardLevelEnd.h"
#include "board/BoardRest.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/DropController.h"
#include "board/EffectSpawner.h"
#include "board/GribSpawner.h"
#include "board/IceCreamObj.h"
#include "board/RemoveControlle.h"
#include "board/SkillLevel.h"
#include "board/TopObj.h"
#include "board/TopSpawner.h"
#include "board/Ulti.h"
#include "level/CalcScore.h"
#include "level/DataManager.h"
#include "level/Guide.h"
#include "level/LevelManager.h"
#include "level/ObjType.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "play/GamePanelUI.h"
#include "play/GameUI.h"
#include "play/PassLevel.h"
#include "play/pandaSkill.h"
#include "profile/SoundController.h"
#include "profile/UserManager.h"
#include "ui/SceneManager.h"
#include "ui/UI.h"

namespace {

constexpr int kMaxFillAttempts = 1001;
// Room kept free above and below the board for the level's overlay, in world units.
constexpr float kTopRoom = 2.6f;
constexpr float kBottomRoom = 1.4f;
constexpr float kSideRoom = 0.2f;
// The frame reaches this far beyond the outer cells.
constexpr float kFrame = 0.1f;
// Small boards are drawn larger, but not so large that pieces look coarse.
constexpr float kMaxScale = 1.3f;

std::string LevelName() {
    return "level " + std::to_string(DataManager::iSelectNowLv);
}

// A drag must pass this many screen pixels before it chooses a neighbour.
constexpr float kDragThreshold = 40;
constexpr double kTickInterval = 0.05;
// Frame times are sums of 1/60 s; a little slack keeps a tick from slipping by a frame.
constexpr double kTickSlack = 1e-6;
constexpr float kMovesViewDelay = 0.68f;
constexpr float kReportFlightTime = 0.1f;

enum Direction { kUp = 1, kDown = 2, kLeft = 3, kRight = 4 };

// The piece may be picked up or chosen: its kind moves and no top item holds it down, by the
// move search's own test.
bool CanBeSwapped(const CandyObj* obj) {
    const RemoveControlle* rules = RemoveControlle::Controlle;
    return rules && !rules->isLockMove(obj->Row(), obj->Col());
}

// A fence on the edge between the pointed cell and the chosen one, seen from the pointed cell.
bool FenceBetween(const CandyObj* from, const CandyObj* to, Direction direction) {
    const TopObj* a = BoardGrid::Top(from->Row(), from->Col());
    const TopObj* b = BoardGrid::Top(to->Row(), to->Col());
    switch (direction) {
        case kUp:
            return (a && a->top1) || (b && b->top2);
        case kDown:
            return (a && a->top2) || (b && b->top1);
        case kLeft:
            return (a && a->top3) || (b && b->top4);
        case kRight:
            return (a && a->top4) || (b && b->top3);
    }
    return false;
}

// Rows grow upward, so a positive row difference is up. The row is looked at first, which is
// enough because the two pieces are direct neighbours.
Direction DirectionOf(const CandyObj* from, const CandyObj* to) {
    const int dr = to->Row() - from->Row();
    const int dc = to->Col() - from->Col();
    if (dr > 0) return kUp;
    if (dr < 0) return kDown;
    return dc < 0 ? kLeft : kRight;
}

// How many more times the lesson's advance looks for the tutorial controller.
constexpr int kGuideRetries = 10;

// The marks may be smaller than the board or empty. A negative index becomes a huge size_t, so the
// same bounds test covers that too.
bool MarkedForGuide(const CandyObj* obj) {
    const auto& marks = Guide::GuideObj;
    const size_t r = static_cast<size_t>(obj->Row()), c = static_cast<size_t>(obj->Col());
    return r < marks.size() && c < marks[r].size() && marks[r][c] == "2";
}

void RaiseChallenge(const std::string& key) {
    DataManager::SetChallenge(key, 1);
}

}  // namespace

void GameLogic::Start() {
    StartCoroutine(IEStart(), "GameLogic.IEStart");
}

// Each stage depends on the one before, and a failure ends the coroutine with GameReday untouched,
// so Update keeps ignoring a board that was not built.
Routine GameLogic::IEStart() {
    if (!LoadLevel()) co_return;
    co_await NextFrame();
    if (!BuildBoard()) co_return;
    LayoutBoard();
    GameReday = true;
}

bool GameLogic::LoadLevel() {
    // The new attempt is neither open to the player nor won until its board says so.
    PassLevel::isLevelStart = false;
    PassLevel::isWinFlag = false;
    try {
        if (sGivenLevelText) {
            // The given text serves one attempt only. It is taken out before loading, so it is
            // gone even when loading throws, and the next attempt uses the regular level data.
            std::string text = std::move(*sGivenLevelText);
            sGivenLevelText.reset();
            LevelManager::LoadLevelData(true, text);
        } else {
            LevelManager::LoadLevelData(false, "");
        }
        // Comes after loading because a level that throws on the way jumps past it: no power is
        // taken for a level that did not load.
        UserManager::delPower(1);
        return true;
    } catch (const std::exception& e) {
        Log::Write(LevelName() + " could not be loaded: " + e.what());
        return false;
    }
}

bool GameLogic::BuildBoard() {
    try {
        SceneManager::InitSceneInfo();
        GribSpawner::spawn->GribInit();
        TopSpawner::spawn->TopInit();
        // The fill comes after GribInit and TopInit and before CornerInit and EffectInit; when it
        // fails, those last two are skipped.
        if (!FirstFill()) return false;
        GribSpawner::spawn->CornerInit();
        EffectSpawner::spawn->EffectInit();
        return true;
    } catch (const std::exception& e) {
        Log::Write(LevelName() + " cannot be built: " + e.what());
        return false;
    }
}

bool GameLogic::FirstFill() {
    for (int attempt = 0; attempt < kMaxFillAttempts; ++attempt) {
        // CandyInit returns true to ask for another try, so false is the success case here.
        if (!CandySpawner::spawn->CandyInit()) return true;
    }
    // Starting anyway would leave the player an empty board that never fills.
    bUnplayable = true;
    Log::Write(LevelName() + " cannot be played: no starting board with a possible move in " +
               std::to_string(kMaxFillAttempts) + " attempts");
    return false;
}

void GameLogic::LayoutBoard() {
    const float cell = DataManager::CandySzie;
    const int width = BoardGrid::Width();
    const int height = BoardGrid::Height();
    const Camera& camera = Camera::main();
    const float viewHeight = 2 * camera.orthographicSize;
    const float viewWidth = viewHeight * Screen::width / Screen::height;
    const float boardWidth = width * cell + 2 * kFrame;
    const float boardHeight = height * cell + 2 * kFrame;
    const float roomWidth = viewWidth - 2 * kSideRoom;
    const float roomHeight = viewHeight - kTopRoom - kBottomRoom;
    // The tightest limit wins: if the width would allow 1.2 and the height 0.9, the board is drawn
    // at 0.9. The frame counts on both sides, so it stays inside the room as well.
    const float scale = std::min({kMaxScale, roomWidth / boardWidth, roomHeight / boardHeight});

    // The centre of the room left between the overlays, and the board's centre in its own space.
    const Vector3 room{camera.position.x, camera.position.y + (kBottomRoom - kTopRoom) / 2, 0};
    // Cell positions are cell centres with the first at the origin, hence width - 1: nine columns
    // have their middle four cells from the first. The centre is multiplied by the scale below
    // because the parent's position is not itself scaled.
    const Vector3 centre{(width - 1) * cell / 2, (height - 1) * cell / 2, 0};
    BoardParent->localScale = {scale, scale, 1};
    BoardParent->localPosition = room - centre * scale;
    // Comes last, when the board's scale and position are final.
    CandySpawner::spawn->ClipToBoard();
}

void GameLogic::Update() {
    CandySpawner* spawner = CandySpawner::spawn;
    if (!GameReday || !spawner || spawner->CandyObjArray.empty()) return;
    if (!bBoardOpened) OpenBoardForPlay();

    // A press that ended while the board was busy must not carry over into the next press, and
    // one held while the board turns busy lets go of a piece the cascade may move or take.
    if (!Input::GetMouseButton(0))
        ForgetPress();
    else if (Pointer && !TakesPress())
        DropPress();
    if (BoardRest::IsIdle()) CandySelecter();
    // The rest change is tested before DelayUpdata, so a blocked frame does not use up the tick.
    if (PassLevel::isRestChange || !DelayUpdata()) return;
    if (DropController* drop = DropController::Controlle) drop->DropAndSpawn();
    // isRestChange is read again because the drop step just ran in between. In debug play or panda
    // mode pieces still fall, but no matches are looked for.
    if (DataManager::isPlayDebug || DataManager::isPanda || PassLevel::isRestChange) return;
    if (RemoveControlle* controlle = RemoveControlle::Controlle) controlle->CheckRemove();
}

void GameLogic::OpenBoardForPlay() {
    // Level play decides when the player may swap; the board takes the finger once it is built.
    isTouch = true;
    bBoardOpened = true;
}

// Returns true at most once per 0.05 s and records the time when it does, so calling it twice in a
// frame would lose a tick. The time is set to now, not advanced by the interval: after a long
// frame one tick runs, and missed ones are not made up.
bool GameLogic::DelayUpdata() {
    if (Time::time - fLastUpdataTime + kTickSlack < kTickInterval) return false;
    fLastUpdataTime = Time::time;
    return true;
}

// Covers the state of the level and the interface: open windows, a level not started or already
// won, skills in use, a transfer in progress. Whether the board itself is at rest is added by
// TakesPress.
bool GameLogic::InputRefused() const {
    return UI::GetUICount() > 0 || !PassLevel::isLevelStart || PassLevel::isWinFlag ||
           DataManager::bplayGameSkill || DataManager::bSkillIng || !isTouch || isChange ||
           !PassLevel::isLevelSwitch || SkillLevel::bskill_spoon_Switch ||
           (DropController::Controlle && (DropController::Controlle->isUserTransfer ||
                                          DropController::Controlle->nowUserTransfer)) ||
           DataManager::bGameingOpenUI || mGameState != GameState::NONE ||
           PassLevel::isRestChange || !PassLevel::isStartGame;
}

bool GameLogic::TakesPress() const {
    return BoardRest::IsIdle() && !InputRefused() && !BoardRest::WheelFiring();
}

// Works over several frames of one press: the first picks the piece under the finger, later ones
// wait until the drag chooses a neighbour, and then the swap is tried once.
void GameLogic::CandySelecter() {
    if (InputRefused()) return;

    if (!Input::GetMouseButton(0)) {
        ForgetPress();
        return;
    }
    nowFingerPos = Input::mousePosition;

    if (!Pointer) {
        // A press dropped by a busy board stays dead until the finger lifts; otherwise it would
        // pick up whatever piece came to lie beneath it.
        if (bPressDropped || !TakesPress()) return;
        CandyObj* touched = CandySpawner::spawn->CandyTouchChecker(nowFingerPos);
        if (!touched || !CanBeSwapped(touched) || touched->candy.State != CandyState::NONE) return;
        Pointer = touched;
        startFingerPos = nowFingerPos;
        return;
    }

    // ishold stays set from an accepted swap until release, so one press makes at most one
    // successful swap.
    if (!Selected && !ishold) ChooseByDrag();
    if (!Selected) return;

    CandyObj* pointer = Pointer.get();
    CandyObj* selected = Selected.get();
    if (!CanBeSwapped(selected)) {
        // Only the neighbour is given up. The picked piece stays, so the same drag can still turn
        // toward another side.
        Selected = nullptr;
        return;
    }
    const Direction direction = DirectionOf(pointer, selected);
    if (FenceBetween(pointer, selected, direction)) {
        // A fenced move is answered with the bounce alone: TrySwap is not reached, so it costs no
        // move.
        pointer->SetBackAnimation2(direction);
        EndAttempt();
        return;
    }
    TrySwap(pointer, selected);
    EndAttempt();
}

// The longer axis decides and a tie goes to the vertical. From (100, 100) to (130, 150) the
// distances are 30 and 50, so the drag is vertical and, being over 40, chooses the piece one row
// up. Exactly 40 is not enough yet.
void GameLogic::ChooseByDrag() {
    xMoveDistance = std::fabs(nowFingerPos.x - startFingerPos.x);
    yMoveDistance = std::fabs(nowFingerPos.y - startFingerPos.y);
    CandyObj* pointer = Pointer.get();
    if (xMoveDistance <= yMoveDistance) {
        const float dy = nowFingerPos.y - startFingerPos.y;
        if (dy > kDragThreshold)
            GetSelectObj(pointer, 1, 0);
        else if (dy < -kDragThreshold)
            GetSelectObj(pointer, -1, 0);
    } else {
        const float dx = nowFingerPos.x - startFingerPos.x;
        if (dx > kDragThreshold)
            GetSelectObj(pointer, 0, 1);
        else if (dx < -kDragThreshold)
            GetSelectObj(pointer, 0, -1);
    }
}

void GameLogic::ForgetPress() {
    ishold = false;
    bPressDropped = false;
    Pointer = nullptr;
    Selected = nullptr;
}

// Unlike ForgetPress, it marks the press as dropped and leaves ishold alone, since the finger is
// still down.
void GameLogic::DropPress() {
    bPressDropped = true;
    Pointer = nullptr;
    Selected = nullptr;
}

void GameLogic::GetSelectObj(CandyObj* pointer, int dr, int dc) {
    const int row = pointer->Row() + dr, col = pointer->Col() + dc;
    CandyObj* chosen = BoardGrid::Piece(row, col);
    // Dragging toward a place without a piece ends the attempt, and the piece under the finger is
    // picked afresh from its current position.
    if (!chosen) {
        Pointer = nullptr;
        Selected = nullptr;
        return;
    }
    Selected = chosen;
}

void GameLogic::EndAttempt() {
    // The finger stays down after an attempt; a new pick starts from where it is now, so
    // holding still neither repeats the swap nor bounces again.
    Pointer = nullptr;
    Selected = nullptr;
}

void GameLogic::TrySwap(CandyObj* pointer, CandyObj* selected) {
    if (Guide::isOpenGuide) {
        // A step still on its way to the screen takes no swap.
        if (Guide::iAdvancing > 0 || Guide::isguideCandyContr != 1) return;
        if (!MarkedForGuide(pointer) || !MarkedForGuide(selected)) return;
    }
    if (!CandySpawner::spawn->DistanceChecker(pointer, selected)) return;
    if (LevelManager::iNowMove < 1) {
        LevelManager::iNowMove = 0;
        return;
    }
    ArmPandaSwap();

    pointer->HideTips();
    selected->HideTips();
    if (!CandySpawner::spawn->RuleChecker(pointer, selected)) return;
    // Only a swap that is made advances the lesson: a bounce or a swap without moves does not.
    if (Guide::isOpenGuide) StartCoroutine(GuideIE(), "GameLogic.GuideIE");

    PassLevel::ResetNowbCheckTipTime();
    ishold = true;
    LevelManager::iNowMove -= 1;
    if (GamePanelUI* panel = GamePanelUI::action)
        panel->StartCoroutine(panel->IESetMovesView(LevelManager::iNowMove, kMovesViewDelay),
                              "GamePanelUI.IESetMovesView");
    LevelManager::bPowerFlag = false;
    PassLevel::iMoveCount += 1;
    isUserMove = true;
    SoundController::iSonudLv = 1;
    SoundController::iCombonTime = 1;
    CalcScore::_iCombo = 1;
}

void GameLogic::ArmPandaSwap() {
    if (!DataManager::isPanda) return;
    DataManager::NowPanda = false;
    if (DataManager::iPandaCount == 1) {
        DataManager::iPandaCount = 2;
        DataManager::isPanda = false;
        if (GameUI::action) GameUI::action->CloseBgFrozen(true);
        if (pandaSkill::action) pandaSkill::action->ResetScore();
    }
    if (DataManager::iPandaCount != 2) DataManager::iPandaCount = 1;
}

Routine GameLogic::GuideIE() {
    co_await WaitForSeconds(0.0001);
    co_await WaitForSeconds(0.01);
    for (int retry = 0; !Guide::action && retry < kGuideRetries; ++retry)
        co_await WaitForSeconds(0.01);
    if (Guide* guide = Guide::action) guide->StartCoroutine(guide->NextGuide(), "Guide.NextGuide");
}

// Tells the level what was removed, by kind of object. The casts check that obj really is of that
// kind, and a mismatch returns without reporting. PassLevel may be absent: then targets are
// skipped, but challenges are still raised.
void GameLogic::removeObj(ObjType objType, Behaviour* obj, float, const std::string& key) {
    PassLevel* play = PassLevel::action;
    switch (objType) {
        case ObjType::CANDY: {
            auto* candy = dynamic_cast<CandyObj*>(obj);
            // isFly makes the report happen once per candy, however many matches or blasts hit it.
            if (!candy || candy->isFly) return;
            candy->isFly = true;
            // A given key replaces the candy's own for good, and both the target report and the
            // challenges below use the new one.
            if (!key.empty()) candy->candy.Key = key;
            const std::string& k = candy->candy.Key;
            if (play)
                play->RemoveTarget(candy->render->position(), candy->Row(), candy->Col(), k,
                                   candy->gameObject, kReportFlightTime);
            if (k == "D")
                RaiseChallenge("killlv");
            else if (k == "A")
                RaiseChallenge("killhong");
            else if (k == "B")
                RaiseChallenge("killhuang");
            else if (k.find("CHO") != std::string::npos)
                RaiseChallenge("killqkl");
            return;
        }
        case ObjType::BARRIER: {
            auto* barrier = dynamic_cast<BarrierObj*>(obj);
            if (!barrier || barrier->isFly) return;
            // Only "CO1" sets isFly and so reports once; a barrier with another key reports on
            // each call.
            if (barrier->barrier.Key == "CO1") {
                barrier->isFly = true;
                RaiseChallenge("killbg");
            }
            if (play)
                play->RemoveTarget({}, static_cast<int>(barrier->barrier.Position.x),
                                   static_cast<int>(barrier->barrier.Position.y),
                                   barrier->barrier.Key, nullptr, kReportFlightTime);
            return;
        }
        case ObjType::TOP: {
            auto* top = dynamic_cast<TopObj*>(obj);
            if (!top) return;
            if (play)
                play->RemoveTarget({}, static_cast<int>(top->top.Position.x),
                                   static_cast<int>(top->top.Position.y), top->top.Key, nullptr,
                                   kReportFlightTime);
            return;
        }
        case ObjType::ICE: {
            auto* ice = dynamic_cast<IceCreamObj*>(obj);
            if (!ice) return;
            GameObject::Destroy(ice->gameObject);
            if (play)
                play->RemoveTarget({}, static_cast<int>(ice->iceCream.Position.x),
                                   static_cast<int>(ice->iceCream.Position.y), ice->iceCream.Key,
                                   nullptr, kReportFlightTime);
            RaiseChallenge("killxg");
            return;
        }
        case ObjType::NONE:
            return;
    }
}
