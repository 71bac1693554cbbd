/*
 * Checks what the special candies do on small boards laid by hand: which cells a blast takes and
 * in what order, what swapped specials combine into, what is scored, and how long the effects
 * live. A case goes through Build, then a trigger such as Destroy, SkillSwitch or ChangeToSkill,
 * then Engine::Advance where the outcome is delayed, and reads the result with Piece, Picture,
 * Gone or CountLeaving. Board, score and game state are global, so cases that lay a second board
 * call Fresh in between, and those that check points from zero reset LevelScore first. Pictures
 * list the top row first while row 0 of the array is the bottom one.
 */
#include <functional>
#include <sstream>

#include "board/BoardGrid.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/EffectSpawner.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "board/RemoveControlle.h"
#include "board/SkillController.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Random.h"
#include "tests/board/BoardFixture.h"

namespace {

// The pieces the cases use, with the columns the blasts and the removal read. "ST" stops lines.
const char* kGameObj =
    "pieces\n"
    "key,type,specialtype,remove,move,iscanmovedown,nextlevel,removebyeffect,effectround,"
    "removebyskill,effectsub,shape,sound,end\n"
    "A,1,,Y,Y,Y,,N,Y,Y,Y,1,,\nB,2,,Y,Y,Y,,N,Y,Y,Y,1,,\nC,3,,Y,Y,Y,,N,Y,Y,Y,1,,\n"
    "D,4,,Y,Y,Y,,N,Y,Y,Y,1,,\nE,5,,Y,Y,Y,,N,Y,Y,Y,1,,\nF,6,,Y,Y,Y,,N,Y,Y,Y,1,,\n"
    "G,100,100,Y,Y,Y,,N,Y,Y,Y,1,,\nC_B,49,300,Y,Y,Y,,N,Y,Y,Y,1,,\n"
    "ST,70,400,N,N,N,,Y,N,Y,N,1,,\n";

// Special kinds by the letter that follows "+" in a board picture ("A+H").
SkillType KindOf(const std::string& letter) {
    // The comparison is exact, and an unknown letter falls through to NONE: a mistyped "A+h" would
    // lay a plain A without complaint. "C" and "S" are easily confused, as C_SKILL and C_5_SKILL
    // are different kinds.
    if (letter == "H") return SkillType::H_SKILL;
    if (letter == "V") return SkillType::V_SKILL;
    if (letter == "L") return SkillType::L_SKILL;
    if (letter == "T") return SkillType::T_SKILL;
    if (letter == "X") return SkillType::X_5_SKILL;
    if (letter == "S") return SkillType::C_5_SKILL;
    if (letter == "K") return SkillType::CROSS_SKILL;
    if (letter == "M") return SkillType::METER_SKILL;
    if (letter == "C") return SkillType::C_SKILL;
    return SkillType::NONE;
}

// A board of plain pieces that forms no line, so nothing but the blasts removes anything.
std::vector<std::string> Plain(int height, int width) {
    static const char* const kKeys[] = {"A", "B", "C", "D", "E"};
    std::vector<std::string> rows;
    for (int i = 0; i < height; ++i) {
        const int row = height - 1 - i;
        std::string line;
        // Keys step by 2 along a row and by 1 up a column, modulo 5, so neighbours differ,
        // diagonal ones included. Row 3 of a board 7 wide reads D A C E B D A.
        for (int col = 0; col < width; ++col)
            line += std::string(col ? " " : "") + kKeys[(row + 2 * col) % 5];
        rows.push_back(line);
    }
    return rows;
}

}  // namespace

// Boards laid by hand with the game's tick switched off, so that only the specials act.
class SpecialsTest : public BoardTest {
  protected:
    // The base set-up goes first, so the piece table put in afterwards is the one the cases see.
    // Fresh runs this again for each new board, which also restarts the random sequence from the
    // same seed.
    void SetUp() override {
        BoardTest::SetUp();
        DataManager::dDataGameObj = DataManager::LoadData("", "GameObj", true, kGameObj);
        DataManager::iSelectNowLv = 10;
        Random::Seed(3);
    }

