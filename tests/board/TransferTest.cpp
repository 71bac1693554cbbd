/*
 * Checks how belts and tracks carry pieces, on small boards written as text pictures with the top
 * row first. Most cases go through Build, which lays out the level, stops the game's own tick and
 * puts the scene's DropController in drop; the case then calls useTransfer for a belt or checkHui
 * for a track, or has ChainFault judge the layout. The grid takes its new contents within that
 * call, while the pictures glide there over the following frames, so cases compare keys at once
 * and positions only after advancing the engine. Two cases start the level with Play instead and
 * leave the tick running, since they test how the belts and the after-move phase fit in with the
 * rest of play.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/BarrierObj.h"
#include "board/BoardGrid.h"
#include "board/BoardRest.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/DropController.h"
#include "board/GameLogic.h"
#include "board/RemoveControlle.h"
#include "board/TopObj.h"
#include "level/DataManager.h"
#include "platform/runtime/Engine.h"
#include "play/PassLevel.h"
#include "tests/board/BoardFixture.h"

namespace {

// Also used for cells outside the board: (0, -1) is the place left of the bottom row where a
// wrapping load appears, and (-1, 0) the one below it where a new candy starts.
Vector3 Cell(int row, int col) {
    return DataManager::GetPositionByRowCol(row, col);
}

// Compares x and y only; a difference in depth does not fail a case.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
}

}  // namespace

// Belts and tracks on hand-made boards, with the game's tick switched off so that each case
// turns a belt or serves a track itself.
class TransferTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        LoadPieceTables();
        DataManager::dDataGameTransfer = DataManager::LoadData("", "GameTransfer", false, "");
        // Levels 1 and 2 come with scripted drops of their own.
        DataManager::iSelectNowLv = 10;
    }

    // Cells, belts, tops and barriers from the level picture; pieces from `pieces`.
    void Build(const LevelPicture& level, const std::vector<std::string>& pieces) {
        // The order matters: Prepare sets up the board that the later lines reach through their
        // static pointers, and the pieces are placed only after the tick is off, so nothing moves
        // them before the case does.
        Prepare(level);
        GameLogic::action->enabled = false;
        RemoveControlle::Controlle->isChange = true;
        drop = DropController::Controlle;
        ASSERT_TRUE(drop);
        // An empty list skips the placing, for cases that only look at the belts and tracks.
        if (!pieces.empty()) Place(pieces);
        CandySpawner::spawn->ClearCandyDropObjArray();
    }

    // Gives the level one "@" cell for each cell of the transfer picture. The width is the number
    // of spaces in the first row plus one, so "LHLR:1 LHLR LHLR:2" gives 3; rows must be equally
    // wide and separated by single spaces.
    static LevelPicture Board(std::vector<std::string> transfer) {
        LevelPicture level;
        level.obj.assign(transfer.size(), "");
        const size_t width = std::count(transfer[0].begin(), transfer[0].end(), ' ') + 1;
        for (auto& row : level.obj)
            for (size_t c = 0; c < width; ++c) row += c ? " @" : "@";
        level.transfer = std::move(transfer);
        // A candy created during a case is therefore an F, which tells it apart from the placed A,
        // B and C.
        level.spawn = {"F"};
        return level;
    }

    // Reads the chain that the controller walked last, so BeltChain must have been called before.
    std::vector<std::pair<int, int>> ChainCells() const {
        std::vector<std::pair<int, int>> cells;
        for (const auto& cell : drop->Chain()) cells.push_back({cell.row, cell.col});
        return cells;
    }

    // Gives the board three seconds to come to rest and returns false if it does not, so callers
    // must assert the result.
    bool Settle() {
        return Engine::AdvanceUntil([this] { return drop->isCanMove(true); }, 3.0);
    }

    // Null until Build has run; cases that use Play set it themselves.
    DropController* drop = nullptr;
};

TEST_F(TransferTest, EachBeltCodeStepsToItsNextCellAndWrapsInFromItsEntryCell) {
    struct Case {
        const char* key;
        int row, col;            // the next cell from the middle of a 3 x 3 board
        int entryRow, entryCol;  // where a wrapping load comes in from
    };
    // Rows count upwards from the bottom. CUR, for example, hands its piece from (1, 1) down to
    // (0, 1) and takes a wrapping load from (1, 0), on its left.
    const Case cases[] = {
        {"CDL", 2, 1, 1, 2},  {"CDR", 1, 0, 2, 1},  {"CUL", 1, 2, 0, 1},  {"CUR", 0, 1, 1, 0},
        {"CDL2", 1, 2, 1, 2}, {"CDR2", 2, 1, 2, 1}, {"CUL2", 0, 1, 0, 1}, {"CUR2", 1, 0, 1, 0},
        {"LHLR", 1, 2, 1, 0}, {"LHRL", 1, 0, 1, 2}, {"LVUD", 0, 1, 2, 1}, {"LVDU", 2, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The dots are all overwritten below. Row r is written at index 2 - r because the picture
        // has its top row first.
        std::vector<std::string> transfer = {". . .", ". . .", ". . ."};
        // The middle cell starts the chain; every other cell ends one.
        for (int r = 0; r < 3; ++r)
            transfer[2 - r] =
                r == 1 ? "LVUD:2 " + std::string(c.key) + ":1 LVUD:2" : "LVUD:2 LVUD:2 LVUD:2";
        Build(Board(transfer), {". . .", ". A .", ". . ."});
        EXPECT_EQ(drop->BeltChain(1, 1), DropController::ChainEnd::Last);
        EXPECT_EQ(ChainCells(), (std::vector<std::pair<int, int>>{{1, 1}, {c.row, c.col}}));
        // The vector holds a cell, not a position: x is the row and y the column.
        const Vector2 entry = DropController::BeltEntryCell(1, 1);
        EXPECT_EQ(entry.x, c.entryRow);
        EXPECT_EQ(entry.y, c.entryCol);
    }
}

TEST_F(TransferTest, AChainOrTrackTheLevelMustNotHoldIsNamedByItsFirstCell) {
    struct Case {
        std::vector<std::string> transfer;
        const char* fault;  // empty: a sound level
    };
    // The fourth layout shows the ring rule: (0, 0) leads right, (0, 1) up, (1, 1) left and (1, 0)
    // down onto the start again, so the last cell before the repeat is named. A chain that steps
    // onto a cell without a belt is named by that cell, one that steps off the board by its last
    // cell. The two track layouts differ only at (1, 0), where JU leads off the board instead of
    // closing the ring.
    const Case cases[] = {
        {{"LHRL:2 CUR2", "LHLR:1 CDR2"}, ""},
        {{". . .", "LHLR:1 LHLR ."},
         "the belt chain starting at row 0, column 0 ends at row 0, column 2 without reaching a "
         "cell marked \"2\""},
        {{". .", "LHLR:1 LHLR"},
         "the belt chain starting at row 0, column 0 ends at row 0, column 1 without reaching a "
         "cell marked \"2\""},
        {{"LVUD LHRL", "LHLR:1 LVDU"},
         "the belt chain starting at row 0, column 0 runs back into itself after row 1, column 0 "
         "without reaching a cell marked \"2\""},
        {{"JD JL", "JR:1 JU"},
         "the track starting at row 0, column 0 closes into a ring at row 1, column 0"},
        {{"JU JL", "JR:1 JU"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Build(Board(c.transfer), {});
        EXPECT_EQ(drop->ChainFault(), c.fault);
    }
}

TEST_F(TransferTest, ABeltTurnsPieceBarrierAndTopOfItsLastCellRoundToItsFirstWithoutABounce) {
    LevelPicture level = Board({"LHLR:1 LHLR LHLR:2"});
    level.top = {". . Z"};
    level.barrier = {". . PDB"};
    Build(level, {"A B C"});
    // These pointers are taken before the turn, so the checks below prove that the same objects
    // moved and were not replaced by new ones.
    CandyObj* a = Piece(0, 0);
    CandyObj* c = Piece(0, 2);
    TopObj* lock = BoardGrid::Top(0, 2);
    BarrierObj* jam = BoardGrid::Barrier(0, 2);
    drop->useTransfer();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"C A B"}));
    EXPECT_EQ(BoardGrid::Top(0, 0), lock);
    EXPECT_EQ(BoardGrid::Barrier(0, 0), jam);
    EXPECT_FALSE(BoardGrid::Top(0, 2));
    EXPECT_FALSE(BoardGrid::Barrier(0, 2));
    // What wraps round comes in from the first cell's entry side, left of the board.
    ExpectNear(c->gameObject->localPosition, Cell(0, -1));
    ExpectNear(lock->gameObject->localPosition, Cell(0, -1));
    EXPECT_EQ(a->candy.State, CandyState::MOVE);
    EXPECT_NEAR(a->candyObjAnim->dropTween.Duration(), 0.9f * 0.552f * DataManager::CandySzie,
                1e-4);
    ASSERT_TRUE(Engine::AdvanceUntil([a] { return a->candy.State == CandyState::NONE; }, 1.0));
    // At rest the moment it arrives: no landing bounce holds it.
    EXPECT_FALSE(a->candy.isShake);
    EXPECT_TRUE(a->candy.PlayMoveEndAnim);
    ASSERT_TRUE(Settle());
    ExpectNear(c->gameObject->localPosition, Cell(0, 0));
    ExpectNear(lock->gameObject->localPosition, Cell(0, 0));
    ExpectNear(jam->gameObject->localPosition, Cell(0, 0));
    // Position.y is the column: the lock and the barrier must know that they went from 2 to 0, not
    // just be drawn there.
    EXPECT_EQ(lock->top.Position.y, 0);
    EXPECT_EQ(jam->barrier.Position.y, 0);
    EXPECT_NEAR(a->render->localPosition.y, 0.0f, 1e-5);
}

// B and C stand on the same belt, yet an empty first cell holds them too.
TEST_F(TransferTest, ABeltWhoseFirstCellIsEmptyDoesNotTurn) {
    Build(Board({"LHLR:1 LHLR LHLR:2"}), {". B C"});
    drop->useTransfer();
    EXPECT_EQ(Keys(), (std::vector<std::string>{". B C"}));
    EXPECT_EQ(Piece(0, 1)->candy.State, CandyState::NONE);
}

TEST_F(TransferTest, ABusyPieceOnATrackHoldsItsPiecesForTheTick) {
    Build(Board({"JR:1 JR JR"}), {"A B ."});
    // B is marked as moving by hand. It could go on to the free cell (0, 2), but the whole track
    // waits and no new candy is fed in.
    Piece(0, 1)->candy.State = CandyState::MOVE;
    drop->checkHui();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"A B ."}));
    Piece(0, 1)->candy.State = CandyState::NONE;
    drop->checkHui();
    // Each piece moves on one cell, and a new candy comes in from before the start.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"F A B"}));
    CandyObj* created = Piece(0, 0);
    ExpectNear(created->gameObject->localPosition, Cell(-1, 0));
    EXPECT_NEAR(created->candyObjAnim->dropTween.Duration(),
                created->candyObjAnim->TrackDuration(2), 1e-5);
    EXPECT_NEAR(Piece(0, 2)->candyObjAnim->dropTween.Duration(),
                DataManager::CandySzie / (4.0f * 1.3f), 1e-5);
    ASSERT_TRUE(Settle());
    ExpectNear(created->gameObject->localPosition, Cell(0, 0));
    // The new candy's only step so far led from (-1, 0) up to (0, 0), so it counts as UP although
    // its cell's track leads right.
    EXPECT_EQ(created->candyObjAnim->mMoveType, MoveType::UP);
    EXPECT_EQ(Piece(0, 2)->candyObjAnim->mMoveType, MoveType::RIGHT);
}

TEST_F(TransferTest, AnEmptyTrackStartIsFedAndThePieceRidesRoundTheCorner) {
    Build(Board({"JR JR", "JU:1 ."}), {". .", ". ."});
    // With nothing on the track, the new candy is put straight into the start cell at rest; it
    // does not ride in from outside as it does when pieces move on.
    drop->checkHui();
    CandyObj* first = Piece(0, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->candy.State, CandyState::NONE);
    ExpectNear(first->gameObject->localPosition, Cell(0, 0));
    Engine::Step(1);
    drop->checkHui();
    // One call takes the candy through the empty corner cell to the end of the track, two cells
    // on.
    EXPECT_EQ(Piece(1, 1), first);
    // Up to the corner cell's centre, then right: never across the diagonal.
    const Vector3 corner = Cell(1, 0);
    for (int frame = 0; frame < 120 && first->candy.State == CandyState::MOVE; ++frame) {
        Engine::Step(1);
        const Vector3 at = first->gameObject->localPosition;
        // On the way up x equals the corner's, on the way right y does; a diagonal path would
        // match neither.
        EXPECT_TRUE(std::abs(at.x - corner.x) < 1e-3f || std::abs(at.y - corner.y) < 1e-3f)
            << at.x << "," << at.y;
    }
    EXPECT_EQ(first->candyObjAnim->mMoveType, MoveType::RIGHT);
    ASSERT_TRUE(Settle());
    ExpectNear(first->gameObject->localPosition, Cell(1, 1));
}

TEST_F(TransferTest, APieceThatRodeATrackLandsWithTheNudgeForTheRestOfTheLevel) {
    struct Case {
        MoveType ridden;
        float dx, dy;  // where the nudge takes the picture
    };
    // Up and down nudge the picture the way the piece rode, left and right against it.
    const Case cases[] = {
        {MoveType::DOWN, 0, -0.12f},
        {MoveType::UP, 0, 0.12f},
        {MoveType::lEFT, 0.12f, 0},
        {MoveType::RIGHT, -0.12f, 0},
    };
    for (const Case& c : cases) {
        Build(Board({".", ".", "."}), {"A", ".", "."});
        CandyObj* piece = Piece(2, 0);
        // Stands in for an earlier track ride; the fall below is an ordinary one on a board
        // without tracks.
        piece->candyObjAnim->mMoveType = c.ridden;
        piece->DropTo(0, 0, 1, 1);
        ASSERT_TRUE(Engine::AdvanceUntil(
            [piece] { return piece->candy.State == CandyState::MOVING; }, 1.0));
        Vector3 furthest;
        int frames = 0;
        // The landing lasts from MOVING to NONE. The limit of 60 frames ends the loop if the piece
        // never comes to rest.
        for (; piece->candy.State != CandyState::NONE && frames < 60; ++frames) {
            Engine::Step(1);
            const Vector3 at = piece->render->localPosition;
            if (std::abs(at.x) + std::abs(at.y) > std::abs(furthest.x) + std::abs(furthest.y))
                furthest = at;
        }
        EXPECT_NEAR(furthest.x, c.dx, 0.01f);
        EXPECT_NEAR(furthest.y, c.dy, 0.01f);
        // 0.3 s at sixty frames a second.
        EXPECT_NEAR(frames, 18, 2);
        // The ridden direction outlives the landing, so later landings nudge the same way.
        EXPECT_EQ(piece->candyObjAnim->mMoveType, c.ridden);
        EXPECT_FALSE(piece->candy.isShake);
    }
}

// A line that a belt's turn makes lies on a still board until the next match pass takes it; the
// board is not settled before then, or a swap chosen on it would meet another board.
TEST_F(TransferTest, ALineMadeByABeltTurnIsTakenBeforeTheBoardCountsAsSettled) {
    LevelPicture level;
    // No line of three exists at the start. The belt under the bottom row turns A A B A into A A A
    // B, which makes one.
    level.obj = {"D C D C", "C E E D", "E D C E", "A A B A"};
    level.sub = std::vector<std::string>(4, "W W W W");
    level.transfer = {". . . .", ". . . .", ". . . .", "LHLR:1 LHLR LHLR LHLR:2"};
    ASSERT_TRUE(Play(level));
    drop = DropController::Controlle;
    ASSERT_TRUE(Engine::AdvanceUntil(BoardRest::IsSettled, 3.0));
    drop->useTransfer();
    ASSERT_TRUE(Engine::AdvanceUntil(BoardRest::IsSettled, 3.0));
    // Had the board counted as settled too early, this row would still read A A A B.
    EXPECT_EQ(Keys().back(), ". . . B");
}

// The rearrangement takes the candies off the grid while it deals them anew; the after-move
// phase waiting on the move's falls must not fill those cells meanwhile, or a candy dealt back
// finds its cell taken and is lost off the grid.
TEST_F(TransferTest, TheAfterMovePhaseWaitsWhileTheBoardIsRearranged) {
    LevelPicture level;
    level.obj = {"A B C", "A C B", "B A C"};
    ASSERT_TRUE(Play(level));
    drop = DropController::Controlle;
    ASSERT_TRUE(Engine::AdvanceUntil(BoardRest::IsSettled, 3.0));
    Ref<CandyObj> taken = Piece(1, 1);
    CandySpawner::spawn->CandyObjArray[1][1] = nullptr;
    // Raised by hand, with the middle candy off the grid, to hold the board in the midst of a
    // rearrangement.
    PassLevel::isRestChange = true;
    ++drop->iCheckUserMove;
    drop->StartCoroutine(drop->IEcheckUserMove(), "IEcheckUserMove");
    Engine::Advance(0.5);
    EXPECT_FALSE(Piece(1, 1)) << "the cell stays free for the candy dealt back";
    // The candy above the gap must not start to fall into it either.
    EXPECT_FALSE(Piece(2, 1)->candy.State == CandyState::MOVE);
    // The candy goes back before the flag drops; the other way round, the phase could find the gap
    // and fill it.
    CandySpawner::spawn->CandyObjArray[1][1] = taken.get();
    PassLevel::isRestChange = false;
    // Once released, the phase must run to its end: both transfer flags down and the count raised
    // above back at 0.
    ASSERT_TRUE(Engine::AdvanceUntil(
        [this] {
            return !drop->nowUserTransfer && !drop->isUserTransfer && drop->iCheckUserMove == 0;
        },
        3.0));
    EXPECT_EQ(Piece(1, 1), taken.get());
}

TEST_F(TransferTest, ABeltOrTrackCarryingAPieceOfSeveralCellsIsNamed) {
    struct Case {
        std::vector<std::string> transfer;
        const char* fault;
    };
    // Both layouts are sound in themselves, so the fault can come only from the placed QP;
    // ChainFault looks at the pieces as well as the cells.
    const Case cases[] = {
        {{". . .", "LHLR:1 LHLR LHLR:2"},
         "the piece QP of several cells at row 0, column 1 stands on the belt chain starting at "
         "row 0, column 0, which moves pieces cell by cell"},
        {{". . .", "JR:1 JR JR"},
         "the piece QP of several cells at row 0, column 1 stands on the track starting at row 0, "
         "column 0, which moves pieces cell by cell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Build(Board(c.transfer), {"A B C", "A QP C"});
        EXPECT_EQ(drop->ChainFault(), c.fault);
    }
}
