#pragma once

#include <string>
#include <vector>

#include "board/CandyState.h"
#include "board/OrientationType.h"
#include "level/SkillType.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/StaticInstance.h"

class CandyObj;
class CandySpawner;

// One cell of a found move: the cell that must move carries its direction, the cells it lines up
// with carry NONE.
struct StalemateCell {
    int row = 0;
    int col = 0;
    OrientationType orientation = OrientationType::NONE;
};
// A found move; empty when there is none.
using StalemateResult = std::vector<StalemateCell>;

// The board's match finder: it finds and resolves the lines on the board and searches the board
// for a possible move. One per game scene, reached as `Controlle`.
class RemoveControlle : public Behaviour {
  public:
    static inline RemoveControlle* Controlle = nullptr;
    // Value of GetCandyType for a cell that cannot match.
    static constexpr int kNoCandyType = 6666;

    // A swap is being resolved; the per-tick match pass waits meanwhile.
    bool isChange = false;
    // Set after each swap, cleared when a spreading piece is removed.
    bool isJelly = false;
    int CheckCheckStalemateGoIEnumerator = 0;
    // Cakes waiting to be released by the refill.
    int addDangao = 0;

    // The move search: a swap that completes a line of three, or empty. While the level is won it
    // answers the one-entry result {(0, 0): NONE}. isLock asks for a pair next to a lock, bBarrier
    // for a move next to a barrier, isTask for a move of a target candy.
    StalemateResult CheckStalemate(bool isLock, bool isTask, bool bBarrier) const;

    // The cell lies on the board and holds a piece (a planned one during the first fill).
    bool CheckCandyNull(int row, int col) const;
    // The colour type a line test compares, or kNoCandyType for a cell that cannot match.
    int GetCandyType(int row, int col) const;
    // The piece in the cell may not be swapped: its "move" flag is off or a top item holds it.
    bool isLockMove(int row, int col) const;
    // True when the piece in (row, col) cannot move one cell in the direction.
    bool CheckOrientationMove(int row, int col, OrientationType orientation) const;
    // A barrier lies in one of the cells or next to one of them.
    bool CheckRoundisBarrier(int row, int col) const;
    // The candy in the cell is of a colour the level's targets ask for.
    bool isTargetCandy(int row, int col) const;

    // The match pass of the board tick: it skips while a swap is being resolved and finds the
    // lines that falls and refills made.
    void CheckRemove();
    void _CheckRemove();
    // One full match pass over the board: mark the groups, then remove or change the marked.
    void Check();
    // The match pass started from one swapped piece.
    void CheckObj(CandyObj* obj);
    // Finds obj's match group, chooses the special it makes and marks the pieces on its lines.
    void CheckCreateSkillAndRemove(CandyObj* obj);
    // The special a group member would make; NONE for none.
    SkillType checkSearchSkill(CandyObj* obj);
    // Applies the mark of the piece; true when it was destroyed or became a special.
    bool Remove(CandyObj* obj);
    // The neighbours' reactions to a piece removed by a match.
    void CheckCandyGroundRemove(CandyObj* obj);
    // The neighbours below, above, left and right that are of obj's type.
    void GetCandyGround(CandyObj* obj, std::vector<CandyObj*>& out) const;
    // The hint and the reshuffle of a settled board.
    void CheckStalemateGoIEnumerator(bool bshuffle);
    // The pipe release of a "topQ" cell.
    void CheckHuaSuo(int row, int col);

  private:
    // What one full match pass reads of a cell.
    struct PassCell {
        const CandyObj* piece = nullptr;
        std::string key;
        int type = 0;
        CandyState state = CandyState::NONE;
        SkillType skill = SkillType::NONE;
        bool isChangeC = false;
        bool isProtect = false;
        // A pass that follows a landing without the tick's reset skips what the last one saw.
        bool isCheck = false;
        const void* ground = nullptr;
        const void* top = nullptr;
        std::string topKey;
    };
    // The board as the last full pass that found nothing read it; empty after one that found
    // something.
    std::vector<PassCell> lQuietBoard;
    // True when the board reads as lQuietBoard did; lQuietBoard takes the board as it is now.
    bool UnchangedSinceQuietPass();

    std::string KeyAt(int row, int col) const;
    bool FenceBetween(int row, int col, OrientationType orientation) const;
    // The match group of obj into lGroup: obj, then its same-type idle neighbours, flooded.
    void GatherGroup(CandyObj* obj);
    // The first member of lGroup with the greatest special, which goes to skill; nullptr for none.
    CandyObj* ChooseSkillCell(SkillType& skill);
    void MarkLineMember(const CandySpawner* spawner, CandyObj* member, bool isSkillCell);
    // Scan buffers of the match pass, reused so that the tick allocates nothing.
    std::vector<CandyObj*> lGroup, lNear, lCol, lRow, lLeft, lRight, lTop, lBot;
    StaticInstance<RemoveControlle> instance_{Controlle, this, "RemoveControlle"};
};
