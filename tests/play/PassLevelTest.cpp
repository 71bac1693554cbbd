#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/CandyObj.h"
#include "board/PassLevelBoard.h"
#include "board/RemoveControlle.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Analytics.h"
#include "platform/runtime/Engine.h"
#include "play/Bubble.h"
#include "play/GamePanelUI.h"
#include "play/PassLevel.h"
#include "profile/UserManager.h"
#include "tests/board/BoardFixture.h"
#include "ui/UI.h"
#include "ui/UIManager.h"
#include "ui/UIPanelType.h"

namespace {

// Long enough for any icon in flight to reach its counter: 0.1 s of pop and at most 6.3 / 5.2 s.
constexpr double kLanding = 1.4;

// A quiet three by three board with one move, on ground that holds its pieces, played for the given
// targets, with the game's own piece tables and a second collectable barrier "CO2" beside "CO1".
class PassLevelTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        LoadPieceTables();
        DataManager::dDataGameBarrier["CO2"] = {{"type", "2"}, {"gather", "Y"}};
        DataManager::initKeyCache();
    }

    void Start(const std::vector<LevelManager::LevelObject>& targets,
               const std::vector<std::string>& barrier = {}) {
        LevelPicture level;
        level.obj = {"A B C", "B C A", "A A C"};
        level.sub = {"W W W", "W W W", "W W W"};
        level.barrier = barrier;
        level.targets = targets;
        ASSERT_TRUE(Play(level));
        Engine::Step(2);
        ASSERT_TRUE(PassLevel::isStartGame);
    }

    static PassLevel& Level() { return *PassLevel::action; }
    static void Remove(const std::string& key) {
        Level().RemoveTarget({}, 1, 1, key, nullptr, 0.1f);
    }
    // The counters' values in target order, once the icons have landed.
    static std::vector<int> Values() {
        Engine::Advance(kLanding);
        std::vector<int> values;
        for (const Ref<Bubble>& counter : Level().AllTargetBubbles)
            values.push_back(counter->value);
        return values;
    }
};

struct CollectCase {
    const char* name;
    const char* removed;
    std::vector<int> after;  // counters CHO, ICE1, CO2, A
};

