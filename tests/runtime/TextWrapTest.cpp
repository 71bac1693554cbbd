#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/TextWrap.h"

namespace {

// Every character is 10 pixels wide: a byte of ASCII, or a whole character of CJK text.
int Measure(const std::string& line) {
    int glyphs = 0;
    for (char c : line)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++glyphs;
    return glyphs * 10;
}

TEST(TextWrap, BreaksAtBlanksToFitTheWidth) {
    struct Case {
        const char* text;
        int width;
        const char* wrapped;
    } cases[] = {
        {"short", 100, "short"},
        {"one two three four", 100, "one two\nthree four"},
        {"one two three four", 60, "one\ntwo\nthree\nfour"},
        // A word wider than the box keeps its own line; the drawing shrinks it.
        {"a unbreakableword b", 60, "a\nunbreakableword\nb"},
        // Given breaks stay, and each line is fitted on its own.
        {"one two\nthree four five", 110, "one two\nthree four\nfive"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextWrap::Wrap(c.text, c.width, Measure), c.wrapped) << c.text;
}

TEST(TextWrap, BreaksBetweenChineseCharactersButNotBeforeAClosingMark) {
    // Six characters fit a line, but "，" may not start the next: "标" goes down with it.
    EXPECT_EQ(TextWrap::Wrap("只剩一种目标，还差：", 60, Measure), "只剩一种目\n标，还差：");
    // Nor may "（" end a line: the bracket goes down with what it opens.
    EXPECT_EQ(TextWrap::Wrap("目标（三）", 30, Measure), "目标\n（三）");
    // Latin inside a CJK line still breaks at its blanks.
    EXPECT_EQ(TextWrap::Wrap("接続 OK です", 50, Measure), "接続 OK\nです");
}

TEST(TextWrap, FitChoosesTheLargestScaleWhoseLinesFitTheBox) {
    const std::string text = "one two three four five six";
    // 270 pixels in one line: two lines of 15 fit 140 x 30 at scale 1.
    EXPECT_EQ(TextWrap::Fit(text, 140, 30, 15, Measure), "one two three\nfour five six");
    // Filled greedily, the second line would hold "d" alone; the lines come out even instead.
    EXPECT_EQ(TextWrap::Fit("aaaa bbbb cccc d", 150, 30, 15, Measure), "aaaa bbbb\ncccc d");
    // One line of 15 fits a box 15 high only when shrunk: at 0.5 the box is 540 wide.
    EXPECT_EQ(TextWrap::Fit(text, 140, 8, 15, Measure), text);
}

}  // namespace
