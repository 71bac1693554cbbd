#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardRest.h"
#include "board/PassLevelBoard.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Engine.h"
#include "play/Bubble.h"
#include "play/GamePanelUI.h"
#include "play/PassLevel.h"
#include "play/Sprite_cow.h"
#include "play/WolfUI.h"
#include "play/pandaSkill.h"
#include "tests/board/BoardFixture.h"
#include "ui/UI.h"
#include "ui/UIManager.h"
#include "ui/UIPanelType.h"

namespace {

// Long enough for any icon in flight to reach its counter.
constexpr double kLanding = 1.4;

// A quiet three by three board on ground that holds its pieces, of the kind and on the level
// number the case asks for.
class LevelKindsTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        LoadPieceTables();
        DataManager::initKeyCache();
    }

    void Start(LevelPicture level, int number = 6) {
        level.obj = {"A B C", "B C A", "A A C"};
        level.sub = {"W W W", "W W W", "W W W"};
        DataManager::iSelectNowLv = number;
        ASSERT_TRUE(Play(level));
        Engine::Step(2);
        ASSERT_TRUE(PassLevel::isStartGame);
    }

    static LevelPicture Kind(int type) {
        LevelPicture level;
        level.type = type;
        return level;
    }

    static PassLevel& Level() { return *PassLevel::action; }
    static void Remove(const std::string& key) {
        Level().RemoveTarget({}, 1, 1, key, nullptr, 0.1f);
    }
    static bool LosePanelOpen() {
        const std::vector<UIPanelType> open = UI::OpenPanelTypes();
        return std::find(open.begin(), open.end(), UIPanelType::Lose) != open.end();
    }
};

TEST_F(LevelKindsTest, TigerCountersCountRemovalsAndWin) {
    LevelPicture level = Kind(2);
    level.targets = {{"A", 2}};
    Start(level);
    ASSERT_NE(Level().Sprite_boss, nullptr);
    EXPECT_TRUE(Level().lSprite_cow.empty()) << "a tiger level has its boss, no animals";
    Remove("A");
    Remove("A");
    Engine::Advance(kLanding);
    EXPECT_EQ(Level().AllTargetBubbles[0]->value, 0);
    EXPECT_TRUE(PassLevel::isWinFlag);
}

// Each arrived piece takes a point of health; the bar drains toward it; health at or below 0
// wins, whatever the counters still say.
TEST_F(LevelKindsTest, WolfLosesAPointPerArrivedPieceAndIsBeatenAtZero) {
    LevelPicture level = Kind(3);
    level.wolfHp = 3;
    level.wolfbout = 4;
    level.wolftarget = {{"A", 2}, {"B", 5}};
    Start(level);
    ASSERT_NE(WolfUI::action, nullptr);
    Remove("A");
    Remove("B");
    EXPECT_EQ(Level().wolfHp, 3) << "counted when the icons reach the wolf's panel";
    Engine::Advance(kLanding + 1);
    EXPECT_EQ(Level().wolfHp, 1);
    EXPECT_EQ(WolfUI::static_fBlood, "33%");
    EXPECT_NEAR(WolfUI::action->wolfBlood->sprite->fillAmount, 1.0f / 3, 1e-3);
    EXPECT_FALSE(PassLevel::isWinFlag);
    Remove("A");
    Remove("C");  // no target of the wolf's
    Engine::Advance(kLanding);
    EXPECT_EQ(Level().wolfHp, 0);
    EXPECT_TRUE(PassLevel::isWinFlag);
    EXPECT_EQ(Level().AllTargetBubbles[1]->value, 4) << "the win does not wait for the counters";
}

TEST_F(LevelKindsTest, WolfActsOnceAtEveryBoutCount) {
    LevelPicture level = Kind(3);
    level.wolfHp = 5;
    level.wolfbout = 2;
    level.wolftarget = {{"A", 5}};
    Start(level);
    PassLevel& play = Level();
    std::vector<std::pair<std::string, int>> throws;
    play.boardThrowPieces = [&](const std::string& key, int count) {
        throws.emplace_back(key, count);
        return count;
    };
    for (int moves : {1, 2, 3, 4}) {
        PassLevel::iMoveCount = moves;
        // A swap made before the due wolf acts would skip its bout.
        EXPECT_EQ(BoardRest::IsIdle(), moves % 2 == 1) << moves;
        Engine::Advance(3);
        EXPECT_FALSE(PassLevel::isWolfSkill);
        EXPECT_TRUE(BoardRest::IsIdle());
    }
    using Throws = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(throws, (Throws{{"A", 5}, {"A", 5}})) << "at moves 2 and 4, once each";
    LevelManager::iNowMove = 0;
    PassLevel::iMoveCount = 6;
    Engine::Advance(3);
    EXPECT_EQ(throws.size(), 2u) << "no throw once the moves are gone";
}

// Only plain candies of other colours without a top item take a thrown piece, and never more
// of them than the count.
TEST_F(LevelKindsTest, TheWolfThrowsOntoFreeCellsOnly) {
    LevelPicture level = Kind(3);
    level.wolfHp = 1;
    level.wolfbout = 9;
    level.wolftarget = {{"A", 9}};
    level.top = {". . .", ". . .", ". . Z"};
    Start(level);
    Place({"A:1 G C", "B A A", "A C D"});
    // Free: C (2,2), B (1,0), C (0,1); D (0,2) is under a lock.
    EXPECT_EQ(PassLevelBoard::ThrowPieces("A", 9), 3);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"A G A", "A A A", "A A D"}));
    EXPECT_EQ(PassLevelBoard::ThrowPieces("X1", 2), 0) << "only plain colours are thrown";
}

