#pragma once

#include <string>
#include <vector>

#include "board/Candy.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/StaticInstance.h"
#include "play/PassLevel.h"

class CandyObj;

// Owns the piece grid of the game scene and its planning companions, makes the pieces, and does
// the first fill with its constrained random draw. One per game scene, reached as `spawn`.
class CandySpawner : public Behaviour {
  public:
    static inline CandySpawner* spawn = nullptr;
    // The last swap test accepted the swap.
    static inline bool isSwitch = false;

    // All grids are [row][column], row 0 the bottom row, allocated when the board is built.
    std::vector<std::vector<Ref<CandyObj>>> CandyObjArray;
    // Planned key per cell during the first fill; empty: nothing planned.
    std::vector<std::vector<std::string>> _CandyObjArray;
    // Planned create-skill number per cell during the first fill; 0: none.
    std::vector<std::vector<int>> _CandySkillObjArray;
    // Key of the new candy drawn for the cell in the current refill tick; empty: none.
    std::vector<std::vector<std::string>> CandyDropObjArray;
    // True while the first fill plans on _CandyObjArray, false once the pieces exist.
    bool b_CandyObjArray = false;

    GameObject* CandyParent = nullptr;

    // One attempt at the first fill: true asks for another attempt, false means the board is made.
    bool CandyInit();
    // Cuts the pieces' layer at the board's top edge, so that new candies show as they enter.
    void ClipToBoard();
    // Plans a cell while b_CandyObjArray is set, creates its piece otherwise; returns the key.
    std::string CandyInstantiate(int row, int col, const std::string& skey, int iCreateSkillType,
                                 const std::string& index);
    // A random key for (row x, column y) that completes no line of three; "CreateError" after
    // 1001 failed draws.
    std::string RandomCandy(int x, int y, const std::string& mkey);
    // As RandomCandy, among the plain colours only.
    std::string RandomCandy2(int x, int y, const std::string& mkey);
    // The key the draws compare against; "ERROR" outside the board.
    std::string GetMapKey(int x, int y) const;
    void createCandyByRowAndCol(int row, int col, const std::string& key);
    // The piece whose touch area holds the screen point, or nullptr.
    CandyObj* CandyTouchChecker(const Vector3& mouseposition) const;

    // A new piece object under CandyParent, not yet initialised.
    CandyObj* NewCandyObj() const;

    // Refill: new candies drawn for this tick are recorded so that no run of four forms among
    // them.
    void ClearCandyDropObjArray();
    // A new candy for (row, col), placed `index` cells above the top row and dropped in.
    void createAndDropObjByPoint(int index, int row, int col, int type);
    // A new candy for (row, col) placed at pos; the caller moves it.
    Routine createAndDropObjByPoint(Vector3 pos, int row, int col);
    // The key drawn for the cell in this tick; "ERROR" outside the board or when none.
    const std::string& GetDropTmpKey(int row, int col) const;
    // Takes the next key of scripted queue n (1 to 9); empty when there is none.
    std::string GetKeyFromData(int n);
    std::string ChangeKey(int col);

    // A swap with a colour bomb or of two specials; true when it consumed the move.
    bool SkillSwitch(CandyObj* obj1, CandyObj* obj2);
    static bool CheckSkillHV(const Candy& c);
    static bool CheckSkillType(const Candy& c, SkillType t);

