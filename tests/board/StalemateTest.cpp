#include <set>
#include <tuple>

#include "board/RemoveControlle.h"
#include "play/PassLevel.h"
#include "tests/board/BoardFixture.h"

namespace {

using O = OrientationType;
using Move = std::set<std::tuple<int, int, int>>;

Move AsSet(const StalemateResult& result) {
    Move move;
    for (const StalemateCell& cell : result)
        move.insert({cell.row, cell.col, static_cast<int>(cell.orientation)});
    return move;
}

struct Cell {
    int row, col;
    std::string key;
};

// An 8 x 8 board picture, top row first, with the given pieces and nothing else.
std::vector<std::string> Picture(const std::vector<Cell>& cells) {
    std::vector<std::vector<std::string>> grid(8, std::vector<std::string>(8, "."));
    for (const Cell& cell : cells) grid[7 - cell.row][cell.col] = cell.key;
    std::vector<std::string> rows;
    for (const auto& row : grid) {
        std::string line;
        for (const auto& key : row) line += (line.empty() ? "" : " ") + key;
        rows.push_back(line);
    }
    return rows;
}

LevelPicture EmptyBoard() {
    LevelPicture level;
    level.obj.assign(8, ". . . . . . . .");
    return level;
}

struct PatternCase {
    const char* name;
    int pairRow, pairCol;  // second cell of the pair, from (3, 3)
    int candRow, candCol;  // the candidate, from (3, 3)
    OrientationType orientation;
};

void StepTo(OrientationType o, int& row, int& col) {
    row += o == O::Up ? 1 : o == O::Down ? -1 : 0;
    col += o == O::Right ? 1 : o == O::Left ? -1 : 0;
}

}  // namespace

class StalemateTest : public BoardTest {
  protected:
    StalemateResult Search(const std::vector<Cell>& cells) {
        Plan(Picture(cells));
        return RemoveControlle::Controlle->CheckStalemate(false, false, false);
    }
};

class PatternTest : public StalemateTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(PatternTest, FindsTheOneMoveOnTheBoard) {
    const PatternCase& p = GetParam();
    Prepare(EmptyBoard());
    const int r2 = 3 + p.pairRow, c2 = 3 + p.pairCol;
    const int rk = 3 + p.candRow, ck = 3 + p.candCol;
    int rd = rk, cd = ck;
    StepTo(p.orientation, rd, cd);
    StalemateResult result = Search({{3, 3, "A"}, {r2, c2, "A"}, {rk, ck, "A"}, {rd, cd, "B"}});
    EXPECT_EQ(AsSet(result),
              (Move{{3, 3, 0}, {r2, c2, 0}, {rk, ck, static_cast<int>(p.orientation)}}));
}

INSTANTIATE_TEST_SUITE_P(
    FourPatterns, PatternTest,
    ::testing::Values(PatternCase{"RowPairFromAboveLeft", 0, 1, 1, -1, O::Down},
                      PatternCase{"RowPairFromLeft", 0, 1, 0, -2, O::Right},
                      PatternCase{"RowPairFromBelowLeft", 0, 1, -1, -1, O::Up},
                      PatternCase{"RowPairFromAboveRight", 0, 1, 1, 2, O::Down},
                      PatternCase{"RowPairFromRight", 0, 1, 0, 3, O::Left},
                      PatternCase{"RowPairFromBelowRight", 0, 1, -1, 2, O::Up},
                      PatternCase{"ColumnPairFromBelowLeft", 1, 0, -1, -1, O::Right},
                      PatternCase{"ColumnPairFromBelow", 1, 0, -2, 0, O::Up},
                      PatternCase{"ColumnPairFromBelowRight", 1, 0, -1, 1, O::Left},
                      PatternCase{"ColumnPairFromAboveLeft", 1, 0, 2, -1, O::Right},
                      PatternCase{"ColumnPairFromAboveRight", 1, 0, 2, 1, O::Left},
                      PatternCase{"ColumnPairFromAbove", 1, 0, 3, 0, O::Down},
                      PatternCase{"ColumnGapFromLeft", 2, 0, 1, -1, O::Right},
                      PatternCase{"ColumnGapFromRight", 2, 0, 1, 1, O::Left},
                      PatternCase{"RowGapFromAbove", 0, 2, 1, 1, O::Down},
                      PatternCase{"RowGapFromBelow", 0, 2, -1, 1, O::Up}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StalemateTest, NoMoveGivesAnEmptyResult) {
    Prepare(EmptyBoard());
    // A pair with a third piece too far away, and a line broken by another colour.
    EXPECT_TRUE(Search({{3, 3, "A"}, {3, 4, "A"}, {5, 6, "A"}, {3, 5, "B"}}).empty());
    EXPECT_TRUE(Search({{0, 0, "A"}, {0, 1, "B"}, {0, 2, "A"}, {1, 1, "C"}}).empty());
}

TEST_F(StalemateTest, ACandidateCannotMoveIntoAnEmptyCell) {
    Prepare(EmptyBoard());
    EXPECT_TRUE(Search({{3, 3, "A"}, {3, 4, "A"}, {4, 2, "A"}}).empty());
}

TEST_F(StalemateTest, AFenceBetweenCandidateAndDestinationBlocksTheMove) {
    LevelPicture level = EmptyBoard();
    level.top.assign(8, ". . . . . . . .");
    // The candidate at (2, 2) must move up into (3, 2); the fence lies on its upper side.
    level.top[5] = ". . SZ1#0#1000# . . . . .";
    Prepare(level);
    EXPECT_TRUE(Search({{3, 3, "A"}, {3, 4, "A"}, {2, 2, "A"}, {3, 2, "B"}}).empty());
    // The same move from the other side of the fence's cell is open.
    EXPECT_EQ(Search({{3, 3, "A"}, {3, 4, "A"}, {4, 2, "A"}, {3, 2, "B"}}).size(), 3u);
}

TEST_F(StalemateTest, TheFirstMoveInColumnOrderWins) {
    Prepare(EmptyBoard());
    // One move around column 5, one around column 1; both in the lower rows.
    StalemateResult result = Search({{0, 5, "C"},
                                     {0, 6, "C"},
                                     {1, 7, "C"},
                                     {0, 7, "B"},
                                     {4, 1, "D"},
                                     {5, 1, "D"},
                                     {7, 1, "D"},
                                     {6, 1, "E"}});
    EXPECT_EQ(AsSet(result), (Move{{4, 1, 0}, {5, 1, 0}, {7, 1, static_cast<int>(O::Down)}}));
}

TEST_F(StalemateTest, AWonLevelAnswersTheOneEntryResult) {
    Prepare(EmptyBoard());
    Plan(Picture({}));
    PassLevel::isWinFlag = true;
    StalemateResult result = RemoveControlle::Controlle->CheckStalemate(false, false, false);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].row, 0);
    EXPECT_EQ(result[0].col, 0);
    EXPECT_EQ(result[0].orientation, O::NONE);
}

TEST_F(StalemateTest, ColourChangingCandiesMatchTheirColour) {
    Prepare(EmptyBoard());
    EXPECT_EQ(Search({{3, 3, "C_B"}, {3, 4, "C"}, {4, 5, "C"}, {3, 5, "A"}}).size(), 3u);
}
