#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Vector.h"

// What the scenario runner reads off the game scene's board: the grids of its layers as text,
// the screen point of a cell, and the attempt's state (whether it rests is BoardRest's).
// It only looks; every change to the board goes through the game's own input and frame loop.
class SimBoard {
  public:
    // The layers `Dump` knows, "obj" first.
    static const std::vector<std::string>& LayerNames();

    // The layer's grid, top row first, cells separated by one space; nullopt for an unknown
    // layer name.
    static std::optional<std::vector<std::string>> Dump(const std::string& layer);
    // The one-line JSON of the attempt: the moves left, the score and its stars, the target
    // counters, whether the attempt is won or lost, the stack's panels (bottom first) and the
    // registry's open dialogs.
    static std::string StateJson();

    // Screen pixels of the centre of cell (row, col).
    static Vector3 CellScreenPoint(int row, int col);
};
