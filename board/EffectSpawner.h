#pragma once

#include "platform/runtime/GameObject.h"

// The board's effects: particles, flights and score bubbles that remove themselves. One per game
// scene, reached as `spawn`.
class EffectSpawner : public Behaviour {
  public:
    static inline EffectSpawner* spawn = nullptr;

    // Parent of the effects, in board space above the pieces.
    GameObject* EffectParent = nullptr;

    EffectSpawner();
    ~EffectSpawner() override;

    void EffectInit();
};
