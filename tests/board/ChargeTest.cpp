#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardGrid.h"
#include "board/BoardLevelEnd.h"
#include "board/BoardRest.h"
#include "board/CandySpawner.h"
#include "board/RemoveControlle.h"
#include "board/SkillController.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Animator.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "play/Bubble.h"
#include "play/PassLevel.h"
#include "tests/board/BoardFixture.h"

namespace {

// Ground "W" everywhere: nothing falls or is refilled, so only the rules under test change the
// board.
std::vector<std::string> Still(int width, int height) {
    std::string row = "W";
    for (int c = 1; c < width; ++c) row += " W";
    return std::vector<std::string>(height, row);
}

// The wheel's four cells as a level file writes them, part 0 upper left.
const char* const kWheelTop = "QP#@#0#@# QP#@#1#@#";
const char* const kWheelBottom = "QP#@#2#@# QP#@#3#@#";

// A wheel at rows 1 and 2, columns 1 and 2, among candies that hold no line.
// The top row holds the move that a board needs to be dealt.
const std::vector<std::string> kWheelBoard = {
    "D D E D",
    "B C B C",
    std::string("C ") + kWheelTop + " B",
    std::string("B ") + kWheelBottom + " C",
    "C B C B",
};

int Segments(const CandyObj* wheel) {
    int n = 0;
    for (bool taken : wheel->isQingping) n += taken;
    return n;
}

}  // namespace

class ChargeTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        LoadPieceTables();
        DataManager::initKeyCache();
    }

    void Start(std::vector<std::string> obj, unsigned seed = 1) {
        LevelPicture level;
        const int width = static_cast<int>(std::count(obj[0].begin(), obj[0].end(), ' ')) + 1;
        level.sub = Still(width, static_cast<int>(obj.size()));
        level.obj = std::move(obj);
        ASSERT_TRUE(Play(level, seed));
        Engine::Step(2);
    }

    // A board with a move, then the pieces of the case laid over it as they stand.
    void Lay(const std::vector<std::string>& pieces, unsigned seed = 1) {
        if (pieces.size() == 4)
            Start({"A B C D", "B C D A", "C D A B", "A A B A"}, seed);
        else
            Start({"A B C", "A C B", "B A C"}, seed);
        Place(pieces);
    }

    // The end of a move: the after-move phase clears the wheels' marks.
    void EndMove() {
        BoardGrid::ForEachPiece([](CandyObj* piece) { piece->isQingpingList = {}; });
    }

    CandyObj* Wheel() const { return Piece(2, 1); }

    // The cells whose candies are "B" on the board.
    std::set<std::pair<int, int>> Orange() const {
        std::set<std::pair<int, int>> cells;
        BoardGrid::ForEachPiece([&](const CandyObj* piece) {
            if (piece->candy.Key == "B") cells.emplace(piece->Row(), piece->Col());
        });
        return cells;
    }
};

TEST_F(ChargeTest, WheelPartsTakeTheirIndexFromTheLevelAndOnlyPartZeroDrawsTheWheel) {
    Start(kWheelBoard);
    const int expected[4][3] = {{2, 1, 0}, {2, 2, 1}, {1, 1, 2}, {1, 2, 3}};
    for (const auto& cell : expected) {
        const CandyObj* part = Piece(cell[0], cell[1]);
        ASSERT_TRUE(part);
        EXPECT_EQ(part->index, cell[2]);
        EXPECT_FALSE(part->render->activeSelf()) << "part " << cell[2];
        EXPECT_EQ(part->gameObject->Find("wheel") != nullptr, cell[2] == 0) << "part " << cell[2];
    }
}

struct PartCase {
    int row, col, part;
    int first, second;
};

class WheelPartTest : public ChargeTest, public ::testing::WithParamInterface<PartCase> {};