    // Pieces top row first: a key, "G" for a colour bomb, "key+letter" for a special, "." none.
    void Build(const std::vector<std::string>& pieces) {
        // First pass: the level gets one "@" for each piece, holes included, so a "." is a real
        // board cell without a piece and not a gap in the board. The pieces themselves follow in a
        // second pass, once Prepare has made the board.
        LevelPicture level;
        for (const std::string& row : pieces) {
            std::istringstream in(row);
            std::string line;
            for (std::string cell; in >> cell;) line += line.empty() ? "@" : " @";
            level.obj.push_back(line);
        }
        Prepare(level);
        // Only the logic's own tick stops here; delayed blasts and effects still run when a case
        // calls Engine::Advance.
        GameLogic::action->enabled = false;
        RemoveControlle::Controlle->isChange = true;
        CandySpawner& spawner = *CandySpawner::spawn;
        const int height = BoardGrid::Height();
        const int width = BoardGrid::Width();
        // Every cell starts as an empty reference, which replaces whatever Prepare put there and
        // leaves the "." cells empty.
        spawner.CandyObjArray.assign(height, std::vector<Ref<CandyObj>>(width));
        for (int i = 0; i < height; ++i) {
            // The picture must have the board's height, since at() throws on a missing row, and no
            // row may be wider than the board, since the column index below is not checked.
            std::istringstream in(pieces.at(i));
            const int row = height - 1 - i;
            std::string cell;
            for (int col = 0; in >> cell; ++col) {
                if (cell == ".") continue;
                // Without a "+", find gives npos and substr(0, npos) returns the whole cell, so
                // "ST" and "C_B" pass through as keys.
                const size_t plus = cell.find('+');
                const std::string key = cell.substr(0, plus);
                CandyObj* piece = spawner.NewCandyObj();
                spawner.CandyObjArray[row][col] = piece;
                piece->InitCandyObj(row, col, key, key == "G" ? 7 : -1, "0");
                if (plus != std::string::npos) {
                    // The kind is written straight to the field after InitCandyObj has set the
                    // piece up, which avoids the score and the flight that ChangeToSkill can
                    // bring. SetLook must follow, so that the picture matches the new kind.
                    piece->candy.skillType = KindOf(cell.substr(plus + 1));
                    piece->SetLook();
                }
            }
        }
    }

    // Each cell: "." on the board and idle, "~" shaking, "*" not checked, a number: leaving with
    // that RemoveIndex. Pieces that go at once have already started leaving and read 1.
    std::vector<std::string> Picture(int skipRow, int skipCol) const {
        // Rows are walked from the highest index down, so the result can be compared line by line
        // with the strings given to Build. A hole reads as a blank and any state not listed as
        // "-". The skipped cell is starred whatever its state, which lets a case leave out the
        // special that went off.
        std::vector<std::string> rows;
        const auto& grid = CandySpawner::spawn->CandyObjArray;
        for (int r = static_cast<int>(grid.size()) - 1; r >= 0; --r) {
            std::string line;
            for (int c = 0; c < static_cast<int>(grid[r].size()); ++c) {
                std::string cell = "-";
                const CandyObj* piece = grid[r][c].get();
                if (r == skipRow && c == skipCol)
                    cell = "*";
                else if (!piece)
                    cell = " ";
                else if (piece->candy.State == CandyState::REMOVING)
                    cell = std::to_string(static_cast<int>(piece->candy.RemoveIndex));
                else if (piece->candy.State == CandyState::MOVING)
                    cell = "~";
                else if (piece->candy.State == CandyState::NONE)
                    cell = ".";
                // A hole between two idle pieces gives three blanks in a row: separator, blank
                // cell, separator.
                line += (c ? " " : "") + cell;
            }
            rows.push_back(line);
        }
        return rows;
    }

    // A new board for the next case of a table.
    void Fresh() {
        // The engine is reset before SetUp builds the next board, so pending timers and objects of
        // the last case cannot leak into it. Piece pointers taken earlier must not be used after
        // this call.
        Engine::Reset();
        SetUp();
    }

    // The piece has left or is leaving.
    bool Gone(int row, int col) const {
        // An empty cell counts as gone too, so the answer stays true after the piece has vanished.
        // It cannot tell a removed piece from a hole that was laid with ".".
        const CandyObj* piece = Piece(row, col);
        return !piece || piece->candy.State == CandyState::REMOVING;
    }

    // Counts pieces still on the board in the REMOVING state. Cells already emptied do not count,
    // so the number falls again once the removals finish.
    int CountLeaving() const {
        int n = 0;
        for (const auto& row : CandySpawner::spawn->CandyObjArray)
            for (const auto& piece : row)
                if (piece && piece->candy.State == CandyState::REMOVING) ++n;
        return n;
    }
};

// One blast: a label for failure messages, the letter KindOf reads, and the board afterwards in
// the notation of Picture, top row first.
struct AreaCase {
    const char* name;
    const char* kind;
    std::vector<std::string> expected;
};

