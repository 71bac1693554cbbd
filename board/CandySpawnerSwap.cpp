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
#include "profile/SoundController.h"

bool CandySpawner::DistanceChecker(CandyObj* obj1, CandyObj* obj2) const {
    const float dr = obj1->candy.Position.x - obj2->candy.Position.x;
    const float dc = obj1->candy.Position.y - obj2->candy.Position.y;
    return std::abs(dr) + std::abs(dc) <= 1.0f;
}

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
    std::swap(a->candy.Position, b->candy.Position);
    CandyObjArray[a->Row()][a->Col()] = a;
    CandyObjArray[b->Row()][b->Col()] = b;
}

void CandySpawner::ClearisQingpingList() {
    for (auto& row : CandyObjArray)
        for (auto& ref : row)
            if (CandyObj* obj = ref.get()) obj->isQingpingList = {};
}

std::vector<CandyObj*> CandySpawner::LinesJoinedAt(CandyObj* mover, CandyObj* target) const {
    const int r = target->Row(), c = target->Col(), t = mover->candy.CandyType;
    std::vector<CandyObj*> column, row;
    GetCollumn(mover, r, c, t, mover, column);
    GetRow(mover, r, c, t, mover, row);
    return Ulti::ListPlus(column, row, mover);
}

void CandySpawner::MoveBoth(CandyObj* c1, CandyObj* c2) {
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

    std::vector<CandyObj*> list1 = LinesJoinedAt(c1, c2);
    std::vector<CandyObj*> list2 = LinesJoinedAt(c2, c1);
    isSwitch = false;

    if (DataManager::isPlayDebug || (DataManager::isPanda && DataManager::iPandaCount == 1)) {
        MoveBoth(c1, c2);
        return false;
    }
    if (DataManager::iPandaCount == 2) DataManager::iPandaCount = 0;

    const bool bomb1 = c1->candy.skillType == SkillType::C_SKILL;
    const bool bomb2 = c2->candy.skillType == SkillType::C_SKILL;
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

Routine CandySpawner::CandyProcess(std::vector<CandyObj*> list1, std::vector<CandyObj*> list2,
                                   Ref<CandyObj> obj1, Ref<CandyObj> obj2) {
    co_await WaitForSeconds(obj1->candyObjAnim->GetOneTime());
    RemoveControlle* controlle = RemoveControlle::Controlle;
    if (!controlle) co_return;
    if (list1.size() > 1 && obj1) controlle->CheckObj(obj1.get());
    if (list2.size() > 1 && obj2) controlle->CheckObj(obj2.get());
    controlle->isChange = false;
    controlle->isJelly = true;
}
