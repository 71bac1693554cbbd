#pragma once

#include "platform/runtime/GameObject.h"
#include "ui/BasePanel.h"

// The children of the settings panel that its logic works with.
struct SettingPanelDetail {
    Ref<GameObject> MusicSwitch;
    Ref<GameObject> SoundSwitch;
    Ref<GameObject> PushSwitch;
    Ref<GameObject> Language_Button;
    Ref<GameObject> Privacy_Button;
    Ref<GameObject> Terms_Button;
    Ref<GameObject> Leaderboard_Button;
    Ref<GameObject> S_CloseButton;
};

// Finds the settings panel's children and hands over to InitUI.
class SettingPanelBase : public BasePanel {
  public:
    SettingPanelDetail detail;

    void Awake() override;
    void SetAllMemberValue();
    virtual void InitUI() {}
};

// The settings of the map (UIPanelType::Setting): music, sound and reminder switches, the
// language choice, the privacy policy and the terms of service, and the leaderboard (a local
// no-op: the game has no game services).
class SettingPanel final : public SettingPanelBase {
  public:
    static inline SettingPanel* panel = nullptr;
    static constexpr float kBoardHeight = 940;

    ~SettingPanel() override;
    void InitUI() override;
    // The panel's texts in the current language (again after the language panel closes).
    void InitLanguageFont();

    void OnMusicSwitch();
    void OnSoundSwitch();
    void OnPushSwitch();

    static GameObject* BuildTemplate(GameObject* parent);

  private:
    void ShowSwitches();
};
