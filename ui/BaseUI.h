#pragma once

#include <any>
#include <functional>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "ui/EnumUIType.h"

enum class EnumObjectState {
    None = 0,
    Initial = 1,
    Loading = 2,
    Ready = 3,
    Disabled = 4,
    Closing = 5
};

// The parameters a dialog is opened with.
using UIParamList = std::vector<std::any>;

// The base of every dialog of the dialog registry (UIManager). A dialog goes Initial -> Loading
// -> Ready -> Closing; it slides its child "Panel" in when it starts showing and out when closed,
// and the registry's follow-up (BaseUIAnimation::End) runs after the close.
class BaseUI : public Behaviour {
  public:
    using StateChangedEvent =
        std::function<void(BaseUI* sender, EnumObjectState newState, EnumObjectState oldState)>;

    EnumObjectState state = EnumObjectState::None;
    // Raised by every change of state, not when the same state is set again.
    std::vector<StateChangedEvent> StateChanged;
    void SetState(EnumObjectState newState);

    // The type the registry opened the dialog as; dialog classes report their own.
    EnumUIType uiType = EnumUIType::None;
    virtual EnumUIType GetUIType() { return uiType; }
    virtual void SetDepthToTop() {}
    virtual void OnStart() {}
    virtual void OnAwake();
    virtual void OnUpdate(float deltaTime) { (void)deltaTime; }
    virtual void OnRelease();
    virtual void OnPlayOpenUIAudio() {}
    virtual void OnPlayCloseUIAudio() {}
    virtual void SetUI(const UIParamList& params);
    virtual void SetUIparam(const UIParamList& params) { (void)params; }
    virtual void OnLoadData() {}

    // Takes the dialog out of the registry and destroys it at once.
    void Release();
    // Closes with the dialog's closing animation, then the follow-up.
    void CloseUI(bool bCloseAll);
    // SetUI now, and one frame later OnLoadData and Ready.
    void SetUIWhenOpening(const UIParamList& params);

    void Awake() override;
    void Start() override;
    void Update() override;

    // The child that the standard animations move.
    GameObject* Panel() const;

  private:
    Routine AsyncOnLoadData();
    void PlayOpenAnimation();
    void PlayStandardOpen();
    void PlayStandardClose(EnumUIType type);
    void PlayCentreOpen();
    void PlayCentreClose(EnumUIType type);
};
