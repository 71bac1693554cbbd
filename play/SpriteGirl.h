#pragma once

#include "platform/runtime/GameObject.h"
#include "platform/runtime/StaticInstance.h"

class SkeletonAnimation;

// The girl who stands beside the board in every level and cheers a win or mourns a loss (art
// "girl": "static", "happy_generate", "happy_loop", "sad"). One per game scene, reached as
// `action`.
class SpriteGirl final : public Behaviour {
  public:
    static inline SpriteGirl* action = nullptr;
    SkeletonAnimation* anim = nullptr;

    static SpriteGirl* Create(GameObject* parent, Vector3 at);
    void Awake() override;
    // "happy_generate" once, then "happy_loop" for good.
    void PlayAnimationForHappy_Wolf();
    // "sad" once, then "static".
    void PlayLoseAn();

  private:
    StaticInstance<SpriteGirl> instance_{action, this, "SpriteGirl"};
};
