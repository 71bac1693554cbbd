/*
 * Opens the hint panel over a built game scene and checks which demo, texts and steps it shows for
 * the selected level. SetUp swaps in a small guide table and adds the demo's animations; Open then
 * picks a level and lets the engine run one step, after which the tests advance time or read the
 * log.
 */
#include "board/GameScene.h"
#include "level/DataManager.h"
#include "platform/runtime/Animator.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Scenes.h"
#include "play/HintPanel.h"
#include "tests/board/BoardFixture.h"
#include "ui/UI.h"

namespace {

// Level 4 takes turns between two animations of template 1; level 5 loops one of template 2;
// level 6 names a template that does not exist.
const char* kGameGuide =
    "hint panels\n"
    "key,Number,pos,Animation,Explain,ATime,end\n"
    "4,1,10|-20,swap|stripe,Hint_Title|Hint_OK,2|3,\n"
    "5,2,,glow,Hint_OK,,\n"
    "6,9,,glow,Hint_OK,,\n";

}  // namespace

class HintPanelTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        DataManager::dDataGameGuide = DataManager::LoadData("", "GameGuide", true, kGameGuide);
        // The game's animations with the demo's, for the other tests of the program to find
        // theirs again afterwards.
        gameAnimations = Resources::LoadText("Data/Animation").value_or("");
        // The demo rows are appended to the game's table, not loaded alone, so the scene built
        // next still finds its own animations.
        SkeletonAnimation::LoadTable(gameAnimations +
                                     "hint_demo_1/swap,1,,\nhint_demo_1/stripe,1,,\n"
                                     "hint_demo_2/glow,1.5,,\n");
        Scenes::LoadNow(GameScene::kName);
        // The panel alone: level play's own opening panels would stack over it.
        GameObject::Destroy(GameObject::FindPath("LevelPlay"));
        Engine::Step();
    }
    void TearDown() override {
        // The animation table is static and outlives the fixture, so the text saved in SetUp is
        // loaded again.
        SkeletonAnimation::LoadTable(gameAnimations);
        BoardTest::TearDown();
    }
    std::string gameAnimations;

    // The level has to be chosen before the panel opens, since its row is looked up by that
    // number. The result can be null, so callers assert it first.
    HintPanel* Open(int level) {
        DataManager::iSelectNowLv = level;
        UI::OpenPanel(UIPanelType::Hint);
        Engine::Step();
        return HintPanel::panel;
    }

    // The demo places are children of N_POS3s named by template number, "0" being the first.
    static bool Shown(HintPanel* panel, int k) {
        return panel->detail.N_POS3s->Find(std::to_string(k))->activeSelf();
    }
};

TEST_F(HintPanelTest, SeveralAnimationsTakeTurnsWithTheirExplanations) {
    HintPanel* panel = Open(4);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->detail.S_Title->text->text, DataManager::LanguageText("Hint_Title"));
    EXPECT_TRUE(Shown(panel, 1));
    EXPECT_FALSE(Shown(panel, 0));
    EXPECT_FALSE(Shown(panel, 2));
    EXPECT_EQ(panel->detail.N_POS3s->Find("1")->localPosition.x, 10);
    EXPECT_EQ(panel->detail.N_POS3s->Find("1")->localPosition.y, -20);

    EXPECT_EQ(panel->demo->Current(0), "swap");
    EXPECT_EQ(panel->detail.S_Explain->text->text, DataManager::LanguageText("Hint_Title"));
    // Row 4 gives its steps 2 and 3 seconds: 2.05 is just past the first, and 3 more reaches 5.05,
    // just past the second, where the turn wraps to step 0.
    Engine::Advance(2.05);
    EXPECT_EQ(panel->iStep, 1u);
    EXPECT_EQ(panel->detail.S_Explain->text->text, DataManager::LanguageText("Hint_OK"));
    Engine::Advance(3);
    EXPECT_EQ(panel->iStep, 0u) << "back to the first after the last";
}

TEST_F(HintPanelTest, OneAnimationLoopsAndOkClosesThePanel) {
    HintPanel* panel = Open(5);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(Shown(panel, 2));
    Engine::Advance(4);
    EXPECT_EQ(panel->demo->Current(0), "glow");
    // With a single animation there is no next step, however long it plays.
    EXPECT_EQ(panel->iStep, 0u);

    panel->OnS_CloseButton();
    Engine::Advance(1);
    EXPECT_EQ(UI::GetUICount(), 0);
    EXPECT_EQ(HintPanel::panel, nullptr);
}

TEST_F(HintPanelTest, ARowNamingNoTemplateIsReportedAndShowsTheFirst) {
    // The capture must exist before the panel opens, because the message is logged while it opens.
    LogCapture log;
    HintPanel* panel = Open(6);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(Shown(panel, 0));
    EXPECT_TRUE(log.Contains("Data/GameGuide: row 6: \"Number\" is no animation template"));
}

TEST_F(HintPanelTest, ALevelWithoutARowShowsThePanelWithoutADemo) {
    LogCapture log;
    HintPanel* panel = Open(7);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(log.Contains("Data/GameGuide: no row for level 7"));
    // A missing row is logged but does not keep the panel from opening; it has no animations to
    // play.
    EXPECT_TRUE(panel->lAnimation.empty());
}
