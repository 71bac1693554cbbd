// The charging wheel's blast: its glow, its burst and the ten rings it clears round its cells.
#include <string>
#include <vector>

#include "board/BoardGrid.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/EffectSpawner.h"
#include "board/SkillController.h"
#include "level/CalcScore.h"
#include "level/DataManager.h"
#include "platform/runtime/Tween.h"
#include "profile/SoundController.h"

namespace {

constexpr float kBurstDelay = 1.0f;
constexpr double kBigSoundDelay = 1.3;
constexpr float kGlowLife = 2.2f;
constexpr int kRings = 10;
// Outer rings leave three removal steps after the ring inside them.
constexpr int kRingStep = 3;

}  // namespace

// The glow shows even when the cell is empty; the burst and its sound need the wheel piece. The
// sound starts at 1.3 s, 0.3 s after QPDouble.
void SkillController::QPEffect(int row, int col) {
    if (EffectSpawner* effects = EffectSpawner::spawn)
        effects->PlayBreak("QP_glow", CandyObj::QPCentre(row, col), 2 * DataManager::CandySzie,
                           kGlowLife);
    CandyObj* wheel = BoardGrid::Piece(row, col);
    if (!wheel) return;
    Tweens::Delay(kBurstDelay, [wheel] {
        wheel->candyObjAnim->QPDouble();
    }).SetTarget(wheel->gameObject);
    SoundController::DelayedPlay("skill_c_big", kBigSoundDelay);
}

void SkillController::PDestroyQP(int row, int col, bool islaying) {
    const CandyObj* wheel = BoardGrid::Piece(row, col);
    if (!wheel) return;
    // Copied, not referenced: the wheel is the first part despawned, and the parts after it are
    // still compared with this key.
    const std::string key = wheel->candy.Key;
    const int type = wheel->candy.CandyType;
    int points = 0;
    for (int k = 0; k < kRings; ++k) points += _PDestroyQP(row, col, k, islaying);
    ShowScore(row, col, points, type);
    static constexpr int kParts[4][2] = {{0, 0}, {0, 1}, {-1, 0}, {-1, 1}};
    for (const auto& part : kParts) {
        const int r = row + part[0], c = col + part[1];
        CandyObj* piece = BoardGrid::Piece(r, c);
        // An empty cell, or one that holds a piece with another key, is left as it is.
        if (!piece || piece->candy.Key != key) continue;
        piece->RemoveFromList(r, c);
        piece->DespawnCandy();
    }
}

int SkillController::_PDestroyQP(int row, int col, int k, bool islaying) {
    std::vector<CandyObj*> ring;
    // The rectangle is full, not just its border, and grows by one cell on each side. With k = 0
    // it is the wheel's own 2 x 2 cells, with k = 1 it is 4 x 4, and with k = 9 it is 20 x 20,
    // where RemoveIndex is 27.
    for (int c = col - k; c <= col + 1 + k; ++c) {
        for (int r = row - 1 - k; r <= row + k; ++r) {
            if ((r == row && c == col) || !CheckRemove(r, c)) continue;
            CandyObj* obj = BoardGrid::Piece(r, c);
            obj->candy.RemoveIndex = static_cast<float>(kRingStep * k);
            ring.push_back(obj);
        }
    }
    int points = 0;
    // Removal starts only after the whole rectangle is collected, so CheckRemove has answered for
    // each cell before this ring changes anything.
    for (CandyObj* obj : ring) {
        Candy& candy = obj->candy;
        candy.skillType = SkillType::NONE;
        candy.isUseSkill = false;
        if (candy.State != CandyState::NONE || candy.isProtect) {
            candy.RemoveIndex = 0;
            continue;
        }
        candy.isSkillRemove = true;
        if (islaying) candy.islaying = true;
        obj->Destroy();
        CalcScore::KillOneCandy();
        // Points count only pieces this ring really removes; protected pieces and those already in
        // another state add nothing.
        points += CalcScore::iCandyBase;
    }
    return points;
}
