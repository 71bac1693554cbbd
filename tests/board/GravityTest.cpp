/*
 * Drives the gravity passes over boards laid by hand and checks where pieces go, how long they
 * take and which keys new candies get. Build prepares the level, switches off the game's own tick
 * and match pass, and lays the pieces; a test then calls a pass of DropController and lets the
 * engine advance. The grid takes its final state when the pass runs, while the pictures follow by
 * tweens, so the two are checked separately. Text rows run from the top down, but rows in Piece
 * and Cell count from the bottom.
 */
#include <set>
#include <sstream>

#include "board/BoardGrid.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/DropController.h"
#include "board/GameLogic.h"
#include "board/RemoveControlle.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Renderer.h"
#include "play/PassLevel.h"
#include "tests/board/BoardFixture.h"

namespace {

// Width and height of a cell in board units. Motion lengths below are in these units, so a fall of
// two cells is 1.52 long.
constexpr float kCell = 0.76f;

// The local position at which a piece's object rests in the cell, with row 0 at the bottom.
Vector3 Cell(int row, int col) {
    return DataManager::GetPositionByRowCol(row, col);
}

// The pieces and tops these cases use: candies and a cake that fall, a stone that does not, a net
// that holds its piece, a door pair and a fence.
const char* kGameObj =
    "pieces\n"
    "key,type,specialtype,remove,move,iscanmovedown,shape,sound,end\n"
    "A,1,,Y,Y,Y,1,,\nB,2,,Y,Y,Y,1,,\nC,3,,Y,Y,Y,1,,\nD,4,,Y,Y,Y,1,,\nE,5,,Y,Y,Y,1,,\n"
    "F,6,,Y,Y,Y,1,,\nG,100,100,Y,Y,Y,1,,\nDG,40,,N,Y,Y,1,cake_1,\nST,50,,N,N,N,1,,\n";
const char* kGameTop =
    "tops\n"
    "key,type,downmove,downremove,end\n"
    "T,1,N,N,\nI,5,Y,Y,\nO,6,Y,Y,\nSZ1,10,Y,Y,\n";

// The tables are parsed from the texts above, so the cases depend on just these rows and not on
// the game's data.
void LoadGravityTables() {
    DataManager::dDataGameObj = DataManager::LoadData("", "GameObj", true, kGameObj);
    DataManager::dDataGameTop = DataManager::LoadData("", "GameTop", true, kGameTop);
}

}  // namespace

// Boards whose pieces are laid by hand, with the game's own tick switched off so that each test
// drives the gravity passes itself.
class GravityTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        LoadGravityTables();
        // Levels 1 and 2 come with scripted drops of their own.
        DataManager::iSelectNowLv = 10;
        // A fixed seed makes the drawn keys the same on each run. Tests that loop over seeds must
        // set theirs after SetUp, or this one replaces it.
        Random::Seed(7);
    }

    // Cells and tops from the level picture; pieces from `pieces` (top row first, "." none).
    void Build(const LevelPicture& level, const std::vector<std::string>& pieces) {
        // Prepare sets up the level without pieces of the test's choosing; the steps after it
        // replace the grid with the hand-laid one.
        Prepare(level);
        // Scripted keys go before drawn ones, so the queues are emptied here. A test that wants a
        // script must call SaveListLevel after Build.
        for (auto* queue : {&DataManager::level1, &DataManager::level2, &DataManager::level3,
                            &DataManager::level4, &DataManager::level5, &DataManager::level6,
                            &DataManager::level7, &DataManager::level8, &DataManager::level9})
            queue->clear();
        // With the tick running, frames stepped by a test would start gravity passes of their own
        // and change the board between two checks.
        GameLogic::action->enabled = false;
        // Landings would otherwise run the match pass on the hand-made boards.
        RemoveControlle::Controlle->isChange = true;
        drop = DropController::Controlle;
        ASSERT_TRUE(drop);
        CandySpawner& spawner = *CandySpawner::spawn;
        const int height = BoardGrid::Height();
        const int width = BoardGrid::Width();
        // Starts with every cell empty; cells given as "." stay that way.
        spawner.CandyObjArray.assign(height, std::vector<Ref<CandyObj>>(width));
        spawner.ClearCandyDropObjArray();
        spawner.ClipToBoard();  // the layout step of the game's own build
        for (int i = 0; i < height; ++i) {
            // There must be a text row for each board row, as at throws on a missing one.
            std::istringstream in(pieces.at(i));
            // With a height of 6, text row 0 is board row 5 and text row 5 is board row 0.
            const int row = height - 1 - i;
            std::string key;
            // Keys are read up to the end of the text row and col indexes the grid directly, so a
            // row must not name more keys than the board has columns.
            for (int col = 0; in >> key; ++col) {
                if (key == ".") continue;
                CandyObj* piece = spawner.NewCandyObj();
                spawner.CandyObjArray[row][col] = piece;
                piece->InitCandyObj(row, col, key, -1, "0");
            }
        }
    }

    // Runs frames until no piece is moving, at most two seconds of game time.
    void Settle() {
        // Fails if something still moves after two seconds, so a stuck piece cannot keep the test
        // running.
        ASSERT_TRUE(Engine::AdvanceUntil([this] { return drop->isCanMove(true); }, 2.0));
    }

    // The cell's piece must be in the given state with its picture at its cell.
    void ExpectAtRest(int row, int col) {
        CandyObj* piece = Piece(row, col);
        ASSERT_TRUE(piece) << row << "," << col;
        EXPECT_EQ(piece->candy.State, CandyState::NONE);
        // candy.Position keeps the row in x and the column in y, whereas localPosition has x
        // across and y upwards.
        EXPECT_FLOAT_EQ(piece->candy.Position.x, row);
        EXPECT_FLOAT_EQ(piece->candy.Position.y, col);
        EXPECT_NEAR(piece->gameObject->localPosition.x, Cell(row, col).x, 1e-4);
        EXPECT_NEAR(piece->gameObject->localPosition.y, Cell(row, col).y, 1e-4);
    }

    // The full length of the tween, not the time left. The cell must hold a piece that has been
    // given a drop motion.
    float DropTime(int row, int col) { return Piece(row, col)->candyObjAnim->dropTween.Duration(); }

    // Set by Build, so a test must call Build before using it.
    DropController* drop = nullptr;
};

