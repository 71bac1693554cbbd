#pragma once

#include <string>

#include "platform/runtime/GameObject.h"

// The record of a top item: its key (table GameTop) and cell.
struct Top {
    std::string Key;
    // (row, column).
    Vector2 Position;
    std::string Effect;
};

// An item lying over a cell and its piece: locks, boxes, fleas, doors, fences and the like.
// At most one per cell, in TopSpawner::TopObjArray.
class TopObj : public Behaviour {
  public:
    Top top;
    // Arriving by a jump, picture hidden: takes no hit until it has landed.
    bool LockTop = false;
    // A big flea that is splitting.
    bool jumplock = false;
    // Took its final hit and is leaving; never cleared.
    bool isRemove = false;
    bool isJump = false;
    bool noJump = false;
    // Fences on the upper (row + 1), lower, left and right edge of the cell.
    bool top1 = false;
    bool top2 = false;
    bool top3 = false;
    bool top4 = false;
    // Level of the fence on each edge: "SZ4" down to "SZ1", or the unbreakable "SZB".
    std::string topKey1;
    std::string topKey2;
    std::string topKey3;
    std::string topKey4;
    // Made by a hit in the current match pass: takes no hit until the pass ends.
    bool xzlock = false;
    bool isRemoveSZ = false;
    bool isRemoveSZ2 = false;
    bool isRemoveSZ3 = false;
    bool isRemoveSZ4 = false;
    bool isRemoveSZ5 = false;

    void InitTopObj(int row, int col, const std::string& key);
    // Reads the fence flags from field 2 of the cell's top code.
    void initSZ();
    // The hit of the item's own cell when its piece is removed; true when the item took it.
    bool CheckRemove();
    // The hit of a match next to the cell; true when the item took it.
    bool CheckByGroundRemove();

  private:
    void ShowFences();
};
