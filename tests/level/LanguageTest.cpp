/*
 * Drives DataManager's language functions from the choice of a language down to the look of a
 * label. Three things are shared between the steps: the locale variables of the process, the
 * DB_language entry of the profile, and DataManager's static members for the language, font,
 * colours and texts. LanguageTest clears and restores them around each test, and
 * SetLanguageFontTest adds a text table and a label on top. The adjustment table and the game's
 * own text table are tested without a fixture, as they need none of this.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "level/DataManager.h"
#include "level/TableReader.h"
#include "level/TextAdjustment.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "tests/level/LevelTestSupport.h"

// The language chosen at start, the text lookup, the text setting with its adjustments, and the
// game's own text table.
namespace {

// Listed by precedence: LC_ALL beats LC_MESSAGES, which beats LANG. The fixture's saved values are
// matched to these names by index.
const char* kLocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
// One made-up name per language, at the index of its LanguageType value, so that f1 means English
// and f6 German. A wrong index then shows up as a wrong name.
const std::vector<std::string> kFonts = {"f0", "f1", "f2", "f3", "f4", "f5", "f6"};

// A fresh profile and a device without a language; the environment comes back afterwards.
class LanguageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : kLocaleVariables) {
            const char* value = std::getenv(name);
            // Copied into a string because the pointer from getenv need not survive unsetenv. An
            // empty optional records that the variable was not set, which differs from being set
            // to an empty text.
            saved.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < saved.size(); ++i) {
            if (saved[i])
                setenv(kLocaleVariables[i], saved[i]->c_str(), 1);
            else
                unsetenv(kLocaleVariables[i]);
        }
        DataManager::dDataLanguage.clear();
        // ChangeLanguage writes DB_language, so the profile is emptied after it; the other way
        // round, English would stay saved for the next test.
        DataManager::ChangeLanguage(LanguageType::English, "");
        KeyValueStore::DeleteAll();
    }
    // An empty value leaves the variable alone, so the caller has to unset it first.
    static void SetLocale(const char* name, const char* value) {
        if (*value) setenv(name, value, 1);
    }
    LevelScratch store;
    std::vector<std::optional<std::string>> saved;
};

TEST_F(LanguageTest, StartChoosesTheSavedLanguageElseTheDeviceLanguage) {
    struct Case {
        const char* saved;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        LanguageType expected;
    };
    // The columns are the saved language, LC_ALL, LC_MESSAGES and LANG. A saved German wins over a
    // Japanese device. For Chinese the region decides: TW and HK give the traditional script, CN
    // or no region the simplified one. Elsewhere region, encoding and modifier do not matter, so
    // de_AT.UTF-8@euro is German. A language the game lacks, such as es_ES, ends up as English.
    const Case cases[] = {
        {"German", "", "", "ja_JP.UTF-8", LanguageType::German},
        {"", "", "", "zh_TW.UTF-8", LanguageType::Traditional_Chinese},
        {"", "", "", "zh_HK", LanguageType::Traditional_Chinese},
        {"", "", "", "zh_CN.UTF-8", LanguageType::Simplified_Chinese},
        {"", "", "", "zh", LanguageType::Simplified_Chinese},
        {"", "", "", "ko_KR.UTF-8", LanguageType::Korean},
        {"", "", "", "fr_CA", LanguageType::French},
        {"", "", "", "ja_JP.eucJP", LanguageType::Japanese},
        {"", "", "", "de_AT.UTF-8@euro", LanguageType::German},
        {"", "", "", "en_GB.UTF-8", LanguageType::English},
        {"", "", "", "es_ES.UTF-8", LanguageType::English},
        {"", "", "", "C", LanguageType::English},
        {"", "", "", "", LanguageType::English},
        {"", "fr_FR.UTF-8", "ko_KR", "de_DE", LanguageType::French},
        {"", "", "ko_KR", "de_DE", LanguageType::Korean},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saved) + "|" + c.lcAll + "|" + c.lcMessages + "|" + c.lang);
        // Clears what the case before left behind, both variables and profile; a leftover LC_ALL
        // would outrank the LANG of the next case.
        for (const char* name : kLocaleVariables) unsetenv(name);
        KeyValueStore::DeleteAll();
        if (*c.saved) DataManager::SaveDBKey("DB_language", std::string(c.saved));
        SetLocale("LC_ALL", c.lcAll);
        SetLocale("LC_MESSAGES", c.lcMessages);
        SetLocale("LANG", c.lang);

        DataManager::LoadLanguage(kFonts);

        EXPECT_EQ(DataManager::LanguageTp, c.expected);
        EXPECT_EQ(DataManager::Language, LanguageTypeName(c.expected));
        // The font has to follow the language, taken from the list at the same index.
        EXPECT_EQ(DataManager::MyTMP_FontAsset, kFonts[static_cast<size_t>(c.expected)]);
        // The device's language is followed, not saved.
        EXPECT_EQ(KeyValueStore::HasKey("DB_language"), *c.saved != '\0');
    }
}

TEST_F(LanguageTest, ASavedNameThatIsNoLanguageFallsBackToTheDeviceAndSaysSo) {
    // Names are matched with their capitals, so "english" is not "English". The entry is reported
    // and passed over, but it stays in the profile as it was.
    DataManager::SaveDBKey("DB_language", std::string("english"));
    setenv("LANG", "ja_JP.UTF-8", 1);
    LogCapture log;
    DataManager::LoadLanguage(kFonts);
    EXPECT_EQ(DataManager::Language, "Japanese");
    EXPECT_TRUE(log.Contains("DB_language holds no language of the game: \"english\""));
    EXPECT_EQ(DataManager::GetDBKey("DB_language", std::string()), "english");
}

TEST_F(LanguageTest, APickedLanguageIsSavedAndWinsOverTheDeviceAtTheNextStart) {
    setenv("LANG", "fr_FR.UTF-8", 1);
    DataManager::LoadLanguage(kFonts);
    ASSERT_EQ(DataManager::Language, "French");

    DataManager::ChangeLanguage(LanguageType::German, kFonts[6]);
    EXPECT_EQ(DataManager::Language, "German");
    EXPECT_EQ(DataManager::GetDBKey("DB_language", std::string()), "German");

    // Moves the running state away from German so that the next load has something to prove. This
    // call saves English as well, so German must be written to the profile after it, not before.
    DataManager::ChangeLanguage(LanguageType::English, "");
    DataManager::SaveDBKey("DB_language", std::string("German"));
    DataManager::LoadLanguage(kFonts);
    EXPECT_EQ(DataManager::LanguageTp, LanguageType::German);
    // The font comes from the list given to LoadLanguage and replaces the empty name set just
    // before.
    EXPECT_EQ(DataManager::MyTMP_FontAsset, "f6");
}

TEST_F(LanguageTest, ThePaletteHoldsTheTenTextColours) {
    DataManager::LoadLanguage(kFonts);
    // Fatal on purpose, since index 9 below needs all ten entries.
    ASSERT_EQ(DataManager::LanguageColor.size(), 10u);
    EXPECT_EQ(DataManager::LanguageColor[0], (Color{1, 1, 1, 1}));
    // Channels are byte values divided by 255, so 42 becomes about 0.165.
    EXPECT_EQ(DataManager::LanguageColor[1], (Color{42 / 255.0f, 108 / 255.0f, 175 / 255.0f, 1}));
    EXPECT_EQ(DataManager::LanguageColor[9], (Color{162 / 255.0f, 82 / 255.0f, 23 / 255.0f, 1}));
}

TEST_F(LanguageTest, LookupBreaksLinesAndRestoresCommas) {
    // A comma separates cells, so the texts carry a bar in its place and a break tag for a line
    // feed. The German cell "eins| zwei| drei" therefore reads "eins, zwei, drei", with the spaces
    // kept. The row Empty has nothing between its commas under English and Traditional Chinese.
    DataManager::dDataLanguage = TableReader::Parse(
        "texts\n"
        "key,Simplified_Chinese,English,Traditional_Chinese,Korean,French,Japanese,German,\n"
        "Two,第一<BR>第二,first<BR>second|,甲,乙,un<BR>deux<BR>trois,丙,eins| zwei| drei,\n"
        "Empty,空,,空,빈,vide,空,leer,",
        "Data/Language");
    struct Case {
        LanguageType language;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {LanguageType::English, "Two", "first\nsecond,"},
        {LanguageType::Simplified_Chinese, "Two", "第一\n第二"},
        {LanguageType::French, "Two", "un\ndeux\ntrois"},
        {LanguageType::German, "Two", "eins, zwei, drei"},
    };
    for (const Case& c : cases) {
        DataManager::ChangeLanguage(c.language, "");
        EXPECT_EQ(DataManager::LanguageText(c.key), c.expected) << LanguageTypeName(c.language);
    }

    // The loop ended on German, for which Empty does have a text; only English takes the lookup
    // into the fallback.
    DataManager::ChangeLanguage(LanguageType::English, "");
    LogCapture log;
    // An unknown key and an empty cell both give the key itself back, so something readable is
    // shown, but each is logged with its own message.
    EXPECT_EQ(DataManager::LanguageText("Nope"), "Nope");
    EXPECT_TRUE(log.Contains("Data/Language: no text key \"Nope\""));
    EXPECT_EQ(DataManager::LanguageText("Empty"), "Empty");
    EXPECT_TRUE(log.Contains("Data/Language: text key \"Empty\" has no English text"));
}

TEST(TextAdjustment, KeysGetTheirLookByLanguageGroupAndTag) {
    struct Case {
        LanguageType language;
        const char* key;
        const char* tag;
        // An empty optional means the adjustment says nothing about that property. The shift has
        // no such state; 0 stands for no shift.
        std::optional<int> size;
        std::optional<float> outline;
        std::optional<float> spacing;
        float shiftY;
    };
    // The tag picks between two looks of one key: in English the pause text has outline 0.6 and a
    // shift of -3.5 under Down, but outline 0.3 and no shift under Public. Both Chinese languages
    // have values of their own, with a spacing of 8.
    const Case cases[] = {
        {LanguageType::English, "Game_Interface_Pause", "Down", 60, 0.6f, std::nullopt, -3.5f},
        {LanguageType::English, "Game_Interface_Pause", "Public", 60, 0.3f, std::nullopt, 0},
        {LanguageType::English, "Setting_ConnectOut", "Down", 45, 0.6f, -7.33f, -2},
        {LanguageType::English, "Setting_Connect", "Public", 45, 0.3f, -7.33f, 0},
        {LanguageType::English, "Game_Interface_Moves", "Down", 25, 0.8f, std::nullopt, -0.5f},
        {LanguageType::Simplified_Chinese, "Game_Interface_Pause", "Down", 60, 0.2f, 8, -3.2f},
        {LanguageType::Traditional_Chinese, "Game_Interface_Pause", "Public", 60, 0.083f, 8, 0},
        {LanguageType::English, "LOADINGTEXT4", "Public", 36, std::nullopt, std::nullopt, 0},
        {LanguageType::English, "PANDASKILLREMARK", "Public", 34, std::nullopt, std::nullopt, 0},
        {LanguageType::English, "Level_Type_3", "Public", 40, 0.25f, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.tag + " " + LanguageTypeName(c.language));
        std::optional<TextAdjustment> a = TextAdjustment::For(c.language, c.key, c.tag);
        // Fatal, because the checks below dereference the result.
        ASSERT_TRUE(a);
        EXPECT_EQ(a->fontSize, c.size);
        EXPECT_EQ(a->outlineWidth, c.outline);
        EXPECT_EQ(a->characterSpacing, c.spacing);
        EXPECT_FLOAT_EQ(a->shift.y, c.shiftY);
    }
    // A key may have an entry for one tag only, as the moves text has for Down. A longer name such
    // as Game_Interface_Pause2 does not inherit the entry of the name it begins with.
    EXPECT_FALSE(TextAdjustment::For(LanguageType::English, "Game_Interface_Moves", "Public"));
    EXPECT_FALSE(TextAdjustment::For(LanguageType::English, "Sign_Day1", "Public"));
    EXPECT_FALSE(TextAdjustment::For(LanguageType::English, "Game_Interface_Pause2", "Public"));
    // These four languages get no entry for a key and tag that have one in English and both
    // Chinese languages.
    for (LanguageType other :
         {LanguageType::Korean, LanguageType::French, LanguageType::Japanese, LanguageType::German})
        EXPECT_FALSE(TextAdjustment::For(other, "Game_Interface_Pause", "Down"));
}

class SetLanguageFontTest : public LanguageTest {
  protected:
    void SetUp() override {
        // The base clears the locale and opens the way for the default, so LoadLanguage below
        // settles on English with font f1. That call also fills the colour palette that the tests
        // index.
        LanguageTest::SetUp();
        Engine::Reset();
        DataManager::dDataLanguage = {
            {"Game_Interface_Pause",
             {{"English", "Pause"}, {"Korean", "일시정지"}, {"Simplified_Chinese", "暂停"}}},
        };
        DataManager::LoadLanguage(kFonts);
        label = GameObject::Create("Label");
        // Non-zero coordinates and a font size of 30 make a shift or a size from an adjustment
        // visible against the start values.
        label->localPosition = {1, 2, 0};
        label->text = TextVisual{};
        label->text->fontSize = 30;
    }
    void TearDown() override {
        Engine::Reset();
        LanguageTest::TearDown();
    }
    GameObject* label = nullptr;
};

TEST_F(SetLanguageFontTest, GivesFontColoursTextAndTheKeysAdjustment) {
    const Color face = DataManager::LanguageColor[0], outline = DataManager::LanguageColor[1];
    // The outline width of 0.16 is only what holds without an adjustment. This key has one for
    // Down, so 0.6 wins, and the font size goes from 30 to 60.
    DataManager::SetLanguageFont(label, face, outline, 0.16f, "Game_Interface_Pause", "Down");
    EXPECT_EQ(label->text->text, "Pause");
    EXPECT_EQ(label->text->font, "f1");
    EXPECT_EQ(label->text->color, face);
    EXPECT_EQ(label->text->outlineColor, outline);
    EXPECT_EQ(label->text->fontSize, 60);
    EXPECT_FLOAT_EQ(label->text->outlineWidth, 0.6f);
    // The shift is given in pixels and scaled to world units before it is added to the starting
    // height of 2.
    EXPECT_FLOAT_EQ(label->localPosition.y, 2 - 3.5f * label->text->unitsPerPixel);
}

TEST_F(SetLanguageFontTest, SettingAgainReplacesTheShiftInsteadOfAddingToIt) {
    const Color white = DataManager::LanguageColor[0];
    DataManager::SetLanguageFont(label, white, white, 0, "Game_Interface_Pause", "Down");
    DataManager::SetLanguageFont(label, white, white, 0, "Game_Interface_Pause", "Down");
    // The shift is counted from the label's original height, not from where the last call left it;
    // adding up would give 2 - 7 pixels here.
    EXPECT_FLOAT_EQ(label->localPosition.y, 2 - 3.5f * label->text->unitsPerPixel);

    // Switching the language does not restyle a label by itself in this test; each switch is
    // followed by another SetLanguageFont. The Chinese shift of -3.2 again starts from 2.
    DataManager::ChangeLanguage(LanguageType::Simplified_Chinese, kFonts[0]);
    DataManager::SetLanguageFont(label, white, white, 0, "Game_Interface_Pause", "Down");
    EXPECT_EQ(label->text->text, "暂停");
    EXPECT_EQ(label->text->font, "f0");
    EXPECT_FLOAT_EQ(label->text->characterSpacing, 8);
    EXPECT_FLOAT_EQ(label->localPosition.y, 2 - 3.2f * label->text->unitsPerPixel);

    DataManager::ChangeLanguage(LanguageType::Korean, kFonts[3]);
    DataManager::SetLanguageFont(label, white, white, 0, "Game_Interface_Pause", "Down");
    EXPECT_EQ(label->text->text, "일시정지");
    // Korean has no adjustment, so the earlier shift must be taken back, not just left out.
    EXPECT_FLOAT_EQ(label->localPosition.y, 2);
    EXPECT_FLOAT_EQ(label->localPosition.x, 1);
}

TEST_F(SetLanguageFontTest, AnEmptyKeyKeepsTheTextAndAMissingObjectIsLogged) {
    label->text->text = "1234";
    // An empty key serves labels whose text is set elsewhere, such as numbers: the colours are
    // applied and the text stays.
    DataManager::SetLanguageFont(label, DataManager::LanguageColor[2],
                                 DataManager::LanguageColor[0], 0.3f, "", "Public");
    EXPECT_EQ(label->text->text, "1234");
    EXPECT_EQ(label->text->color, DataManager::LanguageColor[2]);

    LogCapture log;
    // A null object and an object without a text both end in a log line naming the key, and the
    // call returns without touching anything else the test can see.
    DataManager::SetLanguageFont(nullptr, {}, {}, 0, "Common_Start", "Public");
    GameObject* bare = GameObject::Create("NoText");
    DataManager::SetLanguageFont(bare, {}, {}, 0, "Setting_Set", "Public");
    EXPECT_TRUE(log.Contains("   err SetLanguageFont key=Common_Start"));
    EXPECT_TRUE(log.Contains("   err SetLanguageFont key=Setting_Set"));
}

// The game's own table: every row has a text in each of the seven languages, and a text that
// takes a number ("%s") takes it in every language.
TEST(GameTextTable, EveryRowHasAllSevenTextsWithTheirPlaceholders) {
    std::optional<std::string> file = Resources::LoadText("Data/Language");
    ASSERT_TRUE(file);
    const DataTable table = TableReader::Parse(*file, "Data/Language");
    // An empty table would pass the loop below without a single check.
    EXPECT_GT(table.size(), 100u);
    for (const auto& [key, row] : table) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(key.empty());
        // The two branches differ in type, so the result is a temporary string, which the
        // reference keeps alive for the rest of the pass. A missing column counts as a text
        // without a placeholder here and is reported in the loop.
        const std::string& english = row.count("English") ? row.at("English") : "";
        const bool number = english.find("%s") != std::string::npos;
        for (LanguageType type : kLanguageTypes) {
            auto cell = row.find(LanguageTypeName(type));
            // Fatal, since the lines below dereference the iterator and must not do so at the end
            // of the row.
            ASSERT_NE(cell, row.end()) << LanguageTypeName(type);
            EXPECT_FALSE(cell->second.empty()) << LanguageTypeName(type);
            // Compares whether a placeholder is present, so a translation that drops it fails, and
            // so does one that adds it where English has none.
            EXPECT_EQ(cell->second.find("%s") != std::string::npos, number)
                << LanguageTypeName(type);
        }
    }
}

}  // namespace
