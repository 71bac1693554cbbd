/*
 * Opens the real font faces through FontLibrary and holds them against the real text table. The
 * fixture loads only that table into DataManager, and the font list is indexed by the numeric
 * value of LanguageType, so the order of that list and of the enum must agree.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "level/DataManager.h"
#include "level/TableReader.h"
#include "platform/runtime/Resources.h"
#include "platform/canvas/FontLibrary.h"
#include "profile/LanguageFonts.h"

// Every text of the game's table is drawn with its language's own face, without a box for a
// missing glyph.
namespace {

class LanguageFontsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Keeps the result from depending on a font set in the caller's environment.
        unsetenv("M3_FONT");
        std::optional<std::string> file = Resources::LoadText("Data/Language");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test passes on an
        // empty table.
        ASSERT_TRUE(file);
        DataManager::dDataLanguage = TableReader::Parse(*file, "Data/Language");
    }
    void TearDown() override {
        DataManager::dDataLanguage.clear();
        DataManager::ChangeLanguage(LanguageType::English, "");
    }
};

TEST_F(LanguageFontsTest, EachLanguageHasItsOwnFace) {
    FontLibrary fonts;
    const std::pair<LanguageType, const char*> faces[] = {
        {LanguageType::Simplified_Chinese, "Noto Sans CJK SC"},
        {LanguageType::English, "Noto Sans"},
        {LanguageType::Traditional_Chinese, "Noto Sans CJK TC"},
        {LanguageType::Korean, "Noto Sans CJK KR"},
        {LanguageType::French, "Noto Sans"},
        {LanguageType::Japanese, "Noto Sans CJK JP"},
        {LanguageType::German, "Noto Sans"},
    };
    // Guards the indexing below: a shorter list would be read past its end.
    ASSERT_EQ(LanguageFonts().size(), kLanguageTypes.size());
    for (const auto& [type, family] : faces) {
        TTF_Font* face = fonts.FaceFor(LanguageFonts()[static_cast<size_t>(type)], "", 32, 0);
        ASSERT_TRUE(face) << LanguageTypeName(type);
        EXPECT_STREQ(TTF_FontFaceFamilyName(face), family) << LanguageTypeName(type);
    }
}

TEST_F(LanguageFontsTest, EveryCharacterOfEveryTextHasAGlyphInItsLanguagesFace) {
    FontLibrary fonts;
    for (LanguageType type : kLanguageTypes) {
        const std::string& font = LanguageFonts()[static_cast<size_t>(type)];
        // LanguageText answers in the current language, so the switch must come before the texts
        // are looked up; otherwise this face would be checked against another language's
        // characters.
        DataManager::ChangeLanguage(type, font);
        TTF_Font* face = fonts.FaceFor(font, "", 32, 0);
        ASSERT_TRUE(face) << LanguageTypeName(type);
        for (const auto& [key, row] : DataManager::dDataLanguage) {
            const std::string text = DataManager::LanguageText(key);
            EXPECT_TRUE(FontLibrary::Covers(face, text))
                << LanguageTypeName(type) << " " << key << ": " << text;
        }
    }
}

}  // namespace