TEST_F(GravityTest, StraightFallClosesEveryHoleOfTheColumnKeepingTheOrder) {
    LevelPicture level;
    level.obj.assign(6, "@ @");
    // Column 0 has C in row 5, B in row 3 and A in row 1. They close up to rows 2, 1 and 0 in the
    // same order, and column 1 keeps its holes because the pass is run for column 0 alone.
    Build(level, {"C A", ". B", "B .", ". A", "A .", ". B"});
    drop->fallExistingByCol(0, 1);
    // The grid is final at once, while the pictures are still on their way.
    EXPECT_EQ(Keys(), (std::vector<std::string>{". A", ". B", ". .", "C A", "B .", "A B"}));
    EXPECT_EQ(Piece(2, 0)->candy.State, CandyState::MOVE);
    // C already belongs to row 2 in the grid, but its picture has not left row 5.
    EXPECT_NEAR(Piece(2, 0)->gameObject->localPosition.y, Cell(5, 0).y, 1e-4);
    Settle();
    for (int row = 0; row < 3; ++row) ExpectAtRest(row, 0);
}

TEST_F(GravityTest, AFallingPieceLandsWithABounceAndAHeldPieceStays) {
    LevelPicture level;
    level.obj.assign(3, "@ @");
    level.top = {". T", ". .", ". ."};
    Build(level, {"A B", ". .", ". ."});
    drop->fallExistingByCol(0, 1);
    // The T over B forbids moving down, so this pass leaves B in the top row with two empty cells
    // below it.
    drop->fallExistingByCol(1, 1);
    EXPECT_EQ(Keys(), (std::vector<std::string>{". B", ". .", "A ."}));
    CandyObj* piece = Piece(0, 0);
    // The state turns to NONE on landing, before the bounce is over, which allows the frames below
    // to catch the bounce.
    ASSERT_TRUE(
        Engine::AdvanceUntil([piece] { return piece->candy.State == CandyState::NONE; }, 1.0));
    EXPECT_FALSE(piece->candy.isShake);
    Engine::Step(3);
    // The bounce moves the render child, so the piece's own object can rest at its cell meanwhile.
    EXPECT_GT(piece->render->localPosition.y, 0.0f);
    Engine::Advance(0.3);
    EXPECT_NEAR(piece->render->localPosition.y, 0.0f, 1e-5);
}

TEST_F(GravityTest, RefillOfAnEmptyColumnFeedsItFromAboveInOrder) {
    LevelPicture level;
    level.obj.assign(5, "@ @");
    Build(level, {". A", ". B", ". A", ". B", ". A"});
    drop->AddNewCandyByCol(0, 1);
    // The k-th new candy lands in row k - 1 and starts in row 4 + k: the first goes from row 5 to
    // row 0, the fifth from row 9 to row 4. They all fall five cells and cannot overtake one
    // another.
    for (int k = 1; k <= 5; ++k) {
        CandyObj* piece = Piece(k - 1, 0);
        ASSERT_TRUE(piece) << k;
        EXPECT_EQ(piece->candy.State, CandyState::MOVE);
        EXPECT_NEAR(piece->gameObject->localPosition.y, Cell(4 + k, 0).y, 1e-4) << k;
        EXPECT_NE(CandySpawner::spawn->GetDropTmpKey(k - 1, 0), "ERROR");
    }
    Settle();
    for (int row = 0; row < 5; ++row) ExpectAtRest(row, 0);
}

TEST_F(GravityTest, NewCandiesAreHiddenUntilTheyEnterTheBoard) {
    LevelPicture level;
    level.obj.assign(3, "@ @");
    Build(level, {". A", ". B", ". A"});
    drop->AddNewCandyByCol(0, 1);
    // The third new candy starts highest, in row 5, and ends in the top row, so it is the one to
    // check for being hidden.
    CandyObj* last = Piece(2, 0);
    ASSERT_TRUE(last);
    // Finds a piece's draw item by the address of its sprite, as two pieces may show the same
    // picture.
    auto itemOf = [](const CandyObj* piece) {
        for (const DrawItem& item : Renderer::Collect())
            if (item.sprite == &*piece->render->sprite) return item;
        ADD_FAILURE() << "not drawn";
        return DrawItem{};
    };
    const Camera& camera = Camera::main();
    // Turns a height on the board into a screen pixel through the same parent and camera the
    // pieces are drawn with.
    auto screenY = [&](float boardY) {
        const Vector3 world = CandySpawner::spawn->CandyParent->TransformPoint({0, boardY, 0});
        return camera.WorldToScreenPoint(world).y;
    };
    // Cells are centred on whole multiples of kCell, so the upper edge of row 2 lies at 2.5 cells,
    // or 1.9 units.
    const float topEdge = screenY(2.5f * kCell);
    // Half of a picture 0.7 units high, in pixels; the difference of the two heights is the number
    // of pixels per unit.
    const float halfPicture = 0.35f * (screenY(1) - screenY(0));
    DrawItem above = itemOf(last);
    ASSERT_TRUE(above.clipped);
    EXPECT_NEAR(above.clipMax.y, topEdge, 0.01f);
    // The lower edge of the picture is still above the clip, so no part of it shows.
    EXPECT_GT(above.center.y - halfPicture, above.clipMax.y);
    Settle();
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        DrawItem landed = itemOf(Piece(row, 0));
        // In row 2 the picture reaches 1.52 + 0.35 = 1.87 units, just inside the edge at 1.9.
        EXPECT_LE(landed.center.y + halfPicture, landed.clipMax.y + 0.01f);
        EXPECT_GE(landed.center.y - halfPicture, landed.clipMin.y);
    }
}

