/*
 * Checks how DataManager loads the CSV tables and Config, indexes their keys, keeps typed profile
 * values and works out challenge progress and cell positions. DataManager's state is static and
 * outlives a test, so the fixture resets it and writes a fresh scratch folder of empty tables
 * before each of its tests. A test then overwrites the files it cares about, calls
 * LocalStaticLoadData and looks at the static tables; isLoad is true while a load is still due and
 * false once one has succeeded.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "board/GameStatics.h"
#include "level/DataError.h"
#include "level/DataManager.h"
#include "platform/runtime/Log.h"
#include "tests/level/LevelTestSupport.h"

namespace {

// The scratch folder is a member, so each test gets its own. SetUp fills it with empty tables
// because a single missing table makes the load throw.
class DataManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameStatics::Reset();
        data.WriteEmptyTables();
    }
    LevelScratch data;
};

// The file changes from type 1 to type 2 between the two calls, and the value stays "1": with
// isLoad false the second call reads nothing.
TEST_F(DataManagerTest, LoadsEveryTableOnlyOnce) {
    data.Write("Data/GameObj.csv", "x\nkey,type,\nA,1,");
    DataManager::LocalStaticLoadData();
    EXPECT_FALSE(DataManager::isLoad);
    EXPECT_EQ(DataManager::RunSystem, 1);
    EXPECT_EQ(DataManager::dDataGameObj["A"]["type"], "1");

    data.Write("Data/GameObj.csv", "x\nkey,type,\nA,2,");
    DataManager::LocalStaticLoadData();
    EXPECT_EQ(DataManager::dDataGameObj["A"]["type"], "1");
}

// Covers two ways for Ice to fail: no file, and the key ICE1 given twice. The second call only
// gets as far as reading Ice because the first failure left isLoad true.
TEST_F(DataManagerTest, MissingOrBrokenTableStopsTheLoadAndKeepsTheGuard) {
    std::filesystem::remove(data.path / "Data/Ice.csv");
    try {
        DataManager::LocalStaticLoadData();
        FAIL() << "loaded without Ice";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), "Data/Ice: table file is missing");
    }
    // A later call tries again instead of running on half the data.
    EXPECT_TRUE(DataManager::isLoad);

    data.Write("Data/Ice.csv", "x\nkey,shape,\nICE1,1,\nICE1,4,");
    EXPECT_THROW(DataManager::LocalStaticLoadData(), DataError);
}

TEST_F(DataManagerTest, TheConfigResourceIsReadWithTheTablesAndMustBeAnObject) {
    data.Write("Data/Config.json", "{\"version\": \"2.1\"}");
    DataManager::LocalStaticLoadData();
    EXPECT_EQ(DataManager::dConfig.value("version", std::string()), "2.1");

    struct Case {
        const char* text;  // nullptr: no file
        const char* error;
    };
    // GameObj gets a row, so that an empty dDataGameObj after a failed load proves the tables were
    // not stored; with an empty file the check would prove nothing.
    data.Write("Data/GameObj.csv", "x\nkey,type,\nA,1,");
    const Case cases[] = {{nullptr, "Data/Config: the JSON resource is missing"},
                          {"{\"version\": ",
                           "Data/Config: not valid JSON: [json.exception.parse_error.101] parse "
                           "error at line 1, column 13: syntax error while parsing value - "
                           "unexpected end of input; expected '[', '{', or a literal"},
                          {"[\"version\"]", "Data/Config: the JSON is not an object"}};
    for (const Case& c : cases) {
        // The successful load above cleared isLoad, and without the reset the next call would
        // return at once and throw nothing. The old Config.json goes too, so that the nullptr case
        // really has no file.
        GameStatics::Reset();
        std::filesystem::remove(data.path / "Data/Config.json");
        if (c.text) data.Write("Data/Config.json", c.text);
        try {
            DataManager::LocalStaticLoadData();
            ADD_FAILURE() << "loaded with " << c.error;
        } catch (const DataError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
        EXPECT_TRUE(DataManager::isLoad) << c.error;
        EXPECT_TRUE(DataManager::dDataGameObj.empty()) << "no table is stored without Config";
    }
}

// The table name matches no file, so the row can only have come from the text in the last
// argument.
TEST_F(DataManagerTest, GivenTextIsParsedInsteadOfTheFile) {
    DataTable t = DataManager::LoadData("ignored", "NoSuchTable", true, "x\nkey,a,\nK,v,");
    EXPECT_EQ(t["K"]["a"], "v");
}

TEST_F(DataManagerTest, KeyIndexKeepsTheFirstTableAndLogsTheOthers) {
    // A blank line inside the table is a row with the empty key; the final line feed is not.
    data.Write("Data/GameObj.csv", "x\nkey,type,\nA,1,\n\nX1,9,\n");
    data.Write("Data/GameBarrier.csv", "x\nkey,type,\nPDB,1,\nA,2,");
    data.Write("Data/Ice.csv", "x\nkey,type,\nICE1,1,");
    data.Write("Data/GameTop.csv", "x\nkey,type,\nX1,3,");
    LogCapture log;
    DataManager::LocalStaticLoadData();

    EXPECT_EQ(DataManager::htDataCache.at("A"), dDataType::dDataGameObj);
    EXPECT_EQ(DataManager::htDataCache.at("X1"), dDataType::dDataGameObj);
    EXPECT_EQ(DataManager::htDataCache.at("PDB"), dDataType::dDataGameBarrier);
    EXPECT_EQ(DataManager::htDataCache.at("ICE1"), dDataType::dDataIce);
    EXPECT_FALSE(DataManager::htDataCache.count(""));
    // One line per refused key, in the order GameObj, GameBarrier, GameTop. The blank row gives
    // the empty key, which is logged and left out of the index; A and X1 are already held by
    // GameObj, so their later rows are logged and the index entry stays.
    std::vector<std::string> expected = {"ERROR   dDataGameObj key error for ",
                                         "ERROR   dDataGameBarrier key error forA",
                                         "ERROR   dDataGameTop key error forX1"};
    EXPECT_EQ(log.lines, expected);
}

// A key not yet saved gives back the default passed in, and the type of that default decides the
// type that is read.
TEST_F(DataManagerTest, ProfileValuesByType) {
    EXPECT_EQ(DataManager::GetDBKey("n", 7), 7);
    EXPECT_EQ(DataManager::GetDBKey("s", std::string("none")), "none");
    DataManager::SaveDBKey("n", 3);
    DataManager::SaveDBKey("f", 1.5f);
    DataManager::SaveDBKey("s", std::string("text"));
    EXPECT_EQ(DataManager::GetDBKey("n", 0), 3);
    EXPECT_FLOAT_EQ(DataManager::GetDBKey("f", 0.0f), 1.5f);
    EXPECT_EQ(DataManager::GetDBKey("s", std::string()), "text");
}

TEST_F(DataManagerTest, ChallengeProgressIsCappedAndCarriedToTheNextSlot) {
    DataManager::dDataChallenge = {{"4", {{"titlekey", "killlv"}, {"number", "3"}}},
                                   {"5", {{"titlekey", "killhong"}, {"number", "9"}}},
                                   {"6", {{"titlekey", "killlv"}, {"number", "10"}}}};
    DataManager::SaveDBKey("DB_ChallengeID1", 4);
    DataManager::SaveDBKey("DB_ChallengeID2", 5);
    DataManager::SaveDBKey("DB_ChallengeID3", 6);
    DataManager::SaveDBKey("4Challengekilllv", 2);

    // Challenge 4 stands at 2 of 3. Adding 4 would make 6, so it stops at 3 and the surplus of 3
    // moves on to challenge 6, the next slot with the same titlekey; challenge 5 counts killhong
    // and gets nothing.
    DataManager::SetChallenge("killlv", 4);
    EXPECT_EQ(DataManager::GetDBKey("4Challengekilllv", 0), 3);
    EXPECT_EQ(DataManager::GetDBKey("5Challengekillhong", 0), 0);
    EXPECT_EQ(DataManager::GetDBKey("6Challengekilllv", 0), 3);

    // With the flag set and the id "6" given, the amount 0 replaces the stored 3 instead of being
    // added to it.
    DataManager::SetChallenge("killlv", 0, true, "6");
    EXPECT_EQ(DataManager::GetDBKey("6Challengekilllv", 0), 0);
    DataManager::dDataChallenge.clear();
}

// The arguments are row, then column, but x comes from the column and y from the row: (2, 3) gives
// x 2.28 and y 1.52.
TEST(DataManagerPosition, CellCentreIsCellSizeTimesColumnAndRow) {
    Vector3 p = DataManager::GetPositionByRowCol(2, 3);
    EXPECT_FLOAT_EQ(p.x, 0.76f * 3);
    EXPECT_FLOAT_EQ(p.y, 0.76f * 2);
    EXPECT_FLOAT_EQ(p.z, 0);
}

}  // namespace
