#pragma once

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "ui/BasePanel.h"

// The children of the pause panel that its logic works with.
struct PausePanelDetail {
    Ref<GameObject> Title;
    Ref<GameObject> LevelText;
    Ref<GameObject> MusicText;
    Ref<GameObject> SoundText;
    Ref<GameObject> MusicSwitch;
    Ref<GameObject> SoundSwitch;
    Ref<GameObject> Remark;
    Ref<GameObject> ResumeBtn;
    Ref<GameObject> ResetBtn;
    Ref<GameObject> QuitBtn;
    Ref<GameObject> S_CloseButton;
};

// Finds the pause panel's children and hands over to InitUI.
class PausePanelBase : public BasePanel {
  public:
    PausePanelDetail detail;

    void Awake() override;
    void SetAllMemberValue();
    virtual void InitUI() {}
};

// The pause panel (UIPanelType::Pause): the level, the music and sound switches, and the ways on:
// resume, restart from the level list's play panel, or quit to the list.
class PausePanel final : public PausePanelBase {
  public:
    static inline PausePanel* panel = nullptr;
    static constexpr float kBoardHeight = 720;

    // The panel has dropped in; the switches react from then on.
    bool initFlag = false;
    // Slider of each switch: 0 on, 1 off.
    float MusicSlider = 0;
    float SoundSlider = 0;

    ~PausePanel() override;
    void InitUI() override;
    Routine OnEnter() override;

    void OnMusicSwitch();
    void OnSoundSwitch();
    void OnResume();
    void OnReset();
    void OnQuit();

    static GameObject* BuildTemplate(GameObject* parent);

  private:
    void SetTexts();
    void ShowSwitches();
    static void ShowSwitch(GameObject* toggle, bool on);
    // Leaves the level for the level list; with exitFlag the player chose to quit.
    void Leave(bool exitFlag);
};
