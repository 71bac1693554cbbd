/*
 * Checks that lookups through BoardTables follow the static DataManager table when a cell is
 * edited, a column is added or the whole table is replaced, and that the two GameStatics resets
 * differ in whether that table survives. The fixture loads a two-row table before each case and
 * resets the statics afterwards, so edits made in one case do not reach the next.
 */
#include <gtest/gtest.h>

#include "board/BoardTables.h"
#include "board/GameStatics.h"
#include "level/DataError.h"
#include "level/DataManager.h"

namespace {

const char* const kTable = "pieces\nkey,type,remove,end\nA,1,Y,\nB,2,N,\n";

class BoardTablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameStatics::Reset();
        DataManager::dDataGameObj = DataManager::LoadData("", "GameObj", true, kTable);
    }
    void TearDown() override { GameStatics::Reset(); }
};

// Lookups are kept between calls; each case reads once, changes the tables the way a test or a
// reload does, and reads again.
TEST_F(BoardTablesTest, ALookupSeesEveryChangeOfTheTables) {
    EXPECT_EQ(BoardTables::Value(BoardTables::GameObjRow("A"), "type"), "1");
    DataManager::dDataGameObj.at("A")["type"] = "7";
    EXPECT_EQ(BoardTables::Value(BoardTables::GameObjRow("A"), "type"), "7") << "changed in place";

    // An absent column reads as an empty string, whereas an absent row throws DataError. Reading
    // before the column exists would expose a lookup that had remembered the miss.
    EXPECT_EQ(BoardTables::Value(BoardTables::GameObjRow("A"), "shape"), "");
    DataManager::dDataGameObj.at("A")["shape"] = "3";
    EXPECT_EQ(BoardTables::Value(BoardTables::GameObjRow("A"), "shape"), "3") << "column added";

    EXPECT_TRUE(BoardTables::Flag(BoardTables::GameObjRow("A"), "remove"));
    DataManager::dDataGameObj =
        DataManager::LoadData("", "GameObj", true, "pieces\nkey,type,remove,end\nA,4,N,\nC,5,Y,\n");
    EXPECT_FALSE(BoardTables::Flag(BoardTables::GameObjRow("A"), "remove")) << "table read anew";
    EXPECT_EQ(BoardTables::Value(BoardTables::GameObjRow("C"), "type"), "5");
    EXPECT_THROW(BoardTables::GameObjRow("B"), DataError);
}

TEST_F(BoardTablesTest, TheResetThatKeepsTablesKeepsOnlyThem) {
    DataManager::isLoad = false;
    DataManager::iSelectNowLv = 9;
    BoardTables::GameObjRow("B");
    GameStatics::ResetKeepingTables();
    // isLoad stays with the tables, so it keeps its false here while the level number goes back to
    // 1.
    EXPECT_FALSE(DataManager::isLoad);
    EXPECT_EQ(DataManager::iSelectNowLv, 1);
    EXPECT_EQ(BoardTables::Value(BoardTables::GameObjRow("B"), "type"), "2");
    GameStatics::Reset();
    EXPECT_TRUE(DataManager::isLoad);
    EXPECT_THROW(BoardTables::GameObjRow("B"), DataError);
}

}  // namespace
