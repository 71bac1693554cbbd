/*
 * Loads small levels through LevelManager and checks the static state a load leaves behind: the
 * file chosen, the moves, the targets, the scripted drops and the help given on a retry. A test
 * writes its level file to the scratch folder and its switches to the profile, then calls the
 * fixture's Load. LevelManager, DataManager and Guide keep their values in statics, so one load
 * can affect the next, and several tests load twice to see what is reset.
 */
#include <gtest/gtest.h>

#include "board/GameStatics.h"
#include "level/DataError.h"
#include "level/DataManager.h"
#include "level/Guide.h"
#include "level/LevelManager.h"
#include "tests/level/LevelTestSupport.h"

namespace {

// A one-cell board with 20 moves, a single target of ten A and star thresholds at 500, 800 and
// 1000. The tests count on these numbers: 20 is the base that the retry help adds to.
const char* kLevel = R"({"name":"x","Objective":{"levelTpye":1,"imove":20,"target":[{"A":10}],
    "targetPeople":{"1":"owl"}},"levelMasteryScore1":500,"levelMasteryScore2":800,
    "levelMasteryScore3":1000,"gemSpawnChance":{"A":1,"B":1},"board":{"visibleSize":{"width":1,"height":1},
    "sub":[["X#@#0#@#"]],"top":[["@#0#0#"]],"obj":[["@#@#0#@#"]],"ice":[["X#0#N#"]],
    "transfer":[["N#0#"]],"barrier":[["N#0#"]]}})";

// The member data is built before SetUp and destroyed after TearDown, so the scratch folder, the
// profile store and the fixed clock are in place for the whole of a test, SetUp included.
class LevelLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameStatics::Reset();
        // The scripted drops name pieces, which must have rows.
        for (const char* key : {"A", "B", "C", "D", "E", "F"}) DataManager::dDataGameObj[key];
        DataManager::SaveDBKey("DB_Level_Type", 2);
    }
    void TearDown() override { DataManager::dDataGameObj.clear(); }
    // Loads level n from the scratch folder and returns the moves it starts with.
    int Load(int n) {
        // LoadLevelData takes no level number; it goes by iSelectNowLv, so this must be set first.
        DataManager::iSelectNowLv = n;
        LevelManager::LoadLevelData(false, "");
        return LevelManager::iNowMove;
    }
    LevelScratch data;
};

TEST_F(LevelLoaderTest, FileNameAndVariants) {
    struct Case {
        int level;
        int levelType;
        const char* name;
    };
    // The table pins both edges of the switch. Up to level 25 the _1 file is used even with switch
    // 1 or 0; from 26 to 100 the switch decides, so 26 gives lv26_1 with 2 and lv26 with 1; from
    // 101 on the plain name is used even with 2.
    const Case cases[] = {{1, 2, "lv1_1"},   {25, 1, "lv25_1"},   {26, 2, "lv26_1"},
                          {26, 1, "lv26"},   {100, 2, "lv100_1"}, {101, 2, "lv101"},
                          {130, 2, "lv130"}, {7, 0, "lv7_1"}};
    for (const Case& c : cases) {
        DataManager::SaveDBKey("DB_Level_Type", c.levelType);
        EXPECT_EQ(LevelManager::GetLevelFileName(c.level), c.name) << c.level << "/" << c.levelType;
    }
}

TEST_F(LevelLoaderTest, LoadsTheVariantFileAndWritesTheSwitches) {
    data.Write("Data/level/lv26_1.txt", kLevel);
    DataManager::SaveDBKey("DB_Level_Type", 2);
    EXPECT_EQ(Load(26), 20);
    EXPECT_EQ(DataManager::GetDBKey("DB_Level_10_Type", 0), 2);
    EXPECT_TRUE(LevelManager::isNetLoadOver);
    EXPECT_EQ(LevelManager::iLevelIndex, 26);
    EXPECT_EQ(LevelManager::ilevelMove, 20);
    EXPECT_TRUE(LevelManager::bLose);

    // An unchosen switch is chosen once, as 1 or 2.
    DataManager::SaveDBKey("DB_Level_Type", 0);
    // The next load may choose either variant, so both files must exist: lv26_1.txt is still there
    // from above and lv26.txt is added here.
    data.Write("Data/level/lv26.txt", kLevel);
    Load(26);
    const int chosen = DataManager::GetDBKey("DB_Level_Type", 0);
    EXPECT_TRUE(chosen == 1 || chosen == 2) << chosen;
}

