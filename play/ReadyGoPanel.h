#pragma once

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "ui/BasePanel.h"

// The children of the ready board that its logic works with.
struct ReadyGoPanelDetail {
    Ref<GameObject> Title;
    Ref<GameObject> Remark;
    Ref<GameObject> Targets;
};

// Finds the ready board's children and hands over to InitUI.
class ReadyGoPanelBase : public BasePanel {
  public:
    ReadyGoPanelDetail detail;

    void Awake() override;
    void SetAllMemberValue();
    virtual void InitUI() {}
};

// The ready board (UIPanelType::ReadyGo) shown when a level opens: the level's number, what it
// asks and its targets. After iCloseTime it closes itself and releases the board to the player.
class ReadyGoPanel final : public ReadyGoPanelBase {
  public:
    static inline ReadyGoPanel* panel = nullptr;
    static constexpr float kBoardHeight = 520;

    float iCloseTime = 1;
    // The close has happened; it happens once.
    bool bClose = false;

    ~ReadyGoPanel() override;
    void InitUI() override;
    // Releases the board to the player and closes the panel; only the first call acts.
    void Close();

    static GameObject* BuildTemplate(GameObject* parent);

  private:
    void ShowRemark();
    void ShowTargets();
    Routine CloseAfterDelay();
    // The level's lesson, and its hint panel when the level has a row in "GameGuide".
    void StartLesson();
};
