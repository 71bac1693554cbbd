/*
 * Loads the tables of the game's data folder and compares chosen cells with the codes and flags
 * the rules rely on, so that a careless edit of the data fails here. The fixture keeps the log of
 * the load, because a key shared by two indexed tables shows up only there. The level tests pick a
 * level through DataManager::iSelectNowLv, call LoadLevelData and read the result from
 * LevelManager's static members, so these hold the level loaded last.
 */
#include <gtest/gtest.h>

#include "board/GameStatics.h"
#include "level/DataManager.h"
#include "level/DataValidator.h"
#include "level/LevelManager.h"
#include "platform/runtime/Log.h"
#include "tests/level/LevelTestSupport.h"

// The game's own data: the tables load, the keys that the rules fix behave as the rules need, and
// levels 1 to 10 load.
namespace {

class GameDataTest : public ::testing::Test {
  protected:
    // The scratch member is built before SetUp runs, so the data folder chosen here is the one in
    // force for the load. The reset must come before the load too, or the guard left by an earlier
    // test would skip it. The log lines are copied because the capture ends with this method.
    void SetUp() override {
        Resources::SetDataDir(GameDataDir());
        GameStatics::Reset();
        LogCapture log;
        DataManager::LocalStaticLoadData();
        keyIndexLog = log.lines;
    }
    // Uses at(), so a missing key or column throws and fails the test instead of quietly adding an
    // empty cell. The reference points into the static table and lasts only until that table is
    // changed.
    const std::string& Obj(const std::string& key, const std::string& column) {
        return DataManager::dDataGameObj.at(key).at(column);
    }
    LevelScratch store;
    std::vector<std::string> keyIndexLog;
};

TEST_F(GameDataTest, KeysAreUniqueAcrossTheIndexedTables) {
    // The index logs a line for a key it already holds, so an empty log means no clashes; any
    // other line logged during the load fails this as well.
    EXPECT_TRUE(keyIndexLog.empty());
}

TEST_F(GameDataTest, ColourPieces) {
    const char* colours[] = {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < 6; ++i) {
        const std::string c = colours[i];
        // The type numbers run in step with the letters. For C, i is 2: C and CF have type 3, C_B
        // has 49 and LC has 15. A new row put between them would break the sequence.
        EXPECT_EQ(Obj(c, "type"), std::to_string(i + 1));
        EXPECT_EQ(Obj(c, "remove"), "Y");
        EXPECT_EQ(Obj(c, "move"), "Y");
        EXPECT_EQ(Obj(c, "iscanmovedown"), "Y");
        EXPECT_EQ(Obj(c + "_B", "type"), std::to_string(47 + i));
        EXPECT_EQ(Obj(c + "_B", "specialtype"), "300");
        EXPECT_EQ(Obj("L" + c, "type"), std::to_string(13 + i));
        EXPECT_EQ(Obj(c + "F", "type"), std::to_string(i + 1));
    }
    EXPECT_EQ(Obj("G", "type"), "100");
    EXPECT_EQ(Obj("G", "specialtype"), "100");
    EXPECT_EQ(Obj("G", "removebyskill"), "Y");
}

TEST_F(GameDataTest, NamedPiecesCarryTheirCodes) {
    const std::pair<const char*, const char*> specialtypes[] = {
        {"FM", "200"},     {"FSQ", "202"}, {"GDFSQ", "202"}, {"JNFSQ1", "208"},
        {"JNFSQ3", "208"}, {"GD", "203"},  {"QP", "205"},    {"ST", "400"}};
    for (const auto& [key, code] : specialtypes) EXPECT_EQ(Obj(key, "specialtype"), code) << key;
    EXPECT_EQ(Obj("QP", "type"), "46");
    EXPECT_EQ(Obj("FM", "type"), "41");
    EXPECT_EQ(Obj("FSQ", "type"), "43");
    EXPECT_EQ(Obj("JNFSQ2", "type"), "56");
    EXPECT_EQ(Obj("DG", "sound"), "cake_1");
    // These keys only have to exist; their cells are not looked at here.
    for (const char* key : {"DG", "CHO", "CHO_ZI", "CHO_CHENG", "PIE1", "PIE4", "GD2"})
        EXPECT_TRUE(DataManager::dDataGameObj.count(key)) << key;
}

// The jelly rules tell the pieces apart by their type numbers: the thick jelly is not the jelly,
// and the jelly machine is no launcher that a match next to it would charge.
TEST_F(GameDataTest, JellyPiecesAndTheMachine) {
    EXPECT_EQ(Obj("GD", "type"), "44");
    EXPECT_EQ(Obj("GD2", "type"), "53");
    EXPECT_EQ(Obj("GD2", "nextlevel"), "GD");
    EXPECT_EQ(Obj("GD2", "specialtype"), "203");
    // 43 is the type of FSQ, which the jelly machine must not share even though both have
    // specialtype 202.
    EXPECT_NE(Obj("GDFSQ", "type"), "43");
    for (const char* key : {"GD", "GD2", "GDFSQ"}) {
        // Comparing with "Y" instead of asking for "N" lets an empty cell count as no.
        EXPECT_NE(Obj(key, "move"), "Y") << key;
        EXPECT_NE(Obj(key, "iscanmovedown"), "Y") << key;
    }
    EXPECT_NE(Obj("GDFSQ", "removebyeffect"), "Y");
    EXPECT_NE(Obj("GDFSQ", "removebyskill"), "Y");
}

// A colour-changing candy's name says the colour its picture shows.
TEST_F(GameDataTest, ColourChangingCandiesAreNamedByTheirColour) {
    const std::pair<const char*, const char*> names[] = {{"A_B", "red"},    {"B_B", "orange"},
                                                         {"C_B", "yellow"}, {"D_B", "green"},
                                                         {"E_B", "blue"},   {"F_B", "purple"}};
    for (const auto& [key, colour] : names)
        EXPECT_EQ(Obj(key, "name"), std::string(colour) + " colour-changing candy");
}

TEST_F(GameDataTest, GroundKeys) {
    // The two flags occur in three combinations: X, K and E have isnull off and ismovedown on, N
    // has them the other way round, and W has both off.
    auto& sub = DataManager::dDataGameSub;
    EXPECT_NE(sub.at("X").at("isnull"), "Y");
    EXPECT_EQ(sub.at("X").at("ismovedown"), "Y");
    EXPECT_EQ(sub.at("N").at("isnull"), "Y");
    EXPECT_NE(sub.at("N").at("ismovedown"), "Y");
    EXPECT_NE(sub.at("W").at("isnull"), "Y");
    EXPECT_NE(sub.at("W").at("ismovedown"), "Y");
    for (const char* key : {"K", "E"}) {
        EXPECT_NE(sub.at(key).at("isnull"), "Y") << key;
        EXPECT_EQ(sub.at(key).at("ismovedown"), "Y") << key;
    }
}

TEST_F(GameDataTest, TopsBarriersBeltsAndIce) {
    auto& top = DataManager::dDataGameTop;
    // This group must refuse both flags, while the next one must allow downmove; nothing is asked
    // about downremove there.
    for (const char* key : {"T", "T2", "X1", "X2", "Z"}) {
        EXPECT_NE(top.at(key).at("downmove"), "Y") << key;
        EXPECT_NE(top.at(key).at("downremove"), "Y") << key;
    }
    for (const char* key : {"I", "O", "S", "SZ", "SZ1", "SZ2", "SZ3", "SZ4", "SZB"})
        EXPECT_EQ(top.at(key).at("downmove"), "Y") << key;
    for (const char* key : {"bgdj1", "bgdj2", "bgdj3", "topQ", "topZ", "topQC"})
        EXPECT_TRUE(top.count(key)) << key;
    EXPECT_EQ(DataManager::dDataGameBarrier.at("PDB").at("iseffect"), "Y");
    EXPECT_EQ(DataManager::dDataGameBarrier.at("CO1").at("gather"), "Y");
    for (const char* key : {"CDL", "CDR", "CUL", "CUR", "CDL2", "CDR2", "CUL2", "CUR2", "LHLR",
                            "LHRL", "LVUD", "LVDU"})
        EXPECT_EQ(DataManager::dDataGameTransfer.at(key).at("function"), "2") << key;
    for (const char* key : {"JU", "JD", "JL", "JR"})
        EXPECT_EQ(DataManager::dDataGameTransfer.at(key).at("function"), "1") << key;
    EXPECT_EQ(DataManager::dDataIce.at("ICE1").at("shape"), "1");
    EXPECT_EQ(DataManager::dDataIce.at("ICE4").at("shape"), "4");
}

TEST_F(GameDataTest, FirstTenLevelsLoad) {
    for (int n = 1; n <= 10; ++n) {
        DataManager::iSelectNowLv = n;
        // Stops at the first level that fails to load, since the checks below would otherwise read
        // the numbers of the level before it.
        ASSERT_NO_THROW(LevelManager::LoadLevelData(false, "")) << n;
        EXPECT_LE(LevelManager::GribVisibleSize.width, 9) << n;
        EXPECT_LE(LevelManager::GribVisibleSize.height, 9) << n;
        EXPECT_GE(LevelManager::iAllTarget, 1) << n;
        EXPECT_GE(LevelManager::gemSpawnChance.size(), 5u) << n;
        // Both comparisons are strict, as two equal scores would award two stars at the same
        // moment.
        EXPECT_LT(LevelManager::levelMasteryScore1, LevelManager::levelMasteryScore2) << n;
        EXPECT_LT(LevelManager::levelMasteryScore2, LevelManager::levelMasteryScore3) << n;
    }
}

// Every move left at a win turns into a special worth 3000 and more, so a win alone is worth far
// more than a few matches; the stars must still tell a close win from a win with moves to spare.
TEST_F(GameDataTest, ThreeStarsAskForMovesToSpare) {
    constexpr int kLeftoverMove = 3000;
    for (int n = 1; n <= 10; ++n) {
        DataManager::iSelectNowLv = n;
        LevelManager::LoadLevelData(false, "");
        EXPECT_GE(LevelManager::levelMasteryScore1, 1000) << n;
        // The gaps are measured from the first star: at least 9000 points to the second and 21000
        // to the third. With a first star at 1000, the others need 10000 and 22000 or more.
        EXPECT_GE(LevelManager::levelMasteryScore2 - LevelManager::levelMasteryScore1,
                  3 * kLeftoverMove)
            << n;
        EXPECT_GE(LevelManager::levelMasteryScore3 - LevelManager::levelMasteryScore1,
                  7 * kLeftoverMove)
            << n;
    }
}

TEST_F(GameDataTest, FirstTwoLevelsDropTheScriptedCandies) {
    for (int n = 1; n <= 2; ++n) {
        DataManager::iSelectNowLv = n;
        LevelManager::LoadLevelData(false, "");
        // Columns count from 1, and the width is that of the level just loaded, so the load has to
        // come first.
        for (int col = 1; col <= LevelManager::GribVisibleSize.width; ++col)
            EXPECT_FALSE(LevelManager::GetKeyFromData(col).empty()) << n << "/" << col;
    }
}

TEST_F(GameDataTest, ValidatorFindsNothingToReport) {
    DataValidator::Report report = DataValidator::Run(GameDataDir());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
    // Comparing with the number of table names catches a table that the validator skipped without
    // an error.
    EXPECT_EQ(report.tables, static_cast<int>(DataManager::TableNames().size()));
    EXPECT_GE(report.levels, 10);
}

}  // namespace
