#pragma once

#include <array>
#include <functional>

#include "level/LevelManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/StaticInstance.h"
#include "profile/Put_SkillType.h"
#include "ui/BaseUI.h"

// The stock badge of one in-level booster: the count the player holds, or a "+" that offers the
// shop when there is none.
class SkilliNumber final : public Behaviour {
  public:
    Put_SkillType type = Put_SkillType::skill_spoon;
    // Re-reads the stock.
    void Init();
};

// The in-level overlay (registry dialog GamePanelUI), drawn in canvas pixels: the top bar with
// the moves emblem, the level, the target counters (CenterBG) and the score bar with its three
// star marks; the bottom bar with the five booster buttons, their stock badges and locks; the
// pause button and the curtains. It opens the pause panel (button, back key, return from the
// background), forwards booster taps to the booster logic through armBooster, and runs the
// out-of-moves check. One per game scene, reached as `action`.
class GamePanelUI : public BaseUI {
  public:
    static inline GamePanelUI* action = nullptr;

    // One booster button: what it arms, its objects' names and its place in the unlock order.
    struct SkillButton {
        Put_SkillType type;
        const char* button;
        const char* badge;
        int unlockIndex;
    };
    static const std::array<SkillButton, 5> kSkillButtons;

    // --- Objects of the overlay ---
    GameObject* Pause_Btn = nullptr;
    std::array<GameObject*, 5> SkillBtns{};  // Skill1_Btn ... Skill5_Btn
    std::array<GameObject*, 5> SkillBadges{};
    // The normal icons of the boosters, in unlock order (spoon, shuffle, brush, dropper, cream).
    std::array<std::string, 5> SkillSp;
    std::string SpriteSuo;
    GameObject* img_buttom = nullptr;
    GameObject* _img_buttom = nullptr;
    GameObject* fx_prop = nullptr;
    Ref<GameObject> fx_propTmp;
    GameObject* ImgMovesBg = nullptr;
    GameObject* iMove_Num3 = nullptr;
    GameObject* imovetext = nullptr;
    GameObject* iSprite_Num = nullptr;
    Ref<GameObject> Moves_Img;
    GameObject* lvtext = nullptr;
    GameObject* GameScoreText = nullptr;
    GameObject* Game_Interface_Moves_ = nullptr;
    GameObject* NextText = nullptr;
    GameObject* Scoreprogress = nullptr;
    std::array<GameObject*, 3> Stars{};  // star1, star2, star3
    GameObject* parUI_star = nullptr;
    GameObject* par_Goal_star = nullptr;
    GameObject* AddMove3 = nullptr;
    GameObject* AddMove5 = nullptr;
    GameObject* fx_addmove = nullptr;
    GameObject* fx_star_fly = nullptr;
    GameObject* Candy4 = nullptr;
    GameObject* Candy5 = nullptr;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    GameObject* bushuObj = nullptr;
    // Parent of the target counters; its scale gives them board units.
    GameObject* CenterBG = nullptr;

    // --- State ---
    // The star mark of star 1, 2, 3 has not been played yet.
    bool _parUI_star_01 = true;
    bool _parUI_star_02 = true;
    bool _parUI_star_03 = true;
    // Running start time of the start-of-level boosters, seconds.
    float delayTime = 2;
    // The out-of-moves offer has been handled.
    bool isOpenLoseBuyStep = false;
    // The curtains have opened.
    bool bLianziOpen = false;
    // What the overlay shows.
    int iShownMoves = 0;
    int iShownScore = 0;
    int iShownStars = 0;
    float fScoreProgress = 0;

    // --- Hooks the board fills when it builds level play (each may stay empty) ---
    // Starts the booster of a button whose checks passed with stock.
    std::function<void(Put_SkillType)> armBooster;
    // The start-of-level boosters, at step 8 of the opening.
    std::function<void()> startLevelBoosters;
    // The spoon is armed and waits for its target.
    std::function<bool()> spoonArmed;

