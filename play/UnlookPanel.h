#pragma once

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "ui/BasePanel.h"

// The children of the booster unlock panel that its logic works with.
struct UnlookPanelDetail {
    Ref<GameObject> Title;
    Ref<GameObject> Rays;
    Ref<GameObject> Box;
    Ref<GameObject> Icon;
    Ref<GameObject> Remark;
    Ref<GameObject> Claim_Btn;
};

// Finds the unlock panel's children and hands over to InitUI.
class UnlookPanelBase : public BasePanel {
  public:
    UnlookPanelDetail detail;

    void Awake() override;
    void SetAllMemberValue();
    virtual void InitUI() {}
};

// The booster unlock panel (UIPanelType::Unlook) that the end of a won level opens when the level
// just passed unlocks an in-level booster (DataManager::FreeDropsID, its place in the unlock
// order). A gift box bursts open on the booster's icon; the claim button shows the booster
// unlocked in the HUD and lets the end of the level go on to the result screen.
class UnlookPanel final : public UnlookPanelBase {
  public:
    static inline UnlookPanel* panel = nullptr;
    static constexpr float kBoardHeight = 720;
    // The box's "add": it swells in, and at its "use" moment opens on the icon.
    static constexpr float kUseAt = 0.6f;
    static constexpr float kClaimAt = 1.0f;
    static constexpr float kShrinkTime = 0.8f;

    // The booster's place in the unlock order (1 spoon, 2 shuffle, 3 brush, 4 dropper, 5 cream).
    int index = 0;
    bool bClaimed = false;

    ~UnlookPanel() override;
    void InitUI() override;

    // The claim button.
    void OnClaim_Btn();

    // The booster number (Put_SkillType) of an unlock-order index, 0 for none.
    static int BoosterOf(int orderIndex);

    static GameObject* BuildTemplate(GameObject* parent);

  private:
    void ShowTexts();
    Routine PlayAdd();
};
