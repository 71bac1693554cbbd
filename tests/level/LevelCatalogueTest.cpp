/*
 * Checks how LevelCatalogue turns a level number into a levelSelect row, a type, a move number and
 * a button place, and how it derives the type from a level record. The fixture loads a small
 * levelSelect and MapBtnConf whose rows cover the ordinary, out-of-range and empty cases; levels
 * left out of them serve as the missing ones. The row chosen also depends on two profile values,
 * so tests that read rows set those first through Switches. The kinds test needs no tables and
 * runs without the fixture.
 */
#include <gtest/gtest.h>

#include "level/DataManager.h"
#include "level/DataValidator.h"
#include "level/LevelCatalogue.h"
#include "level/LevelReader.h"
#include "tests/level/LevelTestSupport.h"

namespace {

class LevelCatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch.WriteEmptyTables();
        // The first line is a comment and the second the header. Level 151 has a type out of
        // range, 152 has empty cells, and 417 has type 3, which the catalogue must override.
        scratch.Write("Data/levelSelect.csv",
                      "comment\nkey,type,iNumber,\n"
                      "7,2,18,\n7_1,3,20,\n30,4,25,\n30_1,5,26,\n150,6,9,\n151,9,9,\n"
                      "417,3,10,\n152,,,\n");
        scratch.Write("Data/MapBtnConf.csv", "comment\nkey,x,y,\n1,100,1200,\n100,600,80,\n");
        DataManager::LocalStaticLoadData();
    }
    void TearDown() override {
        // LocalStaticLoadData skips its work while isLoad is false, so the flag is raised to make
        // it read again.
        DataManager::isLoad = true;
        DataManager::LocalStaticLoadData();
    }
    // The value 2 turns the variant rows on; the cases below use 0 and 1 for off.
    static void Switches(int level10, int level) {
        DataManager::SaveDBKey("DB_Level_10_Type", level10);
        DataManager::SaveDBKey("DB_Level_Type", level);
    }
    LevelScratch scratch;
};

TEST_F(LevelCatalogueTest, TheRowKeyFollowsTheVariantSwitches) {
    struct Case {
        int level10, level, number;
        const char* key;
    };
    // Level 7 follows the first switch, levels 26 and 30 the second. Level 100 is the last with a
    // variant: 101 keeps its plain key though both switches are 2.
    const Case cases[] = {
        {2, 2, 7, "7_1"}, {0, 2, 7, "7"},       {2, 2, 25, "25_1"}, {2, 2, 26, "26_1"},
        {2, 0, 26, "26"}, {2, 2, 100, "100_1"}, {2, 2, 101, "101"}, {2, 1, 30, "30"},
    };
    for (const Case& c : cases) {
        Switches(c.level10, c.level);
        EXPECT_EQ(LevelCatalogue::RowKey(c.number), c.key)
            << c.number << " with switches " << c.level10 << ", " << c.level;
    }
}

