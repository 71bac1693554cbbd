/*
 * Finds matches on the board and decides for each piece whether it is destroyed, turned into a
 * special or left alone. A tick enters at _CheckRemove, which sets the touch flag and calls Check.
 * Check first marks pieces through their State (REMOVE or CHANGE), then lets Remove act on the
 * marks, so the search sees the pieces still in place. The lists lGroup, lNear, lRow, lCol and the
 * four side lists are shared buffers that each search overwrites. A record of the last board
 * without a match, lQuietBoard, lets Check skip repeated searches.
 */
#include "board/RemoveControlle.h"

#include <algorithm>

#include "board/BarrierObj.h"
#include "board/BoardGrid.h"
#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "board/SkillController.h"
#include "board/TopObj.h"
#include "board/TopSpawner.h"
#include "board/Ulti.h"
#include "level/CalcScore.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "play/Bubble.h"
#include "play/PassLevel.h"
#include "profile/SoundController.h"

namespace {

using O = OrientationType;

bool IsIdle(const CandyObj* obj) {
    return obj->candy.State == CandyState::NONE;
}

bool IsMoving(const CandyObj* obj) {
    return obj->candy.State == CandyState::MOVE || obj->candy.State == CandyState::MOVING;
}

const BoardTables::Row& Data(const CandyObj* obj) {
    return BoardTables::GameObjRow(obj->candy.Key);
}

// Fleas and wooden boxes keep the piece under them out of every match.
bool CoveredForMatch(const CandyObj* obj) {
    return Ulti::CoversLines(obj->Row(), obj->Col());
}

// The cell's two neighbours along a line both hold pieces of the type.
bool Flanked(int row, int col, int dr, int dc, int type) {
    auto typeAt = [](int r, int c) {
        const CandyObj* obj = BoardGrid::Piece(r, c);
        // Off the board or on an empty cell this gives kNoCandyType, so the end piece of a line
        // does not count as flanked.
        return obj ? obj->candy.CandyType : RemoveControlle::kNoCandyType;
    };
    return typeAt(row - dr, col - dc) == type && typeAt(row + dr, col + dc) == type;
}

bool Same(const std::string& a, const std::string& b) {
    return BoardTables::SameKey(a, b);
}

template <class A, class B>
bool Same(const A& a, const B& b) {
    return a == b;
}

}  // namespace

// Reads the planned board while the spawner's b_CandyObjArray is set, and the pieces in play
// otherwise, so the callers below work for both. An empty string stands for no spawner, a cell off
// the board and an empty cell alike.
std::string RemoveControlle::KeyAt(int row, int col) const {
    const CandySpawner* spawner = CandySpawner::spawn;
    if (!spawner || !BoardGrid::Contains(row, col)) return "";
    if (spawner->b_CandyObjArray) return spawner->_CandyObjArray[row][col];
    const CandyObj* piece = BoardGrid::Piece(row, col);
    return piece ? piece->candy.Key : "";
}

// True when the cell holds a piece, false when it is empty or off the board.
bool RemoveControlle::CheckCandyNull(int row, int col) const {
    return !KeyAt(row, col).empty();
}

int RemoveControlle::GetCandyType(int row, int col) const {
    const std::string key = KeyAt(row, col);
    if (key.empty()) return kNoCandyType;
    const auto& data = BoardTables::GameObjRow(key);
    if (!BoardTables::Flag(data, "remove")) return kNoCandyType;
    if (Ulti::CoversLines(row, col)) return kNoCandyType;

    const CandySpawner* spawner = CandySpawner::spawn;
    if (!spawner->b_CandyObjArray) return BoardGrid::Piece(row, col)->candy.CandyType;
    // A planned piece gets its type when it is made: a planned colour bomb is 100 whatever its
    // key, a colour-changing candy has its colour.
    if (spawner->_CandySkillObjArray[row][col] == static_cast<int>(CreateSkillType::C_SKILL))
        return 100;
    int type = BoardTables::Number(BoardTables::Value(data, "type"));
    // Brings the changing form back to its colour: table type 47 becomes 1, and so matches plain
    // candies of colour 1.
    if (BoardTables::Value(data, "specialtype") == "300") type -= 46;
    return type;
}

