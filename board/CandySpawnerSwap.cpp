/*
 * Decides what a swap of two pieces does and carries it out. RuleChecker gathers the lines each
 * piece would join in the other's cell, then tries a free swap, a combination of specials in
 * SkillSwitch and an ordinary match; without a match the pieces swing back. A match changes the
 * grid at once, while CandyProcess waits for the swap animation before it passes the pieces to
 * RemoveControlle.
 */
#include <algorithm>
#include <cmath>

#include "board/BoardGrid.h"
#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/GribSpawner.h"
#include "board/RemoveControlle.h"
#include "board/Ulti.h"
#include "level/DataManager.h"
#include "platform/runtime/Tween.h"
#include "profile/SoundController.h"

// Adds the row gap and the column gap: side neighbours give 1 and pass, diagonal ones give 2 and
// are refused. The same cell gives 0 and passes too.
bool CandySpawner::DistanceChecker(CandyObj* obj1, CandyObj* obj2) const {
    const float dr = obj1->candy.Position.x - obj2->candy.Position.x;
    const float dc = obj1->candy.Position.y - obj2->candy.Position.y;
    return std::abs(dr) + std::abs(dc) <= 1.0f;
}

// Walks outward from the cell next to (r, c) and appends, nearest first, up to the first piece
// that does not fit. The moving piece p ends the walk as well, because it is about to leave the
// cell it still holds on the grid.
void CandySpawner::ScanLine(const CandyObj* p, int r, int c, int dr, int dc, int t,
                            std::vector<CandyObj*>& out) const {
    for (int row = r + dr, col = c + dc; BoardGrid::Contains(row, col); row += dr, col += dc) {
        CandyObj* obj = BoardGrid::At(CandyObjArray, row, col);
        if (!obj || obj == p || obj->candy.CandyType != t) return;
        if (!BoardGrid::Cell(row, col)) return;
        if (!BoardTables::Flag(BoardTables::GameObjRow(obj->candy.Key), "remove")) return;
        if (Ulti::CoversLines(row, col)) return;
        out.push_back(obj);
    }
}

// Both sides are scanned outward, so the first is reversed to make one run from end to end. With
// two pieces before the cell and one after it, out becomes far, near, bonus, next. Without
// neighbours it stays empty, bonus or not.
void CandySpawner::GetLine(const CandyObj* p, int r, int c, int t, CandyObj* bonus, int dr, int dc,
                           std::vector<CandyObj*>& out) const {
    out.clear();
    if (Ulti::CoversLines(r, c)) return;
    ScanLine(p, r, c, -dr, -dc, t, out);
    std::reverse(out.begin(), out.end());
    const size_t before = out.size();
    ScanLine(p, r, c, dr, dc, t, out);
    if (!out.empty() && bonus) out.insert(out.begin() + static_cast<std::ptrdiff_t>(before), bonus);
}

// The one-sided searches list the nearest piece first and leave out the moving piece; a covered
// start cell gives an empty list.
void CandySpawner::GetLeft(const CandyObj* p, int r, int c, int t,
                           std::vector<CandyObj*>& out) const {
    out.clear();
    if (!Ulti::CoversLines(r, c)) ScanLine(p, r, c, 0, -1, t, out);
}

void CandySpawner::GetRight(const CandyObj* p, int r, int c, int t,
                            std::vector<CandyObj*>& out) const {
    out.clear();
    if (!Ulti::CoversLines(r, c)) ScanLine(p, r, c, 0, 1, t, out);
}

void CandySpawner::GetTop(const CandyObj* p, int r, int c, int t,
                          std::vector<CandyObj*>& out) const {
    out.clear();
    if (!Ulti::CoversLines(r, c)) ScanLine(p, r, c, 1, 0, t, out);
}

void CandySpawner::GetBot(const CandyObj* p, int r, int c, int t,
                          std::vector<CandyObj*>& out) const {
    out.clear();
    if (!Ulti::CoversLines(r, c)) ScanLine(p, r, c, -1, 0, t, out);
}

void CandySpawner::GetRow(const CandyObj* p, int r, int c, int t, CandyObj* bonus,
                          std::vector<CandyObj*>& out) const {
    GetLine(p, r, c, t, bonus, 0, 1, out);
}

void CandySpawner::GetCollumn(const CandyObj* p, int r, int c, int t, CandyObj* bonus,
                              std::vector<CandyObj*>& out) const {
    // The upper side reversed, then the bonus, then the lower side.
    GetLine(p, r, c, t, bonus, -1, 0, out);
}

// Asks whether a would complete three in b's cell, before anything has moved. Two pieces of its
// type in one line are enough, on one side or one on each, but one in the column and one in the
// row are not.
bool CandySpawner::CheckCanRemvoe(CandyObj* a, CandyObj* b) const {
    const int r = b->Row(), c = b->Col(), t = a->candy.CandyType;
    const bool aIsBomb = Ulti::IsColourBomb(a);
    auto completes = [aIsBomb](const std::vector<CandyObj*>& line) {
        return line.size() >= 2 && !(aIsBomb && Ulti::AllColourBombs(line));
    };
    std::vector<CandyObj*> line;
    GetCollumn(a, r, c, t, nullptr, line);
    if (completes(line)) return true;
    GetRow(a, r, c, t, nullptr, line);
    return completes(line);
}

