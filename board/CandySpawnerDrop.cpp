/*
 * Chooses the key of a new candy and puts the candy on the board. A key is drawn at random from
 * the level's spawn list and redrawn while it would complete four in a line with the keys recorded
 * in CandyDropObjArray. The cell's object can then replace it, and so can the cake rule and the
 * level's data when the candy falls in from above. The record is shared by successive draws and
 * must have the board's size before a recorded draw; ClearCandyDropObjArray gives it that size.
 */
#include "board/BoardGrid.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/CellObj.h"
#include "board/GribSpawner.h"
#include "board/RemoveControlle.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "play/PassLevel.h"

namespace {

// Without a limit, a spawn list holding a single key would loop forever as soon as a run of four
// could not be avoided.
constexpr int kMaxDraws = 10;
const std::string kNoDropKey = "ERROR";

// The triples of cells around (r, c) that would make a run of four with it, as offsets
// {dr1, dc1, dr2, dc2, dr3, dc3}.
constexpr int kRunsOfFour[8][6] = {
    {1, 0, 2, 0, 3, 0},  {-1, 0, -2, 0, -3, 0}, {0, 1, 0, 2, 0, 3},   {0, -1, 0, -2, 0, -3},
    {-1, 0, 1, 0, 2, 0}, {0, -1, 0, 1, 0, 2},   {-2, 0, -1, 0, 1, 0}, {0, -2, 0, -1, 0, 1},
};

// No weights are read from the list: a draw picks an index, so a key's chance depends on how many
// entries carry it.
const auto& SpawnList() {
    return PassLevel::isWinFlag ? LevelManager::gemSpawnChanceAll : LevelManager::gemSpawnChance;
}

}  // namespace

// A board of another size gets a fresh array; otherwise the strings are emptied in place. Either
// way an empty key means that nothing has been drawn for the cell.
void CandySpawner::ClearCandyDropObjArray() {
    const int height = BoardGrid::Height();
    const int width = BoardGrid::Width();
    if (static_cast<int>(CandyDropObjArray.size()) != height ||
        (height > 0 && static_cast<int>(CandyDropObjArray[0].size()) != width)) {
        CandyDropObjArray.assign(height, std::vector<std::string>(width));
        return;
    }
    for (auto& line : CandyDropObjArray)
        for (auto& key : line) key.clear();
}

// Run offsets reach up to three cells away, so cells off the board are asked for as well. They
// answer like undrawn ones, and a run ends there.
const std::string& CandySpawner::GetDropTmpKey(int row, int col) const {
    if (!BoardGrid::Contains(row, col) || CandyDropObjArray.empty() ||
        CandyDropObjArray[row][col].empty())
        return kNoDropKey;
    return CandyDropObjArray[row][col];
}

// For (0, 2) the offsets {0, -1, 0, 1, 0, 2} ask for columns 1, 3 and 4 of row 0. The cell itself
// is never read, so its own record may already hold the key under test.
bool CandySpawner::CompletesRunOfFour(int row, int col, const std::string& key) const {
    for (const auto& run : kRunsOfFour) {
        if (GetDropTmpKey(row + run[0], col + run[1]) == key &&
            GetDropTmpKey(row + run[2], col + run[3]) == key &&
            GetDropTmpKey(row + run[4], col + run[5]) == key)
            return true;
    }
    return false;
}

// Returns null only for an empty list. Otherwise the pointer leads into the spawn list itself, so
// callers copy the key before replacing it.
const std::string* CandySpawner::DrawDropKey(int row, int col, bool record) {
    const auto& list = SpawnList();
    if (list.empty()) {
        Log::Write("Create candy error: the level's spawn list is empty, row " +
                   std::to_string(row) + ", column " + std::to_string(col));
        return nullptr;
    }
    const std::string* key = nullptr;
    for (int draw = 1; draw <= kMaxDraws; ++draw) {
        key = &list[Random::Range(0, static_cast<int>(list.size()))].key;
        // A rejected key is overwritten by the next draw, so the record ends up with the key that
        // is returned.
        if (record) CandyDropObjArray[row][col] = *key;
        if (!CompletesRunOfFour(row, col, *key)) return key;
    }
    // The tenth draw is used even though it completes a run.
    Log::Write("Create  10+");
    return key;
}

