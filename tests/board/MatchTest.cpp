/*
 * Plays small candy boards through the engine's simulated frames and checks the rules of swapping,
 * matching, removing and settling. A test draws its board as rows of text, the last string being
 * row 0, opens it with Play, then either drives the pointer with Drag and Release or calls the
 * match pass and RuleChecker directly. Results are read from piece keys and states, the move
 * counters and the target counters. Much of the game's state is static, so the fixture sets it up
 * anew per test, and tests that loop over several boards rebuild theirs. Simulated time matters
 * throughout: keys can change at once while pieces, counters and sounds follow over later frames.
 */
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "board/BarrierObj.h"
#include "board/BoardGrid.h"
#include "board/BoardRest.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/DropController.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "board/OrientationType.h"
#include "board/RemoveControlle.h"
#include "board/SkillLevel.h"
#include "board/TopObj.h"
#include "board/TopSpawner.h"
#include "level/CalcScore.h"
#include "level/DataError.h"
#include "level/DataManager.h"
#include "level/Guide.h"
#include "level/LevelManager.h"
#include "level/ObjType.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "play/Bubble.h"
#include "play/GamePanelUI.h"
#include "play/PassLevel.h"
#include "profile/SoundController.h"
#include "tests/board/BoardFixture.h"
#include "ui/UIManager.h"

namespace {

// Fills the cells marked "." with a two-colour checkerboard, which holds no line of its own but
// always a move, so that the first fill accepts the board and only the written pieces match.
std::vector<std::string> WithFiller(const std::vector<std::string>& picture) {
    // Rows are drawn top first but counted from the bottom. In a picture of four strings, index 0
    // is row 3 and index 3 is row 0, so row 0 fills as "B C B C" and row 1 as "C B C B".
    std::vector<std::string> rows;
    const int height = static_cast<int>(picture.size());
    for (int i = 0; i < height; ++i) {
        const int row = height - 1 - i;
        // Cells are split at whitespace, so a cell code may be as long as it likes but must not
        // hold a space.
        std::istringstream cells(picture[i]);
        std::string out;
        int col = 0;
        for (std::string cell; cells >> cell; ++col) {
            if (!out.empty()) out += ' ';
            // Only a bare "." is filled. Other codes pass through untouched, and they still
            // advance the column, so the checkerboard keeps its phase on both sides of them.
            out += cell == "." ? ((row + col) % 2 ? "C" : "B") : cell;
        }
        rows.push_back(out);
    }
    return rows;
}

}  // namespace

// A case of a table prints as its name, so test listings read the same from build to build.
template <class Case>
requires requires(const Case& c) {
    // Any type with a name that converts to string_view qualifies, so a new case struct prints
    // properly without an overload of its own.
    std::string_view(c.name);
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the global namespace
// beside the case structs. Without it the fallback dumps the object's bytes, pointers included.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Kinds and states print as their numbers in failure messages.
static void PrintTo(SkillType skill, std::ostream* os) {
    *os << "SkillType " << static_cast<int>(skill);
}
// Found through CandyState's own namespace as well; without the overload a failed EXPECT_EQ on a
// state would be harder to tell from other numbers in the log.
static void PrintTo(CandyState state, std::ostream* os) {
    *os << "CandyState " << static_cast<int>(state);
}

// The name generator of INSTANTIATE_TEST_SUITE_P for tables of named cases.
constexpr auto kCaseName = [](const auto& info) { return std::string(info.param.name); };

// Every one of the four swaps of the "A" at (2, 2) makes a line; each brings a different key
// into (2, 2), so the key there names the neighbour the drag chose.
const std::vector<std::string> kFourWays = {
    "B C D A B", "A A B A C", "C E A D B", "D A C A A", "E A D B C",
};

// Shared base of the tests here: it opens boards, turns cells into screen positions and reads back
// keys and target counts. Rows and columns are passed in that order everywhere.
class MatchTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        // The game's own piece tables: the rules read their flags (sounds, neighbour effects,
        // next levels, shields) as the game ships them.
        LoadPieceTables();
        DataManager::initKeyCache();
        // Several tests end with the finger still down, since Drag does not lift it, so the
        // pointer is reset before the next board opens.
        Input::Reset();
    }

    // The picture is filled with the checkerboard before it is played, so a test names just the
    // cells it cares about. The default target of ten "A" serves tests that do not look at
    // targets.
    void Start(const std::vector<std::string>& picture, const std::vector<std::string>& top = {},
               const std::vector<LevelManager::LevelObject>& targets = {{"A", 10}}) {
        LevelPicture level;
        level.obj = WithFiller(picture);
        level.top = top;
        level.targets = targets;
        // ASSERT_ macros return from the enclosing function, so this helper has to return void,
        // and a failure here ends the helper rather than the test that called it.
        ASSERT_TRUE(Play(level));
        // The first frames open the board to the player.
        Engine::Step(2);
        // Set after Play and the opening frames so that it is the value the test sees; the tests
        // compare against 20 for no move spent and 19 for one.
        LevelManager::iNowMove = 20;
    }

    // kFourWays as it stands, opened to the player with moves to spend.
    void StartFourWays(const std::vector<std::string>& top = {}) {
        // The board is used without filler because its full layout matters. Dragging the centre
        // "A" right, for example, puts it in column 3 between the "A"s of rows 4, 3 and 1, a line
        // of four.
        LevelPicture level;
        level.obj = kFourWays;
        level.top = top;
        ASSERT_TRUE(Play(level));
        Engine::Step(2);
        LevelManager::iNowMove = 20;
    }

    // Follows the piece now on the cell, so the answer shifts while that piece is moving or after
    // a swap has put another there. The cell must hold a piece.
    Vector3 ScreenOf(int row, int col) const {
        return Camera::main().WorldToScreenPoint(Piece(row, col)->gameObject->position());
    }

    // Presses on the cell, drags by (dx, dy) screen pixels and keeps the finger down.
    void Drag(int row, int col, float dx, float dy) {
        // The position is read before the press, so the later move is an exact offset from the
        // pressed point whatever the piece does in between.
        const Vector3 at = ScreenOf(row, col);
        Input::PointerDown(at.x, at.y);
        // A frame has to pass between press and move, so that the input sees the press at its own
        // point first and then the distance dragged.
        Engine::Step(1);
        Input::PointerMove(at.x + dx, at.y + dy);
        Engine::Step(1);
    }

    // Lifting the finger needs a frame of its own too; without it a following press could merge
    // with the one being released.
    void Release() {
        Input::PointerUp(0, 0);
        Engine::Step(1);
    }

    // Returns a reference into the piece, so copy the key before anything that may remove or
    // replace the piece.
    const std::string& KeyAt(int row, int col) const { return Piece(row, col)->candy.Key; }

    // Targets of each key with more pieces than a case removes, so every report counts.
    static std::vector<LevelManager::LevelObject> Plenty(std::initializer_list<const char*> keys) {
        // Counters run down from kPlenty, which is why Collected can turn what is left into the
        // number of pieces counted.
        std::vector<LevelManager::LevelObject> targets;
        for (const char* key : keys) targets.push_back({key, kPlenty});
        return targets;
    }
    // The pieces of the key counted so far: the icons in flight land first (0.1 s of pop and at
    // most 6.3 / 5.2 s of flight).
    static int Collected(const std::string& key) {
        // The longest wait is 0.1 + 6.3 / 5.2, about 1.31 s, so 1.4 s covers it. The board plays
        // on during that time, so a call to this is not a pure read.
        Engine::Advance(1.4);
        for (const Ref<Bubble>& counter : PassLevel::action->AllTargetBubbles)
            if (counter->key == key) return kPlenty - counter->value;
        // A key that is not among the level's targets is recorded as a failure, and -1 matches no
        // count a test could expect.
        ADD_FAILURE() << "no counter for " << key;
        return -1;
    }
    static constexpr int kPlenty = 50;
};

