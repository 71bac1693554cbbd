#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardGrid.h"
#include "board/CandySpawner.h"
#include "board/RemoveControlle.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Animator.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "play/Bubble.h"
#include "play/PassLevel.h"
#include "tests/board/BoardFixture.h"

// Jelly, jelly machines, colour-changing candies and the cake supply, on boards of ground "W"
// (nothing falls or is refilled) and with the game's own piece tables.
class JellyTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        LoadPieceTables();
        DataManager::initKeyCache();
    }

    void Start(const std::vector<std::string>& obj, std::vector<std::string> top = {},
               std::vector<LevelManager::LevelObject> targets = {{"A", 99}},
               std::vector<std::string> spawn = {"A", "B", "C", "D", "E"}) {
        LevelPicture level;
        level.obj = obj;
        std::string still = "W";
        for (char cell : obj[0])
            if (cell == ' ') still += " W";
        level.sub.assign(obj.size(), still);
        level.top = std::move(top);
        level.targets = std::move(targets);
        level.spawn = std::move(spawn);
        ASSERT_TRUE(Play(level));
        Engine::Step(2);
    }
    RemoveControlle& Board() { return *RemoveControlle::Controlle; }
};

// Which thick jelly thickens a neighbour: the one with the most jelly around it, and among equals
// the last in board order (higher column, then higher row).
struct GrowthCase {
    const char* name;
    std::vector<std::string> obj;
    std::vector<std::string> top;
    // The cells of which exactly one turns thick; every other jelly keeps its stage.
    std::vector<std::pair<int, int>> thickens;
};

class JellyGrowthTest : public JellyTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(JellyGrowthTest, OneNeighbourOfTheChosenThickJellyThickens) {
    const GrowthCase& c = GetParam();
    Start(c.obj, c.top);
    std::set<std::pair<int, int>> jellyBefore;
    BoardGrid::ForEachPiece([&](CandyObj* piece) {
        if (piece->candy.Key == "GD") jellyBefore.insert({piece->Row(), piece->Col()});
    });
    Board().GrowJelly();

