#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/BarrierObj.h"
#include "board/BoardGrid.h"
#include "board/BoardRest.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/GribSpawner.h"
#include "board/IceCreamObj.h"
#include "board/RemoveControlle.h"
#include "board/SkillController.h"
#include "board/TopObj.h"
#include "board/TopSpawner.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Resources.h"
#include "play/Bubble.h"
#include "play/PassLevel.h"
#include "tests/board/BoardFixture.h"

namespace {

// Ground "W" everywhere: nothing falls or is refilled, so a removed piece leaves a hole and only
// the hits under test change the board.
const std::vector<std::string> kStill = {"W W W W", "W W W W", "W W W W", "W W W W"};
// Two colours in a checkerboard hold no line; the cases destroy pieces by hand.
const std::vector<std::string> kChecker = {"B C B C", "C B C B", "B C B C", "C B C B"};

}  // namespace

// The game's own tables: the hits read the columns as the game ships them.
class BlockersTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        LoadPieceTables();
        DataManager::initKeyCache();
    }

    void Start(std::vector<std::string> obj, std::vector<std::string> top = {},
               std::vector<std::string> barrier = {}, std::vector<std::string> ice = {},
               unsigned seed = 1, std::vector<LevelManager::LevelObject> targets = {}) {
        LevelPicture level;
        if (!targets.empty()) level.targets = std::move(targets);
        level.obj = std::move(obj);
        level.sub = kStill;
        level.top = std::move(top);
        level.barrier = std::move(barrier);
        level.ice = std::move(ice);
        ASSERT_TRUE(Play(level, seed));
        Engine::Step(2);
    }

    TopObj* Top(int row, int col) const { return BoardGrid::Top(row, col); }
    std::string TopKey(int row, int col) const {
        const TopObj* top = Top(row, col);
        return top ? top->top.Key : ".";
    }
    // Removes the piece of the cell as a match does.
    void Hit(int row, int col) {
        CandyObj* piece = Piece(row, col);
        ASSERT_TRUE(piece) << row << "," << col;
        piece->Destroy();
    }
    // The end of a full match pass, which frees lowered items for the next hits.
    void EndPass() { RemoveControlle::Controlle->Check(); }
};

struct FenceCase {
    const char* name;
    const char* level;
    // The cell whose piece is removed: the fence cell (1, 1) or the neighbour above it (2, 1).
    int row, col;
    // The upper edge's level afterwards, as the dump shows it.
    const char* after;
};

class FenceLowerTest : public BlockersTest, public ::testing::WithParamInterface<FenceCase> {};

TEST_P(FenceLowerTest, RemovalOnEitherSideLowersTheEdgeOneLevel) {
    const FenceCase& c = GetParam();
    Start(kChecker, {". . . .", ". . . .", std::string(". ") + c.level + ":1000 . .", ". . . ."});
    Hit(c.row, c.col);
    const TopObj* fence = Top(1, 1);
    ASSERT_TRUE(fence);
    EXPECT_EQ(fence->topKey1, c.after);
    EXPECT_EQ(fence->top1, std::string(c.after) != "");
}

