#pragma once

#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Tween.h"

class SkeletonAnimation;

// The record of a belt or track piece: its key (table GameTransfer) and cell.
struct Belt {
    std::string Key;
    // (row, column).
    Vector2 Position;
    // Chain marker of the transfer code: "1" first cell, "2" last cell, "0" otherwise.
    std::string Index;
    // The key's GameTransfer "function": 2 a conveyor belt, 1 a track, read once here because
    // the board tick asks it of every cell.
    int function = 0;
};

// A conveyor belt or track piece lying in a cell, with its animated look.
class BeltObj : public Behaviour {
  public:
    static constexpr int kConveyor = 2;
    static constexpr int kTrack = 1;

    Belt belt;
    SkeletonAnimation* animator = nullptr;

    void InitBelt(int row, int col, const std::string& key, const std::string& index);
    // One step of the belt: its treads run on by one cell while the load moves.
    void PlayMove();
    bool IsConveyor() const { return belt.function == kConveyor; }
    bool IsTrack() const { return belt.function == kTrack; }

    // How a belt or track piece of the key looks at rest: its picture and its rotation.
    struct StillLook {
        std::string picture;
        float rotation;
    };
    static StillLook LookAtRest(const std::string& key);

    // An item riding a belt moves to the local position `to` in the time of a belt step.
    static Tween Carry(GameObject* item, const Vector3& to);

  private:
    // Picture path of the treads' look without its frame number; empty for a piece without
    // running treads (a track, or a belt whose picture is hidden).
    std::string treads_;
    void ShowFrame(int frame);
};
