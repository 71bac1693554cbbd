#pragma once

#include "platform/runtime/GameObject.h"

// The device back key (Escape or F in the window). On the screens outside a level it first
// closes the purchase reminder; else, when no panel of the main flow is open, it asks whether to
// quit (GameQuit); else it closes the top panel. In a level the overlay asks CloseLevelPanel
// first and pauses when it closed nothing.
class DeviceBackKey final : public Behaviour {
  public:
    void Update() override;
    // What one press of the key does outside a level.
    static void Press();
    // In a level: closes the purchase reminder, or the top panel when one of the panels the key
    // closes is open; false when it closed nothing.
    static bool CloseLevelPanel();
};
