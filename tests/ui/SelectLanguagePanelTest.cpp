/*
 * Checks that picking a language by tapping reaches the panel's own texts, the saved setting and
 * the title screen beneath. SetUp loads the main scene and opens the panel through its button, so
 * a test body starts with the panel open and its opening time already run. The helpers read the
 * live panel through the static SelectLanguagePanel::panel, so they work only while it is open.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/DataManager.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Scenes.h"
#include "profile/LanguageFonts.h"
#include "tests/ui/SceneFlowFixture.h"
#include "ui/MainScene.h"
#include "ui/SelectLanguagePanel.h"
#include "ui/UI.h"

namespace {

// The language panel opened from the title screen of a player whose device speaks English.
class SelectLanguagePanelTest : public SceneFlowTest {
  protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        Scenes::LoadNow(MainScene::kName);
        Engine::Step(1);
        Tap(GameObject::FindPath("Canvas/LanguageButton"));
        Engine::Advance(1);
        // A null panel is a fatal failure in SetUp, so gtest skips the test body and the helpers
        // do not dereference null.
        ASSERT_NE(SelectLanguagePanel::panel, nullptr);
    }

    // The toggle is found by "S_" plus the language's key, so "German" leads to "S_German". The
    // same key is the text saved under DB_language.
    static GameObject* Toggle(const char* language) {
        return SelectLanguagePanel::panel->gameObject->Find(std::string("S_") + language);
    }
    static bool On(const char* language) { return Toggle(language)->Find("Check")->activeSelf(); }
    static std::string PanelTitle() {
        return SelectLanguagePanel::panel->detail.S_Title->text->text;
    }
};

TEST_F(SelectLanguagePanelTest, EachLanguageIsNamedInItselfAndTheCurrentOneIsOn) {
    const std::pair<const char*, const char*> names[] = {{"Simplified_Chinese", "简体中文"},
                                                         {"English", "English"},
                                                         {"Traditional_Chinese", "繁體中文"},
                                                         {"Korean", "한국어"},
                                                         {"French", "Français"},
                                                         {"Japanese", "日本語"},
                                                         {"German", "Deutsch"}};
    for (const auto& [language, name] : names) {
        EXPECT_EQ(Toggle(language)->Find("Text")->text->text, name);
        EXPECT_EQ(On(language), std::string(language) == "English") << language;
    }
    // The fonts are indexed by the enum's value, so their order has to follow LanguageType.
    EXPECT_EQ(Toggle("Japanese")->Find("Text")->text->font,
              LanguageFonts()[static_cast<size_t>(LanguageType::Japanese)])
        << "drawn in its own face";
    EXPECT_EQ(PanelTitle(), "Language");
}

TEST_F(SelectLanguagePanelTest, ChoosingGermanShowsItSavesItAndTheTitleTakesItOnClose) {
    EXPECT_EQ(DataManager::GetDBKey("DB_language", std::string()), "")
        << "the device's language is not saved";
    Tap(Toggle("German"));
    EXPECT_EQ(DataManager::GetDBKey("DB_language", std::string()), "German");
    EXPECT_EQ(DataManager::Language, "German");
    EXPECT_EQ(PanelTitle(), "Sprache") << "the panel's own texts change at once";
    EXPECT_TRUE(On("German"));
    EXPECT_FALSE(On("English"));

    Tap(SelectLanguagePanel::panel->detail.S_CloseButton.get());
    // The panel needs time to close before the open list is checked; the title's labels are read
    // after that.
    Engine::Advance(1);
    EXPECT_TRUE(UI::OpenPanelTypes().empty());
    EXPECT_EQ(GameObject::FindPath("PlayButton/Label")->text->text, "Spielen");
    EXPECT_EQ(GameObject::FindPath("Banner/Title")->text->text, "Süßer Tausch");
}

TEST_F(SelectLanguagePanelTest, TheBackKeyClosesThePanelInsteadOfAskingToQuit) {
    Input::BackKey();
    Engine::Advance(1);
    EXPECT_TRUE(UI::OpenPanelTypes().empty());
}

TEST_F(SelectLanguagePanelTest, TheChoiceWinsOverTheDeviceAtTheNextStart) {
    Tap(Toggle("German"));
    // The device now asks for Japanese, so a German result from the reload can come only from the
    // saved choice.
    SetDeviceLocale("ja_JP.UTF-8");
    DataManager::LoadLanguage(LanguageFonts());
    EXPECT_EQ(DataManager::Language, "German");
    EXPECT_EQ(DataManager::LanguageTp, LanguageType::German);
}

}  // namespace
