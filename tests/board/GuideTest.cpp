/*
 * Checks tutorial lessons at two levels: the script text as it is parsed, and a lesson as it plays
 * on a board. Step and Script build the JSON by hand; the parser tests give it straight to
 * GuideScript::Read, while the GuideTest cases write it to a temporary data folder and let Guide
 * load and run it. Lessons act through shared static state (the level index, the hint switch, the
 * data folder, the current Guide and GuideUI), so a board must be playing before a lesson starts,
 * and engine time has to be advanced before its effects are checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "board/BoardRest.h"
#include "board/CandyObj.h"
#include "board/GuideBoard.h"
#include "level/DataError.h"
#include "level/DataManager.h"
#include "level/Guide.h"
#include "level/GuideScript.h"
#include "level/GuideUI.h"
#include "level/LevelManager.h"
#include "level/LevelPicture.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Resources.h"
#include "play/GamePanelUI.h"
#include "tests/board/BoardFixture.h"

namespace {

// A step in the script's own words, with the marks given as JSON.
std::string Step(const std::string& marks, const std::string& contr = "1",
                 const std::string& button = "", const std::string& special = "") {
    // The two positions are written differently on purpose, 0 bare and "330" quoted, so each step
    // exercises both spellings of a number. The marks go in without quotes, which lets a caller
    // pass null, [] or nested rows.
    return R"({"BtnText":")" + button +
           R"(","sText":"Guide_1_1","sTextPosX":0,"sTextPosY":"330",)" + R"("SpecialUI":")" +
           special + R"(","isguideCandyContr":")" + contr + R"(","guideCandy":)" + marks + "}";
}

// The count is independent of the number of steps, so a script can promise more than it holds.
// Step keys start at 1: two steps become "Setp1" and "Setp2".
std::string Script(const std::string& count, const std::vector<std::string>& steps) {
    std::string list;
    for (size_t i = 0; i < steps.size(); ++i)
        list += (i ? "," : "") + std::string("\"Setp") + std::to_string(i + 1) + "\":" + steps[i];
    return R"({"guideListCount":")" + count + R"(","guideList":{)" + list + "}}";
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct BadScript {
    const char* name;
    std::string text;
    const char* message;
};

class GuideScriptFaultTest : public ::testing::TestWithParam<BadScript> {};

// The whole message is compared, so a change of wording, key order or path prefix in the parser
// shows up here.
TEST_P(GuideScriptFaultTest, NamesTheFileAndTheStep) {
    try {
        GuideScript::Read(GetParam().text, "Data/guide/lv7");
        FAIL() << "the script was taken";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// A valid closing step without marks or board control, for scripts whose fault, if any, lies
// elsewhere.
const std::string kOk = Step("null", "0", "Next", "END");

// Limits are crossed closely: a count of 100 where 99 is the highest, 70 brackets where 64 levels
// are allowed. MissingKey lacks several keys, and the first one absent is the one named.
INSTANTIATE_TEST_SUITE_P(
    Table, GuideScriptFaultTest,
    ::testing::Values(
        BadScript{"MissingKey", Script("1", {R"({"BtnText":"","sText":""})"}),
                  "Data/guide/lv7: guideList.Setp1: missing key \"sTextPosX\""},
        BadScript{"StepMissing", Script("2", {kOk}),
                  "Data/guide/lv7: guideList.Setp2: the step is missing"},
        BadScript{"NumberNotWhole", Script("1", {Step("null", "1.5")}),
                  "Data/guide/lv7: guideList.Setp1: \"isguideCandyContr\": \"1.5\" has \".5\" "
                  "after the number"},
        BadScript{"MarkNotANumber", Script("1", {Step(R"([["0","x"]])")}),
                  "Data/guide/lv7: guideList.Setp1: \"guideCandy\" mark: \"x\" is not a decimal "
                  "integer"},
        BadScript{"RowNotAnArray", Script("1", {Step(R"(["0"])")}),
                  "Data/guide/lv7: guideList.Setp1: \"guideCandy\" rows must be arrays"},
        BadScript{"TextAsNumber",
                  Script("1", {R"({"BtnText":3,"sText":"","sTextPosX":0,)"
                               R"("sTextPosY":0,"SpecialUI":"",)"
                               R"("isguideCandyContr":0,"guideCandy":null})"}),
                  "Data/guide/lv7: guideList.Setp1: \"BtnText\" must be a text"},
        BadScript{"CountPastTheEnd", Script("100", {kOk}),
                  "Data/guide/lv7: \"guideListCount\" must be from 0 to 99, not 100"},
        BadScript{"NotAnObject", "[1]", "Data/guide/lv7: a tutorial script must be a JSON object"},
        BadScript{"NestedTooDeep", std::string(70, '[') + std::string(70, ']'),
                  "Data/guide/lv7: the JSON is nested deeper than 64 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GuideScriptTest, ReadsNumbersWrittenEitherWayAndMarksAsNumbers) {
    const GuideScript script =
        GuideScript::Read(Script("2", {Step(R"([[0,"02"],["-1","2"]])"), kOk}), "lv");
    ASSERT_EQ(script.steps.size(), 2u);
    EXPECT_EQ(script.steps[0].sTextX, 0);
    EXPECT_EQ(script.steps[0].sTextY, 330);
    EXPECT_EQ(script.steps[0].isguideCandyContr, 1);
    // Marks come out as plain decimal text whichever way they were written: 0 becomes "0" and "02"
    // becomes "2".
    const std::vector<std::vector<std::string>> marks{{"0", "2"}, {"-1", "2"}};
    EXPECT_EQ(script.steps[0].guideCandy, marks);
    EXPECT_TRUE(script.steps[1].guideCandy.empty());
    EXPECT_EQ(script.steps[1].SpecialUI, "END");
}

// The board size is passed as columns, then rows: 3, 2 fits two rows of three marks. Rows in the
// messages count from 0, unlike the steps, which count from 1.
TEST(GuideScriptTest, MarksMustFitTheBoard) {
    GuideStep step;
    EXPECT_EQ(GuideScript::MarksProblem(step, 3, 2), std::nullopt) << "no marks fit any board";
    step.guideCandy = {{"0", "2", "2"}, {"0", "0", "0"}};
    EXPECT_EQ(GuideScript::MarksProblem(step, 3, 2), std::nullopt);
    EXPECT_EQ(GuideScript::MarksProblem(step, 3, 3), "\"guideCandy\" has 2 rows, the board 3");
    step.guideCandy[1].pop_back();
    EXPECT_EQ(GuideScript::MarksProblem(step, 3, 2), "\"guideCandy[1]\" has 2 marks, the board 3");
}

// A lesson on a board of the test's own, its script in a data folder of the test's own.
class GuideTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        GuideUI::RegisterTemplate();
        std::string pattern = (std::filesystem::temp_directory_path() / "m3-guide-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs a writable string; the unique folder
        // keeps parallel runs apart.
        dir_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(dir_ / "Data/guide");
    }
    void TearDown() override {
        // The data folder is reset before its files go, so no later test looks in a deleted place.
        Resources::SetDataDir("");
        std::filesystem::remove_all(dir_);
        BoardTest::TearDown();
    }
    // Plays a board of two rows and three columns with the script as level 7's lesson.
    void Start(const std::string& script) {
        LevelPicture level;
        level.obj = {"A B A", "C A C"};
        // A failed assertion here leaves only Start, not the test that called it.
        ASSERT_TRUE(Play(level));
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before StartGuide reads it.
        std::ofstream(dir_ / "Data/guide/lv7.json") << script;
        Resources::SetDataDir(dir_.string());
        LevelManager::iLevelIndex = 7;
        Guide::action->StartGuide();
        Engine::Advance(1.5);
    }
    std::filesystem::path dir_;
};

TEST_F(GuideTest, MarksCountFromTheTopRowAndTheHandGoesFromTheFirstToTheSecond) {
    Start(Script("2", {Step(R"([["0","2","2"],["0","0","0"]])"), kOk}));
    ASSERT_TRUE(Guide::Waiting());
    EXPECT_EQ(Guide::ShownStep(), 1);
    // Pairs are row, then column, with board rows counted from the bottom: the script's first row
    // is board row 1, and its "2" marks stand in columns 1 and 2.
    const std::vector<std::pair<int, int>> swap{{1, 1}, {1, 2}};
    EXPECT_EQ(Guide::MarkedSwap(), swap) << "the first row of the script is the board's top row";
    GameObject* hand = GuideUI::action->_guide_icon_hand.get();
    ASSERT_NE(hand, nullptr);
    EXPECT_GT(Piece(1, 1)->render->sortingOrder, GuideUI::kMaskOrder + 1)
        << "a marked piece is lifted over both masks";
    EXPECT_LT(Piece(0, 1)->render->sortingOrder, GuideUI::kMaskOrder);
    EXPECT_FALSE(DataManager::bRemindSwitch) << "no hints during a lesson";
}

TEST_F(GuideTest, TheStepAfterTheLastClosesTheLessonAndTurnsHintsBackOn) {
    // Marks of null and of [] both mean that no cell is marked.
    Start(Script("2", {Step("null", "0", "Next"), Step("[]", "0", "Next", "END")}));
    EXPECT_EQ(Guide::ShownStep(), 1);
    EXPECT_TRUE(GuideUI::action->BtnObj->activeSelf());
    EXPECT_TRUE(Guide::MarkedSwap().empty()) << "a step without board control allows no swap";
    // No time passes between the two taps, so they must move the lesson from step 1 to step 2 and
    // not past the end.
    GuideUI::action->ClickNext();
    GuideUI::action->ClickNext();
    Engine::Advance(1.5);
    EXPECT_EQ(Guide::ShownStep(), 2) << "a second tap while the first is under way is ignored";
    // Without the text table the label shows its key.
    EXPECT_EQ(GuideUI::action->clicktext->text->text, "DONE") << "the last step says it is done";
    GuideUI::action->ClickNext();
    Engine::Advance(1.5);
    EXPECT_FALSE(Guide::isOpenGuide);
    EXPECT_EQ(GuideUI::action, nullptr) << "the tutorial layer is gone";
    EXPECT_TRUE(DataManager::bRemindSwitch);
}

TEST_F(GuideTest, ThreeCellsMarkedTwoShowNoHand) {
    Start(Script("1", {Step(R"([["2","2","2"],["0","0","0"]])")}));
    // Checked first, because a lesson that never opened would have no hand either and no layer to
    // ask for one.
    ASSERT_TRUE(Guide::Waiting());
    EXPECT_EQ(GuideUI::action->_guide_icon_hand.get(), nullptr);
    EXPECT_TRUE(Guide::MarkedSwap().empty());
}

TEST_F(GuideTest, SkipPutsTheLiftedCellsBackAndEndsTheLesson) {
    Start(Script("1", {Step(R"([["0","2","2"],["0","0","1"]])")}));
    GuideUI::action->SkipGuid();
    Engine::Advance(1);
    EXPECT_FALSE(Guide::isOpenGuide);
    // All three columns are checked, though only columns 1 and 2 carried the "2" mark.
    for (int col = 0; col < 3; ++col)
        EXPECT_LT(Piece(1, col)->render->sortingOrder, GuideUI::kMaskOrder);
}

TEST_F(GuideTest, TaskAndTaskCountLiftTheirHudItemsOverTheMaskAndBack) {
    Start(Script("1", {kOk}));
    GamePanelUI* hud = GamePanelUI::action;
    ASSERT_NE(hud, nullptr);
    GameObject* targets = hud->CenterBG->parent();
    const int targetsOrder = targets->sortingOrder, movesOrder = hud->ImgMovesBg->sortingOrder;
    // The item has to start below the mask, or finding it above later would prove nothing.
    ASSERT_LT(targetsOrder, GuideUI::kMaskOrder);
    for (const char* item : {"TASK", "TASKCOUNT"}) {
        // Lifting twice catches a second call that saves the raised order as the original; the
        // single lowering below would then leave the item raised.
        GuideBoard::LiftHud(item, true);
        GuideBoard::LiftHud(item, true);
    }
    EXPECT_GT(targets->sortingOrder, GuideUI::kMaskOrder)
        << "a level without animals lifts its counters";
    EXPECT_GT(hud->ImgMovesBg->sortingOrder, GuideUI::kMaskOrder);
    EXPECT_LT(targets->sortingOrder, GuideUI::kLayerOrder) << "under the lesson's own pictures";
    for (const char* item : {"TASK", "TASKCOUNT"}) GuideBoard::LiftHud(item, false);
    EXPECT_EQ(targets->sortingOrder, targetsOrder) << "a second lift is no lift";
    EXPECT_EQ(hud->ImgMovesBg->sortingOrder, movesOrder);
}

TEST_F(GuideTest, AnUnreadableScriptEndsTheLessonAtOnce) {
    // The count promises two steps but only "Setp1" exists, the same fault as StepMissing above.
    // The lesson must not stay open or leave hints switched off.
    Start(Script("2", {kOk}));
    EXPECT_FALSE(Guide::isOpenGuide);
    EXPECT_TRUE(DataManager::bRemindSwitch);
}

}  // namespace