TEST_F(LevelCatalogueTest, TypeAndNumberComeFromTheRowAndFallBackToOne) {
    Switches(2, 2);
    struct Case {
        int level, type, number;
        const char* why;
    };
    // Type and number fall back separately: row 151 loses its type 9 but keeps its number 9. An
    // empty or missing row gives type 1 and number 0.
    const Case cases[] = {
        {7, 3, 20, "the variant row"},        {30, 5, 26, "the variant row"},
        {150, 6, 9, "a plain row"},           {151, 1, 9, "a type out of range is 1"},
        {152, 1, 0, "an empty row"},          {153, 1, 0, "no row at all"},
        {417, 1, 10, "417 is always type 1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelCatalogue::Type(c.level), c.type) << c.level << ": " << c.why;
        EXPECT_EQ(LevelCatalogue::Number(c.level), c.number) << c.level << ": " << c.why;
    }
    // With the second switch off, level 30 moves from row 30_1 (type 5) to row 30 (type 4), and
    // the remark key follows the type.
    Switches(2, 0);
    EXPECT_EQ(LevelCatalogue::Type(30), 4) << "the plain row of level 30";
    EXPECT_EQ(LevelCatalogue::RemarkKey(30), "Level_Type_4");
}

TEST_F(LevelCatalogueTest, ButtonPlacesRepeatEveryHundredLevels) {
    // The row is the level's place within its hundred, counted from 1: 801 gives 1 and 200 gives
    // 100, not 0. The table's (100, 1200) becomes (-260, 80), as x is taken from the middle of a
    // 720 wide screen and y is turned to count from the other end of 1280.
    for (int level : {1, 101, 801}) {
        EXPECT_EQ(LevelCatalogue::ButtonRow(level), 1);
        const Vector2 place = LevelCatalogue::ButtonPlace(level);
        EXPECT_EQ(place.x, 100 - 360) << level;
        EXPECT_EQ(place.y, 1280 - 1200) << level;
    }
    EXPECT_EQ(LevelCatalogue::ButtonRow(200), 100);
    EXPECT_EQ(LevelCatalogue::ButtonPlace(900).x, 600 - 360);
    EXPECT_EQ(LevelCatalogue::ButtonPlace(2).x, 0) << "a missing row puts the button at 0";
}

// Looks for a part of a message, so callers need not spell out the whole. The closing quote in a
// text such as "7" matters, as it keeps row 7 apart from row 7_1.
bool Reports(const DataValidator::Report& report, const std::string& text) {
    for (const std::string& error : report.errors)
        if (error.find(text) != std::string::npos) return true;
    return false;
}

TEST_F(LevelCatalogueTest, ValidateReportsMissingRowsAndTypesWithoutArt) {
    const DataValidator::Report report = DataValidator::Run(scratch.path.string());
    EXPECT_TRUE(Reports(report, "Data/levelSelect: no row \"1\" for level 1"));
    EXPECT_TRUE(Reports(report, "Data/levelSelect: no row \"8_1\" for level 8"));
    EXPECT_FALSE(Reports(report, "Data/levelSelect: no row \"7\"")) << "both rows of 7 are there";
    EXPECT_FALSE(Reports(report, "Data/levelSelect: no row \"7_1\""));
    EXPECT_TRUE(Reports(report, "no row \"900\""));
    EXPECT_FALSE(Reports(report, "no row \"101_1\"")) << "only levels 1 to 100 have variants";
    EXPECT_TRUE(Reports(report, "Data/levelSelect: row \"151\": \"type\" must be a level type"));
    EXPECT_TRUE(Reports(report, "Data/MapBtnConf: no row \"2\""));
    EXPECT_FALSE(Reports(report, "has no button art")) << "every type has its art";
}

// What a level file earns, in the order the kinds are told apart.
TEST(LevelCatalogueKinds, TheTypeOfALevelFileIsItsKind) {
    struct Case {
        LevelsType kind;
        bool floor;
        const char* target;
        int moves;
        int type;
    };
    // Neighbouring cases show which test comes first: target DG gives 5 even with 9 moves, so the
    // target is looked at before the move count. Without it the limit is 12 moves: 12 gives 6 and
    // 13 gives 1. A COMMON level with the floor flag counts as 4, the same as DIBAN.
    const Case cases[] = {
        {LevelsType::COMMON, false, "A", 20, 1},  {LevelsType::TIGER, false, "A", 20, 2},
        {LevelsType::WOLF, false, "A", 8, 3},     {LevelsType::DIBAN, false, "A", 20, 4},
        {LevelsType::COMMON, true, "A", 20, 4},   {LevelsType::COMMON, false, "DG", 20, 5},
        {LevelsType::COMMON, false, "DG", 9, 5},  {LevelsType::COMMON, false, "X1", 12, 6},
        {LevelsType::COMMON, false, "X1", 13, 1},
    };
    for (const Case& c : cases) {
        LevelRecord record;
        record.levelTpye = c.kind;
        record.bDIBAN = c.floor;
        record.iConfigMove = c.moves;
        record.ObjTarget = {{c.target, 10}};
        EXPECT_EQ(LevelCatalogue::TypeOf(record), c.type)
            << static_cast<int>(c.kind) << " " << c.floor << " " << c.target << " " << c.moves;
        EXPECT_EQ(LevelCatalogue::NumberOf(record), c.moves);
    }
}

}  // namespace
