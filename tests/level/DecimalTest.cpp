/*
 * Pins down which texts count as a decimal integer, with the whole text having to fit, and how a
 * refused text is described.
 */
#include <gtest/gtest.h>

#include "level/Decimal.h"

namespace {

TEST(Decimal, WholeTextAsADecimalInteger) {
    EXPECT_EQ(Decimal::Parse("7"), 7);
    EXPECT_EQ(Decimal::Parse("-12"), -12);
    EXPECT_EQ(Decimal::Parse("2147483647"), 2147483647);
    EXPECT_EQ(Decimal::Parse64("1706659200000"), 1706659200000);
    // 2147483648 is one above the largest int. A minus is accepted but a plus is not, and a space
    // on either side spoils the text.
    for (const char* text : {"", "one", "12x", " 12", "12 ", "+3", "1.5", "2147483648", "Y\r"})
        EXPECT_EQ(Decimal::Parse(text), std::nullopt) << text;
}

TEST(Decimal, ProblemSaysWhatIsWrong) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"42", ""},
        {"one", "\"one\" is not a decimal integer"},
        {"", "the empty text is not a decimal integer"},
        {"99999999999", "\"99999999999\" is out of range for a number"},
        {"12x", "\"12x\" has \"x\" after the number"},
        {"3\r", "\"3\r\" has \"\r\" after the number"},
    };
    for (const Case& c : cases) EXPECT_EQ(Decimal::Problem(c.text), c.problem) << c.text;
}

}  // namespace
