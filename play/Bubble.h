#pragma once

#include <array>
#include <string>

#include "level/ObjType.h"
#include "platform/runtime/GameObject.h"

// The on-screen counter of one target: the icon of the piece to collect and, in digit sprites,
// how many are still needed, or a done mark once none are.
class Bubble : public Behaviour {
  public:
    std::string key;
    // Pieces still to collect; may go below 0 when icons arrive after the last one was needed.
    int value = 0;
    // The counter's horizontal slot.
    float posx = 0;

    GameObject* BubbleSprite = nullptr;
    GameObject* Number1 = nullptr;
    GameObject* Number2 = nullptr;
    GameObject* Number3 = nullptr;
    // The digits 0 to 9, then the done mark at index 10.
    std::array<std::string, 11> LNumber;

    Bubble();
    void Awake() override;
    // Stores the key and shows its icon.
    void SetBubbleStyle(const std::string& key, ObjType objType);
    // Stores n and shows max(n, 0), or the done mark when n <= 0.
    void SetBubbleNumber(int n);
    // The icon of a target of the kind: ice creams share one picture per size range.
    static std::string IconOf(const std::string& key, ObjType objType);

    // A counter object (the template of the target counters) under parent.
    static GameObject* Create(GameObject* parent);
};
