/*
 * Checks the level map: which pages have cells, how it scrolls, where the marker stands, which
 * panels an arrival opens, and what the top bar and the play panel show. Most cases store their
 * progress first, load the map scene through OpenMap, let engine time pass and then read the
 * controllers' state. Progress, flags and selections live in statics and saved keys, so they have
 * to be set before the scene loads and they outlast a change of scene. The play panel cases build
 * on the same fixture and reach the panel by selecting a level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "level/Util.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Prefabs.h"
#include "platform/runtime/Scenes.h"
#include "play/LevelPanels.h"
#include "play/PlayPanel.h"
#include "profile/UserManager.h"
#include "tests/ui/SceneFlowFixture.h"
#include "ui/LevelScene.h"
#include "ui/LevelSceneUI.h"
#include "ui/MainScene.h"
#include "ui/MapController.h"
#include "ui/UI.h"

namespace {

// The map as the game builds it, on the game's own data, at a progress of the case's choice.
class MapTest : public SceneFlowTest {
  protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        // The title screen loads the tables and the texts and makes the loading overlay.
        Scenes::LoadNow(MainScene::kName);
        Engine::Step(1);
        LevelPanels::Register();
    }
    // Opens the map with `passed` levels passed and lets it come to rest.
    static MapController& OpenMap(int passed, double seconds = 3) {
        // The progress goes into both the saved key and the static in memory, so the two agree
        // whichever one the map reads.
        DataManager::SaveDBKey("DB_iNowPassLevelID", passed);
        UserManager::iNowPassLevelID = passed;
        Scenes::LoadNow(LevelScene::kName);
        // Cases that look at the map before it rests pass a shorter time, such as 0.3 to catch the
        // marker walking. The reference returned belongs to the scene just loaded, so take the new
        // one after each further call.
        Engine::Advance(seconds);
        return *MapController::controller;
    }
    static std::vector<UIPanelType> Open() { return UI::OpenPanelTypes(); }
    static void CloseAll() {
        // Loops on the count because closing one panel can bring up the next one in the queue.
        while (UI::GetUICount() > 0) {
            UI::ClosePanel(true, false);
            Engine::Advance(1);
        }
    }
    // The pages that have a cell, in order.
    static std::vector<int> Window(const MapController& map) {
        std::vector<int> pages;
        for (const auto& [page, cell] : map.scroll->cellsInUse) pages.push_back(page);
        return pages;
    }
};

TEST(PageWindow, TwoPagesBelowAndThreeAboveWithinTheMap) {
    struct Case {
        int page;
        std::vector<int> pages;
    };
    // With 91 pages the indexes run from 0 to 90. Page 45 gets the full six, 43 to 48; page 0 has
    // nothing below it and gets 0 to 3; page 88 would reach 91 and is cut at 90.
    const Case cases[] = {
        {0, {0, 1, 2, 3}},          {1, {0, 1, 2, 3, 4}}, {45, {43, 44, 45, 46, 47, 48}},
        {88, {86, 87, 88, 89, 90}}, {90, {88, 89, 90}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrollLoopController::WindowPages(c.page, 91), c.pages) << c.page;
}

// Every page on screen has its cell, at its place and filled for it, whichever way and however
// far the map moved.
TEST_F(MapTest, ScrollingEitherWayNeverShowsABlankPage) {
    MapController& map = OpenMap(0);
    // A page is 1280 high and y falls as the map moves up: -3200 is two pages above -640, and
    // -115840 is 90 pages above it. The list mixes steps of about one page with long jumps in both
    // directions, so cells are reused from near and far pages.
    const std::vector<float> stops = {-640,  -1900, -3200, -40000,  -41300,  -42600, -39000,
                                      -2500, -1200, -640,  -115840, -114000, -640};
    for (float y : stops) {
        map.view->SetY(y);
        // Called by hand after SetY, so the cells are checked with no engine step in between.
        map.scroll->OnScrolled();
        const int low = map.scroll->FirstVisiblePage();
        // Two neighbouring pages can be in view at once. On the last page low + 1 would be past
        // the end, so the min checks the last page twice instead.
        for (int page : {low, std::min(low + 1, map.mapCount - 1)}) {
            ScrollCell* cell = map.scroll->CellAt(page);
            ASSERT_NE(cell, nullptr) << "page " << page << " at y " << y;
            EXPECT_EQ(cell->dataIndex, page);
            EXPECT_TRUE(cell->gameObject->activeSelf());
            EXPECT_EQ(cell->gameObject->localPosition.y, 1280.0f * page);
        }
        // Six is the largest window: two pages below, the page itself and three above.
        EXPECT_LE(map.scroll->cellsInUse.size(), 6u) << "the pool stays small";
    }
}

TEST_F(MapTest, AFingerTheWheelAndThePageKeysScrollTheMapButNotUnderAPanel) {
    MapController& map = OpenMap(0);
    const float bottom = map.view->y();
    Input::PointerDown(360, 300);
    Engine::Step(1);
    // Thirty moves of 20, one per frame, take the finger from 300 to 900, where it is released.
    for (int i = 1; i <= 30; ++i) {
        Input::PointerMove(360, 300 + 20.0f * i);
        Engine::Step(1);
    }
    Input::PointerUp(360, 900);
    Engine::Step(1);
    EXPECT_FLOAT_EQ(map.view->y(), bottom) << "the bottom of the map goes no lower";
    Input::PageKey(3);
    Engine::Advance(1);
    // Three pages up lower y by 3 * 1280 = 3840.
    EXPECT_FLOAT_EQ(map.view->y(), bottom - 3 * 1280);
    EXPECT_EQ(map.ShownPage(), 3);
    EXPECT_NE(map.scroll->CellAt(3), nullptr);
    EXPECT_NE(map.scroll->CellAt(2), nullptr);
    Input::Wheel(-2);
    Engine::Advance(1);
    // A negative wheel value moves the map back towards its bottom, so two wheel steps are added
    // to y.
    EXPECT_FLOAT_EQ(map.view->y(), bottom - 3 * 1280 + 2 * map.view->wheelStep);
    EXPECT_TRUE(Open().empty()) << "the drag opened no level";

    map.SelectLevel(1);
    Engine::Advance(1);
    // Read after the panel has opened, so a scroll caused by the selection itself would not count
    // as the page key's.
    const float under = map.view->y();
    Input::PageKey(-1);
    Engine::Advance(1);
    EXPECT_EQ(map.view->y(), under) << "a panel is open";
}

TEST_F(MapTest, TheTopPageIsTheCloudCapWithoutButtons) {
    MapController& map = OpenMap(0);
    map.ShowLevel(900);
    // The smallest y is the top of the map, since y falls as the map moves up.
    map.view->SetY(map.view->minY);
    map.scroll->OnScrolled();
    auto* cap = static_cast<MapCell*>(map.scroll->CellAt(90));
    ASSERT_NE(cap, nullptr);
    EXPECT_TRUE(cap->LastCloud->activeSelf());
    // The cap passes whether its button parent is missing or only hidden.
    EXPECT_TRUE(!cap->MapBtnParObj || !cap->MapBtnParObj->activeSelf());
    auto* below = static_cast<MapCell*>(map.scroll->CellAt(89));
    EXPECT_FALSE(below->LastCloud->activeSelf());
    // The backgrounds repeat every ten pages: page 89 has remainder 9 and shows map10, while pages
    // 0 and 10 both show map1.
    EXPECT_EQ(below->Background->sprite->path, "Img/map/map10");
    EXPECT_EQ(MapCell::BackgroundPath(0), "Img/map/map1");
    EXPECT_EQ(MapCell::BackgroundPath(10), "Img/map/map1");
}

TEST_F(MapTest, ANewPlayersMarkerStandsOnLevelOneFromTheStart) {
    DataManager::SaveDBKey("DB_iNowPassLevelID", 0);
    UserManager::iNowPassLevelID = 0;
    Scenes::LoadNow(LevelScene::kName);
    // A single step instead of OpenMap's three seconds, because the marker must be in place from
    // the first frame and not arrive there later.
    Engine::Step(1);
    MapController& map = *MapController::controller;
    const Vector3 marker = map.PeopleObjIcon->localPosition;
    EXPECT_EQ(marker.x, map.MarkerPlace(1).x);
    EXPECT_EQ(marker.y, map.MarkerPlace(1).y);
    EXPECT_GT(marker.y, MapController::kMarkerRise) << "above its button, not at the origin";
    EXPECT_EQ(map.view->y(), map.view->maxY) << "the map's bottom";
    MapBtn* one = map.ButtonOf(1);
    MapBtn* two = map.ButtonOf(2);
    ASSERT_TRUE(one && two);
    EXPECT_TRUE(one->Text->activeSelf());
    EXPECT_FALSE(one->Lock->activeSelf());
    EXPECT_FALSE(two->Text->activeSelf()) << "levels above show no number";
    EXPECT_TRUE(two->Lock->activeSelf());
    EXPECT_TRUE(one->gameObject->Find("parUI_levelSelectObj")->activeSelf());
}

TEST_F(MapTest, TheMapOpensOnTheLevelPassedLast) {
    // Levels 11 and 12 are neighbours near the bottom and 455 is about halfway up, so the opening
    // position is tried with few and with many pages below it.
    for (int passed : {11, 12, 455}) {
        MapController& map = OpenMap(passed);
        ASSERT_NE(map.ButtonOf(passed), nullptr) << passed;
        ASSERT_NE(map.ButtonOf(passed + 1), nullptr) << passed;
        EXPECT_FLOAT_EQ(map.view->y(), map.ContentYFor(passed)) << passed;
        EXPECT_FALSE(DataManager::bLevelMoveing2) << "released once the map stands";
    }
}

TEST_F(MapTest, TapsOpenThePlayPanelOnlyOnReachedLevels) {
    MapController& map = OpenMap(4);
    // With 4 levels passed the current one is 5, which makes 6 the first level that must refuse a
    // tap.
    map.SelectLevel(6);
    Engine::Advance(1);
    EXPECT_TRUE(Open().empty()) << "a level above the current one takes no tap";
    // The flag is set by hand to act as a walk in progress. It has to be cleared again before the
    // last selection, which is otherwise the same as this one.
    DataManager::bLevelMoveing = true;
    map.SelectLevel(3);
    Engine::Advance(1);
    EXPECT_TRUE(Open().empty()) << "nor any level while the marker walks";
    DataManager::bLevelMoveing = false;
    map.SelectLevel(3);
    Engine::Advance(1);
    EXPECT_EQ(Open(), std::vector<UIPanelType>{UIPanelType::Play});
    EXPECT_EQ(DataManager::iSelectNowLv, 3);
    EXPECT_EQ(LevelManager::iLevelIndex, 3);
}

TEST_F(MapTest, AFirstPassWalksTheMarkerUnlocksTheNextLevelAndOpensItsPlayPanel) {
    DataManager::SaveDBKey("DB_LevelStar_3", 2);
    // This flag marks a first pass. The map takes it on arrival and clears it as the walk starts,
    // so the same unlock is not played twice.
    UserManager::OpenNewLevel = true;
    MapController& map = OpenMap(3, 0.3);
    EXPECT_TRUE(DataManager::bLevelMoveing) << "walking";
    EXPECT_FALSE(UserManager::OpenNewLevel);
    MapBtn* next = map.ButtonOf(4);
    ASSERT_NE(next, nullptr);
    // Level 2 is reached and would open its panel at rest. Selected during the walk it must leave
    // no trace, which is why the selected level is expected to be 4 at the end.
    map.SelectLevel(2);
    Engine::Advance(2);
    EXPECT_FALSE(DataManager::bLevelMoveing);
    EXPECT_EQ(map.PeopleObjIcon->localPosition.y, map.MarkerPlace(4).y);
    EXPECT_FALSE(next->Lock->activeSelf()) << "unlocked";
    EXPECT_EQ(next->gameObject->sprite->path, "Img/map/level_btn1");
    EXPECT_EQ(DataManager::iSelectNowLv, 4);
    EXPECT_EQ(Open(), std::vector<UIPanelType>{UIPanelType::Play})
        << "the tap during the walk was ignored; level 4's panel opened";
    MapBtn* passed = map.ButtonOf(3);
    EXPECT_TRUE(passed->stars[0]->activeSelf() && passed->stars[1]->activeSelf());
    EXPECT_FALSE(passed->stars[2]->activeSelf()) << "the replay shows the two stars earned";
}

TEST_F(MapTest, AnArrivalWithNothingUnlockedOnlyOpensItsPanels) {
    // A replay request names the level to offer again. Without an unlock pending the marker stands
    // on level 4 at once, while the panel opens for level 2.
    DataManager::bReplay = true;
    DataManager::iReplay = 2;
    MapController& map = OpenMap(3);
    EXPECT_EQ(map.PeopleObjIcon->localPosition.y, map.MarkerPlace(4).y) << "no walk";
    EXPECT_EQ(Open(), std::vector<UIPanelType>{UIPanelType::Play});
    EXPECT_EQ(DataManager::iSelectNowLv, 2) << "the level played before";
    EXPECT_FALSE(DataManager::bReplay) << "used once";
    // The first arrival's panels are closed, so one found open afterwards could only come from the
    // second arrival.
    CloseAll();
    OpenMap(3);
    EXPECT_TRUE(Open().empty()) << "the next arrival reopens nothing";
}

TEST_F(MapTest, PassingTheLastLevelLeavesNoUnlockPendingForGood) {
    UserManager::OpenNewLevel = true;
    MapController& map = OpenMap(900);
    // There is no level 901 to walk to, yet the flag must still be cleared, and the current level
    // stays at 900 instead of becoming passed + 1.
    EXPECT_FALSE(UserManager::OpenNewLevel);
    EXPECT_EQ(MapController::CurrentLevel(), 900);
    EXPECT_EQ(map.PeopleObjIcon->localPosition.y, map.MarkerPlace(900).y);
    EXPECT_TRUE(Open().empty());
    DataManager::bReplay = true;
    DataManager::iReplay = 900;
    OpenMap(900);
    EXPECT_EQ(Open(), std::vector<UIPanelType>{UIPanelType::Play})
        << "a later arrival takes its replay request";
}

TEST_F(MapTest, TheArrivalPanelsComeInTheirOrder) {
    const std::string today = "DB_Sgin_20240131";
    struct Case {
        const char* what;
        int passed;
        bool unlock;
        bool signDue;
        int boosterLocked;  // the DB_SkillOpen_ number locked before, 0 for none
        std::vector<UIPanelType> panels;
    };
    using P = UIPanelType;
    const Case cases[] = {
        {"level 11 first passed, booster 2 locked, sign-in due",
         11,
         true,
         true,
         2,
         {P::Sign, P::FreeDrops, P::Play}},
        {"level 11 with booster 2 unlocked before", 11, true, false, 0, {P::Play}},
        {"level 20: the rate request", 20, true, false, 0, {P::RateUs, P::Play}},
        {"level 80 and the sign-in", 80, true, true, 0, {P::Sign, P::RateUs, P::Play}},
        {"no unlock, sign-in due", 15, false, true, 0, {P::Sign}},
        {"sign-in waits for level 10", 9, false, true, 0, {}},
        {"nothing due", 15, false, false, 0, {}},
    };
    // Each case sets its whole state anew, because ArrivalPanels changes what it reads: it clears
    // the sign-in flag and the booster's locked key.
    for (const Case& c : cases) {
        UserManager::iNowPassLevelID = c.passed;
        DataManager::IsSignTan = c.signDue;
        DataManager::SaveDBKey(today, 0);
        // A 1 under this key means the booster is still locked, and 0 means it has been opened. In
        // the first case the call turns 1 into 0 and adds FreeDrops; in the second the key is
        // already 0 and FreeDrops stays out.
        DataManager::SaveDBKey("DB_SkillOpen_2", c.boosterLocked == 2 ? 1 : 0);
        EXPECT_EQ(MapController::ArrivalPanels(c.unlock), c.panels) << c.what;
        if (c.boosterLocked) {
            EXPECT_EQ(DataManager::GetDBKey("DB_SkillOpen_2", 0), 0) << c.what;
            EXPECT_EQ(DataManager::FreeDropsID, 4) << "boosters 2 and 4 change places";
        }
        // The flag is used up only where the sign-in panel is due, from 10 passed levels on. For
        // the case with 9 passed only the empty list is checked.
        if (c.signDue && c.passed >= 10) {
            EXPECT_FALSE(DataManager::IsSignTan) << c.what;
        }
    }
}

TEST_F(MapTest, PanelsOpenOneAfterAnotherAndThoseWithoutTemplatesAreLeftOut) {
    // Three passed levels are below the ten that bring the sign-in, so no arrival panel stands
    // ahead of the ones queued here.
    OpenMap(3);
    LogCapture log;
    MapController::OpenInOrder({UIPanelType::Challenge, UIPanelType::GameQuit,
                                UIPanelType::SelectLanguage, UIPanelType::Play});
    EXPECT_TRUE(log.Contains("the panel Challenge has no template yet; left out"));
    std::vector<UIPanelType> seen;
    // The limit of 3 ends the loop even if a panel refuses to close, and the count ends it early
    // once nothing is open.
    for (int i = 0; i < 3 && UI::GetUICount() > 0; ++i) {
        Engine::Advance(1);
        seen.push_back(UI::OpenPanelTypes().back());
        UI::ClosePanel(true, false);
    }
    EXPECT_EQ(seen, (std::vector<UIPanelType>{UIPanelType::GameQuit, UIPanelType::SelectLanguage,
                                              UIPanelType::Play}));
}

TEST_F(MapTest, TheBackButtonShowsOnceTheMarkerIsFarAndScrollsBackToIt) {
    // The day's sign-in is taken, so no calendar opens over the map.
    DataManager::SaveDBKey("DB_Sgin_" + Util::GetNowTime_Day(), 1);
    MapController& map = OpenMap(25);
    LevelSceneUI& ui = *LevelSceneUI::action;
    Engine::Step(1);
    EXPECT_FALSE(ui.SetMapTopBtn->activeSelf());
    // The marker stands on level 26, and 3000 is more than two page heights of 1280 away from it.
    map.view->SetY(map.view->y() - 3000);
    map.scroll->OnScrolled();
    Engine::Step(1);
    EXPECT_TRUE(ui.SetMapTopBtn->activeSelf());
    Tap(ui.SetMapTopBtn);
    Engine::Step(1);
    EXPECT_FALSE(ui.SetMapTopBtn->activeSelf());
    EXPECT_NE(map.ButtonOf(26), nullptr);
}

TEST_F(MapTest, AButtonReusedForAnotherLevelShowsThatLevelsStars) {
    for (int level = 1; level <= 10; ++level)
        DataManager::SaveDBKey("DB_LevelStar_" + std::to_string(level), 3);
    DataManager::SaveDBKey("DB_LevelStar_61", 1);
    MapController& map = OpenMap(70);
    // The bottom page, whose levels have three stars each, is shown first so that its cells can be
    // reused for the page of level 61. A star left over from there would show up as a second or
    // third star on 61.
    map.ShowLevel(1);
    map.ShowLevel(61);
    MapBtn* button = map.ButtonOf(61);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->stars[0]->activeSelf());
    EXPECT_FALSE(button->stars[1]->activeSelf());
    EXPECT_FALSE(button->stars[2]->activeSelf());
    EXPECT_FALSE(map.ButtonOf(62)->slots[0]->activeSelf()) << "no stars, no slots";
}

TEST_F(MapTest, TheTopBarCountsLivesStarsAndTheTimeToTheNextLife) {
    DataManager::SaveDBKey("DB_LevelStar_1", 3);
    DataManager::SaveDBKey("DB_LevelStar_2", 2);
    DataManager::SaveDBKey("DB_AllLevelStar", 0);
    DataManager::SaveDBKey("DB_LoveCount", 3);
    // The lives are full in 2400 seconds and come 1800 apart, so with two missing the next one is
    // due in 600 seconds, shown as 10:00.
    DataManager::SaveDBKey("DB_FullLoveTime", kNow + 1800 + 600);
    // The short wait keeps the countdown from ticking below 10:00 before it is read.
    OpenMap(2, 0.1);
    LevelSceneUI& ui = *LevelSceneUI::action;
    EXPECT_EQ(ui.BangStar->text->text, "5") << "summed again from the levels";
    EXPECT_EQ(DataManager::GetDBKey("DB_AllLevelStar", 0), 5);
    EXPECT_EQ(ui.LoveText->text->text, "3");
    EXPECT_TRUE(ui.LoveTimeText->activeSelf());
    EXPECT_EQ(ui.LoveTimeText->text->text, "10:00");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; true asks for the form with hours.
    EXPECT_EQ(LevelSceneUI::Clock(3725, true), "01:02:05");
}

TEST_F(MapTest, CoinsFlyInAndTheGoldCountsUpToTheBalance) {
    struct Case {
        int gold, coins;
        float radius;
    };
    // The amounts lie on both sides of a step: 1475 gives 50 coins and 1474 only 20. Between 25
    // and 24 the count stays at 5 and only the radius changes, from 50 to 88.
    const Case cases[] = {{1475, 50, 170}, {1474, 20, 140}, {575, 20, 140},
                          {574, 17, 110},  {275, 17, 110},  {125, 10, 90},
                          {124, 5, 50},    {25, 5, 50},     {24, 5, 88}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelSceneUI::CoinsFor(c.gold).coins, c.coins) << c.gold;
        EXPECT_EQ(LevelSceneUI::CoinsFor(c.gold).radius, c.radius) << c.gold;
    }
    OpenMap(3);
    LevelSceneUI& ui = *LevelSceneUI::action;
    const int before = UserManager::getGold();
    // The balance is raised here, before any coin flies. The coins only bring the shown number up
    // to it, so the text must end at before + 1475, with the amount counted once.
    UserManager::addGold(1475);
    ui.CreateGoldIcon(1475);
    Engine::Step(2);
    EXPECT_EQ(ui.flying, 50);
    Engine::Advance(5);
    EXPECT_EQ(ui.flying, 0);
    EXPECT_FALSE(ui.counting());
    EXPECT_EQ(ui.GoldText->text->text, std::to_string(before + 1475));
}

// The play panel, opened from the map.
class PlayPanelTest : public MapTest {
  protected:
    // The level may be at most passed + 1, since the map ignores a selection above the current
    // level. With ten or more passed the sign-in would be due, hence the key below.
    PlayPanel& OpenPlay(int level, int passed) {
        // The day's sign-in is taken, so no calendar opens over the map.
        DataManager::SaveDBKey("DB_Sgin_" + Util::GetNowTime_Day(), 1);
        OpenMap(passed);
        MapController::controller->SelectLevel(level);
        Engine::Advance(1);
        EXPECT_NE(PlayPanel::panel, nullptr);
        return *PlayPanel::panel;
    }
};

TEST_F(PlayPanelTest, ItShowsTheLevelsRemarkAndItsStoredStars) {
    DataManager::SaveDBKey("DB_LevelStar_9", 2);
    PlayPanel& panel = OpenPlay(9, 10);
    EXPECT_EQ(panel.detail.Remark->text->text, "Collect all the targets\nin 24 moves!");
    EXPECT_TRUE(panel.detail.Star1->activeSelf());
    EXPECT_TRUE(panel.detail.Star2->activeSelf());
    EXPECT_FALSE(panel.detail.Star3->activeSelf());
    // This 24 is not the 24 moves of the remark above: passed as an argument, it selects a hard
    // level's text.
    EXPECT_EQ(PlayPanel::RemarkText(24), "Hard level!\nBoosters can help.")
        << "a hard level's remark has no number";
}

TEST_F(PlayPanelTest, BoostersChosenAndLeftBehindAreForgotten) {
    PlayPanel& panel = OpenPlay(9, 10);
    // The choices are statics, so they would outlive the panel if closing it did not clear them.
    DataManager::bSelectPlaySkill1 = true;
    DataManager::bSelectPlaySkill3 = true;
    panel.OnS_CloseButton();
    Engine::Advance(1);
    EXPECT_FALSE(DataManager::bSelectPlaySkill1);
    EXPECT_FALSE(DataManager::bSelectPlaySkill3);

    PlayPanel& again = OpenPlay(9, 10);
    DataManager::bSelectPlaySkill2 = true;
    again.OnStartButton();
    Engine::Advance(1);
    EXPECT_TRUE(DataManager::bSelectPlaySkill2) << "Start takes them into the level";
    EXPECT_EQ(Scenes::Active(), "GameScene");
}

TEST_F(PlayPanelTest, StartWithoutALifeAsksForLivesInstead) {
    DataManager::SaveDBKey("DB_LoveCount", 0);
    // 9000 seconds are five waits of 1800, so with no lives left none has come back yet.
    DataManager::SaveDBKey("DB_FullLoveTime", kNow + 9000);
    PlayPanel& panel = OpenPlay(9, 10);
    panel.OnStartButton();
    Engine::Advance(1);
    EXPECT_EQ(Scenes::Active(), LevelScene::kName);
    // The request for lives opens on top of the play panel, which stays open beneath it, and the
    // scene does not change.
    EXPECT_EQ(Open(), (std::vector<UIPanelType>{UIPanelType::Play, UIPanelType::BuyLives}));
}

}  // namespace
