#pragma once

#include <optional>
#include <string>

#include "level/ObjType.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/StaticInstance.h"

class CandyObj;

enum class GameState { NONE = 0, WAITREMOVE = 1 };

// The game scene's controller: it builds the board of the current level when the scene starts
// and then runs the board's input and tick. One per game scene, reached as `action`.
class GameLogic : public Behaviour {
  public:
    static inline GameLogic* action = nullptr;

    // The piece under the finger when the press started, and the neighbour chosen by the drag.
    Ref<CandyObj> Pointer;
    Ref<CandyObj> Selected;
    Vector3 startFingerPos;
    Vector3 nowFingerPos;
    float xMoveDistance = 0;
    float yMoveDistance = 0;
    bool ishold = false;
    // The press lost its piece as the board turned busy: nothing is picked up until the finger
    // lifts, so the drag that follows swaps nothing the player no longer sees.
    bool bPressDropped = false;
    // The board accepts input.
    bool isTouch = false;
    // A swap is in progress.
    bool isChange = false;
    // A move was just made; the board tick starts the after-move phase.
    bool isUserMove = false;
    GameState mGameState = GameState::NONE;
    // The board is built and laid out.
    bool GameReday = false;
    // The first fill found no board with a move; the level cannot be played.
    bool bUnplayable = false;

    // Parent of everything drawn in board space, laid out to fit the screen.
    GameObject* BoardParent = nullptr;

    // Level text handed over by another route (the scenario runner, tests): the next build reads
    // it instead of the level file of DataManager::iSelectNowLv.
    static inline std::optional<std::string> sGivenLevelText;

    void Start() override;
    // The build of the board: level, grids, layers, first fill, frame, layout.
    Routine IEStart();
    // Scales and centres the board on the screen.
    void LayoutBoard();

    void Update() override;
    // The finger: picks a piece, chooses its neighbour by the drag, and tries the swap.
    void CandySelecter();
    // The finger may pick up a piece now, or keep the one it holds: the board idle, nothing
    // closing the input and no wheel firing. BoardRest::AcceptsSwap is built on it.
    bool TakesPress() const;
    // Chooses the neighbour (row + dr, column + dc) of the pointed piece; a cell outside the
    // board or without a piece drops the pointed piece too.
    void GetSelectObj(CandyObj* pointer, int dr, int dc);
    // True at most every 0.05 s of game time: the board tick is due.
    bool DelayUpdata();
    // Reports a removed thing to the level's targets.
    void removeObj(ObjType objType, Behaviour* obj, float dTime, const std::string& key);
    // The tutorial's step advances after the swap it asked for.
    Routine GuideIE();

  private:
    bool LoadLevel();
    bool BuildBoard();
    bool FirstFill();
    // Game time of the last board tick.
    double fLastUpdataTime = -1;
    bool bBoardOpened = false;
    void OpenBoardForPlay();
    bool InputRefused() const;
    void ChooseByDrag();
    void TrySwap(CandyObj* pointer, CandyObj* selected);
    void EndAttempt();
    void ForgetPress();
    void DropPress();
    void ArmPandaSwap();
    StaticInstance<GameLogic> instance_{action, this, "GameLogic"};
};