// Fires each kind from the centre of a 7 by 7 board, where a line has three cells on either side.
// The number in a cell is its place in the stagger, so for a row the cell two columns away reads
// 2. The "X" and "S" kinds number their cells one after another instead.
TEST_F(SpecialsTest, EachSpecialClearsItsAreaWithItsStagger) {
    const std::vector<AreaCase> cases = {
        {"row",
         "H",
         {". . . . . . .", ". . . . . . .", ". . . . . . .", "3 2 1 * 1 2 3", ". . . . . . .",
          ". . . . . . .", ". . . . . . ."}},
        {"column",
         "V",
         {". . . 3 . . .", ". . . 2 . . .", ". . . 1 . . .", ". . . * . . .", ". . . 1 . . .",
          ". . . 2 . . .", ". . . 3 . . ."}},
        {"diagonals",
         "T",
         {"3 . . . . . 3", ". 2 . . . 2 .", ". . 1 . 1 . .", ". . . * . . .", ". . 1 . 1 . .",
          ". 2 . . . 2 .", "3 . . . . . 3"}},
        {"row and column",
         "K",
         {". . . 3 . . .", ". . . 2 . . .", ". . . 1 . . .", "3 2 1 * 1 2 3", ". . . 1 . . .",
          ". . . 2 . . .", ". . . 3 . . ."}},
        {"row, column and diagonals",
         "M",
         {"3 . . 3 . . 3", ". 2 . 2 . 2 .", ". . 1 1 1 . .", "3 2 1 * 1 2 3", ". . 1 1 1 . .",
          ". 2 . 2 . 2 .", "3 . . 3 . . 3"}},
        {"wrapped: block at once, ring shakes",
         "L",
         {". . . . . . .", ". ~ ~ ~ ~ ~ .", ". ~ 1 1 1 ~ .", ". ~ 1 * 1 ~ .", ". ~ 1 1 1 ~ .",
          ". ~ ~ ~ ~ ~ .", ". . . . . . ."}},
        {"four diagonal neighbours",
         "X",
         {". . . . . . .", ". . . . . . .", ". . 3 . 4 . .", ". . . * . . .", ". . 1 . 2 . .",
          ". . . . . . .", ". . . . . . ."}},
        {"eight cells, lowest row first",
         "S",
         {". . . . . . .", ". . . . . . .", ". . 6 7 8 . .", ". . 4 * 5 . .", ". . 1 2 3 . .",
          ". . . . . . .", ". . . . . . ."}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<std::string> board = Plain(7, 7);
        // Each cell takes two characters, so column 3 starts at character 6. The new C stands next
        // to the C in column 2, but with A and B on either side that is only a pair and no line.
        board[3].replace(6, 1, std::string("C+") + test.kind);
        Build(board);
        // No time is advanced before the check: the blast marks its cells and hands out their
        // RemoveIndex within this call, and only the leaving itself is staggered.
        Piece(3, 3)->Destroy();
        EXPECT_EQ(Picture(3, 3), test.expected);
        Fresh();
    }
}

// A letter for KindOf and the total LevelScore expected straight after the blast, bubble included.
struct ScoreCase {
    const char* kind;
    int score;
};

// A row takes 6 pieces, so 1200 points come at once and the bubble adds 1200 more. The cross takes
// 12 pieces for 2400, but its bubble repeats only the 6 of its first line, which makes 3600 and
// not 4800.
TEST_F(SpecialsTest, EachPieceABlastTakesScoresAtOnceAndTheBubbleAddsTheSumAgain) {
    // 200 a piece; only the first line of a combination shows a bubble, which adds its sum again.
    const std::vector<ScoreCase> cases = {
        {"H", 6 * 200 * 2},        {"V", 6 * 200 * 2},        {"T", 12 * 200 * 2},
        {"K", 12 * 200 + 6 * 200}, {"M", 24 * 200 + 6 * 200}, {"L", 8 * 200 * 2},
        {"X", 4 * 200 * 2},        {"S", 8 * 200 * 2},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.kind);
        std::vector<std::string> board = Plain(7, 7);
        board[3].replace(6, 1, std::string("C+") + test.kind);
        Build(board);
        // Laying the board may leave points behind, so the score is zeroed just before the blast.
        LevelManager::LevelScore = 0;
        Piece(3, 3)->Destroy();
        EXPECT_EQ(LevelManager::LevelScore, test.score);
        Fresh();
    }
}

// The stone has removebyskill set, so the blast takes it even though its remove column says N; it
// shields only what lies behind it.
TEST_F(SpecialsTest, AStoneEndsALineAndTheRestOfAWrappedBlockRow) {
    // The row's walk to the right takes the stone and goes no further.
    Build({"A B C D E A B C", "B C A D+H C ST E B", "C D E A B C D E"});
    // To the right, C reads 1 and the stone 2, while E and B stay idle. To the left there is no
    // stone and all three pieces go.
    Piece(1, 3)->Destroy();
    EXPECT_EQ(Picture(1, 3),
              (std::vector<std::string>{". . . . . . . .", "3 2 1 * 1 2 . .", ". . . . . . . ."}));

    Fresh();
    // The block is taken from its lowest row upward; the stone skips the rest of its row.
    Build({"A B C D E", "B C A+L E A", "C ST E A B", "D E A B C"});
    // In row 1 the block starts at the stone in column 1, so columns 2 and 3 are spared. They
    // shake like the ring around the block instead of leaving.
    Piece(2, 2)->Destroy();
    EXPECT_EQ(Picture(2, 2),
              (std::vector<std::string>{"~ 1 1 1 ~", "~ 1 * 1 ~", "~ 1 ~ ~ ~", "~ ~ ~ ~ ~"}));
}