TEST_F(GravityTest, APieceTakenOnItsWayDownKeepsItsRemovalWhenItArrives) {
    LevelPicture level;
    level.obj.assign(3, "@ @");
    Build(level, {"A B", ". A", ". B"});
    drop->fallExistingByCol(0, 1);
    CandyObj* piece = Piece(0, 0);
    // Marked while still falling, as a skill hitting a moving piece would do. The landing must not
    // put the state back to NONE, or the removal would be lost.
    piece->candy.State = CandyState::REMOVING;
    // Longer than the fall of two cells, which takes about 0.33 s.
    Engine::Advance(0.5);
    EXPECT_EQ(piece->candy.State, CandyState::REMOVING);
    EXPECT_FALSE(piece->candy.isShake);
    // Arriving does not make a piece that is being removed touchable again.
    EXPECT_FALSE(piece->gameObject->touch->enabled);
}

// The length of each kind of motion over a given distance, read from the running tween.
struct MotionCase {
    // The kind of motion, passed on to DropTo: 1 is a plain fall, 2 a diagonal step, 5 a door and
    // 6 a belt; 3 and 4 are quicker straight moves.
    int type;
    int fromRow, fromCol;  // picture start
    float seconds;
};

class MotionTimeTest : public GravityTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(MotionTimeTest, DurationOfTheMotion) {
    const MotionCase& m = GetParam();
    LevelPicture level;
    level.obj.assign(9, "@ @");
    std::vector<std::string> pieces(9, ". .");
    pieces[8] = "A .";
    Build(level, pieces);
    CandyObj* piece = Piece(0, 0);
    // The piece belongs to (0, 0) and just its picture is moved away, so the distance to DropTo's
    // target is the one the case names.
    piece->gameObject->localPosition = Cell(m.fromRow, m.fromCol);
    piece->DropTo(0, 0, m.type, 1);
    EXPECT_NEAR(DropTime(0, 0), m.seconds, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Types, MotionTimeTest,
    ::testing::Values(MotionCase{1, 1, 0, 0.234f},                   // one cell: n = 1
                      MotionCase{1, 2, 0, 0.330926f},                // 1.52: n = 2
                      MotionCase{1, 4, 0, 0.468f},                   // 3.04: n = 4
                      MotionCase{1, 5, 0, 0.523239f},                // 3.80: n = 5
                      MotionCase{1, 8, 0, 0.661852f},                // 6.08: n = 8
                      MotionCase{1, 9, 0, 0.702f},                   // 6.84: n = 9
                      MotionCase{2, 1, 1, 0.1421963f},               // one diagonal step
                      MotionCase{3, 1, 0, 0.147744f},                // short: stretched by 1.2
                      MotionCase{3, 2, 0, 0.2462400f},               // two cells
                      MotionCase{4, 1, 0, 0.1329696f},               // 0.9 d, stretched
                      MotionCase{4, 2, 0, 0.2216160f},               // two cells
                      MotionCase{5, 3, 0, 0.12074767f},              // doors, whatever the way
                      MotionCase{6, 1, 0, 0.9f * 0.552f * kCell}));  // belts

TEST(FallGridNumber, DistanceClassesAtTheirEdges) {
    const std::pair<float, int> cases[] = {
        {0.0f, 1},  {0.99f, 1}, {1.0f, 2}, {2.99f, 3}, {3.0f, 4}, {3.49f, 4}, {3.5f, 5},
        {4.99f, 6}, {5.0f, 7},  {5.5f, 8}, {6.49f, 8}, {6.5f, 9}, {20.0f, 9}};
    for (auto [d, n] : cases) EXPECT_EQ(CandyObjAnim::CheckFallGridNum(d), n) << d;
}

TEST_F(GravityTest, AFenceOnALowerEdgeStopsFallsAndRefill) {
    LevelPicture level;
    level.obj.assign(4, "@ @");
    // Row 2 of column 0 is fenced below.
    level.top = {". .", "SZ1#0#0100# .", ". .", ". ."};
    // B stands on the fence in row 2 and cannot fall, and A rests on B. The two cells below stay
    // empty because the refill cannot pass the fence either.
    Build(level, {"A B", "B A", ". B", ". A"});
    drop->fallExistingByCol(0, 1);
    drop->AddNewCandyByCol(0, 1);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"A B", "B A", ". B", ". A"}));
}

TEST_F(GravityTest, APieceComesToRestOnAFenceBelowIt) {
    LevelPicture level;
    level.obj.assign(3, "@ @");
    // The first of the four digits closes the upper edge of (0, 0), so A falls from row 2 and
    // stops in row 1.
    level.top = {". .", ". .", "SZ1#0#1000# ."};
    Build(level, {"A B", ". A", ". B"});
    drop->fallExistingByCol(0, 1);
    EXPECT_EQ(Keys(), (std::vector<std::string>{". B", "A A", ". B"}));
}