// One drag from the centre of kFourWays. The name becomes part of the test's name, so it must be
// unique within its table and made of letters and digits.
struct DragCase {
    const char* name;
    // Screen pixels from the pressed point; positive dy is up, as Up41 choosing the "B" of row 3
    // shows.
    float dx, dy;
    // The key found at (2, 2) afterwards; "A" means that no neighbour was chosen.
    const char* keyAfter;
};

class DragRuleTest : public MatchTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragRuleTest, ChoosesTheNeighbourPastFortyPixels) {
    const DragCase& drag = GetParam();
    StartFourWays();
    // The four neighbours of (2, 2) have different keys, "D" right, "E" left, "B" above and "C"
    // below, so a single comparison tells which way the drag went.
    Drag(2, 2, drag.dx, drag.dy);
    EXPECT_EQ(KeyAt(2, 2), drag.keyAfter);
}

// Each axis is measured by itself: 40 and 40 chooses nothing although the finger has gone about 56
// pixels. Past the limit the larger axis wins, and a tie such as 41 and 41 goes to the vertical
// one.
INSTANTIATE_TEST_SUITE_P(
    Table, DragRuleTest,
    ::testing::Values(DragCase{"Right40ChoosesNone", 40, 0, "A"}, DragCase{"Right41", 41, 0, "D"},
                      DragCase{"Left41", -41, 0, "E"}, DragCase{"Up40ChoosesNone", 0, 40, "A"},
                      DragCase{"Up41", 0, 41, "B"}, DragCase{"Down41", 0, -41, "C"},
                      DragCase{"EqualUpRightIsVertical", 41, 41, "B"},
                      DragCase{"EqualDownLeftIsVertical", -41, -41, "C"},
                      DragCase{"MoreRightThanUp", 42, 41, "D"},
                      DragCase{"Diagonal40ChoosesNone", -40, -40, "A"}),
    kCaseName);

TEST_F(MatchTest, AcceptedSwapSpendsOneMoveAndShowsItLater) {
    StartFourWays();
    const int movesBefore = PassLevel::iMoveCount;
    // A value other than 1 is planted so that the reset to 1 by the swap can be seen.
    CalcScore::_iCombo = 5;

    Drag(2, 2, 60, 0);
    // iNowMove counts the moves left and goes down, while iMoveCount counts the moves made and
    // goes up; both change in the frame of the swap.
    EXPECT_EQ(LevelManager::iNowMove, 19);
    EXPECT_EQ(PassLevel::iMoveCount, movesBefore + 1);
    EXPECT_TRUE(GameLogic::action->ishold);
    EXPECT_EQ(CalcScore::_iCombo, 1);
    EXPECT_TRUE(CandySpawner::isSwitch);
    ASSERT_TRUE(GamePanelUI::action);
    // The panel still shows the old number although the move is already spent; it catches up
    // within the 0.7 s below.
    EXPECT_EQ(GamePanelUI::action->iShownMoves, 20);
    Engine::Advance(0.7);
    EXPECT_EQ(GamePanelUI::action->iShownMoves, 19);

    // Holding on after the swap makes no second one.
    Input::PointerMove(ScreenOf(2, 2).x - 60, ScreenOf(2, 2).y);
    // The finger is now on the far side of the cell, a long enough drag to choose the left
    // neighbour if the same press could swap twice.
    Engine::Step(3);
    EXPECT_EQ(LevelManager::iNowMove, 19);
}

// The board opens to the next swipe only once the move's after-move phase is over, since the
// input refuses a swap while that phase is due. A colour bomb keeps the board busy from the
// swap to the last landing, so the phase is still to come when every piece rests.
TEST_F(MatchTest, BoardStaysClosedUntilTheMovesAfterMovePhaseHasRun) {
    const std::vector<std::string> picture = {
        ". . . .",
        ". . . .",
        "G:7 A . .",
        ". . . .",
    };
    Start(picture);
    // The swap has to be accepted at the first try, so the test waits until the board is open
    // instead of stepping a fixed number of frames.
    ASSERT_TRUE(Engine::AdvanceUntil(BoardRest::AcceptsSwap, 5.0));
    // Lays the picture again after the wait, so the drag starts from known cells whatever the
    // opening frames did to them.
    Place(WithFiller(picture));
    Drag(1, 0, 60, 0);
    Release();
    ASSERT_EQ(LevelManager::iNowMove, 19);
    const DropController* drop = DropController::Controlle;
    ASSERT_TRUE(drop);
    // Both are latches: sawPhase stays set once the phase has been seen running, and phaseOver
    // ends the loop.
    bool sawPhase = false, phaseOver = false;
    // The frame limit keeps the test from hanging if the phase is never reached; phaseOver then
    // stays false and the check after the loop fails.
    for (int frame = 0; frame < 1200 && !phaseOver; ++frame) {
        Engine::Step(1);
        sawPhase = sawPhase || drop->nowUserTransfer;
        // Both flags may be down in frames before the phase begins. Asking for sawPhase first
        // keeps such a frame from passing for the end.
        phaseOver = sawPhase && !drop->isUserTransfer && !drop->nowUserTransfer;
        if (!phaseOver) {
            // Checked in each frame up to the end of the phase, so a board that opens for a single
            // frame in between is caught as well.
            ASSERT_FALSE(BoardRest::AcceptsSwap()) << "open at frame " << frame;
        }
    }
    EXPECT_TRUE(phaseOver);
    // The end of the phase need not open the board in that same frame, so it is given time to do
    // so.
    EXPECT_TRUE(Engine::AdvanceUntil(BoardRest::AcceptsSwap, 10.0));
}

// Swapping the "A" and "D" of row 1 lines up nothing, so the pieces go out and come back. The keys
// on the grid are already the old ones while the pieces are still in state MOVE.
TEST_F(MatchTest, RefusedSwapBouncesWithItsSoundAndCostsNoMove) {
    Start({
        ". . . .",
        ". . . .",
        "A D . .",
        ". . . .",
    });
    // Lets the board come to rest first, so that the bounce under test is the cause of the sound
    // and of the MOVE state.
    Engine::Advance(0.3);
    Drag(1, 0, 60, 0);
    EXPECT_EQ(Audio::lastClip(), "switch_sound_2");
    EXPECT_EQ(LevelManager::iNowMove, 20);
    EXPECT_FALSE(CandySpawner::isSwitch);
    EXPECT_EQ(KeyAt(1, 0), "A");
    EXPECT_EQ(KeyAt(1, 1), "D");
    EXPECT_EQ(Piece(1, 0)->candy.State, CandyState::MOVE);
    // Counted after the bounce has made its sound, so any later sound would mean a second try.
    const int sounds = Audio::playCount();
    Engine::Advance(0.3);
    EXPECT_EQ(Piece(1, 0)->candy.State, CandyState::NONE);
    EXPECT_EQ(KeyAt(1, 0), "A");
    // Holding the finger where it is does not try the same swap again.
    Engine::Advance(0.5);
    EXPECT_EQ(Audio::playCount(), sounds);
    EXPECT_EQ(Piece(1, 0)->candy.State, CandyState::NONE);
}

// Starting from 0 or from -3, the drag must leave the "A" in place and the counter at 0, so a
// negative count is lifted rather than kept or lowered further.
TEST_F(MatchTest, NoMoveLeftMakesNoSwapAndClampsTheCounter) {
    for (int left : {0, -3}) {
        SCOPED_TRACE(left);
        LevelPicture level;
        level.obj = kFourWays;
        ASSERT_TRUE(Play(level));
        Engine::Step(2);
        // Overrides the count after the board is open. The swap would make a line, so the missing
        // move is what stops it.
        LevelManager::iNowMove = left;
        Drag(2, 2, 60, 0);
        EXPECT_EQ(KeyAt(2, 2), "A");
        EXPECT_EQ(LevelManager::iNowMove, 0);
        // The finger has to come up before the next round, or its press would not be a new one.
        Release();
    }
}

// One fenced edge of the cell (2, 2) and a drag straight at it.
struct FenceCase {
    const char* name;
    const char* code;  // top code of the dragged cell
    float dx, dy;
    // An axis with 0 here is not checked for direction, since a product with 0 always passes; the
    // axis of the drag is checked by its sign.
    float nudgeX, nudgeY;  // sign of the bump
};

