#pragma once

#include <array>
#include <string>

#include "platform/runtime/GameObject.h"
#include "ui/BasePanel.h"

// The children of the sign-in calendar that its logic works with.
struct SignPanelDetail {
    // "btn1" to "btn7" under "Calendar".
    std::array<Ref<GameObject>, 7> days;
    Ref<GameObject> Continue_Button;
    Ref<GameObject> S_CloseButton;
};

// Finds the calendar's children and hands over to InitUI.
class SignPanelBase : public BasePanel {
  public:
    SignPanelDetail detail;

    void Awake() override;
    void SetAllMemberValue();
    virtual void InitUI() {}
};

// The seven-day sign-in calendar (UIPanelType::Sign): one prize a day on consecutive days, day 7
// three prizes; a missed day starts the run again at day 1, and after day 7 it starts again. A
// day is claimed at most once, and never on a day at or before the last one claimed, so a clock
// set back grants nothing twice.
class SignPanel final : public SignPanelBase {
  public:
    static inline SignPanel* panel = nullptr;
    static constexpr float kBoardHeight = 900;
    static constexpr double kCloseDelay = 3;
    // The day stamp of the last claim, beside the calendar's other stored keys.
    static inline const std::string kLastDayKey = "DB_GGQianDaoLastDay";

    std::string today;
    bool isSigned = false;
    int count = 0;

    ~SignPanel() override;
    void InitUI() override;

    // Reads today's state; a missed day resets the run.
    void InitData();
    // Fills the seven cells from the table and marks what is claimed.
    void InitDay();
    void OnContinue_Button();
    // Claims day iDay if it is the next one and today is unclaimed; returns whether it did.
    bool ClickSign(int iDay);

    // Whether today's reward is still to be taken (the map's red dot and arrival panel).
    static bool CanSignToday();

    static GameObject* BuildTemplate(GameObject* parent);

  private:
    void InitLanguageFont();
    void Highlight(int day, bool on);
    Routine ContinueRoutine();
    static bool ClaimedToday(const std::string& today);
};