TEST_F(GravityTest, HeldColumnIsFedDiagonallyAndTheSourceColumnClosesAtOnce) {
    LevelPicture level;
    level.obj.assign(3, "@ @");
    level.top = {". .", ". T", ". ."};
    // T holds D in (1, 1), so the hole at (0, 1) cannot be filled from straight above and has to
    // be fed from column 0.
    Build(level, {"C .", "B D", "A ."});
    drop->Drop(1);
    // B slid from the upper left into the hole under the held D; C fell after it and a new
    // candy came into the top of the source column.
    EXPECT_EQ(Piece(0, 1)->candy.Key, "B");
    EXPECT_TRUE(Piece(0, 1)->candy.binclinedDrop);
    // The time of one diagonal step, type 2 in the table of motions.
    EXPECT_NEAR(DropTime(0, 1), 0.1421963f, 1e-5);
    EXPECT_EQ(Piece(1, 0)->candy.Key, "C");
    // The source column closes with motion type 4, about 0.133 s for a cell, instead of the 0.234
    // s of a plain fall.
    EXPECT_NEAR(DropTime(1, 0), 0.1329696f, 1e-5);
    ASSERT_TRUE(Piece(2, 0));
    EXPECT_NEAR(DropTime(2, 0), 0.1329696f, 1e-5);
    EXPECT_EQ(Piece(1, 1)->candy.Key, "D");
    Settle();
    ExpectAtRest(0, 1);
    ExpectAtRest(1, 0);
    ExpectAtRest(2, 0);
}

// B at the upper left slides into the hole under the stone, across then down or down then across;
// fences (upper, lower, left, right side of a cell) close one way or both.
TEST_F(GravityTest, ADiagonalSlideNeedsOneOfItsTwoRoutesOpen) {
    struct Case {
        const char* name;
        const char* source;  // fences of (1, 0), B's cell
        const char* stone;   // of (1, 1)
        const char* below;   // of (0, 0)
        const char* hole;    // of (0, 1)
        bool slides;
    };
    // A fence on either side of a shared edge closes it: the source's right and the stone's left
    // block the same step. With "0101" at the source, both its way down and its way right are
    // closed, so B stays. With "0001" it can still go down past (0, 0) and then across.
    const Case cases[] = {
        {"no fence", "0000", "0000", "0000", "0000", true},
        {"across closed at the source", "0001", "0000", "0000", "0000", true},
        {"across closed at the stone", "0000", "0010", "0000", "0000", true},
        {"down closed at the stone", "0000", "0100", "0000", "0000", true},
        {"down closed at the source", "0100", "0000", "0000", "0000", true},
        {"across closed below", "0000", "0000", "0001", "0000", true},
        {"down closed below", "0000", "0000", "1000", "0000", true},
        {"both closed at the source", "0101", "0000", "0000", "0000", false},
        {"both closed around the hole", "0000", "0100", "0000", "0010", false},
        {"both closed at the hole", "0000", "0000", "0000", "1010", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case needs a board of its own, so the fixture is set up and torn down inside the
        // loop, in addition to the calls around the whole test.
        SetUp();
        auto fence = [](const char* sides) { return std::string("SZ1#0#") + sides + "#"; };
        LevelPicture level;
        level.obj.assign(2, "@ @");
        level.top = {fence(k.source) + " " + fence(k.stone), fence(k.below) + " " + fence(k.hole)};
        // The stone does not fall and A blocks the way straight down, which leaves the diagonal as
        // B's one possible move.
        Build(level, {"B ST", "A ."});
        // Runs the diagonal pass alone, so no fall or refill can fill the hole instead.
        drop->DropFunctionMerge2();
        CandyObj* slid = Piece(0, 1);
        EXPECT_EQ(slid && slid->candy.Key == "B", k.slides);
        TearDown();
    }
}

TEST_F(GravityTest, EitherUpperNeighbourMaySlideFirst) {
    int fromLeft = 0;
    constexpr int kTries = 40;
    for (unsigned seed = 1; seed <= kTries; ++seed) {
        SetUp();
        // Has to follow SetUp, which seeds with 7; the other way round, every try would draw the
        // same side.
        Random::Seed(seed);
        LevelPicture level;
        level.obj.assign(2, "@ @ @");
        Build(level, {"B ST C", "A . A"});
        drop->DropFunctionMerge2();
        ASSERT_TRUE(Piece(0, 1)) << seed;
        fromLeft += Piece(0, 1)->candy.Key == "B";
        TearDown();
    }
    // An even choice gives about 20 of 40, with a standard deviation near 3. The limits of 10 and
    // 30 catch a fixed preference without asking for an exact share.
    EXPECT_GT(fromLeft, kTries / 4);
    EXPECT_LT(fromLeft, kTries * 3 / 4);
}

TEST_F(GravityTest, TheSlideWaitsForAPieceThatWillFallToTheUpperNeighbour) {
    struct Case {
        const char* name;
        const char* topLeft;  // ground of (4, 0)
        bool waits;
    };
    // The cells under the held D need feeding from column 0. In the first case E can still fall
    // into the empty (3, 0) and slide from there, so the pass holds back. In the second there is
    // no cell at (4, 0), nothing will come, and C slides from (2, 0) to (1, 1).
    for (const Case& k : {Case{"fed from above", ".", true}, Case{"nothing above", "N", false}}) {
        SCOPED_TRACE(k.name);
        SetUp();
        LevelPicture level;
        level.obj.assign(5, "@ @");
        // N in the ground takes the cell away altogether, which differs from a cell that is merely
        // empty.
        level.sub = {std::string(k.topLeft) + " .", ". .", ". .", ". .", ". ."};
        level.top = {". .", ". T", ". .", ". .", ". ."};
        const std::string top = k.waits ? "E ." : ". .";
        Build(level, {top, ". D", "C .", "B .", "A ."});
        drop->DropFunctionMerge2();
        EXPECT_EQ(Piece(1, 1) != nullptr, !k.waits);
        EXPECT_EQ(Piece(2, 0) == nullptr, !k.waits);
        TearDown();
    }
}

TEST_F(GravityTest, DoorTakesTheEntranceOfTheLowerColumnFirstWithoutABounce) {
    LevelPicture level;
    level.obj.assign(3, "@ @ @");
    // Both entrances, at (0, 0) and (0, 2), carry the same number as the exit at (2, 1), so both
    // could serve it.
    level.top = {". O#1#0# .", ". . .", "I#1#0# . I#1#0#"};
    Build(level, {"C . E", "B A D", "A B C"});
    drop->Drop(1);
    CandyObj* piece = Piece(2, 1);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->candy.Key, "A");
    // The piece at the other entrance stays, which shows that the exit was served once, from the
    // lower column.
    EXPECT_EQ(Piece(0, 2)->candy.Key, "C");
    EXPECT_NEAR(DropTime(2, 1), 0.12074767f, 1e-7);
    // It comes out of the exit rather than flying over from the entrance.
    EXPECT_NEAR(piece->gameObject->localPosition.y, Cell(3, 1).y, 1e-4);
    // The entrance's column closed up at once.
    EXPECT_EQ(Piece(0, 0)->candy.Key, "B");
    EXPECT_EQ(Piece(0, 0)->candy.State, CandyState::MOVE);
    // The length of the door motion plus one frame at 60 frames a second, so that the landing has
    // been handled.
    Engine::Advance(0.12074767 + 1.0 / 60);
    EXPECT_EQ(piece->candy.State, CandyState::NONE);
    EXPECT_FALSE(piece->candy.isShake);
    // A plain fall would lift the picture within these frames, as the landing test above shows.
    for (int i = 0; i < 10; ++i) {
        Engine::Step();
        EXPECT_NEAR(piece->render->localPosition.y, 0.0f, 1e-6);
    }
}