TEST_P(WheelPartTest, EachPartFillsItsTwoSegmentsOneAMove) {
    const PartCase& c = GetParam();
    Start(kWheelBoard);
    CandyObj* part = Piece(c.row, c.col);
    part->qingPing(part->index);
    part->qingPing(part->index);
    EXPECT_EQ(Segments(Wheel()), 1);
    EXPECT_TRUE(Wheel()->isQingping[c.first - 1]);
    EXPECT_EQ(Wheel()->chargeAnim->Current(c.first), "color" + std::to_string(c.first));
    EndMove();
    part->qingPing(part->index);
    EXPECT_TRUE(Wheel()->isQingping[c.second - 1]);
    EndMove();
    part->qingPing(part->index);
    EXPECT_EQ(Segments(Wheel()), 2);
    EXPECT_FALSE(Wheel()->isUseQP);
}

INSTANTIATE_TEST_SUITE_P(Parts, WheelPartTest,
                         ::testing::Values(PartCase{2, 1, 0, 1, 2}, PartCase{2, 2, 1, 3, 4},
                                           PartCase{1, 1, 2, 7, 8}, PartCase{1, 2, 3, 5, 6}));

TEST_F(ChargeTest, AMatchBesideAPartGivesOneSegmentThoughThePartIsHitTwice) {
    Start(kWheelBoard);
    // The candy below part 2 leaves as a match does: the part is charged, then destroyed, which
    // charges it again.
    RemoveControlle::Controlle->CheckCandyGroundRemove(Piece(0, 1));
    EXPECT_EQ(Segments(Wheel()), 1);
    EXPECT_TRUE(Wheel()->isQingping[6]);
    EXPECT_EQ(Piece(1, 1)->candy.State, CandyState::NONE);
}

TEST_F(ChargeTest, WheelHitOnAllFourPartsInEachOfTwoMovesFires) {
    Start(kWheelBoard);
    const std::pair<int, int> parts[] = {{2, 1}, {2, 2}, {1, 1}, {1, 2}};
    for (int move = 0; move < 2; ++move) {
        EXPECT_FALSE(Wheel()->isUseQP);
        for (auto [r, c] : parts) Piece(r, c)->qingPing(Piece(r, c)->index);
        EndMove();
    }
    EXPECT_EQ(Segments(Wheel()), 8);
    EXPECT_TRUE(Wheel()->isUseQP);
    EXPECT_EQ(Wheel()->candy.State, CandyState::REMOVE);
    // The full wheel waits in its removal state; the board is still at rest for it, but not
    // settled until it has fired.
    EXPECT_TRUE(BoardRest::IsAtRest(true));
    EXPECT_FALSE(BoardRest::IsSettled());
    // A hit on a part of a firing wheel changes nothing.
    Piece(1, 2)->qingPing(3);
    Engine::Advance(6);
    for (auto [r, c] : parts) EXPECT_EQ(Piece(r, c), nullptr);
    EXPECT_EQ(Piece(0, 0), nullptr) << "the rings reach the corners";
    EXPECT_GT(LevelManager::LevelScore, 0);
    EXPECT_TRUE(BoardRest::IsAtRest(true));
}

TEST_F(ChargeTest, FullWheelWaitsWhileTheLevelIsWon) {
    Start(kWheelBoard);
    Wheel()->isQingping.fill(true);
    Wheel()->isQingping[0] = false;
    PassLevel::isWinFlag = true;
    Wheel()->qingPing(0);
    ASSERT_TRUE(Wheel()->isUseQP);
    Engine::Advance(5);
    EXPECT_TRUE(Wheel());
    EXPECT_TRUE(Piece(0, 0));
    EXPECT_FALSE(BoardRest::WheelFiring()) << "a won level is not held up by it";
}

