/*
 * Checks that GameStatics::Reset puts the game's static state back to its start values. Each table
 * row pairs a change with a test for the start value, and one parameterised test runs them in the
 * order fresh, change, not fresh, reset, fresh. The sound guards are checked apart from the table,
 * by counting what is played. Since the statics outlive a single test, both fixtures reset before
 * they look at them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "board/CandySpawner.h"
#include "board/GameLogic.h"
#include "board/GameStatics.h"
#include "board/SkillLevel.h"
#include "level/CalcScore.h"
#include "level/DataManager.h"
#include "level/Guide.h"
#include "level/LevelManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/Ads.h"
#include "platform/runtime/Analytics.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "play/PassLevel.h"
#include "profile/InitGame.h"
#include "profile/SoundController.h"
#include "profile/UserManager.h"
#include "ui/SceneManager.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

// A field of each group of statics, changed the way play changes it, and the test that it
// reads as at the program's start again.
struct StaticCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    std::function<void()> change;
    // Must be true before change and false after it. Where several fields are joined with &&, one
    // changed field is enough to make it false, but after the reset all of them must be back.
    std::function<bool()> fresh;
};

class GameStaticsTest : public ::testing::TestWithParam<StaticCase> {
  protected:
    // Clears what an earlier test in the same process may have left in the statics, which would
    // otherwise fail the first assertion.
    void SetUp() override { GameStatics::Reset(); }
};

TEST_P(GameStaticsTest, ResetRestoresTheStartValue) {
    // The assertions before the reset keep a row from passing emptily: a wrong start value stops
    // here, and a change that sets the start value again stops at the next one.
    ASSERT_TRUE(GetParam().fresh()) << "not fresh before the change";
    GetParam().change();
    ASSERT_FALSE(GetParam().fresh()) << "the change did not change it";
    GameStatics::Reset();
    EXPECT_TRUE(GetParam().fresh());
}

INSTANTIATE_TEST_SUITE_P(
    Table, GameStaticsTest,
    ::testing::Values(
        StaticCase{"DataManagerTables",
                   [] {
                       DataManager::dDataGameObj["A"]["type"] = "1";
                       DataManager::dConfig["version"] = "1.0.0";
                       // The start value is true, so the change has to be false; setting true
                       // would prove nothing about this field.
                       DataManager::isLoad = false;
                   },
                   [] {
                       return DataManager::dDataGameObj.empty() && DataManager::dConfig.is_null() &&
                              DataManager::isLoad;
                   }},
        StaticCase{"DataManagerFlags", [] { DataManager::iSelectNowLv = 7; },
                   [] { return DataManager::iSelectNowLv == 1; }},
        StaticCase{"LevelRecord",
                   [] {
                       LevelManager::iNowMove = 3;
                       LevelManager::obj = {{"A#"}};
                   },
                   [] { return LevelManager::iNowMove == 0 && LevelManager::obj.empty(); }},
        StaticCase{"Ads", [] { Ads::rewardedReady = false; }, [] { return Ads::rewardedReady; }},
        StaticCase{"ScoreView", [] { LevelManager::ScoreView = [](int, float, int) {}; },
                   [] { return !LevelManager::ScoreView; }},
        StaticCase{"LevelPlay",
                   [] {
                       PassLevel::isWinFlag = true;
                       PassLevel::iMoveCount = 4;
                   },
                   [] { return !PassLevel::isWinFlag && PassLevel::iMoveCount == 0; }},
        StaticCase{"Rearrangement",
                   [] {
                       PassLevel::isRestChange = true;
                       PassLevel::bShuffleLose = true;
                       // Any value other than zero would do, as the test asks for zero after the
                       // reset.
                       PassLevel::iNowbCheckTipTime = 37;
                   },
                   [] {
                       return !PassLevel::isRestChange && !PassLevel::bShuffleLose &&
                              PassLevel::iNowbCheckTipTime == 0;
                   }},
        StaticCase{"Combo",
                   [] {
                       // Both counters start at 1, not 0, so a reset that merely zeroed them would
                       // fail this row.
                       SoundController::iSonudLv = 5;
                       CalcScore::_iCombo = 5;
                   },
                   [] { return SoundController::iSonudLv == 1 && CalcScore::_iCombo == 1; }},
        StaticCase{"Lesson",
                   [] {
                       Guide::isOpenGuide = true;
                       Guide::GuideObj = {{"2"}};
                   },
                   [] { return !Guide::isOpenGuide && Guide::GuideObj.empty(); }},
        StaticCase{"Booster", [] { SkillLevel::bskill_spoon_Switch = true; },
                   [] { return !SkillLevel::bskill_spoon_Switch; }},
        StaticCase{"Scenes", [] { SceneManager::InitSceneInfo(); },
                   [] { return SceneManager::dicSceneInfos.empty(); }},
        StaticCase{"Board",
                   [] {
                       CandySpawner::isSwitch = true;
                       // The test asks whether a text is set, not what it says, so a short one is
                       // enough.
                       GameLogic::sGivenLevelText = "{}";
                   },
                   [] { return !CandySpawner::isSwitch && !GameLogic::sGivenLevelText; }},
        StaticCase{"Texts",
                   [] {
                       // The language is held twice, as a name and as an enum value, and the two
                       // must return to English together.
                       DataManager::Language = "German";
                       DataManager::LanguageTp = LanguageType::German;
                   },
                   [] {
                       return DataManager::Language == "English" &&
                              DataManager::LanguageTp == LanguageType::English;
                   }},
        StaticCase{"Profile",
                   [] {
                       UserManager::iNowPassLevelID = 9;
                       UserManager::iAttemptLove = 1;
                       InitGame::iDB_FirstLogin = 1;
                   },
                   [] {
                       return UserManager::iNowPassLevelID == 0 && UserManager::iAttemptLove == 0 &&
                              InitGame::iDB_FirstLogin == 0;
                   }},
        StaticCase{"Panels",
                   [] {
                       UI::listType.push_back(UIPanelType::ReadyGo);
                       UIManager::stackOpenUIs.emplace_back();
                   },
                   [] { return UI::listType.empty() && UIManager::stackOpenUIs.empty(); }},
        StaticCase{"IconsAndAnalytics",
                   [] {
                       BaseUIAnimation::flyCount = 2;
                       Analytics::Event("Level:Pause:Level_1");
                   },
                   [] { return BaseUIAnimation::flyCount == 0 && Analytics::recorded.empty(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The guards of the sound player are statics too: a sound played just before the reset plays
// again at once after it.
TEST(GameStaticsSoundTest, ResetForgetsTheSoundGuards) {
    HeadlessBackend::Install();
    Engine::Reset();
    GameStatics::Reset();
    Audio::SetSoundOn(true);
    // No frame is stepped in this test, so the clock stays at 1.0 for all three plays. The guard
    // therefore cannot run out by itself, and the reset is what lets the last play through.
    Time::time = 1.0;
    SoundController::play("tick", 1000);
    // Taken after the first play, so the checks below compare against it and do not depend on the
    // counter's value at the start.
    const int played = Audio::playCount();
    SoundController::play("tick", 1000);
    // The repeat at the same moment is held back by the guard and leaves the count as it was.
    EXPECT_EQ(Audio::playCount(), played);
    GameStatics::Reset();
    SoundController::play("tick", 1000);
    EXPECT_EQ(Audio::playCount(), played + 1);
    // Resets the engine so that the clock and sounds set here are not carried into later tests.
    Engine::Reset();
}

}  // namespace
