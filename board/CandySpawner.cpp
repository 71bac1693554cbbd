/*
 * Makes the pieces for the first fill of the board and for later refills. CandyInit first plans
 * keys in a grid of strings and creates pieces only once the plan has passed CheckStalemate, so a
 * rejected plan makes no objects. b_CandyObjArray is the switch behind this: while it is set,
 * CandyInstantiate writes the plan and GetMapKey reads it; afterwards both work on real pieces. In
 * a refill, ClearCandyDropObjArray must run before a tick's draws, since each recorded draw is
 * compared with the keys already in that grid.
 */
#include "board/CandySpawner.h"

#include "board/BoardGrid.h"
#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CellObj.h"
#include "board/GribSpawner.h"
#include "board/RemoveControlle.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "play/PassLevel.h"

namespace {

// This travels as if it were a candy key, so callers of the draws must compare with it before
// using the result.
const std::string kCreateError = "CreateError";
constexpr int kMaxRejectedDraws = 1001;

constexpr int kMaxDraws = 10;
// GetDropTmpKey gives this for cells off the board or not drawn. It must not be a real spawn key,
// or such cells would count towards a run.
const std::string kNoDropKey = "ERROR";

// The triples of cells around (r, c) that would make a run of four with it, as offsets
// {dr1, dc1, dr2, dc2, dr3, dc3}.
constexpr int kRunsOfFour[8][6] = {
    {1, 0, 2, 0, 3, 0},  {-1, 0, -2, 0, -3, 0}, {0, 1, 0, 2, 0, 3},   {0, -1, 0, -2, 0, -3},
    {-1, 0, 1, 0, 2, 0}, {0, -1, 0, 1, 0, 2},   {-2, 0, -1, 0, 1, 0}, {0, -2, 0, -1, 0, 1},
};

// The list is returned by reference, and DrawDropKey's pointers lead into it, so they hold only as
// long as the list is unchanged.
const auto& SpawnList() {
    return PassLevel::isWinFlag ? LevelManager::gemSpawnChanceAll : LevelManager::gemSpawnChance;
}

}  // namespace

std::string CandySpawner::ObjCode(int row, int col) const {
    return LevelManager::obj[row][col];
}

// On true the flag stays set and no piece has been made; the next attempt starts by replacing both
// planning grids.
bool CandySpawner::CandyInit() {
    const int height = BoardGrid::Height();
    const int width = BoardGrid::Width();
    b_CandyObjArray = true;
    _CandyObjArray.assign(height, std::vector<std::string>(width));
    _CandySkillObjArray.assign(height, std::vector<int>(width, 0));

    std::string latest;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            CellObj* cell = BoardGrid::Cell(r, c);
            if (cell && cell->Key != "K") latest = CandyInstantiate(r, c, "", -1, "0");
            if (latest == kCreateError) return true;
        }
    }

    // The plan is still only strings at this point. A result with fewer than two entries rejects
    // it.
    StalemateResult move = RemoveControlle::Controlle->CheckStalemate(false, false, false);
    if (move.empty() || move.size() == 1) return true;

    // The flag must drop before the second pass, because it makes CandyInstantiate create pieces
    // instead of planning again.
    b_CandyObjArray = false;
    CandyObjArray.assign(height, std::vector<Ref<CandyObj>>(width));
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            // A cell is empty here if it was skipped for its "K" key or if its drop key is "G";
            // neither gets a piece.
            if (_CandyObjArray[r][c].empty()) continue;
            CandyInstantiate(r, c, _CandyObjArray[r][c], _CandySkillObjArray[r][c],
                             LevelManager::GetObjPicByID(ObjCode(r, c)));
        }
    }
    return false;
}

std::string CandySpawner::CandyInstantiate(int row, int col, const std::string& skey,
                                           int iCreateSkillType, const std::string& index) {
    if (!b_CandyObjArray) {
        CandyObj* piece = NewCandyObj();
        CandyObjArray[row][col] = piece;
        piece->InitCandyObj(row, col, skey, iCreateSkillType, index);
        return skey;
    }

    const std::string code = ObjCode(row, col);
    std::string key = LevelManager::GetObjKeyByID(code);
    const std::string dropKey = LevelManager::GetObjCreateCandy(code);
    // "@" means that nothing is fixed. A cell with "@" for both key and drop key gets a random
    // draw, one with only a drop key gets that, and a fixed key may bring a skill along.
    if (key == "@") {
        if (dropKey == "@") {
            key = RandomCandy(row, col, "");
            if (key == kCreateError) return key;
        } else {
            key = dropKey;
        }
    } else {
        const std::string skill = LevelManager::GetObjCreateSkillByID(code);
        if (skill != "@")
            _CandySkillObjArray[row][col] =
                static_cast<int>(LevelManager::GetCreateSkillTypeForID(BoardTables::Number(skill)));
    }
    // With drop key "G" the key is returned but not planned, so CandyInit leaves the cell without
    // a piece.
    if (dropKey != "G") _CandyObjArray[row][col] = key;
    return key;
}

