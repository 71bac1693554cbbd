#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "level/SkillType.h"

// What the end of a level asks of the board, handed in by the board that creates level play.
// Cells are (row, column).
struct LevelEndBoard {
    using Cells = std::vector<std::pair<int, int>>;

    // One gravity and refill pass, then one match pass.
    std::function<void()> Settle;
    // Some piece on the board carries a special.
    std::function<bool()> haveSkill;
    // Sets off the special at the cell, if one is there and not yet leaving; true when it did.
    std::function<bool(int row, int col)> SetOffSkill;
    // Sets off at once every special not yet leaving, staggered by removal order; how many.
    std::function<int()> SetOffAllSkills;
    // The plain candies a leftover move may become a special on: rows from the bottom, each
    // from the left.
    std::function<Cells()> GetSwitchSkillPos_White_List;
    // Cells of the board that exist.
    std::function<int()> GetGridNumber;
    // Turns the candy at the cell, if one is still there, into the leftover-move special.
    std::function<void(int row, int col, SkillType kind)> ChangeToSkill;

    bool IsSet() const { return Settle && haveSkill && SetOffSkill && SetOffAllSkills; }
};
