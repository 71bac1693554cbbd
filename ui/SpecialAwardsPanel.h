#pragma once

#include <optional>

#include "level/RewardTables.h"
#include "platform/runtime/GameObject.h"
#include "ui/BasePanel.h"

// The children of the gift box's prize panel that its logic works with.
struct SpecialAwardsPanelDetail {
    Ref<GameObject> Icon;
    Ref<GameObject> Count;
    Ref<GameObject> OK_Button;
    Ref<GameObject> S_CloseButton;
};

// Finds the prize panel's children and hands over to InitUI.
class SpecialAwardsPanelBase : public BasePanel {
  public:
    SpecialAwardsPanelDetail detail;

    void Awake() override;
    void SetAllMemberValue();
    virtual void InitUI() {}
};

// The floating gift box's prize (UIPanelType::SpecialAwards): drawn by weight from the
// "TreasureBox" table when the box is tapped, and granted once the player has watched a video.
class SpecialAwardsPanel final : public SpecialAwardsPanelBase {
  public:
    static inline SpecialAwardsPanel* panel = nullptr;
    static constexpr float kBoardHeight = 620;
    static constexpr double kCheckEvery = 3;
    static constexpr double kCloseDelay = 1.5;

    std::optional<RewardPrize> prize;
    bool granted = false;

    ~SpecialAwardsPanel() override;
    void InitUI() override;
    void OnOK_Button();
    // The video was watched: grants the prize once, shows it and closes the panel.
    void GrantPrize();

    // The weighted draw: r from 1 to the weights' sum, the first row whose running sum reaches
    // it. None when the table cannot be drawn from.
    static std::optional<RewardPrize> DrawPrize();

    static GameObject* BuildTemplate(GameObject* parent);

  private:
    Routine RefreshOK();
    Routine CloseLater();
};
