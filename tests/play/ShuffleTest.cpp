#include <algorithm>
#include <map>

#include "board/BoardLayers.h"
#include "board/BoardRest.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/RemoveControlle.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Prefabs.h"
#include "play/CandyShuffleParent.h"
#include "play/PassLevel.h"
#include "tests/board/BoardFixture.h"
#include "ui/BasePanel.h"
#include "ui/UI.h"

namespace {

// The board tables of the fixture with the candy table's "shuffle" column: "AN" and "BN" are
// candies of a plain colour that a rearrangement leaves where they are.
const char* kGameObj =
    "pieces\n"
    "key,type,specialtype,remove,move,iscanmovedown,shuffle,shape,end\n"
    "A,1,,Y,Y,Y,Y,1,\nB,2,,Y,Y,Y,Y,1,\nC,3,,Y,Y,Y,Y,1,\nD,4,,Y,Y,Y,Y,1,\nE,5,,Y,Y,Y,Y,1,\n"
    "F,6,,Y,Y,Y,Y,1,\nG,100,100,Y,Y,Y,Y,1,\nAN,1,,Y,Y,Y,N,1,\nBN,2,,Y,Y,Y,N,1,\n"
    "STONE,30,,,,,,1,\n";

// Stands in for the Lose panel wherever the real one is not registered yet.
GameObject* StandInLosePanel(GameObject* parent) {
    GameObject* root = GameObject::Create("LosePanel", parent);
    root->AddComponent<BasePanel>();
    return root;
}

}  // namespace

class ShuffleTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        DataManager::dDataGameObj = DataManager::LoadData("", "GameObj", true, kGameObj);
        if (!Prefabs::Exists("Prefabs/UI/LosePanel"))
            Prefabs::Register("Prefabs/UI/LosePanel", StandInLosePanel);
    }

    // The game scene on a board of the picture's size where nothing falls, then the picture's
    // pieces as they stand in place of the first fill's.
    void Board(const std::vector<std::string>& picture) {
        LevelPicture level;
        level.obj.assign(picture.size(), Row(picture[0], "@"));
        level.sub.assign(picture.size(), Row(picture[0], "W"));
        ASSERT_TRUE(Play(level));
        Engine::Step(2);  // the board opens and level play starts
        Place(picture);
        // A new board for the match pass to check, as after a move.
        RemoveControlle::Controlle->CheckCheckStalemateGoIEnumerator = 0;
        play = PassLevel::action;
        ASSERT_TRUE(play);
        LevelManager::iNowMove = 10;
    }

    // A row as wide as `like`, every cell `cell`.
    static std::string Row(const std::string& like, const std::string& cell) {
        std::string row;
        for (size_t i = 0, n = std::count(like.begin(), like.end(), ' ') + 1; i < n; ++i)
            row += (i ? " " : "") + cell;
        return row;
    }

    // Lets the board's own check find the dead board and rearrange it.
    void Settle() {
        Engine::AdvanceUntil([] { return PassLevel::isRestChange; }, 2);
        Engine::AdvanceUntil([] { return !PassLevel::isRestChange || PassLevel::bShuffleLose; },
                             30);
        Engine::Advance(2);
    }

    static std::map<std::string, int> Pieces(const std::vector<std::string>& keys) {
        std::map<std::string, int> count;
        for (const std::string& row : keys)
            for (size_t at = 0; at < row.size();) {
                const size_t end = std::min(row.find(' ', at), row.size());
                const std::string key = row.substr(at, end - at);
                if (key != ".") ++count[key];
                at = end + 1;
            }
        return count;
    }

    static bool LosePanelAsked() {
        const auto open = UI::OpenPanelTypes();
        return std::find(open.begin(), open.end(), UIPanelType::Lose) != open.end();
    }

    RemoveControlle& Rules() { return *RemoveControlle::Controlle; }
    PassLevel* play = nullptr;
};

TEST_F(ShuffleTest, ADeadBoardIsDealtIntoOneWithAMoveAndTheSamePieces) {
    Board({"A B B A C", "C . . . B", "E B D D A", "D A E D B", "B D C E C"});
    const std::vector<std::string> before = Keys();
    ASSERT_TRUE(Rules().CheckStalemate(false, false, false).empty());

    Settle();

    EXPECT_FALSE(PassLevel::isRestChange);
    EXPECT_NE(Keys(), before);
    EXPECT_EQ(Pieces(Keys()), Pieces(before));
    EXPECT_EQ(Rules().CheckStalemate(false, false, false).size(), 3u);
    EXPECT_FALSE(Rules().CheckThreeRemove());
    // Every candy has landed in its own cell and is drawn with the other pieces again.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (CandyObj* piece = Piece(r, c)) {
                EXPECT_EQ(piece->Row(), r);
                EXPECT_EQ(piece->Col(), c);
                EXPECT_NEAR(piece->gameObject->localPosition.x, c * DataManager::CandySzie, 1e-4);
                EXPECT_NEAR(piece->gameObject->localPosition.y, r * DataManager::CandySzie, 1e-4);
                EXPECT_EQ(piece->render->sortingOrder, BoardLayers::kCandy);
            }
}

TEST_F(ShuffleTest, SpecialsFixedCandiesAndCandiesThatDoNotShuffleStayInPlace) {
    Board({"A:3 B C A", "AN D STONE B", "C E D BN", "B C A D"});
    const std::vector<CandyObj*> stay = {Piece(3, 0), Piece(2, 0), Piece(2, 2), Piece(1, 3)};
    const std::vector<std::string> before = Keys();
    Settle();
    EXPECT_NE(Keys(), before);
    EXPECT_EQ((std::vector<CandyObj*>{Piece(3, 0), Piece(2, 0), Piece(2, 2), Piece(1, 3)}), stay);
}