// A hole differs from a stone: it neither stops the walk nor uses up a step. The piece in row 0 is
// two cells below the special, yet its RemoveIndex is 1 because the hole between them was not
// counted.
TEST_F(SpecialsTest, ALineGoesOnPastCellsItCannotTake) {
    Build({"A B C D E", "B . A+V E A", "C D . A B", "D E A B C"});
    Piece(2, 2)->Destroy();
    // The hole below the special is passed; the walk goes on to the edge.
    EXPECT_EQ(Picture(2, 2),
              (std::vector<std::string>{". . 1 . .", ".   * . .", ". .   . .", ". . 1 . ."}));
}

// Two pieces in the notation of Build, in the order they are passed to SkillSwitch, with the value
// it must return. NONE for the kind means that no combined special is checked.
struct SwitchCase {
    const char* c1;
    const char* c2;
    SkillType made;  // the kind on the piece that goes off
    bool result;
};

// Goes through the pairs in both orders where the order could matter. For a row or column candy
// with a wrapped one, the direction of the striped candy decides between H3 and V3, whichever
// piece comes first.
TEST_F(SpecialsTest, EveryPairingOfSpecialsThroughTheSwap) {
    const std::vector<SwitchCase> cases = {
        {"A+H", "B+H", SkillType::CROSS_SKILL, true},
        {"A+H", "B+V", SkillType::CROSS_SKILL, true},
        {"A+V", "B+V", SkillType::CROSS_SKILL, true},
        {"A+T", "B+T", SkillType::CROSS_H3_SKILL, true},
        {"A+L", "B+L", SkillType::CROSS_H3_SKILL, true},
        {"A+T", "B+L", SkillType::CROSS_H3_SKILL, true},
        {"A+L", "B+T", SkillType::CROSS_H3_SKILL, true},
        {"A+H", "B+T", SkillType::METER_SKILL, true},
        {"A+T", "B+V", SkillType::METER_SKILL, true},
        {"A+H", "B+L", SkillType::H3_SKILL, true},
        {"A+L", "B+H", SkillType::H3_SKILL, true},
        {"A+V", "B+L", SkillType::V3_SKILL, true},
        {"A+L", "B+V", SkillType::V3_SKILL, true},
        {"A+M", "B+M", SkillType::NONE, false},
        {"A+X", "B+H", SkillType::NONE, false},
        {"G", "B+T", SkillType::T_C_SKILL, true},
        {"B+T", "G", SkillType::T_C_SKILL, true},
        {"G", "B+L", SkillType::L_C_SKILL, true},
        {"G", "B+H", SkillType::RANDOM_C_H_V_SKILL, true},
        {"B+V", "G", SkillType::RANDOM_C_H_V_SKILL, true},
        {"G", "B", SkillType::C_SKILL, true},
        {"B", "G", SkillType::C_SKILL, true},
        {"G", "G", SkillType::C_C_SKILL, true},
        {"A+H", "B", SkillType::NONE, false},
        {"A", "B", SkillType::NONE, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.c1) + " with " + test.c2);
        Build({"C D E", std::string("D ") + test.c1 + " " + test.c2, "E C D"});
        CandyObj* c1 = Piece(1, 1);
        CandyObj* c2 = Piece(1, 2);
        // Both flags are read before the swap, because SkillSwitch rewrites skillType and the old
        // kinds would be lost afterwards.
        const bool bombs =
            c1->candy.skillType == SkillType::C_SKILL || c2->candy.skillType == SkillType::C_SKILL;
        const bool specials =
            c1->candy.skillType != SkillType::NONE && c2->candy.skillType != SkillType::NONE;
        EXPECT_EQ(CandySpawner::spawn->SkillSwitch(c1, c2), test.result);

        // A bomb or a pair of specials always changes places; anything else stays.
        EXPECT_EQ(Piece(1, 2) == c1, bombs || specials);
        // For two specials, and for two bombs, the first argument is the piece that goes off. With
        // a single bomb it is the bomb, whichever side it came from.
        CandyObj* fired = c1;
        // The key is tested as well as the type because the swap has already given the bomb its
        // partner's colour: after "G" with "B" its CandyType is 2 and no longer 100.
        if (bombs && !(c1->candy.CandyType == 100 || c1->candy.Key == "G")) fired = c2;
        if (test.made != SkillType::NONE) {
            EXPECT_EQ(fired->candy.skillType, test.made);
            EXPECT_EQ(fired->candy.State, CandyState::REMOVING);
        }
        // Two bombs are left out, as neither has a coloured partner. In the other bomb cases the
        // partner is a B, hence type 2; it stays on the board for now, marked by isChangeC.
        if (bombs && test.made != SkillType::C_C_SKILL) {
            CandyObj* partner = fired == c1 ? c2 : c1;
            EXPECT_TRUE(partner->candy.isChangeC);
            EXPECT_EQ(partner->candy.State, CandyState::NONE);
            EXPECT_EQ(fired->candy.CandyType, 2);
        }
        // This covers M with M and X with H too: SkillSwitch returns false for them, yet they
        // change places and the chosen piece leaves. A false result therefore does not mean that
        // nothing happened.
        if (specials && !bombs) {
            // The chosen piece leaves without firing.
            EXPECT_EQ(c2->candy.State, CandyState::REMOVING);
            EXPECT_FALSE(c2->candy.isUseSkill);
        }
        Fresh();
    }
}