TEST_F(LevelLoaderTest, EveryLoadIsCountedForTheDay) {
    data.Write("Data/level/lv3_1.txt", kLevel);
    Load(3);
    Load(3);
    EXPECT_EQ(DataManager::GetDBKey("FB_levelnum20240131", 0), 2);
}

TEST_F(LevelLoaderTest, AttemptStartsFromACleanSlate) {
    data.Write("Data/level/lv3_1.txt", kLevel);
    Load(3);
    // Spoils the state by hand between two loads, so that the checks after the second one show
    // what the load itself resets and not what SetUp left.
    LevelManager::LevelScore = 900;
    LevelManager::iStarResult = 2;
    LevelManager::isPlayTipWinUI = true;
    LevelManager::bBuySetup = false;
    LevelManager::bBuySetupOne = 2;
    LevelManager::ifiveadd = 4;
    DataManager::isPanda = true;
    DataManager::iPandaCount = 3;
    DataManager::bLoseTip = true;
    Guide::isOpenGuide = true;
    Load(3);
    EXPECT_EQ(LevelManager::LevelScore, 0);
    EXPECT_EQ(LevelManager::iStarResult, 0);
    EXPECT_FALSE(LevelManager::isPlayTipWinUI);
    EXPECT_TRUE(LevelManager::bBuySetup);
    EXPECT_EQ(LevelManager::bBuySetupOne, 0);
    EXPECT_EQ(LevelManager::ifiveadd, 0);
    EXPECT_FALSE(DataManager::isPanda);
    EXPECT_EQ(DataManager::iPandaCount, 0);
    EXPECT_FALSE(DataManager::bLoseTip);
    EXPECT_FALSE(Guide::isOpenGuide);
    // A size of 2 would mean that the second load had added its target to the first one's list.
    EXPECT_EQ(LevelManager::ObjTarget.size(), 1u);
}

