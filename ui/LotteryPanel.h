#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "level/RewardTables.h"
#include "platform/runtime/GameObject.h"
#include "ui/BasePanel.h"

// The children of the wheel that its logic works with.
struct LotteryPanelDetail {
    Ref<GameObject> Wheel;
    Ref<GameObject> Pointer;
    Ref<GameObject> Subtitle;
    Ref<GameObject> ViewAd_Button;
    Ref<GameObject> pay_Button;
    Ref<GameObject> Stop_Button;
    Ref<GameObject> S_CloseButton;
};

// Finds the wheel's children and hands over to InitUI.
class LotteryPanelBase : public BasePanel {
  public:
    LotteryPanelDetail detail;

    void Awake() override;
    void SetAllMemberValue();
    virtual void InitUI() {}
};

// The lottery wheel (UIPanelType::Lottery): eight prizes in the day's order, three spins a day
// paid by a video and then spins for 15 gold; no position is won twice in a day until all eight
// have been. One opening resolves one spin; a spin paid for and not resolved resumes at the next
// opening.
class LotteryPanel final : public LotteryPanelBase {
  public:
    static inline LotteryPanel* panel = nullptr;
    static constexpr float kBoardHeight = 1040;
    static constexpr int iGold = 15;
    static constexpr float kTurnTime = 1.6f;
    static constexpr double kCloseDelay = 3;
    // The stop button takes a press this long after the spin starts.
    static constexpr double kStopDelay = 0.5;
    // The map's lottery button stays locked this long after the day's first and second spin.
    static constexpr int kFirstLock = 120;
    static constexpr int kSecondLock = 300;

    std::string today;
    bool spinning = false;
    bool stopPressed = false;
    // The drawn position (0 to 7) and its prize, once the stop was pressed.
    std::optional<int> result;
    RewardPrize prize;

    ~LotteryPanel() override;
    void InitUI() override;

    void OnViewAd_Button();
    void Onpay_Button();
    void OnStop_Button();
    // Starts a paid spin.
    void ActivateTheLuckyDraw();

    // The prize row of wheel position i (1 to 8) in today's order, drawn once a day.
    static int GetZPIndex(int i);
    // Today's order: the eight rows in a random order, each followed by ",".
    static std::string RandomList();
    // Advances today's spin counter and returns the weight column it selects (1 to 5; 5 reads
    // column "imax0").
    static int CheckZhuan();
    // The weighted draw of a position (0 to 7) not yet won today, recorded as won.
    static int RandomQuanzhong(int c);
    // Seconds the map's lottery button stays locked; a clock set back never makes it more than
    // the longest lock.
    static int LockLeft();

    static GameObject* BuildTemplate(GameObject* parent);

  private:
    void InitLanguageFont();
    void ShowPayButtons();
    Routine Spin();
    Routine EnableStop();
    Routine RefreshViewAd();
    void RewardOver();
    static std::vector<int> Won(const std::string& today);
};