bool RemoveControlle::isLockMove(int row, int col) const {
    const std::string key = KeyAt(row, col);
    if (key.empty() || !BoardTables::Flag(BoardTables::GameObjRow(key), "move")) return true;
    return TopSpawner::spawn && TopSpawner::spawn->CheckLock(row, col);
}

// A fence may be recorded on either of the two cells, so both are asked. For a move up that is
// top1 of the lower cell and top2 of the upper one.
bool RemoveControlle::FenceBetween(int row, int col, OrientationType orientation) const {
    int toRow = row, toCol = col;
    StepToward(orientation, toRow, toCol);
    const TopObj* from = BoardGrid::Top(row, col);
    const TopObj* to = BoardGrid::Top(toRow, toCol);
    switch (orientation) {
        case O::Up:
            return (from && from->top1) || (to && to->top2);
        case O::Down:
            return (from && from->top2) || (to && to->top1);
        case O::Left:
            return (from && from->top3) || (to && to->top4);
        case O::Right:
            return (from && from->top4) || (to && to->top3);
        case O::NONE:
            break;
    }
    return false;
}

// True means the move is blocked. The neighbour and the fence between are tested; the lock of the
// starting cell is not, so a caller that needs it has to call isLockMove itself.
bool RemoveControlle::CheckOrientationMove(int row, int col, OrientationType orientation) const {
    int toRow = row, toCol = col;
    StepToward(orientation, toRow, toCol);
    if (!CheckCandyNull(toRow, toCol) || isLockMove(toRow, toCol)) return true;
    return FenceBetween(row, col, orientation);
}

bool RemoveControlle::CheckRoundisBarrier(int row, int col) const {
    static constexpr int kAround[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& d : kAround)
        if (BoardGrid::Barrier(row + d[0], col + d[1])) return true;
    return false;
}

bool RemoveControlle::isTargetCandy(int row, int col) const {
    const std::string colourKey = ColourKeyOf(GetCandyType(row, col));
    if (colourKey.empty()) return false;
    for (const auto& target : LevelManager::ObjTarget)
        if (target.key == colourKey) return true;
    return false;
}

void RemoveControlle::CheckRemove() {
    _CheckRemove();
}

void RemoveControlle::_CheckRemove() {
    GameLogic* logic = GameLogic::action;
    CandySpawner* spawner = CandySpawner::spawn;
    if (!logic || !spawner) return;

    bool idle = true;
    const int height = BoardGrid::Height();
    const int width = BoardGrid::Width();
    for (int c = 0; c < width; ++c) {
        for (int r = 0; r < height; ++r) {
            if (CandyObj* obj = BoardGrid::Piece(r, c)) {
                if (obj->IsBusy()) {
                    logic->isTouch = false;
                    obj->HideTips();
                    idle = false;
                }
            }
            if (const TopObj* top = BoardGrid::Top(r, c); top && (top->isJump || top->LockTop)) {
                logic->isTouch = false;
                // A jumping or locked top item ends the tick before any mark is cleared or match
                // sought, while a busy piece lets the scan go on.
                return;
            }
        }
    }

    BoardGrid::ForEachPiece([](CandyObj* obj) { obj->candy.isCheck = false; });

    // Touch is opened again even if the scan met a busy piece. `idle` carries that fact on to the
    // stalemate test, and Check closes touch again if it removes something.
    logic->isTouch = true;
    if (!isChange) Check();

    // A busy board is checked again once it comes to rest.
    if (!logic->isTouch || !idle) {
        CheckCheckStalemateGoIEnumerator = 0;
    } else if (!isChange && CheckCheckStalemateGoIEnumerator == 0) {
        CheckStalemateGoIEnumerator(true);
    }

    for (int c = 0; c < width; ++c)
        for (int r = 0; r < height; ++r)
            if (const TopObj* top = BoardGrid::Top(r, c);
                top && top->top.Key == "topQ" && BoardGrid::Piece(r, c))
                CheckHuaSuo(r, c);

    // Protection has to last through the whole pass: until here it keeps a new special from
    // starting another match or being hit by CheckCandyGroundRemove.
    BoardGrid::ForEachPiece([](CandyObj* obj) { obj->candy.isProtect = false; });
}

