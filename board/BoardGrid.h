#pragma once

#include <vector>

#include "board/CandySpawner.h"
#include "board/GribSpawner.h"
#include "board/TopSpawner.h"
#include "level/LevelManager.h"
#include "platform/runtime/GameObject.h"

class CandyObj;
class TopObj;
class CellObj;
class BarrierObj;
class BeltObj;

// The one view of the board's grids, [row][column] with row 0 the bottom row. Every lookup is
// checked against the grid it reads: outside the board, before the board is built or without
// the layer's spawner, a cell reads as empty. Inline: the rules ask for cells in every scan.
class BoardGrid {
  public:
    static int Width() { return LevelManager::GribVisibleSize.width; }
    static int Height() { return LevelManager::GribVisibleSize.height; }
    // (row, col) lies on the level's board.
    static bool Contains(int row, int col) {
        return row >= 0 && col >= 0 && row < Height() && col < Width();
    }

    // The entry of any layer's grid, or nullptr.
    template <class T>
    static T* At(const std::vector<std::vector<Ref<T>>>& grid, int row, int col) {
        if (row < 0 || row >= static_cast<int>(grid.size())) return nullptr;
        const auto& line = grid[row];
        if (col < 0 || col >= static_cast<int>(line.size())) return nullptr;
        return line[col].get();
    }

    static CandyObj* Piece(int row, int col) {
        const CandySpawner* spawner = CandySpawner::spawn;
        return spawner ? At(spawner->CandyObjArray, row, col) : nullptr;
    }
    static TopObj* Top(int row, int col) {
        const TopSpawner* tops = TopSpawner::spawn;
        return tops ? At(tops->TopObjArray, row, col) : nullptr;
    }
    // The ground cell; nullptr also for a hole in the board.
    static CellObj* Cell(int row, int col) {
        const GribSpawner* grib = GribSpawner::spawn;
        return grib ? At(grib->CellObjArray, row, col) : nullptr;
    }
    static BarrierObj* Barrier(int row, int col) {
        const GribSpawner* grib = GribSpawner::spawn;
        return grib ? At(grib->BarrierArray, row, col) : nullptr;
    }
    // The belt or track piece of the cell.
    static BeltObj* Belt(int row, int col) {
        const GribSpawner* grib = GribSpawner::spawn;
        return grib ? At(grib->BeltArray, row, col) : nullptr;
    }

    // Calls f(piece) for every piece, columns from 0 and rows from 0 upward within a column (the
    // order of the rules' board scans). Each cell is read when its turn comes, so f may remove or
    // replace pieces.
    template <class F>
    static void ForEachPiece(F&& f) {
        const int width = Width(), height = Height();
        for (int c = 0; c < width; ++c)
            for (int r = 0; r < height; ++r)
                if (CandyObj* piece = Piece(r, c)) f(piece);
    }
    // Calls f(item) for every top item, in the order of ForEachPiece. Each cell is read when its
    // turn comes, so f may remove or replace items.
    template <class F>
    static void ForEachTop(F&& f) {
        const int width = Width(), height = Height();
        for (int c = 0; c < width; ++c)
            for (int r = 0; r < height; ++r)
                if (TopObj* item = Top(r, c)) f(item);
    }
    // Some piece satisfies pred; the scan, in the order of ForEachPiece, stops at the first.
    template <class Pred>
    static bool AnyPiece(Pred&& pred) {
        const int width = Width(), height = Height();
        for (int c = 0; c < width; ++c)
            for (int r = 0; r < height; ++r)
                if (CandyObj* piece = Piece(r, c); piece && pred(piece)) return true;
        return false;
    }
};