TEST_F(ChargeTest, WheelRingsLeaveLaterFurtherOutAndSpareBusyPieces) {
    Start({"C C D C D C D", "A B A B A B A", "B A B A B A B",
           std::string("A B ") + kWheelTop + " A B A",
           std::string("B A ") + kWheelBottom + " B A B", "A B A B A B A", "B A B A B A B"});
    // Part 0 is at (3, 2); (5, 0) is two rings out, (0, 6) three.
    Piece(5, 0)->candy.State = CandyState::MOVE;
    SkillController::Controlle->PDestroyQP(3, 2, false);
    EXPECT_EQ(Piece(1, 5)->candy.RemoveIndex, 6);
    EXPECT_EQ(Piece(0, 6)->candy.RemoveIndex, 9);
    EXPECT_EQ(Piece(5, 0)->candy.RemoveIndex, 0);
    EXPECT_EQ(Piece(5, 0)->candy.State, CandyState::MOVE);
    EXPECT_EQ(Piece(3, 2), nullptr) << "the wheel's cells are cleared";
    Engine::Advance(2);
    EXPECT_EQ(Piece(0, 6), nullptr);
    EXPECT_TRUE(Piece(5, 0));
}

struct ChargeCase {
    int charges;
    const char* animation;
    const char* still;
    float after;
    int count;
    bool ready;
};

class LauncherChargeTest : public ChargeTest, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(LauncherChargeTest, ChargeShowsItsLevelThenItsStillForm) {
    const ChargeCase& c = GetParam();
    // Every candy is special, so a ready launcher has nothing to aim at and stays ready.
    Lay({"A:1 B:1 A:1", "B:1 FSQ B:1", "A:1 B:1 A:1"});
    CandyObj* launcher = Piece(1, 1);
    for (int i = 0; i < c.charges; ++i) launcher->AddCandyFSQ();
    EXPECT_EQ(launcher->fsqCount, c.count);
    EXPECT_EQ(launcher->isFSQReady, c.ready);
    EXPECT_EQ(launcher->chargeAnim->Current(0), c.animation);
    Engine::Advance(c.after - 0.05);
    EXPECT_NE(launcher->chargeAnim->Current(0), c.still);
    Engine::Advance(0.1);
    EXPECT_EQ(launcher->chargeAnim->Current(0), c.still);
    EXPECT_EQ(BoardRest::ShotsPending(), false);
}

INSTANTIATE_TEST_SUITE_P(Charges, LauncherChargeTest,
                         ::testing::Values(ChargeCase{1, "level1", "level1_static", 1.5f, 1, false},
                                           ChargeCase{2, "level2", "level2_static", 1.51f, 2,
                                                      false},
                                           ChargeCase{3, "level3", "ready", 1.52f, 0, true}));

TEST_F(ChargeTest, ReadyLauncherTakesNoChargeAndALaterChargeOverridesTheStillForm) {
    Lay({"A:1 B:1 A:1", "B:1 FSQ B:1", "A:1 B:1 A:1"});
    CandyObj* launcher = Piece(1, 1);
    launcher->AddCandyFSQ();
    Engine::Advance(1.0);
    launcher->AddCandyFSQ();
    Engine::Advance(0.8);
    EXPECT_NE(launcher->chargeAnim->Current(0), "level1_static");
    Engine::Advance(1);
    EXPECT_EQ(launcher->chargeAnim->Current(0), "level2_static");
    launcher->AddCandyFSQ();
    launcher->AddCandyFSQ();
    EXPECT_TRUE(launcher->isFSQReady);
    EXPECT_EQ(launcher->fsqCount, 0);
}

// The jelly machine shares the launcher's special type but is no launcher: a hit leaves it as it
// stands, uncharged and in its own picture.
TEST_F(ChargeTest, JellyMachineHitByADestroyStaysUncharged) {
    Lay({"A:1 B:1 A:1", "B:1 GDFSQ B:1", "A:1 B:1 A:1"});
    CandyObj* machine = Piece(1, 1);
    for (int hit = 0; hit < 3; ++hit) machine->Destroy();
    Engine::Advance(2.0);
    EXPECT_EQ(Piece(1, 1), machine);
    EXPECT_EQ(machine->fsqCount, 0);
    EXPECT_FALSE(machine->isFSQReady);
    EXPECT_EQ(machine->chargeAnim, nullptr);
}

