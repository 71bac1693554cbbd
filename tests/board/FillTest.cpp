/*
 * Checks how a level picture turns into a filled board. A test writes the picture as text, then
 * either lets Play run the whole start of the level or calls Prepare and makes a single attempt
 * with CandyInit itself. Results are read back through the statics CandySpawner::spawn and
 * GameLogic::action. Text rows run from the top down, while Piece and the grid count rows from the
 * bottom: in a board of four rows, text row 1 is board row 2.
 */
#include <map>

#include "board/CandySpawner.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "board/RemoveControlle.h"
#include "level/LevelManager.h"
#include "platform/runtime/Log.h"
#include "play/PassLevel.h"
#include "tests/board/BoardFixture.h"

namespace {

// One "@" per cell with spaces between, so a width of 3 gives the row "@ @ @".
LevelPicture RandomBoard(int height, int width) {
    LevelPicture level;
    std::string row;
    for (int c = 0; c < width; ++c) row += c ? " @" : "@";
    level.obj.assign(height, row);
    return level;
}

// Lines of three equal keys among the pieces, as "row,col" of their first cell.
int CountLines(const std::vector<std::vector<Ref<CandyObj>>>& grid) {
    // A cell off the grid or without a piece reads as "", so the probes two cells ahead need no
    // bounds checks of their own.
    auto key = [&](size_t r, size_t c) -> std::string {
        if (r >= grid.size() || c >= grid[r].size() || !grid[r][c]) return "";
        return grid[r][c]->candy.Key;
    };
    int lines = 0;
    for (size_t r = 0; r < grid.size(); ++r) {
        for (size_t c = 0; c < grid[r].size(); ++c) {
            const std::string k = key(r, c);
            if (k.empty()) continue;
            // A run of four counts as two lines, once from each of its first two cells.
            if (key(r, c + 1) == k && key(r, c + 2) == k) ++lines;
            if (key(r + 1, c) == k && key(r + 2, c) == k) ++lines;
        }
    }
    return lines;
}

}  // namespace

class FillTest : public BoardTest {};

TEST_F(FillTest, RandomBoardsHaveNoLineAndAtLeastOneMove) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_TRUE(Play(RandomBoard(9, 9), seed));
        const auto& grid = CandySpawner::spawn->CandyObjArray;
        // CountLines skips empty cells, so a board left unfilled would pass the line check. That
        // is why the pieces are asserted first.
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) ASSERT_TRUE(Piece(r, c)) << r << "," << c;
        EXPECT_EQ(CountLines(grid), 0);
        EXPECT_EQ(RemoveControlle::Controlle->CheckStalemate(false, false, false).size(), 3u);
        // The flag stands for planning; if it stayed up, GetMapKey would go on reading the plan
        // instead of the pieces.
        EXPECT_FALSE(CandySpawner::spawn->b_CandyObjArray);
    }
}

TEST_F(FillTest, SameSeedSameBoard) {
    ASSERT_TRUE(Play(RandomBoard(7, 7), 42));
    const auto first = Keys();
    ASSERT_TRUE(Play(RandomBoard(7, 7), 42));
    EXPECT_EQ(Keys(), first);
}

TEST_F(FillTest, GroundKCellsExistButStartEmpty) {
    LevelPicture level = RandomBoard(4, 4);
    // Counted from the bottom, the two K cells are (2, 1) and (1, 3).
    level.sub = {". . . .", ". K . .", ". . . K", ". . . ."};
    ASSERT_TRUE(Play(level));
    EXPECT_TRUE(GribSpawner::spawn->CellObjArray[2][1]);
    EXPECT_FALSE(Piece(2, 1));
    EXPECT_FALSE(Piece(1, 3));
    EXPECT_TRUE(Piece(0, 0));
}

TEST_F(FillTest, FixedKeysAndDropKeysAreKeptEvenInALine) {
    LevelPicture level = RandomBoard(4, 4);
    // A fixed line of three, a drop key "D" that completes a line of D, a "G" drop key that
    // leaves its cell empty, and a create-skill number on a random cell that is not read.
    level.obj = {"B B B @", "D D @#@#0#D# @", "@ @#@#0#G# @ @#3#0#@#", "@ @ @ @"};
    ASSERT_TRUE(Play(level));
    const auto keys = Keys();
    // Five characters cover three one-letter keys and the two spaces between them.
    EXPECT_EQ(keys[0].substr(0, 5), "B B B");
    EXPECT_EQ(keys[1].substr(0, 5), "D D D");
    EXPECT_FALSE(Piece(1, 1));
    ASSERT_TRUE(Piece(1, 3));
    EXPECT_EQ(Piece(1, 3)->candy.skillType, SkillType::NONE);
}

TEST_F(FillTest, ACellThatCannotBeFilledMakesTheAttemptARetry) {
    // The corner's left pair forbids A, the pair below it forbids B.
    LevelPicture level;
    level.obj = {"A A @", "D C B", "C D B"};
    level.spawn = {"A", "B"};
    Prepare(level);
    LogCapture log;
    // True asks for another attempt. Calling CandyInit directly shows one attempt without the
    // retries that Play goes through.
    EXPECT_TRUE(CandySpawner::spawn->CandyInit());
    EXPECT_TRUE(log.Contains("create Candy Error 100+"));
    // The attempt may end before the grid is laid or leave just the corner empty; either outcome
    // is accepted.
    EXPECT_TRUE(CandySpawner::spawn->CandyObjArray.empty() ||
                !CandySpawner::spawn->CandyObjArray[2][2]);
}