// A band of three rows centred on row 5 would reach past the top of a board six high, so it is
// moved down to cover rows 3 to 5.
TEST_F(SpecialsTest, StripedWithWrappedInTheTopRowClearsTheThreeRowsBelowTheEdge) {
    std::vector<std::string> board = Plain(6, 5);
    board[0] = "A B+H C+L D E";
    Build(board);
    // The first argument moves into the cell of the second and becomes the combined special, so it
    // is found at (5, 2) afterwards.
    EXPECT_TRUE(CandySpawner::spawn->SkillSwitch(Piece(5, 1), Piece(5, 2)));
    CandyObj* combined = Piece(5, 2);
    EXPECT_EQ(combined->candy.skillType, SkillType::H3_SKILL);
    // The enlarged look holds input; nothing else goes yet.
    EXPECT_EQ(GameLogic::action->mGameState, GameState::WAITREMOVE);
    // These two are the swapped pair itself.
    EXPECT_EQ(CountLeaving(), 2);
    // The two advances bracket the change: input is still held at 0.55 and free again at 0.65, by
    // which time the band has been cleared.
    Engine::Advance(0.55);
    EXPECT_EQ(GameLogic::action->mGameState, GameState::WAITREMOVE);
    Engine::Advance(0.1);
    EXPECT_EQ(GameLogic::action->mGameState, GameState::NONE);
    // The special stood in row 5 of six; rows 3 to 5 go, rows 0 to 2 stay.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(Gone(r, c), r >= 3) << r << "," << c;
}

// The combination goes off at (2, 2), and the column candy stands right above it at (3, 2), inside
// the band.
TEST_F(SpecialsTest, AThreeLineBandTakesASpecialInTheCentreLineAndItGoesOffInTurn) {
    Build({"A B C D E", "B C D E A", "C D A+V B C", "D B+H C+L E D", "E A B C D", "A B C D E"});
    ASSERT_TRUE(CandySpawner::spawn->SkillSwitch(Piece(2, 1), Piece(2, 2)));
    Engine::Advance(0.65);
    // Rows 1 to 3 go; the striped candy above the combination fires its column.
    EXPECT_TRUE(Gone(3, 2));
    EXPECT_TRUE(Gone(1, 2));
    // Row 5 lies outside the band, so only the column candy's own blast can have reached (5, 2).
    // Its neighbour (5, 1) staying put shows that the top row was not taken as a whole.
    EXPECT_TRUE(Gone(5, 2));
    EXPECT_FALSE(Gone(5, 1));
}

// The swap puts the bomb in column 1, so nine cells reach to column 10 and the red candy at (1,
// 11) is just too far. The stages are bracketed in time: the lights at about 1.6 and the removal
// about 1.2 later, at 2.8.
TEST_F(SpecialsTest, ColourBombWithAPlainCandyTakesThatColourWithinNineCellsThenItself) {
    Build({"A B A C A B C A D B C A", "G A D B C D A B C D B A"});
    LevelManager::LevelScore = 0;
    CandyObj* bomb = Piece(0, 0);
    CandyObj* red = Piece(0, 1);
    ASSERT_TRUE(CandySpawner::spawn->SkillSwitch(bomb, red));
    EXPECT_EQ(bomb->candy.CandyType, 1);
    Engine::Advance(1.58);
    // The one piece leaving is the bomb.
    EXPECT_EQ(CountLeaving(), 1);
    EXPECT_FALSE(Piece(1, 2)->candy.isSelectC);
    Engine::Advance(0.05);
    // The lights go out to every red candy in reach at once.
    EXPECT_TRUE(Piece(1, 2)->candy.isSelectC);
    EXPECT_TRUE(red->candy.isSelectC);
    EXPECT_FALSE(Piece(1, 11)->candy.isSelectC);
    Engine::Advance(1.15);
    EXPECT_EQ(CountLeaving(), 1);
    Engine::Advance(0.05);
    const auto& grid = CandySpawner::spawn->CandyObjArray;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 12; ++c) {
            const CandyObj* piece = grid[r][c].get();
            // The bomb now carries type 1 itself and would pass for a red candy, so it is skipped
            // here and checked on its own below.
            if (!piece || piece == bomb) continue;
            // Red candies in reach are those in columns 0, 2, 4 and 7 of row 1 and 0 and 6 of row
            // 0, six in all. This flag hides the outer pointer of the same name inside the loop.
            const bool red = piece->candy.CandyType == 1 && c <= 10;
            EXPECT_EQ(piece->candy.State == CandyState::REMOVING, red) << r << "," << c;
            if (red) {
                EXPECT_TRUE(piece->candy.isSkillRemoveC);
            }
        }
    }
    EXPECT_EQ(bomb->candy.State, CandyState::REMOVING);
    EXPECT_EQ(bomb->candy.skillType, SkillType::NONE);
    // Six red candies: 200 each at once, and the bubble's sum once more.
    EXPECT_EQ(LevelManager::LevelScore, 6 * 200 * 2);
    Engine::Advance(1.0);
    EXPECT_FALSE(Piece(0, 0));
    EXPECT_FALSE(Piece(0, 1));
    ASSERT_TRUE(Piece(1, 11));
    EXPECT_EQ(Piece(1, 11)->candy.State, CandyState::NONE);
}