class FenceTest : public MatchTest, public ::testing::WithParamInterface<FenceCase> {};

// Each drag would make a line on this board, so the fence alone accounts for the piece staying. No
// move is spent, and the piece shows a short bump towards the fence.
TEST_P(FenceTest, FenceStopsTheSwapAndBumpsThePiece) {
    const FenceCase& fence = GetParam();
    // The middle string of five is row 2 and its third cell is column 2, which puts the fence on
    // the dragged piece itself.
    StartFourWays({". . . . .", ". . . . .", std::string(". . ") + fence.code + " . .", ". . . . .",
                   ". . . . ."});
    Drag(2, 2, fence.dx, fence.dy);
    EXPECT_EQ(KeyAt(2, 2), "A");
    EXPECT_EQ(LevelManager::iNowMove, 20);
    CandyObj* piece = Piece(2, 2);
    EXPECT_EQ(piece->candy.State, CandyState::MOVE);
    Engine::Step(3);
    // The bump moves the picture inside the piece, not the piece on the grid, so it is read from
    // the render's local position.
    EXPECT_GE(piece->render->localPosition.x * fence.nudgeX, 0);
    EXPECT_GE(piece->render->localPosition.y * fence.nudgeY, 0);
    // The sign checks also pass at zero, so this one makes sure the picture has really moved.
    EXPECT_GT(std::abs(piece->render->localPosition.x) + std::abs(piece->render->localPosition.y),
              0);
}

// The four digits of the third field stand for the upper, lower, left and right edge in that
// order: 1000 stops the drag up and 0010 the drag left.
INSTANTIATE_TEST_SUITE_P(Table, FenceTest,
                         ::testing::Values(FenceCase{"Upper", "SZ1#0#1000#", 0, 60, 0, 1},
                                           FenceCase{"Lower", "SZ1#0#0100#", 0, -60, 0, -1},
                                           FenceCase{"Left", "SZ1#0#0010#", -60, 0, -1, 0},
                                           FenceCase{"Right", "SZ1#0#0001#", 60, 0, 1, 0}),
                         kCaseName);

// An edge between two cells can belong to either of them, so the swap has to ask the chosen cell
// as well as the pressed one.
TEST_F(MatchTest, FenceOnTheChosenCellStopsTheSwapToo) {
    // The lower edge of the cell above (2, 2).
    StartFourWays({". . . . .", ". . SZ1#0#0100# . .", ". . . . .", ". . . . .", ". . . . ."});
    Drag(2, 2, 0, 60);
    EXPECT_EQ(KeyAt(2, 2), "A");
    EXPECT_EQ(LevelManager::iNowMove, 20);
}

// A shape of "A" pieces with the special expected from it. The filler is made of "B" and "C", so
// each "A" on the board belongs to the shape.
struct ShapeCase {
    const char* name;
    std::vector<std::string> picture;
    int row, col;  // the special's cell, or -1 for none
    SkillType skill;
    // The piece that becomes the special is not counted: the L has five pieces, one turns and four
    // leave.
    int removed;  // pieces of the shape that leave
};

class ShapeTest : public MatchTest, public ::testing::WithParamInterface<ShapeCase> {};

// Runs a single match pass and reads the states at once, before anything has fallen or left its
// cell.
TEST_P(ShapeTest, MatchPassMakesTheSpecialOfTheShape) {
    const ShapeCase& shape = GetParam();
    LevelPicture level;
    level.obj = WithFiller(shape.picture);
    ASSERT_TRUE(Play(level));
    // Before the first tick: the pass below is the only one.
    RemoveControlle::Controlle->Check();

    int removed = 0;
    for (int r = 0; r < BoardGrid::Height(); ++r) {
        for (int c = 0; c < BoardGrid::Width(); ++c) {
            const CandyObj* piece = Piece(r, c);
            // Skips empty cells and filler, so the counts below concern the shape alone.
            if (!piece || piece->candy.Key != "A") continue;
            if (piece->candy.State == CandyState::REMOVING) ++removed;
            // A special's cell of -1, -1 matches no cell, so a shape without a special requires
            // NONE of each of its pieces.
            if (r == shape.row && c == shape.col) {
                EXPECT_EQ(piece->candy.skillType, shape.skill) << r << "," << c;
                EXPECT_NE(piece->candy.State, CandyState::REMOVING);
            } else {
                EXPECT_EQ(piece->candy.skillType, SkillType::NONE) << r << "," << c;
            }
        }
    }
    EXPECT_EQ(removed, shape.removed);
}

// The special lands where the two lines cross: in the L the column at rows 1 to 3 meets the row at
// columns 1 to 3 in (1, 1). A square or a bent three holds no straight three, so nothing leaves.
INSTANTIATE_TEST_SUITE_P(
    Table, ShapeTest,
    ::testing::Values(ShapeCase{"L",
                                {". . . . .", ". A . . .", ". A . . .", ". A A A .", ". . . . ."},
                                1,
                                1,
                                SkillType::L_SKILL,
                                4},
                      ShapeCase{"T",
                                {". . . . .", ". A A A .", ". . A . .", ". . A . .", ". . . . ."},
                                3,
                                2,
                                SkillType::T_SKILL,
                                4},
                      ShapeCase{"Plus",
                                {". . . . .", ". . A . .", ". A A A .", ". . A . .", ". . . . ."},
                                2,
                                2,
                                SkillType::T_SKILL,
                                4},
                      ShapeCase{"Three",
                                {". . . . .", ". . . . .", ". A A A .", ". . . . .", ". . . . ."},
                                -1,
                                -1,
                                SkillType::NONE,
                                3},
                      ShapeCase{"Square",
                                {". . . . .", ". A A . .", ". A A . .", ". . . . .", ". . . . ."},
                                -1,
                                -1,
                                SkillType::NONE,
                                0},
                      ShapeCase{"BentThree",
                                {". . . . .", ". A . . .", ". A A . .", ". . . . .", ". . . . ."},
                                -1,
                                -1,
                                SkillType::NONE,
                                0}),
    kCaseName);

// A swap that completes a line, with the piece that moves and the skill it should turn into.
struct SwapShapeCase {
    const char* name;
    std::vector<std::string> picture;
    int fromRow, fromCol, toRow, toCol;
    SkillType skill;
};

class SwapShapeTest : public MatchTest, public ::testing::WithParamInterface<SwapShapeCase> {};

TEST_P(SwapShapeTest, MovedPieceBecomesTheSpecial) {
    const SwapShapeCase& shape = GetParam();
    Start(shape.picture);
    // Held as a Ref because time passes before it is read again; a Ref tests false once its piece
    // is gone, where a raw pointer would dangle.
    Ref<CandyObj> mover = Piece(shape.fromRow, shape.fromCol);
    // Goes straight to the rule and leaves the pointer out, so the order of the two pieces says
    // which one is the mover.
    ASSERT_TRUE(CandySpawner::spawn->RuleChecker(mover.get(), Piece(shape.toRow, shape.toCol)));
    EXPECT_TRUE(RemoveControlle::Controlle->isChange);
    Engine::Advance(0.25);
    ASSERT_TRUE(mover);
    EXPECT_EQ(mover->candy.skillType, shape.skill);
    // isChange is up while the swap is being resolved and has to drop again, since tick passes are
    // held back for as long as it stays up.
    EXPECT_FALSE(RemoveControlle::Controlle->isChange);
    EXPECT_TRUE(RemoveControlle::Controlle->isJelly);
}

