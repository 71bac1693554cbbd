#pragma once

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "ui/BasePanel.h"

// The children of the targets-met banner that its logic works with.
struct TipWinPanelDetail {
    Ref<GameObject> Banner;
    Ref<GameObject> Text;
};

// Finds the banner's children and hands over to InitUI.
class TipWinPanelBase : public BasePanel {
  public:
    TipWinPanelDetail detail;

    void Awake() override;
    void SetAllMemberValue();
    virtual void InitUI() {}
};

// The banner that announces the met targets (UIPanelType::TipWin). It stands still instead of
// dropping in, writes the result reached so far to the profile, and after kShowTime tells the
// win routine to go on (LevelManager::isPlayTipWinUI) and closes itself.
class TipWinPanel final : public TipWinPanelBase {
  public:
    static inline TipWinPanel* panel = nullptr;
    static constexpr float kShowTime = 1.8f;
    // The level from which the daily challenge opens.
    static constexpr int kChallengeLevel = 25;

    ~TipWinPanel() override;
    UIType GetUIType() override { return UIType::STATIC; }
    void InitUI() override;

    static GameObject* BuildTemplate(GameObject* parent);

  private:
    void OpenChallenge();
    void PlayAdd();
    Routine CloseAfterShow();
};
