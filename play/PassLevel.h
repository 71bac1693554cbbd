#pragma once

#include <string>
#include <unordered_map>

#include "platform/runtime/GameObject.h"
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
    // Idle counter of the hint timer, in steps of 0.1 s.
    static inline int NowbCheckTipTime = 0;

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

    // Until level play lands: the lose sequence the level panels call, on the plain tally.
    // The lose panel has been requested once.
    bool bOpenBuySetupUI = false;
    // Pieces of the target still to collect, never below 0.
    int RemainingTarget(const std::string& key, int value) const;
    // Moves were bought (bcontinue) or the offer was declined: the latter leads to OpenBuySetupUI.
    void PlayLoseAn(bool bcontinue);
    void OpenBuySetupUI();
    // The line naming the single missing target: DataManager::bLoseTip and its count and key.
    void CheckLoseType();
    // The picture of a piece key.
    std::string getNewSprite(const std::string& key) const;
    // The interstitial throttle: notes the time of an advert break, at most one every 120 s.
    static void PlayWinInterstitial();
    // Until level play lands: end

  private:
    StaticInstance<PassLevel> instance_{action, this, "PassLevel"};
};
