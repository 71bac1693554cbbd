#pragma once

#include "platform/runtime/GameObject.h"

// The way out of a level played in the window: the device back key, or the round back button in
// the top left corner for a finger. It asks whether to leave the level (the life it took stays
// spent) and, on yes, returns to the level list; a second press takes the question back. While
// another panel or dialog is open, or once the level is won or lost, it is left to them.
class LevelExitKey final : public Behaviour {
  public:
    void Start() override;
    void Update() override;
    static void Press();
};
