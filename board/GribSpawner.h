#pragma once

#include <vector>

#include "board/CornerObj.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/StaticInstance.h"

class CellObj;
class BeltObj;
class BarrierObj;
class IceCreamObj;

// Builds and owns the ground cells, belts, barriers and ice-cream items of the game scene, and
// the frame around the board. One per game scene, reached as `spawn`.
class GribSpawner : public Behaviour {
  public:
    static inline GribSpawner* spawn = nullptr;

    // [row][column], row 0 the bottom row; an empty entry: none there (for cells: a hole).
    std::vector<std::vector<Ref<CellObj>>> CellObjArray;
    std::vector<std::vector<Ref<BeltObj>>> BeltArray;
    std::vector<std::vector<Ref<BarrierObj>>> BarrierArray;
    std::vector<std::vector<Ref<IceCreamObj>>> IceArray;
    std::vector<Ref<CornerObj>> CornerArray;

    // Parents of the layers, drawn back to front: cells, frame, belts, ice-cream, barriers.
    GameObject* CellParent = nullptr;
    GameObject* CornerParent = nullptr;
    GameObject* BeltParent = nullptr;
    GameObject* IceParent = nullptr;
    GameObject* BarrierParent = nullptr;

    void GribInit();
    void CornerInit();

  private:
    void CellInstantiate(int row, int col);
    void BeltInstantiate(int row, int col);
    void BarrierInstantiate(int row, int col);
    void IceInstantiate(int row, int col);
    void AddCorner(int row, int col, CornerType kind, CornerDirectionType side,
                   CornerABType variant);
    StaticInstance<GribSpawner> instance_{spawn, this, "GribSpawner"};
};
