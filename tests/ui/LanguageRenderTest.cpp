#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/DataManager.h"
#include "level/LanguageType.h"
#include "platform/canvas/FontLibrary.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Renderer.h"
#include "platform/runtime/Scenes.h"
#include "tests/ui/SceneFlowFixture.h"
#include "ui/LevelScene.h"
#include "ui/LoadingScene.h"
#include "ui/MainScene.h"
#include "ui/UI.h"

// The screens of the start-up drawn in each language: every text on them is drawn by a face that
// has each of its characters, so no box stands for a missing glyph.
namespace {

class LanguageRenderTest : public SceneFlowTest,
                           public ::testing::WithParamInterface<LanguageType> {
  protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        DataManager::SaveDBKey("DB_language", LanguageTypeName(GetParam()));
    }

    // Draws the frame and checks every text in it; returns how many texts were drawn.
    int DrawAndCheck(const std::string& screen) {
        const std::vector<DrawItem> items = Renderer::Collect();
        renderer_.Draw(items);
        int texts = 0;
        for (const DrawItem& item : items) {
            // Items without a text and texts that are empty need no glyphs, and they stay out of
            // the returned count.
            if (!item.text || item.text->text.empty()) continue;
            ++texts;
            const TextVisual& t = *item.text;
            TTF_Font* face = fonts_.FaceFor(t.font, t.text, t.fontSize, 0);
            EXPECT_NE(face, nullptr) << screen << ": " << t.text;
            // EXPECT_NE lets the case go on after a failure, so Covers must be kept from a null
            // face.
            if (face) {
                EXPECT_TRUE(FontLibrary::Covers(face, t.text))
                    << screen << " in " << LanguageTypeName(GetParam()) << ": \"" << t.text
                    << "\" has a character its face lacks";
            }
        }
        return texts;
    }

    void OpenPanel(UIPanelType type) {
        UI::OpenPanel(type);
        Engine::Advance(1);
    }

  private:
    HeadlessRenderer renderer_;
    FontLibrary fonts_;
};

TEST_P(LanguageRenderTest, TheTitleScreenAndItsPanelsHaveEveryGlyph) {
    Scenes::LoadNow(MainScene::kName);
    Engine::Step(30);
    // Shows that the saved choice took effect; otherwise the case could check one language under
    // the name of another.
    ASSERT_EQ(DataManager::Language, LanguageTypeName(GetParam()));
    EXPECT_GE(DrawAndCheck("title"), 5);
    OpenPanel(UIPanelType::SelectLanguage);
    EXPECT_GE(DrawAndCheck("language panel"), 8);
    // Closed first, so that the quit question is drawn without this panel.
    UI::ClosePanel(true, false);
    Engine::Advance(1);
    OpenPanel(UIPanelType::GameQuit);
    EXPECT_GE(DrawAndCheck("quit question"), 4);
}

TEST_P(LanguageRenderTest, TheMapAndTheLoadingScreenHaveEveryGlyph) {
    Scenes::LoadNow(MainScene::kName);
    Engine::Step(1);
    Scenes::LoadNow(LevelScene::kName);
    Engine::Step(2);
    // The numbers of a page of levels and the top bar's three counters.
    EXPECT_GE(DrawAndCheck("level map"), 1 + 3);
    for (int tip = 0; tip < 5; ++tip) {
        DataManager::LoadingSceneImageIndex = tip;
        Scenes::LoadNow(LoadingScene::kName);
        Engine::Step(1);
        EXPECT_EQ(DrawAndCheck("loading tip " + std::to_string(tip + 1)), 2);
    }
}

// The language name becomes the suffix of the case name, so each name has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageRenderTest, ::testing::ValuesIn(kLanguageTypes),
                         [](const auto& info) { return LanguageTypeName(info.param); });

}  // namespace
