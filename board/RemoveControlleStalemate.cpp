// The search of the board for a possible move, the hint chosen from it, and the check that sends
// a board without a move to the rearrangement.
#include "board/BoardGrid.h"
#include "board/BoardRest.h"
#include "board/CandyObj.h"
#include "board/EffectSpawner.h"
#include "board/GameLogic.h"
#include "board/RemoveControlle.h"
#include "board/SkillLevel.h"
#include "board/TopObj.h"
#include "board/TopSpawner.h"
#include "level/DataManager.h"
#include "play/PassLevel.h"

namespace {

using O = OrientationType;

constexpr O kDirections[] = {O::Up, O::Down, O::Left, O::Right};

struct Candidate {
    int dr, dc;
    OrientationType orientation;
};

// A pair of cells of one colour, and the cells from which a third piece of that colour completes
// the line, with the way it must move.
struct Pattern {
    int dr, dc;  // second cell of the pair, from (r, c)
    Candidate candidates[6];
    int count;
};

constexpr Pattern kPatterns[] = {
    {0,
     1,
     {{1, -1, O::Down},
      {0, -2, O::Right},
      {-1, -1, O::Up},
      {1, 2, O::Down},
      {0, 3, O::Left},
      {-1, 2, O::Up}},
     6},
    {1,
     0,
     {{-1, -1, O::Right},
      {-2, 0, O::Up},
      {-1, 1, O::Left},
      {2, -1, O::Right},
      {2, 1, O::Left},
      {3, 0, O::Down}},
     6},
    {2, 0, {{1, -1, O::Right}, {1, 1, O::Left}}, 2},
    {0, 2, {{1, 1, O::Down}, {-1, 1, O::Up}}, 2},
};

// The forms a swap can make, in the order the hint prefers them.
constexpr SkillType kCreatedForms[] = {SkillType::C_SKILL, SkillType::T_SKILL, SkillType::L_SKILL,
                                       SkillType::V_SKILL, SkillType::H_SKILL};

SkillType SkillAt(int row, int col) {
    const CandyObj* piece = BoardGrid::Piece(row, col);
    return piece ? piece->candy.skillType : SkillType::NONE;
}

int Weight(const StalemateResult& move) {
    int weight = 0;
    for (const StalemateCell& cell : move) weight += static_cast<int>(SkillAt(cell.row, cell.col));
    return weight;
}

bool TopBusy() {
    const TopSpawner* tops = TopSpawner::spawn;
    if (!tops) return false;
    for (const auto& line : tops->TopObjArray)
        for (const auto& top : line)
            if (top && (top->isJump || top->isRemove)) return true;
    return false;
}

}  // namespace

template <class Accept>
StalemateResult RemoveControlle::FindMove(bool isLock, bool isTask, bool bBarrier,
                                          Accept&& accept) const {
    const int height = BoardGrid::Height();
    const int width = BoardGrid::Width();
    const TopSpawner* tops = TopSpawner::spawn;
    for (int c = 0; c < width; ++c) {
        for (int r = 0; r < height; ++r) {
            if (!CheckCandyNull(r, c)) continue;
            const int colour = GetCandyType(r, c);
            if (colour == kNoCandyType) continue;
            for (const Pattern& pattern : kPatterns) {
                const int r2 = r + pattern.dr, c2 = c + pattern.dc;
                if (GetCandyType(r2, c2) != colour) continue;
                if (isLock && !(tops && (tops->CheckLock(r, c) || tops->CheckLock(r2, c2))))
                    continue;
                for (int i = 0; i < pattern.count; ++i) {
                    const Candidate& k = pattern.candidates[i];
                    const int rk = r + k.dr, ck = c + k.dc;
                    if (GetCandyType(rk, ck) != colour || isLockMove(rk, ck) ||
                        CheckOrientationMove(rk, ck, k.orientation))
                        continue;
                    if (isTask && !isTargetCandy(rk, ck)) continue;
                    int destRow = rk, destCol = ck;
                    StepToward(k.orientation, destRow, destCol);
                    if (bBarrier && !CheckRoundisBarrier(destRow, destCol) &&
                        !CheckRoundisBarrier(r, c) && !CheckRoundisBarrier(r2, c2))
                        continue;
                    StalemateResult move{
                        {r, c, O::NONE}, {r2, c2, O::NONE}, {rk, ck, k.orientation}};
                    if (accept(move)) return move;
                }
            }
        }
    }
    return {};
}