struct DropKeyCase {
    const char* dropKey;
    // True if the cell must give its drop key each time, false if its new candies are drawn from
    // the level's spawn keys.
    bool fixed;
};

class DropKeyTest : public GravityTest, public ::testing::WithParamInterface<DropKeyCase> {};

TEST_P(DropKeyTest, NewCandiesOfTheCell) {
    LevelPicture level;
    level.obj.assign(3, "@ @");
    // Written to text row 0, so the drop key belongs to (2, 0), the one empty cell of the board.
    level.obj[0] = std::string("@#@#0#") + GetParam().dropKey + "# @";
    level.spawn = {"A", "B", "C"};
    Build(level, {". A", "A B", "B A"});
    std::set<std::string> keys;
    for (int i = 0; i < 12; ++i) {
        drop->AddNewCandyByCol(0, 1);
        ASSERT_TRUE(Piece(2, 0));
        keys.insert(Piece(2, 0)->candy.Key);
        // The record of dropped keys is cleared and the piece taken off, so the next round finds
        // the cell empty and makes a new candy again.
        CandySpawner::spawn->ClearCandyDropObjArray();
        Piece(2, 0)->RemoveFromList(2, 0);
    }
    if (GetParam().fixed) {
        EXPECT_EQ(keys, std::set<std::string>{GetParam().dropKey});
    } else {
        // "G" and "@" are no fixed keys here: the candy is drawn, so twelve rounds must show more
        // than one colour, all of them from the spawn list.
        EXPECT_GT(keys.size(), 1u);
        for (const auto& key : keys) EXPECT_TRUE(key == "A" || key == "B" || key == "C") << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, DropKeyTest,
                         ::testing::Values(DropKeyCase{"D", true}, DropKeyCase{"G", false},
                                           DropKeyCase{"@", false}));

TEST_F(GravityTest, ScriptedDropsComeBeforeTheDropKey) {
    LevelPicture level;
    level.obj.assign(4, "@#@#0#D# @");
    Build(level, {". A", ". B", ". A", ". B"});
    // Columns are numbered from 1 in the script, so this feeds column 0 of the grid.
    LevelManager::SaveListLevel("B|C", 1);
    drop->AddNewCandyByCol(0, 1);
    // New candies are made from the bottom up: rows 0 and 1 use up the script with B and C, then
    // rows 2 and 3 fall back to the drop key D.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"D A", "D B", "C A", "B B"}));
    EXPECT_EQ(CandySpawner::spawn->GetKeyFromData(1), "");
}

// With three colours a run of four can only be forced when all ten draws fail, which is logged.
TEST_F(GravityTest, NewCandiesMakeNoRunOfFourUnlessTheDrawsRunOut) {
    LevelPicture level;
    level.obj.assign(9, "@ @ @ @ @ @");
    level.spawn = {"A", "B", "C"};
    int quietBoards = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        SetUp();
        Random::Seed(seed);
        Build(level, std::vector<std::string>(9, ". . . . . ."));
        // Made anew for each board, so that a message from an earlier seed does not excuse this
        // one.
        LogCapture log;
        drop->Drop(1);
        const auto& grid = CandySpawner::spawn->CandyObjArray;
        // True if the cell and the three after it in direction (dr, dc) have the same key. The
        // caller makes sure that the last of them is on the board.
        auto same = [&](int r, int c, int dr, int dc) {
            for (int i = 1; i < 4; ++i)
                if (grid[r][c]->candy.Key != grid[r + i * dr][c + i * dc]->candy.Key) return false;
            return true;
        };
        int runs = 0;
        for (int r = 0; r < 9; ++r) {
            for (int c = 0; c < 6; ++c) {
                ASSERT_TRUE(grid[r][c]);
                // The bounds are tested first, and && keeps same from reading past the grid.
                runs += (r + 3 < 9 && same(r, c, 1, 0)) + (c + 3 < 6 && same(r, c, 0, 1));
            }
        }
        // The text has two spaces and must match the logged one exactly. Once it appears, a run
        // was let through on purpose and the board is not judged.
        if (!log.Contains("Create  10+")) {
            EXPECT_EQ(runs, 0);
            ++quietBoards;
        }
    }
    // Keeps the test meaningful: if most boards logged the message, the check for runs would
    // hardly be made.
    EXPECT_GE(quietBoards, 15);
}

