#pragma once

// Point values of the board and the combo counter of the current move. Every award goes through
// LevelManager::AddScore.
class CalcScore {
  public:
    static constexpr int iCandyBase = 20;
    static constexpr int iCandyCombo = 20;
    static constexpr int iSkillKillCandy = 200;
    static constexpr int iCreateSkill = 500;
    static constexpr int iSurplusMoveNumber = 3000;
    // What one candy of a match carries (Candy::imergeScore).
    static constexpr int iMergeScore = 60;

    // Productive match passes since the swap, plus one; capped at 13.
    static inline int _iCombo = 1;

    static void KillOneCandy();
    // Adds c: the combo value is taken back off the base.
    static void KillCandyCombo(int c);
    static void SkillKillOneCandy();
    // base + 60 per combo step above 1.
    static int GetComboScore(int base);
    // What a matched candy carrying `merge` points scores at the current combo.
    static int MatchScore(int merge);
    static int CreateSkill() { return iCreateSkill; }
    static int SurplusMoveNumber() { return iSurplusMoveNumber; }
};
