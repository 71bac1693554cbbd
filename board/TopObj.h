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
    // The hit of a line or area blast or of a brush: only pipe locks change.
    bool RemoveTopBySuo();
    // A piece left this fence cell: every fenced edge goes one level lower, once per pass.
    void RemvoeSZ();
    // A piece left the neighbour across one edge: 1 upper, 2 lower, 3 left, 4 right.
    void RemvoeSZ2(int type);
    // A flea's jump after a move onto a neighbouring plain candy.
    void jump();
    // Shows or hides the item's picture (a flea in the air is drawn by its flight).
    void SetShown(bool shown);
    // Rides a belt one cell on to (row x, column y): the grid at once, then the picture.
    void DropTo(int x, int y);
    // Rides round from a belt's last cell into its first cell (x, y), seen coming in from the
    // first cell's entry side.
    void DropTo2(int x, int y);
    int Row() const;
    int Col() const;

  private:
    void ShowFences();
    // The fence level of the edge k (0 upper to 3 right) one lower; "SZ1" opens the edge.
    void LowerEdge(int k);
    void PlayHitSound() const;
    void RemoveFlea();
    void SplitFlea();
    void BreakLock();
    // A box or pipe lock leaves; `next` (a key one level lower, or empty) takes its place.
    void BreakLevel(const std::string& effect, float effectLife, const std::string& next);
    void LowerPipeLock();
    void ShrinkAway();
    // Takes the item off its cell when the cell still holds it, and reports it to the targets.
    void Leave();
};