TEST_F(GravityTest, ARunOfFourThatCannotBeAvoidedIsLogged) {
    LevelPicture level;
    level.obj.assign(5, "@ @");
    level.spawn = {"A"};
    Build(level, {". B", ". C", ". B", ". C", ". B"});
    LogCapture log;
    drop->AddNewCandyByCol(0, 1);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"A B", "A C", "A B", "A C", "A B"}));
    int logged = 0;
    for (const auto& line : log.lines) logged += line == "Create  10+";
    // With A as the sole spawn key, the fourth and the fifth new candy each complete a run of four
    // with the three below, so two messages are due. The keys are placed all the same.
    EXPECT_EQ(logged, 2);
}

TEST_F(GravityTest, AfterAWinNewCandiesAreDrawnFromAllSixColours) {
    LevelPicture level;
    level.obj.assign(9, "@ @ @ @");
    // One spawn key makes the change visible, since without the win flag every new candy would be
    // A.
    level.spawn = {"A"};
    Build(level, std::vector<std::string>(9, ". . . ."));
    // Raised after Build so that the level is laid as usual and just the drop sees a won level.
    PassLevel::isWinFlag = true;
    drop->Drop(1);
    std::set<std::string> keys;
    for (const auto& line : CandySpawner::spawn->CandyObjArray)
        for (const auto& piece : line) keys.insert(piece->candy.Key);
    EXPECT_GT(keys.size(), 3u);
    for (const auto& key : keys) EXPECT_TRUE(key.size() == 1 && key[0] >= 'A' && key[0] <= 'F');
}

// A cake goes to the first new candy of a cell with no plain ground between it and the top row.
TEST_F(GravityTest, ACakeOwedTakesThePlaceOfOneNewCandy) {
    LevelPicture level;
    level.obj.assign(3, "@ @");
    Build(level, {". A", ". B", ". A"});
    RemoveControlle::Controlle->addDangao = 1;
    drop->AddNewCandyByCol(0, 1);
    EXPECT_EQ(RemoveControlle::Controlle->addDangao, 0);
    EXPECT_NE(Piece(0, 0)->candy.Key, "DG");
    // Candies are made from the bottom up. Row 0 still has row 1 between itself and the top row 2,
    // so it is passed over; row 1 has nothing between and takes the cake. The count is then zero
    // and row 2 gets a usual candy.
    EXPECT_EQ(Piece(1, 0)->candy.Key, "DG");
    EXPECT_NE(Piece(2, 0)->candy.Key, "DG");
}

TEST_F(GravityTest, AScriptedKeyWinsOverTheCakeWhichIsSpentAllTheSame) {
    LevelPicture level;
    level.obj.assign(2, "@ @");
    Build(level, {". A", ". B"});
    RemoveControlle::Controlle->addDangao = 1;
    LevelManager::SaveListLevel("B", 1);
    drop->AddNewCandyByCol(0, 1);
    // With two rows, the cell at the bottom would be due the cake at once, but the scripted B goes
    // first. The debt is cleared even so, and the next candy does not get the cake instead.
    EXPECT_EQ(Piece(0, 0)->candy.Key, "B");
    EXPECT_NE(Piece(1, 0)->candy.Key, "DG");
    EXPECT_EQ(RemoveControlle::Controlle->addDangao, 0);
}

TEST_F(GravityTest, TheTickHoldsWhileAnEffectHoldsTheBoard) {
    LevelPicture level;
    level.obj.assign(2, "@ @");
    Build(level, {". A", "B C"});
    // The two holds are raised one after the other, each with the other one down, so that each is
    // shown to stop the tick by itself.
    GameLogic::action->mGameState = GameState::WAITREMOVE;
    drop->DropAndSpawn();
    // A held tick still reports its drop as ended, although the hole at (1, 0) is open.
    EXPECT_TRUE(drop->isDropEnd);
    EXPECT_FALSE(Piece(1, 0));
    GameLogic::action->mGameState = GameState::NONE;
    PassLevel::isRestChange = true;
    drop->DropAndSpawn();
    EXPECT_FALSE(Piece(1, 0));
    PassLevel::isRestChange = false;
    drop->DropAndSpawn();
    EXPECT_TRUE(Piece(1, 0));
}