TEST_F(ChargeTest, LauncherWithOneCandidatePaintsItAndDropsTheOtherShots) {
    Lay({"A:1 B:1 A:1", "B:1 FSQ B:1", "A:1 C B"});
    CandyObj* launcher = Piece(1, 1);
    for (int i = 0; i < 3; ++i) launcher->AddCandyFSQ();
    EXPECT_TRUE(BoardRest::ShotsPending());
    Engine::Advance(1.6);
    EXPECT_TRUE(launcher->isFSQShooting);
    EXPECT_TRUE(Piece(0, 1)->issuoding);
    EXPECT_TRUE(PassLevel::action->GetSwitchSkillPos_White_List3().size() == 1)
        << "the target is off the lists while the shot flies";
    Engine::Advance(1);
    EXPECT_EQ(Piece(0, 1)->candy.Key, "B");
    EXPECT_EQ(Piece(0, 1)->candy.CandyType, 2);
    EXPECT_FALSE(Piece(0, 1)->issuoding);
    EXPECT_FALSE(launcher->isFSQShooting);
    EXPECT_FALSE(launcher->isFSQReady);
    EXPECT_EQ(launcher->chargeAnim->Current(0), "level0_static");
    EXPECT_FALSE(BoardRest::ShotsPending());
}

TEST_F(ChargeTest, LauncherPaintsFourOfFiveCandidatesNeverTheLastListed) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        // Painted candies never line up, so none leaves in a match.
        Lay({"A:1 D C:1 E", "C:1 A:1 FSQ C:1", "E C:1 A:1 D", "A:1 D C:1 A:1"}, seed);
        CandyObj* launcher = Piece(2, 2);
        for (int i = 0; i < 3; ++i) launcher->AddCandyFSQ();
        Engine::Advance(3);
        // Listed rows first from the bottom: (0,1) (1,0) (1,3) (3,1) (3,3); (3,3) is last.
        const std::set<std::pair<int, int>> painted = {{0, 1}, {1, 0}, {1, 3}, {3, 1}};
        EXPECT_EQ(Orange(), painted) << "seed " << seed;
        TearDown();
        SetUp();
    }
}

TEST_F(ChargeTest, ShotAtACandyThatBecameSpecialMeanwhileDoesNothing) {
    Lay({"A:1 B:1 A:1", "B:1 FSQ B:1", "A:1 C B"});
    CandyObj* launcher = Piece(1, 1);
    launcher->FSQShoot(Piece(0, 1));
    Piece(0, 1)->candy.skillType = SkillType::H_SKILL;
    Engine::Advance(1);
    EXPECT_EQ(Piece(0, 1)->candy.Key, "C");
    EXPECT_FALSE(Piece(0, 1)->issuoding);
    EXPECT_FALSE(launcher->isFSQShooting);
}

TEST_F(ChargeTest, SkillLauncherOfTwoTurnsTwoDifferentCandiesIntoSpecials) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        Lay({"A B:1 C", "D JNFSQ2 B:1", "A:1 C E"}, seed);
        CandyObj* launcher = Piece(1, 1);
        for (int i = 0; i < 3; ++i) launcher->AddJNFSQ();
        EXPECT_TRUE(launcher->isJNFSQReady);
        Engine::Advance(3);
        int made = 0;
        for (auto [r, c] : std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 0}, {2, 0}}) {
            const SkillType kind = Piece(r, c)->candy.skillType;
            if (kind == SkillType::NONE) continue;
            ++made;
            EXPECT_TRUE(kind == SkillType::H_SKILL || kind == SkillType::V_SKILL ||
                        kind == SkillType::T_SKILL);
        }
        EXPECT_EQ(made, 2) << "seed " << seed;
        EXPECT_EQ(Piece(2, 2)->candy.skillType, SkillType::NONE) << "never the last listed";
        EXPECT_FALSE(launcher->isJNFSQShooting);
        EXPECT_FALSE(BoardRest::ShotsPending());
        TearDown();
        SetUp();
    }
}

