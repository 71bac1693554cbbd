#pragma once

#include <functional>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "ui/CanvasGroup.h"
#include "ui/UIPanelType.h"

// The base of every panel of the panel stack (UI). It plays the stack's moves: entering from
// above, leaving downwards when another panel opens on top, dropping back in when that one
// closes, and leaving for good on close; the derived panel hooks in through the On* calls.
// Positions are canvas pixels; H is the screen height.
class BasePanel : public Behaviour {
  public:
    CanvasGroup canvasGroup;
    UIPanelType uiType = UIPanelType::Play;

    virtual UIType GetUIType() { return UIType::POP; }
    virtual UIPanelType GetUIPanelType() { return uiType; }
    virtual void OnEnterBase(UIPanelType type);
    virtual Routine OnEnter();
    virtual void OnPause() {}
    virtual void OnResumeBase();
    virtual void OnResume() {}
    virtual void OnExitBase(bool isShowExit, bool closeMsk);
    virtual void OnExit() {}
    virtual void OnUpdate() {}

    void OnPauseBase();
    // After the exit move: fades the mask out when the stack closed, then hideMask.
    void OnExitBase1(bool closeMsk);
    // Last step of closing: hides the mask when the stack closed, and destroys the panel.
    void hideMask(bool closeMsk);
    // The resume: waits, drops the panel back in, then OnResume.
    Routine newUI();

    void Update() override;

    // The enter and resume drop: down past the rest position, a small bounce, settle at 0.
    void PlayDrop(std::function<void()> done = {});
    // Whether the panel is on its way out (OnExitBase has run).
    bool exiting() const { return exiting_; }

    // The close button's handler of every panel: closes the top panel with its exit move.
    void OnS_CloseButton();

  protected:
    void SetInput(bool on);
    // Runs a panel's set-up (finding its children, InitUI); an error is logged, not thrown.
    static void Guarded(const std::function<void()>& setUp);

  private:
    void StopMoves();
    RoutineId moveRoutine_ = 0;
    bool exiting_ = false;
};