void RemoveControlle::Check() {
    if (isChange) return;
    // A pass that finds nothing changes nothing it reads, so on a board that reads the same
    // it would find nothing again: most ticks of a board at rest are such passes.
    const bool quiet = UnchangedSinceQuietPass();
    bool removed = false;
    if (!quiet) {
        // All marking ends before the first removal. Destroying pieces between searches could
        // break up a group that a later piece still belongs to.
        BoardGrid::ForEachPiece([this](CandyObj* obj) { CheckCreateSkillAndRemove(obj); });
        BoardGrid::ForEachPiece([this, &removed](CandyObj* obj) { removed |= Remove(obj); });
    }
    // An empty record has the wrong size, which forces a full pass on the next tick.
    if (removed) lQuietBoard.clear();
    if (removed && GameLogic::action) GameLogic::action->isTouch = false;
    SoundController::playRemove(removed);
    BoardGrid::ForEachPiece([](CandyObj* obj) { obj->shouji(); });
    // A box or pipe lock lowered in this pass, and fences lowered in it, take hits again.
    BoardGrid::ForEachTop([](TopObj* top) {
        top->xzlock = false;
        top->isRemoveSZ = top->isRemoveSZ2 = top->isRemoveSZ3 = false;
        top->isRemoveSZ4 = top->isRemoveSZ5 = false;
    });
}

// Hands `take` pairs of a recorded and a current value for each cell, so storing and comparing
// share one list of fields. That list must cover what the match pass reads; a field left out could
// leave a new match unseen. Cells go column by column: with height 9, column 2 and row 3 is entry
// 2 * 9 + 3 = 21.
template <class Board, class Take>
void RemoveControlle::ReadAgainst(Board& board, Take&& take) {
    static const std::string kNone;
    static const Candy kEmpty;
    const int height = BoardGrid::Height(), width = BoardGrid::Width();
    size_t i = 0;
    for (int c = 0; c < width; ++c) {
        for (int r = 0; r < height; ++r, ++i) {
            auto& was = board[i];
            const CandyObj* piece = BoardGrid::Piece(r, c);
            const Candy& candy = piece ? piece->candy : kEmpty;
            take(was.piece, piece);
            take(was.key, piece ? candy.Key : kNone);
            take(was.type, candy.CandyType);
            take(was.state, candy.State);
            take(was.skill, candy.skillType);
            take(was.isChangeC, candy.isChangeC);
            take(was.isProtect, candy.isProtect);
            take(was.isCheck, candy.isCheck);
            take(was.ground, static_cast<const void*>(BoardGrid::Cell(r, c)));
            const TopObj* top = BoardGrid::Top(r, c);
            take(was.top, static_cast<const void*>(top));
            take(was.topKey, top ? top->top.Key : kNone);
        }
    }
}

// Compares and records in one go. A first call on a new or resized board stores it and returns
// false; a second on the same board returns true. The walk goes on after a difference so that the
// record is complete.
bool RemoveControlle::UnchangedSinceQuietPass() {
    const size_t cells =
        static_cast<size_t>(BoardGrid::Width()) * static_cast<size_t>(BoardGrid::Height());
    bool same = lQuietBoard.size() == cells;
    if (!same) lQuietBoard.assign(cells, PassCell{});
    ReadAgainst(lQuietBoard, [&same](auto& was, const auto& now) {
        if (Same(was, now)) return;
        was = now;
        same = false;
    });
    return same;
}

