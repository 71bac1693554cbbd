#pragma once

#include "platform/runtime/GameObject.h"
#include "ui/BasePanel.h"

// The children of the buy-lives panel that its logic works with.
struct BuyLivesPanelDetail {
    Ref<GameObject> LivesText;
    Ref<GameObject> TimeText;
    Ref<GameObject> buyPower_Button;
    Ref<GameObject> S_CloseButton;
};

// Finds the buy-lives panel's children and hands over to InitUI.
class BuyLivesPanelBase : public BasePanel {
  public:
    BuyLivesPanelDetail detail;

    void Awake() override;
    void SetAllMemberValue();
    virtual void InitUI() {}
};

// Lives for gold (UIPanelType::BuyLives): the lives held out of the maximum and the time to the
// next one; 60 gold refills them to the maximum, and a player short of gold is sent to the gold
// shop. It closes itself while unlimited lives run, and when the lives come back while it is open.
class BuyLivesPanel final : public BuyLivesPanelBase {
  public:
    static inline BuyLivesPanel* panel = nullptr;
    static constexpr float kBoardHeight = 640;
    static constexpr int kRefillGold = 60;

    ~BuyLivesPanel() override;
    void InitUI() override;
    void Call_buyPower();
    // Closes the panel when the lives are full or unlimited.
    void OnRetryt_BUtton();

    static GameObject* BuildTemplate(GameObject* parent);

  private:
    void ShowLives();
    Routine Tick();
    Routine CloseOnceOpen();
    void CloseIfTop(bool isShowExit);
};
