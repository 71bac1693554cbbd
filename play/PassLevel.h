#pragma once

#include <array>
#include <string>
#include <unordered_map>

#include "level/SkillType.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/StaticInstance.h"
#include "play/LevelEndBoard.h"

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

    // --- The end of a won level and the result screen (PassLevelEnd.cpp, PassLevelWin.cpp) ---

    // The board's side of the level's end, handed in by the board that creates level play.
    LevelEndBoard endBoard;
    // Each leftover move's special comes this much after the one before.
    static constexpr float winDelayTime = 0.2f;

    // The result screen (WinScreen builds it when the sequence reaches it).
    Ref<GameObject> GameUIPanel;
    Ref<GameObject> ScreenPanel;
    std::array<Ref<GameObject>, 3> Star;
    Ref<GameObject> ScoreText;
    Ref<GameObject> Next_Btn;
    Ref<GameObject> Free_Btn;
    Ref<Button> freeBtn;
    Ref<GameObject> FreeImage;
    Ref<GameObject> winfreeObj;
    Ref<GameObject> ExitBtn;
    Ref<GameObject> GbNumberText;
    Ref<GameObject> GIRL;
    Ref<GameObject> role_girl_win_dance_lizi;
    Ref<GameObject> parUI_winStar;
    Ref<GameObject> parUI_ribbon;
    float hasVideoTime = -5;
    float delayTime = 0.5f;
    int indexads = 0;
    // Gold shown in GbNumberText.
    int iWinGold = 0;
    // The end sequence has reached the result screen.
    bool bWinShown = false;

    // Starts the end of a won level: the specials left go off, the ribbon, the leftover moves
    // become specials, everything goes off, the result is saved, then the unlock or the screen.
    void PrepareKillSkill();
    Routine IEPrepareKillSkill();
    // One walk over the board setting off each special in turn, 0.2 s apart.
    Routine DetonationPass();
    void ShowRibbon();
    // The leftover moves become specials; then KillSkill.
    Routine OverGameCalc();
    // The special a leftover move becomes, by the board's size, the moves M and the score S.
    SkillType GetRemainSkill(int S, int M) const;
    Routine KillSkill();
    // Writes the final result, then the unlock or the result screen.
    Routine SaveResult();
    // The booster that passing this level unlocks opens its panel; otherwise PlayWinAnim.
    void open_skill();

    void PlayWinAnim();
    // Pays one gold for each star of the level not yet paid; returns the gold paid.
    int GoogleRewardGBForWin();
    Routine MoveWin();
    Routine WinStar();
    void OpenNextBtn();
    void OpenAdForWinUI();
    void ResAdForWinUI();
    void NextBtnCallBack();
    void OnWinUIClose();
    // Counts the interstitial a passed player may see; shows none.
    static void PlayWinInterstitial();

  private:
    // While the result screen is up: the free-gold button's refresh and the back key.
    Routine WinScreenWatch();
    void RefreshFreeButton();
    StaticInstance<PassLevel> instance_{action, this, "PassLevel"};
};