StalemateResult RemoveControlle::CheckStalemate(bool isLock, bool isTask, bool bBarrier) const {
    if (PassLevel::isWinFlag) return {{0, 0, O::NONE}};
    if (!CandySpawner::spawn) return {};
    return FindMove(isLock, isTask, bBarrier, [](const StalemateResult&) { return true; });
}

bool RemoveControlle::IsSpecial(int row, int col) const {
    const SkillType skill = SkillAt(row, col);
    return skill != SkillType::NONE && skill != SkillType::C_SKILL;
}

// A movable special swapped with a neighbouring special (colour bombs included), when no wall
// lies between them and the neighbour may move; among the neighbours the first with the greatest
// SkillType value, in the order up, down, left, right.
StalemateResult RemoveControlle::CheckRoundSkill(int row, int col) const {
    StalemateResult best;
    int bestWeight = 0;
    for (O orientation : kDirections) {
        int r = row, c = col;
        StepToward(orientation, r, c);
        const int weight = static_cast<int>(SkillAt(r, c));
        if (weight == 0 || CheckOrientationMove(row, col, orientation)) continue;
        if (weight > bestWeight) {
            bestWeight = weight;
            best = {{row, col, orientation}, {r, c, O::NONE}};
        }
    }
    return best;
}

StalemateResult RemoveControlle::CheckStalemateTipSkillToSkill_Precedence() const {
    StalemateResult best;
    int bestWeight = 0;
    for (int c = 0; c < BoardGrid::Width(); ++c) {
        for (int r = 0; r < BoardGrid::Height(); ++r) {
            if (SkillAt(r, c) == SkillType::NONE || isLockMove(r, c)) continue;
            const StalemateResult move = CheckRoundSkill(r, c);
            const int weight = Weight(move);
            if (weight > bestWeight) {
                bestWeight = weight;
                best = move;
            }
        }
    }
    return bestWeight >= 1 ? best : StalemateResult{};
}

// A movable colour bomb and a neighbour of a plain colour (a striped or wrapped candy keeps its
// colour) it may be swapped with, in the order up, down, left, right; the swap rule bounces a
// colour bomb off anything else.
StalemateResult RemoveControlle::CheckSkillForCai() const {
    for (int c = 0; c < BoardGrid::Width(); ++c) {
        for (int r = 0; r < BoardGrid::Height(); ++r) {
            if (SkillAt(r, c) != SkillType::C_SKILL || isLockMove(r, c)) continue;
            for (O orientation : kDirections) {
                int nr = r, nc = c;
                StepToward(orientation, nr, nc);
                const CandyObj* near = BoardGrid::Piece(nr, nc);
                if (!near || !IsPlainColour(near->candy.CandyType)) continue;
                if (CheckOrientationMove(r, c, orientation)) continue;
                return {{r, c, orientation}, {nr, nc, O::NONE}};
            }
        }
    }
    return {};
}

// The first move of the plain search whose line holds a striped or wrapped candy (the mover or one
// of the pair), which the match then sets off.
StalemateResult RemoveControlle::CheckStalemateTipReleaseSkill_Precedence() const {
    return FindMove(false, false, false, [this](const StalemateResult& move) {
        for (const StalemateCell& cell : move)
            if (IsSpecial(cell.row, cell.col)) return true;
        return false;
    });
}

SkillType RemoveControlle::SkillMadeBy(int row, int col, OrientationType orientation,
                                       StalemateResult& cells) const {
    const int colour = GetCandyType(row, col);
    int destRow = row, destCol = col;
    StepToward(orientation, destRow, destCol);
    // The mover leaves its cell to the partner, so its own cell does not extend its lines.
    auto run = [&](int dr, int dc, StalemateResult& out) {
        int count = 0;
        for (int r = destRow + dr, c = destCol + dc;
             !(r == row && c == col) && GetCandyType(r, c) == colour; r += dr, c += dc) {
            out.push_back({r, c, O::NONE});
            ++count;
        }
        return count;
    };
    StalemateResult lineH, lineV;
    const int left = run(0, -1, lineH), right = run(0, 1, lineH);
    const int down = run(-1, 0, lineV), up = run(1, 0, lineV);
    const int H = left + right, V = up + down, A = H + V + 1;

    cells = {{row, col, orientation}};
    auto take = [&cells](const StalemateResult& line, size_t most) {
        for (size_t i = 0; i < line.size() && i < most; ++i) cells.push_back(line[i]);
    };
    if (A >= 5 && (H > 3 || V > 3)) {
        take(H > 3 ? lineH : lineV, 4);
        return SkillType::C_SKILL;
    }
    if (A >= 5 && H >= 2 && V >= 2) {
        take(lineH, 2);
        take(lineV, 2);
        const bool bothSides = (up > 0 && down > 0) || (left > 0 && right > 0);
        return bothSides ? SkillType::T_SKILL : SkillType::L_SKILL;
    }
    if (H > 2) {
        take(lineH, 3);
        return SkillType::V_SKILL;
    }
    if (V > 2) {
        take(lineV, 3);
        return SkillType::H_SKILL;
    }
    return SkillType::NONE;
}