INSTANTIATE_TEST_SUITE_P(Table, FenceLowerTest,
                         ::testing::Values(FenceCase{"Sz4OwnCell", "SZ4", 1, 1, "SZ3"},
                                           FenceCase{"Sz3OwnCell", "SZ3", 1, 1, "SZ2"},
                                           FenceCase{"Sz2OwnCell", "SZ2", 1, 1, "SZ1"},
                                           FenceCase{"Sz1OwnCellOpens", "SZ1", 1, 1, ""},
                                           FenceCase{"Sz4Across", "SZ4", 2, 1, "SZ3"},
                                           FenceCase{"Sz1AcrossOpens", "SZ1", 2, 1, ""},
                                           FenceCase{"UnbreakableOwnCell", "SZB", 1, 1, "SZB"},
                                           FenceCase{"UnbreakableAcross", "SZB", 2, 1, "SZB"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockersTest, FenceIsLoweredOncePerPassWhateverSideHitsIt) {
    // Upper and left edges at SZ2, as the edge cases of the fence rules tell it.
    Start(kChecker, {". . . .", ". . . .", ". SZ2:1010 . .", ". . . ."});
    TopObj* fence = Top(1, 1);
    Hit(1, 1);
    EXPECT_EQ(fence->topKey1, "SZ1");
    EXPECT_EQ(fence->topKey3, "SZ1");
    Hit(1, 2);
    Hit(2, 1);
    EXPECT_EQ(fence->topKey1, "SZ1") << "a second removal in the same pass";
    EXPECT_EQ(fence->topKey3, "SZ1");
    EndPass();
    Hit(0, 1);
    EXPECT_TRUE(fence->top1) << "the lower edge has no fence to lower";
    Hit(1, 0);
    EXPECT_FALSE(fence->top3) << "the left edge opens in the next pass";
    EXPECT_TRUE(fence->top1);
    EXPECT_EQ(Top(1, 1), fence) << "an open fence cell keeps its item";
}

TEST_F(BlockersTest, BothSidesOfOneEdgeLowerItOnce) {
    for (auto [first, second] : {std::pair{1, 2}, {2, 1}}) {
        Start(kChecker, {". . . .", ". . . .", ". SZ3:0001 . .", ". . . ."});
        Hit(1, first);
        Hit(1, second);
        EXPECT_EQ(Top(1, 1)->topKey4, "SZ2") << "removed first: column " << first;
    }
}

TEST_F(BlockersTest, DoubleBoxLosesOneLevelPerPassAndShieldsItsPiece) {
    Start(kChecker, {". . . .", ". . . .", ". X2 . .", ". . . ."});
    Ref<CandyObj> piece = Piece(1, 1);
    Hit(1, 1);
    EXPECT_EQ(TopKey(1, 1), "X1");
    EXPECT_TRUE(Top(1, 1)->xzlock);
    EXPECT_EQ(Piece(1, 1), piece.get()) << "the box takes the hit for its piece";
    EXPECT_EQ(piece->candy.State, CandyState::NONE);
    Hit(1, 1);
    Hit(1, 2);  // a match beside it in the same pass
    EXPECT_EQ(TopKey(1, 1), "X1") << "a box lowered in this pass waits for the next";
    EndPass();
    Hit(1, 1);
    EXPECT_EQ(TopKey(1, 1), ".");
    EXPECT_EQ(Piece(1, 1), piece.get());
    Engine::Advance(1);
    Hit(1, 1);
    Engine::Advance(1);
    EXPECT_FALSE(piece) << "with the box gone the piece leaves";
}

TEST_F(BlockersTest, PipeLockNeedsThreeHitsAndBlastsLowerItWithinOnePass) {
    Start(kChecker, {". . . .", ". . . .", ". bgdj3 . .", ". . . ."});
    Hit(1, 1);
    EXPECT_EQ(TopKey(1, 1), "bgdj2");
    Hit(1, 1);
    EXPECT_EQ(TopKey(1, 1), "bgdj2") << "own-cell hits lower it once per pass";
    ASSERT_TRUE(Top(1, 1)->RemoveTopBySuo());
    EXPECT_EQ(TopKey(1, 1), "bgdj1") << "a blast tests only isRemove";
    ASSERT_TRUE(Top(1, 1)->RemoveTopBySuo());
    EXPECT_EQ(TopKey(1, 1), ".");
}

TEST_F(BlockersTest, BlastOnlyChangesPipeLocks) {
    Start(kChecker, {". . . .", ". . . .", ". X2 . .", ". . . ."});
    TopObj* box = Top(1, 1);
    EXPECT_TRUE(box->RemoveTopBySuo());
    EXPECT_EQ(TopKey(1, 1), "X2");
    EXPECT_FALSE(box->RemoveTopBySuo()) << "it took its one blast";
}

TEST_F(BlockersTest, LockOpensToItsOwnCellOnlyAndKeepsItsPiece) {
    Start(kChecker, {". . . .", ". . . .", ". Z . .", ". . . ."});
    Ref<CandyObj> piece = Piece(1, 1);
    EXPECT_FALSE(Top(1, 1)->CheckByGroundRemove()) << "a match beside a lock does nothing";
    EXPECT_TRUE(RemoveControlle::Controlle->isLockMove(1, 1));
    Hit(1, 1);
    EXPECT_EQ(TopKey(1, 1), ".");
    EXPECT_EQ(Piece(1, 1), piece.get());
    EXPECT_FALSE(RemoveControlle::Controlle->isLockMove(1, 1));
}

TEST_F(BlockersTest, PlainTopsFollowTheirColumns) {
    // Honey holds its piece and takes the hit; glass lets its piece go and goes with it.
    Start(kChecker, {". . . .", ". . . .", ". HN GL .", ". . . ."});
    Ref<CandyObj> held = Piece(1, 1), freed = Piece(1, 2);
    EXPECT_TRUE(RemoveControlle::Controlle->isLockMove(1, 1));
    EXPECT_FALSE(RemoveControlle::Controlle->isLockMove(1, 2));
    Hit(1, 1);
    Hit(1, 2);
    Engine::Advance(1);
    EXPECT_EQ(TopKey(1, 1), ".");
    EXPECT_EQ(TopKey(1, 2), ".");
    EXPECT_TRUE(held);
    EXPECT_FALSE(freed);
}

TEST_F(BlockersTest, FleaWithoutACandidateStays) {
    // Below a hole, above a special, left a top item, right the board's edge.
    Start({"B C B C", "C B C B:1", "B C B C", "C B C ."},
          {". . . .", ". . . .", ". . X1 T", ". . . ."});
    TopObj* flea = Top(1, 3);
    flea->jump();
    EXPECT_FALSE(flea->isJump);
    EXPECT_EQ(Top(1, 3), flea);
}

TEST_F(BlockersTest, FleaJumpsToEachCandidateAndLandsBeforeItCanBeHit) {
    std::set<std::pair<int, int>> landed;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        // Two candidates: above (2, 1) and right (1, 2); below is a hole, left holds a box.
        Start({"B C B C", "C B C B", "B C C B", "C . B C"},
              {". . . .", ". . . .", "X1 T . .", ". . . ."}, {}, {}, seed);
        Top(1, 1)->jump();
        ASSERT_TRUE(Top(1, 1)->isJump);
        TopObj* arrived = nullptr;
        for (auto [r, c] : {std::pair{2, 1}, {1, 2}})
            if (TopKey(r, c) == "T") arrived = Top(r, c), landed.insert({r, c});
        ASSERT_TRUE(arrived);
        EXPECT_TRUE(arrived->LockTop);
        EXPECT_FALSE(arrived->CheckRemove()) << "a flea in the air takes no hit";
        Engine::Advance(0.6);
        EXPECT_FALSE(arrived->LockTop);
        EXPECT_EQ(TopKey(1, 1), ".");
    }
    EXPECT_EQ(landed.size(), 2u);
}

TEST_F(BlockersTest, BigFleaSplitsIntoTwoFleasThatSkipTheirNextJump) {
    Start(kChecker, {". . . .", ". . . .", ". T2 . .", ". . . ."});
    Ref<CandyObj> piece = Piece(1, 1);
    Hit(1, 1);
    EXPECT_TRUE(Top(1, 1)->jumplock);
    Engine::Advance(1.5);
    EXPECT_EQ(TopKey(1, 1), ".");
    std::vector<TopObj*> fleas;
    for (auto [r, c] : {std::pair{0, 1}, {2, 1}, {1, 0}, {1, 2}})
        if (TopKey(r, c) == "T") fleas.push_back(Top(r, c));
    ASSERT_EQ(fleas.size(), 2u);
    for (TopObj* flea : fleas) {
        EXPECT_FALSE(flea->LockTop);
        EXPECT_TRUE(flea->noJump);
        flea->jump();
        EXPECT_FALSE(flea->isJump);
        EXPECT_FALSE(flea->noJump);
    }
    EXPECT_TRUE(piece);
}

TEST_F(BlockersTest, BigFleaBesideAMatchSimplyGoes) {
    Start(kChecker, {". . . .", ". . . .", ". T2 . .", ". . . ."});
    EXPECT_TRUE(Top(1, 1)->CheckByGroundRemove());
    Engine::Advance(1.5);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(TopKey(r, c), ".") << r << "," << c;
}

TEST_F(BlockersTest, PipeOpensOnceNoCellHasALock) {
    // topQ on a right-pointing end, two straight pieces, topZ on a left-pointing end.
    Start({"B C B C", "C B C B", "bgs5 bgs9 bgs9 bgs6", "C B C B"},
          {". . . .", ". . . .", "topQ . bgdj1 topZ", ". . . ."});
    Engine::Advance(0.5);
    EXPECT_EQ(Piece(1, 0)->candy.Key, "bgs5") << "a locked pipe holds";
    Ref<CandyObj> ends[] = {Piece(1, 0), Piece(1, 3)};
    ASSERT_TRUE(Top(1, 2)->RemoveTopBySuo());
    Engine::Advance(1.5);
    for (int c = 0; c < 4; ++c) EXPECT_FALSE(Piece(1, c)) << c;
    EXPECT_FALSE(ends[0]);
    EXPECT_EQ(TopKey(1, 0), ".");
    EXPECT_EQ(TopKey(1, 3), ".");
}

TEST_F(BlockersTest, PipeWithoutItsEndReleasesOnlyItsStart) {
    Start({"B C B C", "C B C B", "bgs9 C B C", "C B C B"},
          {". . . .", ". . . .", "topQ . . .", ". . . ."});
    Engine::Advance(1);
    EXPECT_FALSE(Piece(1, 0));
    EXPECT_EQ(Piece(1, 1)->candy.Key, "C");
    EXPECT_EQ(TopKey(1, 0), ".");
}

TEST_F(BlockersTest, BarrierIsHitOnlyByAPieceThatHitsItsCell) {
    // A pipe piece does not hit the ground under it; a candy does.
    Start({"B C B C", "C B C B", "bgs9 B C B", "C B C B"}, {},
          {". . . .", ". . . .", "BG2 BG2 . .", ". . . ."});
    Piece(1, 0)->Destroy();
    Hit(1, 1);
    EXPECT_EQ(BoardGrid::Barrier(1, 0)->barrier.Key, "BG2");
    EXPECT_EQ(BoardGrid::Barrier(1, 1)->barrier.Key, "BG1");
}

TEST_F(BlockersTest, IceCreamIsCollectedWhenItsLastBarrierGoes) {
    Start(kChecker, {}, {". . . .", ". . . .", "BG2 BG1 . .", "BG1 BG1 . ."},
          {". . . .", ". . . .", "ICE4 ICE4:1 . .", "ICE4:2 ICE4:3 . ."});
    auto& ice = GribSpawner::spawn->IceArray;
    for (auto [r, c] : {std::pair{1, 1}, {0, 0}, {0, 1}}) Hit(r, c);
    ASSERT_TRUE(ice[1][0]) << "one cell keeps a barrier";
    Hit(1, 0);
    EXPECT_EQ(BoardGrid::Barrier(1, 0)->barrier.Key, "BG1");
    ASSERT_TRUE(ice[1][0]) << "a barrier one level lower still covers it";
    // Its piece has gone; the last level takes the hit of the next piece removed there.
    BoardGrid::Barrier(1, 0)->CheckRemove();
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) EXPECT_FALSE(ice[r][c]) << r << "," << c;
}

