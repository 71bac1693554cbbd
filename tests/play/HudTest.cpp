/*
 * Drives the in-level overlay through the running engine: taps, back key presses and resume events
 * go in, and open dialogs, recorded sounds and analytics, stored keys and built scenes are read
 * back. The fixture builds a new level before each test and resets the shared static state on both
 * sides, since the overlay, the level and the profile are reached through statics. Simulated time
 * moves as a test steps or advances the engine, so a delay is checked by stopping just before and
 * just after it. A derived fixture starts with one booster locked, and the counter test at the end
 * needs no level.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "board/GameStatics.h"
#include "level/DataManager.h"
#include "level/LanguageType.h"
#include "level/LevelManager.h"
#include "platform/runtime/Analytics.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Scenes.h"
#include "platform/runtime/Time.h"
#include "play/Bubble.h"
#include "play/GamePanelUI.h"
#include "play/GameUI.h"
#include "play/LevelPanels.h"
#include "play/PassLevel.h"
#include "play/PausePanel.h"
#include "play/ReadyGoPanel.h"
#include "profile/SoundController.h"
#include "ui/LoadingScene.h"
#include "ui/SceneManager.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

using Types = std::vector<UIPanelType>;

// Matches whole names, so a longer name that merely contains the wanted one is not counted. The
// cast gives the int that the expected literals have.
int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// Level 7 of one target with 20 moves, its overlay opened through the game scene's dialog as
// the game opens it, level play taken over and its ready board gone; the board is a stand-in
// that is at rest unless `boardMoving` is set. Fresh profile, the game's tables.
class HudTest : public ::testing::Test {
  protected:
    // The order matters: resets, then store and tables, then the level's values, and only then the
    // overlay, which reads those values as it opens.
    void SetUp() override {
        GameStatics::Reset();
        Engine::Reset();
        Input::Reset();
        Scenes::Reset();
        // The process id keeps test processes that run at the same time from sharing one profile.
        storeDir =
            (std::filesystem::temp_directory_path() / ("m3-hud-test-" + std::to_string(::getpid())))
                .string();
        // A run that was stopped leaves its folder behind, and a later process may get its id.
        std::filesystem::remove_all(storeDir);
        std::filesystem::create_directories(storeDir);
        // The folder must exist before the profile file can be opened in it.
        KeyValueStore::Open(storeDir + "/profile.db");
        DataManager::LocalStaticLoadData();
        DataManager::SaveDBKey("DB_language", LanguageTypeName(DataManager::LanguageTp));
        DataManager::LoadLanguage({});
        SceneManager::InitSceneInfo();
        LevelPanels::Register();
        Scenes::Register(LoadingScene::kName, LoadingScene::Build);
        // These two scenes get builders that only note their name, so `built` tells where the
        // overlay sent the player without a real scene being made. Capturing the pointer by value
        // is enough, because string literals live as long as the program.
        for (const char* name : {"GameScene", "LevelScene"})
            Scenes::Register(name, [this, name] { built.push_back(name); });
        Audio::SetRecording(true);

        DataManager::ChangeSceneType = EnumSceneType::GameScene;
        LevelManager::iLevelIndex = 7;
        LevelManager::levelTpye = LevelsType::COMMON;
        LevelManager::ObjTarget = {{"A", 10}};
        LevelManager::iAllTarget = 1;
        LevelManager::iConfigMove = 20;
        LevelManager::iNowMove = 20;
        LevelManager::isNetLoadOver = true;
        // The last attempt's score, which the level load has not reset yet when the HUD opens.
        LevelManager::LevelScore = 4321;
        // A stored 1 means locked and 0 means open. With lockShuffle set, DB_SkillOpen_4 becomes 1
        // and the other four 0; without it the five keys are 0. The keys count from 1 while the
        // button arrays count from 0, so key 4 belongs to SkillBtns[3].
        for (int n = 1; n <= 5; ++n)
            DataManager::SaveDBKey("DB_SkillOpen_" + std::to_string(n), lockShuffle && n == 4);

        UIManager::OpenUI(false, {EnumUIType::GameSceneUI});
        hud = GamePanelUI::action;
        ASSERT_NE(hud, nullptr) << "the scene's dialog opens the overlay at once";
        GameUI::Create(UI::CanvasTransform());
        GameObject* play = GameObject::Create("LevelPlay");
        level = play->AddComponent<PassLevel>();
        level->CenterBG = hud->CenterBG;
        // The hook reads the static at the time of the call, so a test can stop or start the board
        // in the middle of its run.
        level->boardAtRest = [](bool) { return !boardMoving; };
        // Arming only records the booster's type; no board acts on it and no stock is used up.
        hud->armBooster = [this](Put_SkillType type) { armed.push_back(type); };
        // Level play needs a frame to start, which the assertion below confirms. The ready board
        // is then closed, with up to 2 simulated seconds for its static pointer to go null.
        Engine::Step(1);
        ASSERT_TRUE(PassLevel::isStartGame);
        ReadyGoPanel::panel->Close();
        Engine::AdvanceUntil([] { return ReadyGoPanel::panel == nullptr; }, 2);
        // Drops what opening the level recorded, so the tests count only the sounds and events
        // they cause themselves.
        Audio::TakeRecorded();
        Analytics::TakeRecorded();
    }

    // The profile is closed before its folder is deleted. boardMoving is static and would carry
    // over into the next test, so it is cleared here even when a test ended early.
    void TearDown() override {
        boardMoving = false;
        Audio::SetRecording(false);
        Engine::Reset();
        Input::Reset();
        UI::ClearUI();
        Scenes::Reset();
        KeyValueStore::Close();
        std::filesystem::remove_all(storeDir);
        GameStatics::Reset();
    }

    // Presses and releases at the button's place on the screen, so the tap runs through input
    // handling instead of calling the handler. One frame follows, which is too short for handlers
    // that wait for the press animation. The assertion leaves only this helper: after a null
    // button the calling test goes on.
    static void Tap(GameObject* button) {
        ASSERT_NE(button, nullptr);
        const Vector3 at = Camera::main().WorldToScreenPoint(button->position());
        Input::PointerDown(at.x, at.y);
        Input::PointerUp(at.x, at.y);
        Engine::Step(1);
    }
    // The 0.7 s let a pause panel finish its drop, after which its switches accept presses; after
    // a single frame they would still refuse.
    static void Back() {
        Input::BackKey();
        Engine::Advance(0.7);
    }
    // The overlay itself is not in this list, so an empty result means that no dialog lies over
    // the level.
    static Types Open() { return UI::OpenPanelTypes(); }

    // Static so that the captureless functions in the pause test's table can set it.
    static inline bool boardMoving = false;
    // SetUp reads this, so it has to be set before SetUp runs.
    static inline bool lockShuffle = false;
    std::string storeDir;
    std::vector<std::string> built;
    std::vector<Put_SkillType> armed;
    PassLevel* level = nullptr;
    GamePanelUI* hud = nullptr;
};

TEST_F(HudTest, TheOverlayOpensWithTheLevelItsCaptionsAndItsStartRecords) {
    EXPECT_EQ(hud->lvtext->text->text, "Level 7");
    EXPECT_EQ(hud->Game_Interface_Moves_->text->text,
              DataManager::LanguageText("Game_Interface_Moves"));
    EXPECT_EQ(hud->imovetext->text->text, "20");
    EXPECT_FALSE(hud->_img_buttom->activeSelf()) << "the booster backdrop starts hidden";
    EXPECT_FALSE(hud->Moves_Img) << "a level of one target takes the emblem down";
    EXPECT_EQ(DataManager::GetDBKey("StartTimeLevel", std::string()).size(), 14u);
    EXPECT_FALSE(DataManager::bGameingOpenUI) << "the overlay keeps no other dialog out";
    // The curtains need time to open after SetUp closed the ready board, hence the wait before
    // looking at them.
    Engine::Advance(0.6);
    EXPECT_FALSE(hud->left->activeSelf()) << "the ready board's close opened the curtains";
    // A count below zero is shown as 0, not with a minus sign.
    hud->SetMovesText(-3);
    EXPECT_EQ(hud->imovetext->text->text, "0");
    EXPECT_EQ(hud->GameScoreText->text->text, "0") << "not the last attempt's score";
}

// Each star count has its own stretch of the bar, and progress moves the fill within it. With no
// star the stretch runs from -0.1 to 0.1, so half progress gives 0. With three stars it starts at
// 0.9, half progress gives 0.95, and progress 2 stops at 1, the full bar. The low end is not
// clamped: -0.1 is kept as it is.
TEST_F(HudTest, TheStarBarFillsByItsTable) {
    struct Case {
        int stars;
        float progress;
        float fill;
    } cases[] = {{0, 0, -0.1f},    {0, 0.5f, 0}, {0, 1, 0.1f},     {1, 0, 0.2f}, {1, 1, 0.65f},
                 {2, 0.4f, 0.75f}, {3, 0, 0.9f}, {3, 0.5f, 0.95f}, {3, 2, 1}};
    for (const Case& c : cases) {
        hud->UpdateStar(c.stars, c.progress);
        EXPECT_NEAR(hud->Scoreprogress->sprite->fillAmount, c.fill, 1e-5)
            << c.stars << " stars at " << c.progress;
    }
}

TEST_F(HudTest, EachStarMarkPlaysOnceInOrderAndItsStarLightsAfterTheFlight) {
    // Going straight to three stars sets off the three marks in one call. A mark's reference
    // becomes empty once it has been played, which is how a replay is told apart.
    hud->UpdateStar(3, 0.2f);
    EXPECT_FALSE(hud->_parUI_star_01 || hud->_parUI_star_02 || hud->_parUI_star_03);
    for (GameObject* star : hud->Stars) EXPECT_FALSE(star->activeSelf()) << "still flying";
    // 1.35 s and then 0.1 s more stop on both sides of the 1.4 s delay of the sound. The stars are
    // looked at after another 0.3 s, 1.75 s in total.
    Engine::Advance(1.35);
    EXPECT_EQ(Count(Audio::TakeRecorded(), "ui_star"), 0);
    Engine::Advance(0.1);
    EXPECT_EQ(Count(Audio::TakeRecorded(), "ui_star"), 3) << "1.4 s after each mark";
    Engine::Advance(0.3);
    for (GameObject* star : hud->Stars) EXPECT_TRUE(star->activeSelf());

    hud->UpdateStar(3, 0.9f);
    Engine::Advance(2);
    EXPECT_EQ(Count(Audio::TakeRecorded(), "ui_star"), 0) << "a mark plays once per attempt";
}

// With one star at half progress only the first mark plays; the references of the other two stay
// set, ready for when their bands are reached.
TEST_F(HudTest, ABandNotReachedKeepsItsStarsDark) {
    hud->UpdateStar(1, 0.5f);
    Engine::Advance(2);
    EXPECT_TRUE(hud->Stars[0]->activeSelf());
    EXPECT_FALSE(hud->Stars[1]->activeSelf());
    EXPECT_FALSE(hud->Stars[2]->activeSelf());
    EXPECT_TRUE(hud->_parUI_star_02 && hud->_parUI_star_03);
}

// Combo levels 1 and 2 get no praise, 3 is "good", 4 is "great", 5 and 6 share "perfect", and from
// 7 up it stays "wonderful", checked as far as 13.
TEST_F(HudTest, PraiseWordsFollowTheComboLevel) {
    struct Case {
        int level;
        const char* word;
    } cases[] = {{1, ""},        {2, ""},        {3, "good"},      {4, "great"},
                 {5, "perfect"}, {6, "perfect"}, {7, "wonderful"}, {13, "wonderful"}};
    for (const Case& c : cases) {
        SoundController::iSonudLv = c.level;
        SoundController::PlayDoubleSonudLv();
        // 0.25 s and then 0.1 s more bracket the 0.3 s delay of the praise.
        Engine::Advance(0.25);
        EXPECT_TRUE(Audio::TakeRecorded().empty()) << "0.3 s later, not before";
        Engine::Advance(0.1);
        const std::vector<std::string> sounds = Audio::TakeRecorded();
        if (*c.word) {
            EXPECT_EQ(sounds, std::vector<std::string>{c.word}) << c.level;
            EXPECT_EQ(GameUI::action->sShownWord, c.word) << c.level;
        } else {
            EXPECT_TRUE(sounds.empty()) << c.level;
        }
        // Waiting until the word is gone also keeps it from being taken for the next case's word.
        Engine::Advance(2);
        EXPECT_EQ(GameUI::action->sShownWord, "") << "the word goes again";
    }
}

// The praise of the last match comes as the banner of the met targets opens: it is drawn over
// the banner and clear of it, not hidden behind.
TEST_F(HudTest, TheLastPraiseShowsAboveTheBannerOfMetTargets) {
    GameUI::action->ShowEffectText("good");
    UI::OpenPanel(UIPanelType::TipWin);
    Engine::Advance(0.4);
    GameObject* word = GameUI::action->TextEffectObj->Find("Word");
    GameObject* banner = UI::TopPanel()->gameObject->Find("Banner");
    ASSERT_TRUE(word && banner);
    GameObject* star = banner->Find("StarMiddle");
    EXPECT_GT(word->sortingOrder, star->sortingOrder);
    // Positions are centres, so half of the scaled height gives the edge: subtracted for the
    // word's bottom, added for the star's top. The comparison allows an overlap of up to 0.1.
    const float wordBottom = word->position().y - word->lossyScale().y * word->sprite->size.y / 2;
    const float starTop = star->position().y + star->lossyScale().y * star->sprite->size.y / 2;
    EXPECT_GT(wordBottom, starTop - 0.1f) << "the banner's stars reach at most the word's rim";
}

// Each case switches on one obstacle alone, tries both the button and the back key, and switches
// it off again, so a refusal can only come from that obstacle. The last tap, with no obstacle
// left, shows that the cases really cleaned up after themselves.
TEST_F(HudTest, ThePauseButtonOpensThePauseOnlyWhenTheBoardTakesABooster) {
    struct Case {
        const char* what;
        void (*set)(bool on);
    } cases[] = {
        {"board moving", [](bool on) { boardMoving = on; }},
        {"booster running", [](bool on) { DataManager::bSkillIng = on; }},
        {"start-of-level boosters", [](bool on) { DataManager::bplayGameSkill = on; }},
        {"level won", [](bool on) { PassLevel::isWinFlag = on; }},
        {"no move left", [](bool on) { LevelManager::iNowMove = on ? 0 : 20; }},
        {"icon in flight", [](bool on) { BaseUIAnimation::flyCount = on ? 1 : 0; }},
    };
    for (const Case& c : cases) {
        c.set(true);
        Tap(hud->Pause_Btn);
        Engine::Advance(0.7);
        EXPECT_EQ(Open(), Types{}) << c.what;
        Back();
        EXPECT_EQ(Open(), Types{}) << "the back key too: " << c.what;
        c.set(false);
    }
    hud->spoonArmed = [] { return true; };
    Tap(hud->Pause_Btn);
    EXPECT_EQ(Open(), Types{}) << "spoon armed";
    // Emptying the hook counts as no spoon armed, as the next tap shows.
    hud->spoonArmed = nullptr;

    Tap(hud->Pause_Btn);
    EXPECT_EQ(Open(), Types{UIPanelType::Pause});
    // Exactly one event is recorded, so the refused presses before it were not reported as pauses.
    EXPECT_EQ(Analytics::TakeRecorded(), std::vector<std::string>{"Level:Pause:Level_7"});
    // The six cases give a tap and a back key each, 12 presses; the tap under the armed spoon and
    // the one that opens the pause make 14.
    EXPECT_EQ(Count(Audio::TakeRecorded(), "button"), 14) << "every press sounds, refused or not";
}

TEST_F(HudTest, TheBackKeyPausesAndThenClosesThePause) {
    Back();
    ASSERT_EQ(Open(), Types{UIPanelType::Pause});
    Back();
    EXPECT_EQ(Open(), Types{});
    EXPECT_EQ(built, std::vector<std::string>{}) << "the level goes on";
}

// A resume while the board moves is remembered rather than dropped: nothing opens for a second,
// and the pause comes within 0.1 s of the board coming to rest. The stored houtaiPause marks that
// this pause came from the background.
TEST_F(HudTest, BackFromTheBackgroundPausesOnceTheBoardRests) {
    boardMoving = true;
    Input::ApplicationResume();
    Engine::Advance(1);
    EXPECT_EQ(Open(), Types{});
    boardMoving = false;
    Engine::Advance(0.1);
    EXPECT_EQ(Open(), Types{UIPanelType::Pause});
    EXPECT_EQ(DataManager::GetDBKey("houtaiPause", 0), 1);

    Input::ApplicationResume();
    Engine::Advance(0.5);
    EXPECT_EQ(Open(), Types{UIPanelType::Pause}) << "an open pause is left as it is";
}

// The board comes to rest only after the 2 s wait has run out, so no pause may open late and the
// stored mark stays unset.
TEST_F(HudTest, BackFromTheBackgroundGivesUpAfterTwoSeconds) {
    boardMoving = true;
    Input::ApplicationResume();
    Engine::Advance(2.1);
    boardMoving = false;
    Engine::Advance(1);
    EXPECT_EQ(Open(), Types{});
    EXPECT_EQ(DataManager::GetDBKey("houtaiPause", 0), 0);
}

TEST_F(HudTest, ThePausePanelResumesAndItsSwitchesWaitForItsDrop) {
    // Set by hand, as if the pause had come from the background, so that resuming can be seen to
    // clear it.
    DataManager::SaveDBKey("houtaiPause", 1);
    Back();
    ASSERT_NE(PausePanel::panel, nullptr);
    EXPECT_EQ(PausePanel::panel->detail.LevelText->text->text, "Level 7");
    EXPECT_TRUE(PausePanel::panel->initFlag);
    Tap(PausePanel::panel->detail.MusicSwitch.get());
    EXPECT_FALSE(DataManager::MusicSwitch);
    EXPECT_EQ(DataManager::GetDBKey("MusicSwitch", 0), 1) << "stored: 1 is off";
    EXPECT_EQ(PausePanel::panel->MusicSlider, 1);
    // Clears the sound of the music switch's tap, so the next count covers the sound switch alone.
    Audio::TakeRecorded();
    Tap(PausePanel::panel->detail.SoundSwitch.get());
    EXPECT_EQ(Count(Audio::TakeRecorded(), "button"), 0) << "no sound when sound goes off";
    Tap(PausePanel::panel->detail.SoundSwitch.get());
    EXPECT_TRUE(DataManager::SoundSwitch);

    Tap(PausePanel::panel->detail.ResumeBtn.get());
    Engine::Advance(0.5);
    EXPECT_EQ(Open(), Types{});
    // The fallback of 1 makes the check fail if the key were missing; it has to be stored as 0.
    EXPECT_EQ(DataManager::GetDBKey("houtaiPause", 1), 0);
}

// The language changes after the overlay has opened, and the panel still follows it, because it
// makes its caption when it opens.
TEST_F(HudTest, ThePausePanelTellsTheLevelInTheLanguageChosen) {
    DataManager::Language = "French";
    UI::OpenPanel(UIPanelType::Pause);
    Engine::Step(1);
    ASSERT_NE(PausePanel::panel, nullptr);
    EXPECT_EQ(PausePanel::panel->detail.LevelText->text->text, "Niveau 7");
}

TEST_F(HudTest, ASwitchPressedWhileThePanelDropsInDoesNothing) {
    UI::OpenPanel(UIPanelType::Pause);
    Engine::Step(1);
    ASSERT_NE(PausePanel::panel, nullptr);
    EXPECT_FALSE(PausePanel::panel->initFlag);
    // Calls the handler directly, so it is the handler's own check of initFlag that refuses,
    // whatever a tap on a moving panel would hit.
    PausePanel::panel->OnMusicSwitch();
    EXPECT_TRUE(DataManager::MusicSwitch);
}

// Quit and restart both lead to LevelScene; the flags tell them apart. Quit sets bOpenExitUI and
// leaves bReplay false, while restart does the reverse and puts the level's number into iReplay.
TEST_F(HudTest, QuitLeavesForTheLevelListAsThePlayersChoice) {
    DataManager::SaveDBKey("houtaiPause", 1);
    Back();
    ASSERT_NE(PausePanel::panel, nullptr);
    Tap(PausePanel::panel->detail.QuitBtn.get());
    Engine::Advance(0.5);
    EXPECT_EQ(built, std::vector<std::string>{"LevelScene"});
    EXPECT_TRUE(DataManager::bOpenExitUI);
    EXPECT_FALSE(DataManager::bReplay) << "opening the pause cleared it";
    EXPECT_EQ(DataManager::GetDBKey("houtaiPause", 1), 0);
}

TEST_F(HudTest, RestartLeavesForTheLevelListWhichReopensTheLevel) {
    Back();
    ASSERT_NE(PausePanel::panel, nullptr);
    Tap(PausePanel::panel->detail.ResetBtn.get());
    Engine::Advance(0.5);
    EXPECT_EQ(built, std::vector<std::string>{"LevelScene"});
    EXPECT_TRUE(DataManager::bReplay);
    EXPECT_EQ(DataManager::iReplay, 7);
    EXPECT_FALSE(DataManager::bOpenExitUI);
}

TEST_F(HudTest, ABoosterButtonArmsItsBoosterWhenTheBoardTakesOne) {
    DataManager::SaveDBKey("skill_brush", 2);
    // The stock was written straight to the store, so the icons must be read again before the
    // badge can show it.
    hud->ResetSkillIconAll();
    Tap(hud->SkillBtns[2]);
    EXPECT_TRUE(armed.empty()) << "after the press animation";
    // Arming waits for the press animation, so the test goes just past btnAnimationTime.
    Engine::Advance(DataManager::btnAnimationTime + 0.05);
    EXPECT_EQ(armed, std::vector<Put_SkillType>{Put_SkillType::skill_brush});
    EXPECT_EQ(hud->SkillBadges[2]->Find("Text")->text->text, "2");

    boardMoving = true;
    Tap(hud->SkillBtns[2]);
    Engine::Advance(0.5);
    EXPECT_EQ(armed.size(), 1u) << "refused while the board moves";
}

// boardMoving stays false throughout, so boardAtRest keeps saying yes and the refusal comes from
// boardAfterMove alone. The stock of 1 rules out the shop as a reason for nothing being armed.
TEST_F(HudTest, ABoosterPressedWhileTheAfterMovePhaseRunsIsRefused) {
    DataManager::SaveDBKey("skill_spoon", 1);
    bool afterMove = true;
    level->boardAfterMove = [&afterMove] { return afterMove; };
    Tap(hud->SkillBtns[0]);
    Engine::Advance(0.5);
    EXPECT_TRUE(armed.empty());
    EXPECT_EQ(Open(), Types{}) << "and no shop either";
    afterMove = false;
    Tap(hud->SkillBtns[0]);
    Engine::Advance(0.5);
    EXPECT_EQ(armed, std::vector<Put_SkillType>{Put_SkillType::skill_spoon});
    // The hook refers to a local variable, so it is removed before that variable goes out of
    // scope.
    level->boardAfterMove = nullptr;
}

// The first back key is refused while the spoon counts as armed; the second, with the hook
// removed, opens the pause.
TEST_F(HudTest, TheBackKeyUnderAnArmedBoosterLeavesItArmedAndDoesNotPause) {
    hud->spoonArmed = [] { return true; };
    Back();
    EXPECT_EQ(Open(), Types{});
    hud->spoonArmed = nullptr;
    Back();
    EXPECT_EQ(Open(), Types{UIPanelType::Pause});
}

// With no stock the badge shows "+" instead of a number, and a press stores the booster's type for
// the shop instead of arming it.
TEST_F(HudTest, ABoosterWithoutStockAsksForTheShopWithItselfChosen) {
    DataManager::SaveDBKey("skill_cream", 0);
    hud->ResetSkillIcon(Put_SkillType::skill_cream);
    EXPECT_EQ(hud->SkillBadges[4]->Find("Text")->text->text, "+");
    Tap(hud->SkillBtns[4]);
    Engine::Advance(0.5);
    EXPECT_TRUE(armed.empty());
    EXPECT_EQ(DataManager::OpenBuySkillSwitchIconType,
              static_cast<int>(Put_SkillType::skill_cream));
}

// The shuffle booster is still locked when the level opens.
class LockedBoosterTest : public HudTest {
  protected:
    void SetUp() override {
        // Must come before the base SetUp, which stores the lock keys before it opens the overlay.
        lockShuffle = true;
        HudTest::SetUp();
    }
    void TearDown() override {
        HudTest::TearDown();
        // Cleared last, so that tests on the plain fixture run with every booster open.
        lockShuffle = false;
    }
};

TEST_F(LockedBoosterTest, ALockedBoosterShowsTheLockUntilItIsUnlocked) {
    GameObject* shuffle = hud->SkillBtns[3];
    GameObject* backdrop = hud->img_buttom->Find("bgImage2");
    EXPECT_EQ(shuffle->sprite->path, hud->SpriteSuo);
    EXPECT_FALSE(hud->SkillBadges[3]->activeSelf());
    EXPECT_FALSE(backdrop->activeSelf());
    EXPECT_FALSE(shuffle->GetComponent<Button>()->interactable);
    Tap(shuffle);
    Engine::Advance(0.5);
    EXPECT_TRUE(armed.empty());
    EXPECT_EQ(hud->SkillBtns[0]->sprite->path, "Img/hud/skill_spoon") << "the others are open";

    hud->ResetSkillIconAll();
    EXPECT_FALSE(hud->SkillBadges[3]->activeSelf()) << "a re-read keeps a locked badge hidden";
    // The stock is stored before the unlock, because unSkill fills the badge from it.
    DataManager::SaveDBKey("skill_xipai", 1);
    // The argument is neither the button's index nor the key's number: 2 unlocks SkillBtns[3],
    // whose key is DB_SkillOpen_4. It agrees with the unlock order given for booster 4 in the
    // table in LevelEndTest.cpp.
    hud->unSkill(2);
    EXPECT_EQ(shuffle->sprite->path, "Img/hud/skill_xipai");
    EXPECT_TRUE(hud->SkillBadges[3]->activeSelf());
    EXPECT_EQ(hud->SkillBadges[3]->Find("Text")->text->text, "1") << "the stock the unlock gave";
    EXPECT_TRUE(backdrop->activeSelf());
    Tap(shuffle);
    Engine::Advance(0.5);
    EXPECT_EQ(armed, std::vector<Put_SkillType>{Put_SkillType::skill_xipai});
}

// Opening and closing must balance: the button's sorting order, noted before the lift, has to be
// the same afterwards, with the highlight effect gone and the backdrop hidden again.
TEST_F(HudTest, LiftCanvasRaisesTheButtonOverTheBackdropAndRemoveCanvasPutsItBack) {
    const int order = hud->SkillBtns[0]->sortingOrder;
    hud->OpenSkill(false);
    hud->LiftCanvas(Put_SkillType::skill_spoon);
    EXPECT_TRUE(hud->_img_buttom->activeSelf());
    EXPECT_GT(hud->SkillBtns[0]->sortingOrder, hud->_img_buttom->sortingOrder);
    EXPECT_TRUE(hud->fx_propTmp);
    hud->RemoveCanvas(Put_SkillType::skill_spoon);
    hud->CloseSkill(true, false);
    Engine::Advance(0.5);
    EXPECT_EQ(hud->SkillBtns[0]->sortingOrder, order);
    EXPECT_FALSE(hud->fx_propTmp);
    EXPECT_FALSE(hud->_img_buttom->activeSelf());
}

// One counter goes through the cases in turn, so the drop from three digits to the single mark
// also shows that places no longer needed are hidden. Leading places stay hidden, but a zero
// inside a number is drawn, as in 305. Below zero the mark shows too, while `value` keeps the -2.
TEST(BubbleTest, TheCountShowsInDigitsAndTheDoneMarkAtZero) {
    Engine::Reset();
    GameObject* object = Bubble::Create(nullptr);
    Bubble* counter = object->GetComponent<Bubble>();
    struct Case {
        int value;
        std::vector<std::string> shown;
    } cases[] = {{7, {"Img/hud/num_7"}},
                 {42, {"Img/hud/num_4", "Img/hud/num_2"}},
                 {305, {"Img/hud/num_3", "Img/hud/num_0", "Img/hud/num_5"}},
                 {0, {"Img/ui/target_done"}},
                 {-2, {"Img/ui/target_done"}}};
    for (const Case& c : cases) {
        counter->SetBubbleNumber(c.value);
        std::vector<std::string> shown;
        for (GameObject* place : {counter->Number1, counter->Number2, counter->Number3})
            if (place->activeSelf()) shown.push_back(place->sprite->path);
        EXPECT_EQ(shown, c.shown) << c.value;
        EXPECT_EQ(counter->value, c.value);
    }
    Engine::Reset();
}

}  // namespace
