#pragma once

#include <array>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "ui/BasePanel.h"

// The children of the lose panel that its logic works with.
struct LosePanelDetail {
    Ref<GameObject> Title;
    Ref<GameObject> LoseText;
    Ref<GameObject> ScoreText;
    Ref<GameObject> ScoreNum;
    Ref<GameObject> FreeText;
    std::array<Ref<GameObject>, 5> Lives;
    Ref<GameObject> LoveInfinite;
    Ref<GameObject> RestreBtn;
    Ref<GameObject> MskBG;
    Ref<GameObject> Finger;
    Ref<GameObject> Video;
    Ref<GameObject> Retryt_Button;
    Ref<GameObject> Retryt_Button2;
    Ref<GameObject> S_CloseButton;
};

// Finds the lose panel's children and hands over to InitUI.
class LosePanelBase : public BasePanel {
  public:
    LosePanelDetail detail;

    void Awake() override;
    void SetAllMemberValue();
    virtual void InitUI() {}
};

// The lose panel (UIPanelType::Lose): the attempt is over. It shows the score and the life the
// attempt cost, records the loss, and offers a retry (with a free booster until the first one
// has been taken) or the way back to the map.
class LosePanel final : public LosePanelBase {
  public:
    static inline LosePanel* panel = nullptr;
    static constexpr float kBoardHeight = 760;
    // Levels that replay at once instead of passing the map.
    static constexpr int kDirectReplayLevels = 2;
    static constexpr const char* kReward = "LosePanel";

    // A video started from this panel is pending.
    int indexads = 0;

    ~LosePanel() override;
    void InitUI() override;

    void OnRetryt_Button();
    void OnRestreBtn();
    // Back to the map, which reopens the level's play panel.
    void OnS_CloseButton();
    // The reward "LosePanel": the level again, with the retry help and a free booster.
    static void LosePanelReward();

    static GameObject* BuildTemplate(GameObject* parent);

  private:
    void RecordLoss();
    void ShowButtons();
    void ShowTexts();
    void ShowLives();
    Routine LoseLife(GameObject* life);
    Routine Retry();
    void TakeFreeBooster();
    void HideMask();
};
