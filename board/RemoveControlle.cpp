#include "board/RemoveControlle.h"

#include "board/BarrierObj.h"
#include "board/BoardGrid.h"
#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/GribSpawner.h"
#include "board/TopObj.h"
#include "board/TopSpawner.h"
#include "board/Ulti.h"
#include "level/LevelManager.h"
#include "play/PassLevel.h"

namespace {

using O = OrientationType;

struct Candidate {
    int dr, dc;
    OrientationType orientation;
};

// A pair of cells of one colour, and the cells from which a third piece of that colour completes
// the line, with the way it must move.
struct Pattern {
    int dr, dc;  // second cell of the pair, from (r, c)
    Candidate candidates[6];
    int count;
};

constexpr Pattern kPatterns[] = {
    {0,
     1,
     {{1, -1, O::Down},
      {0, -2, O::Right},
      {-1, -1, O::Up},
      {1, 2, O::Down},
      {0, 3, O::Left},
      {-1, 2, O::Up}},
     6},
    {1,
     0,
     {{-1, -1, O::Right},
      {-2, 0, O::Up},
      {-1, 1, O::Left},
      {2, -1, O::Right},
      {2, 1, O::Left},
      {3, 0, O::Down}},
     6},
    {2, 0, {{1, -1, O::Right}, {1, 1, O::Left}}, 2},
    {0, 2, {{1, 1, O::Down}, {-1, 1, O::Up}}, 2},
};

void Step(OrientationType orientation, int& row, int& col) {
    switch (orientation) {
        case O::Up:
            ++row;
            break;
        case O::Down:
            --row;
            break;
        case O::Left:
            --col;
            break;
        case O::Right:
            ++col;
            break;
        case O::NONE:
            break;
    }
}

}  // namespace

std::string RemoveControlle::KeyAt(int row, int col) const {
    const CandySpawner* spawner = CandySpawner::spawn;
    if (!spawner || !BoardGrid::Contains(row, col)) return "";
    if (spawner->b_CandyObjArray) return spawner->_CandyObjArray[row][col];
    const CandyObj* piece = BoardGrid::Piece(row, col);
    return piece ? piece->candy.Key : "";
}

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
    if (BoardTables::Value(data, "specialtype") == "300") type -= 46;
    return type;
}

bool RemoveControlle::isLockMove(int row, int col) const {
    const std::string key = KeyAt(row, col);
    if (key.empty() || !BoardTables::Flag(BoardTables::GameObjRow(key), "move")) return true;
    return TopSpawner::spawn && TopSpawner::spawn->CheckLock(row, col);
}

bool RemoveControlle::FenceBetween(int row, int col, OrientationType orientation) const {
    int toRow = row, toCol = col;
    Step(orientation, toRow, toCol);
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

bool RemoveControlle::CheckOrientationMove(int row, int col, OrientationType orientation) const {
    int toRow = row, toCol = col;
    Step(orientation, toRow, toCol);
    if (!CheckCandyNull(toRow, toCol) || isLockMove(toRow, toCol)) return true;
    return FenceBetween(row, col, orientation);
}

bool RemoveControlle::CheckRoundisBarrier(int row, int col) const {
    static constexpr int kAround[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& d : kAround)
        if (BoardGrid::Barrier(row + d[0], col + d[1])) return true;
    return false;
}

StalemateResult RemoveControlle::CheckStalemate(bool isLock, bool isTask, bool bBarrier) const {
    if (PassLevel::isWinFlag) return {{0, 0, O::NONE}};
    const CandySpawner* spawner = CandySpawner::spawn;
    if (!spawner) return {};
    const int height = BoardGrid::Height();
    const int width = BoardGrid::Width();
    const TopSpawner* tops = TopSpawner::spawn;
    for (int c = 0; c < width; ++c) {
        for (int r = 0; r < height; ++r) {
            if (!CheckCandyNull(r, c)) continue;
            const int colour = GetCandyType(r, c);
            if (colour == kNoCandyType) continue;
            for (const Pattern& pattern : kPatterns) {
                const int r2 = r + pattern.dr, c2 = c + pattern.dc;
                if (GetCandyType(r2, c2) != colour) continue;
                if (isLock && !(tops && (tops->CheckLock(r, c) || tops->CheckLock(r2, c2))))
                    continue;
                for (int i = 0; i < pattern.count; ++i) {
                    const Candidate& k = pattern.candidates[i];
                    const int rk = r + k.dr, ck = c + k.dc;
                    if (GetCandyType(rk, ck) != colour || isLockMove(rk, ck) ||
                        CheckOrientationMove(rk, ck, k.orientation))
                        continue;
                    if (isTask && !isTargetCandy(rk, ck)) continue;
                    int destRow = rk, destCol = ck;
                    Step(k.orientation, destRow, destCol);
                    if (bBarrier && !CheckRoundisBarrier(destRow, destCol) &&
                        !CheckRoundisBarrier(r, c) && !CheckRoundisBarrier(r2, c2))
                        continue;
                    return {{r, c, O::NONE}, {r2, c2, O::NONE}, {rk, ck, k.orientation}};
                }
            }
        }
    }
    return {};
}

bool RemoveControlle::isTargetCandy(int row, int col) const {
    const std::string colourKey = ColourKeyOf(GetCandyType(row, col));
    if (colourKey.empty()) return false;
    for (const auto& target : LevelManager::ObjTarget)
        if (target.key == colourKey) return true;
    return false;
}