TEST_F(ChargeTest, ColourCollectorReportsOnlyPlainColours) {
    LevelPicture level;
    level.obj = {"A B C", "A C B", "B A C"};
    level.sub = Still(3, 3);
    level.targets = {{"AF", 3}, {"BF", 3}};
    ASSERT_TRUE(Play(level));
    Place({"A B A", "B FM B", "A B A"});
    CandyObj* collector = Piece(1, 1);
    collector->AddCandyFM("A");
    collector->AddCandyFM("G");
    collector->AddCandyFM("A_B");
    collector->AddCandyFM("");
    Engine::Advance(2);
    const auto& counters = PassLevel::action->AllTargetBubbles;
    ASSERT_EQ(counters.size(), 2u);
    EXPECT_EQ(counters[0]->value, 2);
    EXPECT_EQ(counters[1]->value, 3);
}

// A full launcher with nothing to aim at looks again only after its retry wait and its start
// wait: the first kind every 0.03 s, the second every 0.15 s.
TEST_F(ChargeTest, LauncherWithoutCandidatesStartsItsRoutineAgainAfterEachRetry) {
    struct Case {
        const char* key;
        double interval;
    };
    for (const Case& c : {Case{"FSQ", 0.03}, Case{"JNFSQ3", 0.15}}) {
        Lay({"A:1 B:1 A:1", std::string("B:1 ") + c.key + " B:1", "A:1 B:1 A:1"});
        CandyObj* launcher = Piece(1, 1);
        for (int i = 0; i < 3; ++i)
            c.key[0] == 'F' ? launcher->AddCandyFSQ() : launcher->AddJNFSQ();
        Engine::Advance(1.6);
        std::vector<double> looks;
        PassLevel::action->boardPlainCandies = [&looks](bool) {
            looks.push_back(Time::time);
            return std::vector<std::pair<int, int>>{};
        };
        Engine::Advance(1.0);
        ASSERT_GE(looks.size(), 3u) << c.key;
        for (size_t i = 1; i < looks.size(); ++i)
            EXPECT_GE(looks[i] - looks[i - 1], c.interval - 1e-6) << c.key << " look " << i;
        TearDown();
        SetUp();
    }
}

// The leftover moves of a won level turn plain candies into specials: never a charging piece, a
// wheel's part, jelly, a cake or a colour-changing candy, whose own colour number is a plain one.
TEST_F(ChargeTest, LeftoverMovesPickOnlyPlainCandies) {
    Start({"D D E D", "B C B C", std::string("C ") + kWheelTop + " B",
           std::string("B ") + kWheelBottom + " C", "C B C B"});
    Place({"FSQ JNFSQ1 GDFSQ FM", "GD GD2 DG C_B", "A_B QP QP A", "B QP QP E_B", "A:1 E B D_B"});
    const LevelEndBoard::Cells cells = BoardLevelEnd::GetSwitchSkillPos_White_List();
    const std::set<std::pair<int, int>> picked(cells.begin(), cells.end());
    const std::set<std::pair<int, int>> plain = {{0, 1}, {0, 2}, {1, 0}, {2, 3}};
    EXPECT_EQ(picked, plain);
}

// The rearrangement deals plain candies only: a wheel's part, a launcher, a jelly machine or
// jelly stays where it stands.
TEST_F(ChargeTest, TheRearrangementTakesNoChargingOrJellyPiece) {
    Start({"D D E D", "B C B C", std::string("C ") + kWheelTop + " B",
           std::string("B ") + kWheelBottom + " C", "C B C B"});
    Place({"FSQ JNFSQ1 GDFSQ FM", "GD GD2 DG C_B", "A QP QP A", "B QP QP E", "A:1 E B D"});
    std::set<std::pair<int, int>> taken;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            if (CandySpawner::spawn->TakeForShuffle(r, c)) taken.emplace(r, c);
    const std::set<std::pair<int, int>> plain = {{0, 1}, {0, 2}, {0, 3}, {1, 0},
                                                 {1, 3}, {2, 0}, {2, 3}, {3, 3}};
    EXPECT_EQ(taken, plain);
}
