#pragma once

#include <functional>
#include <string>

#include "platform/runtime/GameObject.h"

// A button on an object with a touch area. A press on it squeezes it; a release on it is a click,
// a release elsewhere calls the press off. A press and its release that arrive within one frame
// (a quick tap, a touchpad click) are a click too. Only the topmost touch area under the pointer
// is hit, so a panel or mask over the button keeps it from being pressed.
class Button : public Behaviour {
  public:
    std::function<void()> onPress;                 // the pointer went down on the button
    std::function<void(bool onButton)> onRelease;  // the press ended, on the button or not
    std::function<void()> onClick;                 // released on the button
    bool interactable = true;
    // The name of what a click does ("OnStartButton"), so a scripted press can ask for it.
    std::string handlerName;
    float pressedScale = 0.9f;  // 1 keeps the button's size while pressed

    void Update() override;
    bool pressed() const { return pressed_; }
    // Lets go of a press without a click: a finger that turned into a drag of what lies beneath.
    void CancelPress();

  private:
    bool Hit(const Vector3& screen) const;
    void Press();
    void Release(bool onButton);

    bool pressed_ = false;
    Vector3 restScale_{1, 1, 1};
};
