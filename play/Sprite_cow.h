#pragma once

#include <string>

#include "level/SpritePeopleType.h"
#include "platform/runtime/GameObject.h"

class SkeletonAnimation;

// An animal beside the board: one of the ten animals that stand for a common level's targets,
// or the boss of a tiger or wolf level. Its skeletal animation (art "people_<name>") names what
// it does now: "static" idle, "walk", "happy", "ready", "sad", "angry", and the wolf's "skill";
// every animation played once falls back to "static". A small bubble shows its target.
class Sprite_cow final : public Behaviour {
  public:
    SpritePeopleType type = SpritePeopleType::cow;
    // The tiger's or the wolf's art name, empty for an animal.
    std::string boss;
    SkeletonAnimation* anim = nullptr;
    // Where the animal stands once it has walked in.
    Vector3 home;

    // The animal for a target, or a boss ("tiger", "wolf"), under parent at home.
    static Sprite_cow* Create(GameObject* parent, SpritePeopleType type, const std::string& boss,
                              Vector3 home, const std::string& targetIcon);
    // The picture of an animal or a boss.
    static std::string Picture(SpritePeopleType type, const std::string& boss);

    // Walks in from beside the screen to home.
    void SpriteCallMove();
    // A piece of its target arrived: an animal cheers, a boss is hit; a boss reaching the end of
    // its health (FinishSpriteNumber's caller) leaves.
    void FinishSpriteNumber();
    // The boss gloats over a player out of moves.
    void PlayAnimationForHappy_Wolf();
    // The reaction to a lost attempt, or with bcontinue to moves bought.
    void PlayLoseAn(bool bcontinue);
    // The level is won: an animal dances, a boss walks off.
    void PlayWin();
    void Play(const std::string& animation, bool loop);
    std::string Current() const;

  private:
    void Motion(const std::string& animation);
};