bool RemoveControlle::MatchPassDue() const {
    // The pass is off while the panda's swap is armed or in debug play: nothing is due then.
    if (DataManager::isPanda || DataManager::isPlayDebug) return false;
    const size_t cells =
        static_cast<size_t>(BoardGrid::Width()) * static_cast<size_t>(BoardGrid::Height());
    if (lQuietBoard.size() != cells) return true;
    bool same = true;
    ReadAgainst(lQuietBoard,
                [&same](const auto& was, const auto& now) { same = same && Same(was, now); });
    return !same;
}

void RemoveControlle::CheckObj(CandyObj* obj) {
    if (DataManager::isPlayDebug || DataManager::isPanda) return;
    obj->candy.State = CandyState::NONE;
    obj->candy.isCheck = false;
    CheckCreateSkillAndRemove(obj);
    BoardGrid::ForEachPiece([this](CandyObj* piece) { Remove(piece); });
}

void RemoveControlle::GetCandyGround(CandyObj* obj, std::vector<CandyObj*>& out) const {
    out.clear();
    const int row = obj->Row(), col = obj->Col();
    static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& step : kSteps) {
        const int r = row + step[0], c = col + step[1];
        CandyObj* near = BoardGrid::Piece(r, c);
        if (near && near->candy.CandyType == obj->candy.CandyType) out.push_back(near);
    }
}

void RemoveControlle::CheckCreateSkillAndRemove(CandyObj* obj) {
    Candy& candy = obj->candy;
    if (!BoardTables::Flag(Data(obj), "remove") || !IsIdle(obj) || candy.isCheck ||
        candy.isProtect || CoveredForMatch(obj))
        return;

    GatherGroup(obj);
    if (lGroup.size() < 3) return;
    if (!std::all_of(lGroup.begin(), lGroup.end(), IsIdle)) return;

    SkillType skill = SkillType::NONE;
    // Chosen before any member is marked: checkSearchSkill turns down a cell whose line holds a
    // piece that is no longer idle, which a REMOVE mark would cause.
    CandyObj* skillCell = ChooseSkillCell(skill);
    if (skillCell) skillCell->candy.isProtect = true;

    const CandySpawner* spawner = CandySpawner::spawn;
    for (CandyObj* member : lGroup) MarkLineMember(spawner, member, member == skillCell);

    if (skillCell) {
        if (skillCell->candy.skillType != SkillType::NONE) skillCell->RemoveSkill();
        skillCell->candy.isProtect = true;
        skillCell->candy.skillType = skill;
        skillCell->candy.State = CandyState::CHANGE;
    }
}

// Flood fill from obj over idle neighbours of its type. The group is a connected area and need not
// hold a line; MarkLineMember sorts that out. isCheck keeps the gathered neighbours from starting
// a search of their own in this pass.
void RemoveControlle::GatherGroup(CandyObj* obj) {
    lGroup.clear();
    lGroup.push_back(obj);
    for (size_t i = 0; i < lGroup.size(); ++i) {
        GetCandyGround(lGroup[i], lNear);
        for (CandyObj* near : lNear) {
            if (std::find(lGroup.begin(), lGroup.end(), near) != lGroup.end()) continue;
            if (!IsIdle(near) || CoveredForMatch(near)) continue;
            near->candy.isCheck = true;
            lGroup.push_back(near);
        }
    }
}

CandyObj* RemoveControlle::ChooseSkillCell(SkillType& skill) {
    CandyObj* skillCell = nullptr;
    for (CandyObj* member : lGroup) {
        const SkillType found = checkSearchSkill(member);
        // The numeric order of SkillType is the rank. The strict comparison leaves a tie with the
        // member gathered first, and if no member finds a special the result is null.
        if (static_cast<int>(found) > static_cast<int>(skill)) {
            skill = found;
            skillCell = member;
        }
    }
    return skillCell;
}

