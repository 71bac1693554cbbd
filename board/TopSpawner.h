#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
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
    // Empties the cell when it still holds the item (a jump or a lower level may have replaced it).
    void ClearCell(int row, int col, const TopObj* item);
    // The cells a flea on (row, col) may jump to, below, above, left and right: a plain candy
    // without a special and without a top item.
    void FleaCandidates(int row, int col, std::vector<std::pair<int, int>>& out) const;
    // A flea's flight from one board position to another after `wait` seconds, in an arc;
    // `landed` runs on arrival.
    void FlyFlea(const Vector3& from, const Vector3& to, const std::string& key, float wait,
                 std::function<void()> landed);
    // A big flea on (row, col) bursts into up to num fleas on its neighbours once the board is
    // still, then leaves.
    Routine AddFlea1(int row, int col, int num, Ref<TopObj> obj);

    // A jumping flea waits this long before it flies; the flight takes kFlightTime.
    static constexpr float kJumpWait = 0.25f;
    static constexpr float kFlightTime = 0.25f;

  private:
    StaticInstance<TopSpawner> instance_{spawn, this, "TopSpawner"};
};
