#pragma once

#include "platform/runtime/GameObject.h"

// A notice that removes itself: each time its object is shown, it is destroyed 2.5 s later.
class DelayDisablePopup final : public Behaviour {
  public:
    static constexpr double kSeconds = 2.5;
    void Update() override;

  private:
    long lastFrame_ = -2;  // the last frame the object was shown
};