void RemoveControlle::MarkLineMember(const CandySpawner* spawner, CandyObj* member,
                                     bool isSkillCell) {
    Candy& candy = member->candy;
    const int row = member->Row(), col = member->Col(), type = candy.CandyType;
    spawner->GetCollumn(member, row, col, type, nullptr, lCol);
    spawner->GetRow(member, row, col, type, nullptr, lRow);

    auto unsettled = [](const std::vector<CandyObj*>& line) {
        return std::any_of(line.begin(), line.end(),
                           [](const CandyObj* o) { return IsMoving(o) || o->candy.isChangeC; });
    };
    // A line with a moving or changing piece does not count for the members that would go, but the
    // cell of the new special keeps it.
    if (!isSkillCell) {
        if (unsettled(lCol)) lCol.clear();
        if (unsettled(lRow)) lRow.clear();
    }
    if (candy.isChangeC) {
        lCol.clear();
        lRow.clear();
    }
    if (Ulti::IsColourBomb(member)) {
        if (Ulti::AllColourBombs(lCol)) lCol.clear();
        if (Ulti::AllColourBombs(lRow)) lRow.clear();
    }
    // The lists leave out the member itself, so 2 others make a line of 3. In a 2 by 2 square each
    // member has 1 in its column and 1 in its row, and all four stay.
    if (lCol.size() < 2 && lRow.size() < 2) return;

    if (SkillController* skills = SkillController::Controlle)
        candy.islaying = skills->isCanLaying1(member, lCol, lRow);
    candy.RemoveIndex = 0;
    if (isSkillCell || candy.State == CandyState::REMOVING) return;
    candy.State = CandyState::REMOVE;
    if (candy.skillType != SkillType::NONE) return;
    // Picks the piece that carries the merge score. In a lone row at columns 2 to 4, column 3 has
    // its type on both sides and gets it; columns 2 and 4 do not.
    const bool middle =
        lCol.size() == 2 ? Flanked(row, col, 1, 0, type) : Flanked(row, col, 0, 1, type);
    if (middle) {
        candy.isPostMergeCandy = true;
        candy.imergeScore = CalcScore::iMergeScore;
    }
}

SkillType RemoveControlle::checkSearchSkill(CandyObj* m) {
    const CandySpawner* spawner = CandySpawner::spawn;
    const int row = m->Row(), col = m->Col(), type = m->candy.CandyType;
    spawner->GetLeft(m, row, col, type, lLeft);
    spawner->GetRight(m, row, col, type, lRight);
    spawner->GetTop(m, row, col, type, lTop);
    spawner->GetBot(m, row, col, type, lBot);

    if (Ulti::IsColourBomb(m)) return SkillType::NONE;
    for (const auto* line : {&lLeft, &lRight, &lTop, &lBot}) {
        for (const CandyObj* o : *line) {
            if (!IsIdle(o) || o->candy.isChangeC || Ulti::IsColourBomb(o)) return SkillType::NONE;
        }
    }

    // H and V leave m out. Five in a row give H = 4 and a C_SKILL, four give H = 3 and a V_SKILL.
    // One piece left, one right and two above give H = 2, V = 2, A = 5 and a T_SKILL; two right
    // and two above give an L_SKILL.
    const int H = static_cast<int>(lLeft.size() + lRight.size());
    const int V = static_cast<int>(lTop.size() + lBot.size());
    const int A = H + V + 1;
    const bool bothColumnSides = !lTop.empty() && !lBot.empty();
    const bool bothRowSides = !lLeft.empty() && !lRight.empty();
    const bool oneColumnSide = lTop.empty() != lBot.empty();
    // The tests run from the largest shape down; with the tests for four first, an L with H = 3
    // and V = 2 would end as a V_SKILL.
    if (A >= 5 && (H > 3 || V > 3)) return SkillType::C_SKILL;
    if (A >= 5 && H >= 2 && V >= 2 && (bothColumnSides || bothRowSides)) return SkillType::T_SKILL;
    if (A >= 5 && H >= 2 && V >= 2 && oneColumnSide) return SkillType::L_SKILL;
    if (H > 2) return SkillType::V_SKILL;
    if (V > 2) return SkillType::H_SKILL;
    return SkillType::NONE;
}