TEST_F(GravityTest, AMoveEndsWithTheAfterMovePhaseOnceTheBoardIsStill) {
    LevelPicture level;
    level.obj.assign(3, "@ @");
    Build(level, {"A B", ". A", ". B"});
    GameLogic::action->isUserMove = true;
    drop->DropAndSpawn();
    // The tick takes up the move and clears the mark at once, while the after-move phase has to
    // wait until A has landed.
    EXPECT_FALSE(GameLogic::action->isUserMove);
    EXPECT_FALSE(drop->isUserTransfer);
    bool sawPhase = false;
    // Leaves as soon as the phase has been seen to begin and end, or after 120 frames, which are
    // two seconds at 60 a second.
    for (int frame = 0; frame < 120 && !(sawPhase && !drop->nowUserTransfer); ++frame) {
        // The game's tick is switched off by Build, so it is called here on every third frame.
        if (frame % 3 == 0) drop->DropAndSpawn();
        sawPhase = sawPhase || drop->nowUserTransfer;
        Engine::Step();
    }
    EXPECT_TRUE(sawPhase);
    EXPECT_FALSE(drop->nowUserTransfer);
    EXPECT_FALSE(drop->isUserTransfer);
    EXPECT_TRUE(drop->isCanMove(true));
}

TEST_F(GravityTest, ASwapTakesOneCellAtTheAnimationSpeed) {
    LevelPicture level;
    level.obj.assign(1, "@ @");
    Build(level, {"A B"});
    CandyObjAnim* anim = Piece(0, 0)->candyObjAnim;
    // Differs from the length of the move below: that one comes from 0.78 times the distance
    // divided by the speed, 0.78 * 0.76 / 4 = 0.148 s.
    EXPECT_NEAR(anim->GetOneTime(), 0.17f, 1e-6);
    anim->MoveTo(Cell(0, 1));
    EXPECT_EQ(Piece(0, 0)->candy.State, CandyState::MOVE);
    Engine::Advance(0.78 * kCell / 4 + 1.0 / 60);
    EXPECT_EQ(Piece(0, 0)->candy.State, CandyState::NONE);
    EXPECT_NEAR(Piece(0, 0)->gameObject->localPosition.x, Cell(0, 1).x, 1e-5);
}

TEST_F(GravityTest, BouncesGoOutAndComeBackToRest) {
    LevelPicture level;
    level.obj.assign(1, "@ @");
    Build(level, {"A B"});
    CandyObjAnim* anim = Piece(0, 0)->candyObjAnim;
    GameObject* picture = Piece(0, 0)->render;
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind);
        // Both kinds lead to the right: the first towards the neighbour's cell, the second by the
        // direction number 4.
        Tween bounce = kind == 0 ? anim->Exchange(Cell(0, 0), Cell(0, 1), true)
                                 : anim->Exchange2(Cell(0, 0), 4, false);
        EXPECT_NEAR(bounce.Duration(), 0.18f, 1e-6);
        // Four frames are about 0.067 s, still on the way out, which ends at 0.09 s.
        Engine::Step(4);
        EXPECT_GT(picture->localPosition.x, 0.0f);
        Engine::Advance(0.2);
        EXPECT_FALSE(bounce.IsActive());
        // The picture must be exactly back at its own place and size, or the errors would add up
        // over repeated bounces.
        EXPECT_NEAR(picture->localPosition.x, 0.0f, 1e-6);
        EXPECT_NEAR(picture->localScale.x, 1.0f, 1e-6);
    }
}

TEST_F(GravityTest, TheSwapMoveOfAPieceTakesItsTimeFromItsAnimationSpeed) {
    LevelPicture level;
    level.obj.assign(1, "@ @");
    Build(level, {"A B"});
    CandyObj* piece = Piece(0, 0);
    // Half the speed of the swap above, so one cell takes 0.78 * 0.76 / 2 = 0.296 s. The state is
    // read 0.02 s before and 0.02 s after that.
    piece->candyObjAnim->speed = 2;
    piece->MoveTo(Cell(0, 1));
    Engine::Advance(0.78 * kCell / 2 - 0.02);
    EXPECT_EQ(piece->candy.State, CandyState::MOVE);
    Engine::Advance(0.04);
    EXPECT_EQ(piece->candy.State, CandyState::NONE);
    EXPECT_NEAR(piece->gameObject->localPosition.x, Cell(0, 1).x, 1e-5);
}

