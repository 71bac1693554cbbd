#pragma once

#include "play/LevelEndBoard.h"

// The board's side of the end of a level: settling, finding and setting off the specials left,
// and turning leftover moves into specials.
class BoardLevelEnd {
  public:
    static LevelEndBoard Make();

    static void Settle();
    static bool haveSkill();
    static bool SetOffSkill(int row, int col);
    static int SetOffAllSkills();
    static LevelEndBoard::Cells GetSwitchSkillPos_White_List();
    static int GetGridNumber();
    static void ChangeToSkill(int row, int col, SkillType kind);
};