// In RowFour the "A" drops from (2, 2) into the gap at (1, 2) and completes "A A A A". A row of
// four gives V_SKILL, a column of four H_SKILL and a row of five C_SKILL.
INSTANTIATE_TEST_SUITE_P(
    Table, SwapShapeTest,
    ::testing::Values(SwapShapeCase{"RowFour",
                                    {". . . . .", ". . A . .", "A A . A .", ". . . . ."},
                                    2,
                                    2,
                                    1,
                                    2,
                                    SkillType::V_SKILL},
                      SwapShapeCase{"ColumnFour",
                                    {". . A . .", ". . . A .", ". . A . .", ". . A . ."},
                                    2,
                                    3,
                                    2,
                                    2,
                                    SkillType::H_SKILL},
                      SwapShapeCase{"Five",
                                    {". . . . .", ". . A . .", "A A . A A", ". . . . ."},
                                    2,
                                    2,
                                    1,
                                    2,
                                    SkillType::C_SKILL}),
    kCaseName);

// A reason for the tick's pass to stand back, with what it should do to the line and to the
// board's input.
struct TickCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; they reach the board
    // through its statics when the test calls them.
    void (*hold)();  // what holds the board's tick pass, or nothing
    bool removes;
    bool touch;  // the board takes input after the pass
};

class TickPassTest : public MatchTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TickPassTest, TickPassRemovesALineUnlessSomethingHoldsIt) {
    LevelPicture level;
    level.obj = WithFiller({". . . .", ". . . .", "A A A .", ". . . ."});
    // The top item sits at (3, 3), away from the line in row 1, so the cases show that an item
    // anywhere on the board can hold the pass.
    level.top = {". . . Z", ". . . .", ". . . .", ". . . ."};
    ASSERT_TRUE(Play(level));
    if (GetParam().hold) GetParam().hold();
    // Called before any frame has run, so the engine's own tick has not already taken the line.
    RemoveControlle::Controlle->CheckRemove();
    EXPECT_EQ(Piece(1, 1)->candy.State,
              GetParam().removes ? CandyState::REMOVING : CandyState::NONE);
    EXPECT_EQ(GameLogic::action->isTouch, GetParam().touch);
}

// The reasons differ in what they leave behind: a swap being resolved keeps the board open to
// touch, while a jumping or locked top item closes it although nothing is removed.
INSTANTIATE_TEST_SUITE_P(
    Table, TickPassTest,
    ::testing::Values(
        TickCase{"NothingHolds", nullptr, true, false},
        TickCase{"SwapBeingResolved", [] { RemoveControlle::Controlle->isChange = true; }, false,
                 true},
        TickCase{"TopItemJumping", [] { BoardGrid::Top(3, 3)->isJump = true; }, false, false},
        TickCase{"TopItemLocked", [] { BoardGrid::Top(3, 3)->LockTop = true; }, false, false}),
    kCaseName);

// A pass that found nothing is not repeated on a board that reads the same; whatever changed
// what a pass reads must bring the line back.
struct QuietCase {
    const char* name;
    void (*hold)();     // keeps the line A A A from matching, in place
    void (*release)();  // undoes it
    bool tickPass;      // the pass after the release is the tick's (else a landing's)
};

class QuietPassTest : public MatchTest, public ::testing::WithParamInterface<QuietCase> {};

// The second pass reads the same board as the first and may be skipped. After the release the line
// must be found, so a skip that relies on too little would show up here.
TEST_P(QuietPassTest, ALineMadeAfterAPassThatFoundNothingIsFound) {
    LevelPicture level;
    level.obj = WithFiller({". . . .", ". . . .", "A A A .", ". . . ."});
    level.top = {". . . Z", ". . . .", ". . . .", ". . . ."};
    ASSERT_TRUE(Play(level));
    GetParam().hold();
    RemoveControlle::Controlle->Check();
    RemoveControlle::Controlle->Check();
    EXPECT_EQ(Piece(1, 1)->candy.State, CandyState::NONE);
    GetParam().release();
    // The marks case needs the tick's pass, which resets the marks first; the other cases use the
    // landing's pass, which does not.
    if (GetParam().tickPass)
        RemoveControlle::Controlle->CheckRemove();
    else
        RemoveControlle::Controlle->Check();
    EXPECT_EQ(Piece(1, 1)->candy.State, CandyState::REMOVING);
}

// Changes type and key together on the same object, so the grid still holds the same piece and
// only its contents tell the difference. Type 1 goes with "A" and type 4 with "D".
void SetColourAt12(int type, const char* key) {
    BoardGrid::Piece(1, 2)->candy.CandyType = type;
    BoardGrid::Piece(1, 2)->candy.Key = key;
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuietPassTest,
    ::testing::Values(
        QuietCase{"PieceBusy", [] { BoardGrid::Piece(1, 2)->candy.State = CandyState::MOVEEND; },
                  [] { BoardGrid::Piece(1, 2)->candy.State = CandyState::NONE; }, false},
        QuietCase{"OtherColourInPlace", [] { SetColourAt12(4, "D"); },
                  [] { SetColourAt12(1, "A"); }, false},
        // A landing's pass runs without the tick's reset of the marks the last pass left.
        QuietCase{"MarkedByALandingPass",
                  [] {
                      for (int c = 0; c < 3; ++c) BoardGrid::Piece(1, c)->candy.isCheck = true;
                  },
                  [] {}, true}),
    kCaseName);

// The item lies on the middle "A" at (1, 1), which leaves single pieces on both sides, too few to
// match, so none of the three may leave.
TEST_F(MatchTest, FleaBreaksALineThroughItsCell) {
    Start({". . . .", ". . . .", "A A A .", ". . . ."},
          {". . . .", ". . . .", ". T . .", ". . . ."});
    RemoveControlle::Controlle->Check();
    for (int c = 0; c < 3; ++c) EXPECT_NE(Piece(1, c)->candy.State, CandyState::REMOVING) << c;
}

TEST_F(MatchTest, DestroyWaitsItsPlaceInTheStagger) {
    Start({". . . .", ". . . .", ". . . .", ". . . ."});
    Ref<CandyObj> piece = Piece(1, 1);
    // Places the piece fourth in the stagger if places count from 0, late enough for the wait to
    // be measured.
    piece->candy.RemoveIndex = 3;
    piece->Destroy();
    EXPECT_EQ(piece->candy.State, CandyState::REMOVING);
    // The two advances bracket the start for index 3 between 0.13 and 0.17 s. Until then the piece
    // is already REMOVING but keeps its cell.
    Engine::Advance(0.13);
    ASSERT_TRUE(piece);
    EXPECT_FALSE(piece->isFly);
    EXPECT_EQ(Piece(1, 1), piece.get());
    Engine::Advance(0.04);
    ASSERT_TRUE(piece);
    EXPECT_TRUE(piece->isFly);
    Engine::Advance(0.2);
    // Within a further 0.2 s the piece is gone, which the Ref reports by testing false.
    EXPECT_FALSE(piece);
}

// The next level is looked up inside Destroy itself, so the error reaches the caller at once and
// carries the table, row, column and missing name needed to mend the data.
TEST_F(MatchTest, ANextLevelWithoutARowNamesTheRowAndColumnThatNameIt) {
    Start({". . . .", ". . . .", ". . . .", ". . . ."});
    DataManager::dDataGameObj.at(Piece(1, 1)->candy.Key)["nextlevel"] = "NOPE";
    // Copied before Destroy, because the message is compared after the piece has been asked to go.
    const std::string key = Piece(1, 1)->candy.Key;
    try {
        Piece(1, 1)->Destroy();
        FAIL() << "a next level without a row was taken";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()), "Data/GameObj: row \"" + key +
                                             "\" column \"nextlevel\": names \"NOPE\", which "
                                             "has no row in GameObj");
    }
}

// A second call must not start the removal over: the piece stays REMOVING and its index goes from
// 4 back to 0.
TEST_F(MatchTest, SecondDestroyOfALeavingPieceOnlyResetsItsStagger) {
    Start({". . . .", ". . . .", ". . . .", ". . . ."});
    Ref<CandyObj> piece = Piece(1, 1);
    piece->candy.RemoveIndex = 4;
    piece->Destroy();
    piece->Destroy();
    EXPECT_EQ(piece->candy.RemoveIndex, 0);
    EXPECT_EQ(piece->candy.State, CandyState::REMOVING);
}

