#pragma once

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "level/LevelManager.h"
#include "level/ObjType.h"
#include "level/SkillType.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/StaticInstance.h"
#include "play/LevelEndBoard.h"
#include "ui/UIPanelType.h"

class Bubble;
class Sprite_cow;
class WolfUI;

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
    // Cells of the plain, not special candies of colour 1 to 6 that no shot aims at yet, rows
    // from 0 and columns from 0 within a row; "B" among them only when withB.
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
    // The piece of the object that was counted plays its feed effect (a colour collector).
    std::function<void(GameObject* obj)> boardPlayMachineAdd;
    // The wolf throws up to count pieces of the key onto the board; returns how many landed.
    std::function<int(const std::string& key, int count)> boardThrowPieces;
    // The board has settled after a move (the wolf acts then).
    std::function<bool()> boardMoveSettled;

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
    // The win test after an icon's arrival: the boss's health on a wolf level, else the counters.
    bool TargetsMet() const;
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

    // --- The animals beside the board (PassLevelAnimals.cpp) ---

    // The animals of a common level, one per "targetPeople" slot; the boss of a tiger or wolf
    // level; the wolf's panel and its object.
    std::vector<Sprite_cow*> lSprite_cow;
    Sprite_cow* Sprite_boss = nullptr;
    WolfUI* wolfui = nullptr;
    GameObject* SpriteTmpBox = nullptr;
    // Move counts at which the wolf has acted.
    std::vector<int> SkillList;
    // The lose routine waits no longer than this for the animals to stand idle.
    static constexpr float kAnimalWait = 2;

    // Places the girl, the animals or the boss, the wolf's panel and the panda.
    void _SpriteCreate();
    void UpdateBlood();
    // The animals stand idle, as the lose routine wants them before the loss flow opens.
    bool AnimalsIdle() const;
    // Every animal's reaction to a loss, or with bcontinue to bought moves.
    void AnimalsLose(bool bcontinue);
    // The animals and the girl at a win.
    void AnimalsWin();
    // The boss gloats when the moves have run out.
    void BossHappy();
    // A piece arrived at counter i: its animal, or the boss, reacts.
    void AnimalReact(size_t i);
    // The wolf is due to act: a bout count reached and not yet acted on, with moves left.
    bool WolfBoutDue() const;
    // Every wolfbout moves the wolf readies one move before and then throws target pieces.
    Routine IEWolfBout();
    void WolfSkill();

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
    // While the result screen is up: the free-gold button's refresh and the back key.
    Routine WinScreenWatch();
    void RefreshFreeButton();
    // Opens the panel; false when it could not be opened.
    static bool OpenedPanel(UIPanelType type);
    Routine IECheckStalemate(bool bauto);
    Routine ResisRestChange();
    void StartOutOfMovesCheck();
    Vector3 BoardMiddle() const;
    void FlyToMiddle(GameObject* candy);
    void FlyIntoMachine(GameObject* candy);
    void FlyToCell(GameObject* candy, int row, int col);

    StaticInstance<PassLevel> instance_{action, this, "PassLevel"};
};
