#include <set>
#include <tuple>

#include "board/BoardGrid.h"
#include "board/CandySpawner.h"
#include "board/GameLogic.h"
#include "board/RemoveControlle.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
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

namespace {

bool Shows(const GameObject* tip) {
    return tip && tip->activeSelf();
}

// The hint on display, as the cells with their arrows: orientation for the candy to move, NONE
// for the ones it joins.
Move HintOnBoard() {
    Move shown;
    BoardGrid::ForEachPiece([&shown](CandyObj* piece) {
        if (!Shows(piece->CellTips)) return;
        const int way = Shows(piece->Tips) ? static_cast<int>(piece->tipOrientation) : 0;
        shown.insert({piece->Row(), piece->Col(), way});
    });
    return shown;
}

}  // namespace

// Searches on made pieces, for the rules that look at specials.
class HintSearchTest : public StalemateTest {
  protected:
    RemoveControlle& Rules() { return *RemoveControlle::Controlle; }
    void Board(const std::vector<Cell>& cells) {
        Prepare(EmptyBoard());
        Place(Picture(cells));
    }
};

// The game scene's level play, or one of its own where the board was built without it.
static PassLevel& LevelPlay() {
    if (PassLevel::action) return *PassLevel::action;
    return *GameObject::Create("LevelPlay")->AddComponent<PassLevel>();
}

TEST_F(HintSearchTest, TwoSpecialsSwapTheHeaviestPair) {
    // A horizontal and a vertical striped pair (2 + 3) first in board order, a T and an L
    // (10 + 9) later: the heavier pair wins.
    Board({{0, 0, "A:1"}, {1, 0, "B:2"}, {5, 5, "C:4"}, {5, 6, "D:3"}});
    EXPECT_EQ(AsSet(Rules().CheckStalemateTipSkillToSkill_Precedence()),
              (Move{{5, 5, static_cast<int>(O::Right)}, {5, 6, 0}}));
}

TEST_F(HintSearchTest, TwoSpecialsNeedAnOpenSide) {
    LevelPicture level = EmptyBoard();
    level.top.assign(8, ". . . . . . . .");
    level.top[7] = "SZ1#0#0001# . . . . . . .";  // a fence on the right of (0, 0)
    Prepare(level);
    Place(Picture({{0, 0, "A:1"}, {0, 1, "B:2"}}));
    EXPECT_TRUE(Rules().CheckStalemateTipSkillToSkill_Precedence().empty());
}

TEST_F(HintSearchTest, AColourBombSwapsWithAPlainColourOnly) {
    Board({{2, 2, "G:7"}, {3, 2, "STONE"}, {2, 3, "B"}});
    EXPECT_EQ(AsSet(Rules().CheckSkillForCai()),
              (Move{{2, 2, static_cast<int>(O::Right)}, {2, 3, 0}}));
    Board({{2, 2, "G:7"}, {3, 2, "STONE"}});
    EXPECT_TRUE(Rules().CheckSkillForCai().empty());
}

TEST_F(HintSearchTest, ASwapSettingOffASpecialComesBeforeAnEarlierPlainOne) {
    // A plain move in column 0, and a later one whose pair holds a striped candy.
    Board({{0, 0, "A"},
           {1, 0, "A"},
           {3, 0, "A"},
           {2, 0, "B"},
           {0, 5, "C:1"},
           {1, 5, "C"},
           {3, 5, "C"},
           {2, 5, "D"}});
    EXPECT_EQ(AsSet(Rules().CheckStalemateTipReleaseSkill_Precedence()),
              (Move{{0, 5, 0}, {1, 5, 0}, {3, 5, static_cast<int>(O::Down)}}));
}

struct FormCase {
    const char* name;
    std::vector<Cell> cells;
    Move expected;
};