TEST_F(BlockersTest, ItemsThatLeaveForGoodReportTheirKeys) {
    // A top target counts each item of its key that leaves: a double box counts once as X2 and
    // once as X1, a burst big flea as T2; a fence never leaves and counts nothing.
    constexpr int kPlenty = 50;
    Start(kChecker, {". . . .", ". SZ1:1000 . .", ". X2 . T2", ". . . ."}, {}, {}, 1,
          {{"X2", kPlenty}, {"X1", kPlenty}, {"T2", kPlenty}, {"SZ1", kPlenty}});
    Hit(1, 1);
    EndPass();
    Hit(1, 1);
    Hit(2, 1);
    Hit(1, 3);
    // The icons in flight land first.
    Engine::Advance(1.5);
    std::map<std::string, int> collected;
    for (const Ref<Bubble>& counter : PassLevel::action->AllTargetBubbles)
        collected[counter->key] = kPlenty - counter->value;
    EXPECT_EQ(collected["X2"], 1);
    EXPECT_EQ(collected["X1"], 1);
    EXPECT_EQ(collected["T2"], 1);
    EXPECT_EQ(collected["SZ1"], 0);
    EXPECT_EQ(TopKey(2, 1), "SZ1") << "the open fence stays";
    EXPECT_FALSE(Top(2, 1)->top1);
}