void CandySpawner::SwapCandyPosition(CandyObj* a, CandyObj* b) {
    // Positions are exchanged first, because the grid slots are then written from them.
    std::swap(a->candy.Position, b->candy.Position);
    CandyObjArray[a->Row()][a->Col()] = a;
    CandyObjArray[b->Row()][b->Col()] = b;
}

void CandySpawner::ClearisQingpingList() {
    for (auto& row : CandyObjArray)
        for (auto& ref : row)
            if (CandyObj* obj = ref.get()) obj->isQingpingList = {};
}

// The mover is passed twice: as the piece to skip, since it still stands in its old cell, and as
// the bonus that fills the target's cell.
std::vector<CandyObj*> CandySpawner::LinesJoinedAt(CandyObj* mover, CandyObj* target) const {
    const int r = target->Row(), c = target->Col(), t = mover->candy.CandyType;
    std::vector<CandyObj*> column, row;
    GetCollumn(mover, r, c, t, mover, column);
    GetRow(mover, r, c, t, mover, row);
    return Ulti::ListPlus(column, row, mover);
}

void CandySpawner::MoveBoth(CandyObj* c1, CandyObj* c2) {
    // Both goals are read before SwapCandyPosition; after it, each piece would be sent to the cell
    // it came from.
    const Vector3 to1 = DataManager::GetPositionByRowCol(c2->Row(), c2->Col());
    const Vector3 to2 = DataManager::GetPositionByRowCol(c1->Row(), c1->Col());
    c1->MoveTo(to1);
    c2->MoveTo(to2);
    SwapCandyPosition(c1, c2);
}

bool CandySpawner::RuleChecker(CandyObj* obj1, CandyObj* obj2) {
    CandyObj* c1 = obj1;
    CandyObj* c2 = obj2;
    ClearisQingpingList();

    // The lines have to be gathered before any move, as LinesJoinedAt reads the cells the pieces
    // hold now.
    std::vector<CandyObj*> list1 = LinesJoinedAt(c1, c2);
    std::vector<CandyObj*> list2 = LinesJoinedAt(c2, c1);
    isSwitch = false;

    if (DataManager::isPlayDebug || DataManager::FreeSwap()) {
        MoveBoth(c1, c2);
        return false;
    }
    if (DataManager::iPandaCount == 2) DataManager::iPandaCount = 0;

    const bool bomb1 = c1->candy.skillType == SkillType::C_SKILL;
    const bool bomb2 = c2->candy.skillType == SkillType::C_SKILL;
    // A colour bomb does not act on a piece of a type above 6. SkillSwitch would take such a piece
    // without a skill for a plain partner, so it has to be turned back before that call.
    if (bomb1 != bomb2 && (bomb1 ? c2 : c1)->candy.CandyType > 6) {
        c1->SetBackAnimation(c2);
        c2->SetBackAnimation(c1);
        return false;
    }

    if (SkillSwitch(obj1, obj2)) return true;

    if (CheckCanRemvoe(c1, c2) || CheckCanRemvoe(c2, c1)) {
        if (RemoveControlle::Controlle) RemoveControlle::Controlle->isChange = true;
        MoveBoth(c1, c2);
        StartCoroutine(CandyProcess(std::move(list1), std::move(list2), c1, c2),
                       "CandySpawner.CandyProcess");
        isSwitch = true;
        return true;
    }

    SoundController::playNow("switch_sound_2");
    c1->SetBackAnimation(c2);
    c2->SetBackAnimation(c1);
    return false;
}

// After the wait the lists are only counted and their raw pointers not followed, as those pieces
// may be gone by then. The swapped pieces come as Refs for the same reason and are tested again
// before use.
Routine CandySpawner::CandyProcess(std::vector<CandyObj*> list1, std::vector<CandyObj*> list2,
                                   Ref<CandyObj> obj1, Ref<CandyObj> obj2) {
    co_await WaitForSeconds(obj1->candyObjAnim->GetOneTime());
    RemoveControlle* controlle = RemoveControlle::Controlle;
    if (!controlle) co_return;
    // Set before the lines go: a jelly next to them is taken at once and clears it again.
    controlle->isJelly = true;
    if (list1.size() > 1 && obj1) controlle->CheckObj(obj1.get());
    if (list2.size() > 1 && obj2) controlle->CheckObj(obj2.get());
    controlle->isChange = false;
}

