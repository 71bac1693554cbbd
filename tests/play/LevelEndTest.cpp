/*
 * Plays small levels on the real board with the game's tables, declares them won, and checks what
 * follows: specials going off, leftover moves turning into specials, results being saved, gold
 * paid, boosters unlocked, and the result screen leading on. A test either runs the whole sequence
 * from PrepareKillSkill or calls one later step directly on the PassLevel that Won returns. The
 * callables in endBoard are the link to the board; tests wrap them to watch the calls or replace
 * them to set a value. The wall clock is fixed, while engine time is advanced by each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BuildPaths.h"
#include "board/BoardGrid.h"
#include "board/CandyObj.h"
#include "board/GameLogic.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "level/Util.h"
#include "platform/runtime/Ads.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/WallClock.h"
#include "play/GamePanelUI.h"
#include "play/PassLevel.h"
#include "play/UnlookPanel.h"
#include "profile/UserManager.h"
#include "tests/board/BoardFixture.h"

namespace {

// The fixed wall clock time in seconds; the interstitial test moves 119 and 120 seconds on from
// it.
constexpr int kNow = 1706702400;

// The game scene of a level on the game's own tables, with level play created by the board.
class LevelEndTest : public BoardTest {
  protected:
    // The data folder has to be set before the tables are loaded from it. Some tests call this
    // again after Engine::Reset to get a new level for each case.
    void SetUp() override {
        BoardTest::SetUp();
        Resources::SetDataDir(M3_DATA_DIR);
        DataManager::isLoad = true;
        DataManager::LocalStaticLoadData();
        WallClock::SetFixed(kNow);
    }
    void TearDown() override {
        WallClock::ClearFixed();
        Resources::SetDataDir("");
        BoardTest::TearDown();
    }

    // Plays the level up to the board handed to the player, then wins it with `moves` left.
    PassLevel& Won(const LevelPicture& level, int moves, int number = 7) {
        // The level's number is chosen before the level is played, because the stored result, the
        // unlocks and the next level depend on it. EXPECT is used here since ASSERT returns
        // without a value, which a function returning a reference does not allow.
        DataManager::iSelectNowLv = number;
        EXPECT_TRUE(Play(level));
        EXPECT_TRUE(Engine::AdvanceUntil([] { return PassLevel::action != nullptr; }, 1.0));
        // The win is declared, not played: the move count and the flag are set directly, and the
        // test then starts the step it is about.
        LevelManager::iNowMove = moves;
        PassLevel::isWinFlag = true;
        return *PassLevel::action;
    }

    // True if a piece of any special kind is left on the board.
    static bool AnySpecial() {
        return BoardGrid::AnyPiece(
            [](const CandyObj* piece) { return piece->candy.skillType != SkillType::NONE; });
    }

    static int Gold() { return UserManager::getGold(); }
};

// Three colours in diagonal stripes that make no line, on a board of the given size (at least
// 3 x 2), with one move in the bottom corner: (1, 2) down lines up A A A.
LevelPicture Striped(int width, int height) {
    LevelPicture level;
    static const char* const kKeys[] = {"A", "B", "C"};
    // Rows are written from the top, so obj[0] is the highest row and the last entry is row 0. In
    // a level 6 high, obj[3] is therefore row 2.
    for (int row = height - 1; row >= 0; --row) {
        std::string line;
        for (int col = 0; col < width; ++col) {
            // Neighbours in a row or a column differ by one in (row + col) % 3, so no two equal
            // keys touch. The two exceptions below make the move: at width 5, row 0 reads A A B A
            // B and row 1 reads B C A B C, so the A at (1, 2) moved down completes the line.
            const char* key = kKeys[(row + col) % 3];
            if (row == 0 && col == 1) key = "A";
            if (row == 0 && col == 2) key = "B";
            // One side has to be a std::string, as two character pointers cannot be added.
            line += std::string(col ? " " : "") + key;
        }
        level.obj.push_back(line);
    }
    level.spawn = {"A", "B", "C", "D", "E"};
    level.scores = {1000, 2000, 3000};
    return level;
}

TEST_F(LevelEndTest, TheWholeSequenceEndsOnTheResultScreenWithTheResultSaved) {
    PassLevel& play = Won(Striped(5, 5), 3);
    std::vector<std::pair<int, int>> changed;
    // The board's own function is copied first and captured by value, because the assignment
    // replaces the member. The wrapper notes the cell and then still makes the change, so the
    // sequence runs as usual.
    auto change = play.endBoard.ChangeToSkill;
    play.endBoard.ChangeToSkill = [&, change](int row, int col, SkillType kind) {
        changed.emplace_back(row, col);
        change(row, col, kind);
    };
    const int before = LevelManager::LevelScore;
    play.PrepareKillSkill();
    // Up to 60 simulated seconds, since the sequence waits for the board between its steps.
    ASSERT_TRUE(Engine::AdvanceUntil([&] { return play.bWinShown; }, 60));
    EXPECT_EQ(changed.size(), 3u);
    EXPECT_FALSE(AnySpecial());
    // Each of the three leftover moves is worth at least 3000 points. That makes 9000 or more,
    // past the highest threshold of 3000, hence the three stars below.
    EXPECT_GE(LevelManager::LevelScore, before + 3 * 3000);
    EXPECT_EQ(GamePanelUI::action->iShownMoves, 0);
    EXPECT_FALSE(GamePanelUI::action->Moves_Img) << "the emblem is taken down";
    // The move count itself is left as it was; only its display counts down.
    EXPECT_EQ(LevelManager::iNowMove, 3);
    EXPECT_EQ(DataManager::GetDBKey("DB_LevelScore_7", 0), LevelManager::LevelScore);
    EXPECT_EQ(DataManager::GetDBKey("DB_LevelStar_7", 0), 3);
    EXPECT_EQ(UserManager::iNowPassLevelID, 7);

    ASSERT_TRUE(Engine::AdvanceUntil([&] { return play.Next_Btn->activeSelf(); }, 5));
    EXPECT_TRUE(play.ExitBtn->activeSelf());
    EXPECT_EQ(play.ScoreText->text->text, std::to_string(LevelManager::LevelScore));
    // One gold for each of the three stars, none of which was paid before.
    EXPECT_EQ(play.GbNumberText->text->text, "+3");
    // Next comes as the last star lands; the star finishes fading in just after.
    Engine::Advance(0.5);
    for (const Ref<GameObject>& star : play.Star) {
        EXPECT_EQ(star->sprite->color.a, 1.0f);
        EXPECT_FLOAT_EQ(star->localScale.x, 1.0f);
    }
}

TEST_F(LevelEndTest, TheSpecialsLeftOnTheBoardGoOffFirst) {
    LevelPicture level = Striped(5, 5);
    // obj[2] is the middle of five rows, so it is row 2 from either end. The colours are those of
    // the plain stripes and still form no line; only columns 1 and 4 become specials. With no
    // moves left, no further specials come from leftover moves.
    level.obj[2] = "C A:1 B C A:2";
    PassLevel& play = Won(level, 0);
    std::vector<std::pair<int, int>> setOff;
    auto original = play.endBoard.SetOffSkill;
    play.endBoard.SetOffSkill = [&, original](int row, int col) {
        // Only cells where something really went off are noted, so the first entry is the first
        // special that fired: column 1, before the one in column 4.
        const bool fired = original(row, col);
        if (fired) setOff.emplace_back(row, col);
        return fired;
    };
    ASSERT_TRUE(AnySpecial());
    play.PrepareKillSkill();
    ASSERT_TRUE(Engine::AdvanceUntil([&] { return play.bWinShown; }, 60));
    ASSERT_FALSE(setOff.empty());
    EXPECT_EQ(setOff.front(), std::make_pair(2, 1));
    EXPECT_FALSE(AnySpecial());
    EXPECT_GT(LevelManager::LevelScore, 0);
}

// With more moves left than plain candies, each candidate becomes one special and the display
// still counts down to 0.
TEST_F(LevelEndTest, MoreMovesThanCandidatesMakeOneSpecialEach) {
    PassLevel& play = Won(Striped(3, 3), 15);
    int changes = 0;
    std::vector<int> shown;
    auto change = play.endBoard.ChangeToSkill;
    play.endBoard.ChangeToSkill = [&, change](int row, int col, SkillType kind) {
        ++changes;
        change(row, col, kind);
    };
    play.PrepareKillSkill();
    // The condition doubles as a sampler: it notes the displayed count whenever it differs from
    // the last one noted.
    ASSERT_TRUE(Engine::AdvanceUntil(
        [&] {
            if (shown.empty() || shown.back() != GamePanelUI::action->iShownMoves)
                shown.push_back(GamePanelUI::action->iShownMoves);
            return play.bWinShown;
        },
        60));
    // A 3 x 3 board has 9 plain candies, so only 9 of the 15 moves find one to change.
    EXPECT_EQ(changes, 9);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.back(), 0);
    // The value before the final 0 must be 1. Had the display stopped with the ninth candy and
    // then jumped, this would be a larger number.
    EXPECT_EQ(shown[shown.size() - 2], 1);
}

// The board's side: cells that exist, and the plain candies with nothing over them, rows from
// the bottom.
TEST_F(LevelEndTest, TheBoardCountsItsCellsAndTheCandidatesOfLeftoverMoves) {
    LevelPicture level = Striped(10, 6);
    level.sub.assign(6, ". . . . . . . . . .");
    // The top row loses its last cell, (5, 9), so 59 of the 60 cells exist. The candy written
    // there is taken out of the picture too.
    level.sub[0] = ". . . . . . . . . N";
    level.obj[0].replace(level.obj[0].size() - 1, 1, ".");
    level.top.assign(6, ". . . . . . . . . .");
    // Entry 2 of six rows from the top is row 3, so the box lies over (3, 5). In the same way the
    // special in obj[3] is at (2, 2).
    level.top[2] = ". . . . . X1 . . . .";
    level.obj[3] = "C A B:1 C A B C A B C";
    PassLevel& play = Won(level, 0);
    EXPECT_EQ(play.endBoard.GetGridNumber(), 59);
    const LevelEndBoard::Cells cells = play.endBoard.GetSwitchSkillPos_White_List();
    // 59 cells less the one under the box and the one with the special leave 57. The order runs
    // along each row from row 0 up, so the last is (5, 8), because (5, 9) does not exist.
    ASSERT_EQ(cells.size(), 57u);
    EXPECT_EQ(cells.front(), std::make_pair(0, 0));
    EXPECT_EQ(cells[1], std::make_pair(0, 1));
    EXPECT_EQ(cells.back(), std::make_pair(5, 8));
    for (const auto& cell : cells) {
        EXPECT_NE(cell, std::make_pair(2, 2)) << "a special";
        EXPECT_NE(cell, std::make_pair(3, 5)) << "under a box";
    }
}

// One input of GetRemainSkill with its expected result; `striped` stands for either direction, and
// false means C_5_SKILL.
struct RemainCase {
    int cells;
    int moves;
    int score;
    bool striped;
};

TEST_F(LevelEndTest, TheLeftoverSpecialDependsOnBoardMovesAndScore) {
    PassLevel& play = Won(Striped(3, 3), 0);
    // Thresholds 1000, 2000, 3000.
    const RemainCase cases[] = {
        {60, 7, 1000, false}, {60, 4, 1000, true},  {60, 4, 1001, false}, {60, 5, 0, false},
        {50, 5, 0, true},     {50, 4, 2000, false}, {50, 4, 2001, true},  {20, 1, 0, false},
    };
    for (const RemainCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.cells << " cells, " << c.moves << " moves, score " << c.score);
        play.endBoard.GetGridNumber = [&c] { return c.cells; };
        // Either direction is accepted for a striped special, so several draws are made to catch a
        // result of the wrong kind.
        for (int draw = 0; draw < 8; ++draw) {
            const SkillType kind = play.GetRemainSkill(c.score, c.moves);
            if (c.striped)
                EXPECT_TRUE(kind == SkillType::H_SKILL || kind == SkillType::V_SKILL);
            else
                EXPECT_EQ(kind, SkillType::C_5_SKILL);
        }
    }
}

TEST_F(LevelEndTest, EachStarOfALevelPaysOneGoldOnce) {
    PassLevel& play = Won(Striped(3, 3), 0);
    const int start = Gold();
    struct Win {
        int stars;
        int paid;
    };
    // Only stars beyond the best result so far are paid. After one star, three stars pay 3 - 1 =
    // 2; repeating them pays nothing, and a later win with two takes nothing back. The sum is 3.
    const Win wins[] = {{0, 0}, {1, 1}, {1, 0}, {3, 2}, {3, 0}, {2, 0}};
    for (const Win& win : wins) {
        SCOPED_TRACE(win.stars);
        const int gold = Gold();
        LevelManager::iStarResult = win.stars;
        EXPECT_EQ(play.GoogleRewardGBForWin(), win.paid);
        EXPECT_EQ(Gold(), gold + win.paid);
    }
    EXPECT_EQ(Gold(), start + 3);
}

TEST_F(LevelEndTest, WithoutStarsNextComesAsTheStarsWouldStart) {
    for (int stars : {0, 3}) {
        SCOPED_TRACE(stars);
        // Each star count gets a new level, so the second case does not start with the first one's
        // result screen or gold.
        Engine::Reset();
        SetUp();
        PassLevel& play = Won(Striped(3, 3), 0);
        LevelManager::iStarResult = stars;
        play.PlayWinAnim();
        // At 1.45 s Exit is out in both cases, but Next is out only without stars. A second later,
        // at 2.45 s, the stars have landed and Next is there too.
        Engine::Advance(1.45);
        EXPECT_TRUE(play.ExitBtn->activeSelf());
        EXPECT_EQ(play.Next_Btn->activeSelf(), stars == 0);
        EXPECT_EQ(play.GbNumberText->text->text, stars == 0 ? "+0" : "+3");
        Engine::Advance(1.0);
        EXPECT_TRUE(play.Next_Btn->activeSelf());
    }
}

TEST_F(LevelEndTest, TheFreeGoldVideoPaysOncePerLevel) {
    PassLevel& play = Won(Striped(3, 3), 0);
    // Without stars the win itself pays nothing, so a change in gold can only come from the video.
    LevelManager::iStarResult = 0;
    play.PlayWinAnim();
    ASSERT_TRUE(Engine::AdvanceUntil([&] { return play.Next_Btn->activeSelf(); }, 5));
    ASSERT_TRUE(play.Free_Btn->activeSelf());
    const int gold = Gold();

    // With no video ready the press pays nothing and uses nothing up: the button still works once
    // one is ready.
    Ads::rewardedReady = false;
    play.OpenAdForWinUI();
    EXPECT_EQ(Gold(), gold);

    Ads::rewardedReady = true;
    play.OpenAdForWinUI();
    EXPECT_TRUE(Ads::IsShowing());
    EXPECT_EQ(Gold(), gold) << "paid once the video has been watched";
    Engine::Advance(Ads::kVideoSeconds + 0.05);
    EXPECT_EQ(Gold(), gold + 5);
    // The mark carries the level's number, which limits the payment to one for each level. Calling
    // the reward step again below finds it and pays nothing.
    EXPECT_EQ(DataManager::GetDBKey("DB_GoogleRewardFreeeBtn7", 0), 1);
    EXPECT_FALSE(play.Free_Btn->activeSelf());
    Engine::Advance(1.5);
    EXPECT_EQ(play.GbNumberText->text->text, "+ 5");

    play.ResAdForWinUI();
    EXPECT_EQ(Gold(), gold + 5);
}

// With no gold won and the video taken, the free-gold button stays away and Next moves over.
TEST_F(LevelEndTest, ALevelWithNothingLeftToPayHidesTheFreeGoldButton) {
    PassLevel& play = Won(Striped(3, 3), 0);
    // Marks the video of level 7 as already taken, before the result screen decides which buttons
    // to show.
    DataManager::SaveDBKey("DB_GoogleRewardFreeeBtn7", 1);
    LevelManager::iStarResult = 0;
    play.PlayWinAnim();
    // Read before Next appears, so the 150 found later is the shift made while the screen builds
    // up.
    const float x = play.Next_Btn->localPosition.x;
    ASSERT_TRUE(Engine::AdvanceUntil([&] { return play.Next_Btn->activeSelf(); }, 5));
    EXPECT_FALSE(play.Free_Btn->activeSelf());
    EXPECT_FLOAT_EQ(play.Next_Btn->localPosition.x, x + 150);
}

// `level` is the level passed, `booster` the number in the DB_SkillOpen_ key, and `order` the
// value expected in FreeDropsID. The last two differ: passing level 5 opens booster 4 as the
// second unlock.
struct UnlockCase {
    int level;
    int booster;
    int order;
};

TEST_F(LevelEndTest, PassingAnUnlockLevelUnlocksItsBoosterOnce) {
    const UnlockCase cases[] = {{3, 1, 1}, {5, 4, 2}, {8, 3, 3}, {11, 2, 4}, {14, 5, 5}};
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.level);
        Engine::Reset();
        SetUp();
        PassLevel& play = Won(Striped(3, 3), 0, c.level);
        const std::string flag = "DB_SkillOpen_" + std::to_string(c.booster);
        // Locks the booster first, so that the change from 1 to 0 is seen. The fallback of -1
        // below tells a stored 0 from a missing key.
        DataManager::SaveDBKey(flag, 1);
        UserManager::iNowPassLevelID = c.level;
        play.open_skill();
        EXPECT_EQ(DataManager::GetDBKey(flag, -1), 0);
        EXPECT_EQ(DataManager::FreeDropsID, c.order);
        // The result screen waits for the unlock panel's claim.
        ASSERT_NE(UnlookPanel::panel, nullptr);
        EXPECT_FALSE(play.bWinShown);
        UnlookPanel::panel->OnClaim_Btn();
        EXPECT_TRUE(play.bWinShown);
    }
    Engine::Reset();
    SetUp();
    // Level 4 unlocks nothing: the locked booster stays locked, no panel comes in between, and the
    // result screen shows at once.
    PassLevel& play = Won(Striped(3, 3), 0, 4);
    DataManager::SaveDBKey("DB_SkillOpen_1", 1);
    UserManager::iNowPassLevelID = 4;
    play.open_skill();
    EXPECT_EQ(DataManager::GetDBKey("DB_SkillOpen_1", -1), 1);
    EXPECT_EQ(DataManager::FreeDropsID, 0);
    EXPECT_TRUE(play.bWinShown);
}

// Exit, and the back key once Exit is shown, leave for the map.
TEST_F(LevelEndTest, TheBackKeyIsExitOnceExitIsShown) {
    PassLevel& play = Won(Striped(3, 3), 0);
    // Set so that leaving can be seen to clear it.
    LevelManager::bOpenNewLevel = true;
    LevelManager::iStarResult = 3;
    play.PlayWinAnim();
    // Exit is not shown yet, so this press must not change the scene.
    Input::BackKey();
    Engine::Step(2);
    EXPECT_NE(DataManager::ChangeSceneType, EnumSceneType::LevelScene);
    ASSERT_TRUE(Engine::AdvanceUntil([&] { return play.ExitBtn->activeSelf(); }, 5));
    // With three stars Next comes later than Exit, so the back key is tested while Exit is the
    // only way out.
    EXPECT_FALSE(play.Next_Btn->activeSelf());
    Input::BackKey();
    Engine::Step(2);
    EXPECT_EQ(DataManager::ChangeSceneType, EnumSceneType::LevelScene);
    EXPECT_FALSE(LevelManager::bOpenNewLevel);
}

TEST_F(LevelEndTest, TheInterstitialThrottleCountsPassedPlayersEveryTwoMinutes) {
    const std::string counter = "FB_inadsnum" + Util::GetNowTime_Day();
    // Level 10 is still below the limit and nothing is counted; 11 is the first that counts, and
    // it also stores the time that the next call is measured against.
    UserManager::iNowPassLevelID = 10;
    PassLevel::PlayWinInterstitial();
    EXPECT_EQ(DataManager::GetDBKey(counter, 0), 0);
    UserManager::iNowPassLevelID = 11;
    PassLevel::PlayWinInterstitial();
    EXPECT_EQ(DataManager::GetDBKey("DB_PayWinInterstitialLastTime", 0), kNow);
    EXPECT_EQ(DataManager::GetDBKey(counter, 0), 1);
    // 119 seconds after the last one is refused and 120 is accepted, so the limit itself counts as
    // long enough. The refused call leaves the counter at 1.
    WallClock::SetFixed(kNow + 119);
    PassLevel::PlayWinInterstitial();
    EXPECT_EQ(DataManager::GetDBKey(counter, 0), 1);
    WallClock::SetFixed(kNow + 120);
    PassLevel::PlayWinInterstitial();
    EXPECT_EQ(DataManager::GetDBKey(counter, 0), 2);
}

TEST_F(LevelEndTest, NextOnTheFirstLevelsGoesStraightToTheNextOne) {
    // Level 2 is early enough for Next to skip the map: the number goes up to 3 in both places
    // that hold it, and the scene changes to GameScene instead of LevelScene.
    PassLevel& play = Won(Striped(3, 3), 0, 2);
    play.NextBtnCallBack();
    EXPECT_EQ(DataManager::iSelectNowLv, 3);
    EXPECT_EQ(LevelManager::iLevelIndex, 3);
    EXPECT_EQ(UserManager::NowOverLevelOpenUI, 1);
    EXPECT_EQ(DataManager::GetDBKey("FB_successnum" + Util::GetNowTime_Day(), 0), 1);
    EXPECT_EQ(DataManager::GetDBKey("FB_Leveltype", std::string()), "normal");
    EXPECT_EQ(DataManager::ChangeSceneType, EnumSceneType::GameScene);
}

}  // namespace
