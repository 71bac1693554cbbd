#pragma once

#include <string>
#include <vector>

#include "level/LevelManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/StaticInstance.h"

// The boss panel of a wolf level, in the target box: the wolf's face, its health bar with the
// health in percent, and the icons of the pieces that hurt it with the count still to bring. A
// collected piece's icon flies to its icon here. One per game scene, reached as `action`.
class WolfUI final : public Behaviour {
  public:
    static inline WolfUI* action = nullptr;
    // The percent text shown.
    static inline std::string static_fBlood = "100%";

    std::vector<GameObject*> lWolf;
    std::vector<GameObject*> lCount;
    GameObject* wolfBlood = nullptr;
    GameObject* txtwolfBlood = nullptr;
    GameObject* bloodImage = nullptr;
    // The health fraction shown, the one it drains toward, and the one last asked for.
    float foldBlood = 1;
    float f_aspirine = 1;
    float f_Now_blood = 1;
    bool isUpdateSwtich = false;

    static WolfUI* Create(GameObject* parent,
                          const std::vector<LevelManager::LevelObject>& targets);
    void Update() override;
    // Drains the bar toward hp of all.
    void UpdateBlood(float hp, float all);
    // The count shown under target i.
    void SetCount(size_t i, int value);

  private:
    void ShowBlood(float fraction);
    StaticInstance<WolfUI> instance_{action, this, "WolfUI"};
};
