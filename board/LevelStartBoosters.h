#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Routine.h"

class GamePanelUI;

// The boosters that act as a level starts: the pre-level choices play1 (+5 moves), play3 (a
// colour bomb) and play2 (a striped candy), and the free retry help's two specials. They arrive
// one after another; each adds its step to the HUD's running start time before it waits.
class LevelStartBoosters {
  public:
    using Cell = std::pair<int, int>;

    // The HUD's hook when it opens: the booster window, then the routines in their order.
    static void Start(GamePanelUI& hud);
    // Holds boosters and pause back for D seconds while the routines run.
    static void SetbplayGameSkill(GamePanelUI& hud);
    // D: 0.5 s, 3 s for each of play3, play2 and play1 chosen, 1 s with retry special 1.
    static float PlayGameSkillTime();

    static Routine AddFiveMoves(GamePanelUI* hud);
    static Routine AddColourBomb(GamePanelUI* hud);
    static Routine AddStriped(GamePanelUI* hud);
    static Routine AddRetrySpecial1(GamePanelUI* hud);
    static Routine AddRetrySpecial2(GamePanelUI* hud);

    // On the board, no top item, a cell and a candy of colour 1 to 5 that is not "FM" or "QP".
    static bool Qualifies(int row, int col);
    // Every qualifying cell, rows from 0, columns in order.
    static std::vector<Cell> SingleList();
    // With no first special placed (SkillRow -1): the qualifying cells with a qualifying
    // neighbour; otherwise the qualifying neighbours of (SkillRow, SkillCol), up, down, right,
    // left.
    static std::vector<Cell> PairedList();
    // An index of 0 to count - 2 (0 for a single cell): the last cell is never drawn.
    static int DrawIndex(int count);

    // The pre-level boosters named in `list` ("play1,play3") are chosen for the attempt, as the
    // play panel would choose them. A fault: `usage` for a name that is no pre-level booster,
    // else one that is locked or out of stock.
    struct Fault {
        bool usage;
        std::string message;
    };
    static std::optional<Fault> Choose(const std::string& list);
};
