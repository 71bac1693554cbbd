#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/StaticInstance.h"

// The level play controller of the game scene: the flags that open and close the board to the
// player, and the collection of every piece that leaves the board. Until the targets, the idle
// timer and the level end exist it keeps a plain tally of what was collected, so play goes on.
// One per game scene, reached as `action`.
class PassLevel : public Behaviour {
  public:
    static inline PassLevel* action = nullptr;

    // The ready board has been released to the player.
    static inline bool isLevelStart = false;
    // The targets are set up.
    static inline bool isStartGame = false;
    // The level's opening transition is over.
    static inline bool isLevelSwitch = false;
    static inline bool isWinFlag = false;
    static inline bool isLoseFlag = false;
    // A shuffle is rearranging the board.
    static inline bool isRestChange = false;
    // The wolf's skill is acting on the board.
    static inline bool isWolfSkill = false;
    // Moves made in this attempt.
    static inline int iMoveCount = 0;

    // What has been collected this attempt, by key.
    std::unordered_map<std::string, int> dCollected;
    // The board's scan for isCanUseSkill, handed in by the board that creates level play.
    bool (*boardAtRest)(bool isCheckShake) = nullptr;

    // Counts a piece that left the board toward the targets.
    void RemoveTarget(const Vector3& pos, int row, int col, const std::string& key, GameObject* obj,
                      float ftime);
    // The board is at rest: no piece busy and, with isCheckShake, none shaking. Without a board
    // scan (no board) it is.
    bool isCanUseSkill(bool isCheckShake) const;
    static void ResetNowbCheckTipTime();

    // Opens the board to the player with the flags of a started level (no panels, no targets yet).
    static void OpenBoard();

    void Start() override;

    // ---- Stalemate, shuffle and hints (PassLevelShuffle.cpp) ----

    // What the idle timer and the rearrangement need of the board, handed in by the board that
    // creates level play; the rearrangement waits for a board that has them all.
    struct ShuffleBoard {
        // The board's check for a move (RemoveControlle::CheckStalemateGoIEnumerator).
        std::function<void(bool bshuffle)> CheckStalemateGoIEnumerator;
        // No top item jumping and no candy moving, leaving, waiting or shaking.
        std::function<bool()> isStill;
        // Some key has three or more candies of a plain colour: a rearrangement can help.
        std::function<bool()> hasThreeOfAKey;
        // Takes the candy of the cell off the board when the rearrangement may move it, and
        // returns its object; nullptr when the cell stays as it is.
        std::function<GameObject*(int row, int col)> takeCandy;
        // The cell exists and holds no candy.
        std::function<bool(int row, int col)> isOpenCell;
        // Puts a candy that takeCandy gave into the cell.
        std::function<void(GameObject* candy, int row, int col)> putCandy;
        // Draws the candy above the board at the order, or back on the pieces' layer.
        std::function<void(GameObject* candy, bool high, int order)> ChangeCandySwitchHigh;
        // The move search finds a move (not the answer of a won level).
        std::function<bool()> hasMove;
        // The board holds a line of three ready to be removed.
        std::function<bool()> CheckThreeRemove;

        bool complete() const;
    };
    // One cell of the board.
    struct CellPos {
        int row = 0;
        int col = 0;
    };

    ShuffleBoard shuffleBoard;
    // The rearrangement found the board beyond repair and asked for the Lose panel: the board is
    // still, though isRestChange stays set to keep it closed for the rest of the attempt.
    static inline bool bShuffleLose = false;
    // Idle ticks since the last reset; one tick is 0.1 s.
    static inline int iNowbCheckTipTime = 0;
    // The tick at which a hint is looked for.
    int bCheckTipTime = 50;
    // The cells emptied for a rearrangement, in collection order.
    std::vector<CellPos> ShuffleOldPos;
    // Candies still to be dealt, and the order in which the last deal placed them.
    std::vector<Ref<GameObject>> DealList;
    std::vector<Ref<GameObject>> DealListOver;

    // The idle timer: every 0.1 s until the attempt ends; the check for a move at the 50th tick.
    Routine IECheckTipTime();
    // Rearranges the candies of the board: bauto for a board without a move, false for the shuffle
    // booster (which has taken its booster and set DataManager::bSkillIng). The one entry point of
    // both.
    void StartCheckStalemate(bool bauto);
    // Takes the candies that may move off the board into DealList; with bFly they fly to the
    // middle of the board (bauto) or into the shuffle machine.
    void CandyShuffle(bool bFly, bool bauto);
    // Deals DealList into ShuffleOldPos: at random, recording the order in DealListOver, or, with
    // bFly, in the recorded order with the flight to each cell.
    void CandyDeal(bool bFly, bool bauto);
    // Whether deal number i (from 0) gives a board with a move; the first 1000 also must hold no
    // line of three.
    bool ReadCandyDeal(int i);

  private:
    Routine IECheckStalemate(bool bauto);
    Routine ResisRestChange();
    void StartOutOfMovesCheck();
    Vector3 BoardMiddle() const;
    void FlyToMiddle(GameObject* candy);
    void FlyIntoMachine(GameObject* candy);
    void FlyToCell(GameObject* candy, int row, int col);

    StaticInstance<PassLevel> instance_{action, this, "PassLevel"};
};
