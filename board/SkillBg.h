#pragma once

#include "platform/runtime/GameObject.h"
#include "profile/Put_SkillType.h"

// The overlay while an in-level booster is armed: a mask that darkens the board, the booster's
// icon at the foot of the screen with its opening pop, and the booster's remark above it. The
// icon is named after the booster ("Skill_spoon" ...), so a press on it reads as the booster's
// own tag and cancels it.
class SkillBg : public Behaviour {
  public:
    GameObject* mask = nullptr;
    GameObject* icon = nullptr;
    GameObject* remark = nullptr;

    void Awake() override;
    void OpenSkill(bool isPanda);
    void CloseSkill(bool animation, bool isPanda);
    void ShowSkillIcon(Put_SkillType type);

    // The name of the booster's icon object and picture, empty for NONE and the pre-level ones.
    static const char* IconName(Put_SkillType type);
    static std::string IconPath(Put_SkillType type);
};
