/*
 * Drives the level editor without a window: script lines go through RunSimScript, and the tests
 * compare the exit status, the printed text, the editor's document and the files left behind. The
 * fixture builds a temporary data folder, resets the engine, tables and profile store, and then
 * loads the editor scene, because those are static state that would pass from one test to the
 * next. Calls of Sim within a test work on the same live editor, so their order matters. Some
 * tests go on into the game scene or start the built m3 program on the same folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "BuildPaths.h"
#include "app/Commands.h"
#include "app/LevelEditor.h"
#include "app/LevelEditorPalette.h"
#include "app/ReplayRecorder.h"
#include "app/SimBoard.h"
#include "board/BoardRest.h"
#include "board/GameLogic.h"
#include "board/GameStatics.h"
#include "level/CellCode.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "level/LevelReader.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Scenes.h"
#include "profile/LanguageFonts.h"
#include "ui/GameControllerStart.h"
#include "ui/LoadingSceneUI.h"
#include "ui/SceneManager.h"

namespace fs = std::filesystem;

namespace {

// The editor on the game's tables, saving into a data folder of the test's own: the game's
// tables linked in, and two of its levels.
class LevelEditorTest : public ::testing::Test {
  protected:
    fs::path data;

    void SetUp() override {
        // Process id and test name keep runs side by side apart, as in
        // m3-editor-scene-4321-PaintsAndDumpsTheLayers.
        data = fs::temp_directory_path() /
               ("m3-editor-scene-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // create_symlink throws when the link already exists, so a folder left by a stopped run
        // has to go first.
        fs::remove_all(data);
        fs::create_directories(data / "Data" / "level");
        const fs::path game = fs::path(M3_DATA_DIR) / "Data";
        // Linking regular files alone leaves the game's level folder out; saves land in the real
        // directory made above.
        for (const auto& entry : fs::directory_iterator(game))
            if (entry.is_regular_file())
                fs::create_symlink(entry.path(), data / "Data" / entry.path().filename());
        for (const char* shared : {"UIPanelType.json", "Audio"})
            fs::create_symlink(fs::path(M3_DATA_DIR) / shared, data / shared);
        // Copied and not linked, since a write through a link would change the game's own level.
        for (const char* level : {"lv39.txt", "lv39_1.txt", "lv3_1.txt"})
            fs::copy_file(game / "level" / level, data / "Data" / "level" / level);
        HeadlessBackend::Install();
        Engine::Reset();
        GameStatics::Reset();
        KeyValueStore::Open(":memory:");
        // Has to come before the tables and the scene load, so that both work from the test's
        // folder.
        Resources::SetDataDir(data.string());
        DataManager::isLoad = true;
        DataManager::LocalStaticLoadData();
        PrepareProfile();
        GameControllerStart::Init(LanguageFonts());
        LoadingSceneUI::Create();
        // Both are static and outlive the scene; cleared, they can't bring an earlier test's board
        // into this one.
        LevelEditor::openLevel = 0;
        LevelEditor::kept.reset();
        LevelEditorBalance::program = M3_BINARY;
        RegisterGameFlow();
        // LoadNow asks for the scene by name, so it is registered before that.
        LevelEditor::Register();
        SceneManager::InitSceneInfo();
        Scenes::LoadNow(LevelEditor::kName);
        Engine::Step(2);
        // A fatal failure here makes GoogleTest skip the test body, which is why the tests can use
        // the pointer without checking it first.
        ASSERT_NE(LevelEditor::editor, nullptr);
    }

    // Runs even when the assertion in SetUp fails, so the folder goes away in that case too.
    void TearDown() override {
        Engine::Reset();
        KeyValueStore::Close();
        Resources::SetDataDir("");
        DataManager::isLoad = true;
        // remove_all deletes the links themselves and doesn't follow them, so the game's files
        // stay.
        fs::remove_all(data);
    }

    // Runs script lines through m3 sim's runner; the exit status and what it printed.
    std::pair<int, std::string> Sim(const std::string& script) {
        std::istringstream in(script);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int status = RunSimScript(in);
        // Both captures have to be ended, though the error text is dropped: GoogleTest allows one
        // capture per stream, and the next Sim would abort.
        const std::string out = ::testing::internal::GetCapturedStdout();
        ::testing::internal::GetCapturedStderr();
        return {status, out};
    }
};

TEST_F(LevelEditorTest, PaintsAndDumpsTheLayers) {
    // The size is columns, then rows, while a cell is row, then column. With 3 columns and 2 rows
    // each dump prints two lines, the highest row first: A at row 1 comes out above B at row 0. A
    // dump shows the key alone, so B:2 prints as B, and the last two lines are the barrier layer
    // after the undo.
    const auto [status, out] =
        Sim("editor new 3 2\n"
            "editor paint obj 1 0 A\n"
            "editor paint obj 0 2 B:2\n"
            "editor paint barrier 0 0 PDB\n"
            "editor dump obj\n"
            "editor dump barrier\n"
            "editor undo\n"
            "editor dump barrier\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "A . .\n. . B\n. . .\nPDB . .\n. . .\n. . .\n");
    // Layer 2 is obj, then row 0, column 2. The 2 of B:2 went into the second field, which holds @
    // when it isn't given.
    EXPECT_EQ(LevelEditor::editor->doc.Cell(2, 0, 2), "B#2#0#@#");
}

TEST_F(LevelEditorTest, RefusesWhatItCannotDo) {
    struct Case {
        std::string line;
        int status;
    };
    // Status 5 is for a well-formed command the editor won't carry out, such as an unknown layer,
    // 17 columns or a name with a slash. Status 2 is for a line that can't be read: a missing
    // argument or an unknown word.
    const Case cases[] = {
        {"editor paint obj 9 9 A", 5},
        {"editor paint floor 0 0 A", 5},
        {"editor paint obj 0 0 A#1#", 5},
        {"editor new 17 3", 5},
        {"editor set imove lots", 5},
        {"editor load 77", 5},
        {"editor save ../escape", 5},
        {"editor save 4/5", 5},
        {"editor paint obj 0 A", 2},
        {"editor save", 2},
        {"editor jump", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(Sim(c.line + "\n").first, c.status) << c.line;
    // A refused save must leave no file either. The walk doesn't enter linked directories, so it
    // stays within the test's folder.
    for (const auto& entry : fs::recursive_directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find("escape"), std::string::npos);
}

TEST_F(LevelEditorTest, FaultsAreNamedAsTheBoardIsPainted) {
    EXPECT_EQ(Sim("editor new 5 5\neditor faults\n").second, "no faults\n");
    // A piece no table knows, and a belt that never reaches its end.
    const auto [status, out] =
        Sim("editor paint obj 4 0 Q\n"
            "editor faults\n"
            "editor undo\n"
            "editor paint transfer 2 0 LHLR:1\n"
            "editor paint transfer 2 1 LHLR\n"
            "editor faults\n");
    EXPECT_EQ(status, 0);
    // The fault text counts rows from the top: row 4 of five is obj[0]. Finding faults is no
    // failure of the command, so the status above is still 0.
    EXPECT_NE(out.find("board.obj[0][0] \"Q#@#0#@#\": key \"Q\" has no row in GameObj"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("belt chain starting at row 2, column 0"), std::string::npos) << out;
}

TEST_F(LevelEditorTest, SavesOnlyWithAYesOverAFile) {
    const fs::path file = data / "Data" / "level" / "lv12.txt";
    // Level 12 isn't among the copied levels, so this first save needs no "replace".
    EXPECT_EQ(Sim("editor new 4 4\neditor paint obj 0 0 C\neditor save 12\n").first, 0);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(Sim("editor paint obj 0 0 D\neditor save 12\n").first, 5);
    // Read after the refused save: the file must still hold C, whatever the status said.
    std::ifstream kept(file);
    std::stringstream before;
    before << kept.rdbuf();
    // Row 0 is the bottom row here, as in the paint command, and not the top one as in the fault
    // text.
    EXPECT_EQ(LevelReader::Read(before.str(), "lv12").obj[0][0], "C#@#0#@#");
    // The refusal left the D in the document, so it is this save that writes it.
    EXPECT_EQ(Sim("editor save 12 replace\n").first, 0);
    std::ifstream replaced(file);
    std::stringstream after;
    after << replaced.rdbuf();
    EXPECT_EQ(LevelReader::Read(after.str(), "lv12").obj[0][0], "D#@#0#@#");
}

// A level made from nothing is one validation accepts and the game plays.
TEST_F(LevelEditorTest, ALevelDrawnFromNothingValidatesAndPlays) {
    // 7 columns and 6 rows make row 5 the top one, and the two N cells its corners at columns 0
    // and 6. The 18 moves set here are what the running game must show below.
    const auto [status, out] =
        Sim("editor new 7 6\n"
            "editor fill sub 0 0 X\n"
            "editor paint sub 5 0 N\n"
            "editor paint sub 5 6 N\n"
            "editor paint top 2 3 X1\n"
            "editor set target.X1 1\n"
            "editor set imove 18\n"
            "editor faults\n"
            "editor save 61\n");
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out, "no faults\n");
    // grep keeps the lines that name this level, so a message about anything else in the folder
    // doesn't count.
    const std::string validate =
        std::string(M3_BINARY) + " validate --data " + data.string() + " 2>&1 | grep lv61";
    FILE* pipe = popen(validate.c_str(), "r");
    char line[512];
    std::string faults;
    while (fgets(line, sizeof line, pipe)) faults += line;
    // The status would be grep's, which is 1 when no line matched, the outcome wanted here; the
    // text is compared instead.
    pclose(pipe);
    EXPECT_EQ(faults, "") << "validation names no fault of the saved level";
    ASSERT_EQ(Sim("editor play\n").first, 0);
    // The counters are read once the board takes a swap and before one is made, so no move has
    // been spent.
    ASSERT_TRUE(Engine::AdvanceUntil(BoardRest::AcceptsSwap, 30));
    EXPECT_EQ(LevelManager::iNowMove, 18);
    EXPECT_EQ(LevelManager::GribVisibleSize.width, 7);
}

TEST_F(LevelEditorTest, PlayingComesBackToTheBoardBeingDrawn) {
    ASSERT_EQ(Sim("editor load 39\neditor paint obj 0 0 F\neditor play\n").first, 0);
    Engine::Advance(3);
    ASSERT_EQ(Scenes::Active(), "GameScene");
    // The attempt's way back to the map leads to the editor.
    SceneManager::ChangeScene(EnumSceneType::LevelScene);
    Engine::Advance(3);
    ASSERT_EQ(Scenes::Active(), LevelEditor::kName);
    ASSERT_NE(LevelEditor::editor, nullptr);
    // Both lv39.txt and lv39_1.txt are in the folder, and "load 39" opens the second.
    EXPECT_EQ(LevelEditor::editor->name, "39_1");
    // The F was never saved, so it can only come from the kept document and not from the file.
    EXPECT_EQ(LevelEditor::editor->doc.Cell(2, 0, 0), "F#@#0#@#");
    EXPECT_FALSE(SceneManager::bReturnToEditor) << "only the one attempt returns";
}

TEST_F(LevelEditorTest, BalancesTheBoardAndTakesTheSuggestedStars) {
    EXPECT_EQ(Sim("editor take-stars\n").first, 5) << "nothing suggested yet";
    const auto [status, out] = Sim("editor load 3\neditor balance 6\neditor take-stars\n");
    ASSERT_EQ(status, 0);
    // rfind with position 0 looks at the start alone, which makes this a "begins with" test.
    EXPECT_EQ(out.rfind("Greedy wins ", 0), 0u) << out;
    ASSERT_TRUE(LevelEditor::editor->balance.figures);
    const auto& suggested = LevelEditor::editor->balance.figures->suggested;
    EXPECT_GT(suggested[0], 0);
    // Suggested stars go over in order: the first to score 1, the third to score 3.
    EXPECT_EQ(LevelEditor::editor->doc.record.levelMasteryScore1, suggested[0]);
    EXPECT_EQ(LevelEditor::editor->doc.record.levelMasteryScore3, suggested[2]);
    EXPECT_TRUE(fs::exists(data / "Data" / "level" / "lv3_1.txt"));
}

// The window's recording: each attempt a file, the newest kept, each playing again to its end.
TEST_F(LevelEditorTest, AttemptsAreRecordedAndTheNewestKept) {
    const fs::path folder = data / "replays";
    fs::create_directories(folder);
    // Fills the folder to the limit, so one more recording must push out exactly one file. The low
    // time stamp and the rising number make these names sort before the new one, with 100 as the
    // oldest.
    for (int i = 0; i < ReplayRecorder::kKept; ++i)
        std::ofstream(folder / ("attempt-000000000001-" + std::to_string(100 + i) + "-lv1.txt"));
    // Called before the scene changes, so that the attempt is recorded from its start.
    ReplayRecorder::RecordAttempts(folder.string());
    DataManager::iSelectNowLv = 3;
    SceneManager::ChangeScene(EnumSceneType::GameScene);
    ASSERT_TRUE(Engine::AdvanceUntil(BoardRest::AcceptsSwap, 30));
    SimBoard::Swap(1, 1, 1, 0);
    Engine::Advance(4);
    // The window closes in the middle of the attempt.
    ASSERT_TRUE(ReplayRecorder::Finish());
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder)) kept.push_back(entry.path());
    // A directory is listed in no set order; sorted by name, the newest recording is last.
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(kept.size(), static_cast<size_t>(ReplayRecorder::kKept));
    EXPECT_FALSE(fs::exists(folder / "attempt-000000000001-100-lv1.txt")) << "the oldest went";
    const fs::path newest = kept.back();
    EXPECT_NE(newest.filename().string().find("-lv3.txt"), std::string::npos);
    const std::string command = std::string(M3_BINARY) + " replay " + newest.string() +
                                " --check --data " + data.string() + " > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "the attempt plays again to the same state";
}

TEST_F(LevelEditorTest, ThePaletteHoldsEveryKeyOfThePieceTables) {
    // Pairs of layer and key. Field 0 of a code is its key, so entries that differ in later fields
    // alone fall together.
    std::set<std::pair<size_t, std::string>> offered;
    for (const LevelEditorPalette::Group& group : LevelEditorPalette::Groups())
        for (const LevelEditorPalette::Entry& entry : group.entries)
            offered.insert({entry.layer, CellCode::Field(entry.code, 0)});
    // The numbers are the layer indices the palette uses, and LayerNames must have the same order.
    // A row added to one of these tables without a palette entry fails below.
    const std::pair<size_t, const DataTable*> tables[] = {
        {0, &DataManager::dDataGameSub},      {1, &DataManager::dDataGameTop},
        {2, &DataManager::dDataGameObj},      {3, &DataManager::dDataIce},
        {4, &DataManager::dDataGameTransfer}, {5, &DataManager::dDataGameBarrier}};
    for (const auto& [layer, table] : tables)
        for (const auto& [key, row] : *table)
            EXPECT_TRUE(offered.count({layer, key}))
                << LevelReader::LayerNames()[layer] << " " << key;
}

}  // namespace