class CollectTest : public PassLevelTest, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(CollectTest, RemovedKeyCountsForTheCounterThatAcceptsIt) {
    Start({{"CHO", 5}, {"ICE1", 5}, {"CO2", 5}, {"A", 5}});
    Remove(GetParam().removed);
    EXPECT_EQ(Values(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CollectTest,
    ::testing::Values(CollectCase{"Chocolate", "CHO", {4, 5, 5, 5}},
                      CollectCase{"ChocolateZi", "CHO_ZI", {4, 5, 5, 5}},
                      CollectCase{"ChocolateLv", "CHO_LV", {4, 5, 5, 5}},
                      CollectCase{"ChocolateLan", "CHO_LAN", {4, 5, 5, 5}},
                      CollectCase{"ChocolateHuang", "CHO_HUANG", {4, 5, 5, 5}},
                      CollectCase{"ChocolateHong", "CHO_HONG", {4, 5, 5, 5}},
                      CollectCase{"ChocolateCheng", "CHO_CHENG", {4, 5, 5, 5}},
                      CollectCase{"AnyIceForAnIceTarget", "ICE4", {5, 4, 5, 5}},
                      CollectCase{"CookieForAGatheredBarrier", "CO1", {5, 5, 4, 5}},
                      CollectCase{"BarrierNotGathered", "PDB", {5, 5, 5, 5}},
                      CollectCase{"PlainCandy", "A", {5, 5, 5, 4}},
                      CollectCase{"NoTargetOfTheKey", "B", {5, 5, 5, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PassLevelTest, OnlyTheFirstOpenCounterOfTheKeyCounts) {
    Start({{"A", 2}, {"A", 3}});
    // Counted when the icon lands: three quick removals all go to the first counter.
    for (int i = 0; i < 3; ++i) Remove("A");
    EXPECT_EQ(Values(), (std::vector<int>{-1, 3}));
    Remove("A");
    EXPECT_EQ(Values(), (std::vector<int>{-1, 2}));
    EXPECT_FALSE(PassLevel::isWinFlag);
    EXPECT_EQ(BaseUIAnimation::flyCount, 0);
}

TEST_F(PassLevelTest, LastIconLandingWinsOnceAndGivesTheLifeBack) {
    Start({{"A", 1}, {"B", 1}});
    const int lives = UserManager::getPower();
    const int taken = UserManager::iAttemptLove;
    ASSERT_GE(taken, 1) << "the start took a life";
    Analytics::TakeRecorded();
    Remove("A");
    Remove("B");
    EXPECT_FALSE(PassLevel::isWinFlag) << "won before the icons landed";
    Engine::Advance(kLanding);
    EXPECT_TRUE(PassLevel::isWinFlag);
    EXPECT_EQ(UserManager::getPower(), lives + taken);
    Level().Win();
    EXPECT_EQ(UserManager::getPower(), lives + taken);
    EXPECT_EQ(
        Analytics::TakeRecorded(),
        std::vector<std::string>{"level " + std::to_string(LevelManager::iLevelIndex) + ": 2"});
    // Counting stops once the level is won.
    Remove("A");
    EXPECT_EQ(BaseUIAnimation::flyCount, 0);
}

TEST_F(PassLevelTest, WinWaitsForTheBannerOfTheMetTargets) {
    Start({{"A", 1}});
    Remove("A");
    Engine::Advance(kLanding);
    ASSERT_TRUE(PassLevel::isWinFlag);
    EXPECT_FALSE(LevelManager::isPlayTipWinUI);
    Engine::Advance(1.9);
    EXPECT_TRUE(LevelManager::isPlayTipWinUI);
}

// The floor left is the cells less those under a spreading barrier; every removal, whatever its
// key, recounts it and shows it on every counter.
TEST_F(PassLevelTest, FloorLevelRecountsTheFloorOnEveryRemoval) {
    Start({{"A", 9}, {"B", 9}}, {"PDB . .", ". . .", ". . PDB"});
    LevelManager::bDIBAN = true;
    Remove("C");
    EXPECT_EQ(Level().olddibancount, 7);
    EXPECT_EQ(Values(), (std::vector<int>{7, 7}));
    Remove("X1");
    EXPECT_EQ(Values(), (std::vector<int>{7, 7}));
    EXPECT_FALSE(PassLevel::isWinFlag);
}

TEST_F(PassLevelTest, FloorLevelIsWonWhenNoFloorIsLeft) {
    Start({{"A", 9}}, {"PDB PDB PDB", "PDB PDB PDB", "PDB PDB PDB"});
    LevelManager::bDIBAN = true;
    Remove("X1");
    EXPECT_EQ(Values(), (std::vector<int>{0}));
    EXPECT_TRUE(PassLevel::isWinFlag);
}

// A counted piece starts the cake supply: the refill gets a cake to release while none is on
// the board and the targets still need some, none while two are.
TEST_F(PassLevelTest, CountedPieceStartsTheCakeSupply) {
    Start({{"DG", 3}, {"A", 5}});
    RemoveControlle& board = *RemoveControlle::Controlle;
    Remove("A");
    Engine::Advance(0.15);
    EXPECT_EQ(board.addDangao, 1);

    Piece(0, 0)->InitCandyObj(0, 0, "DG", 0, "0");
    Piece(1, 1)->InitCandyObj(1, 1, "DG", 0, "0");
    Remove("A");
    Engine::Advance(0.15);
    EXPECT_EQ(board.addDangao, 0);
}

// The panels that come onto the stack as the game runs through Advance, in order.
class PanelLog {
  public:
    void Advance(double seconds) {
        for (long frames = Engine::FramesFor(seconds); frames > 0; --frames) {
            Engine::Step(1);
            Note();
        }
    }
    std::vector<std::string> Take() {
        Note();
        return std::exchange(opened, {});
    }

  private:
    void Note() {
        const std::vector<UIPanelType> now = UI::OpenPanelTypes();
        for (size_t i = 0; i < now.size(); ++i)
            if (i >= last.size() || last[i] != now[i]) opened.push_back(UIPanelTypeName(now[i]));
        last = now;
    }
    std::vector<UIPanelType> last = UI::OpenPanelTypes();
    std::vector<std::string> opened;
};

TEST_F(PassLevelTest, OutOfMovesOfferWaitsForTheIconsInFlight) {
    Start({{"A", 5}});
    PanelLog panels;
    Remove("A");
    LevelManager::iNowMove = 0;
    GamePanelUI::action->SetMovesText(0);
    panels.Advance(0.9);
    EXPECT_EQ(BaseUIAnimation::flyCount, 1);
    EXPECT_TRUE(panels.Take().empty()) << "offered while an icon was in flight";
    panels.Advance(0.8);
    EXPECT_EQ(panels.Take(), std::vector<std::string>{"LoseBuyStep"});
    EXPECT_TRUE(GamePanelUI::action->isOpenLoseBuyStep);
    // Shown again, the count does not offer twice.
    GamePanelUI::action->SetMovesText(0);
    panels.Advance(1);
    EXPECT_TRUE(panels.Take().empty());
    EXPECT_EQ(DataManager::LoseBuyStepCount, 1);
}

TEST_F(PassLevelTest, LastIconsMeetingTheTargetsOfferNoMoves) {
    Start({{"A", 1}});
    PanelLog panels;
    Remove("A");
    LevelManager::iNowMove = 0;
    GamePanelUI::action->SetMovesText(0);
    panels.Advance(2);
    EXPECT_TRUE(PassLevel::isWinFlag);
    EXPECT_EQ(panels.Take(), std::vector<std::string>{"TipWin"});
    EXPECT_EQ(DataManager::LoseBuyStepCount, 0);
}

TEST_F(PassLevelTest, DeclinedOfferOpensTheLosePanelOnceUnlessTheOfferIsStillDue) {
    Start({{"A", 5}});
    PanelLog panels;
    LevelManager::iNowMove = 0;
    LevelManager::bBuySetup = true;
    Level().OpenBuySetupUI();
    EXPECT_TRUE(Level().bOpenBuySetupUI);
    EXPECT_TRUE(DataManager::bLoseTip);
    EXPECT_TRUE(panels.Take().empty()) << "the offer's caller opens the panel";

    LevelManager::bBuySetup = false;
    Level().PlayLoseAn(false);
    // The level's animal is still walking in; the loss waits for it to stand.
    panels.Advance(1);
    EXPECT_EQ(panels.Take(), std::vector<std::string>{"Lose"});
    // Asked again once the panel is out of the way, it does not come back.
    UI::ClosePanel(false, false);
    Level().OpenBuySetupUI();
    EXPECT_TRUE(panels.Take().empty()) << "asked for twice";

    // Moves bought in between: nothing to lose.
    LevelManager::iNowMove = 5;
    Level().OpenBuySetupUI();
    EXPECT_FALSE(Level().bOpenBuySetupUI);
}

// The icon sets off from where the piece was drawn, or from its cell when no point is given,
// and ends on its counter.
TEST_F(PassLevelTest, IconFliesFromThePieceToItsCounter) {
    Start({{"A", 5}});
    const Vector3 drawn = Piece(2, 1)->render->position();
    Level().RemoveTarget(drawn, 2, 1, "A", Piece(2, 1)->gameObject, 0.1f);
    Level().RemoveTarget({}, 0, 2, "A", nullptr, 0.1f);
    GameObject* board = Level().CandyParent;
    std::vector<GameObject*> icons;
    for (GameObject* child : board->children())
        if (child->name == "GCandyIco") icons.push_back(child);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_NEAR(icons[0]->position().x, drawn.x, 1e-4);
    EXPECT_NEAR(icons[0]->position().y, drawn.y, 1e-4);
    const Vector3 cell = board->TransformPoint(DataManager::GetPositionByRowCol(0, 2));
    EXPECT_NEAR(icons[1]->position().x, cell.x, 1e-4);
    EXPECT_NEAR(icons[1]->position().y, cell.y, 1e-4);
    EXPECT_EQ(icons[0]->sprite->path, "Img/candy/A");

    Ref<GameObject> icon = icons[0];
    Vector3 last = icon->position();
    for (int frame = 0; icon && frame < 120; ++frame) {
        last = icon->position();
        Engine::Step(1);
    }
    EXPECT_FALSE(icon) << "the icon stays after landing";
    // Its last frame's place is at most one frame of flight (5.2 units a second) short.
    const Vector3 counter = Level().AllTargetBubbles[0]->gameObject->position();
    const double frameOfFlight = 5.2 / 60;
    EXPECT_NEAR(last.x, counter.x, frameOfFlight);
    EXPECT_NEAR(last.y, counter.y, frameOfFlight);
    Engine::Advance(kLanding);
    EXPECT_EQ(Level().AllTargetBubbles[0]->value, 3);
}

TEST_F(PassLevelTest, ThreeCountersSitAtTheirPlaces) {
    Start({{"A", 1}, {"B", 1}, {"C", 1}});
    std::vector<float> xs, slots;
    for (const Ref<Bubble>& counter : Level().AllTargetBubbles) {
        xs.push_back(counter->gameObject->localPosition.x);
        slots.push_back(counter->posx);
        EXPECT_FLOAT_EQ(counter->gameObject->localPosition.y, 0.38f);
    }
    EXPECT_EQ(xs, (std::vector<float>{-1.3f, -0.15f, 1}));
    EXPECT_EQ(slots, (std::vector<float>{-0.2f, 1, 2.2f}));
}

TEST_F(PassLevelTest, LoseLineNamesTheOneTargetStillOpen) {
    Start({{"B", 4}});
    Remove("B");
    Engine::Advance(kLanding);
    Level().CheckLoseType();
    EXPECT_TRUE(DataManager::bLoseTip);
    EXPECT_EQ(DataManager::iLoseTipCount1, 3);
    EXPECT_EQ(DataManager::iLoseTipCount2, "B");
}

TEST_F(PassLevelTest, JellyCountIsShownAndTheLastThreeAreReported) {
    Start({{"GD", 9}});
    Analytics::TakeRecorded();
    const std::string level = "level " + std::to_string(LevelManager::iLevelIndex) + ": ";
    for (int left : {5, 3, 3, 2, 1, 0}) Level().refreshTarget(left);
    EXPECT_EQ(Level().AllTargetBubbles[0]->value, 0);
    EXPECT_EQ(Analytics::TakeRecorded(),
              (std::vector<std::string>{level + "6_3", level + "6_2", level + "6_1"}));
}

TEST_F(PassLevelTest, TargetKindsAndIcons) {
    Start({{"A", 1}});
    EXPECT_EQ(PassLevel::getTargetObjType("A"), ObjType::CANDY);
    EXPECT_EQ(PassLevel::getTargetObjType("CO1"), ObjType::BARRIER);
    EXPECT_EQ(PassLevel::getTargetObjType("ICE1"), ObjType::ICE);
    EXPECT_EQ(PassLevel::getTargetObjType("X1"), ObjType::TOP);
    EXPECT_EQ(PassLevel::getTargetObjType("NOSUCH"), ObjType::NONE);
    EXPECT_EQ(PassLevel::getNewSprite("AF"), "Img/candy/A");
    EXPECT_EQ(PassLevel::getNewSprite("E"), "Img/candy/E");
    EXPECT_TRUE(Level().isTargetCandy(1));
    EXPECT_FALSE(Level().isTargetCandy(2));
    EXPECT_FALSE(Level().isTargetCandy(100));
    EXPECT_TRUE(Level().isTarget("A"));
    EXPECT_FALSE(Level().isTarget("B"));
}

}  // namespace
