#pragma once

#include <string>

#include "platform/runtime/GameObject.h"

// The ground of one existing board cell: its ground key (table GameSub) and its picture. A hole
// in the board has no CellObj.
class CellObj : public Behaviour {
  public:
    std::string Key;
    // (row, column).
    Vector2 Position;

    void InitCell(int row, int col, const std::string& key);
    // The hit of a removal on the cell's ground.
    void CheckRemove();
};