TEST_F(BlockersTest, EveryBlockerOfTheTablesHasItsPictures) {
    // Keys drawn by other means: fleas by their own pictures, fences per edge by level, the mark
    // and the doors by name, the pipe's ends not at all.
    const std::set<std::string> apart = {"T",   "T2",  "S",   "I",   "O",    "SZ",   "SZ1",
                                         "SZ2", "SZ3", "SZ4", "SZB", "topQ", "topZ", "topQC"};
    std::vector<std::string> paths = {"Img/top/flea", "Img/top/flea2", "Img/top/arrow",
                                      "Img/top/door_in", "Img/top/door_out"};
    for (const char* level : {"SZ", "SZ1", "SZ2", "SZ3", "SZ4", "SZB"})
        paths.push_back(std::string("Img/top/") + level);
    for (const auto& [key, row] : DataManager::dDataGameTop)
        if (!key.empty() && !apart.count(key)) paths.push_back("Img/top/" + row.at("type"));
    for (const auto& [key, row] : DataManager::dDataGameBarrier)
        if (!key.empty()) paths.push_back("Img/barrier/" + row.at("type"));
    for (const auto& [key, row] : DataManager::dDataIce)
        if (!key.empty()) paths.push_back("Img/ice/" + row.at("resType"));
    for (int k = 1; k <= 10; ++k) paths.push_back("Img/candy/bgs" + std::to_string(k));
    for (const char* effect : {"box_break", "lock_break", "pipelock_break1", "pipelock_break2",
                               "pipelock_break3", "fence_break"})
        paths.push_back(std::string("Img/effect/") + effect);
    for (const auto& [key, row] : DataManager::dDataGameBarrier)
        if (!key.empty()) paths.push_back("Img/effect/barrier_break" + row.at("type"));
    for (const std::string& path : paths) EXPECT_FALSE(Resources::ImageFile(path).empty()) << path;
}

TEST_F(BlockersTest, EveryIceCreamCoversAsManyCellsAsItsShape) {
    for (const auto& [key, row] : DataManager::dDataIce) {
        if (key.empty()) continue;
        const int shape = std::stoi(row.at("shape"));
        const auto cells = IceCreamObj::GetPosList(5, 3, shape, std::stoi(row.at("direction")));
        EXPECT_EQ(static_cast<int>(cells.size()), shape) << key;
    }
}

// A colour bomb's light shakes a candy; a box that then takes the hit for it stops the shake.
// The shake's flags must go with it, or the board never comes to rest again.
TEST_F(BlockersTest, AShieldedCandyStopsItsShakeAndTheBoardRests) {
    Start(kChecker, {". . . .", ". . . .", ". X2 . .", ". . . ."});
    CandyObj* piece = Piece(1, 1);
    piece->candyObjAnim->CCChake();
    ASSERT_TRUE(piece->candyObjAnim->onShaking);
    Hit(1, 1);
    EXPECT_EQ(Piece(1, 1), piece) << "the box took the hit";
    EXPECT_FALSE(piece->candyObjAnim->onShaking);
    Engine::Advance(2.0);
    EXPECT_TRUE(BoardRest::IsSettled());
}