// True for the top row, and for an "X" cell with no other "X" between it and the top row. With
// height 9, row 5 is refused if row 6 or 7 of its column is an "X"; row 8 is not looked at.
bool CandySpawner::ReleasesCake(int row, int col) const {
    const int height = BoardGrid::Height();
    if (row == height - 1) return true;
    const auto& cells = GribSpawner::spawn->CellObjArray;
    if (!cells[row][col] || cells[row][col]->Key != "X") return false;
    for (int r = row + 1; r < height - 1; ++r)
        if (cells[r][col] && cells[r][col]->Key == "X") return false;
    return true;
}

// On a 9 by 9 board, in cells, x runs from -1.5 to 9.5 and y from -1.5 to 8.5: size 11 by 10,
// centre (4, 3.5). The top lies exactly on the upper cell edge, which hides candies until they
// fall in.
void CandySpawner::ClipToBoard() {
    const float cell = DataManager::CandySzie;
    const float width = static_cast<float>(BoardGrid::Width());
    const float height = static_cast<float>(BoardGrid::Height());
    // Cell edges lie half a cell beyond the centres. Nothing enters over the other three sides,
    // which keep a cell of room for the pulses of the pieces along them.
    const float left = -1.5f * cell, right = (width + 0.5f) * cell;
    const float bottom = -1.5f * cell, top = (height - 0.5f) * cell;
    CandyParent->clip =
        ClipArea{{right - left, top - bottom}, {(left + right) / 2, (top + bottom) / 2}};
}

void CandySpawner::createAndDropObjByPoint(int index, int row, int col, int type) {
    const std::string* drawn = DrawDropKey(row, col, true);
    if (!drawn) return;
    std::string key = *drawn;
    const std::string dropKey = LevelManager::GetObjCreateCandy(LevelManager::obj[row][col]);
    // "@" and "G" leave the drawn key in force. Later replacements win over earlier ones, and none
    // of them is written to CandyDropObjArray.
    if (dropKey != "@" && dropKey != "G") key = dropKey;
    RemoveControlle* match = RemoveControlle::Controlle;
    if (match && match->addDangao > 0 && ReleasesCake(row, col)) {
        --match->addDangao;
        key = "DG";
    }
    CandyObj* piece = NewCandyObj();
    CandyObjArray[row][col] = piece;
    // The level's data counts columns from 1, and an empty answer keeps the key chosen so far.
    if (std::string scripted = GetKeyFromData(col + 1); !scripted.empty()) key = scripted;
    piece->InitCandyObj(row, col, key, -1, "0");
    // The candy already owns its target cell in the grid; only its picture starts higher. With
    // height 9, index 1 starts it at row 9, just above top row 8.
    piece->gameObject->localPosition =
        DataManager::GetPositionByRowCol(BoardGrid::Height() - 1 + index, col);
    piece->DropTo(row, col, type, 1);
}

// Unlike the overload above, this one shows the candy at pos without a fall. It leaves the drop
// record alone and applies neither the cake rule nor the level's data.
Routine CandySpawner::createAndDropObjByPoint(Vector3 pos, int row, int col) {
    const std::string* drawn = DrawDropKey(row, col, false);
    if (!drawn) co_return;
    std::string key = *drawn;
    const std::string dropKey = LevelManager::GetObjCreateCandy(LevelManager::obj[row][col]);
    if (dropKey != "@" && dropKey != "G") key = dropKey;
    CandyObj* piece = NewCandyObj();
    CandyObjArray[row][col] = piece;
    piece->InitCandyObj(row, col, key, -1, "0");
    piece->gameObject->localPosition = pos;
    co_await NextFrame();
}

std::string CandySpawner::GetKeyFromData(int n) {
    return LevelManager::GetKeyFromData(n);
}

std::string CandySpawner::ChangeKey(int col) {
    return GetKeyFromData(col + 1);
}