std::string CandySpawner::RandomCandy(int x, int y, const std::string& mkey) {
    return DrawCandy(x, y, mkey, false);
}

std::string CandySpawner::RandomCandy2(int x, int y, const std::string& mkey) {
    return DrawCandy(x, y, mkey, true);
}

std::string CandySpawner::DrawCandy(int x, int y, const std::string& mkey, bool plainOnly) {
    const auto& list =
        PassLevel::isWinFlag ? LevelManager::gemSpawnChanceAll : LevelManager::gemSpawnChance;
    auto isPlain = [](const std::string& key) {
        return BoardTables::Number(BoardTables::Value(BoardTables::GameObjRow(key), "type")) <= 6;
    };
    bool drawable = !list.empty();
    if (drawable && plainOnly) {
        drawable = false;
        for (const auto& entry : list) drawable = drawable || isPlain(entry.key);
    }
    if (!drawable) {
        // Without this the draw below would never end.
        Log::Write("create Candy Error: the spawn list has no key to draw for row " +
                   std::to_string(x) + ", column " + std::to_string(y));
        return kCreateError;
    }

    int rejected = 0;
    while (true) {
        const std::string& key = list[Random::Range(0, static_cast<int>(list.size()))].key;
        // Skipped special keys do not count as rejected. The loop still ends because the check
        // above made sure the list holds a plain key.
        if (plainOnly && !isPlain(key)) continue;
        // A non-empty mkey is a key the caller does not want back, even where it would complete no
        // line.
        if (!CompletesLine(x, y, key) && (mkey.empty() || key != mkey)) return key;
        if (++rejected == kMaxRejectedDraws) {
            Log::Write("create Candy Error 100+");
            return kCreateError;
        }
    }
}

// Looks at the two neighbours on each side and at the pair around the cell. With "A" at (4, 2) and
// (4, 3), an "A" for (4, 4) is refused through the offsets {0, -1, 0, -2}.
bool CandySpawner::CompletesLine(int x, int y, const std::string& key) const {
    static constexpr int kPairs[6][4] = {
        {1, 0, 2, 0}, {-1, 0, -2, 0}, {0, 1, 0, 2}, {0, -1, 0, -2}, {-1, 0, 1, 0}, {0, -1, 0, 1},
    };
    for (const auto& p : kPairs) {
        if (GetMapKey(x + p[0], y + p[1]) == key && GetMapKey(x + p[2], y + p[3]) == key)
            return true;
    }
    return false;
}

std::string CandySpawner::GetMapKey(int x, int y) const {
    if (!BoardGrid::Contains(x, y)) return "ERROR";
    std::string key;
    if (b_CandyObjArray) {
        key = _CandyObjArray[x][y];
    } else if (CandyObj* piece = BoardGrid::At(CandyObjArray, x, y)) {
        key = piece->candy.Key;
    }
    // A cell without a plan or piece answers with its key from the level data. During the first
    // fill, draws therefore already respect fixed candies in cells the loop has not reached.
    if (key.empty()) key = LevelManager::GetObjKeyByID(ObjCode(x, y));
    // "A_B" is read as "A", so it lines up with plain candies of that letter. This holds for A to
    // F only; "G_B" stays whole.
    if (key.size() == 3 && key[1] == '_' && key[2] == 'B' && key[0] >= 'A' && key[0] <= 'F')
        key.resize(1);
    return key;
}

void CandySpawner::createCandyByRowAndCol(int row, int col, const std::string& key) {
    CandyObj* piece = NewCandyObj();
    CandyObjArray[row][col] = piece;
    piece->InitCandyObj(row, col, key, -1, "0");
    // Set after InitCandyObj, so the initialisation cannot overwrite it.
    piece->candy.isProtect = true;
}

CandyObj* CandySpawner::CandyTouchChecker(const Vector3& mouseposition) const {
    Vector3 world = Camera::main().ScreenToWorldPoint(mouseposition);
    for (GameObject* hit : Input::OverlapPointAll({world.x, world.y})) {
        // The point may also hit objects of other layers; only direct children of CandyParent
        // count, and the first one with a CandyObj wins.
        if (hit->parent() != CandyParent) continue;
        if (auto* piece = hit->GetComponent<CandyObj>()) return piece;
    }
    return nullptr;
}

CandyObj* CandySpawner::NewCandyObj() const {
    GameObject* object = GameObject::Create("Candy", CandyParent);
    return object->AddComponent<CandyObj>();
}

