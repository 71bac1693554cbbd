#pragma once

#include <string>

#include "platform/runtime/GameObject.h"

// The record of a barrier: its key (table GameBarrier), cell and look number.
struct Barrier {
    std::string Key;
    // (row, column).
    Vector2 Position;
    int Type = 0;
};

// An item lying under a cell's piece; it does not hinder swaps or falls.
class BarrierObj : public Behaviour {
  public:
    Barrier barrier;
    // Reported to the targets already (barriers that count once).
    bool isFly = false;

    void InitBarrier(int row, int col, const std::string& key);
    // Turns the item into another barrier key with that key's look.
    void changeTo(const std::string& key);
    // The hit of a removal on the piece above the barrier: it reports itself, then turns into its
    // next level or leaves, uncovering the ice-cream item beneath.
    void CheckRemove();
    // Rides a belt one cell on to (row x, column y): the grid at once, then the picture.
    void DropTo(int x, int y);
    // Rides round from a belt's last cell into its first cell (x, y), seen coming in from the
    // first cell's entry side.
    void DropTo2(int x, int y);
};