// The swap leaves the T candy at (1, 2), where it takes its turn along with the candies that were
// converted.
TEST_F(SpecialsTest, ColourBombWithATCandyTurnsTheColourIntoTCandiesRingByRing) {
    Build({"B C A D E", "A B+T G D A", "D E C A B"});
    ASSERT_TRUE(CandySpawner::spawn->SkillSwitch(Piece(1, 2), Piece(1, 1)));
    // The bomb went to (1, 1) and took orange (2); orange candies at one and three cells.
    Engine::Advance(1.6 + 0.5 + 0.08 + 0.02);
    EXPECT_EQ(Piece(2, 0)->candy.skillType, SkillType::T_SKILL);
    EXPECT_TRUE(Piece(2, 0)->candy.isChangToSkillByC);
    Engine::Advance(0.1);
    EXPECT_EQ(Piece(0, 4)->candy.skillType, SkillType::NONE);
    Engine::Advance(0.1);
    EXPECT_EQ(Piece(0, 4)->candy.skillType, SkillType::T_SKILL);
    Engine::Advance(0.45);
    // The clear gives the combination's pieces their turn in board order, one step apart.
    EXPECT_EQ(Piece(2, 0)->candy.State, CandyState::REMOVING);
    EXPECT_EQ(Piece(2, 0)->candy.RemoveIndex, 1);
    EXPECT_EQ(Piece(1, 2)->candy.RemoveIndex, 2);
    EXPECT_EQ(Piece(0, 4)->candy.RemoveIndex, 3);
    EXPECT_FALSE(Piece(2, 0)->candy.isSkillRemove);
}

// The row candy is of type 2, and the bomb two cells along its line takes that colour within the
// same call, before any time passes. The wait then allows 0.1 for the line ahead of the bomb's own
// 1.6 and 1.2.
TEST_F(SpecialsTest, ColourBombHitByALineTakesTheLineColour) {
    Build({"C A D C E", "B+H D G E C", "A E C B D"});
    Piece(1, 0)->Destroy();
    EXPECT_EQ(Piece(1, 2)->candy.CandyType, 2);
    Engine::Advance(0.1 + 1.6 + 1.2 + 0.05);
    EXPECT_TRUE(Gone(0, 3));
    EXPECT_FALSE(Gone(0, 0));
}

TEST_F(SpecialsTest, ColourBombSetOffWithoutAPartnerTakesTheFirstPlainColour) {
    // Board order is rows from the bottom, columns from the left: the special and the stone are
    // passed, the first plain candy is yellow (3).
    Build({"A C B A E", "D A G B A", "A+H ST C B C"});
    CandyObj* bomb = Piece(1, 2);
    // Despite its name, the result here is fixed by the board and not drawn at random. It is read
    // before Destroy, which must then settle on the same colour.
    EXPECT_EQ(bomb->GetRandType(), 3);
    bomb->Destroy();
    EXPECT_EQ(bomb->candy.CandyType, 3);
    Engine::Advance(1.6 + 1.2 + 0.05);
    EXPECT_TRUE(Gone(0, 2));
    EXPECT_TRUE(Gone(0, 4));
    EXPECT_TRUE(Gone(2, 1));
    // The B right above the bomb stays, so the bomb picks by colour and not by nearness.
    EXPECT_FALSE(Gone(2, 2));
}

