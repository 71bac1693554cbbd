#pragma once

#include "level/LevelManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/StaticInstance.h"

// The in-level overlay. For now it only keeps the move count it shows, so the board can report
// moves to it on its schedule. One per game scene, reached as `action`.
class GamePanelUI : public Behaviour {
  public:
    static inline GamePanelUI* action = nullptr;

    // The move count on display.
    int iShownMoves = 0;

    // Shows the move count after the delay.
    Routine IESetMovesView(int n, float delay);
    void SetMovesText(int n);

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
    ScoreLink scoreLink_{this};
    StaticInstance<GamePanelUI> instance_{action, this, "GamePanelUI"};
};
