#include <gtest/gtest.h>

#include "board/BoardGrid.h"
#include "board/BoardRest.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/DropController.h"
#include "board/RemoveControlle.h"
#include "board/TopObj.h"
#include "level/DataManager.h"
#include "platform/runtime/Engine.h"
#include "play/PassLevel.h"
#include "tests/board/BoardFixture.h"

namespace {

// A change to one piece or top of a settled board, and what the three tests then answer.
struct RestCase {
    const char* name;
    void (*change)(CandyObj* piece);
    bool atRest, atRestWithoutShake, idle;
};

class BoardRestTest : public BoardTest, public ::testing::WithParamInterface<RestCase> {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        LevelPicture level = LevelPicture::Small();
        level.top = {". . .", ". S .", ". . ."};
        ASSERT_TRUE(Play(level));
        ASSERT_TRUE(Engine::AdvanceUntil(BoardRest::AcceptsSwap, 5.0));
    }
};

TEST_P(BoardRestTest, OnePieceDecides) {
    ASSERT_TRUE(BoardRest::IsAtRest(true));
    ASSERT_TRUE(BoardRest::IsIdle());
    ASSERT_TRUE(BoardRest::IsSettled());
    GetParam().change(Piece(0, 2));
    EXPECT_EQ(BoardRest::IsAtRest(true), GetParam().atRest);
    EXPECT_EQ(BoardRest::IsAtRest(false), GetParam().atRestWithoutShake);
    EXPECT_EQ(BoardRest::IsIdle(), GetParam().idle);
    // Settled asks for more than rest: a board that is not at rest is never settled.
    if (!GetParam().atRest) {
        EXPECT_FALSE(BoardRest::IsSettled());
    }
    // Level play asks the board it was handed.
    ASSERT_TRUE(PassLevel::action);
    EXPECT_EQ(PassLevel::action->isCanUseSkill(true), GetParam().atRest);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoardRestTest,
    ::testing::Values(
        RestCase{"Unchanged", [](CandyObj*) {}, true, true, true},
        RestCase{"Moving", [](CandyObj* p) { p->candy.State = CandyState::MOVING; }, false, false,
                 false},
        // Marked by a match: not at rest, yet the finger may still pick another piece.
        RestCase{"Marked", [](CandyObj* p) { p->candy.State = CandyState::REMOVE; }, false, false,
                 true},
        RestCase{"WaitingToGo", [](CandyObj* p) { p->candy.State = CandyState::WAITREMOVE; }, false,
                 false, false},
        // Gone from the board but not yet despawned: rest and idle do not wait for it.
        RestCase{"Leaving", [](CandyObj* p) { p->candy.State = CandyState::REMOVEEND; }, true, true,
                 true},
        RestCase{"Shaking", [](CandyObj* p) { p->candy.isShake = true; }, false, true, false},
        RestCase{"HeldByAStrongShake", [](CandyObj* p) { p->candyObjAnim->IsHighShaking = true; },
                 false, false, true},
        RestCase{"MovingOut", [](CandyObj* p) { p->candy.isRemoveMove = true; }, false, false,
                 true},
        RestCase{"TopJumping", [](CandyObj*) { BoardGrid::Top(1, 1)->isJump = true; }, false, false,
                 true},
        RestCase{"WolfActing", [](CandyObj*) { PassLevel::isWolfSkill = true; }, true, true,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// A hole that the refill will close keeps the board from being settled, though every piece
// rests.
class BoardSettleTest : public BoardTest {};

TEST_F(BoardSettleTest, AFallDueIsNotSettled) {
    ASSERT_TRUE(Play(LevelPicture::Small()));
    ASSERT_TRUE(Engine::AdvanceUntil(BoardRest::AcceptsSwap, 5.0));
    Piece(2, 1)->RemoveFromList(2, 1);
    EXPECT_TRUE(BoardRest::IsAtRest(true));
    EXPECT_FALSE(BoardRest::IsSettled());
    EXPECT_FALSE(BoardRest::AcceptsSwap());
}

// A winning move's after-move phase never runs (pieces may no longer act once the level is won):
// its flags left up must not keep a board at rest from being settled.
TEST_F(BoardSettleTest, TheAfterMovePhaseLeftWaitingByAWinHoldsNothing) {
    ASSERT_TRUE(Play(LevelPicture::Small()));
    ASSERT_TRUE(Engine::AdvanceUntil(BoardRest::AcceptsSwap, 5.0));
    DropController* drop = DropController::Controlle;
    const struct {
        const char* flag;
        void (*raise)(DropController*);
    } flags[] = {
        {"a move's falls awaited", [](DropController* d) { d->iCheckUserMove = 1; }},
        {"the phase due", [](DropController* d) { d->isUserTransfer = true; }},
        {"the phase waiting to act", [](DropController* d) { d->nowUserTransfer = true; }},
    };
    for (const auto& f : flags) {
        f.raise(drop);
        PassLevel::isWinFlag = false;
        EXPECT_FALSE(BoardRest::IsSettled()) << f.flag << ": pending before a win";
        PassLevel::isWinFlag = true;
        EXPECT_TRUE(BoardRest::IsSettled()) << f.flag << ": nothing more once won";
        drop->iCheckUserMove = 0;
        drop->isUserTransfer = drop->nowUserTransfer = false;
    }
    PassLevel::isWinFlag = false;
}

// A belt's pieces land without the bounce that runs a match pass, so a line the belt lines up
// waits for the next tick. The board takes no swap before that pass has seen it: the swap would
// be taken up by the finger and then refused as the line goes.
TEST_F(BoardSettleTest, ALineTheBeltLinesUpIsNoBoardOpenToASwap) {
    LevelPicture level;
    level.obj = {"C C E D", "D E C A", "B D E B", "A A B A"};
    level.sub = {"W W W W", "W W W W", "W W W W", "W W W W"};
    level.transfer = {". . . .", ". . . .", ". . . .", "LHLR:1 LHLR LHLR LHLR:2"};
    // The belt may land on any frame of the tick's three.
    for (int offset = 0; offset < 3; ++offset) {
        SCOPED_TRACE("offset " + std::to_string(offset));
        LoadPieceTables();
        DataManager::dDataGameTransfer = DataManager::LoadData("", "GameTransfer", false, "");
        ASSERT_TRUE(Play(level));
        ASSERT_TRUE(Engine::AdvanceUntil(BoardRest::AcceptsSwap, 5.0));
        Engine::Step(offset);
        DropController::Controlle->useTransfer();
        ASSERT_FALSE(BoardRest::AcceptsSwap());
        ASSERT_TRUE(Engine::AdvanceUntil(BoardRest::AcceptsSwap, 5.0));
        EXPECT_FALSE(RemoveControlle::Controlle->CheckThreeRemove())
            << ::testing::PrintToString(Keys());
        EXPECT_EQ(Keys()[3], ". . . B");
        TearDown();
        SetUp();
    }
}

}  // namespace