class CreateFormTest : public HintSearchTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(CreateFormTest, PrefersTheStrongerForm) {
    Board(GetParam().cells);
    EXPECT_EQ(AsSet(Rules().CheckStalemateTipCreateSkill_Precedence()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CreateFormTest,
    ::testing::Values(
        // A row of four in column order first; an L (corner at (5, 5)) later wins.
        FormCase{"LBeforeFour",
                 {{0, 0, "A"},
                  {0, 1, "A"},
                  {0, 3, "A"},
                  {1, 2, "A"},
                  {0, 2, "B"},
                  {7, 5, "C"},
                  {6, 5, "C"},
                  {5, 6, "C"},
                  {5, 7, "C"},
                  {4, 5, "C"},
                  {5, 5, "D"}},
                 {{4, 5, static_cast<int>(O::Up)}, {5, 6, 0}, {5, 7, 0}, {6, 5, 0}, {7, 5, 0}}},
        // Five in a row beats the T that comes first.
        FormCase{"FiveBeforeT",
                 {{1, 0, "B"},
                  {1, 2, "B"},
                  {2, 1, "B"},
                  {3, 1, "B"},
                  {0, 1, "B"},
                  {1, 1, "E"},
                  {6, 2, "C"},
                  {6, 3, "C"},
                  {6, 5, "C"},
                  {6, 6, "C"},
                  {7, 4, "C"},
                  {6, 4, "F"}},
                 {{7, 4, static_cast<int>(O::Down)}, {6, 2, 0}, {6, 3, 0}, {6, 5, 0}, {6, 6, 0}}},
        // A column of four makes a horizontal striped candy when nothing better is there.
        FormCase{"FourInAColumn",
                 {{0, 3, "D"}, {1, 3, "D"}, {3, 3, "D"}, {2, 4, "D"}, {2, 3, "A"}},
                 {{2, 4, static_cast<int>(O::Left)}, {0, 3, 0}, {1, 3, 0}, {3, 3, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintSearchTest, AReadyLineIsFoundButNotALineOfColourBombs) {
    Board({{0, 0, "A"}, {0, 1, "A"}, {0, 2, "A"}});
    EXPECT_TRUE(Rules().CheckThreeRemove());
    Board({{0, 0, "A"}, {1, 0, "A"}, {3, 0, "A"}});
    EXPECT_FALSE(Rules().CheckThreeRemove());
    Board({{0, 0, "G:7"}, {0, 1, "G:7"}, {0, 2, "G:7"}});
    EXPECT_FALSE(Rules().CheckThreeRemove());
}

TEST_F(HintSearchTest, ALockedCandidateOrDestinationGivesNoMove) {
    LevelPicture level = EmptyBoard();
    level.top.assign(8, ". . . . . . . .");
    level.top[5] = ". . Z . . . . .";  // a lock on (2, 2)
    Prepare(level);
    // The third A is locked in (2, 2); then the cell it must move into is.
    Place(Picture({{3, 3, "A"}, {3, 4, "A"}, {2, 2, "A"}, {3, 2, "B"}}));
    EXPECT_TRUE(Rules().CheckStalemate(false, false, false).empty());
    Place(Picture({{1, 3, "A"}, {1, 4, "A"}, {3, 2, "A"}, {2, 2, "B"}}));
    EXPECT_TRUE(Rules().CheckStalemate(false, false, false).empty());
    // A move whose pair is locked is the one the lock search asks for.
    Place(Picture({{2, 2, "A"}, {2, 3, "A"}, {3, 4, "A"}, {2, 4, "B"}}));
    EXPECT_EQ(Rules().CheckStalemate(true, false, false).size(), 3u);
}

TEST_F(HintSearchTest, TheIdleCheckShowsTheSwapOfTwoSpecialsAndRearrangesNothing) {
    // No plain move: only the two specials can be swapped.
    Board({{0, 0, "A"}, {1, 1, "A"}, {3, 0, "A"}, {5, 5, "B:1"}, {5, 6, "C:2"}});
    LevelPlay().shuffleBoard = CandySpawner::ShuffleHooks();
    Rules().CheckStalemateGoIEnumerator(false);
    EXPECT_EQ(HintOnBoard(), (Move{{5, 5, static_cast<int>(O::Right)}, {5, 6, 0}}));
    EXPECT_FALSE(PassLevel::isRestChange);
}

TEST_F(HintSearchTest, TheHintComesOnlyFromTheIdleCheckAndNotDuringATutorial) {
    Board({{3, 3, "A"}, {3, 4, "A"}, {4, 2, "A"}, {3, 2, "B"}});
    Rules().CheckStalemateGoIEnumerator(true);
    EXPECT_TRUE(HintOnBoard().empty());
    DataManager::bRemindSwitch = false;
    Rules().CheckStalemateGoIEnumerator(false);
    EXPECT_TRUE(HintOnBoard().empty());
    DataManager::bRemindSwitch = true;
    Rules().CheckStalemateGoIEnumerator(false);
    EXPECT_EQ(HintOnBoard(), (Move{{3, 3, 0}, {3, 4, 0}, {4, 2, static_cast<int>(O::Down)}}));
}

TEST_F(HintSearchTest, ADeadBoardIsNotRearrangedDuringATutorial) {
    Board({{0, 0, "A"}, {0, 1, "B"}, {0, 2, "A"}, {5, 5, "A"}});
    LevelPlay().shuffleBoard = CandySpawner::ShuffleHooks();
    LevelManager::iNowMove = 5;
    DataManager::bRemindSwitch = false;
    Rules().CheckStalemateGoIEnumerator(true);
    EXPECT_FALSE(PassLevel::isRestChange);
    DataManager::bRemindSwitch = true;
    Rules().CheckStalemateGoIEnumerator(true);
    EXPECT_TRUE(PassLevel::isRestChange);
}

// A three-line blast shows its picture before its second sweep; a dead board found meanwhile is
// rearranged only once the sweep has hit, or the sweep would land on the deal.
TEST_F(HintSearchTest, ADeadBoardIsNotRearrangedWhileASpecialsEffectIsDue) {
    Board({{0, 0, "A"}, {0, 1, "B"}, {0, 2, "A"}, {5, 5, "A"}});
    LevelPlay().shuffleBoard = CandySpawner::ShuffleHooks();
    LevelManager::iNowMove = 5;
    GameLogic* logic = GameLogic::action;
    if (!logic) logic = GameObject::Create("Logic")->AddComponent<GameLogic>();
    logic->mGameState = GameState::WAITREMOVE;
    Rules().CheckStalemateGoIEnumerator(true);
    EXPECT_FALSE(PassLevel::isRestChange);
    EXPECT_EQ(Rules().CheckCheckStalemateGoIEnumerator, 0) << "checked again once idle";
    logic->mGameState = GameState::NONE;
    Rules().CheckStalemateGoIEnumerator(true);
    EXPECT_TRUE(PassLevel::isRestChange);
}