    int thickened = 0;
    for (const auto& cell : jellyBefore) {
        const std::string& key = Piece(cell.first, cell.second)->candy.Key;
        const bool allowed =
            std::find(c.thickens.begin(), c.thickens.end(), cell) != c.thickens.end();
        if (key == "GD2") {
            ++thickened;
            EXPECT_TRUE(allowed) << cell.first << "," << cell.second;
        }
    }
    EXPECT_EQ(thickened, c.thickens.empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Jelly, JellyGrowthTest,
    ::testing::Values(
        // (2, 1) has three jellies around it, (0, 3) two.
        GrowthCase{"MostNeighboursWins",
                   {"B GD B C B", "GD GD2 GD B C", "B C B GD C", "C B C GD2 GD"},
                   {},
                   {{3, 1}, {2, 0}, {2, 2}}},
        GrowthCase{"TieGoesToTheLaterColumn",
                   {"B GD B C B", "GD GD2 C B C", "B C B GD C", "C B C GD2 GD"},
                   {},
                   {{1, 3}, {0, 4}}},
        GrowthCase{"TieInOneColumnGoesToTheHigherRow",
                   {"GD GD2 GD B C", "B C B C B", "C B C B C", "GD GD2 GD C B"},
                   {},
                   {{3, 0}, {3, 2}}},
        GrowthCase{"ThickJellyUnderABoxDoesNotGrow",
                   {"B C B C", "GD GD2 GD B", "B C B C", "C B C B"},
                   {". . . .", ". X2 . .", ". . . .", ". . . ."},
                   {}},
        // The box takes (2, 0) out of the count: (2, 1) has one jelly left, as (0, 3) has, and
        // the later one wins.
        GrowthCase{"JellyUnderABoxIsNoNeighbour",
                   {"B C B C B", "GD GD2 GD C B", "C B C B C", "B C B GD2 GD"},
                   {". . . . .", "X1 . . . .", ". . . . .", ". . . . ."},
                   {{0, 4}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The candies jelly may cover: inside the board, a plain colour (a colour-changing candy is one),
// idle, without a special and without a top item; in the order below, above, left, right.
TEST_F(JellyTest, JellyCoversOnlyIdlePlainCandiesWithoutTopItems) {
    Start({"B C B C B", "C B A:1 B C", "B C_B GD DG B", "C B A B C", "B C B C B"});
    CandyObj* jelly = Piece(2, 2);
    EXPECT_EQ(jelly->getJelly(), (std::vector<CandyObj*>{Piece(1, 2), Piece(2, 1)}));

    Piece(1, 2)->candy.State = CandyState::MOVE;
    EXPECT_EQ(jelly->getJelly(), (std::vector<CandyObj*>{Piece(2, 1)}));

    CandyObj* corner = Piece(4, 0);
    corner->changetojelly(1);
    EXPECT_EQ(corner->getJelly(), (std::vector<CandyObj*>{Piece(3, 0), Piece(4, 1)}));
}

TEST_F(JellyTest, ACandyUnderATopItemIsNotCovered) {
    Start({"B C B C", "C B A B", "B C B C", "C B C B"},
          {". . . .", ". . Z .", ". . . .", ". . . ."});
    Piece(1, 2)->changetojelly(1);
    EXPECT_EQ(Piece(1, 2)->getJelly(),
              (std::vector<CandyObj*>{Piece(0, 2), Piece(1, 1), Piece(1, 3)}));
}

// A candy turned into jelly keeps its object: key and type change, the sprite gives way to the
// jelly picture.
TEST_F(JellyTest, ACandyBecomesJellyOfEitherStage) {
    Start({"B C B C", "C B A B", "B C B C", "C B C B"});
    CandyObj* candy = Piece(2, 2);
    const struct {
        int type;
        const char* key;
        int candyType;
        const char* skin;
        const char* picture;
    } stages[] = {{1, "GD", 44, "jelly1", "Img/candy/GD"},
                  {2, "GD2", 53, "jelly2", "Img/candy/GD2"},
                  {3, "GD", 44, "jelly1", "Img/candy/GD"}};
    for (const auto& stage : stages) {
        candy->changetojelly(stage.type);
        EXPECT_EQ(Piece(2, 2), candy);
        EXPECT_EQ(candy->candy.Key, stage.key);
        EXPECT_EQ(candy->candy.CandyType, stage.candyType);
        EXPECT_FALSE(candy->render->activeSelf());
        ASSERT_TRUE(candy->candyJellyObj);
        EXPECT_TRUE(candy->candyJellyObj->activeSelf());
        EXPECT_EQ(candy->candyJellyObj->sprite->path, stage.picture);
        auto* skeleton = candy->candyJellyObj->GetComponent<SkeletonAnimation>();
        EXPECT_EQ(skeleton->skin, stage.skin);
        EXPECT_EQ(skeleton->Current(0), "add");
        Engine::Advance(skeleton->Duration("add") + 0.05);
        EXPECT_EQ(skeleton->Current(0), "static");
    }
}

// A thick jelly hit becomes a jelly, shown as one from the start; its own picture bursts.
TEST_F(JellyTest, HitThickJellyIsReplacedByAJelly) {
    Start({"B C B C", "C GD2 C B", "B C B C", "C B C B"});
    CandyObj* thick = Piece(2, 1);
    ASSERT_TRUE(thick->candyJellyObj);
    EXPECT_FALSE(thick->render->activeSelf());
    Board().isJelly = true;
    thick->Destroy();
    EXPECT_FALSE(Board().isJelly);
    CandyObj* jelly = Piece(2, 1);
    ASSERT_NE(jelly, thick);
    EXPECT_EQ(jelly->candy.Key, "GD");
    ASSERT_TRUE(jelly->candyJellyObj);
    EXPECT_EQ(jelly->candyJellyObj->sprite->path, "Img/candy/GD");
    EXPECT_FALSE(jelly->render->activeSelf());
}

// The jelly steps that the wooden boxes keep out of, and the machines' wait for a board
// without jelly.
struct StepCase {
    const char* name;
    std::vector<std::string> obj;
    std::vector<std::string> top;
    std::vector<std::string> after;
};

class JellyStepTest : public JellyTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(JellyStepTest, AfterAMoveThatClearedNoJelly) {
    const StepCase& c = GetParam();
    Start(c.obj, c.top);
    Board().isJelly = true;
    const bool found = Board().SpreadJelly();
    Board().RunJellyMachines(found);
    EXPECT_EQ(Keys(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Jelly, JellyStepTest,
    ::testing::Values(
        StepCase{"JellyUnderABoxDoesNotSpread",
                 {"B C B C", "C GD C B", "B C B C", "C B C B"},
                 {". . . .", ". X1 . .", ". . . .", ". . . ."},
                 {"B C B C", "C GD C B", "B C B C", "C B C B"}},
        // A jelly whose only free neighbour is (0, 1), and a machine boxed in by cakes.
        StepCase{"JellyCoversItsOnlyCandy",
                 {"GDFSQ DG B C", "DG C B C", "DG DG C B", "C GD DG B"},
                 {},
                 {"GDFSQ DG B C", "DG C B C", "DG DG C B", "GD GD DG B"}},
        StepCase{"MachineActsBesideNoJellyButBoxedJelly",
                 {"B C B C", "C GD C B", "DG C B C", "GDFSQ B C B"},
                 {". . . .", ". X1 . .", ". . . .", ". . . ."},
                 {"B C B C", "C GD C B", "DG C B C", "GDFSQ GD C B"}},
        StepCase{"MachineWaitsWhileJellyIsOnTheBoard",
                 {"B C B DG", "C B DG GD2", "DG C B DG", "GDFSQ B C B"},
                 {},
                 {"B C B DG", "C B DG GD2", "DG C B DG", "GDFSQ B C B"}},
        StepCase{"MachineUnderABoxDoesNotAct",
                 {"B C B C", "C B C B", "DG C B C", "GDFSQ B C B"},
                 {". . . .", ". . . .", ". . . .", "X1 . . ."},
                 {"B C B C", "C B C B", "DG C B C", "GDFSQ B C B"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JellyTest, NothingSpreadsAfterAMoveThatClearedJelly) {
    Start({"GDFSQ B C B", "C GD2 B C", "B GD C B", "C B C B"});
    const std::vector<std::string> before = Keys();
    Board().isJelly = false;
    Board()._checkAction();
    EXPECT_EQ(Keys(), before);
}

// Every jelly target shows the jelly pieces on the board after a spread.
TEST_F(JellyTest, SpreadRecountsTheJellyTargets) {
    Start({"GD B C B", "C GD2 B C", "B C B C", "C B C B"}, {}, {{"GD", 9}, {"A", 5}, {"GD", 1}});
    Board().isJelly = true;
    ASSERT_TRUE(Board().SpreadJelly());
    std::vector<int> values;
    for (const Ref<Bubble>& counter : PassLevel::action->AllTargetBubbles)
        values.push_back(counter->value);
    EXPECT_EQ(values, (std::vector<int>{3, 5, 3}));
}

// A colour-changing candy with A A to its left and B B below it can take neither, nor its own
// yellow: it turns green or blue, in its colour-changing form.
TEST_F(JellyTest, ColourChangingCandyTakesAnotherColourThatMakesNoLine) {
    Start({"C B C B", "A A C_B D", "D E B C", "E D B A"});
    CandyObj* candy = Piece(2, 2);
    std::set<std::string> seen;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        candy->candy.Key = "C_B";
        candy->candy.CandyType = 3;
        candy->issuoding = true;
        Random::Seed(seed);
        candy->ChangeColorCandy();
        const std::string& key = candy->candy.Key;
        seen.insert(key);
        EXPECT_EQ(key.substr(1), "_B");
        EXPECT_EQ(ColourKeyOf(candy->candy.CandyType), key.substr(0, 1));
        EXPECT_EQ(candy->render->sprite->path, "Img/candy/" + key);
        EXPECT_FALSE(candy->issuoding);
        EXPECT_EQ(Piece(2, 2), candy);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"D_B", "E_B"}));
}

TEST_F(JellyTest, OnlyColourChangingCandiesChangeColour) {
    Start({"B C B C", "C B A B", "B C B C", "C B C B"});
    const std::vector<std::string> before = Keys();
    BoardGrid::ForEachPiece([](CandyObj* piece) { piece->ChangeColorCandy(); });
    EXPECT_EQ(Keys(), before);
}

// With no other colour to draw the candy keeps its own; the failed draw is logged.
TEST_F(JellyTest, ColourChangingCandyWithNoOtherColourKeepsItsOwn) {
    Start({"B C B C", "C B C_B B", "B C B C", "C B C B"}, {}, {{"A", 99}}, {"C"});
    LogCapture log;
    Piece(2, 2)->ChangeColorCandy();
    EXPECT_EQ(Piece(2, 2)->candy.Key, "C_B");
    EXPECT_THAT(log.lines, ::testing::Contains("create Candy Error 100+"));
}

// The cake supply looks at the board 0.1 s after a collected piece: with no cake on it and cakes
// still needed one is owed, with two or more none, with one the debt stays.
struct CakeCase {
    const char* name;
    std::vector<CandyState> cakes;
    int needed;
    int owedBefore;
    int owedAfter;
};

class CakeSupplyTest : public JellyTest, public ::testing::WithParamInterface<CakeCase> {};

TEST_P(CakeSupplyTest, OwesTheRefillACake) {
    const CakeCase& c = GetParam();
    Start({"B C B C", "C B C B", "B C B C", "C B C B"}, {}, {{"DG", 3}, {"A", 9}});
    PassLevel::action->AllTargetBubbles[0]->value = c.needed;
    for (size_t i = 0; i < c.cakes.size(); ++i) {
        CandyObj* piece = Piece(0, static_cast<int>(i));
        piece->InitCandyObj(0, static_cast<int>(i), "DG", -1, "0");
        piece->candy.State = c.cakes[i];
    }
    Board().addDangao = c.owedBefore;
    Board().StartCoroutine(Board().checkAddDangao(), "checkAddDangao");
    Engine::Advance(0.05);
    EXPECT_EQ(Board().addDangao, c.owedBefore) << "not before 0.1 s";
    Engine::Advance(0.1);
    EXPECT_EQ(Board().addDangao, c.owedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cakes, CakeSupplyTest,
    ::testing::Values(CakeCase{"NoneOnTheBoardStillNeeded", {}, 2, 0, 1},
                      CakeCase{"NoneOnTheBoardNoneNeeded", {}, 0, 0, 0},
                      CakeCase{"OneAtRestKeepsTheDebt", {CandyState::NONE}, 2, 0, 0},
                      CakeCase{"OneAtRestKeepsAnOwedCake", {CandyState::NONE}, 2, 1, 1},
                      CakeCase{"OneFallingIsOnTheBoard", {CandyState::MOVE}, 2, 0, 0},
                      CakeCase{"OneLeavingHasGone", {CandyState::REMOVING}, 2, 0, 1},
                      CakeCase{"TwoOweNone", {CandyState::NONE, CandyState::MOVE}, 3, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A swap of two specials is a move for the jelly as a line is: it spreads afterwards unless the
// blasts take some jelly.
TEST_F(JellyTest, ASwapOfSpecialsCountsAsAMoveForTheJelly) {
    const struct {
        std::vector<std::string> obj;
        bool clearsNone;
    } cases[] = {{{"B C B C B", "C A:1 C:1 B C", "B C B C B", "GD B C B C"}, true},
                 {{"B C B C B", "C A:1 C:1 B GD", "B C B C B", "C B C B C"}, false}};
    for (const auto& c : cases) {
        Start(c.obj);
        Board().isJelly = false;
        ASSERT_TRUE(CandySpawner::spawn->SkillSwitch(Piece(2, 1), Piece(2, 2)));
        Engine::Advance(3);
        EXPECT_EQ(Board().isJelly, c.clearsNone) << c.obj[1];
    }
}
