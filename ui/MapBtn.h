#pragma once

#include <functional>

#include "platform/runtime/GameObject.h"

// A level button of the map: the level number, three stars over their three slots, a lock, and
// the level it shows (its object's name is the level number). Sizes are canvas pixels.
class MapBtn : public Behaviour {
  public:
    static constexpr float kSize = 112;

    int level = 0;
    GameObject* Text = nullptr;
    GameObject* Lock = nullptr;
    GameObject* stars[3] = {};
    GameObject* slots[3] = {};

    // Makes a button with its children under the holder.
    static MapBtn* Create(GameObject* holder, int order);

    // n = 0 hides the six images; 1 to 3 show the slots and stars 1 to n.
    void SetStarLv(int n);
    // Whether the level's file is in the data (a level still being made has none).
    static bool HasLevelFile(int level);

    // The number shows L, visible only up to the level to play next; the lock shows on the
    // levels above the marker's and on those with no file yet.
    void SetLevel(int L);
    // The art of the level's type, lit or plain.
    void SetArt(bool lit);
    // The tap: starts level `level` through MapController (algorithm of the map's selection).
    void SelectLevel();
};