// The ring number is the larger of the row and column distances: (2, 3) is one row and two columns
// from (1, 1), so it belongs to ring 2 and gets RemoveIndex 6. The reach ends at ring 9, which is
// column 10.
TEST_F(SpecialsTest, TwoColourBombsClearEverythingInReachInRingsAndNoSpecialFires) {
    Build({"A B C D E A B C D E A B", "G G D E A B+H C D E A B C", "B C D E A B C D E A B C"});
    LevelManager::LevelScore = 0;
    ASSERT_TRUE(CandySpawner::spawn->SkillSwitch(Piece(1, 0), Piece(1, 1)));
    CandyObj* combined = Piece(1, 1);
    EXPECT_EQ(combined->candy.skillType, SkillType::C_C_SKILL);
    Engine::Advance(3.35);
    // Only the combined bomb is leaving so far; the second bomb at (1, 0) waits for its ring like
    // any other piece.
    EXPECT_EQ(CountLeaving(), 1);
    Engine::Advance(0.1);
    // Ring d from (1, 1) goes 3 x d steps late; the striped candy in ring 4 loses its special.
    EXPECT_EQ(Piece(0, 0)->candy.RemoveIndex, 3);
    EXPECT_EQ(Piece(2, 3)->candy.RemoveIndex, 6);
    CandyObj* striped = Piece(1, 5);
    EXPECT_EQ(striped->candy.State, CandyState::REMOVING);
    EXPECT_EQ(striped->candy.RemoveIndex, 12);
    EXPECT_EQ(striped->candy.skillType, SkillType::NONE);
    EXPECT_EQ(Piece(1, 10)->candy.RemoveIndex, 27);
    // The striped candy stands in this same row, so its blast would have run this way; the piece
    // staying idle fits the candy having lost its special.
    EXPECT_EQ(Piece(1, 11)->candy.State, CandyState::NONE);
    // The 32 pieces of columns 0 to 10 but the centre: 20 each, and the bubble's sum once more.
    EXPECT_EQ(LevelManager::LevelScore, 32 * 20 * 2);
    // Long enough for the last ring, with index 27, to leave and empty its cells.
    Engine::Advance(3.0);
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(Piece(r, 11)) << r;
        EXPECT_FALSE(Piece(r, 10)) << r;
        if (Piece(r, 11)) {
            EXPECT_EQ(Piece(r, 11)->candy.State, CandyState::NONE);
        }
    }
}

// Becoming a colour bomb replaces key and type as well as the kind. The score runs on between the
// two calls: 500 for the first and 3000 for the second, 3500 together.
TEST_F(SpecialsTest, BecomingASpecialGivesTheLookTheScoreAndTheReport) {
    Build({"A B C", "B C A", "A A B"});
    LevelManager::LevelScore = 0;
    CandyObj* piece = Piece(1, 1);
    piece->ChangeToSkill(SkillType::C_SKILL, false, false, true);
    EXPECT_EQ(piece->candy.Key, "G");
    EXPECT_EQ(piece->candy.CandyType, 100);
    EXPECT_EQ(piece->candy.State, CandyState::NONE);
    EXPECT_TRUE(piece->isFly);
    EXPECT_EQ(LevelManager::LevelScore, 500);
    Engine::Advance(0.15);
    EXPECT_FALSE(piece->isFly);

    CandyObj* over = Piece(0, 0);
    over->ChangeToSkill(SkillType::H_SKILL, false, true, true);
    // The second call differs in its third argument as well as in the kind, and the 3000 belongs
    // to that combination.
    EXPECT_EQ(LevelManager::LevelScore, 3500);
    EXPECT_EQ(over->render->sprite->path, "Img/candy/A_H");
}

// Key "C_B" has its own type in the table, 49, and must end up as plain "C" before it can be a
// striped candy. The islaying mark is set by hand first, and the change has to turn it into a
// barrier on the piece's cell.
TEST_F(SpecialsTest, AColourChangingCandyBecomesItsPlainColour) {
    Build({"A B C", "B C_B A", "A A B"});
    CandyObj* piece = Piece(1, 1);
    piece->candy.islaying = true;
    piece->ChangeToSkill(SkillType::V_SKILL, true, false, true);
    EXPECT_EQ(piece->candy.Key, "C");
    EXPECT_EQ(piece->candy.skillType, SkillType::V_SKILL);
    EXPECT_TRUE(SkillController::Controlle->HasLayingBarrier(1, 1));
}

// The barrier must be laid before the candy goes off, since the blast carries on what it finds
// under the special. All five cells of row 1 have one afterwards, while (0, 2) below the start has
// none.
TEST_F(SpecialsTest, AStripedCandyOnABarrierLaysBarriersAlongItsLine) {
    Build({"A B C D E", "B C A+H E D", "C D E A B"});
    SkillController::Controlle->LayBarrier(1, 2);
    Piece(1, 2)->Destroy();
    Engine::Advance(0.5);
    for (int c = 0; c < 5; ++c)
        EXPECT_TRUE(SkillController::Controlle->HasLayingBarrier(1, c)) << c;
    EXPECT_FALSE(SkillController::Controlle->HasLayingBarrier(0, 2));
}

// The call that starts one effect, and the seconds after which its objects must be gone.
struct EffectCase {
    const char* name;
    std::function<void(EffectSpawner&)> play;
    double life;
};

