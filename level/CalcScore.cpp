/*
 * Turns kills and the combo counter into points for LevelManager.
 */
#include "level/CalcScore.h"

#include "level/LevelManager.h"

void CalcScore::KillOneCandy() {
    LevelManager::AddScore(iCandyBase);
}

void CalcScore::KillCandyCombo(int c) {
    LevelManager::AddScore(c - iCandyCombo + iCandyBase);
}

void CalcScore::SkillKillOneCandy() {
    LevelManager::AddScore(iSkillKillCandy);
}

int CalcScore::GetComboScore(int base) {
    // At combo 3 a base of 60 gives 60 + 180 - 60 = 180.
    return base + iMergeScore * _iCombo - iMergeScore;
}

int CalcScore::MatchScore(int merge) {
    return _iCombo > 1 ? GetComboScore(merge) : iMergeScore;
}
