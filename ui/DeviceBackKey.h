#pragma once

#include "platform/runtime/GameObject.h"

// The device back key (Escape or F in the window) on the screens outside a level: it first
// closes the purchase reminder; else, when no panel of the main flow is open, it asks whether to
// quit (GameQuit); else it closes the top panel.
class DeviceBackKey final : public Behaviour {
  public:
    void Update() override;
    // What one press of the key does.
    static void Press();
};