    // The two pieces stand in neighbouring cells (a row or column apart, not diagonal).
    bool DistanceChecker(CandyObj* obj1, CandyObj* obj2) const;
    // Tests and performs the player's swap of obj1 onto obj2; true when it counts as a move.
    bool RuleChecker(CandyObj* obj1, CandyObj* obj2);
    // Piece a, moved into b's cell, would complete a line of three or more.
    bool CheckCanRemvoe(CandyObj* a, CandyObj* b) const;
    // Exchanges the pieces' positions and their cells in the grid.
    void SwapCandyPosition(CandyObj* a, CandyObj* b);
    // Both pieces move to each other's cell and change places in the grid.
    void MoveBoth(CandyObj* c1, CandyObj* c2);
    // After a swap: once the pieces have arrived, resolve the lines each joined.
    Routine CandyProcess(std::vector<CandyObj*> list1, std::vector<CandyObj*> list2,
                         Ref<CandyObj> obj1, Ref<CandyObj> obj2);
    void ClearisQingpingList();
    // The pieces of type t that continue a line from (r, c), nearest first; the scan stops at
    // p's own cell. Empty when a flea or box covers (r, c). The result replaces `out`.
    void GetLeft(const CandyObj* p, int r, int c, int t, std::vector<CandyObj*>& out) const;
    void GetRight(const CandyObj* p, int r, int c, int t, std::vector<CandyObj*>& out) const;
    void GetTop(const CandyObj* p, int r, int c, int t, std::vector<CandyObj*>& out) const;
    void GetBot(const CandyObj* p, int r, int c, int t, std::vector<CandyObj*>& out) const;
    // The whole line through (r, c): one side reversed, the bonus piece (when given and the line
    // is not empty), the other side. Empty when neither side has a piece.
    void GetRow(const CandyObj* p, int r, int c, int t, CandyObj* bonus,
                std::vector<CandyObj*>& out) const;
    void GetCollumn(const CandyObj* p, int r, int c, int t, CandyObj* bonus,
                    std::vector<CandyObj*>& out) const;

    // The rearrangement's work on the board (CandySpawnerShuffle.cpp), handed to level play.
    static PassLevel::ShuffleBoard ShuffleHooks();
    // No top item jumping and no candy moving, leaving, waiting or shaking.
    bool IsShuffleStill() const;
    // Some key has three or more candies among those of a plain colour (CandyType <= 6).
    bool HasThreeOfAKey() const;
    // Takes the candy of the cell off the grid when a rearrangement may move it: no special, not
    // fixed in place, "shuffle" Y in the candy table, a plain colour. nullptr otherwise.
    CandyObj* TakeForShuffle(int row, int col);
    // Puts a taken candy into the cell of the grid.
    void PutForShuffle(CandyObj* candy, int row, int col);
    // Draws the candy above the board at the order, or back at the pieces' own order.
    static void ChangeCandySwitchHigh(CandyObj* candy, bool high, int order);

    // --- Lessons (CandySpawnerGuide.cpp) ---
    // Parent of the lesson's hand and mask, laid over the pieces' layer in board space.
    GameObject* GuideParent = nullptr;
    // Lifts the cells the lesson marks 1 or more above its mask: the piece with its looks, the
    // cell's ground, top item, barrier, ice-cream part and belt, all by the same step.
    void GuideEnhanceSprite();
    // Puts what GuideEnhanceSprite lifted back to its own orders.
    void GuideRestoreSprite();
    // The board's mask under the lifted cells, shown while a step controls the board.
    void ShowGuideMask(bool show);
    // The hand dragging from the first to the second cell marked 2, top row first; nullptr unless
    // exactly two cells are. The other pieces hide their hints.
    GameObject* MakeGuideHand();

  private:
    // What the lesson lifted.
    std::vector<Ref<GameObject>> guideLifted_;
    GameObject* GuideMask();

    std::string DrawCandy(int x, int y, const std::string& mkey, bool plainOnly);
    bool CompletesLine(int x, int y, const std::string& key) const;
    std::string ObjCode(int row, int col) const;
    bool CompletesRunOfFour(int row, int col, const std::string& key) const;
    // A spawn-list key for a new candy, redrawn while it makes a run of four; nullptr when the
    // list is empty.
    const std::string* DrawDropKey(int row, int col, bool record);
    bool ReleasesCake(int row, int col) const;
    void ScanLine(const CandyObj* p, int r, int c, int dr, int dc, int t,
                  std::vector<CandyObj*>& out) const;
    void GetLine(const CandyObj* p, int r, int c, int t, CandyObj* bonus, int dr, int dc,
                 std::vector<CandyObj*>& out) const;
    // The lines the mover would join in the target's cell, with the mover itself.
    std::vector<CandyObj*> LinesJoinedAt(CandyObj* mover, CandyObj* target) const;
    StaticInstance<CandySpawner> instance_{spawn, this, "CandySpawner"};
};