// Carries out the mark left by the search and tells whether there was one; Check needs that to
// close touch and drop its record.
bool RemoveControlle::Remove(CandyObj* obj) {
    Candy& candy = obj->candy;
    if (candy.State == CandyState::REMOVE) {
        obj->Destroy();
        return true;
    }
    if (candy.State == CandyState::CHANGE) {
        obj->isFly = false;
        ++specialsMade;
        if (candy.skillType == SkillType::C_SKILL) DataManager::SetChallenge("createcai", 1);
        obj->ChangeToSkill(candy.skillType, true, false, true);
        return true;
    }
    return false;
}

void RemoveControlle::CheckCandyGroundRemove(CandyObj* obj) {
    const auto& data = Data(obj);
    if (!BoardTables::Flag(data, "effectround")) return;
    const int row = obj->Row(), col = obj->Col();
    // The table type, without the 46 that GetCandyType takes off, so a lock has two values to
    // accept: type 13 opens to 13 - 12 = 1 and to 13 + 34 = 47.
    const int matchType = BoardTables::Number(BoardTables::Value(data, "type"));
    static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

    for (const auto& step : kSteps) {
        const int r = row + step[0], c = col + step[1];
        CandyObj* near = BoardGrid::Piece(r, c);
        // Passes over new specials and pieces already marked or moving, so that a piece on its way
        // out is not handled a second time.
        if (!near || near->candy.isProtect || !IsIdle(near)) continue;
        const auto& nearData = Data(near);
        if (!BoardTables::Flag(nearData, "removebyeffect")) continue;
        const int type = BoardTables::Number(BoardTables::Value(nearData, "type"));
        if (type == 46) {
            near->qingPing(near->index);
            near->Destroy();
        } else if (type == 41) {
            near->AddCandyFM(obj->candy.Key);
            near->Destroy();
        } else if (type == 43) {
            // This type and 55 to 57 are not destroyed here; they take the hit through their own
            // method.
            near->AddCandyFSQ();
        } else if (type >= 55 && type <= 57) {
            near->AddJNFSQ();
        } else if (type >= 13 && type <= 18) {
            // A colour lock opens only to its own colour or that colour's changing form.
            if (matchType == type - 12 || matchType == type + 34) near->Destroy();
        } else {
            near->Destroy();
        }
    }

    for (const auto& step : kSteps)
        if (TopObj* top = BoardGrid::Top(row + step[0], col + step[1])) top->CheckByGroundRemove();
}

Routine RemoveControlle::checkAddDangao() {
    co_await WaitForSeconds(0.1);
    // A cake still falling is on the board as much as one at rest; only one being collected or
    // blasted has gone.
    int cakes = 0;
    BoardGrid::ForEachPiece([&](const CandyObj* piece) {
        cakes += piece->candy.Key == "DG" && !IsRemoving(piece->candy.State);
    });
    int needed = 0;
    if (const PassLevel* play = PassLevel::action)
        for (const Ref<Bubble>& counter : play->AllTargetBubbles)
            if (counter && counter->key == "DG") needed += counter->value;
    // Two cakes or more set 0; none, with at least one needed, sets 1. With one cake, or with none
    // and nothing needed, the former value stands.
    if (cakes >= 2)
        addDangao = 0;
    else if (cakes == 0 && needed >= 1)
        addDangao = 1;
}
