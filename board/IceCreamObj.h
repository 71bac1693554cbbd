#pragma once

#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"

// The record of an ice-cream item: its key (table Ice), anchor cell (the item's top-left cell)
// and footprint.
struct IceCream {
    std::string Key;
    // Anchor (row, column).
    Vector2 Position;
    int shape = 0;
    int direction = 0;
    int imgIndex = 0;
};

// An item of one to twelve cells under the barriers; stored in GribSpawner::IceArray on every
// cell of its footprint.
class IceCreamObj : public Behaviour {
  public:
    IceCream iceCream;
    // The cells (row, column) the item covers.
    std::vector<Vector2> pos;

    void InitIceCream(int row, int col, const std::string& key);
    // Collects the item once no cell of its footprint has a barrier left.
    void checkRemove();
    // The footprint from anchor (row, col); it extends to lower rows and to the right.
    static std::vector<Vector2> GetPosList(int row, int col, int shape, int direction);
};
