#pragma once

#include <string>

#include "level/ObjType.h"
#include "platform/runtime/GameObject.h"

// The on-screen counter of one target: the icon of the piece to collect and how many are still
// needed, or a done mark once none are. Until the in-level overlay has its digit art, the count
// is an outlined text beside the icon.
class Bubble : public Behaviour {
  public:
    std::string key;
    // Pieces still to collect; may go below 0 when icons arrive after the last one was needed.
    int value = 0;
    // The counter's horizontal slot.
    float posx = 0;

    GameObject* BubbleSprite = nullptr;
    GameObject* Number1 = nullptr;
    GameObject* DoneMark = nullptr;

    void Awake() override;
    // Stores the key and shows its icon.
    void SetBubbleStyle(const std::string& key, ObjType objType);
    // Stores n and shows max(n, 0), or the done mark when n <= 0.
    void SetBubbleNumber(int n);

    // A counter object (the template of the target counters) under parent.
    static GameObject* Create(GameObject* parent);
};
