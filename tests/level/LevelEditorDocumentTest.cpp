/*
 * Exercises the level editor's document: making, resizing, painting, filling and mirroring a
 * board, setting record fields, undoing, loading and saving. Edits change doc.record, whose layers
 * hold text codes made of fields that each end in #, and a successful edit can be taken back by
 * one Undo. Text turns the record into a level file, which the tests give back to LevelReader to
 * show that the game's own reader accepts it. Tests that save write below a temporary folder that
 * belongs to the running test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "level/DataError.h"
#include "level/DataValidator.h"
#include "level/LevelEditorDocument.h"
#include "level/LevelPicture.h"
#include "level/LevelReader.h"
#include "tests/level/LevelTestSupport.h"

namespace fs = std::filesystem;

namespace {

// The name must be one of the document's layers, since the result is dereferenced without a check.
size_t Layer(const std::string& name) {
    return *LevelEditorDocument::LayerIndex(name);
}

// Each test starts from a new board 4 wide and 3 high, so rows run from 0 to 2 and columns from 0
// to 3.
class LevelEditorDocumentTest : public ::testing::Test {
  protected:
    LevelEditorDocument doc;
    fs::path dir;

    void SetUp() override {
        doc.New(4, 3);
        // The test's name is part of the folder name, so that tests running at the same time do
        // not share files. Whatever an aborted run left there is removed before the test starts.
        dir = fs::temp_directory_path() /
              ("m3-editor-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    const std::string& Cell(const std::string& layer, int row, int col) {
        return doc.Cell(Layer(layer), row, col);
    }
};

TEST_F(LevelEditorDocumentTest, NewBoardHoldsTheDefaultsAndReadsBack) {
    EXPECT_EQ(doc.record.GribVisibleSize.width, 4);
    EXPECT_EQ(doc.record.GribVisibleSize.height, 3);
    EXPECT_EQ(Cell("sub", 0, 0), "X#@#0#@#");
    // Row 2, column 3 is the far corner, so this also shows that the layer is filled to its full
    // size.
    EXPECT_EQ(Cell("obj", 2, 3), "@#@#0#@#");
    EXPECT_EQ(Cell("top", 1, 1), "@#0#0#");
    EXPECT_EQ(Cell("ice", 1, 1), "X#0#N#");
    EXPECT_EQ(Cell("transfer", 1, 1), "N#0#");
    EXPECT_EQ(Cell("barrier", 1, 1), "N#0#");
    EXPECT_EQ(doc.record.iPandaScore, 50000);
    const LevelRecord back = LevelReader::Read(doc.Text(), "saved");
    EXPECT_EQ(back.obj, doc.record.obj);
    // Making a board is a starting point, not a change: there is nothing before it to go back to.
    EXPECT_FALSE(doc.CanUndo());
}

TEST_F(LevelEditorDocumentTest, RefusesBoardsTheGameCannotPlay) {
    for (auto [w, h] : {std::pair{0, 3}, {3, 0}, {17, 5}, {5, 17}, {-1, -1}})
        EXPECT_THROW(doc.New(w, h), DataError) << w << " x " << h;
    // 16 is the largest side allowed and 1 the smallest; the cases above go one past each limit.
    EXPECT_NO_THROW(doc.New(16, 16));
}

TEST_F(LevelEditorDocumentTest, ResizeKeepsTheSharedCells) {
    doc.Paint(Layer("obj"), 0, 0, "A#@#0#@#");
    doc.Paint(Layer("obj"), 2, 3, "B#@#0#@#");
    // Going from 4 x 3 to 6 x 2 keeps rows 0 and 1, drops row 2 with its B, and fills the new
    // columns 4 and 5 with the layer's default.
    doc.Resize(6, 2);
    EXPECT_EQ(doc.record.GribVisibleSize.width, 6);
    EXPECT_EQ(doc.record.obj.size(), 2u);
    EXPECT_EQ(doc.record.barrier[1].size(), 6u);
    EXPECT_EQ(Cell("obj", 0, 0), "A#@#0#@#");
    EXPECT_EQ(Cell("obj", 1, 5), "@#@#0#@#");
    EXPECT_NO_THROW(LevelReader::Read(doc.Text(), "resized"));
    EXPECT_THROW(doc.Resize(0, 4), DataError);
    // The refused resize above must leave no undo step. This Undo therefore takes back the 6 x 2
    // resize, and the B cut off with row 2 returns.
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Cell("obj", 2, 3), "B#@#0#@#");
}

// Paint returns true only if a cell really changed. A code must have the layer's number of fields,
// four for obj and two for barrier, each closed by #.
TEST_F(LevelEditorDocumentTest, PaintTakesOnlyCodesOfTheLayerOnTheBoard) {
    EXPECT_TRUE(doc.Paint(Layer("obj"), 0, 0, "A#@#0#@#"));
    EXPECT_EQ(Cell("obj", 0, 0), "A#@#0#@#");
    EXPECT_FALSE(doc.Paint(Layer("obj"), 0, 0, "A#@#0#@#")) << "no change, nothing to undo";
    EXPECT_FALSE(doc.Paint(Layer("obj"), 3, 0, "B#@#0#@#")) << "off the board";
    EXPECT_FALSE(doc.Paint(Layer("obj"), 0, 4, "B#@#0#@#")) << "off the board";
    EXPECT_FALSE(doc.Paint(Layer("barrier"), 0, 0, "PDB#0#0#"))
        << "three fields in a two-field layer";
    EXPECT_FALSE(doc.Paint(Layer("obj"), 0, 0, "B#@#0")) << "not ended by #";
    EXPECT_EQ(Cell("obj", 0, 0), "A#@#0#@#");
}

TEST_F(LevelEditorDocumentTest, PaletteKeysBecomeCellCodes) {
    EXPECT_EQ(LevelEditorDocument::CodeFor(Layer("obj"), "A"), "A#@#0#@#");
    // The part after the colon goes to a field that depends on the layer: the second for obj, the
    // third for top. The other fields take defaults.
    EXPECT_EQ(LevelEditorDocument::CodeFor(Layer("obj"), "A:2"), "A#2#0#@#");
    EXPECT_EQ(LevelEditorDocument::CodeFor(Layer("top"), "SZ2:1010"), "SZ2#0#1010#");
    EXPECT_EQ(LevelEditorDocument::CodeFor(Layer("barrier"), "PDB"), "PDB#0#");
    // Text that is already a whole cell code is passed through unchanged.
    EXPECT_EQ(LevelEditorDocument::CodeFor(Layer("sub"), "W#@#0#@#"), "W#@#0#@#");
}

TEST_F(LevelEditorDocumentTest, FillPaintsTheJoinedRegionAsOneChange) {
    const size_t obj = Layer("obj");
    // A wall of B splits the board: the fill stays on its side.
    for (int row = 0; row < 3; ++row) doc.Paint(obj, row, 1, "B#@#0#@#");
    // The fill starts at row 0, column 0 and spreads over joined cells holding the same code. The
    // B cells in column 1 stop it, so only the three cells of column 0 turn to C.
    ASSERT_TRUE(doc.Fill(obj, 0, 0, "C#@#0#@#"));
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Cell("obj", row, 0), "C#@#0#@#");
        EXPECT_EQ(Cell("obj", row, 1), "B#@#0#@#");
        EXPECT_EQ(Cell("obj", row, 2), "@#@#0#@#");
    }
    // The fill changed three cells but counts as one step; the three Paint calls for the wall are
    // separate, earlier steps.
    ASSERT_TRUE(doc.Undo());
    for (int row = 0; row < 3; ++row) EXPECT_EQ(Cell("obj", row, 0), "@#@#0#@#");
    EXPECT_EQ(Cell("obj", 2, 1), "B#@#0#@#") << "one undo takes back the fill alone";
}

TEST_F(LevelEditorDocumentTest, UndoAndRedoWalkTheChanges) {
    const size_t obj = Layer("obj");
    doc.Paint(obj, 0, 0, "A#@#0#@#");
    doc.Paint(obj, 0, 1, "B#@#0#@#");
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Cell("obj", 0, 1), "@#@#0#@#");
    EXPECT_EQ(Cell("obj", 0, 0), "A#@#0#@#");
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(Cell("obj", 0, 1), "B#@#0#@#");
    EXPECT_FALSE(doc.Redo());
    doc.Undo();
    // This paint follows an Undo, so the undone B could no longer be put back on the board it came
    // from, and the redo list is emptied.
    doc.Paint(obj, 2, 2, "C#@#0#@#");
    EXPECT_FALSE(doc.CanRedo()) << "a new change drops what was undone";
    while (doc.Undo()) {
    }
    EXPECT_EQ(Cell("obj", 0, 0), "@#@#0#@#");
}

TEST_F(LevelEditorDocumentTest, UndoKeepsOnlyTheNewestChanges) {
    const size_t obj = Layer("obj");
    // The two codes alternate because painting a cell with the code it already holds records
    // nothing. That makes kUndoDepth + 10 real changes, of which the oldest 10 must be forgotten.
    for (size_t i = 0; i < LevelEditorDocument::kUndoDepth + 10; ++i)
        doc.Paint(obj, 0, 0, i % 2 ? "A#@#0#@#" : "B#@#0#@#");
    size_t undone = 0;
    while (doc.Undo()) ++undone;
    EXPECT_EQ(undone, LevelEditorDocument::kUndoDepth);
}

// On this board, 4 wide, column c moves to column 3 - c. Codes that name a side must change as
// well as move, or a belt or fence would point the wrong way after the mirror.
TEST_F(LevelEditorDocumentTest, MirrorTurnsWhatFacesSideways) {
    doc.New(4, 2);
    doc.Paint(Layer("obj"), 0, 0, "A#@#0#@#");
    // The third field has one digit for each side. The last two stand for left and right, so 1010
    // becomes 1001 while the first two digits stay.
    doc.Paint(Layer("top"), 0, 0, "SZ1#0#1010#");
    doc.Paint(Layer("transfer"), 1, 0, "LHLR#1#");
    doc.Paint(Layer("transfer"), 1, 1, "CUL#0#");
    // A two-by-two piece: 0 top left, 1 top right, 2 and 3 below.
    doc.Paint(Layer("obj"), 1, 2, "QP#@#0#@#");
    // Row 1 is drawn above row 0, which is why parts 0 and 1 lie in row 1. Part numbers belong to
    // places within the piece, so after the move the left cells must again read 0 and 2; moving
    // the codes unchanged would swap the halves.
    doc.Paint(Layer("obj"), 1, 3, "QP#@#1#@#");
    doc.Paint(Layer("obj"), 0, 2, "QP#@#2#@#");
    doc.Paint(Layer("obj"), 0, 3, "QP#@#3#@#");
    // A two-column ice cream written on its left cell.
    doc.Paint(Layer("ice"), 1, 0, "ICE3#0#N#");
    // The callback gives a key's width in columns. ICE3 covers columns 0 and 1, which become 3 and
    // 2, and as it is written on its left cell it must land on column 2, not 3.
    doc.MirrorLeftRight([](const std::string& key) { return key == "ICE3" ? 2 : 1; });
    EXPECT_EQ(Cell("obj", 0, 3), "A#@#0#@#");
    EXPECT_EQ(Cell("top", 0, 3), "SZ1#0#1001#") << "left and right fences swap";
    EXPECT_EQ(Cell("transfer", 1, 3), "LHRL#1#");
    EXPECT_EQ(Cell("transfer", 1, 2), "CUR#0#");
    EXPECT_EQ(Cell("obj", 1, 0), "QP#@#0#@#");
    EXPECT_EQ(Cell("obj", 1, 1), "QP#@#1#@#");
    EXPECT_EQ(Cell("obj", 0, 0), "QP#@#2#@#");
    EXPECT_EQ(Cell("obj", 0, 1), "QP#@#3#@#");
    EXPECT_EQ(Cell("ice", 1, 2), "ICE3#0#N#");
    EXPECT_EQ(Cell("ice", 1, 3), "X#0#N#");
    // The whole mirror, across all layers, is one undo step.
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Cell("obj", 0, 0), "A#@#0#@#");
}

TEST_F(LevelEditorDocumentTest, SetTakesTheRecordsFields) {
    struct Case {
        std::string key, value;
        bool taken;
    };
    const Case cases[] = {
        {"imove", "25", true},
        {"imove", "-1", false},
        {"imove", "many", false},
        {"levelTpye", "4", true},
        {"levelTpye", "5", false},
        {"target.X1", "12", true},
        {"target.", "3", false},
        {"spawn.F", "1", true},
        {"levelMasteryScore3", "9000", true},
        {"iPandaScore", "30000", true},
        {"name", "12_1", true},
        {"name", "../x", false},
        {"colour", "1", false},
    };
    // Set returns an error text when it refuses a value and nothing when it takes it, hence the
    // negation.
    for (const Case& c : cases)
        EXPECT_EQ(!doc.Set(c.key, c.value).has_value(), c.taken) << c.key << " " << c.value;
    EXPECT_EQ(doc.record.iConfigMove, 25);
    // levelTpye 4 also raises the floor flag, and the flag must still be there after the text is
    // read back below.
    EXPECT_TRUE(doc.record.bDIBAN);
    EXPECT_EQ(doc.record.levelMasteryScore3, 9000);
    EXPECT_EQ(doc.record.ObjTarget.back().key, "X1");
    // The new board already has the target A, so adding X1 makes two. Setting A to 0 then leaves
    // X1 alone.
    EXPECT_EQ(doc.record.iAllTarget, 2);
    EXPECT_EQ(doc.record.gemSpawnChance.back().key, "F");
    ASSERT_FALSE(doc.Set("target.A", "0"));
    EXPECT_EQ(doc.record.ObjTarget.size(), 1u) << "a count of 0 takes the target out";
    const LevelRecord back = LevelReader::Read(doc.Text(), "saved");
    EXPECT_TRUE(back.bDIBAN);
    EXPECT_EQ(back.iPandaScore, 30000);
}

// A name is a positive number without leading zeros, with at most one _1 after it. The long row of
// nines is all digits but does not fit a 32-bit int.
TEST(LevelEditorDocumentName, OnlyALevelNumberWithItsVariant) {
    for (const char* good : {"1", "12", "900", "12_1"})
        EXPECT_TRUE(LevelEditorDocument::ValidName(good)) << good;
    for (const char* bad : {"", "0", "-3", "012", "12_2", "_1", "12_1_1", "../x", "1/2", "a", "1 ",
                            "99999999999", "lv12", "12.txt"})
        EXPECT_FALSE(LevelEditorDocument::ValidName(bad)) << bad;
}

TEST_F(LevelEditorDocumentTest, SaveWritesTheLevelFileAndAsksBeforeReplacing) {
    using Result = LevelEditorDocument::SaveResult;
    // The name becomes part of a path, so it is checked before anything is written.
    EXPECT_EQ(doc.Save(dir.string(), "../evil", false), Result::BadName);
    EXPECT_FALSE(fs::exists(dir / "Data" / "evil.txt"));
    doc.Paint(Layer("obj"), 0, 0, "A#@#0#@#");
    ASSERT_EQ(doc.Save(dir.string(), "7", false), Result::Saved);
    const fs::path file = dir / "Data" / "level" / "lv7.txt";
    const LevelRecord saved = LevelReader::Read(ReadFile(file), "lv7");
    EXPECT_EQ(saved.LevelName, "7");
    EXPECT_EQ(saved.obj[0][0], "A#@#0#@#");

    doc.Paint(Layer("obj"), 0, 0, "B#@#0#@#");
    // The last argument allows replacing. Without it an existing file gives Exists and keeps its
    // content, so the caller can ask and then save again with true.
    EXPECT_EQ(doc.Save(dir.string(), "7", false), Result::Exists);
    EXPECT_EQ(LevelReader::Read(ReadFile(file), "lv7").obj[0][0], "A#@#0#@#") << "kept";
    EXPECT_EQ(doc.Save(dir.string(), "7", true), Result::Saved);
    EXPECT_EQ(LevelReader::Read(ReadFile(file), "lv7").obj[0][0], "B#@#0#@#");
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().filename(), "lv7.txt") << "no temporary file left";
}

TEST_F(LevelEditorDocumentTest, ALevelWithALessonKeepsItWhenSavedAgain) {
    LevelPicture picture = LevelPicture::Small();
    std::string text = picture.Json();
    // Position 1 is just behind the opening brace, so the field becomes the first member of the
    // JSON object.
    text.insert(1, "\"isOpenGuide\":\"1\",");
    doc.Load(text, "lv1");
    ASSERT_TRUE(doc.record.isOpenGuide);
    ASSERT_EQ(doc.Save(dir.string(), "1", false), LevelEditorDocument::SaveResult::Saved);
    EXPECT_TRUE(LevelReader::Read(ReadFile(dir / "Data" / "level" / "lv1.txt"), "lv1").isOpenGuide);
}

TEST_F(LevelEditorDocumentTest, AFailedLoadKeepsTheBoard) {
    doc.Paint(Layer("obj"), 0, 0, "A#@#0#@#");
    // The text is valid JSON but no level, so the failure comes from reading the record. Load must
    // finish reading before it touches the board or the undo list.
    EXPECT_THROW(doc.Load("{\"name\":1}", "broken"), DataError);
    EXPECT_EQ(Cell("obj", 0, 0), "A#@#0#@#");
    EXPECT_TRUE(doc.CanUndo());
}

TEST_F(LevelEditorDocumentTest, AWriteThatFailsLeavesTheOldFile) {
    ASSERT_EQ(doc.Save(dir.string(), "3", false), LevelEditorDocument::SaveResult::Saved);
    const fs::path folder = dir / "Data" / "level";
    const std::string before = ReadFile(folder / "lv3.txt");
    // A folder where the temporary file would go makes the write fail.
    fs::create_directories(folder / "lv3.txt.saving" / "x");
    doc.Paint(Layer("obj"), 0, 0, "A#@#0#@#");
    // Replacing is allowed here, so only the blocked temporary file can stop the save. The x
    // inside keeps that folder from being empty, and a plain fs::remove cannot clear it. The new
    // content goes to the temporary file first, which is why lv3.txt is still whole.
    EXPECT_EQ(doc.Save(dir.string(), "3", true), LevelEditorDocument::SaveResult::WriteFailed);
    EXPECT_EQ(ReadFile(folder / "lv3.txt"), before);
}

// The editor's live checks are validation's own, naming the cell a designer just painted.
TEST_F(LevelEditorDocumentTest, LiveChecksNameTheFaultyCell) {
    // The text is made anew on each call, so check reports on the board as it stands at that
    // moment.
    auto check = [&] { return DataValidator::CheckLevel(GameDataDir(), "lv5", doc.Text(), 5); };
    EXPECT_EQ(check(), std::vector<std::string>{});
    doc.Paint(Layer("obj"), 0, 1, "Q#@#0#@#");
    ASSERT_EQ(check().size(), 1u);
    // The message counts rows as the level file does, from the top: row 0 of this board of 3 rows
    // is the file's row 2, while column 1 stays 1.
    EXPECT_EQ(check()[0], "lv5: board.obj[2][1] \"Q#@#0#@#\": key \"Q\" has no row in GameObj");
    // Takes the faulty Q away again, so that the single message expected next can only be about
    // imove.
    doc.Undo();
    doc.Set("imove", "0");
    ASSERT_EQ(check().size(), 1u);
    EXPECT_NE(check()[0].find("imove"), std::string::npos);
}

}  // namespace