TEST_F(MatchTest, RemovedPieceLaysABarrierOnlyWhereNoneLies) {
    LevelPicture level;
    level.obj = WithFiller({". . . .", ". . . .", ". . . .", ". . . ."});
    // A barrier of two levels is still there after the removal's hit, so nothing is laid on it.
    level.barrier = {". . . .", ". . . .", ". . . .", ". . . BG2#0#"};
    ASSERT_TRUE(Play(level));
    Engine::Step(2);
    auto& barriers = GribSpawner::spawn->BarrierArray;
    // Kept as a raw pointer to compare identity later: the barrier at column 3 must be the same
    // object after the hit, not a new one laid over it.
    BarrierObj* existing = barriers[0][3].get();
    ASSERT_TRUE(existing);
    for (int col : {1, 3}) {
        CandyObj* piece = Piece(0, col);
        piece->candy.islaying = true;
        piece->Destroy();
        // The flag is used up in both cases, whether a barrier was laid or one was already there.
        EXPECT_FALSE(piece->candy.islaying);
    }
    ASSERT_TRUE(barriers[0][1]);
    EXPECT_EQ(barriers[0][1]->barrier.Key, "PDB");
    EXPECT_EQ(barriers[0][3].get(), existing);
    // The old barrier took the hit and went down one level, from BG2 to BG1.
    EXPECT_EQ(existing->barrier.Key, "BG1");
}

// Two reports of the same piece lower the counter by one, so overlapping effects cannot count a
// piece twice.
TEST_F(MatchTest, ReportCountsACandyOnce) {
    // Targets cover both filler colours and "E", so the count can be read whichever colour lies at
    // the tested cells.
    Start({". . . .", ". . . .", ". . . .", ". . . ."}, {}, Plenty({"B", "C", "E"}));
    CandyObj* piece = Piece(1, 1);
    const std::string key = piece->candy.Key;
    GameLogic::action->removeObj(ObjType::CANDY, piece, 0, "");
    GameLogic::action->removeObj(ObjType::CANDY, piece, 0, "");
    EXPECT_TRUE(piece->isFly);
    EXPECT_EQ(Collected(key), 1);

    CandyObj* other = Piece(2, 2);
    // Reports the piece under another key: it takes the key "E" and counts for that target instead
    // of its own filler colour.
    GameLogic::action->removeObj(ObjType::CANDY, other, 0, "E");
    EXPECT_EQ(other->candy.Key, "E");
    EXPECT_EQ(Collected("E"), 1);

    // A piece destroyed after it was reported is not counted again: no icon sets off for it.
    piece->Destroy();
    Engine::Advance(0.2);
    EXPECT_EQ(BaseUIAnimation::flyCount, 0);
}

// Each barrier is reported twice: CO1 ends at 1 and PDB at 2, so repeated reports count for a
// barrier with levels or hits of that kind but not for CO1.
TEST_F(MatchTest, BarrierCO1CountsOnceOthersOnEveryReport) {
    LevelPicture level;
    level.obj = WithFiller({". . . .", ". . . .", ". . . .", ". . . ."});
    level.barrier = {". . . .", ". . . .", ". . . .", "CO1#0# PDB#0# . ."};
    level.targets = Plenty({"CO1", "PDB"});
    ASSERT_TRUE(Play(level));
    Engine::Step(2);
    auto& barriers = GribSpawner::spawn->BarrierArray;
    for (int i = 0; i < 2; ++i) {
        GameLogic::action->removeObj(ObjType::BARRIER, barriers[0][0].get(), 0, "");
        GameLogic::action->removeObj(ObjType::BARRIER, barriers[0][1].get(), 0, "");
    }
    EXPECT_EQ(Collected("CO1"), 1);
    EXPECT_EQ(Collected("PDB"), 2);
}

// The first pass removes the three "A" and lifts the combo from 1 to 2. The second finds nothing
// new, because the line is already leaving, and must not lift it again.
TEST_F(MatchTest, ProductiveMatchPassesRaiseTheCombo) {
    LevelPicture level;
    level.obj = WithFiller({". . . . .", "A A A . .", ". . . . .", ". . . . ."});
    ASSERT_TRUE(Play(level));
    CalcScore::_iCombo = 1;
    RemoveControlle::Controlle->Check();
    EXPECT_EQ(CalcScore::_iCombo, 2);
    EXPECT_FALSE(GameLogic::action->isTouch);
    RemoveControlle::Controlle->Check();
    EXPECT_EQ(CalcScore::_iCombo, 2);
}

// Destroying GD2 puts a new GD piece on the same cell at once. The protection keeps a match in the
// same pass from taking both levels with a single hit.
TEST_F(MatchTest, NextLevelTakesThePlaceProtectedForThePass) {
    Start({". . . .", ". GD2 . .", ". D . .", ". . . ."}, {}, Plenty({"GD2"}));
    CandyObj* thick = Piece(2, 1);
    ASSERT_EQ(thick->candy.Key, "GD2");
    thick->Destroy();
    CandyObj* jelly = Piece(2, 1);
    ASSERT_TRUE(jelly);
    // A different pointer shows that the next level is a new object, not the old one with a new
    // key.
    EXPECT_NE(jelly, thick);
    EXPECT_EQ(jelly->candy.Key, "GD");
    EXPECT_TRUE(jelly->candy.isProtect);

    // The match next to it in the same pass leaves it alone.
    RemoveControlle::Controlle->CheckCandyGroundRemove(Piece(1, 1));
    EXPECT_EQ(Piece(2, 1), jelly);
    EXPECT_EQ(jelly->candy.State, CandyState::NONE);
    // The count goes to the key that was destroyed, GD2, not to the GD that took its place.
    EXPECT_EQ(Collected("GD2"), 1);
}

// The row of four counts 4 when it matches, the piece that turns included, and the special adds
// one more when it leaves later, so four pieces give 5.
TEST_F(MatchTest, PieceThatBecomesASpecialCountsWhenMadeAndAgainWhenItLeaves) {
    LevelPicture level;
    level.obj = WithFiller({". . . . .", ". . . . .", ". . . . .", "A A A A .", ". . . . ."});
    level.targets = Plenty({"A"});
    ASSERT_TRUE(Play(level));
    // The first tick finds the four.
    Engine::Step(2);
    // No swap chose a piece here, and the special lands on the first cell of the line, column 0.
    Ref<CandyObj> special = Piece(1, 0);
    ASSERT_EQ(special->candy.skillType, SkillType::V_SKILL);
    EXPECT_EQ(Collected("A"), 4);

    ASSERT_TRUE(special);
    special->Destroy();
    EXPECT_EQ(Collected("A"), 5);
}

// A top item on the piece, and whether it saves that piece from a hit.
struct TopShieldCase {
    const char* name;
    const char* top;
    bool stays;
};

class TopShieldTest : public MatchTest, public ::testing::WithParamInterface<TopShieldCase> {};

TEST_P(TopShieldTest, TopItemThatShieldsTakesTheHitInstead) {
    LevelPicture level;
    level.obj = WithFiller({". . . .", ". . . .", ". . . .", ". . . ."});
    level.top = {". . . .", ". . . .", std::string(". ") + GetParam().top + " . .", ". . . ."};
    ASSERT_TRUE(Play(level));
    Engine::Step(2);
    Ref<CandyObj> piece = Piece(1, 1);
    piece->Destroy();
    // Long enough for an unshielded piece to finish leaving, so both outcomes are settled when
    // they are read.
    Engine::Advance(0.2);
    if (GetParam().stays) {
        ASSERT_TRUE(piece);
        EXPECT_EQ(Piece(1, 1), piece.get());
        EXPECT_EQ(piece->candy.State, CandyState::NONE);
        // The shielded piece gets its stagger index put back to 1 along with its state, so a later
        // hit starts from a known place.
        EXPECT_EQ(piece->candy.RemoveIndex, 1);
        EXPECT_FALSE(piece->isFly);
    } else {
        EXPECT_FALSE(piece);
    }
}