namespace {

constexpr double kComboVoiceDelay = 1.8;
// The second bomb's picture joins the first once the swap has arrived.
constexpr float kMergeTime = 0.25f;
constexpr float kSwapTime = 0.17f;

bool IsStriped(SkillType kind) {
    return kind == SkillType::H_SKILL || kind == SkillType::V_SKILL;
}

// The kind two specials make together; NONE when the pair does not combine.
SkillType Combine(SkillType k1, SkillType k2) {
    const auto either = [k1, k2](SkillType a, SkillType b) {
        return (k1 == a && k2 == b) || (k1 == b && k2 == a);
    };
    if (IsStriped(k1) && IsStriped(k2)) return SkillType::CROSS_SKILL;
    if (either(SkillType::T_SKILL, SkillType::T_SKILL) ||
        either(SkillType::L_SKILL, SkillType::L_SKILL))
        return SkillType::CROSS_H3_SKILL;
    // Equal striped, T and L pairs have been answered above; any other equal pair does not
    // combine.
    if (k1 == k2) return SkillType::NONE;
    if (either(SkillType::T_SKILL, SkillType::L_SKILL)) return SkillType::CROSS_H3_SKILL;
    if (either(SkillType::H_SKILL, SkillType::T_SKILL) ||
        either(SkillType::V_SKILL, SkillType::T_SKILL))
        return SkillType::METER_SKILL;
    // With L the direction of the stripe counts, with T it does not: H and L give H3_SKILL, V and
    // L give V3_SKILL.
    if (either(SkillType::H_SKILL, SkillType::L_SKILL)) return SkillType::H3_SKILL;
    if (either(SkillType::V_SKILL, SkillType::L_SKILL)) return SkillType::V3_SKILL;
    return SkillType::NONE;
}

// The kind a colour bomb takes from the piece it is swapped with; NONE: no combination.
SkillType BombWith(SkillType partner) {
    switch (partner) {
        case SkillType::T_SKILL:
            return SkillType::T_C_SKILL;
        case SkillType::L_SKILL:
            return SkillType::L_C_SKILL;
        case SkillType::H_SKILL:
        case SkillType::V_SKILL:
            return SkillType::RANDOM_C_H_V_SKILL;
        case SkillType::NONE:
            return SkillType::C_SKILL;
        default:
            return SkillType::NONE;
    }
}

Vector3 CellCentre(const CandyObj* obj) {
    return DataManager::GetPositionByRowCol(obj->Row(), obj->Col());
}

}  // namespace

bool CandySpawner::CheckSkillHV(const Candy& c) {
    return IsStriped(c.skillType);
}

bool CandySpawner::CheckSkillType(const Candy& c, SkillType t) {
    return c.skillType == t;
}

bool CandySpawner::SkillSwitch(CandyObj* obj1, CandyObj* obj2) {
    Candy& c1 = obj1->candy;
    Candy& c2 = obj2->candy;
    const SkillType k1 = c1.skillType, k2 = c2.skillType;
    const bool bomb1 = CheckSkillType(c1, SkillType::C_SKILL);
    const bool bomb2 = CheckSkillType(c2, SkillType::C_SKILL);

    if (!bomb1 && !bomb2 && (k1 == SkillType::NONE || k2 == SkillType::NONE)) return false;
    // A swap of specials is a move too: jelly spreads after it unless its blasts take some.
    if (RemoveControlle::Controlle) RemoveControlle::Controlle->isJelly = true;
    MoveBoth(obj1, obj2);
    if (!bomb1 && !bomb2) {
        c2.isUseSkill = false;
        obj2->Destroy();
    }

    if (bomb1 && bomb2) {
        c2.skillType = SkillType::NONE;
        const float swap = obj2->candyObjAnim ? obj2->candyObjAnim->GetOneTime() : kSwapTime;
        // MoveBoth has already exchanged the cells, so the difference leads from obj2's new cell
        // to obj1's: with obj1 now one column to the right, the picture shifts one cell right. The
        // delay lets the swap finish first.
        Tweens::LocalMove(obj2->render, CellCentre(obj1) - CellCentre(obj2), kMergeTime)
            .SetDelay(swap);
        c1.skillType = SkillType::C_C_SKILL;
        obj1->Destroy();
        SoundController::playNow("skill_c_big");
        SoundController::DelayedPlay("wonderful", kComboVoiceDelay);
        return true;
    }

    if (bomb1 || bomb2) {
        CandyObj* bomb = bomb1 ? obj1 : obj2;
        CandyObj* partner = bomb1 ? obj2 : obj1;
        const SkillType kind = BombWith(partner->candy.skillType);
        if (kind == SkillType::NONE) return false;
        // Kind and type are set before Destroy is called, so that it finds the combination and not
        // the plain bomb. An H or V partner, for example, turns the bomb into RANDOM_C_H_V_SKILL
        // with the partner's type.
        bomb->candy.skillType = kind;
        bomb->candy.CandyType = partner->candy.CandyType;
        partner->candy.State = CandyState::NONE;
        partner->candy.isChangeC = true;
        if (partner->candy.skillType != SkillType::NONE) partner->candy.isUseSkill = true;
        bomb->Destroy();
        if (kind != SkillType::C_SKILL)
            SoundController::DelayedPlay("colorbomb_idle", kComboVoiceDelay);
        return true;
    }

    const SkillType kind = Combine(k1, k2);
    if (kind == SkillType::NONE) return false;
    // obj1 carries the combined kind for both pieces, in the cell obj2 held before the swap.
    c1.skillType = kind;
    obj1->Destroy();
    return true;
}
