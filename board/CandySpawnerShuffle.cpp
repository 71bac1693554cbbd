// The board's side of the rearrangement: which candies may move, taking them off the grid and
// putting them back.
#include <string>
#include <unordered_map>

#include "board/BoardGrid.h"
#include "board/BoardLayers.h"
#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/RemoveControlle.h"
#include "board/TopObj.h"

namespace {

CandyObj* CandyOf(GameObject* object) {
    return object ? object->GetComponent<CandyObj>() : nullptr;
}

}  // namespace

// A top item in mid-jump or a stirring piece means the board is not still; without a top spawner
// the pieces alone decide.
bool CandySpawner::IsShuffleStill() const {
    const TopSpawner* tops = TopSpawner::spawn;
    if (tops)
        for (const auto& line : tops->TopObjArray)
            for (const auto& top : line)
                if (top && top->isJump) return false;
    return !BoardGrid::AnyPiece([](const CandyObj* piece) { return piece->IsStirring(); });
}

bool CandySpawner::HasThreeOfAKey() const {
    std::unordered_map<std::string, int> counts;
    // The counts live outside the predicate and build up from piece to piece: keys A, B, A, A give
    // true at the third A. Types above 6 fail the first test and are not counted.
    return BoardGrid::AnyPiece([&counts](const CandyObj* piece) {
        return piece->candy.CandyType <= 6 && ++counts[piece->candy.Key] >= 3;
    });
}

// The grid slot is emptied only after every test has passed, so a null result leaves the board as
// it was. A taken candy lives on outside the grid, and the caller has to give it a cell again
// through PutForShuffle.
CandyObj* CandySpawner::TakeForShuffle(int row, int col) {
    CandyObj* piece = BoardGrid::Piece(row, col);
    const RemoveControlle* rules = RemoveControlle::Controlle;
    if (!piece || !rules || piece->candy.skillType != SkillType::NONE) return nullptr;
    if (rules->isLockMove(row, col) || piece->candy.CandyType > 6) return nullptr;
    if (!BoardTables::Flag(BoardTables::GameObjRow(piece->candy.Key), "shuffle")) return nullptr;
    piece->HideTips();
    CandyObjArray[row][col] = nullptr;
    return piece;
}

// Slot and Position must agree, since SwapCandyPosition writes the grid from Position. The picture
// is not moved here, and a piece already in the slot would be overwritten.
void CandySpawner::PutForShuffle(CandyObj* candy, int row, int col) {
    CandyObjArray[row][col] = candy;
    candy->candy.Position = {static_cast<float>(row), static_cast<float>(col)};
}

void CandySpawner::ChangeCandySwitchHigh(CandyObj* candy, bool high, int order) {
    // Back over the barriers of its cell: jam drawn over a dealt candy would wash it out.
    candy->render->sortingOrder = high ? BoardLayers::kEffect + order : BoardLayers::kCandy;
}

PassLevel::ShuffleBoard CandySpawner::ShuffleHooks() {
    // The hooks look up the spawner and the rules at each call instead of capturing them, so a
    // query answers false or null when there is none.
    PassLevel::ShuffleBoard hooks;
    hooks.CheckStalemateGoIEnumerator = [](bool bshuffle) {
        if (RemoveControlle* rules = RemoveControlle::Controlle)
            rules->CheckStalemateGoIEnumerator(bshuffle);
    };
    hooks.isStill = [] { return spawn && spawn->IsShuffleStill(); };
    hooks.hasThreeOfAKey = [] { return spawn && spawn->HasThreeOfAKey(); };
    hooks.takeCandy = [](int row, int col) -> GameObject* {
        CandyObj* candy = spawn ? spawn->TakeForShuffle(row, col) : nullptr;
        return candy ? candy->gameObject : nullptr;
    };
    hooks.isOpenCell = [](int row, int col) {
        // A hole in the board has no cell, so it never counts as open.
        return BoardGrid::Cell(row, col) && !BoardGrid::Piece(row, col);
    };
    hooks.putCandy = [](GameObject* object, int row, int col) {
        if (CandyObj* candy = CandyOf(object); candy && spawn)
            spawn->PutForShuffle(candy, row, col);
    };
    hooks.ChangeCandySwitchHigh = [](GameObject* object, bool high, int order) {
        if (CandyObj* candy = CandyOf(object)) ChangeCandySwitchHigh(candy, high, order);
    };
    hooks.hasMove = [] {
        const RemoveControlle* rules = RemoveControlle::Controlle;
        // A single entry is not yet a move; the list needs at least two.
        return rules && rules->CheckStalemate(false, false, false).size() > 1;
    };
    hooks.CheckThreeRemove = [] {
        const RemoveControlle* rules = RemoveControlle::Controlle;
        return rules && rules->CheckThreeRemove();
    };
    return hooks;
}