// A colour bomb's light shakes a locked piece and its blast then hits it: the shield puts the
// picture back, which ends the shake's tween, so the shake must end with it or the board never
// comes to rest again. The waiting jitter is the piece's state: it runs again and ends as it
// would.
TEST_F(MatchTest, AShakingPieceThatAnItemShieldsStopsShakingAndTheBoardSettles) {
    // Pointers to members let one loop run both shakes, each with the flag that says it is
    // running.
    struct Case {
        void (CandyObjAnim::*shake)();
        bool CandyObjAnim::*flag;
        bool stillShaking;
    };
    bool first = true;
    for (const Case& k : {Case{&CandyObjAnim::CCChake, &CandyObjAnim::onShaking, false},
                          Case{&CandyObjAnim::FourShake, &CandyObjAnim::IsFouronShaking, true}}) {
        // GoogleTest has already set up the first board; the second case needs the fixture taken
        // down and built again by hand.
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        LevelPicture level;
        level.obj = WithFiller({". . . .", ". . . .", ". . . .", ". . . ."});
        level.top = {". . . .", ". . . .", ". Z . .", ". . . ."};
        ASSERT_TRUE(Play(level));
        Engine::Step(2);
        Ref<CandyObj> piece = Piece(1, 1);
        CandyObjAnim* anim = piece->candyObjAnim;
        // Shortened to 0.5 s so that the jitter which survives the shield ends within the 0.7 s
        // waited below.
        anim->fourShakeDur = 0.5f;
        (anim->*k.shake)();
        ASSERT_TRUE(anim->*k.flag);
        piece->Destroy();
        ASSERT_TRUE(piece);
        // Read straight after the hit: the bomb's shake must already have stopped, while the
        // jitter must still be running.
        EXPECT_EQ(anim->*k.flag, k.stillShaking);
        Engine::Advance(0.7);
        ASSERT_TRUE(piece);
        EXPECT_FALSE(anim->*k.flag);
        EXPECT_TRUE(BoardRest::IsSettled());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TopShieldTest,
                         ::testing::Values(TopShieldCase{"ShieldingItem", "Z", true},
                                           TopShieldCase{"CollectionMark", "S", false}),
                         kCaseName);

struct LockCase {
    const char* name;
    const char* matched;
    bool opens;
};

class ColourLockTest : public MatchTest, public ::testing::WithParamInterface<LockCase> {};

// The matched piece lies at (2, 1), directly left of the lock at (2, 2), and the neighbour effect
// is called for it without a real match. "C_B" opens the lock too, so the comparison is not on the
// whole key.
TEST_P(ColourLockTest, ColourLockOpensOnlyToItsColour) {
    LevelPicture level;
    level.obj = WithFiller(
        {". . . .", std::string(". ") + GetParam().matched + " LC .", ". . . .", ". . . ."});
    ASSERT_TRUE(Play(level));
    CandyObj* lock = Piece(2, 2);
    RemoveControlle::Controlle->CheckCandyGroundRemove(Piece(2, 1));
    EXPECT_EQ(lock->candy.State, GetParam().opens ? CandyState::REMOVING : CandyState::NONE);
}

INSTANTIATE_TEST_SUITE_P(Table, ColourLockTest,
                         ::testing::Values(LockCase{"OwnColour", "C", true},
                                           LockCase{"OwnColourChanging", "C_B", true},
                                           LockCase{"OtherColour", "B", false},
                                           LockCase{"FarColour", "D", false}),
                         kCaseName);

// A neighbouring match adds one to the launcher's charge, and so does a direct Destroy. It keeps
// its cell in both cases, which gives a count of 2 from one of each.
TEST_F(MatchTest, LauncherBesideAMatchIsChargedAndStays) {
    LevelPicture level;
    level.obj = WithFiller({". . . .", ". C FSQ .", ". . . .", ". . . ."});
    ASSERT_TRUE(Play(level));
    CandyObj* launcher = Piece(2, 2);
    RemoveControlle::Controlle->CheckCandyGroundRemove(Piece(2, 1));
    EXPECT_EQ(launcher->fsqCount, 1);
    EXPECT_EQ(launcher->candy.State, CandyState::NONE);
    // Destroying a launcher charges it instead.
    launcher->Destroy();
    EXPECT_EQ(launcher->fsqCount, 2);
    EXPECT_EQ(Piece(2, 2), launcher);
}

// Three equal bombs in a row would look like a line if skills were compared as colours; the pass
// must leave all of them in place.
TEST_F(MatchTest, LinesOfColourBombsNeverMatch) {
    LevelPicture level;
    level.obj =
        WithFiller({". . . . .", "G#7#0#@# G#7#0#@# G#7#0#@# . .", ". . . . .", ". . . . ."});
    ASSERT_TRUE(Play(level));
    RemoveControlle::Controlle->Check();
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(Piece(2, c)->candy.skillType, SkillType::C_SKILL);
        EXPECT_EQ(Piece(2, c)->candy.State, CandyState::NONE) << c;
    }
}

// A bomb against a piece without a colour bounces and stays silent, unlike the bounce of two
// colours. Against the "A" below it the swap is taken although no line forms.
TEST_F(MatchTest, ColourBombSwapsOnlyWithColours) {
    Start({". . . .", ". . . .", "G#7#0#@# DG . .", "A . . ."});
    CandyObj* bomb = Piece(1, 0);
    const int sounds = Audio::playCount();
    EXPECT_FALSE(CandySpawner::spawn->RuleChecker(bomb, Piece(1, 1)));
    EXPECT_EQ(Audio::playCount(), sounds);
    EXPECT_EQ(bomb->candy.State, CandyState::MOVE);
    EXPECT_EQ(Piece(1, 1)->candy.Key, "DG");
    // The bomb has to be back at rest before it can be swapped again.
    Engine::Advance(0.3);
    EXPECT_TRUE(CandySpawner::spawn->RuleChecker(bomb, Piece(0, 0)));
}

// The piece's own value stays 60 while the level score takes the combo into account: combo 1 adds
// 60, and combo 3 adds 60 + 180 - 60 = 180.
TEST_F(MatchTest, MatchValueGrowsWithTheCombo) {
    for (int combo : {1, 3}) {
        SCOPED_TRACE(combo);
        LevelPicture level;
        level.obj = WithFiller({". . . . .", "A A A . .", ". . . . .", ". . . . ."});
        ASSERT_TRUE(Play(level));
        LevelManager::LevelScore = 0;
        CalcScore::_iCombo = combo;
        RemoveControlle::Controlle->Check();
        EXPECT_EQ(Piece(2, 1)->candy.imergeScore, 60);
        EXPECT_EQ(LevelManager::LevelScore, combo == 1 ? 60 : 60 + 60 * combo - 60);
    }
}

// One condition that closes the board, applied after it has opened normally.
struct RefusalCase {
    const char* name;
    void (*refuse)();
};

class InputRefusalTest : public MatchTest, public ::testing::WithParamInterface<RefusalCase> {};

// The drag is the one that swaps "A" with "D" on an open board, so the condition under test is
// what stops it.
TEST_P(InputRefusalTest, BoardTakesNoSwapWhile) {
    StartFourWays();
    GetParam().refuse();
    Drag(2, 2, 60, 0);
    EXPECT_EQ(KeyAt(2, 2), "A");
    EXPECT_EQ(LevelManager::iNowMove, 20);
}

