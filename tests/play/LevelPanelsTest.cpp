/*
 * Drives the panels around a played level (ready board, win banner, moves offer, lose panel,
 * booster unlock) through taps and simulated time, and checks what they leave in the level's
 * statics, the stored profile and the analytics events. The base fixture puts a level together by
 * hand, lets level play and HUD start it, and then spends its moves, so a case can open the panel
 * it wants directly. Almost all state is static and shared between panels, so set-up and tear-down
 * both reset it. Game time moves only when a case advances the engine, while the wall clock stands
 * fixed until a case moves it. Cases therefore check just before and just after a moment to pin a
 * delay down.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/GameStatics.h"
#include "level/DataManager.h"
#include "level/LanguageType.h"
#include "level/LevelManager.h"
#include "level/Util.h"
#include "platform/runtime/Ads.h"
#include "platform/runtime/Analytics.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Scenes.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/WallClock.h"
#include "play/Bubble.h"
#include "play/GamePanelUI.h"
#include "play/LevelPanels.h"
#include "play/LoseBuyStepPanel.h"
#include "play/LosePanel.h"
#include "play/PassLevel.h"
#include "play/ReadyGoPanel.h"
#include "play/TipWinPanel.h"
#include "play/UnlookPanel.h"
#include "profile/UserManager.h"
#include "ui/LoadingScene.h"
#include "ui/SceneManager.h"
#include "ui/UI.h"

namespace {

// The expected texts, stored keys and event names below spell this number out ("Level 7",
// "DB_LevelScore_7", "FB_LevelLose7"), so they have to change along with it.
constexpr int kLevel = 7;
// The wall clock's fixed time. Press times derived from it are stored as int, so it has to stay
// below the 32-bit limit with an hour added.
constexpr int64_t kNow = 1'780'000'000;
// A scene change passes the loading scene, which loads its target a tenth of a second later.
constexpr double kThroughLoading = 0.3;

using Types = std::vector<UIPanelType>;

// Each case: level kLevel of one target, taken over by its level play and HUD, its ready board
// gone and then its moves spent, on a fresh profile and the game's tables, with the loading
// scene and scenes "GameScene" and "LevelScene" that note being built.
class LevelPanelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Cleared here as well as in the tear-down, so that a case does not depend on what ran
        // before it in the same process.
        GameStatics::Reset();
        Engine::Reset();
        Input::Reset();
        Scenes::Reset();
        WallClock::SetFixed(kNow);
        // The process id keeps test processes running side by side out of each other's profile.
        storeDir = (std::filesystem::temp_directory_path() /
                    ("m3-play-test-" + std::to_string(::getpid())))
                       .string();
        // A run that was stopped leaves its folder behind, and a later process may get its id.
        std::filesystem::remove_all(storeDir);
        std::filesystem::create_directories(storeDir);
        KeyValueStore::Open(storeDir + "/profile.db");
        DataManager::LocalStaticLoadData();
        // The start-up's language, in which the loading scene shows its tip.
        DataManager::SaveDBKey("DB_language", LanguageTypeName(DataManager::LanguageTp));
        DataManager::LoadLanguage({});
        // A start takes one life, as the start-up sets it; the profile holds five.
        UserManager::iCutLove = 1;
        // Written after the store is open; cases about lives overwrite it before they open their
        // panel.
        DataManager::SaveDBKey("DB_LoveCount", 5);
        SceneManager::InitSceneInfo();
        LevelPanels::Register();
        built.clear();
        Scenes::Register(LoadingScene::kName, LoadingScene::Build);
        // The builders hold a pointer to this fixture, so the tear-down has to drop the
        // registrations before the fixture goes.
        for (const char* name : {"GameScene", "LevelScene"})
            Scenes::Register(name, [this, name] { built.push_back(name); });

        // From here on the statics get the values a loaded level would have. They must be in place
        // before the first step, in which level play takes the level over.
        DataManager::ChangeSceneType = EnumSceneType::GameScene;
        LevelManager::iLevelIndex = kLevel;
        LevelManager::levelTpye = LevelsType::COMMON;
        LevelManager::ObjTarget = {{"A", 10}};
        LevelManager::iAllTarget = 1;
        LevelManager::iConfigMove = 20;
        LevelManager::iNowMove = LevelManager::iConfigMove;
        LevelManager::isNetLoadOver = true;
        GameObject* play = GameObject::Create("LevelPlay");
        // The HUD comes first because level play is handed the HUD's CenterBG, and both are ready
        // before the engine steps.
        hud = play->AddComponent<GamePanelUI>();
        level = play->AddComponent<PassLevel>();
        level->CenterBG = hud->CenterBG;
        Engine::Step(1);
        ASSERT_TRUE(PassLevel::isStartGame) << "level play has taken the level over";
        ASSERT_EQ(Open(), Types{UIPanelType::ReadyGo}) << "the level opens on its ready board";
        // The panels after the opening are the subject here, not the ready board's second.
        if (!keepReadyBoard) {
            // Close takes the panel off the open list at once, but its static pointer stays until
            // the exit move has played. The wait gives up after two seconds, and the assertion
            // then tells a timeout from a panel that has gone.
            ReadyGoPanel::panel->Close();
            Engine::AdvanceUntil([] { return ReadyGoPanel::panel == nullptr; }, 2);
            ASSERT_EQ(ReadyGoPanel::panel, nullptr);
        }
        // Spent only after the opening: the offer's countdown gives up, and its purchases count
        // up, from zero moves.
        LevelManager::iNowMove = 0;
        // Taken last, so that AdvanceTo counts from the moment the case's own code begins.
        start = Time::time;
    }

    // The engine goes first so that nothing still running touches the panels or the profile while
    // they are taken down, and the store is closed before its folder is removed.
    void TearDown() override {
        Engine::Reset();
        Input::Reset();
        UI::ClearUI();
        Scenes::Reset();
        WallClock::ClearFixed();
        KeyValueStore::Close();
        std::filesystem::remove_all(storeDir);
        GameStatics::Reset();
    }

    // The small tolerance keeps a rounding error in the summed frame times from costing one more
    // frame. The limit is the time left plus a second, so a clock that fails to move ends the wait
    // instead of hanging the run.
    static void AdvanceUntilTime(double time) {
        Engine::AdvanceUntil([time] { return Time::time >= time - 1e-9; }, time - Time::time + 1);
    }
    // Runs until `seconds` after the case's start.
    void AdvanceTo(double seconds) const { AdvanceUntilTime(start + seconds); }
    // Counts from the present moment, unlike AdvanceTo, so it also suits waits after a Press,
    // which itself takes up more than half a second.
    static void AdvanceBy(double seconds) { AdvanceUntilTime(Time::time + seconds); }

    // The path starts at the top panel: once the lose panel lies over the offer, the offer's
    // children are no longer found. Null when no panel is open.
    static GameObject* Find(const std::string& path) {
        BasePanel* top = UI::TopPanel();
        return top ? top->gameObject->Find(path) : nullptr;
    }

    // A tap on the button of the top panel, once the panel has dropped in.
    static void Press(const std::string& path) {
        // This wait is part of a case's timing: a press right after the panel opens lands about
        // 0.6 seconds in, and countdowns run on meanwhile.
        AdvanceBy(0.6);
        GameObject* button = Find(path);
        ASSERT_NE(button, nullptr) << path;
        // The tap goes through the input at the button's place on the screen instead of calling
        // its handler, so whatever covers the button takes the tap, as the mask of the lose panel
        // does.
        const Vector3 at = Camera::main().WorldToScreenPoint(button->position());
        Input::PointerDown(at.x, at.y);
        Input::PointerUp(at.x, at.y);
        Engine::Step(1);
    }

    // Bottom panel first, top panel last. A closing panel is already missing here while its exit
    // move still plays.
    static std::vector<UIPanelType> Open() { return UI::OpenPanelTypes(); }
    // A missing key reads as 0, so an expected 0 does not tell a stored zero from a key that was
    // not written.
    static int Stored(const std::string& key) { return DataManager::GetDBKey(key, 0); }

    // The case is about the ready board itself, which then stays open.
    bool keepReadyBoard = false;
    // Game time at the end of the set-up.
    double start = 0;
    std::string storeDir;
    // Names of the scenes built, in order, so a case can check both which scene came and that it
    // came once.
    std::vector<std::string> built;
    // Both components belong to the "LevelPlay" object, not to the fixture, and must not be used
    // after a case resets the engine.
    PassLevel* level = nullptr;
    GamePanelUI* hud = nullptr;
};

class ReadyBoardTest : public LevelPanelsTest {
  protected:
    // The constructor runs before SetUp, which reads the flag; setting it in a case body would be
    // too late.
    ReadyBoardTest() { keepReadyBoard = true; }
};

TEST_F(ReadyBoardTest, TheReadyBoardReleasesTheBoardAfterOneSecondAndCloses) {
    EXPECT_EQ(Find("Board/Ribbon/Text")->text->text, "Level 7");
    // The 20 is iConfigMove, and the badge below shows the 10 of the single target {"A", 10}.
    EXPECT_EQ(Find("Remark")->text->text, "Collect all the targets\nin 20 moves!");
    EXPECT_EQ(Find("Targets/Target0/Badge/Text")->text->text, "10");

    // 0.95 and 1.02 stand on either side of the one second; the board has been open for a single
    // step when the count begins.
    AdvanceTo(0.95);
    EXPECT_FALSE(PassLevel::isLevelStart) << "swaps wait for the board to go";
    EXPECT_EQ(Open(), Types{UIPanelType::ReadyGo});
    AdvanceTo(1.02);
    EXPECT_TRUE(PassLevel::isLevelStart);
    EXPECT_TRUE(Open().empty());
    AdvanceTo(2);
    EXPECT_EQ(ReadyGoPanel::panel, nullptr) << "gone once its exit move has played";
    EXPECT_TRUE(PassLevel::isLevelStart);
}

// The score and star are set before the panel opens, because opening it is what writes them.
TEST_F(LevelPanelsTest, TheBannerWritesTheResultOnceAndLetsTheWinGoOnAfter1_8s) {
    LevelManager::LevelScore = 1234;
    LevelManager::iStarResult = 2;
    DataManager::isreplay = true;
    UI::OpenPanel(UIPanelType::TipWin);
    EXPECT_EQ(Stored("DB_LevelScore_7"), 1234) << "the score reached at the win";
    EXPECT_EQ(Stored("DB_LevelStar_7"), 2);
    EXPECT_FALSE(DataManager::isreplay);
    AdvanceTo(0.15);
    EXPECT_EQ(UI::TopPanel()->gameObject->localPosition.y, 0) << "it stands, it does not drop";

    // A changed score shows whether the banner writes again when it closes: the stored value has
    // to stay 1234.
    LevelManager::LevelScore = 5000;
    AdvanceTo(1.78);
    EXPECT_FALSE(LevelManager::isPlayTipWinUI);
    EXPECT_EQ(Open(), Types{UIPanelType::TipWin});
    AdvanceTo(1.82);
    EXPECT_TRUE(LevelManager::isPlayTipWinUI);
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(Stored("DB_LevelScore_7"), 1234) << "the final score is the end sequence's write";
}

TEST_F(LevelPanelsTest, TheBannerOpensTheDailyChallengeFromLevel25) {
    LevelManager::iLevelIndex = 25;
    UI::OpenPanel(UIPanelType::TipWin);
    EXPECT_EQ(Stored("DB_ChallengeOpen"), 1);
    // The second key carries the day, so it is read with the same day text the game uses.
    EXPECT_EQ(Stored("DB_OpenChallengeUI" + Util::GetNowTime_Day()), 1);
}

TEST_F(LevelPanelsTest, TheOfferShowsTheMissingTargetAndTheGameScenePrice) {
    ASSERT_FALSE(level->AllTargetBubbles.empty()) << "the counters are built";
    // The counter drops from 10 to 3 first and CheckLoseType runs after it, so the offer finds
    // both the kind of loss and the number still missing when it opens.
    level->AllTargetBubbles[0]->SetBubbleNumber(3);
    level->CheckLoseType();
    UserManager::addGold(80);
    UI::OpenPanel(UIPanelType::LoseBuyStep);
    EXPECT_EQ(DataManager::LoseBuyStepCount, 1);
    EXPECT_TRUE(Find("Lose1")->activeSelf());
    EXPECT_FALSE(Find("Lose2")->activeSelf());
    EXPECT_EQ(Find("Lose1/Lose1Image/Lose1Count")->text->text, "3");
    EXPECT_EQ(Find("Lose1/Lose1Image")->sprite->path, "Img/candy/A");
    EXPECT_EQ(Find("Pay_Btn/Text")->text->text, "50") << "the price it takes, from the start";
    // The gold display is hidden at the opening and appears by 0.55 seconds, while the price must
    // read the same at both moments.
    EXPECT_FALSE(Find("GoldObj")->activeSelf());
    AdvanceTo(0.55);
    EXPECT_EQ(Find("Pay_Btn/Text")->text->text, "50");
    EXPECT_TRUE(Find("GoldObj")->activeSelf());
    EXPECT_EQ(Find("GoldObj/GoldText")->text->text, "80");
}

// 120 gold pays two offers of 50: 120 to 70 to 20, while the moves go from 0 to 5 to 10.
TEST_F(LevelPanelsTest, BuyingTwiceAddsTenMovesForTwoPrices) {
    UserManager::addGold(120);
    // Set as if the HUD had opened this offer, so that the purchase has a flag to clear.
    hud->isOpenLoseBuyStep = true;
    UI::OpenPanel(UIPanelType::LoseBuyStep);
    Press("Pay_Btn");
    EXPECT_EQ(LevelManager::iNowMove, 5);
    EXPECT_EQ(UserManager::getGold(), 70);
    EXPECT_EQ(LevelManager::bBuySetupOne, 1);
    EXPECT_TRUE(Open().empty());
    AdvanceBy(1);
    EXPECT_EQ(LoseBuyStepPanel::panel, nullptr);
    EXPECT_TRUE(DataManager::isBuyStep);
    EXPECT_FALSE(hud->isOpenLoseBuyStep) << "a later run-out can offer moves again";
    EXPECT_EQ(hud->iShownMoves, 5);

    // Game time does not move the fixed wall clock. Without this step the second press would carry
    // the same time as the first and be refused as a double press.
    WallClock::Advance(5);
    UI::OpenPanel(UIPanelType::LoseBuyStep);
    EXPECT_FALSE(DataManager::isBuyStep) << "cleared when the offer opens";
    Press("Pay_Btn");
    EXPECT_EQ(LevelManager::iNowMove, 10);
    EXPECT_EQ(LevelManager::ilevelMove, 10);
    EXPECT_EQ(LevelManager::bBuySetupOne, 2);
    const std::vector<std::string> events = Analytics::TakeRecorded();
    // Only the last two events are compared, since the list also holds whatever was recorded
    // earlier.
    EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
              (std::vector<std::string>{"Revival:R_BuyRe_A:Level_7", "5_2_2"}));
    EXPECT_EQ(UserManager::getGold(), 20);
}

TEST_F(LevelPanelsTest, BoughtMovesLookAtTheBoardAgain) {
    std::vector<bool> checks;
    // Replaces the board's stalemate check with a recorder; the expected list of one entry also
    // proves that the check runs only once per purchase.
    level->shuffleBoard.CheckStalemateGoIEnumerator = [&checks](bool bshuffle) {
        checks.push_back(bshuffle);
    };
    UserManager::addGold(50);
    UI::OpenPanel(UIPanelType::LoseBuyStep);
    Press("Pay_Btn");
    AdvanceBy(1);
    EXPECT_EQ(checks, std::vector<bool>{true}) << "a board without a move is shuffled";
}

TEST_F(LevelPanelsTest, ASecondPressWithinTheNextSecondIsNoSecondPurchase) {
    UserManager::addGold(500);
    // The last press lies one second back: kNow - (kNow - 1) = 1, which still counts as too soon.
    // With 500 gold the price cannot be the reason for the refusal.
    DataManager::SaveDBKey("DB_BuyMoenyLast", static_cast<int>(kNow - 1));
    UI::OpenPanel(UIPanelType::LoseBuyStep);
    Press("Pay_Btn");
    EXPECT_EQ(LevelManager::iNowMove, 0);
    EXPECT_EQ(UserManager::getGold(), 500);
    EXPECT_EQ(Open(), Types{UIPanelType::LoseBuyStep});
}

TEST_F(LevelPanelsTest, APressTimeAheadOfTheClockDoesNotLockTheButton) {
    UserManager::addGold(500);
    // An hour ahead makes the elapsed time -3600. A plain "less than the limit" test would refuse
    // presses until the clock caught up, so a negative difference must not count as recent.
    DataManager::SaveDBKey("DB_BuyMoenyLast", static_cast<int>(kNow + 3600));
    UI::OpenPanel(UIPanelType::LoseBuyStep);
    Press("Pay_Btn");
    EXPECT_EQ(LevelManager::iNowMove, 5);
}

TEST_F(LevelPanelsTest, TooLittleGoldAddsNothingAndKeepsTheOffer) {
    // One gold short of the price of 50, the nearest amount that must fail.
    UserManager::addGold(49);
    UI::OpenPanel(UIPanelType::LoseBuyStep);
    Press("Pay_Btn");
    EXPECT_EQ(LevelManager::iNowMove, 0);
    EXPECT_EQ(UserManager::getGold(), 49);
    EXPECT_EQ(LevelManager::bBuySetupOne, 0);
    // Only the bottom panel is checked, so the case leaves open whether something else opens on
    // top of the offer.
    EXPECT_EQ(Open().front(), UIPanelType::LoseBuyStep);
}

TEST_F(LevelPanelsTest, GivingUpOpensTheLosePanelOverTheOfferOnce) {
    // Empties the recorder, because the full list of events is compared below.
    Analytics::TakeRecorded();
    UI::OpenPanel(UIPanelType::LoseBuyStep);
    Press("Board/S_CloseButton");
    EXPECT_TRUE(hud->isOpenLoseBuyStep);
    EXPECT_EQ(Open(), (Types{UIPanelType::LoseBuyStep, UIPanelType::Lose}));
    EXPECT_TRUE(PassLevel::isLoseFlag);
    EXPECT_EQ(Analytics::TakeRecorded(),
              (std::vector<std::string>{"Revival:ExitRe_A:Level_7", "level 7: 3",
                                        "Lose:Lose_A:Level_7", "Lose:Lose_Re_N:Level_7"}));
    // Level play's lose routine looks a hundredth of a second later.
    AdvanceBy(0.1);
    EXPECT_TRUE(level->bOpenBuySetupUI);
    EXPECT_EQ(Open(), (Types{UIPanelType::LoseBuyStep, UIPanelType::Lose}));
    // Longer than the roughly 16 seconds the countdown takes, so a countdown still running under
    // the lose panel would show.
    AdvanceBy(20);
    EXPECT_EQ(Open(), (Types{UIPanelType::LoseBuyStep, UIPanelType::Lose}))
        << "the paused offer's countdown opens nothing more";
}

// The first offer of an attempt (LevelManager::bLose, set by the level load) also gives the
// five moves for a video; the countdown waits while it plays.
TEST_F(LevelPanelsTest, TheFirstOfferGivesFiveMovesForAVideoOnce) {
    LevelManager::bLose = true;
    UI::OpenPanel(UIPanelType::LoseBuyStep);
    AdvanceTo(0.55);
    EXPECT_FALSE(LevelManager::bLose);
    ASSERT_TRUE(Find("FreeBtn")->activeSelf());
    EXPECT_LT(Find("Pay_Btn")->localPosition.x, 0) << "the pay button steps aside";
    // Puts the countdown on its last count before the video starts. If it ran on during the video,
    // it would open the lose panel, and the check for no open panels below would fail.
    LoseBuyStepPanel::panel->iTimeCount = 1;
    Press("FreeBtn");
    EXPECT_TRUE(Ads::IsShowing());
    EXPECT_EQ(LevelManager::iNowMove, 0) << "nothing before the video's end";
    AdvanceBy(Ads::kVideoSeconds + 0.1);
    EXPECT_EQ(LevelManager::iNowMove, 5);
    EXPECT_EQ(LevelManager::videoSetup, 1);
    EXPECT_EQ(LevelManager::bBuySetupOne, 1);
    EXPECT_EQ(UserManager::getGold(), 0);
    EXPECT_EQ(Open(), Types{}) << "no lose panel: the countdown held while the video played";
    AdvanceBy(1);
    EXPECT_TRUE(DataManager::isBuyStep);

    // The moves are spent again for a second offer in the same attempt; bLose was cleared by the
    // first one and is not set again, so the video button stays hidden.
    LevelManager::iNowMove = 0;
    UI::OpenPanel(UIPanelType::LoseBuyStep);
    AdvanceBy(0.6);
    EXPECT_FALSE(Find("FreeBtn")->activeSelf()) << "once an attempt";
}

TEST_F(LevelPanelsTest, WithoutAVideoTheFreeMovesButtonTakesNoPress) {
    Ads::rewardedReady = false;
    LevelManager::bLose = true;
    UI::OpenPanel(UIPanelType::LoseBuyStep);
    AdvanceTo(0.55);
    ASSERT_TRUE(Find("FreeBtn")->activeSelf());
    EXPECT_FALSE(Find("FreeBtn")->GetComponent<Button>()->interactable);
    // Calls the handler directly, past the disabled button, because the handler itself must also
    // refuse when no video is ready. The wait after it is longer than a video, so late moves would
    // be seen.
    LoseBuyStepPanel::panel->OnFreeBtn();
    AdvanceBy(Ads::kVideoSeconds + 1);
    EXPECT_EQ(LevelManager::iNowMove, 0);
    EXPECT_EQ(Open(), Types{UIPanelType::LoseBuyStep});
    // A video that comes back is offered again at the next refresh.
    Ads::rewardedReady = true;
    // Long enough for the panel to refresh at least once and pick up the returned video.
    AdvanceBy(3.1);
    EXPECT_TRUE(Find("FreeBtn")->GetComponent<Button>()->interactable);
}

TEST_F(LevelPanelsTest, ASkippedVideoGivesNoMovesAndFreesTheButton) {
    LevelManager::bLose = true;
    UI::OpenPanel(UIPanelType::LoseBuyStep);
    Press("FreeBtn");
    ASSERT_TRUE(Ads::IsShowing());
    Ads::Skip();
    // Runs past the video's full length, so a reward that was still due at its regular end would
    // show up as moves.
    AdvanceBy(Ads::kVideoSeconds + 0.5);
    EXPECT_EQ(LevelManager::iNowMove, 0);
    EXPECT_EQ(LoseBuyStepPanel::panel->indexads, 0);
    EXPECT_TRUE(Find("FreeBtn")->GetComponent<Button>()->interactable);
}

TEST_F(LevelPanelsTest, TheCountdownGivesUpAfterAbout16sOnlyWhileTheMovesAreSpent) {
    UI::OpenPanel(UIPanelType::LoseBuyStep);
    AdvanceTo(6.2);
    // The number is still 9 after 6.2 seconds; the give-up then falls between 15.9 and 16.2.
    EXPECT_EQ(Find("Time/CloseTime")->text->text, "9");
    AdvanceTo(15.9);
    EXPECT_EQ(Open(), Types{UIPanelType::LoseBuyStep});
    AdvanceTo(16.2);
    EXPECT_EQ(Open(), (Types{UIPanelType::LoseBuyStep, UIPanelType::Lose}));

    // Clears the first half's panels and everything still running, then takes a new start, since
    // AdvanceTo counts from it. With three moves in hand the same countdown must open nothing,
    // even after 20 seconds.
    UI::ClearUI();
    Engine::Reset();
    start = Time::time;
    LevelManager::iNowMove = 3;
    UI::OpenPanel(UIPanelType::LoseBuyStep);
    AdvanceTo(20);
    EXPECT_EQ(Open(), Types{UIPanelType::LoseBuyStep});
}

TEST_F(LevelPanelsTest, TheLosePanelRecordsTheLoss) {
    // Two earlier losses show that the panel adds to the count, 2 to 3, and does not just set it
    // to 1.
    DataManager::SaveDBKey("FB_LevelLose7", 2);
    UI::OpenPanel(UIPanelType::Lose);
    EXPECT_TRUE(PassLevel::isLoseFlag);
    EXPECT_EQ(Stored("FB_isreplay"), 1);
    EXPECT_EQ(Stored("FB_LevelLose7"), 3) << "read by the retry help of the loader";
    EXPECT_EQ(Stored("FB_failnum" + Util::GetNowTime_Day()), 1);
    EXPECT_EQ(Find("Board/Ribbon/Text")->text->text, "Level 7");
}

// The first two fields set the scene; the other four say whether RestreBtn, MskBG, Retryt_Button
// and Retryt_Button2 are shown.
struct ButtonsCase {
    int reteryTime;
    bool video;
    bool restre, mask, retry, retry2;
};

class LoseButtonsTest : public LevelPanelsTest,
                        public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(LoseButtonsTest, TheFreeBoosterIsOfferedUntilTheFirstOneIsTaken) {
    // Both inputs are set before the panel opens, and the buttons are checked without advancing
    // time, so the choice has to be made at the opening.
    DataManager::SaveDBKey("DB_ReteryTime", GetParam().reteryTime);
    Ads::rewardedReady = GetParam().video;
    UI::OpenPanel(UIPanelType::Lose);
    EXPECT_EQ(Find("RestreBtn")->activeSelf(), GetParam().restre);
    EXPECT_EQ(Find("MskBG")->activeSelf(), GetParam().mask);
    EXPECT_EQ(Find("Retryt_Button")->activeSelf(), GetParam().retry);
    EXPECT_EQ(Find("Retryt_Button2")->activeSelf(), GetParam().retry2);
}

// With none taken yet, the booster is offered even without a video, under the mask. After the
// first it needs a video, and without one only the plain retry remains. The two retry buttons take
// turns: exactly one shows in each row.
INSTANTIATE_TEST_SUITE_P(Table, LoseButtonsTest,
                         ::testing::Values(ButtonsCase{0, false, true, true, false, true},
                                           ButtonsCase{1, true, true, false, false, true},
                                           ButtonsCase{1, false, false, false, true, false}));

// Lives fill the five places from the end. With 3 left, Life1 to Life4 show at first, the three
// plus the one just lost; then Life1 goes and Life2 to Life4 remain.
TEST_F(LevelPanelsTest, TheLifeTheAttemptCostBreaksAfterOneSecond) {
    DataManager::SaveDBKey("DB_LoveCount", 3);
    UI::OpenPanel(UIPanelType::Lose);
    std::vector<bool> shown;
    for (int i = 0; i < 5; ++i)
        shown.push_back(Find("Lives/Life" + std::to_string(i))->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, true, true}));
    AdvanceTo(1.6);
    EXPECT_FALSE(Find("Lives/Life1")->activeSelf());
    EXPECT_TRUE(Find("Lives/Life2")->activeSelf());
    EXPECT_FALSE(Find("Lives/LoveInfinite")->activeSelf());
}

TEST_F(LevelPanelsTest, ATapOnTheMaskUncoversThePanel) {
    UI::OpenPanel(UIPanelType::Lose);
    // The fresh profile has taken no booster, so the mask is up. The press aims at the retry
    // button, but the mask above it takes the tap.
    Press("Retryt_Button2");
    EXPECT_FALSE(Find("MskBG")->activeSelf());
    EXPECT_FALSE(Find("RestreBtn/Finger")->activeSelf());
    EXPECT_TRUE(built.empty()) << "the tap only lifted the mask";
}

// The scene is the one expected to be built, and bReplay says whether the map is asked to reopen
// the level.
struct RetryCase {
    int level;
    const char* scene;
    bool bReplay;
};

class LoseRetryTest : public LevelPanelsTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(LoseRetryTest, RetryReplaysTheFirstLevelsAtOnceAndTheOthersThroughTheMap) {
    // One booster taken and no video gives the table row in which only Retryt_Button shows, with
    // no mask in the way of the tap.
    DataManager::SaveDBKey("DB_ReteryTime", 1);
    Ads::rewardedReady = false;
    LevelManager::iLevelIndex = GetParam().level;
    UI::OpenPanel(UIPanelType::Lose);
    Press("Retryt_Button");
    // The button's press, then the loading scene's tenth of a second.
    AdvanceBy(DataManager::btnAnimationTime + kThroughLoading);
    EXPECT_EQ(built, std::vector<std::string>{GetParam().scene});
    EXPECT_TRUE(DataManager::isreplay);
    EXPECT_EQ(DataManager::bReplay, GetParam().bReplay);
    // iReplay matters only when the map has to reopen the level; for a replay at once the case
    // does not check it.
    if (GetParam().bReplay) {
        EXPECT_EQ(DataManager::iReplay, GetParam().level);
    }
}

// Levels 2 and 3 sit on either side of the border between the two ways.
INSTANTIATE_TEST_SUITE_P(Table, LoseRetryTest,
                         ::testing::Values(RetryCase{2, "GameScene", false},
                                           RetryCase{3, "LevelScene", true}));

TEST_F(LevelPanelsTest, TheFirstFreeBoosterReplaysTheLevelWithTheRetryHelp) {
    // With DB_ReteryTime still 0 the booster costs no video, so the scene follows without the
    // length of one; the count then goes to 1, which makes the next booster a watched one.
    UI::OpenPanel(UIPanelType::Lose);
    Press("RestreBtn");
    AdvanceBy(kThroughLoading);
    EXPECT_EQ(built, std::vector<std::string>{"GameScene"});
    EXPECT_EQ(Stored("DB_ReteryTime"), 1);
    EXPECT_EQ(DataManager::GetDBKey("FB_Leveltype", std::string()), "retry");
    EXPECT_TRUE(DataManager::isreplay);
}

TEST_F(LevelPanelsTest, LaterFreeBoostersAreWatchedForAndAlwaysABooster) {
    DataManager::SaveDBKey("DB_ReteryTime", 1);
    UI::OpenPanel(UIPanelType::Lose);
    ASSERT_TRUE(Find("RestreBtn")->activeSelf());
    EXPECT_TRUE(Find("RestreBtn/Video")->activeSelf());
    Press("RestreBtn");
    EXPECT_TRUE(Ads::IsShowing());
    // As long as an unwatched replay needs to build its scene, so an empty list here means the
    // replay really is held back.
    AdvanceBy(kThroughLoading);
    EXPECT_TRUE(built.empty()) << "the replay waits for the video";
    AdvanceBy(Ads::kVideoSeconds + kThroughLoading);
    EXPECT_EQ(built, std::vector<std::string>{"GameScene"});
    EXPECT_TRUE(DataManager::bFreeBoosterReplay) << "the load hands out a booster";
    EXPECT_EQ(DataManager::iSelectNowLv, kLevel);
}

// A replay straight from the lose panel takes a life as the play panel's start does: without
// one, the player is told and stays on the panel, the free booster not spent.
struct NoLifeCase {
    const char* button;
    int level;
    int reteryTime;
};

class NoLifeReplayTest : public LevelPanelsTest,
                         public ::testing::WithParamInterface<NoLifeCase> {};

// Waits as long as a successful replay would take, so that an empty list of scenes means a refusal
// and not a scene still on its way.
TEST_P(NoLifeReplayTest, AReplayAtOnceNeedsALife) {
    DataManager::SaveDBKey("DB_LoveCount", 0);
    DataManager::SaveDBKey("DB_ReteryTime", GetParam().reteryTime);
    Ads::rewardedReady = false;
    LevelManager::iLevelIndex = GetParam().level;
    UI::OpenPanel(UIPanelType::Lose);
    Press(GetParam().button);
    AdvanceBy(DataManager::btnAnimationTime + kThroughLoading);
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(Open().back(), UIPanelType::BuyLives) << "the lives shop opens";
    EXPECT_FALSE(DataManager::bFreeBoosterReplay);
    EXPECT_EQ(Stored("DB_ReteryTime"), GetParam().reteryTime);
}

// One row for each button that replays at once: the first free booster, and the plain retry, which
// needs level 2 because from level 3 on it goes through the map.
INSTANTIATE_TEST_SUITE_P(Table, NoLifeReplayTest,
                         ::testing::Values(NoLifeCase{"RestreBtn", kLevel, 0},
                                           NoLifeCase{"Retryt_Button", 2, 1}));

// The booster unlock panel shows the booster the level unlocked, by its place in the unlock
// order, and its claim lets the end of the level go on to the result screen.
TEST_F(LevelPanelsTest, TheUnlockPanelShowsItsBoosterAndGoesOnToTheResult) {
    DataManager::FreeDropsID = 2;
    // Disabled beforehand, so that the check after the claim proves that claiming is what enables
    // it.
    hud->SkillBtns[3]->GetComponent<Button>()->interactable = false;
    UI::OpenPanel(UIPanelType::Unlook);
    ASSERT_NE(UnlookPanel::panel, nullptr);
    EXPECT_EQ(Find("Art/Icon")->sprite->path, "Img/ShowIcon/boosters_icon_4") << "the shuffle";
    EXPECT_EQ(Find("Remark")->text->text, DataManager::LanguageText("SKILLREMARK4"));
    AdvanceTo(0.9);
    EXPECT_FALSE(Find("Claim_Btn")->activeSelf()) << "the box opens first";
    // Press waits 0.6 seconds more, so the tap lands at about 1.5 seconds, when the button must
    // have appeared.
    Press("Claim_Btn");
    EXPECT_TRUE(level->bWinShown);
    EXPECT_TRUE(hud->SkillBtns[3]->GetComponent<Button>()->interactable) << "Skill4_Btn";
    // The panel still exists while its exit move plays, so a second claim can reach it; it must
    // neither keep the panel alive nor open another.
    UnlookPanel* unlock = UnlookPanel::panel;
    unlock->OnClaim_Btn();
    AdvanceBy(1.5);
    EXPECT_EQ(UnlookPanel::panel, nullptr);
    EXPECT_TRUE(Open().empty());
}

TEST_F(LevelPanelsTest, ClosingGoesToTheMapToReopenTheLevel) {
    // Past the first booster the mask does not show, so the tap reaches the close button.
    DataManager::SaveDBKey("DB_ReteryTime", 1);
    UI::OpenPanel(UIPanelType::Lose);
    Press("Board/S_CloseButton");
    AdvanceBy(kThroughLoading);
    EXPECT_EQ(built, std::vector<std::string>{"LevelScene"});
    EXPECT_TRUE(DataManager::bReplay);
    EXPECT_EQ(DataManager::iReplay, kLevel);
    // Leaving through the map marks the next attempt as "normal", where the first free booster
    // marks it as "retry".
    EXPECT_EQ(DataManager::GetDBKey("FB_Leveltype", std::string()), "normal");
}

}  // namespace
