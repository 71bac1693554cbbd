#pragma once

#include <string>
#include <vector>

#include "board/BoardTables.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/StaticInstance.h"

class CandyObj;
class TopObj;

// Closes the board's holes after removals: straight falls, refill from the top edge, doors and
// diagonal slides, all driven by the board tick twenty times a second. Every move updates the
// piece grid at once and leaves the picture to its tween, so each scan sees the final board
// while pieces are still in the air. One per game scene, reached as `Controlle`.
class DropController : public Behaviour {
  public:
    static inline DropController* Controlle = nullptr;

    // Last result of the stillness test.
    bool isMove = false;
    // Set at the end of every tick that ran.
    bool isDropEnd = false;
    // A player move has finished falling: the after-move phase may start.
    bool isUserTransfer = false;
    // The after-move phase is running; level play waits for it.
    bool nowUserTransfer = false;
    // IEcheckUserMove routines still waiting for a move's falls: between the tick taking the
    // move and isUserTransfer being set, no other flag says the after-move phase is due.
    int iCheckUserMove = 0;

    void DropAndSpawn();
    void _DropAndSpawn();
    // One gravity pass over the whole board: falls, refill, doors, slides.
    void Drop(int type);
    void fallExistingByCol(int col, int type);
    void AddNewCandyByCol(int col, int type);
    // Brings a piece from the paired entrance "I" into the empty exit "O" at (mrow, mcol).
    void Door(int mrow, int mcol);

    void DropFunctionMerge2();
    void DropFunctionMerge(int j, int col);
    bool moveDownL(int row, int col);
    bool moveDownR(int row, int col);
    bool ismovel(int row, int col);
    bool ismover(int row, int col);
    // Will the cell hold a movable piece by ordinary falling?
    bool checkcanSupplement(int row, int col);
    bool isCanSupplement(int row, int col);

    // May the content of the cell move?
    bool isCanMove(int row, int col);
    // Is the whole board still? With isCheckMove, any busy or shaking piece says no.
    bool isCanMove(bool isCheckMove);
    bool isNullGrid(int row, int col) const;

    Routine IEcheckUserMove();
    Routine UserMoveAction();

    // Belts: every chain whose first cell holds a piece turns its load by one cell.
    void useTransfer();
    void Transfer(int row, int col);
    // Tracks, on every board tick: an empty start is fed a new candy, a start holding an idle
    // piece has its track's pieces moved on.
    void checkHui();
    void checkHui(int row, int col);

    // A cell of a belt chain or a track; `corner` marks a track cell where the way turns (the
    // start counts as one, so that a piece fed from outside enters through it).
    struct ChainCell {
        int row = 0;
        int col = 0;
        bool corner = false;
    };
    // How a chain ends: at its last cell (a belt's marker "2", a track's last track cell), open
    // (a belt running into a cell that is no belt cell, a hole or the board's edge) or back on a
    // cell it has passed, which ends it there.
    enum class ChainEnd { Last, Open, Ring };
    // The belt chain from its first cell, in order, into Chain().
    ChainEnd BeltChain(int row, int col);
    // The track from its start, in order and with its corners, into Chain().
    ChainEnd TrackPath(int row, int col);
    const std::vector<ChainCell>& Chain() const { return chain_; }
    // The cell whose centre a piece wrapping round to the belt's first cell (row, col) is first
    // shown at; the first cell itself when it has no belt code.
    static Vector2 BeltEntryCell(int row, int col);
    // The first chain a level must not hold, as a text naming its first cell: a belt chain that
    // never reaches a marker "2", a track that closes into a ring, or either carrying a piece of
    // several cells. Empty when there is none.
    std::string ChainFault();

  private:
    // A piece of several cells on the chain or track last built, named; one turn would tear it
    // apart. Empty when there is none.
    std::string WidePieceOnChain() const;
    // The table flag of the key last seen in a cell, so that the scans compare short keys
    // instead of hashing them into the tables on every visit.
    struct KeyFlag {
        std::string key;
        bool flag = false;
    };
    using FlagCache = std::vector<KeyFlag>;
    mutable FlagCache subMoves, pieceFalls, topFalls, topRemoves;
    // Within one gravity pass nothing but the pass's own drops and new pieces changes the board,
    // and the refill asks every column again for each column it fills: a column that had nothing
    // to fall is not asked again until a piece has dropped. The count of drops, the count at
    // which each column was last found with nothing to fall, and the passes running.
    uint64_t drops_ = 0;
    std::vector<uint64_t> fallQuietAt_;
    int dropPasses_ = 0;
    void Dropped() { ++drops_; }

    bool CachedFlag(FlagCache& cache, int row, int col, const std::string& key,
                    const BoardTables::Row& (*rowOf)(const std::string&), const char* column) const;
    const std::string& TopKey(int row, int col) const;
    bool SubMoves(int row, int col) const;
    bool PieceFalls(const CandyObj* piece) const;
    bool TopLetsFall(const TopObj* top) const;
    bool TopLetsRemove(const TopObj* top) const;
    bool HasOpenHole(int col) const;
    // fallExistingByCol's work, unless the pass knows the column has nothing to fall.
    void FallInCol(int col, int type);
    // Fences between a cell and its neighbour above, and between two side-by-side cells.
    bool UpperEdgeClosed(int row, int col) const;
    bool SideEdgeClosed(int row, int leftCol) const;
    bool DiagonalRouteOpen(int row, int col, int sourceCol) const;
    bool ColumnRemoving(int col) const;
    void OpenDoors();
    int DoorIndex(int row, int col) const;
    // A piece is moving, being removed or shaking: the move has not finished falling.
    bool BoardBusy() const;

    // Buffers of the belts and tracks, kept between ticks so that serving them allocates nothing.
    std::vector<ChainCell> chain_;
    std::vector<Vector2> corners_;
    // The step of a chain cell to the next; false when the cell has no step.
    bool NextChainCell(const ChainCell& from, int function, ChainCell& next) const;
    bool InChain(int row, int col) const;
    void ReserveChain();
    void CornersBetween(size_t from, size_t to);
    void MoveBeltLoad(const ChainCell& from, const ChainCell& to);
    StaticInstance<DropController> instance_{Controlle, this, "DropController"};
};
