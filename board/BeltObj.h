#pragma once

#include <string>

#include "platform/runtime/GameObject.h"

class SkeletonAnimation;

// The record of a belt or track piece: its key (table GameTransfer) and cell.
struct Belt {
    std::string Key;
    // (row, column).
    Vector2 Position;
    // Chain marker of the transfer code: "1" first cell, "2" last cell, "0" otherwise.
    std::string Index;
};

// A conveyor belt or track piece lying in a cell, with its animated look.
class BeltObj : public Behaviour {
  public:
    Belt belt;
    SkeletonAnimation* animator = nullptr;

    void InitBelt(int row, int col, const std::string& key, const std::string& index);
    void PlayMove();
};
