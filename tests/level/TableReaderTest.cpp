#include <gtest/gtest.h>

#include "level/DataError.h"
#include "level/TableReader.h"

namespace {

TEST(TableReader, LastFieldOfHeaderAndRowIsDropped) {
    DataTable t = TableReader::Parse("free text\nkey,a,b,c,\nK,1,Y,\r", "Data/T");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t["K"].size(), 2u);
    EXPECT_EQ(t["K"]["a"], "1");
    EXPECT_EQ(t["K"]["b"], "Y");
    EXPECT_FALSE(t["K"].count("c"));
    EXPECT_FALSE(t["K"].count("key"));
}

TEST(TableReader, CarriageReturnStaysInItsField) {
    // Nothing is trimmed: a value written "Y\r" is not the flag "Y".
    DataTable t = TableReader::Parse("x\r\nkey,a,b,\r\nK,Y\r,1,\r", "Data/T");
    EXPECT_EQ(t["K"]["a"], "Y\r");
    EXPECT_EQ(t["K"]["b"], "1");
}

TEST(TableReader, TrailingLineFeedEndsTheLastRow) {
    // Editors end a file with a line feed; it must not make a row with the empty key.
    for (const char* text : {"x\nkey,a,\nK,1,\n", "x\r\nkey,a,\r\nK,1,\r\n"}) {
        DataTable t = TableReader::Parse(text, "Data/T");
        ASSERT_EQ(t.size(), 1u) << text;
        EXPECT_EQ(t["K"]["a"], "1");
    }
    EXPECT_TRUE(TableReader::Parse("x\nkey,a,\n", "Data/T").empty());
    // Only the last line feed closes a line; a blank line inside the table is still a row.
    EXPECT_TRUE(TableReader::Parse("x\nkey,a,\n\nK,1,\n", "Data/T").count(""));
}

TEST(TableReader, HeaderOnlyIsAnEmptyTable) {
    EXPECT_TRUE(TableReader::Parse("x\nkey,a,", "Data/T").empty());
}

TEST(TableReader, FaultsNameFileLineAndProblem) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"x\nkey,a,\nK,1,\nL,2,\nK,3,",
         "Data/T: line 5: row key \"K\" appears twice (first on line 3)"},
        {"x\nkey,a,b,a,\nK,1,", "Data/T: line 2: column \"a\" is named twice"},
        {"x\nkey,a,\nK,1,2,", "Data/T: line 3: row \"K\" has 4 fields, the header only 3"},
        {"no header", "Data/T: no header line (line 2 names the columns)"},
        {"", "Data/T: no header line (line 2 names the columns)"},
    };
    for (const Case& c : cases) {
        try {
            TableReader::Parse(c.text, "Data/T");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(TableReader, RowAsLongAsTheHeaderIsFine) {
    DataTable t = TableReader::Parse("x\nkey,a,b,\nK,1,2,3", "Data/T");
    EXPECT_EQ(t["K"]["b"], "2");
}

}  // namespace
