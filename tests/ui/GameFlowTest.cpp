/*
 * Plays the start of the game through taps and the back key: from the title into level 1, out by
 * the pause panel to the map, and into level 1 again from its play panel. Engine time is advanced
 * between inputs so that scenes and panels can change before the next check. The steps build on
 * one another, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Commands.h"
#include "board/BoardRest.h"
#include "level/DataManager.h"
#include "level/Guide.h"
#include "level/GuideUI.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Scenes.h"
#include "play/PausePanel.h"
#include "play/PlayPanel.h"
#include "profile/UserManager.h"
#include "tests/ui/SceneFlowFixture.h"
#include "ui/LevelScene.h"
#include "ui/LoadingScene.h"
#include "ui/MainScene.h"
#include "ui/MapController.h"
#include "ui/UI.h"

namespace {

// The game as the window plays it, with its real level scene.
class GameFlowTest : public SceneFlowTest {
  protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        RegisterGameFlow();
    }
    // A failed assertion in here returns only from this helper; the test body goes on after the
    // call.
    static void WaitForTheBoard() {
        ASSERT_TRUE(Engine::AdvanceUntil(BoardRest::AcceptsSwap, 30)) << Scenes::Active();
    }
};

TEST_F(GameFlowTest, TitleLevelOneBackToTheMapAndIntoALevelAgain) {
    Scenes::LoadNow(MainScene::kName);
    Engine::Step(1);
    Tap(GameObject::FindPath("PlayButton"));
    Engine::Advance(0.5);
    ASSERT_EQ(Scenes::Active(), "GameScene") << "a first start plays level 1 at once";
    WaitForTheBoard();
    EXPECT_EQ(UserManager::getPower(), 4) << "the attempt took a life";
    // Level 1 teaches the swap, and the lesson on screen refuses the pause: it is skipped first.
    ASSERT_NE(GuideUI::action, nullptr) << "level 1 opens its lesson";
    Input::BackKey();
    Engine::Advance(1);
    EXPECT_EQ(PausePanel::panel, nullptr) << "no pause over the lesson";
    Tap(GuideUI::action->skipBtnObj);
    Engine::Advance(0.5);
    EXPECT_FALSE(Guide::isOpenGuide) << "the skip button ends the lesson";

    Input::BackKey();
    Engine::Advance(1);
    ASSERT_NE(PausePanel::panel, nullptr) << "the back key pauses the level";
    Tap(PausePanel::panel->detail.QuitBtn.get());
    Engine::Advance(1);
    ASSERT_EQ(Scenes::Active(), LevelScene::kName);
    // The same 4 as after the start: quitting neither gives the life back nor takes another.
    EXPECT_EQ(GameObject::FindPath("Canvas/TopPanel/LoveParent/Text")->text->text, "4");
    EXPECT_TRUE(UI::OpenPanelTypes().empty()) << "a quit reopens nothing";

    ASSERT_NE(MapController::controller, nullptr);
    // CellAt hands back the base cell type, and the cast relies on the map filling its pages with
    // MapCell. Page 0 is the bottom page, and its button 0 stands for level 1.
    auto* page = static_cast<MapCell*>(MapController::controller->scroll->CellAt(0));
    ASSERT_NE(page, nullptr);
    Tap(page->buttons[0]->gameObject);
    Engine::Advance(1);
    ASSERT_NE(PlayPanel::panel, nullptr) << "level 1's button opens its play panel";
    Tap(PlayPanel::panel->detail.S_StartButton.get());
    Engine::Advance(0.5);
    ASSERT_EQ(Scenes::Active(), "GameScene");
    WaitForTheBoard();
    EXPECT_EQ(DataManager::iSelectNowLv, 1);
}

}  // namespace
