#pragma once

#include "platform/runtime/GameObject.h"

// The device back key during a level played in the window: it asks whether to leave the level
// (the life it took stays spent) and, on yes, returns to the level list. A second press takes the
// question back. While another panel or dialog is open, or once the level is won or lost, the key
// is left to them.
class LevelExitKey final : public Behaviour {
  public:
    void Update() override;
    static void Press();
};