TEST_F(LevelKindsTest, JamUnderALauncherTakesNothingOffTheFloor) {
    LevelPicture level = Kind(4);
    level.targets = {{"PDB", 9}};
    level.barrier = {"PDB . .", ". . .", ". . PDB"};
    Start(level);
    Place({"A B C", "B C A", "A A FSQ"});
    // Nine cells, the launcher's not counted, and of the two jam cells only the counted one.
    EXPECT_EQ(PassLevelBoard::FloorLeft(), 7);
}

TEST_F(LevelKindsTest, FloorCountBelowZeroStillWins) {
    LevelPicture level = Kind(4);
    level.targets = {{"PDB", 9}};
    Start(level);
    Level().boardFloorLeft = [] { return -2; };
    Remove("A");
    EXPECT_TRUE(PassLevel::isWinFlag);
}

// The loss waits for the animals to stand idle, but an animal that never does holds it no
// longer than two seconds; a level without animals does not wait.
TEST_F(LevelKindsTest, LossWaitsForTheAnimalsAtMostTwoSeconds) {
    struct Case {
        const char* name;
        std::vector<SpritePeopleType> people;
        std::string busy;  // the animal's "happy" loops or plays once (a piece arrived)
        double before, after;
    };
    const Case cases[] = {
        {"busy animal", {SpritePeopleType::cow}, "loop", 1.8, 2.2},
        {"cheering animal", {SpritePeopleType::cow}, "once", 0.3, 0.8},
        {"idle animal", {SpritePeopleType::cow}, "", 0, 0.1},
        {"no animals", {}, "", 0, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelPicture level;
        level.people = c.people;
        Start(level);
        Engine::Advance(1);  // the animals have walked in
        if (c.busy == "loop") Level().lSprite_cow[0]->Play("happy", true);
        if (c.busy == "once") Level().lSprite_cow[0]->FinishSpriteNumber();
        LevelManager::iNowMove = 0;
        LevelManager::bBuySetup = false;
        Level().PlayLoseAn(false);
        if (c.before > 0) {
            Engine::Advance(c.before);
            EXPECT_FALSE(LosePanelOpen());
        }
        Engine::Advance(c.after - c.before);
        EXPECT_TRUE(LosePanelOpen());
        TearDown();
        SetUp();
    }
}

TEST_F(LevelKindsTest, PandaShowsFromItsLessonLevelOn) {
    Start(LevelPicture{}, pandaSkill::kFirstLevel - 1);
    EXPECT_EQ(pandaSkill::action, nullptr);
    TearDown();
    SetUp();
    Start(LevelPicture{}, pandaSkill::kFirstLevel);
    EXPECT_NE(pandaSkill::action, nullptr);
}

// Points charge the panda up to the level's "iPandaScore", and the meter is ready within a
// second of the score that fills it; on the lesson's level the lesson fills it instead.
TEST_F(LevelKindsTest, PointsChargeThePandaAndTheMeterFollowsWithinASecond) {
    LevelPicture level;
    level.pandaScore = 5000;
    Start(level);
    pandaSkill& panda = *pandaSkill::action;
    LevelManager::AddScore(3000);
    Engine::Advance(1);
    EXPECT_FALSE(panda.skillReady);
    EXPECT_NEAR(panda.Scoreprogress->sprite->fillAmount, 0.6f, 1e-3);
    LevelManager::AddScore(3000);
    EXPECT_EQ(panda.iScore, 5000) << "the charge holds no more than the meter needs";
    Engine::Advance(1);
    EXPECT_TRUE(panda.skillReady);
    EXPECT_TRUE(panda.pandai_fxObj) << "the ready glow";
    panda.ResetScore();
    EXPECT_FALSE(panda.skillReady);
    EXPECT_FALSE(panda.pandai_fxObj);
    Engine::Advance(1);
    EXPECT_EQ(panda.Scoreprogress->sprite->fillAmount, 0);

    TearDown();
    SetUp();
    Start(level, pandaSkill::kFirstLevel);
    LevelManager::AddScore(9000);
    Engine::Advance(3);
    EXPECT_FALSE(pandaSkill::action->skillReady);
}

// A tap on the panda: ignored until it is ready or while the board takes no booster; a second
// tap before any swap switches the free swap off and keeps the charge.
TEST_F(LevelKindsTest, TapOnThePandaSwitchesItsFreeSwapOnAndOff) {
    LevelPicture level;
    level.pandaScore = 100;
    Start(level);
    GamePanelUI& hud = *GamePanelUI::action;
    hud.OpenpandaSkill();
    EXPECT_FALSE(DataManager::isPanda) << "not charged";
    LevelManager::AddScore(100);
    Engine::Advance(1);
    ASSERT_TRUE(pandaSkill::action->skillReady);

    LevelManager::iNowMove = 0;
    hud.OpenpandaSkill();
    EXPECT_FALSE(DataManager::isPanda) << "no moves left";
    LevelManager::iNowMove = 5;

    hud.OpenpandaSkill();
    EXPECT_TRUE(DataManager::isPanda);
    EXPECT_TRUE(DataManager::NowPanda);
    EXPECT_EQ(DataManager::iPandaCount, 0);
    EXPECT_TRUE(pandaSkill::action->_pandaiicon_fx_anim) << "the active effect";
    EXPECT_FALSE(hud.CheckUseSkill()) << "boosters and pause wait";
    hud.OpenpandaSkill();
    EXPECT_FALSE(DataManager::isPanda);
    EXPECT_FALSE(DataManager::NowPanda);
    EXPECT_TRUE(pandaSkill::action->skillReady);
    EXPECT_FALSE(pandaSkill::action->_pandaiicon_fx_anim);
}

}  // namespace
