#pragma once

#include "platform/runtime/GameObject.h"
#include "ui/BasePanel.h"

// The children of the booster shop that its logic works with.
struct BuySkillPanelDetail {
    Ref<GameObject> Icon;
    Ref<GameObject> Name;
    Ref<GameObject> Remark;
    Ref<GameObject> Buy_Button;
    Ref<GameObject> S_CloseButton;
};

// Finds the booster shop's children and hands over to InitUI.
class BuySkillPanelBase : public BasePanel {
  public:
    BuySkillPanelDetail detail;

    void Awake() override;
    void SetAllMemberValue();
    virtual void InitUI() {}
};

// The booster shop (UIPanelType::BuySkill) that a booster out of stock opens: a pack of the
// booster named by DataManager::OpenBuySkillSwitchIconType (a Put_SkillType) for gold, its row
// of "BuyDaoJuGoogle" keyed by that number. Short of gold, the gold shop opens.
class BuySkillPanel final : public BuySkillPanelBase {
  public:
    static inline BuySkillPanel* panel = nullptr;
    static constexpr float kBoardHeight = 640;
    static constexpr double kCloseDelay = 1.5;

    int skill = 0;
    bool bought = false;

    ~BuySkillPanel() override;
    void InitUI() override;
    void OnBuy_Button();

    static GameObject* BuildTemplate(GameObject* parent);

  private:
    Routine CloseLater();
};
