/*
 * Boards are built from short text pictures of a level, and the tests read back what the build
 * left in the grid arrays, the scene objects and the log. A test fills a LevelPicture, hands it to
 * Play and then looks pieces up by row and column, where row 0 is the bottom row although the text
 * lists the top row first. The frame tests stop at Prepare and call CornerInit themselves, and the
 * tests of loading put the level text into GameLogic and load the scene directly. Distances on the
 * board come in steps of 0.76, the spacing of two cells.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "board/CandySpawner.h"
#include "board/CellObj.h"
#include "board/CornerObj.h"
#include "board/GameLogic.h"
#include "board/GameScene.h"
#include "board/GribSpawner.h"
#include "board/IceCreamObj.h"
#include "board/TopObj.h"
#include "board/TopSpawner.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scenes.h"
#include "play/PassLevel.h"
#include "tests/board/BoardFixture.h"

class BuildTest : public BoardTest {};

// With nine rows, text row i lands on board row 8 - i, so obj[0] is row 8 and obj[8] is row 0.
TEST_F(BuildTest, FirstRowOfTheFileIsTheTopRowOfTheBoard) {
    LevelPicture level;
    level.obj.assign(9, "@ @ @ @ @");
    level.obj[0] = "E @ @ @ @";
    level.obj[8] = "@ @ @ @ D";
    ASSERT_TRUE(Play(level));
    CandyObj* topLeft = Piece(8, 0);
    ASSERT_TRUE(topLeft);
    EXPECT_EQ(topLeft->candy.Key, "E");
    // Position holds the row in x and the column in y, the reverse of localPosition, where x runs
    // along the columns. Row 8 therefore gives a local y of 8 * 0.76 = 6.08, and column 4 a local
    // x of 3.04.
    EXPECT_FLOAT_EQ(topLeft->candy.Position.x, 8);
    EXPECT_FLOAT_EQ(topLeft->candy.Position.y, 0);
    EXPECT_NEAR(topLeft->gameObject->localPosition.x, 0, 1e-5);
    EXPECT_NEAR(topLeft->gameObject->localPosition.y, 6.08, 1e-5);
    EXPECT_EQ(Piece(0, 4)->candy.Key, "D");
    EXPECT_NEAR(Piece(0, 4)->gameObject->localPosition.x, 3.04, 1e-5);
}

// The game scene's load starts a new attempt: a won, open board of the last attempt does not
// carry over while the new one is being built.
TEST_F(BuildTest, LoadingALevelClosesTheLastAttemptsBoard) {
    // Both flags are raised before the load, so the checks below can pass only if the load itself
    // lowers them.
    PassLevel::isWinFlag = true;
    PassLevel::isLevelStart = true;
    LevelPicture level;
    level.obj.assign(3, "@ @ @");
    GameLogic::sGivenLevelText = level.Json();
    Scenes::LoadNow(GameScene::kName);
    // A single step is enough for the logic object to exist but leaves the board unfinished, which
    // is the moment under test.
    Engine::Step(1);
    ASSERT_TRUE(GameLogic::action);
    EXPECT_FALSE(GameLogic::action->GameReday);
    EXPECT_FALSE(PassLevel::isWinFlag);
    EXPECT_FALSE(PassLevel::isLevelStart);
}

TEST_F(BuildTest, EveryPieceStandsInTheGridCellOfItsPosition) {
    LevelPicture level;
    // Six rows by seven columns: with unequal sides, a build that swaps row and column cannot
    // pass.
    level.obj.assign(6, "@ @ @ @ @ @ @");
    ASSERT_TRUE(Play(level));
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 7; ++c) {
            CandyObj* piece = Piece(r, c);
            ASSERT_TRUE(piece);
            EXPECT_EQ(piece->gameObject->parent(), CandySpawner::spawn->CandyParent);
            EXPECT_EQ(static_cast<int>(piece->candy.Position.x), r);
            EXPECT_EQ(static_cast<int>(piece->candy.Position.y), c);
            EXPECT_EQ(piece->candy.State, CandyState::NONE);
            // "@" leaves the choice of candy to the build, so the expected picture is derived from
            // the key that the piece received.
            EXPECT_EQ(piece->render->sprite->path, "Img/candy/" + piece->candy.Key);
            ASSERT_TRUE(piece->gameObject->touch);
            EXPECT_TRUE(piece->gameObject->touch->enabled);
        }
    }
}

TEST_F(BuildTest, HolesGetNoCellAndNoPiece) {
    LevelPicture level;
    level.obj.assign(4, "@ @ @ @");
    // "N" marks a hole and "." an ordinary cell. The rows are flipped here as well: the third text
    // row is board row 1, so its "N" in the second column empties cell (1, 1).
    level.sub = {"N . . N", ". . . .", ". N . .", ". . . ."};
    ASSERT_TRUE(Play(level));
    EXPECT_FALSE(GribSpawner::spawn->CellObjArray[3][0]);
    EXPECT_FALSE(GribSpawner::spawn->CellObjArray[1][1]);
    EXPECT_FALSE(Piece(3, 0));
    EXPECT_FALSE(Piece(3, 3));
    EXPECT_FALSE(Piece(1, 1));
    ASSERT_TRUE(GribSpawner::spawn->CellObjArray[1][2]);
    // An ordinary "." cell ends up with the ground key "X", not with the character from the text.
    EXPECT_EQ(GribSpawner::spawn->CellObjArray[1][2]->Key, "X");
    EXPECT_TRUE(Piece(1, 2));
}

// One cell code as a level writes it, followed by the key, type number, skill and picture path
// that the piece must have after the build.
struct StartingPiece {
    const char* code;
    const char* key;
    int type;
    SkillType skill;
    const char* look;
};

class StartingPieceTest : public BoardTest, public ::testing::WithParamInterface<StartingPiece> {};

TEST_P(StartingPieceTest, TakesItsKindFromTheCellCode) {
    const StartingPiece& p = GetParam();
    LevelPicture level;
    // The code comes first in the top text row of three, hence the lookup at row 2, column 0.
    level.obj = {std::string(p.code) + " @ @", "@ @ @", "@ @ @"};
    ASSERT_TRUE(Play(level));
    CandyObj* piece = Piece(2, 0);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->candy.Key, p.key);
    EXPECT_EQ(piece->candy.CandyType, p.type);
    EXPECT_EQ(piece->candy.skillType, p.skill);
    EXPECT_EQ(piece->candy.nowSkillType, p.skill);
    EXPECT_EQ(piece->render->sprite->path, p.look);
}

// The second field of a code selects the skill: 1 to 4 give H, V, L and T, while "@" and 9 give
// none. 7 replaces the piece altogether, so "E" becomes "G" with type 100. A key with "_B" keeps
// its key and its colour's type, but with a skill it shows the plain colour's picture: "F_B" with
// 1 looks like "F_H".
INSTANTIATE_TEST_SUITE_P(
    Codes, StartingPieceTest,
    ::testing::Values(StartingPiece{"B#@#0#@#", "B", 2, SkillType::NONE, "Img/candy/B"},
                      StartingPiece{"A#1#0#@#", "A", 1, SkillType::H_SKILL, "Img/candy/A_H"},
                      StartingPiece{"B#2#0#@#", "B", 2, SkillType::V_SKILL, "Img/candy/B_V"},
                      StartingPiece{"C#3#0#@#", "C", 3, SkillType::L_SKILL, "Img/candy/C_L"},
                      StartingPiece{"D#4#0#@#", "D", 4, SkillType::T_SKILL, "Img/candy/D_T"},
                      StartingPiece{"E#7#0#@#", "G", 100, SkillType::C_SKILL, "Img/candy/G"},
                      StartingPiece{"A#9#0#@#", "A", 1, SkillType::NONE, "Img/candy/A"},
                      StartingPiece{"C_B#@#0#@#", "C_B", 3, SkillType::NONE, "Img/candy/C_B"},
                      StartingPiece{"F_B#1#0#@#", "F_B", 6, SkillType::H_SKILL, "Img/candy/F_H"}));

TEST_F(BuildTest, BoardFitsTheScreenAndIsCentredBetweenTheOverlays) {
    // A small and a large board, because the board has to be scaled or placed according to its
    // size for both to meet the same limits.
    for (int size : {3, 9}) {
        LevelPicture level;
        std::string row;
        for (int c = 0; c < size; ++c) row += c ? " @" : "@";
        level.obj.assign(size, row);
        ASSERT_TRUE(Play(level));
        GameObject* board = GameLogic::action->BoardParent;
        const Camera& camera = Camera::main();
        // The orthographic size is half the visible height, so the screen's aspect ratio turns it
        // into half the visible width.
        const float halfWidth = camera.orthographicSize * Screen::width / Screen::height;
        // Cell centres start at 0, so the outer edges lie half a cell, 0.38, beyond the first and
        // last centre. For nine columns they are -0.38 and 8 * 0.76 + 0.38 = 6.46, taken to world
        // space to include the board's own position and scale.
        Vector3 left = board->TransformPoint({-0.38f, 0, 0});
        Vector3 right = board->TransformPoint({(size - 1) * 0.76f + 0.38f, 0, 0});
        Vector3 top = board->TransformPoint({0, (size - 1) * 0.76f + 0.38f, 0});
        EXPECT_GT(left.x, camera.position.x - halfWidth);
        EXPECT_LT(right.x, camera.position.x + halfWidth);
        // The edges add up to twice the camera's x exactly when their midpoint is on the camera's
        // centre line.
        EXPECT_NEAR(left.x + right.x, 2 * camera.position.x, 1e-4);
        EXPECT_LT(top.y, camera.position.y + camera.orthographicSize);
    }
}

TEST_F(BuildTest, APieceKeyWithoutATableRowIsReportedByName) {
    LevelPicture level;
    level.obj = {"NOSUCHPIECE @ @", "@ @ @", "@ @ @"};
    // The capture has to exist before Play, since the message is written during the build.
    LogCapture log;
    EXPECT_FALSE(Play(level));
    EXPECT_TRUE(log.Contains("NOSUCHPIECE"));
    EXPECT_TRUE(log.Contains("GameObj"));
}

TEST_F(BuildTest, AFieldThatLacksItsHashFailsTheBuildInEveryLayer) {
    // One rule for all layers: the piece layer once took "A#@#0#@" where others threw.
    LevelPicture piece;
    // Each field of a code is closed by a hash. "A#@#0#@" ends inside its fourth field, which
    // makes that field missing rather than empty.
    piece.obj = {"A#@#0#@ @ @", "@ @ @", "@ @ @"};
    LevelPicture fence;
    fence.obj = {"@ @ @", "@ @ @", "@ @ @"};
    fence.top = {"SZ1#0#1000 . .", ". . .", ". . ."};
    for (const auto& [level, code] :
         {std::pair{piece, "A#@#0#@"}, std::pair{fence, "SZ1#0#1000"}}) {
        LogCapture log;
        EXPECT_FALSE(Play(level)) << code;
        EXPECT_TRUE(log.Contains("cell code \"" + std::string(code) + "\" has no field")) << code;
        // The second picture must start from a fresh engine and not on top of the failed build of
        // the first.
        Engine::Reset();
    }
}

TEST_F(BuildTest, ALevelThatDoesNotLoadIsReported) {
    // This is well-formed JSON that does not describe a level, so the failure lies in its content
    // and not in its syntax.
    GameLogic::sGivenLevelText = "{\"name\":1}";
    LogCapture log;
    Scenes::LoadNow(GameScene::kName);
    // Half a second gives the build time to run; without it the board would be unready in any case
    // and the next check would prove nothing.
    Engine::Advance(0.5);
    EXPECT_FALSE(GameLogic::action->GameReday);
    EXPECT_TRUE(log.Contains("could not be loaded"));
}

TEST_F(BuildTest, FenceFlagsComeFromTheTopCode) {
    LevelPicture level;
    level.obj.assign(3, "@ @ @");
    // The four digits of the last field switch top1 to top4 in order: "1001" sets the first and
    // fourth side, "0110" the second and third. Sides that are set take the code's key, the others
    // keep an empty one, and a "." cell gets no object.
    level.top = {". . .", ". SZ2#0#1001# .", "SZB#0#0110# . ."};
    ASSERT_TRUE(Play(level));
    TopObj* fence = TopSpawner::spawn->TopObjArray[1][1].get();
    ASSERT_TRUE(fence);
    EXPECT_TRUE(fence->top1);
    EXPECT_FALSE(fence->top2);
    EXPECT_FALSE(fence->top3);
    EXPECT_TRUE(fence->top4);
    EXPECT_EQ(fence->topKey1, "SZ2");
    EXPECT_EQ(fence->topKey4, "SZ2");
    EXPECT_EQ(fence->topKey2, "");
    TopObj* other = TopSpawner::spawn->TopObjArray[0][0].get();
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->top2 && other->top3);
    EXPECT_FALSE(other->top1 || other->top4);
    EXPECT_FALSE(TopSpawner::spawn->TopObjArray[2][2]);
}

// The frame pieces of a board as texts of their kind, side and variant numbers.
std::multiset<std::string> FramePieces() {
    // A multiset ignores the order in which the pieces were made but keeps repeats, such as the
    // two "210" of the L shape. "210" reads as type 2, direction 1, variant 0.
    std::multiset<std::string> pieces;
    for (const auto& ref : GribSpawner::spawn->CornerArray) {
        CornerObj* corner = ref.get();
        pieces.insert(std::to_string(static_cast<int>(corner->type)) + "" +
                      std::to_string(static_cast<int>(corner->direction)) + "" +
                      std::to_string(static_cast<int>(corner->ab)));
    }
    return pieces;
}

TEST_F(BuildTest, FrameOfASingleCellIsFourOuterCorners) {
    LevelPicture level;
    // Holes all around leave only the centre cell, so all of its sides are outer ones.
    level.sub = {"N N N", "N . N", "N N N"};
    level.obj = {"@ @ @", "@ B @", "@ @ @"};
    Prepare(level);
    GribSpawner::spawn->CornerInit();
    // OutSide (2) on each side (Left 0, Top 1, Right 2, Bot 3), variant A.
    EXPECT_EQ(FramePieces(), (std::multiset<std::string>{"200", "210", "220", "230"}));
}

TEST_F(BuildTest, FrameOfAnLShapeHasOneInnerCorner) {
    LevelPicture level;
    level.obj = {"@ @", "@ @"};
    // The hole is the upper right cell, (1, 1). Each long side has two halves that differ only in
    // the variant: "100" and "101" on the left, "130" and "131" at the bottom.
    level.sub = {". N", ". ."};
    Prepare(level);
    GribSpawner::spawn->CornerInit();
    // Five outer corners, four half edges where the L is two cells long, and one inner corner
    // where the upper cell's right side meets the lower right cell's top.
    EXPECT_EQ(FramePieces(), (std::multiset<std::string>{"200", "210", "100", "010", "230", "131",
                                                         "101", "210", "220", "130"}));
}

// The outer corners and the edges between them make one band of even width: on each side of the
// board every piece of the band ends at the same line, so no step shows where they meet.
TEST_F(BuildTest, FrameBandEndsOnOneLineOnEachSide) {
    LevelPicture level;
    level.obj = {"@ @ @", "@ @ @"};
    Prepare(level);
    GribSpawner::spawn->CornerInit();
    // Collects the distinct outer lines found on each side; an even band leaves one value per
    // side.
    std::map<CornerDirectionType, std::set<long>> outerEdges;
    for (const auto& ref : GribSpawner::spawn->CornerArray) {
        CornerObj* corner = ref.get();
        if (corner->type == CornerType::Interior) continue;
        const GameObject* picture = corner->gameObject->Find("render");
        const Vector3 centre = corner->gameObject->localPosition + picture->localPosition;
        // Every picture is drawn for the top side, so its height runs across the band.
        const float across = picture->sprite->size.y / 2;
        // The outer line lies half the band's thickness away from the picture's centre, outward:
        // added for top and right, subtracted for bottom and left.
        float edge = 0;
        switch (corner->direction) {
            case CornerDirectionType::Top:
                edge = centre.y + across;
                break;
            case CornerDirectionType::Bot:
                edge = centre.y - across;
                break;
            case CornerDirectionType::Left:
                edge = centre.x - across;
                break;
            case CornerDirectionType::Right:
                edge = centre.x + across;
                break;
        }
        // Rounding to a ten-thousandth of a unit keeps float noise from counting as a second line.
        outerEdges[corner->direction].insert(std::lround(edge * 10000));
    }
    // A side without pieces would have no entry and escape the loop below, so all four must be
    // present first.
    ASSERT_EQ(outerEdges.size(), 4u);
    for (const auto& [side, edges] : outerEdges)
        EXPECT_EQ(edges.size(), 1u) << "side " << static_cast<int>(side);
}

TEST(IceCreamFootprint, CoversItsShapeFromTheAnchorDownAndRight) {
    struct Case {
        int shape, direction;
        size_t cells;
        float lowestRow, rightmostCol;
    };
    // The anchor is row 5, column 3, and going down lowers the row. Direction 1 is the tall form
    // and 0 the wide one: shape 12 covers rows 5 to 2 and columns 3 to 5 when tall (4 * 3), rows 5
    // to 3 and columns 3 to 6 when wide (3 * 4). The last case, shape 5, covers the anchor alone.
    const Case cases[] = {{2, 1, 2, 4, 3},   {2, 0, 2, 5, 4}, {4, 1, 4, 4, 4}, {6, 1, 6, 3, 4},
                          {6, 0, 6, 4, 5},   {8, 1, 8, 2, 4}, {8, 0, 8, 4, 6}, {12, 1, 12, 2, 5},
                          {12, 0, 12, 3, 6}, {5, 1, 1, 5, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE("shape " + std::to_string(k.shape) + " direction " +
                     std::to_string(k.direction));
        auto cells = IceCreamObj::GetPosList(5, 3, k.shape, k.direction);
        ASSERT_EQ(cells.size(), k.cells);
        // Both extremes start at the anchor, which every footprint must not go above or to the
        // left of.
        float lowest = 5, rightmost = 3;
        for (const Vector2& cell : cells) {
            lowest = std::min(lowest, cell.x);
            rightmost = std::max(rightmost, cell.y);
            EXPECT_LE(cell.x, 5);
            EXPECT_GE(cell.y, 3);
        }
        EXPECT_EQ(lowest, k.lowestRow);
        EXPECT_EQ(rightmost, k.rightmostCol);
    }
}
