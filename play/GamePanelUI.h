#pragma once

#include <functional>

#include "level/LevelManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/StaticInstance.h"
#include "profile/Put_SkillType.h"

// The in-level overlay. Until its full look comes, it is a plain bar at the top of the screen:
// the moves left, the score with its stars, and the row where level play puts the target
// counters (CenterBG). It also runs the out-of-moves check. One per game scene, reached as
// `action`.
class GamePanelUI : public Behaviour {
  public:
    static inline GamePanelUI* action = nullptr;

    // The move count on display.
    int iShownMoves = 0;
    // The out-of-moves offer has been handled.
    bool isOpenLoseBuyStep = false;

    GameObject* imovetext = nullptr;
    GameObject* GameScoreText = nullptr;
    GameObject* Stars[3] = {};
    // Parent of the target counters.
    GameObject* CenterBG = nullptr;

    void Awake() override;

    // Shows the move count: after the delay when it is longer than 0.1 s, else at once.
    void SetMovesView(int n, float delay);
    // Shows the move count after the delay.
    Routine IESetMovesView(int n, float delay);
    // Shows max(n, 0); at 0 or below the out-of-moves check starts.
    void SetMovesText(int n);
    // The count of targets; a wolf level keeps its targets on the wolf's panel, so the row goes.
    void SetSprite_Num(int n, float delay);
    // The take-over of the level is done.
    void _Start();
    Routine OpenResultUI();
    // Waits for a quiet board, then offers extra moves unless the attempt has been won.
    Routine Open_LoseBuyStepUI();
    // A charging wheel is firing.
    bool isUseQP() const;

    // Score view: what AddScore last handed over.
    int iShownScore = 0;
    int iShownStars = 0;
    float fScoreProgress = 0;
    // The moves label was taken down by the level's end.
    bool bMovesHidden = false;
    void UpdateScoreprogressUI(int star, float progress);
    void SetScoreText(int score);
    // The level's end takes the moves label down for its ribbon.
    void DescMoves_Img();

    // Boosters. The board fills the two hooks: arming an in-level booster, and the start-of-level
    // boosters run when the HUD opens.
    std::function<void(Put_SkillType)> armBooster;
    std::function<void()> startLevelBoosters;
    // Running start time of the start-of-level boosters, seconds.
    float delayTime = 2;
    void Start() override;
    void LiftCanvas(Put_SkillType) {}
    void RemoveCanvas(Put_SkillType) {}
    void ResetSkillIcon(Put_SkillType) {}
    void ResetSkillIconAll() {}
    void OpenSkill(bool) {}
    void CloseSkill(bool, bool) {}
    bool CheckSkillisNull(Put_SkillType type) const;
    bool CheckUseSkill() const;
    void UpdateMove(int m);
    void spoonSkill() { PressSkill(Put_SkillType::skill_spoon); }
    void skill_dropper() { PressSkill(Put_SkillType::skill_dropper); }
    void skill_brush() { PressSkill(Put_SkillType::skill_brush); }
    void skill_xipai() { PressSkill(Put_SkillType::skill_xipai); }
    void skill_cream() { PressSkill(Put_SkillType::skill_cream); }

  private:
    void PressSkill(Put_SkillType type);
    Routine IEPressSkill(Put_SkillType type);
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
    ScoreLink scoreLink_{this};
    bool BoardQuiet() const;
    StaticInstance<GamePanelUI> instance_{action, this, "GamePanelUI"};
};
