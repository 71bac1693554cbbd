#pragma once

#include "platform/runtime/GameObject.h"
#include "platform/runtime/StaticInstance.h"

class SkeletonAnimation;

// The shuffle machine of the shuffle booster: two halves ("xipai1" behind the candies, "xipai2"
// in front) that open, shake the candies inside and close again. One per game scene, reached as
// `action`; its object lies in board space.
class CandyShuffleParent : public Behaviour {
  public:
    static inline CandyShuffleParent* action = nullptr;

    // The machine has opened / has finished shaking.
    bool candy_in = false;
    bool candy_out = false;
    // The machine, holding the two halves while they play.
    GameObject* ImgShuffle = nullptr;

    void Awake() override;
    // Shows the machine: open, 0.8 s later shake, 1.1 s after that close, 1 s later gone.
    void ShowImgShuffle();
    // Places the machine's object at pos (board space) and the machine one unit below it.
    void UpdateImgPos(const Vector3& pos);

  private:
    SkeletonAnimation* Half(const char* art, int order);
    void Play(const char* animation);
    void OnHalfComplete(const std::string& animation);

    Ref<GameObject> half1_, half2_;
    StaticInstance<CandyShuffleParent> instance_{action, this, "CandyShuffleParent"};
};