// For each form in turn (colour bomb, T, L, vertical, horizontal striped), the first swap in board
// order whose mover, a candy of a plain colour, lands where its lines would make that form by the
// match rules' shape test; the hint shows the mover and the cells of the lines it completes.
StalemateResult RemoveControlle::CheckStalemateTipCreateSkill_Precedence() const {
    StalemateResult cells;
    for (SkillType form : kCreatedForms) {
        for (int c = 0; c < BoardGrid::Width(); ++c) {
            for (int r = 0; r < BoardGrid::Height(); ++r) {
                const int colour = GetCandyType(r, c);
                if (!IsPlainColour(colour) || isLockMove(r, c)) continue;
                for (O orientation : kDirections) {
                    int nr = r, nc = c;
                    StepToward(orientation, nr, nc);
                    if (GetCandyType(nr, nc) == colour || CheckOrientationMove(r, c, orientation))
                        continue;
                    if (SkillMadeBy(r, c, orientation, cells) == form) return cells;
                }
            }
        }
    }
    return {};
}

bool RemoveControlle::CheckThreeRemove() const {
    for (int c = 0; c < BoardGrid::Width(); ++c) {
        for (int r = 0; r < BoardGrid::Height(); ++r) {
            const int type = GetCandyType(r, c);
            // Lines of colour bombs never match.
            if (type == kNoCandyType || type == 100) continue;
            if (GetCandyType(r + 1, c) == type && GetCandyType(r + 2, c) == type) return true;
            if (GetCandyType(r, c + 1) == type && GetCandyType(r, c + 2) == type) return true;
        }
    }
    return false;
}

void RemoveControlle::CheckStalemateGoIEnumerator(bool bshuffle) {
    const CandySpawner* spawner = CandySpawner::spawn;
    // A special's effect still to come (the enlarged picture of a three-line blast) would hit
    // the board in the middle of a rearrangement; the counter stays 0, so the next idle pass
    // checks again.
    const bool effectDue = GameLogic::action && GameLogic::action->mGameState != GameState::NONE;
    // A wheel about to fire or a shot on its way changes the board as well.
    if (effectDue || BoardRest::WheelFiring() || BoardRest::ShotsPending() || TopBusy() ||
        PassLevel::isWinFlag || !DataManager::bRemindSwitch || SkillLevel::bskill_spoon_Switch ||
        DataManager::isPanda || PassLevel::isRestChange || !spawner ||
        spawner->CandyObjArray.empty())
        return;
    CheckCheckStalemateGoIEnumerator = 1;

    StalemateResult move = CheckStalemateTipSkillToSkill_Precedence();
    if (move.empty()) move = CheckSkillForCai();
    if (move.empty()) {
        move = CheckStalemate(false, false, false);
        if (move.empty()) {
            if (PassLevel::action) PassLevel::action->StartCheckStalemate(true);
            return;
        }
        if (bshuffle) return;
        move = CheckStalemateTipReleaseSkill_Precedence();
        if (move.empty()) move = CheckStalemateTipCreateSkill_Precedence();
        if (move.empty()) move = CheckStalemate(true, false, false);
        if (move.empty()) move = CheckStalemate(false, false, true);
        if (move.empty()) move = CheckStalemate(false, true, false);
        if (move.empty()) move = CheckStalemate(false, false, false);
    }
    if (!bshuffle && DataManager::bRemindSwitch) ShowTip(move);
}

void RemoveControlle::ShowTip(const StalemateResult& move) const {
    EffectSpawner* effects = EffectSpawner::spawn;
    if (!effects || move.empty()) return;
    BoardGrid::ForEachPiece([](CandyObj* piece) { piece->HideTips(); });
    for (const StalemateCell& cell : move)
        if (CandyObj* piece = BoardGrid::Piece(cell.row, cell.col))
            effects->CandyTip(piece, cell.orientation);
}
