#pragma once

#include "platform/runtime/GameObject.h"
#include "ui/BasePanel.h"

class SkillPlayBtn;

// The children of the play panel that its logic works with.
struct PlayPanelDetail {
    Ref<GameObject> Title;
    Ref<GameObject> Remark;
    Ref<GameObject> Star1;
    Ref<GameObject> Star2;
    Ref<GameObject> Star3;
    Ref<GameObject> S_SkillPlayButton1;
    Ref<GameObject> S_SkillPlayButton2;
    Ref<GameObject> S_SkillPlayButton3;
    Ref<GameObject> S_StartButton;
    Ref<GameObject> S_CloseButton;
};

// Finds the play panel's children and hands over to InitUI.
class PlayPanelBase : public BasePanel {
  public:
    PlayPanelDetail detail;

    void Awake() override;
    void SetAllMemberValue();
    virtual void InitUI() {}
};

// The play panel (UIPanelType::Play), opened from the map: the level, what it asks (the remark
// of its kind), the stars it holds, the three pre-level boosters to choose, and Start. Closed
// without Start, it forgets the boosters chosen; Start without a life left opens the lives
// panel instead of the level.
class PlayPanel final : public PlayPanelBase {
  public:
    static inline PlayPanel* panel = nullptr;
    static constexpr float kBoardHeight = 760;
    // The pre-level boosters' numbers: play1, play2, play3.
    static constexpr int kBoosters[3] = {9, 10, 11};

    ~PlayPanel() override;
    void InitUI() override;
    void OnResume() override;
    void OnExit() override;

    void OnStartButton();
    // The remark of a level: its kind's text with its number in it.
    static std::string RemarkText(int level);
    // What Start does without a life: the lives panel, or a message while it has no template.
    static void AskForLives();

    static GameObject* BuildTemplate(GameObject* parent);

  private:
    bool started_ = false;

    void ShowStars(int stars);
    void InitBoosters();
};