    GamePanelUI();
    ~GamePanelUI() override;
    GamePanelUI(const GamePanelUI&) = delete;
    GamePanelUI& operator=(const GamePanelUI&) = delete;

    EnumUIType GetUIType() override { return EnumUIType::GamePanelUI; }
    void Awake() override;
    void OnStart() override;
    void Update() override;

    // Shows the move count: after the delay when it is longer than 0.1 s, else at once.
    void SetMovesView(int n, float delay);
    Routine IESetMovesView(int n, float delay);
    // Shows max(n, 0); at 0 or below the out-of-moves check starts.
    void SetMovesText(int n);
    // Hides AddMove3, adds m to the moves and shows the new count.
    void UpdateMove(int m);
    void SetSprite_Num(int n, float delay);
    // The take-over of the level is done.
    void _Start();
    void RefreshButtom();
    void DescMoves_Img();
    void Playlianzi();
    Routine OpenResultUI();
    // Waits for a quiet board, then offers extra moves unless the attempt has been won.
    Routine Open_LoseBuyStepUI();
    // A charging wheel is firing.
    bool isUseQP() const;

    void UpdateScoreprogressUI(int star, float progress);
    void UpdateStar(int s, float p);
    void SetScoreText(int score);

    // Booster buttons and the booster logic.
    void spoonSkill();
    void skill_dropper();
    void skill_brush();
    void skill_xipai();
    void skill_cream();
    void OpenSkill(bool isPanda);
    void CloseSkill(bool animate, bool isPanda);
    void LiftCanvas(Put_SkillType type);
    void RemoveCanvas(Put_SkillType type);
    void ResetSkillIcon(Put_SkillType type);
    void ResetSkillIconAll();
    // The press animation of the booster's button.
    void ClickSkillButton(Put_SkillType type);
    bool CheckSkillisNull(Put_SkillType type) const;
    bool CheckUseSkill() const;
    void unSkill(int index);

    // Pause: the button and the back key; Pause3 from the background, true when it opened.
    void Pause();
    void PauseClick();
    bool Pause3();
    // The application came back from the background.
    void OnApplicationResume();
    // One press of the device back key during a level.
    void BackKey();
    void OpenpandaSkill();
    // The panda above a lesson's mask, and back.
    void GuideEnhanceSpritePanda();
    void GuideRestoreSpritePanda();

    // The overlay's template at "Prefabs/UI/GamePanelUI".
    static GameObject* BuildTemplate(GameObject* parent);

  private:
    // AddScore reaches the HUD through LevelManager::ScoreView while the HUD exists.
    struct ScoreLink {
        explicit ScoreLink(GamePanelUI* hud) {
            LevelManager::ScoreView = [hud](int star, float progress, int score) {
                hud->UpdateScoreprogressUI(star, progress);
                hud->SetScoreText(score);
            };
        }
        ~ScoreLink() { LevelManager::ScoreView = nullptr; }
        ScoreLink(const ScoreLink&) = delete;
        ScoreLink& operator=(const ScoreLink&) = delete;
    };

    void Build();
    void BuildTopBar(GameObject* root);
    void BuildBottomBar(GameObject* root);
    void BuildEffects(GameObject* root);
    void Open();
    void SetCaptions();
    void ApplyLocks();
    Routine EmblemSkin();
    void StartEmblemAnimations();
    void PlayStarMark(int k);
    Routine SkillClick(Put_SkillType type);
    // The index in kSkillButtons of a booster, -1 for none.
    static int ButtonIndex(Put_SkillType type);
    bool PauseRefused() const;
    Routine RetryPause3();
    bool BoardQuiet() const;

    ScoreLink scoreLink_{this};
    RoutineId resumeRoutine_ = 0;
    StaticInstance<GamePanelUI> instance_{action, this, "GamePanelUI"};
};
