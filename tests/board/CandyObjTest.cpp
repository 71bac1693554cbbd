/*
 * Single pieces on a small dealt board are moved, bumped, removed and created, and their state is
 * read while engine time advances. A bounce shifts only the piece's render child, whereas a swap
 * move shifts the piece's own object. Both hold the state at MOVE until they end, so the tests
 * look once during the motion and once after it.
 */
#include "board/CandySpawner.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Engine.h"
#include "tests/board/BoardFixture.h"

class CandyObjTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        // The base set-up has to run before a level can be played. A failed assertion here also
        // keeps the test body from running without a board.
        ASSERT_TRUE(Play(LevelPicture::Small()));
    }
};

TEST_F(CandyObjTest, BounceOfARefusedSwapReturnsThePieceToRest) {
    CandyObj* a = Piece(0, 0);
    CandyObj* b = Piece(0, 1);
    a->SetBackAnimation(b);
    EXPECT_EQ(a->candy.State, CandyState::MOVE);
    Engine::Advance(0.1);
    EXPECT_EQ(a->candy.State, CandyState::MOVE);
    Engine::Advance(0.2);
    EXPECT_EQ(a->candy.State, CandyState::NONE);
    EXPECT_NEAR(a->render->localPosition.x, 0, 1e-5);
    EXPECT_NEAR(a->render->localScale.x, 1, 1e-5);
}

TEST_F(CandyObjTest, BounceOfAMovingPieceDoesNothing) {
    CandyObj* a = Piece(0, 0);
    // The state is set by hand, so no running motion will clear it. If it is still MOVE at the
    // end, the refused bounce neither moved the piece nor reset its state.
    a->candy.State = CandyState::MOVE;
    a->SetBackAnimation(Piece(0, 1));
    Engine::Advance(0.05);
    EXPECT_NEAR(a->render->localPosition.x, 0, 1e-6);
    EXPECT_NEAR(a->render->localScale.x, 1, 1e-6);
    Engine::Advance(0.5);
    EXPECT_EQ(a->candy.State, CandyState::MOVE);
}

TEST_F(CandyObjTest, FenceBumpIsIgnoredWhileMovingAndNudgesOtherwise) {
    CandyObj* a = Piece(1, 1);
    a->candy.State = CandyState::MOVE;
    a->SetBackAnimation2(1);
    Engine::Advance(0.05);
    EXPECT_NEAR(a->render->localPosition.y, 0, 1e-6);

    a->candy.State = CandyState::NONE;
    a->SetBackAnimation2(1);
    EXPECT_EQ(a->candy.State, CandyState::MOVE);
    Engine::Advance(0.09);
    // Direction 1 pushes the picture upward; at 0.09 s it is well off its rest position, and by
    // 0.29 s it is back.
    EXPECT_GT(a->render->localPosition.y, 0.05);
    Engine::Advance(0.2);
    EXPECT_EQ(a->candy.State, CandyState::NONE);
    EXPECT_NEAR(a->render->localPosition.y, 0, 1e-5);
}

TEST_F(CandyObjTest, SwapMoveTakesItsTimeAndKeepsARemovalState) {
    CandyObj* a = Piece(0, 0);
    CandyObj* b = Piece(0, 1);
    const Vector3 target = b->gameObject->localPosition;
    a->MoveTo(target);
    EXPECT_EQ(a->candy.State, CandyState::MOVE);
    EXPECT_FALSE(a->gameObject->touch->enabled);
    Engine::Advance(0.1);
    EXPECT_EQ(a->candy.State, CandyState::MOVE);
    Engine::Advance(0.1);
    EXPECT_EQ(a->candy.State, CandyState::NONE);
    EXPECT_TRUE(a->gameObject->touch->enabled);
    EXPECT_NEAR(a->gameObject->localPosition.x, target.x, 1e-5);

    // The first piece already stands on this one's place, so the move covers no distance and only
    // its ending matters.
    b->MoveTo(a->gameObject->localPosition);
    // Set after MoveTo, which itself writes MOVE. The end of the move may return a piece to NONE
    // only if no removal has begun meanwhile.
    b->candy.State = CandyState::REMOVING;
    Engine::Advance(0.3);
    EXPECT_EQ(b->candy.State, CandyState::REMOVING);
}

TEST_F(CandyObjTest, RemovedPiecesLeaveTheGridAndTheScene) {
    CandyObj* a = Piece(2, 2);
    // The Ref turns false once the object is destroyed, which the raw pointer could not show.
    Ref<CandyObj> ref(a);
    a->RemoveFromList(2, 2);
    EXPECT_FALSE(Piece(2, 2));
    EXPECT_FALSE(a->gameObject->touch->enabled);
    // Raised first so that the despawn can be seen to clear it.
    a->candy.isProtect = true;
    a->DespawnCandy();
    EXPECT_EQ(a->candy.State, CandyState::REMOVEEND);
    EXPECT_FALSE(a->candy.isProtect);
    Engine::Step(1);
    EXPECT_FALSE(ref);
}

TEST_F(CandyObjTest, APieceMadeInPlaceIsProtected) {
    Piece(1, 0)->RemoveFromList(1, 0);
    CandySpawner::spawn->createCandyByRowAndCol(1, 0, "C");
    CandyObj* made = Piece(1, 0);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->candy.Key, "C");
    EXPECT_TRUE(made->candy.isProtect);
    EXPECT_EQ(made->candy.State, CandyState::NONE);
}

TEST_F(CandyObjTest, TheFingerFindsThePieceUnderIt) {
    CandyObj* piece = Piece(1, 2);
    Vector3 screen = Camera::main().WorldToScreenPoint(piece->gameObject->position());
    EXPECT_EQ(CandySpawner::spawn->CandyTouchChecker(screen), piece);
    // The piece is not despawned, so its object still stands under the finger; leaving the grid is
    // enough to hide it from the search.
    piece->RemoveFromList(1, 2);
    EXPECT_EQ(CandySpawner::spawn->CandyTouchChecker(screen), nullptr);
}