// Mind the sense of the flags: isLevelStart, isLevelSwitch and isStartGame refuse when false,
// while the other flags here refuse when true.
INSTANTIATE_TEST_SUITE_P(
    Table, InputRefusalTest,
    ::testing::Values(RefusalCase{"LevelNotStarted", [] { PassLevel::isLevelStart = false; }},
                      RefusalCase{"LevelWon", [] { PassLevel::isWinFlag = true; }},
                      RefusalCase{"PreLevelBooster", [] { DataManager::bplayGameSkill = true; }},
                      RefusalCase{"BoosterActing", [] { DataManager::bSkillIng = true; }},
                      RefusalCase{"SwapInProgress", [] { GameLogic::action->isChange = true; }},
                      RefusalCase{"LevelSwitching", [] { PassLevel::isLevelSwitch = false; }},
                      RefusalCase{"BoosterAimed", [] { SkillLevel::bskill_spoon_Switch = true; }},
                      RefusalCase{"PanelOpen", [] { DataManager::bGameingOpenUI = true; }},
                      RefusalCase{"EffectHolds",
                                  [] { GameLogic::action->mGameState = GameState::WAITREMOVE; }},
                      RefusalCase{"Shuffling", [] { PassLevel::isRestChange = true; }},
                      RefusalCase{"TargetsNotReady", [] { PassLevel::isStartGame = false; }},
                      RefusalCase{"WolfActing", [] { PassLevel::isWolfSkill = true; }},
                      RefusalCase{"LessonStepWithoutBoard", [] { Guide::isOpenGuide = true; }}),
    kCaseName);

namespace {

// Counts the starts of straight threes, so a line of four counts as two. For the test's purpose it
// matters just that a board without lines gives 0.
int LinesOfThree() {
    auto type = [](int r, int c) {
        // The loops below ask for up to two cells past the right and upper edges, so this relies
        // on a cell outside the board reading as null.
        const CandyObj* piece = BoardGrid::Piece(r, c);
        return piece ? piece->candy.CandyType : -1;
    };
    int lines = 0;
    for (int r = 0; r < BoardGrid::Height(); ++r)
        for (int c = 0; c < BoardGrid::Width(); ++c) {
            const int t = type(r, c);
            // Types outside 1 to 6 do not match as colours, and this also drops the -1 of an empty
            // cell before two empties could look alike.
            if (t < 1 || t > 6) continue;
            lines += type(r, c + 1) == t && type(r, c + 2) == t;
            lines += type(r + 1, c) == t && type(r + 2, c) == t;
        }
    return lines;
}

}  // namespace

class PlayedMovesTest : public MatchTest, public ::testing::WithParamInterface<unsigned> {};

