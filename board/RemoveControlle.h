#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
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

// A found move, held in place so that the searches of the board tick allocate nothing; empty when
// there is none.
class StalemateResult {
  public:
    // A line of five, the longest shape a hint points at.
    static constexpr size_t kCapacity = 5;

    StalemateResult() = default;
    StalemateResult(std::initializer_list<StalemateCell> cells) {
        for (const StalemateCell& cell : cells) push_back(cell);
    }
    void push_back(const StalemateCell& cell) {
        if (count_ < kCapacity) cells_[count_++] = cell;
    }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const StalemateCell& operator[](size_t i) const { return cells_[i]; }
    const StalemateCell* begin() const { return cells_.data(); }
    const StalemateCell* end() const { return cells_.data() + count_; }

  private:
    std::array<StalemateCell, kCapacity> cells_{};
    size_t count_ = 0;
};

// The board's match finder: it finds and resolves the lines on the board and searches the board
// for a possible move. One per game scene, reached as `Controlle`.
class RemoveControlle : public Behaviour {
  public:
    static inline RemoveControlle* Controlle = nullptr;
    // Value of GetCandyType for a cell that cannot match.
    static constexpr int kNoCandyType = 6666;

    // A swap is being resolved; the per-tick match pass waits meanwhile.
    bool isChange = false;
    // Specials the board's lines made this game, for the balance report.
    int specialsMade = 0;
    // Set after each swap, cleared when a spreading piece is removed.
    bool isJelly = false;
    // 1 once the board at rest has been checked for a move; a pass that finds the board busy or
    // removes something clears it, so the match pass checks each board at rest once.
    int CheckCheckStalemateGoIEnumerator = 0;
    // Cakes waiting to be released by the refill.
    int addDangao = 0;
    // The cake supply after a collected piece: with no cake on the board (one that falls counts,
    // one that leaves does not) and cakes still needed by the targets, one is owed to the
    // refill; with two or more none is; with one the debt stays as it is.
    Routine checkAddDangao();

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
    // The check of a board at rest: with bshuffle (after a move) it only starts the rearrangement
    // of a board without a move; without (the idle timer) it also shows the hint.
    void CheckStalemateGoIEnumerator(bool bshuffle);
    // The searches the hint prefers, each the first move of its kind in board order or empty: a
    // swap of two specials, a colour bomb's swap, a move whose line holds a special, a move that
    // makes a special.
    StalemateResult CheckStalemateTipSkillToSkill_Precedence() const;
    StalemateResult CheckSkillForCai() const;
    StalemateResult CheckStalemateTipReleaseSkill_Precedence() const;
    StalemateResult CheckStalemateTipCreateSkill_Precedence() const;
    // The swap of the special in (row, col) with a neighbouring special weighing most, or empty.
    StalemateResult CheckRoundSkill(int row, int col) const;
    // The board holds a line of three or more that the match pass would remove.
    bool CheckThreeRemove() const;
    // Plays the hint look on every cell of the move.
    void ShowTip(const StalemateResult& move) const;
    // The pipe release of a "topQ" cell: the pipe's pieces leave once none of its cells has a
    // pipe lock, and its ends are taken off.
    void CheckHuaSuo(int row, int col);
    // The pieces' end-of-move actions, once per move on a still board, in this order: the fleas
    // jump, then, after a move that cleared no jelly, a thick jelly thickens a neighbour, jelly
    // spreads to a candy and jelly machines refill a board without jelly; last the
    // colour-changing candies take new colours.
    void _checkAction();
    // The jelly steps of _checkAction (RemoveControlleActions.cpp).
    // The thick jelly with the most jelly neighbours, the last in board order among equals,
    // thickens one of them.
    void GrowJelly();
    // One jelly, drawn among those next to a candy, covers one; a thick jelly only when no jelly
    // can. True when some jelly was next to a candy.
    bool SpreadJelly();
    // After a move that cleared no jelly, on a board with no jelly left, each jelly machine
    // covers a candy next to it.
    void RunJellyMachines(bool jellyFound);
    // The board has changed since the last full match pass that found nothing: a line may lie
    // on it that the next pass takes, such as one that pieces landing without a bounce (off a
    // belt, a track) made, and a press now would be taken up, then refused as the line goes.
    bool MatchPassDue() const;

  private:
    // The first move of the plain search's order that `accept` takes.
    template <class Accept>
    StalemateResult FindMove(bool isLock, bool isTask, bool bBarrier, Accept&& accept) const;
    // The special a swap of (row, col) in the direction would make at its destination, with the
    // cells of its lines into `cells`.
    SkillType SkillMadeBy(int row, int col, OrientationType orientation,
                          StalemateResult& cells) const;
    bool IsSpecial(int row, int col) const;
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
    // Reads each cell against its entry of lQuietBoard, as take(was, now) per field.
    template <class Board, class Take>
    static void ReadAgainst(Board& board, Take&& take);

    std::string KeyAt(int row, int col) const;
    bool FenceBetween(int row, int col, OrientationType orientation) const;
    // The match group of obj into lGroup: obj, then its same-type idle neighbours, flooded.
    void GatherGroup(CandyObj* obj);
    // The first member of lGroup with the greatest special, which goes to skill; nullptr for none.
    CandyObj* ChooseSkillCell(SkillType& skill);
    void MarkLineMember(const CandySpawner* spawner, CandyObj* member, bool isSkillCell);
    // Scan buffers of the match pass, reused so that the tick allocates nothing.
    std::vector<CandyObj*> lGroup, lNear, lCol, lRow, lLeft, lRight, lTop, lBot;
    // The cells of the pipe being tested, (row, column).
    std::vector<std::pair<int, int>> lPipe;
    StaticInstance<RemoveControlle> instance_{Controlle, this, "RemoveControlle"};
};