TEST_F(ShuffleTest, AfterAThousandDealsALineOfThreeIsAccepted) {
    // The three A are all that can move, so every deal lines them up; AN then has a move.
    Board({". . . AN", "A A A BN"});
    play->CandyShuffle(false, true);
    play->CandyDeal(false, false);
    EXPECT_FALSE(play->ReadCandyDeal(999));
    EXPECT_TRUE(play->ReadCandyDeal(1000));
}

TEST_F(ShuffleTest, ABoardOfColourBombsAndBlockersEndsOnTheLosePanel) {
    Board({"G:7 STONE G:7", "STONE G:7 STONE"});
    const std::vector<std::string> before = Keys();
    Settle();
    EXPECT_TRUE(LosePanelAsked());
    EXPECT_TRUE(PassLevel::isRestChange);
    EXPECT_TRUE(BoardRest::IsSettled() || !BoardRest::IsBuilt());
    EXPECT_EQ(Keys(), before);
}

TEST_F(ShuffleTest, CandiesNoDealCanHelpGoBackHomeAndTheLosePanelOpens) {
    // Three A with empty cells between them: no deal gives them a move.
    Board({"A . A . A"});
    Settle();
    EXPECT_TRUE(LosePanelAsked());
    EXPECT_TRUE(PassLevel::bShuffleLose);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"A . A . A"}));
    EXPECT_NEAR(Piece(0, 2)->gameObject->localPosition.x, 2 * DataManager::CandySzie, 1e-4);
}

TEST_F(ShuffleTest, WithNoMovesLeftTheBoosterDoesNotShuffle) {
    Board({"A B B A C", "C . . . B", "E B D D A", "D A E D B", "B D C E C"});
    const std::vector<std::string> before = Keys();
    LevelManager::iNowMove = 0;
    DataManager::bSkillIng = true;
    play->StartCheckStalemate(false);
    Engine::Advance(3);
    EXPECT_FALSE(PassLevel::isRestChange);
    EXPECT_FALSE(DataManager::bSkillIng);
    EXPECT_EQ(Keys(), before);
}

TEST_F(ShuffleTest, TheBoosterWaitsForTheMachineEveryTime) {
    Board({"A B B A C", "E C E E B", "E B D D A", "D A E D B", "B D C E C"});
    CandyShuffleParent& machine = *CandyShuffleParent::action;
    for (int use = 0; use < 2; ++use) {
        const std::vector<std::string> before = Keys();
        DataManager::bSkillIng = true;
        play->StartCheckStalemate(false);
        // The machine is still opening: nothing has left the board.
        Engine::Advance(0.3);
        EXPECT_FALSE(machine.candy_in) << "use " << use;
        EXPECT_EQ(Keys(), before) << "use " << use;
        // Open: the candies are in the machine until it has shaken them.
        Engine::AdvanceUntil([&] { return machine.candy_in; }, 2);
        Engine::Step();
        EXPECT_FALSE(machine.candy_out);
        EXPECT_TRUE(PassLevel::isRestChange);
        EXPECT_TRUE(DataManager::bSkillIng);
        Engine::AdvanceUntil([] { return !PassLevel::isRestChange; }, 10);
        EXPECT_TRUE(machine.candy_out);
        EXPECT_FALSE(DataManager::bSkillIng);
        EXPECT_EQ(Pieces(Keys()), Pieces(before));
        EXPECT_EQ(Rules().CheckStalemate(false, false, false).size(), 3u);
        Engine::Advance(2);
    }
}

TEST_F(ShuffleTest, ABoardThatIsNotStillIsLeftForALaterCheck) {
    Board({"A B B A C", "C . . . B", "E B D D A", "D A E D B", "B D C E C"});
    const std::vector<std::string> before = Keys();
    Piece(2, 2)->candy.isShake = true;
    play->StartCheckStalemate(true);
    EXPECT_FALSE(PassLevel::isRestChange);
    EXPECT_EQ(Keys(), before);
}

TEST_F(ShuffleTest, TheIdleTimerLooksForAHintEveryFiveSeconds) {
    Board({"A B B A C", "E C E E B", "E B D D A", "D A E D B", "B D C E C"});
    int checks = 0;
    play->shuffleBoard.CheckStalemateGoIEnumerator = [&checks](bool bshuffle) {
        EXPECT_FALSE(bshuffle);
        ++checks;
    };
    // The first check falls on a tick of the timer; from there the rhythm is exact.
    ASSERT_TRUE(Engine::AdvanceUntil([&checks] { return checks == 1; }, 5.2));
    Engine::Advance(5.05);
    EXPECT_EQ(checks, 1);
    Engine::Advance(0.1);
    EXPECT_EQ(checks, 2) << "a new hint every 5.1 s";
    // A reset starts the five seconds again.
    Engine::Advance(2.95);
    PassLevel::ResetNowbCheckTipTime();
    Engine::Advance(4.95);
    EXPECT_EQ(checks, 2);
    Engine::Advance(0.1);
    EXPECT_EQ(checks, 3);
    // While the board is rearranged the check comes 2 s later.
    PassLevel::isRestChange = true;
    Engine::Advance(5.1);
    EXPECT_EQ(checks, 3);
    PassLevel::isRestChange = false;
    Engine::Advance(1.9);
    EXPECT_EQ(checks, 3);
    Engine::Advance(0.1);
    EXPECT_EQ(checks, 4);
    // The timer ends with the attempt.
    PassLevel::isWinFlag = true;
    Engine::Advance(20);
    EXPECT_EQ(checks, 4);
}