// The refused swap and the fence bump: out in 0.09 s growing to 1.7, back in 0.09 s, then idle.
TEST_F(GravityTest, PieceBouncesPulseOutAndBack) {
    struct Case {
        const char* name;
        // Starts the bounce; other is the neighbour to the right, which the fence cases do not
        // use.
        void (*start)(CandyObj* piece, CandyObj* other);
        Vector3 peak;  // the picture's offset at the turn
        bool raised;   // drawn above the neighbours meanwhile
    };
    // A refused swap goes the full way to the neighbour's cell, while a bump against a fence moves
    // 0.1 units towards it. Direction 1 is up and 3 is left.
    const Case cases[] = {
        {"refused swap",
         [](CandyObj* p, CandyObj* o) { p->SetBackAnimation(o); },
         {kCell, 0, 0},
         false},
        {"fence up", [](CandyObj* p, CandyObj*) { p->SetBackAnimation2(1); }, {0, 0.1f, 0}, true},
        {"fence left",
         [](CandyObj* p, CandyObj*) { p->SetBackAnimation2(3); },
         {-0.1f, 0, 0},
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        LevelPicture level;
        level.obj.assign(1, "@ @");
        Build(level, {"A B"});
        CandyObj* piece = Piece(0, 0);
        GameObject* picture = piece->render;
        // Remembered before the start, because a raised piece must be put back to this order when
        // it is idle again.
        const int order = picture->sortingOrder;
        k.start(piece, Piece(0, 1));
        EXPECT_EQ(piece->candy.State, CandyState::MOVE);
        EXPECT_EQ(picture->sortingOrder > order, k.raised);
        float topScale = 1;
        Vector3 farthest;
        // Twelve frames are 0.2 s and cover the whole bounce of 0.18 s.
        for (int frame = 0; frame < 12; ++frame) {
            Engine::Step();
            // The largest scale marks the turn, and the offset is taken in the same frame. The
            // turn at 0.09 s lies between frames 5 and 6, so the sampled peak falls a little short
            // of 1.7, hence the wide tolerance.
            if (picture->localScale.x > topScale) {
                topScale = picture->localScale.x;
                farthest = picture->localPosition;
            }
        }
        EXPECT_NEAR(topScale, 1.7f, 0.02f);
        EXPECT_NEAR(farthest.x, k.peak.x, 0.01f);
        EXPECT_NEAR(farthest.y, k.peak.y, 0.01f);
        EXPECT_EQ(piece->candy.State, CandyState::NONE);
        EXPECT_NEAR(picture->localScale.x, 1.0f, 1e-6);
        EXPECT_NEAR(picture->localPosition.magnitude(), 0.0f, 1e-6);
        EXPECT_EQ(picture->sortingOrder, order);
        TearDown();
    }
}

TEST_F(GravityTest, ShakeFlagsLastAsLongAsTheirShake) {
    LevelPicture level;
    level.obj.assign(1, "@");
    Build(level, {"A"});
    CandyObjAnim* anim = Piece(0, 0)->candyObjAnim;
    // Set to a length unlike the 0.15 s of the other shakes, so the test shows that FourShake
    // takes its time from this field.
    anim->fourShakeDur = 0.5f;
    struct Case {
        void (CandyObjAnim::*shake)();
        bool CandyObjAnim::*flag;
        double lasts;
    };
    // Two shakes share the flag onShaking, so each has to be over before the next one starts; the
    // checks at the end of the loop see to that.
    for (const Case& k : {Case{&CandyObjAnim::CCChake, &CandyObjAnim::onShaking, 0.15},
                          Case{&CandyObjAnim::EndLine, &CandyObjAnim::onShaking, 0.15},
                          Case{&CandyObjAnim::FourShake, &CandyObjAnim::IsFouronShaking, 0.5}}) {
        (anim->*k.shake)();
        EXPECT_TRUE(anim->*k.flag);
        // The flag is read 0.05 s before the expected end and again 0.05 s after it.
        Engine::Advance(k.lasts - 0.05);
        EXPECT_TRUE(anim->*k.flag);
        Engine::Advance(0.1);
        EXPECT_FALSE(anim->*k.flag);
        EXPECT_NEAR(Piece(0, 0)->render->localPosition.x, 0.0f, 1e-6);
    }
}

TEST_F(GravityTest, TheRemovalLookEndsWithThePieceOffTheBoard) {
    LevelPicture level;
    level.obj.assign(1, "@ @");
    Build(level, {"A B"});
    CandyObj* piece = Piece(0, 0);
    // PlayRemove is called directly, so the state that goes with a removal is set by hand.
    piece->candy.State = CandyState::REMOVING;
    piece->candyObjAnim->PlayRemove();
    // The piece keeps its cell while the look is running; the slot is emptied at its end.
    EXPECT_EQ(Piece(0, 0), piece);
    Engine::Advance(0.1);
    EXPECT_FALSE(Piece(0, 0));
    EXPECT_TRUE(Piece(0, 1));
}

TEST_F(GravityTest, TheWrappedBlastPushesItsNeighboursAwayAndBack) {
    LevelPicture level;
    level.obj.assign(1, "@ @ @");
    Build(level, {"A B C"});
    CandyObj* right = Piece(0, 2);
    // The first argument is the centre of the blast. Each listed piece is pushed away from it: the
    // left one to negative x, the right one to positive x.
    Piece(0, 1)->candyObjAnim->PlayBomb1(Cell(0, 1), {Piece(0, 0), right});
    // MOVING is a state apart from MOVE, which marks falls and swaps.
    EXPECT_EQ(right->candy.State, CandyState::MOVING);
    Engine::Step(6);
    EXPECT_GT(right->render->localPosition.x, 0.0f);
    EXPECT_LT(Piece(0, 0)->render->localPosition.x, 0.0f);
    Engine::Advance(0.2);
    EXPECT_EQ(right->candy.State, CandyState::NONE);
    EXPECT_NEAR(right->render->localPosition.x, 0.0f, 1e-6);
}

TEST_F(GravityTest, ALandingThatCompletesALineRemovesIt) {
    LevelPicture level;
    level.obj.assign(3, "@ @ @");
    Build(level, {"B C A", "C B .", "A A ."});
    // Build holds back the match pass by setting this flag; it is released here because the
    // landing is meant to find the line.
    RemoveControlle::Controlle->isChange = false;
    CandyObj* faller = Piece(2, 2);
    drop->fallExistingByCol(2, 1);
    ASSERT_EQ(Piece(0, 2), faller);
    // In the grid the three A are already side by side, but the line must wait for the picture of
    // the third to land.
    EXPECT_NE(Piece(0, 0)->candy.State, CandyState::REMOVING);
    // Waits for the end of MOVE rather than for NONE, since the landing can turn the piece to
    // REMOVING in the same step.
    ASSERT_TRUE(
        Engine::AdvanceUntil([faller] { return faller->candy.State != CandyState::MOVE; }, 1.0));
    for (int col = 0; col < 3; ++col) {
        CandyObj* piece = Piece(0, col);
        ASSERT_TRUE(piece) << col;
        EXPECT_EQ(piece->candy.State, CandyState::REMOVING) << col;
    }
    // The C above the line is no part of it and must be left alone.
    EXPECT_EQ(Piece(1, 0)->candy.State, CandyState::NONE);
}
