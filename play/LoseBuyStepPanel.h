#pragma once

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "ui/BasePanel.h"

// The children of the extra-moves offer that its logic works with.
struct LoseBuyStepPanelDetail {
    Ref<GameObject> Title;
    Ref<GameObject> Text;
    Ref<GameObject> MovesText;
    Ref<GameObject> Pay_Btn;
    Ref<GameObject> tIgold;
    Ref<GameObject> GoldObj;
    Ref<GameObject> GoldText;
    Ref<GameObject> CloseTime;
    Ref<GameObject> Lose1;
    Ref<GameObject> Lose1Text1;
    Ref<GameObject> Lose1Text2;
    Ref<GameObject> Lose1Image;
    Ref<GameObject> Lose1Count;
    Ref<GameObject> Lose2;
    Ref<GameObject> Lose2Text1;
    Ref<GameObject> FreeBtn;
    Ref<GameObject> FreeText;
    Ref<GameObject> S_CloseButton;
};

// Finds the offer's children and hands over to InitUI.
class LoseBuyStepPanelBase : public BasePanel {
  public:
    LoseBuyStepPanelDetail detail;

    void Awake() override;
    void SetAllMemberValue();
    virtual void InitUI() {}
};

// The extra-moves offer (UIPanelType::LoseBuyStep) when the moves run out: five more moves for
// gold within a countdown, once an attempt for a video, or giving up, which leads to the lose
// panel. Left alone it gives up by itself when the countdown has run out.
class LoseBuyStepPanel final : public LoseBuyStepPanelBase {
  public:
    static inline LoseBuyStepPanel* panel = nullptr;
    static constexpr float kBoardHeight = 800;
    static constexpr int kMovesBought = 5;
    static constexpr float kMovesViewDelay = 0.68f;
    static constexpr const char* kReward = "loseBuyStep";

    // Gold per purchase: the game scene's price replaces the first value when the panel opens.
    int price = 20;
    // Seconds left on the countdown.
    int iTimeCount = 15;
    // Moves were added while the panel was open.
    bool BuyStep = false;
    // The player has declined.
    bool isExit = false;
    // The refresh of the free-moves button: time since the last one, and its period.
    float hasVideoTime = 0;
    float delayTime = 3;
    // A video started from this panel is pending.
    int indexads = 0;

    ~LoseBuyStepPanel() override;
    void InitUI() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;

    void OnUpdate() override;

    void OnBuy_Button();
    // The free-moves button: five moves for a rewarded video.
    void OnFreeBtn();
    // The reward "loseBuyStep" of a watched video.
    void VideoBuyFree();
    // The close button: gives up the offer and opens the lose panel over it.
    void OnS_CloseButton();

    static GameObject* BuildTemplate(GameObject* parent);

  private:
    void ShowReason();
    void ShowFreeButton();
    void RefreshFreeButton();
    void AddMoves();
    void StartRoutines();
    Routine ShowGold();
    Routine CountDown();
    void ShowTime();
    // A second press within the same or the next second is not a second purchase.
    bool PressedJustBefore();
    void OpenGoldShop();

    RoutineId countDown_ = 0;
    RoutineId showGold_ = 0;
};