TEST_F(LevelLoaderTest, ScriptedDropsOfTheFirstTwoLevels) {
    // Both tables are filled with different keys, so the result shows which was read: with the
    // switch at 2 it is dDataLevel2_1, and the F of dDataLevel2 must not appear.
    DataManager::dDataLevel2_1 = {{"1", {{"col", "A|B|A"}}}, {"2", {{"col", "C"}}}};
    DataManager::dDataLevel2 = {{"1", {{"col", "F"}}}};
    data.Write("Data/level/lv2_1.txt", kLevel);
    data.Write("Data/level/lv3_1.txt", kLevel);
    Load(2);
    EXPECT_EQ(DataManager::level1, (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(DataManager::level2, (std::vector<std::string>{"C"}));
    EXPECT_TRUE(DataManager::level3.empty());
    // Repeated calls walk along a list: A, then B. The empty list 3 and the numbers 0 and 10 give
    // an empty key and no error.
    EXPECT_EQ(LevelManager::GetKeyFromData(1), "A");
    EXPECT_EQ(LevelManager::GetKeyFromData(1), "B");
    EXPECT_EQ(LevelManager::GetKeyFromData(3), "");
    EXPECT_EQ(LevelManager::GetKeyFromData(0), "");
    EXPECT_EQ(LevelManager::GetKeyFromData(10), "");

    Load(3);
    EXPECT_TRUE(DataManager::level1.empty());
    EXPECT_TRUE(DataManager::level2.empty());
}

TEST_F(LevelLoaderTest, AScriptedDropWithoutARowStopsTheLoadNamingItsRow) {
    // Found by the refill it would stop play mid-move; the load names the table's row instead.
    DataManager::dDataGameObj = {{"A", {}}};
    DataManager::dDataLevel2_1 = {{"1", {{"col", "A||A"}}}, {"2", {{"col", "A|Q"}}}};
    data.Write("Data/level/lv2_1.txt", kLevel);
    try {
        Load(2);
        FAIL() << "a drop key without a row was taken";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(),
                     "Data/Level2_1: row \"2\" column \"col\": names \"Q\", which has no row in "
                     "GameObj");
    }
    EXPECT_FALSE(LevelManager::isNetLoadOver);
    EXPECT_TRUE(DataManager::level1.empty());
}

TEST_F(LevelLoaderTest, DropTablesByName) {
    DataManager::dDataLevel2 = {{"1", {{"col", "F|E"}}}, {"3", {{"col", "D"}}}};
    // The argument alone picks the table: "2" reads dDataLevel2 although the switch is at 2, with
    // which a load takes dDataLevel2_1.
    LevelManager::duquLevel("2");
    EXPECT_EQ(DataManager::level1, (std::vector<std::string>{"F", "E"}));
    // Rows are read from 1 to the number of rows, so row 3 of a two-row table is not reached.
    EXPECT_TRUE(DataManager::level3.empty());
    LevelManager::duquLevel("3");
    EXPECT_EQ(DataManager::level1.size(), 2u);
    DataManager::level1.clear();
}

TEST_F(LevelLoaderTest, RetryHelp) {
    struct Case {
        int level;
        int losses;
        int moves;
        bool skill3, add2, retry1, retry2;
        int play3;
    };
    // The file gives 20 moves, so 25 means five extra. The help depends on level and losses: on
    // level 40 the first loss adds 5 moves and the colour bomb, the second 8 moves and more
    // boosters, while level 101 gets 3 moves after two losses. Several rows sit at range edges: 50
    // and 51, 100 and 101, 151 and 152.
    const Case cases[] = {
        {40, 1, 25, true, false, false, false, 1},  {40, 2, 28, true, true, true, false, 1},
        {50, 0, 28, true, true, true, false, 1},    {51, 1, 23, true, false, false, false, 1},
        {100, 3, 25, true, true, true, false, 1},   {101, 2, 23, true, false, false, false, 1},
        {151, 1, 20, true, false, false, false, 1}, {120, 4, 25, true, true, false, true, 1},
        {152, 2, 23, false, false, true, false, 0}, {300, 1, 23, false, false, false, false, 0},
        {152, 5, 25, false, false, true, true, 0},
    };
    for (const Case& c : cases) {
        // The profile store lives for the whole test, so the keys that steer the help are written
        // anew for each case; skill_play3 would otherwise start from the 1 an earlier case stored.
        // SetUp comes first because GetLevelFileName depends on the switch it saves.
        SetUp();
        data.Write("Data/level/" + LevelManager::GetLevelFileName(c.level) + ".txt", kLevel);
        DataManager::SaveDBKey("FB_isreplay", 1);
        DataManager::SaveDBKey("DB_iNowPassLevelID", c.level - 1);
        DataManager::SaveDBKey("FB_LevelLose" + std::to_string(c.level), c.losses);
        DataManager::SaveDBKey("skill_play3", 0);
        const std::string label = std::to_string(c.level) + "/" + std::to_string(c.losses);
        EXPECT_EQ(Load(c.level), c.moves) << label;
        EXPECT_EQ(LevelManager::iConfigMove, 20) << label;
        EXPECT_EQ(LevelManager::ilevelMove, 20) << label;
        EXPECT_TRUE(DataManager::isreplay) << label;
        EXPECT_EQ(DataManager::bSelectPlaySkill3, c.skill3) << label;
        EXPECT_EQ(DataManager::bRetryAdd2Skill, c.add2) << label;
        EXPECT_EQ(DataManager::bRetrySkill1, c.retry1) << label;
        EXPECT_EQ(DataManager::bRetrySkill2, c.retry2) << label;
        EXPECT_EQ(DataManager::GetDBKey("skill_play3", 0), c.play3) << label;
        EXPECT_EQ(DataManager::SkillRow, -1) << label;
    }
}

TEST_F(LevelLoaderTest, NoHelpForAPassedLevelOrAFirstTry) {
    data.Write("Data/level/lv40_1.txt", kLevel);
    DataManager::SaveDBKey("DB_Level_Type", 2);
    DataManager::SaveDBKey("FB_LevelLose40", 2);
    DataManager::SaveDBKey("FB_isreplay", 1);
    // Two losses on level 40 would bring 28 moves, as in RetryHelp. Here the level is already
    // passed, which alone withholds the help; further down it is open again but FB_isreplay is 0,
    // which withholds it too.
    DataManager::SaveDBKey("DB_iNowPassLevelID", 40);
    EXPECT_EQ(Load(40), 20);
    EXPECT_FALSE(DataManager::isreplay);
    DataManager::SaveDBKey("FB_isreplay", 0);
    DataManager::SaveDBKey("DB_iNowPassLevelID", 10);
    EXPECT_EQ(Load(40), 20);
    EXPECT_FALSE(DataManager::bSelectPlaySkill3);
    EXPECT_EQ(DataManager::GetDBKey("skill_play3", 0), 0);
}

// The lose panel's free booster replays the level with a booster even where the retry help
// gives none, and adds none where the help gives one.
TEST_F(LevelLoaderTest, TheFreeBoosterReplayAlwaysHandsOutABooster) {
    struct Case {
        int level, passed, losses;
        int moves;
        bool skill3, retry1;
        int play3;
    };
    const Case cases[] = {
        {40, 40, 2, 20, true, false, 1},    // passed: no help, the colour bomb all the same
        {300, 299, 1, 23, true, false, 1},  // help of moves only
        {40, 39, 1, 25, true, false, 1},    // the help's own colour bomb, not a second one
        {152, 151, 5, 25, false, true, 0},  // the help's specials are the booster
    };
    for (const Case& c : cases) {
        SetUp();
        data.Write("Data/level/" + LevelManager::GetLevelFileName(c.level) + ".txt", kLevel);
        DataManager::SaveDBKey("FB_isreplay", 1);
        DataManager::SaveDBKey("DB_iNowPassLevelID", c.passed);
        DataManager::SaveDBKey("FB_LevelLose" + std::to_string(c.level), c.losses);
        DataManager::SaveDBKey("skill_play3", 0);
        DataManager::bFreeBoosterReplay = true;
        const std::string label = std::to_string(c.level);
        EXPECT_EQ(Load(c.level), c.moves) << label;
        EXPECT_EQ(DataManager::bSelectPlaySkill3, c.skill3) << label;
        EXPECT_EQ(DataManager::bRetrySkill1, c.retry1) << label;
        EXPECT_EQ(DataManager::GetDBKey("skill_play3", 0), c.play3) << label;
        EXPECT_FALSE(DataManager::bFreeBoosterReplay) << label << ": used once";
    }
    DataManager::bSelectPlaySkill3 = false;
    // The last case left 151 as the passed level, so level 40 now counts as passed and gets no
    // retry help. A booster here could only come from the free-booster flag still being in force.
    Load(40);
    EXPECT_FALSE(DataManager::bSelectPlaySkill3) << "the next load is a plain one";
}

TEST_F(LevelLoaderTest, GivenTextIsLoadedWithoutAFile) {
    DataManager::iSelectNowLv = 5;
    LevelManager::LoadLevelData(true, kLevel);
    EXPECT_TRUE(LevelManager::isNetLoadOver);
    EXPECT_EQ(LevelManager::GribVisibleSize.width, 1);
    EXPECT_EQ(LevelManager::obj[0][0], "@#@#0#@#");
}

TEST_F(LevelLoaderTest, AFailedLoadLeavesNoHalfBuiltLevel) {
    data.Write("Data/level/lv4_1.txt", kLevel);
    Load(4);
    // The profile now asks for retry help, so the check on skill_play3 below has something to
    // catch: help handed out before the text was read could have left a 1 there.
    DataManager::SaveDBKey("FB_isreplay", 1);
    DataManager::SaveDBKey("FB_LevelLose4", 1);
    std::string broken = kLevel;
    broken.replace(broken.find("\"obj\""), 5, "\"objX\"");
    data.Write("Data/level/lv4_1.txt", broken);
    try {
        Load(4);
        FAIL() << "broken level loaded";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), "Data/level/lv4_1: missing key \"board.obj\"");
    }
    EXPECT_FALSE(LevelManager::isNetLoadOver);
    // The first load had filled these, so finding them empty shows that a failed load clears the
    // old level too.
    EXPECT_TRUE(LevelManager::ObjTarget.empty());
    EXPECT_TRUE(LevelManager::gemSpawnChance.empty());
    EXPECT_EQ(LevelManager::iConfigMove, 0);
    // The retry help is not spent on a level that cannot be played.
    EXPECT_EQ(DataManager::GetDBKey("skill_play3", 0), 0);

    try {
        Load(9);
        FAIL() << "missing level loaded";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), "Data/level/lv9_1: level file is missing");
    }
}

