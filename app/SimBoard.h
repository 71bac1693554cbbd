#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Vector.h"
#include "profile/Put_SkillType.h"

class GamePanelUI;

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

    // The end of a won attempt waits for the player: the result screen shows its Next button, or
    // the booster unlock panel its claim button.
    static bool WinEndShown();
    // The end of an attempt whose moves ran out waits for the player: the extra-moves offer or the
    // lose panel is the top panel.
    static bool LoseEndShown();

    // Screen pixels of the centre of cell (row, col).
    static Vector3 CellScreenPoint(int row, int col);

    // A swap drags this far, in equal steps over this many frames.
    static constexpr float kDragPixels = 60;
    static constexpr int kDragFrames = 3;
    // Presses at `from`, moves by (dx, dy) pixels in `steps` equal steps, a frame each, and
    // releases where it ended; one frame for the press and one for the release. Through the
    // game's own input, as a finger would.
    static void Press(const Vector3& from, float dx, float dy, int steps);
    // The swap of cell (row, col) with its neighbour (row + dr, col + dc): a drag of kDragPixels
    // toward it over kDragFrames frames.
    static void Swap(int row, int col, int dr, int dc);

    // The HUD's in-level booster buttons by the names scripts give them, and their handlers.
    struct BoosterButton {
        const char* name;
        Put_SkillType type;
        void (GamePanelUI::*handler)();
    };
    // nullptr for a name that is none of spoon, dropper, brush, xipai and cream.
    static const BoosterButton* FindBoosterButton(const std::string& name);
};
