#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "level/LevelManager.h"
#include "level/ObjType.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/StaticInstance.h"
#include "ui/UIPanelType.h"

class Bubble;

// The controller of one attempt at a level: it takes over the loaded level, builds one counter
// per target, turns every piece the board reports as removed into progress on a target, and
// decides when the attempt is won or has run out of moves. It moves no pieces itself. One per
// game scene, reached as `action`.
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

    // The board's scan for isCanUseSkill, handed in by the board that creates level play.
    bool (*boardAtRest)(bool isCheckShake) = nullptr;

    // The board is at rest: no piece busy and, with isCheckShake, none shaking. Without a board
    // scan (no board) it is.
    bool isCanUseSkill(bool isCheckShake) const;
    static void ResetNowbCheckTipTime();

    // --- Targets, moves and the end of an attempt ---

    // The target list in use and one counter per target, in the same order.
    std::vector<LevelManager::LevelObject> AllTarget;
    std::vector<Ref<Bubble>> AllTargetBubbles;
    int iAllTarget = 0;
    int _ShowiAllTarget = 0;
    float wolfHp = 0;
    float wolfHpAll = 0;
    int wolfbout = 0;
    // The level has not been taken over yet.
    bool isUpdate = true;
    // Floor cells still to clear in a floor level.
    int olddibancount = 0;
    // Countdown of the "targets left" analytics events.
    int targetindex = 3;
    // The lose panel has been asked for once.
    bool bOpenBuySetupUI = false;
    // Where the counters sit, and the board's piece layer the icons start from.
    GameObject* CenterBG = nullptr;
    GameObject* CandyParent = nullptr;

    // What level play asks of the board beyond its rest, handed in by the board with boardAtRest.
    // A special candy lies on the board.
    std::function<bool()> boardHasSkill;
    // A shooter piece is aiming or shooting.
    std::function<bool()> boardFsqShooting;
    // Cells of the plain, not special candies of colour 1 to 6, rows from 0 and columns from 0
    // within a row; "B" among them only when withB.
    std::function<std::vector<std::pair<int, int>>(bool withB)> boardPlainCandies;
    // Floor cells left in a floor level.
    std::function<int()> boardFloorLeft;
    // One gravity and refill pass, then one match pass.
    std::function<void()> boardSettle;
    // The after-move phase is running.
    std::function<bool()> boardAfterMove;
    // A charging wheel is firing.
    std::function<bool()> boardWheelFiring;
    // The board's cake supply, started whenever a piece is counted.
    std::function<void()> boardCheckAddDangao;

    void Start() override;
    void Update() override;

    // Takes over the level once it is loaded and the overlay exists: moves, targets, counters.
    void TakeOverLevel();
    void LoadPassLevellData();
    void InitTarget();
    // Local (x, posx) of counter i of n; the table has places for up to five.
    static std::pair<float, float> TargetPlace(int n, int i);

    // Counts a piece that left the board toward the targets.
    void RemoveTarget(const Vector3& pos, int row, int col, const std::string& key, GameObject* obj,
                      float ftime);
    void ClearCommon(const Vector3& pos, int row, int col, const std::string& key, GameObject* obj);
    // The floor count of a floor level, shown on every counter.
    void RecountFloor();
    // The counter accepts a removed piece of the key.
    static bool Accepts(const std::string& counterKey, const std::string& key);
    static bool IsICESprite(const std::string& counterKey, const std::string& key);
    static bool IsCookieSprite(const std::string& counterKey, const std::string& key);
    // The icon of the piece flies from where it was to the counter.
    void ClearCreateFlyNew(const Vector3& pos, int row, int col, const std::string& key,
                           Bubble* counter);
    // The icon has reached its counter.
    void EndFlyNew(GameObject* icon, Bubble* counter, const std::string& key);

    bool CheckPass() const;
    void Win();
    Routine IEWin();

    void CheckLoseType();
    void PlayLoseAn(bool bcontinue);
    Routine IEPlayLoseAn(bool bcontinue);
    void OpenBuySetupUI();

    bool haveSkill() const;
    bool isFsqShooting() const;
    bool isTarget(const std::string& key) const;
    bool isTargetCandy(int candyType) const;
    std::vector<std::pair<int, int>> GetSwitchSkillPos_White_List2() const;
    std::vector<std::pair<int, int>> GetSwitchSkillPos_White_List3() const;
    void refreshTarget(int num);
    // Every counter's value is below 1.
    bool AllCountersMet() const;

    // The property table that defines the key, as the kind of thing it is; NONE for none.
    static ObjType getTargetObjType(const std::string& key);
    // The picture of a piece key.
    static std::string getNewSprite(const std::string& key);

    // --- Until the end sequence lands ---
    void PrepareKillSkill();
    void StartCheckStalemate(bool bauto);
    void StartIdleTimer();

  private:
    // Opens the panel; false when it could not be opened.
    static bool OpenedPanel(UIPanelType type);
    StaticInstance<PassLevel> instance_{action, this, "PassLevel"};
};