// A target key is found in any of the four piece tables; one found in none stops the load.
TEST_F(LevelLoaderTest, ATargetKeyWithoutARowStopsTheLoadNamingFileAndKey) {
    // Indexing adds an empty row, and the row's presence is enough for a key to be known. The four
    // targets each sit in a different table; A comes from SetUp.
    DataManager::dDataGameBarrier["CO1"];
    DataManager::dDataIce["ICE1"];
    DataManager::dDataGameTop["X1"];
    std::string level = kLevel;
    const std::string targets = "[{\"A\":10}]";
    level.replace(level.find(targets), targets.size(),
                  "[{\"A\":1},{\"CO1\":1},{\"ICE1\":1},{\"X1\":1}]");
    data.Write("Data/level/lv4_1.txt", level);
    EXPECT_EQ(Load(4), 20);
    EXPECT_EQ(LevelManager::ObjTarget.size(), 4u);

    level.replace(level.find("{\"X1\":1}"), 8, "{\"XX\":1}");
    data.Write("Data/level/lv4_1.txt", level);
    try {
        Load(4);
        FAIL() << "a level with an unknown target loaded";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(),
                     "Data/level/lv4_1: target key \"XX\" has no row in GameObj, "
                     "GameBarrier, Ice or GameTop");
    }
    EXPECT_FALSE(LevelManager::isNetLoadOver);
    EXPECT_TRUE(LevelManager::ObjTarget.empty());
    DataManager::dDataGameBarrier.clear();
    DataManager::dDataIce.clear();
    DataManager::dDataGameTop.clear();
}

TEST_F(LevelLoaderTest, ScoreRaisesStarsOnlyAboveEachThreshold) {
    LevelManager::LoadLevelData(true, kLevel);
    // Each step holds the points to add and the stars expected after it. The totals run 500, 501,
    // 800, 801, 1000 and 1001, so a score equal to a threshold earns nothing more and one point
    // above it brings the star.
    const std::pair<int, int> steps[] = {{500, 0}, {1, 1}, {299, 1}, {1, 2}, {199, 2}, {1, 3}};
    for (const auto& [points, stars] : steps) {
        LevelManager::AddScore(points);
        EXPECT_EQ(LevelManager::iStarResult, stars) << LevelManager::GetScore();
    }
    EXPECT_EQ(LevelManager::GetScore(), 1001);
}

}  // namespace