void CandySpawner::ClearCandyDropObjArray() {
    const int height = BoardGrid::Height();
    const int width = BoardGrid::Width();
    // The size test also covers a grid never allocated. When the size fits, only the strings are
    // emptied and the rows are kept.
    if (static_cast<int>(CandyDropObjArray.size()) != height ||
        (height > 0 && static_cast<int>(CandyDropObjArray[0].size()) != width)) {
        CandyDropObjArray.assign(height, std::vector<std::string>(width));
        return;
    }
    for (auto& line : CandyDropObjArray)
        for (auto& key : line) key.clear();
}

const std::string& CandySpawner::GetDropTmpKey(int row, int col) const {
    if (!BoardGrid::Contains(row, col) || CandyDropObjArray.empty() ||
        CandyDropObjArray[row][col].empty())
        return kNoDropKey;
    return CandyDropObjArray[row][col];
}

// Compares only with keys drawn in this tick, not with pieces already resting on the board, and
// lets three in a row pass. With "A" drawn at rows 5, 6 and 7 of a column, an "A" for row 8 is
// refused.
bool CandySpawner::CompletesRunOfFour(int row, int col, const std::string& key) const {
    for (const auto& run : kRunsOfFour) {
        if (GetDropTmpKey(row + run[0], col + run[1]) == key &&
            GetDropTmpKey(row + run[2], col + run[3]) == key &&
            GetDropTmpKey(row + run[4], col + run[5]) == key)
            return true;
    }
    return false;
}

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
        // Recording before the test does no harm, because the test never reads the cell itself,
        // and a redraw overwrites the entry.
        if (record) CandyDropObjArray[row][col] = *key;
        if (!CompletesRunOfFour(row, col, *key)) return key;
    }
    Log::Write("Create  10+");
    // After ten draws the last key is used even though it makes a run. Unlike the first fill, a
    // refill does not fail over this; nullptr comes only from an empty list.
    return key;
}

// True for the top row and for the highest "X" cell below it. With height 9 and "X" at rows 3 and
// 6, row 6 passes, row 3 does not, and row 8 always does.
bool CandySpawner::ReleasesCake(int row, int col) const {
    const int height = BoardGrid::Height();
    if (row == height - 1) return true;
    const auto& cells = GribSpawner::spawn->CellObjArray;
    if (!cells[row][col] || cells[row][col]->Key != "X") return false;
    for (int r = row + 1; r < height - 1; ++r)
        if (cells[r][col] && cells[r][col]->Key == "X") return false;
    return true;
}

void CandySpawner::ClipToBoard() {
    const float cell = DataManager::CandySzie;
    const float width = static_cast<float>(BoardGrid::Width());
    const float height = static_cast<float>(BoardGrid::Height());
    // Cell edges lie half a cell beyond the centres. Nothing enters over the other three sides,
    // which keep a cell of room for the pulses of the pieces along them.
    const float left = -1.5f * cell, right = (width + 0.5f) * cell;
    // On a 9 by 9 board, in cell sizes, x runs from -1.5 to 9.5 and y from -1.5 to 8.5, the upper
    // edge of row 8. That gives a size of 11 by 10 around (4, 3.5).
    const float bottom = -1.5f * cell, top = (height - 0.5f) * cell;
    CandyParent->clip =
        ClipArea{{right - left, top - bottom}, {(left + right) / 2, (top + bottom) / 2}};
}

// The key is settled in steps, each replacing the one before: the random draw, the level's drop
// key for the cell, "DG" while addDangao is above zero, and last a scripted key for the column.
void CandySpawner::createAndDropObjByPoint(int index, int row, int col, int type) {
    const std::string* drawn = DrawDropKey(row, col, true);
    if (!drawn) return;
    std::string key = *drawn;
    const std::string dropKey = LevelManager::GetObjCreateCandy(LevelManager::obj[row][col]);
    if (dropKey != "@" && dropKey != "G") key = dropKey;
    RemoveControlle* match = RemoveControlle::Controlle;
    if (match && match->addDangao > 0 && ReleasesCake(row, col)) {
        --match->addDangao;
        key = "DG";
    }
    CandyObj* piece = NewCandyObj();
    CandyObjArray[row][col] = piece;
    if (std::string scripted = GetKeyFromData(col + 1); !scripted.empty()) key = scripted;
    piece->InitCandyObj(row, col, key, -1, "0");
    // Only the picture starts above the board; the grid already holds the piece at its target.
    // With height 9, index 1 gives row 9, just over the top row 8.
    piece->gameObject->localPosition =
        DataManager::GetPositionByRowCol(BoardGrid::Height() - 1 + index, col);
    piece->DropTo(row, col, type, 1);
}

// Unlike the overload above, this neither records its draw nor looks at cakes or scripted keys.
// The piece is in the grid and at pos before the routine waits its one frame.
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

// Columns count from 0 and the scripted queues from 1, so column 0 reads queue 1.
std::string CandySpawner::ChangeKey(int col) {
    return GetKeyFromData(col + 1);
}