// Plays thirty moves on a seeded board. After each one the board must be full, each piece must
// know its own cell, and no line may be left over.
TEST_P(PlayedMovesTest, SettleIntoAFullBoardWithoutLines) {
    LevelPicture level;
    level.obj.assign(7, "@ @ @ @ @ @ @");
    // A target out of reach keeps the level from being won on the way.
    level.targets = {{"A", 5000}};
    ASSERT_TRUE(Play(level, GetParam()));
    Engine::Step(2);
    // Well above the thirty moves played, so running out cannot end the level.
    LevelManager::iNowMove = 1000;
    int played = 0;
    for (; played < 30; ++played) {
        // The stalemate check doubles as a move finder: it answers with three cells, and the one
        // with a direction is the piece to move.
        const StalemateResult found =
            RemoveControlle::Controlle->CheckStalemate(false, false, false);
        // Anything but three cells means that no move was found; the loop ends early and the final
        // count of 30 fails.
        if (found.size() != 3) break;
        const StalemateCell* mover = nullptr;
        for (const auto& cell : found)
            if (cell.orientation != OrientationType::NONE) mover = &cell;
        ASSERT_TRUE(mover);
        // Start as the mover's cell; StepToward changes them in place to the neighbour it should
        // swap with.
        int row = mover->row, col = mover->col;
        StepToward(mover->orientation, row, col);
        SCOPED_TRACE("move " + std::to_string(played));
        ASSERT_TRUE(
            CandySpawner::spawn->RuleChecker(Piece(mover->row, mover->col), Piece(row, col)));
        // Rest can be brief between two falls, so ten settled samples in a row, one second in all,
        // are asked for. The limit of 600 samples gives each move 60 s.
        int quiet = 0;
        for (int step = 0; step < 600 && quiet < 10; ++step) {
            Engine::Advance(0.1);
            quiet = BoardRest::IsSettled() ? quiet + 1 : 0;
        }
        ASSERT_EQ(quiet, 10) << "the board did not come to rest";
        const auto& grid = CandySpawner::spawn->CandyObjArray;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c) {
                // Position holds the row in x and the column in y. Reading through each cell also
                // needs the board to be full.
                ASSERT_EQ(static_cast<int>(grid[r][c]->candy.Position.x), r);
                ASSERT_EQ(static_cast<int>(grid[r][c]->candy.Position.y), c);
            }
        // A line left standing would mean that the last landing was not followed by a match pass.
        ASSERT_EQ(LinesOfThree(), 0);
    }
    EXPECT_EQ(played, 30);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlayedMovesTest, ::testing::Values(7u, 11u, 23u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

// Which of the two cells of the swap the lesson has marked, and the key expected at the pressed
// cell.
struct LessonCase {
    const char* name;
    bool pointedMarked, chosenMarked;
    const char* keyAfter;  // at the pointed cell (2, 2)
};

class LessonSwapTest : public MatchTest, public ::testing::WithParamInterface<LessonCase> {};

// A drag is taken when both the pressed and the chosen cell carry the mark "2"; with one of them
// unmarked nothing moves and no move is spent.
TEST_P(LessonSwapTest, LessonTakesOnlyTheSwapItMarks) {
    const LessonCase& lesson = GetParam();
    StartFourWays();
    Guide::isOpenGuide = true;
    Guide::isguideCandyContr = 1;
    Guide::GuideObj.assign(5, std::vector<std::string>(5, "0"));
    if (lesson.pointedMarked) Guide::GuideObj[2][2] = "2";
    if (lesson.chosenMarked) Guide::GuideObj[2][3] = "2";
    Drag(2, 2, 60, 0);
    EXPECT_EQ(KeyAt(2, 2), lesson.keyAfter);
    // Compared as std::string, since comparing the two char pointers would compare addresses. An
    // "A" still in place means no swap, hence 20.
    EXPECT_EQ(LevelManager::iNowMove, std::string(lesson.keyAfter) == "A" ? 20 : 19);
}

INSTANTIATE_TEST_SUITE_P(Table, LessonSwapTest,
                         ::testing::Values(LessonCase{"BothMarked", true, true, "D"},
                                           LessonCase{"ChosenUnmarked", true, false, "A"},
                                           LessonCase{"PointedUnmarked", false, true, "A"}),
                         kCaseName);

// A marked swap and whether the lesson should go on after it.
struct AdvanceCase {
    const char* name;
    int row, col;  // the pointed cell, dragged right onto its marked neighbour
    int moves;     // moves left before the swap
    bool advances;
};

class LessonAdvanceTest : public MatchTest, public ::testing::WithParamInterface<AdvanceCase> {};

// Only a swap that is made moves the lesson on: a bounce, or a swap with no moves left, leaves
// the step where it is.
TEST_P(LessonAdvanceTest, OnlyAMadeSwapAdvances) {
    const AdvanceCase& lesson = GetParam();
    StartFourWays();
    // Replaces the 20 moves of StartFourWays before the drag, as the count is looked at when the
    // swap is tried.
    LevelManager::iNowMove = lesson.moves;
    Guide::isOpenGuide = true;
    Guide::isguideCandyContr = 1;
    Guide::GuideObj.assign(5, std::vector<std::string>(5, "0"));
    Guide::GuideObj[lesson.row][lesson.col] = "2";
    Guide::GuideObj[lesson.row][lesson.col + 1] = "2";
    Drag(lesson.row, lesson.col, 60, 0);
    Engine::Step(4);
    EXPECT_EQ(Guide::iAdvancing > 0, lesson.advances);
}

// The bounce swaps "C" and "E" at the left of row 2, which lines up nothing. The other two cases
// share the swap that makes a line and differ in the moves left.
INSTANTIATE_TEST_SUITE_P(Table, LessonAdvanceTest,
                         ::testing::Values(AdvanceCase{"Made", 2, 2, 20, true},
                                           AdvanceCase{"Bounced", 2, 0, 20, false},
                                           AdvanceCase{"NoMovesLeft", 2, 2, 0, false}),
                         kCaseName);

TEST_F(MatchTest, PressReleasedWhileTheBoardWasBusyIsForgotten) {
    StartFourWays();
    // Both points are taken before anything moves, so the second press lies far from the first in
    // both directions.
    const Vector3 first = ScreenOf(2, 2);
    const Vector3 second = ScreenOf(0, 4);
    Input::PointerDown(first.x, first.y);
    Engine::Step(1);
    CandyObj* busy = Piece(4, 0);
    // One piece in motion is enough to make the board busy, here at a corner far from the pressed
    // cells.
    busy->candy.State = CandyState::MOVE;
    Input::PointerUp(first.x, first.y);
    Engine::Step(1);
    Input::PointerDown(second.x, second.y);
    Engine::Step(1);
    Input::PointerMove(second.x, second.y + 60);
    Engine::Step(1);
    // The finger is still down and far from the first press when the board is still again. A first
    // press that had been kept would now look like a long drag from (2, 2).
    busy->candy.State = CandyState::NONE;
    Engine::Step(2);
    EXPECT_EQ(KeyAt(2, 2), "A");
    EXPECT_EQ(LevelManager::iNowMove, 20);
}

// A belt along the bottom row turns "A A B A" into "A A A B". Its pieces land without the bounce
// that runs a match pass, so the line waits for the next board tick on a board that looks still.
class BeltPressTest : public MatchTest {
  protected:
    // The layout is used without filler, as the pieces above the belt matter too: lifting the "C"
    // at (2, 2) onto the "E" above it completes "C C C" in row 3.
    void StartBelt() {
        LevelPicture level;
        level.obj = {"C C E D", "D E C A", "B D E B", "A A B A"};
        level.sub = {"W W W W", "W W W W", "W W W W", "W W W W"};
        level.transfer = {". . . .", ". . . .", ". . . .", "LHLR:1 LHLR LHLR LHLR:2"};
        DataManager::dDataGameTransfer = DataManager::LoadData("", "GameTransfer", false, "");
        ASSERT_TRUE(Play(level));
        ASSERT_TRUE(Engine::AdvanceUntil(BoardRest::AcceptsSwap, 5.0));
        LevelManager::iNowMove = 20;
    }
    // Turns the belt on the given frame of the tick's three and runs to the first frame its
    // pieces rest; true when that frame falls before the tick's match pass took the line.
    static bool TurnBeltIntoTheLandingGap(int offset) {
        // Shifts the start by 0, 1 or 2 frames, so the landing falls on a different frame of the
        // tick.
        Engine::Step(offset);
        DropController::Controlle->useTransfer();
        // Rest is checked before the first step, so the loop counts on useTransfer having set the
        // pieces moving already.
        for (int frame = 0; frame < 120 && !BoardRest::IsIdle(); ++frame) Engine::Step(1);
        // Both conditions are needed: the pieces rest and the pass is still due, which is the gap
        // the test wants to press in.
        return BoardRest::IsIdle() && RemoveControlle::Controlle->MatchPassDue();
    }
};

// A press taken up in the landing gap loses its piece as the line goes, and the drag after the
// cascade swaps nothing; the next press swaps as usual. The belt may land on any frame of the
// tick's three.
TEST_F(BeltPressTest, PressInTheLandingGapIsDroppedAsTheLineGoes) {
    for (int offset = 0; offset < 3; ++offset) {
        SCOPED_TRACE("offset " + std::to_string(offset));
        StartBelt();
        ASSERT_TRUE(TurnBeltIntoTheLandingGap(offset));
        const Vector3 at = ScreenOf(2, 2);
        Input::PointerDown(at.x, at.y);
        Engine::Step(1);
        ASSERT_TRUE(Engine::AdvanceUntil(BoardRest::AcceptsSwap, 5.0));
        // Keys lists the top row first, so index 3 is the belt's row: the three "A" are gone and
        // the "B" they were moved past remains.
        ASSERT_EQ(Keys()[3], ". . . B");
        // The "C" is still under the finger and this drag would complete a line, so nothing but
        // the dropped press can keep it from swapping.
        Input::PointerMove(at.x, at.y + 60);
        Engine::Step(3);
        EXPECT_EQ(KeyAt(2, 2), "C");
        EXPECT_EQ(LevelManager::iNowMove, 20);

        Release();
        // The same drag after a new press is taken, which shows that the board itself was open.
        Drag(2, 2, 0, 60);
        EXPECT_EQ(KeyAt(2, 2), "E");
        EXPECT_EQ(LevelManager::iNowMove, 19);
        // A fresh board per offset, since the line has gone and a move has been spent on this one.
        TearDown();
        SetUp();
    }
}

TEST_F(MatchTest, PressHeldWhilePiecesMoveIsDropped) {
    StartFourWays();
    const Vector3 at = ScreenOf(2, 2);
    Input::PointerDown(at.x, at.y);
    Engine::Step(1);
    CandyObj* falling = Piece(4, 0);
    // Motion that lasts a single frame, at a cell other than the pressed one, is enough to drop
    // the press, even though the board is still again before the drag.
    falling->candy.State = CandyState::MOVE;
    Engine::Step(1);
    falling->candy.State = CandyState::NONE;
    Engine::Step(1);
    Input::PointerMove(at.x + 60, at.y);
    Engine::Step(3);
    EXPECT_EQ(KeyAt(2, 2), "A");
    EXPECT_EQ(LevelManager::iNowMove, 20);
}

// On a still board a press swaps when dragged at once, on the board just opened, or after being
// held through board ticks that find nothing.
class StillPressTest : public MatchTest, public ::testing::WithParamInterface<int> {};

TEST_P(StillPressTest, PressOnAStillBoardSwaps) {
    StartFourWays();
    const Vector3 at = ScreenOf(2, 2);
    Input::PointerDown(at.x, at.y);
    // One frame is the least a press needs before it is dragged; nine more carry it over three
    // ticks of three frames.
    Engine::Step(1 + GetParam());
    Input::PointerMove(at.x + 60, at.y);
    Engine::Step(1);
    EXPECT_EQ(KeyAt(2, 2), "D");
    EXPECT_EQ(LevelManager::iNowMove, 19);
}

INSTANTIATE_TEST_SUITE_P(HeldFrames, StillPressTest, ::testing::Values(0, 9));

// While the skill is on, the first swap goes through without a line and costs no move. The next
// pair, "E" and "F", bounces like any other, and the skill is off by then.
TEST_F(MatchTest, PandaSkillGivesExactlyOneFreeSwap) {
    Start({
        ". . . .",
        ". . . .",
        "A D . .",
        "E F . .",
    });
    DataManager::isPanda = true;
    DataManager::iPandaCount = 0;
    Drag(1, 0, 60, 0);
    EXPECT_EQ(KeyAt(1, 0), "D");
    EXPECT_EQ(KeyAt(1, 1), "A");
    EXPECT_EQ(LevelManager::iNowMove, 20);
    Release();
    // Lets the free swap finish, so the second drag meets a board at rest.
    Engine::Advance(0.3);

    Drag(0, 0, 60, 0);
    EXPECT_FALSE(DataManager::isPanda);
    EXPECT_EQ(DataManager::iPandaCount, 0);
    EXPECT_EQ(KeyAt(0, 0), "E");
    EXPECT_EQ(Audio::lastClip(), "switch_sound_2");
    // EXPECT does not stop a test, so the shared count is put back even when a check above has
    // failed.
    DataManager::iPandaCount = 0;
}

TEST_F(MatchTest, ChargingWheelBesideAMatchStays) {
    LevelPicture level;
    level.obj = WithFiller({". . . .", ". C QP .", ". . . .", ". . . ."});
    ASSERT_TRUE(Play(level));
    CandyObj* wheel = Piece(2, 2);
    // Takes away the protection, so that the wheel must stay by its own rule and not because a
    // protected piece is passed over.
    wheel->candy.isProtect = false;
    RemoveControlle::Controlle->CheckCandyGroundRemove(Piece(2, 1));
    EXPECT_EQ(Piece(2, 2), wheel);
    EXPECT_EQ(wheel->candy.State, CandyState::NONE);
    EXPECT_FALSE(wheel->isFly);
}
