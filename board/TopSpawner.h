#pragma once

#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/StaticInstance.h"

class TopObj;

// Builds and owns the top layer of the game scene. One per game scene, reached as `spawn`.
class TopSpawner : public Behaviour {
  public:
    static inline TopSpawner* spawn = nullptr;

    // [row][column], row 0 the bottom row; an empty entry: no top item.
    std::vector<std::vector<Ref<TopObj>>> TopObjArray;
    GameObject* TopParent = nullptr;

    void TopInit();
    TopObj* TopInstantiate(int row, int col);
    // A new item with the key in the cell, replacing the grid entry.
    TopObj* NewTop(int row, int col, const std::string& key);
    // The cell holds a top item that keeps its piece from moving (no "downmove").
    bool CheckLock(int row, int col) const;

  private:
    StaticInstance<TopSpawner> instance_{spawn, this, "TopSpawner"};
};
