#pragma once

#include "platform/runtime/GameObject.h"

// A pre-level booster button of the play panel (booster 9, 10 or 11: play1 +5 moves, play2 a
// striped candy, play3 a colour bomb). A tap chooses the booster for the attempt, or asks for
// the booster shop when the player holds none; a locked button names the level that opens it.
class SkillPlayBtn : public Behaviour {
  public:
    // The booster number, 9 to 11.
    int index = 0;
    bool bSelect = false;
    bool bLock = false;
    GameObject* icon = nullptr;
    GameObject* countText = nullptr;
    GameObject* lockIcon = nullptr;
    GameObject* lockText = nullptr;
    GameObject* selectMark = nullptr;

    void Awake() override;
    void InitSkill(int index);
    void ClickSelect();
    void Lock();

    // The level named after "PLAY_UNLOCK" on a locked button: " Lv8 ", " Lv14 ", " Lv18 ".
    static const char* UnlockLevelText(int index);

  private:
    // play1, play2 or play3: 1 to 3.
    int PlayIndex() const { return index - 8; }
    bool& Choice() const;
};
