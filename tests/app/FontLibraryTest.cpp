/*
 * Checks which font face is picked for a text, given a family name, the M3_FONT variable and the
 * characters to draw. The tests ask FaceFor() for a face and compare its family name, so they need
 * the Noto fonts installed. M3_FONT belongs to the whole process, so each test sets or clears it
 * before it builds a FontLibrary.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/canvas/FontLibrary.h"

namespace {

// A null font or a face without a name gives "", so the comparison fails with a message instead of
// crashing.
std::string Family(TTF_Font* font) {
    const char* name = font ? TTF_FontFaceFamilyName(font) : nullptr;
    return name ? name : "";
}

TEST(FontLibrary, LatinTextsUseNotoSansAndOthersFallBackToTheCjkFace) {
    unsetenv("M3_FONT");
    FontLibrary fonts;
    struct Case {
        const char* text;
        const char* family;
    } cases[] = {
        {"Level 12", "Noto Sans"},        {"Two\nlines", "Noto Sans"},
        {"Niveau réussi !", "Noto Sans"}, {"关卡 12", "Noto Sans CJK SC"},
        {"レベル", "Noto Sans CJK SC"},   {"레벨", "Noto Sans CJK SC"},
    };
    for (const Case& c : cases) {
        // An empty family asks for the default face.
        TTF_Font* face = fonts.FaceFor("", c.text, 32, 0);
        ASSERT_NE(face, nullptr) << c.text;
        EXPECT_EQ(Family(face), c.family) << c.text;
        EXPECT_TRUE(FontLibrary::Covers(face, c.text)) << c.text;
    }
}

TEST(FontLibrary, ANamedFaceDrawsWhatItCanAndHandsTheRestOn) {
    unsetenv("M3_FONT");
    FontLibrary fonts;
    struct Case {
        const char* family;
        const char* text;
        // The family expected in the end. It differs from the one asked for when that face lacks
        // the characters, as Noto Serif does for Chinese.
        const char* drawnWith;
    } cases[] = {
        {"Noto Sans CJK JP", "レベル 12", "Noto Sans CJK JP"},
        {"Noto Sans CJK KR", "레벨 12", "Noto Sans CJK KR"},
        {"Noto Sans CJK TC", "關卡", "Noto Sans CJK TC"},
        {"Noto Serif", "Niveau", "Noto Serif"},
        {"Noto Serif", "关卡", "Noto Sans CJK SC"},
    };
    for (const Case& c : cases) {
        TTF_Font* face = fonts.FaceFor(c.family, c.text, 32, 0);
        ASSERT_NE(face, nullptr) << c.family << " " << c.text;
        EXPECT_EQ(Family(face), c.drawnWith) << c.family << " " << c.text;
        EXPECT_TRUE(FontLibrary::Covers(face, c.text)) << c.family << " " << c.text;
    }
}

TEST(FontLibrary, TheEnvironmentChoosesTheDefaultFace) {
    FontLibrary::FontFile serif = FontLibrary::Match("Noto Serif");
    ASSERT_FALSE(serif.path.empty());
    // The variable may hold a file path or a family name, and both must lead to the same face.
    for (const std::string& setting : {serif.path, std::string("Noto Serif")}) {
        setenv("M3_FONT", setting.c_str(), 1);
        FontLibrary fonts;
        EXPECT_EQ(Family(fonts.FaceFor("", "Play", 32, 0)), "Noto Serif") << setting;
        EXPECT_EQ(Family(fonts.FaceFor("", "开始", 32, 0)), "Noto Sans CJK SC")
            << "characters the chosen face lacks still show";
    }
    // Cleared so that the setting does not reach tests that run later in this process.
    unsetenv("M3_FONT");
}

TEST(FontLibrary, ASettingThatNamesNoFontStillFindsAFace) {
    setenv("M3_FONT", "/nonexistent/font.ttf", 1);
    FontLibrary fonts;
    EXPECT_NE(fonts.FaceFor("", "Play", 32, 0), nullptr);
    unsetenv("M3_FONT");
}

}  // namespace