TEST_F(SpecialsTest, BoardEffectsRemoveThemselvesWhenTheirTimeIsUp) {
    Build(Plain(3, 3));
    const std::vector<EffectCase> cases = {
        {"removal", [](EffectSpawner& e) { e.PlayRemoveEffect(1, 1, 2, 0); }, 0.6},
        {"compose", [](EffectSpawner& e) { e.PlayCompose(nullptr, 1, 1); }, 0.6},
        {"explosion circle", [](EffectSpawner& e) { e.PlayExplodeCircle(1, 1, 2); }, 1.2},
        {"row impulse", [](EffectSpawner& e) { e.PlayImpulse(1, 1, "h"); }, 0.45},
        {"diagonal impulse", [](EffectSpawner& e) { e.PlayImpulse(1, 1, "x"); }, 0.45},
        {"area impulse", [](EffectSpawner& e) { e.PlayImpulse(1, 1, "aoe"); }, 0.45},
        {"colour bomb stage", [](EffectSpawner& e) { e.PlayParticularParticle("CC", 1, 1, 2, 3); },
         2.0},
        {"double bomb ring", [](EffectSpawner& e) { e.PlayCCRound(1, 1); }, 3.4},
        {"door", [](EffectSpawner& e) { e.PlayDoorEffect(1, 1, 2); }, 1.0},
        {"score bubble", [](EffectSpawner& e) { e.CreateScoreBubble(1, 1, 60, 1); }, 1.05},
    };
    EffectSpawner& effects = *EffectSpawner::spawn;
    ASSERT_TRUE(effects.EffectParent);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The count is taken anew for each effect on the same board, so the check is about what
        // this one adds and later removes.
        const size_t before = effects.EffectParent->children().size();
        test.play(effects);
        // Each lifetime is checked from both sides: the objects are still there 0.05 before the
        // end and gone 0.05 after it. Changing how long an effect lasts means changing its number
        // in the table.
        Engine::Advance(test.life - 0.05);
        EXPECT_GT(effects.EffectParent->children().size(), before);
        Engine::Advance(0.1);
        EXPECT_EQ(effects.EffectParent->children().size(), before);
    }
}

// The points count when the bubble is created, while the bubble stays hidden until somewhere
// between 0.2 and 0.3 seconds. The pointer to it remains usable here because the case ends well
// before the bubble's lifetime of 1.05.
TEST_F(SpecialsTest, AScoreBubbleAddsAtOnceAndShowsItsDigitsInTheColourLater) {
    Build(Plain(3, 3));
    LevelManager::LevelScore = 0;
    EffectSpawner& effects = *EffectSpawner::spawn;
    effects.CreateScoreBubble(1, 1, 340, 2);
    EXPECT_EQ(LevelManager::LevelScore, 340);
    GameObject* bubble = effects.EffectParent->children().back();
    EXPECT_FALSE(bubble->activeSelf());
    Engine::Advance(0.2);
    EXPECT_FALSE(bubble->activeSelf());
    Engine::Advance(0.1);
    ASSERT_TRUE(bubble->activeSelf());
    ASSERT_EQ(bubble->children().size(), 3u);
    const std::string digits = "340";
    for (size_t i = 0; i < digits.size(); ++i) {
        const GameObject* digit = bubble->children()[i];
        // A digit may be a sprite or a text, so either form is accepted. For value 340 in colour 2
        // the first child shows "Img/score/score_2_3" or just "3".
        const std::string shown = digit->sprite ? digit->sprite->path : digit->text->text;
        EXPECT_TRUE(shown == std::string("Img/score/score_2_") + digits[i] ||
                    shown == std::string(1, digits[i]))
            << shown;
    }
}

// The third argument is the piece type: 5 is a candy and gets a tint, 61 gives the crumbs, and 60
// gives the candy picture in the default colour. The newest particle is the last child, so each
// one is read right after its call.
TEST_F(SpecialsTest, RemovalParticlesArePieCrumbsForPiesAndCandyColouredOnlyForCandies) {
    Build(Plain(3, 3));
    EffectSpawner& effects = *EffectSpawner::spawn;
    effects.PlayRemoveEffect(1, 1, 5, 0);
    const GameObject* candy = effects.EffectParent->children().back();
    EXPECT_EQ(candy->name, "pic_candy");
    EXPECT_EQ(candy->sprite->color.b, 1.0f);
    EXPECT_LT(candy->sprite->color.r, 1.0f);

    effects.PlayRemoveEffect(1, 1, 61, 0);
    EXPECT_EQ(effects.EffectParent->children().back()->name, "pie_1");

    // A piece that is no candy colour is not tinted as one.
    effects.PlayRemoveEffect(1, 1, 60, 0);
    const GameObject* other = effects.EffectParent->children().back();
    EXPECT_EQ(other->name, "pic_candy");
    EXPECT_EQ(other->sprite->color, Color{});
}