TEST_F(FillTest, ALevelThatNeverFillsIsReportedAndDoesNotStart) {
    LevelPicture level;
    level.obj = {"A A @", "D C B", "C D B"};
    level.spawn = {"A", "B"};
    LogCapture log;
    EXPECT_FALSE(Play(level));
    ASSERT_TRUE(GameLogic::action);
    EXPECT_TRUE(GameLogic::action->bUnplayable);
    EXPECT_FALSE(GameLogic::action->GameReday);
    EXPECT_TRUE(log.Contains("level "));
    EXPECT_TRUE(log.Contains("cannot be played"));
}

TEST_F(FillTest, ABoardWithoutAnyMoveIsRetriedUntilItFails) {
    // Fixed pieces only, no move anywhere: every attempt fails the move test.
    LevelPicture level;
    // Each row and column holds three different keys. One swap brings at most one new key into a
    // row or column, so at most two of its three can become equal.
    level.obj = {"A B C", "B C A", "C A B"};
    LogCapture log;
    EXPECT_FALSE(Play(level));
    EXPECT_TRUE(GameLogic::action->bUnplayable);
}

TEST_F(FillTest, AWonLevelNeverAcceptsAFill) {
    LevelPicture level = RandomBoard(3, 3);
    Prepare(level);
    PassLevel::isWinFlag = true;
    EXPECT_TRUE(CandySpawner::spawn->CandyInit());
}

TEST_F(FillTest, ColourChangingCandiesCountAsTheirColour) {
    LevelPicture level;
    level.obj = {"C_B C_B @", "A B A", "B A B"};
    // The two C_B pieces count as C and forbid a third C at (2, 2), which leaves D as the sole
    // choice for every seed.
    level.spawn = {"C", "D"};
    for (unsigned seed = 1; seed <= 10; ++seed) {
        ASSERT_TRUE(Play(level, seed));
        EXPECT_EQ(CandySpawner::spawn->GetMapKey(2, 0), "C");
        EXPECT_EQ(Piece(2, 2)->candy.Key, "D");
    }
}

TEST_F(FillTest, RandomCandy2NeverGivesTheCurrentColourNorASpecialPiece) {
    LevelPicture level = RandomBoard(5, 5);
    level.spawn = {"A", "B", "G", "C"};
    ASSERT_TRUE(Play(level));
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[CandySpawner::spawn->RandomCandy2(2, 2, "B")];
    // count does not add an entry, while reading seen["B"] would insert one with zero.
    EXPECT_EQ(seen.count("B"), 0u);
    EXPECT_EQ(seen.count("G"), 0u);
    EXPECT_EQ(seen.count("CreateError"), 0u);
    EXPECT_GT(seen["A"] + seen["C"], 0);
}

TEST_F(FillTest, SpawnWeightsDoNotBiasTheDraw) {
    LevelPicture level;
    level.obj = {". . .", ". @ .", ". . ."};
    level.spawn = {"A", "B"};
    Prepare(level);
    // RandomCandy is called outside a fill here, so the planning flag and an empty 3 by 3 plan are
    // set by hand. With no neighbours planned, neither colour is forbidden.
    CandySpawner::spawn->b_CandyObjArray = true;
    CandySpawner::spawn->_CandyObjArray.assign(3, std::vector<std::string>(3));
    LevelManager::gemSpawnChance = {{"A", 1}, {"B", 100}};
    int a = 0;
    for (int i = 0; i < 2000; ++i) a += CandySpawner::spawn->RandomCandy(1, 1, "") == "A";
    // An even draw gives about 1000 of 2000, with a standard deviation near 22. Drawing by the
    // weights 1 and 100 would give about 20.
    EXPECT_GT(a, 850);
    EXPECT_LT(a, 1150);
}

TEST_F(FillTest, MapKeyReadsThePlanWhilePlanningAndThePiecesAfterwards) {
    LevelPicture level;
    level.obj = {"E @ @", "@ @ @", "@ @ @"};
    ASSERT_TRUE(Play(level));
    CandySpawner& spawner = *CandySpawner::spawn;
    EXPECT_EQ(spawner.GetMapKey(-1, 0), "ERROR");
    EXPECT_EQ(spawner.GetMapKey(0, 3), "ERROR");
    EXPECT_EQ(spawner.GetMapKey(2, 0), "E");
    spawner.b_CandyObjArray = true;
    spawner._CandyObjArray.assign(3, std::vector<std::string>(3));
    // The plan holds the full key; GetMapKey returns the part before the underscore.
    spawner._CandyObjArray[1][1] = "B_B";
    EXPECT_EQ(spawner.GetMapKey(1, 1), "B");
    // Not planned yet: the level's own key, "@" for a random cell.
    EXPECT_EQ(spawner.GetMapKey(2, 0), "E");
    EXPECT_EQ(spawner.GetMapKey(0, 0), "@");
}
