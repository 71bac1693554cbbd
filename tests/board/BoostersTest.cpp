/*
 * Plays small levels by simulated pointer input and stepped engine time, then compares the board,
 * the saved stock and the static booster flags with what a booster should leave. Most cases lay a
 * picture of keys, arm a booster with a stock of one, aim at a cell and let enough time pass for
 * the effect to end. The start-of-level cases load the scene themselves, because they depend on
 * what was chosen beforehand and on the moment each special arrives. A few cases call the
 * selection rules directly, with no board. Much of the state is static, so cases that loop over
 * several levels set or clear it for each round.
 */
#include <string>
#include <vector>

#include "board/BarrierObj.h"
#include "board/BoardGrid.h"
#include "board/CandySpawner.h"
#include "board/GameLogic.h"
#include "board/GameScene.h"
#include "board/LevelStartBoosters.h"
#include "board/SkillBg.h"
#include "board/SkillLevel.h"
#include "board/TopObj.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Analytics.h"
#include "platform/runtime/Animator.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Scenes.h"
#include "platform/runtime/Time.h"
#include "play/GamePanelUI.h"
#include "play/GameUI.h"
#include "play/PassLevel.h"
#include "tests/board/BoardFixture.h"

namespace {

// Of the game's pieces, with two that no level uses yet: "N9" of type 9 and "S7" of type 7.
void LoadPiecesWithTypes9And7() {
    std::string text = Resources::LoadText("Data/GameObj").value();
    // Without this line end the N9 row would run on from the last row of the text and be read as
    // part of it.
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += "N9,type nine,9,,N,Y,Y,Y,,N,Y,Y,Y,Y,Y,1,,\nS7,type seven,7,,N,Y,Y,Y,,N,Y,Y,Y,Y,Y,1,,\n";
    DataManager::dDataGameObj = DataManager::LoadData("", "GameObj", true, text);
}

std::vector<std::string> Ground(int height, int width) {
    std::string row;
    // The separator goes before each cell but the first, so a width of 3 gives "W W W" with no
    // trailing space.
    for (int col = 0; col < width; ++col) row += col ? " W" : "W";
    return std::vector<std::string>(height, row);
}

Vector3 ScreenOf(int row, int col) {
    // The grid position is local to CandyParent, so it goes through the parent's transform to
    // world space and then through the camera, because the pointer calls take screen coordinates.
    const Vector3 local = DataManager::GetPositionByRowCol(row, col);
    return Camera::main().WorldToScreenPoint(
        CandySpawner::spawn->CandyParent->TransformPoint(local));
}

}  // namespace

// Boards on ground that holds its pieces, so that only the booster changes them.
class BoostersTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        LoadPieceTables();
        // The extended piece table goes in last, so that loading the usual tables cannot replace
        // it.
        LoadPiecesWithTypes9And7();
    }

    // Takes the level by value because it overwrites the ground with one sized to the pieces. A
    // failed ASSERT_TRUE returns from this helper alone, so the calling case would still run on.
    void Start(LevelPicture level) {
        level.sub = Ground(static_cast<int>(level.obj.size()), Width(level));
        ASSERT_TRUE(Play(level));
        Engine::Advance(1);
    }
    static int Width(const LevelPicture& level) {
        int width = 0;
        // Counts the separators of the first row: "A B C D" has three spaces, hence width 4. Keys
        // may have several letters, so the length of the string would not do, and a double space
        // would count as one more column.
        for (char c : level.obj.front()) width += c == ' ';
        return width + 1;
    }

    // The finger held over `from` for a frame, then moved to `to` and let go there.
    static void Drag(int row, int col, int toRow, int toCol) {
        const Vector3 from = ScreenOf(row, col), to = ScreenOf(toRow, toCol);
        Input::PointerDown(from.x, from.y);
        // A frame passes after each pointer event, so that press, move and release are seen one at
        // a time and in this order.
        Engine::Step(1);
        Input::PointerMove(to.x, to.y);
        Engine::Step(1);
        Input::PointerUp(to.x, to.y);
        Engine::Step(1);
    }
    // A drag that ends where it began: the finger is pressed, held and released over the same
    // cell.
    static void Aim(int row, int col) { Drag(row, col, row, col); }

    static void Arm(Put_SkillType type, const char* stockKey) {
        // A stock of exactly one makes the outcome readable afterwards: 0 means the booster was
        // spent, 1 means it was given back or never used.
        DataManager::SaveDBKey(stockKey, 1);
        SkillLevel::action->Arm(type);
    }

    std::string TopKey(int row, int col) const {
        const TopObj* top = BoardGrid::Top(row, col);
        // An empty cell gives the same "." that the level pictures use, so a missing piece shows
        // up as a plain mismatch and not as a null access.
        return top ? top->top.Key : ".";
    }
    std::string BarrierKey(int row, int col) const {
        const BarrierObj* barrier = BoardGrid::Barrier(row, col);
        return barrier ? barrier->barrier.Key : ".";
    }
};

TEST_F(BoostersTest, TargetRuleByPieceAndBooster) {
    LevelPicture level;
    level.obj = {"A C_B G N9 S7 A", "B C D E F B", "E E F E D C"};
    level.top = {". . . . . X1", ". . . . . .", ". . . . . ."};
    Start(level);
    struct Case {
        int col;
        const char* what;
        bool spoonBrushShuffle;
        bool dropperCream;
    };
    // The last case is an ordinary A under the box X1, so it is the box and not the colour that
    // refuses it.
    const Case cases[] = {
        {0, "a plain colour", true, true},
        {1, "a colour-changing candy counts as its colour", true, true},
        {2, "a colour bomb", false, false},
        {3, "a type-9 piece", true, false},
        {4, "type 7 never", false, false},
        {5, "a candy under a box", false, false},
    };
    for (const Case& c : cases) {
        // Rows count from the bottom while pictures are written from the top, so the first of
        // three lines is row 2.
        const CandyObj* piece = Piece(2, c.col);
        for (Put_SkillType type :
             {Put_SkillType::skill_spoon, Put_SkillType::skill_brush, Put_SkillType::skill_xipai})
            EXPECT_EQ(SkillLevel::IsValidTarget(piece, type), c.spoonBrushShuffle) << c.what;
        for (Put_SkillType type : {Put_SkillType::skill_dropper, Put_SkillType::skill_cream})
            EXPECT_EQ(SkillLevel::IsValidTarget(piece, type), c.dropperCream) << c.what;
    }
}

TEST_F(BoostersTest, DropperOnAColourChangingCandyTakesEveryCandyOfItsColour) {
    LevelPicture level;
    level.obj = {"C A B C_B", "D C_B E A", "C B A D", "E E F E"};
    Start(level);
    Arm(Put_SkillType::skill_dropper, "skill_dropper");
    Aim(2, 1);
    Engine::Advance(4);
    // C_B goes by the part before the underscore. Aiming at the one in row 2 takes the two C and
    // both C_B, while the plain B at (3, 2) and at (1, 1) stay.
    EXPECT_EQ(Keys(), (std::vector<std::string>{". A B .", "D . E A", ". B A D", "E E F E"}));
    EXPECT_EQ(DataManager::GetDBKey("skill_dropper", -1), 0);
    EXPECT_FALSE(DataManager::bSkillIng);
    EXPECT_FALSE(SkillLevel::bskill_spoon_Switch);
}

TEST_F(BoostersTest, ReleaseOverEmptySpaceKeepsTheBoosterArmed) {
    LevelPicture level;
    level.obj = {"A B C D", "B . A C", "C A B D", "E E F E"};
    Start(level);
    Arm(Put_SkillType::skill_spoon, "skill_spoon");
    // Presses on the C at (1, 0) and lets go over the gap at (2, 1), so there is a valid target at
    // the press but none at the release.
    Drag(1, 0, 2, 1);
    Engine::Advance(1);
    EXPECT_TRUE(SkillLevel::action->bskill_spoon);
    EXPECT_TRUE(SkillLevel::bskill_spoon_Switch) << "the board stays closed to swaps";
    EXPECT_FALSE(SkillLevel::action->ClickMouse) << "the preview is hidden";
    EXPECT_FALSE(Piece(1, 0)->CellTips && Piece(1, 0)->CellTips->activeSelf());
    EXPECT_EQ(DataManager::GetDBKey("skill_spoon", -1), 1);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"A B C D", "B . A C", "C A B D", "E E F E"}));

    // No second Arm call: the booster that survived the missed release is the one used here, and
    // its stock now falls from 1 to 0.
    Aim(1, 0);
    Engine::Advance(3);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"A B C D", "B . A C", ". A B D", "E E F E"}));
    EXPECT_EQ(DataManager::GetDBKey("skill_spoon", -1), 0);
}

TEST_F(BoostersTest, BrushLowersAPipeLockAndLeavesThePipe) {
    LevelPicture level;
    // The sweep reaches the pipe first; the removal beside it then finds the lock just lowered.
    level.obj = {"A B C D D E D", "bgs9 B A C B A C", "C A B D C B A", "F C A B A C B"};
    level.top = {". . . . . . .", "bgdj2 . . . . . .", ". . . . . . .", ". . . . . . ."};
    Start(level);
    Arm(Put_SkillType::skill_brush, "skill_brush");
    // The brush clears the whole row and column through the aimed cell, here row 2 and column 2,
    // so the pipe at (2, 0) lies at the end of its sweep.
    Aim(2, 2);
    Engine::Advance(4);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"A B . D D E D", "bgs9 . . . . . .",
                                                "C A . D C B A", "F C . B A C B"}));
    // The lock goes from 2 to 1 and no further, although both the sweep and the removal next to it
    // reach the pipe.
    EXPECT_EQ(TopKey(2, 0), "bgdj1");
}

TEST_F(BoostersTest, BrushOnASpreadingBarrierLaysItUnderEveryPieceItTakes) {
    LevelPicture level;
    level.obj = {"A B C D A", "B C A C B", "C A B D C", "F E E D E"};
    level.barrier = {". . . . .", "PDB . . . .", ". . . . .", ". . . . ."};
    Start(level);
    Arm(Put_SkillType::skill_brush, "skill_brush");
    // The aimed B stands on the one PDB of the board, which is what makes the brush carry that
    // barrier along.
    Aim(2, 0);
    Engine::Advance(4);
    EXPECT_EQ(Keys(),
              (std::vector<std::string>{". B C D A", ". . . . .", ". A B D C", ". E E D E"}));
    // Five cells of row 2 and four of column 0 share the aimed one, which makes eight. The cell
    // (3, 1) checked afterwards lies beside this cross and must stay bare.
    for (auto [row, col] :
         {std::pair{3, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {1, 0}, {0, 0}})
        EXPECT_EQ(BarrierKey(row, col), "PDB") << row << "," << col;
    EXPECT_EQ(BarrierKey(3, 1), ".");
}

TEST_F(BoostersTest, PressOnTheBoostersOwnIconCancelsWithoutSpending) {
    LevelPicture level;
    level.obj = {"A B C D", "B C A C", "C A B D", "E E F E"};
    Start(level);
    Arm(Put_SkillType::skill_cream, "skill_cream");
    ASSERT_TRUE(SkillLevel::action->skillBg);
    const Vector3 icon =
        Camera::main().WorldToScreenPoint(SkillLevel::action->skillBg->icon->position());
    Input::PointerDown(icon.x, icon.y);
    Engine::Step(1);
    Input::PointerUp(icon.x, icon.y);
    // Three frames are few enough to catch the button while its press animation still holds the
    // scale away from 1. The flags are read a second later, when the cancel has gone through.
    Engine::Step(3);
    const GameObject* button = GamePanelUI::action->SkillBtns[4];
    EXPECT_NE(button->localScale.x, 1.0f) << "the cream's own button plays its press";
    Engine::Advance(1);
    EXPECT_FALSE(SkillLevel::action->bskill_spoon);
    EXPECT_FALSE(SkillLevel::bskill_spoon_Switch);
    EXPECT_EQ(DataManager::GetDBKey("skill_cream", -1), 1);
}

TEST_F(BoostersTest, TheArmedBoostersHelpLeavesTheBoardsBottomRowFree) {
    LevelPicture level;
    level.obj.assign(9, "@ @ @ @ @ @ @ @ @");
    Start(level);
    Arm(Put_SkillType::skill_spoon, "skill_spoon");
    ASSERT_TRUE(SkillLevel::action->skillBg);
    const GameObject* remark = SkillLevel::action->skillBg->remark;
    ASSERT_TRUE(remark->activeInHierarchy());
    const float row0 = Piece(0, 0)->gameObject->position().y;
    // The lower edge of the board lies half a row below the centre of row 0. With row 0 at -4 and
    // row 1 at -3, that is -4 - 1 / 2 = -4.5.
    const float bottom = row0 - (Piece(1, 0)->gameObject->position().y - row0) / 2;
    // Half the height of one line of text, since the position checked below is taken as its
    // middle. A font size of 40 at 0.01 units per pixel would give 0.2.
    const float halfText = remark->text->fontSize * remark->text->unitsPerPixel / 2;
    EXPECT_LT(remark->position().y + halfText, bottom);
    EXPECT_GT(remark->position().y - halfText, -Camera::main().orthographicSize)
        << "and stays on the screen";
}

TEST(CreamTest, DrawBands) {
    // Both ends of each band are tried, since a shifted limit shows there first: 1 to 24 gives
    // H_SKILL, 25 to 49 V_SKILL, 50 to 79 L_SKILL and 80 to 99 T_SKILL.
    const std::pair<int, SkillType> cases[] = {
        {1, SkillType::H_SKILL},  {24, SkillType::H_SKILL}, {25, SkillType::V_SKILL},
        {49, SkillType::V_SKILL}, {50, SkillType::L_SKILL}, {79, SkillType::L_SKILL},
        {80, SkillType::T_SKILL}, {99, SkillType::T_SKILL},
    };
    for (auto [r, kind] : cases) EXPECT_EQ(SkillLevel::CreamKind(r), kind) << r;
}

// The cells the start-of-level specials land on.
class StartBoostersTest : public BoostersTest {};

TEST_F(StartBoostersTest, PairedListIsTheFirstSpecialsNeighboursInOrder) {
    LevelPicture level;
    level.obj = {"A B C D", "B C A D", "C A F B", "E E F E"};
    level.top = {". . . .", ". . X1 .", ". . . .", ". . . ."};
    Start(level);
    // Stands in for a first special already placed on the C of the second picture line, which is
    // row 2, column 1.
    DataManager::SkillRow = 2;
    DataManager::SkillCol = 1;
    // Up, down, right, left; the boxed cell to the right does not qualify.
    EXPECT_EQ(LevelStartBoosters::PairedList(),
              (std::vector<LevelStartBoosters::Cell>{{3, 1}, {1, 1}, {2, 0}}));
    // A row of -1 means that no first special is on record, and PairedList then offers single
    // cells that have a qualifying neighbour. Sixteen cells less two F and one boxed cell leave
    // thirteen.
    DataManager::SkillRow = -1;
    // Rows from 0; colour 6 ("F") and the boxed cell do not qualify.
    const std::vector<LevelStartBoosters::Cell> single{{0, 0}, {0, 1}, {0, 3}, {1, 0}, {1, 1},
                                                       {1, 3}, {2, 0}, {2, 1}, {2, 3}, {3, 0},
                                                       {3, 1}, {3, 2}, {3, 3}};
    EXPECT_EQ(LevelStartBoosters::SingleList(), single);
    EXPECT_EQ(LevelStartBoosters::PairedList(), single) << "every one has a qualifying neighbour";
}

TEST(StartBoostersDrawTest, LastCellIsNeverDrawnFromTwoOrMore) {
    for (int seed = 1; seed <= 50; ++seed) {
        Random::Seed(seed);
        EXPECT_EQ(LevelStartBoosters::DrawIndex(1), 0);
        // With two cells index 0 is all that can come out, and with five the draw runs from 0 to
        // 3. A list of one is the exception, where the last cell is also the first. Fifty seeds
        // are tried because a single draw could miss the top index by chance.
        EXPECT_EQ(LevelStartBoosters::DrawIndex(2), 0);
        const int p = LevelStartBoosters::DrawIndex(5);
        EXPECT_GE(p, 0);
        EXPECT_LE(p, 3);
    }
}

TEST(StartBoostersWindowTest, BoostersAndPauseWaitForTheChosenOnes) {
    struct Case {
        bool play1, play2, play3, retry1;
        float seconds;
    };
    // The wait grows with what was chosen, from half a second for nothing to 9.5 s for all three
    // play boosters. ChosenBoostersArriveInTurnAndHoldTheBoardBack sees that same 9.5 s on a
    // running board.
    const Case cases[] = {
        {false, false, false, false, 0.5f},
        {true, true, true, false, 9.5f},
        {false, false, true, true, 4.5f},
    };
    for (const Case& c : cases) {
        DataManager::bSelectPlaySkill1 = c.play1;
        DataManager::bSelectPlaySkill2 = c.play2;
        DataManager::bSelectPlaySkill3 = c.play3;
        DataManager::bRetrySkill1 = c.retry1;
        EXPECT_FLOAT_EQ(LevelStartBoosters::PlayGameSkillTime(), c.seconds);
    }
    // This case has no fixture to reset the statics, so the flags are cleared by hand. Left set,
    // they would count as chosen boosters for a level started later.
    DataManager::bSelectPlaySkill1 = DataManager::bSelectPlaySkill2 = false;
    DataManager::bSelectPlaySkill3 = DataManager::bRetrySkill1 = false;
}

TEST_F(BoostersTest, EachBoosterReportsItsEventSpendsOneAndLetsTheBoardGo) {
    struct Case {
        Put_SkillType type;
        const char* stock;
        const char* event;
    };
    const Case cases[] = {
        {Put_SkillType::skill_spoon, "skill_spoon", "Level:BuySpoon:Level_4"},
        {Put_SkillType::skill_dropper, "skill_dropper", "Level:BuyDropper:Level_4"},
        {Put_SkillType::skill_brush, "skill_brush", "Level:BuyBrush:Level_4"},
        {Put_SkillType::skill_xipai, "skill_xipai", "Level:BuyRefresh:Level_4"},
        {Put_SkillType::skill_cream, "skill_cream", "Level:BuyPaint:Level_4"},
    };
    for (const Case& c : cases) {
        // Set before each start, because the level number is part of the event name expected
        // below.
        DataManager::iSelectNowLv = 4;
        LevelPicture level;
        level.obj = {"A B C D", "B C A C", "C A B D", "E E F E"};
        Start(level);
        // Empties the recorder of whatever the level start reported, so that the comparison after
        // the move can demand exactly one event.
        Analytics::TakeRecorded();
        Arm(c.type, c.stock);
        Aim(1, 0);
        Engine::Advance(6);
        EXPECT_EQ(Analytics::TakeRecorded(), std::vector<std::string>{c.event}) << c.stock;
        EXPECT_EQ(DataManager::GetDBKey(c.stock, -1), 0) << c.stock;
        // The booster types count from 1 and the badges from 0, so type 1 has badge 0. A badge
        // whose stock has run out shows "+" in place of a number.
        const GameObject* badge = GamePanelUI::action->SkillBadges[static_cast<int>(c.type) - 1];
        EXPECT_EQ(badge->Find("Text")->text->text, "+") << "the badge follows: " << c.stock;
        EXPECT_FALSE(DataManager::bSkillIng) << c.stock;
        EXPECT_FALSE(SkillLevel::bskill_spoon_Switch) << c.stock;
        EXPECT_FALSE(SkillLevel::action->bskill_spoon) << c.stock;
    }
}

// The HUD opens with the level; the chosen boosters then arrive one after another.
TEST_F(StartBoostersTest, ChosenBoostersArriveInTurnAndHoldTheBoardBack) {
    for (const char* key : {"skill_play1", "skill_play2", "skill_play3"})
        DataManager::SaveDBKey(key, 1);
    DataManager::bSelectPlaySkill1 = DataManager::bSelectPlaySkill2 = true;
    DataManager::bSelectPlaySkill3 = true;
    LevelPicture level;
    level.obj = {"A B C D", "B C A C", "C A B D", "E E F E"};
    level.sub = Ground(4, 4);
    Random::Seed(1);
    // The scene is loaded directly because Start lets a second pass after loading, while the times
    // below are measured from one frame after the load.
    GameLogic::sGivenLevelText = level.Json();
    Scenes::LoadNow(GameScene::kName);
    Engine::Step(1);
    const double start = Time::time;
    Audio::SetRecording(true);
    Audio::TakeRecorded();
    // Runs the engine up to `at` seconds after the start and tells whether the sound was played
    // since the previous call. Taking the records empties them, so calls must come in rising order
    // of time and each judges its own window: false at 3.95 and true at 4.05 place the sound
    // between the two.
    auto heardBy = [start](double at, const char* sound) {
        Engine::Advance(start + at - Time::time);
        for (const std::string& name : Audio::TakeRecorded())
            if (name == sound) return true;
        return false;
    };
    EXPECT_FALSE(heardBy(3.95, "ui_add_5moves"));
    EXPECT_TRUE(heardBy(4.05, "ui_add_5moves")) << "the five moves at 4 s";
    EXPECT_TRUE(heardBy(4.15, "ui_add_shill_c")) << "the colour bomb at 4.1 s";
    // The result is ignored here: the call moves time forward and throws away the sounds heard on
    // the way.
    heardBy(4.6, "");
    const GameObject* badge = GamePanelUI::action->AddMove5;
    EXPECT_TRUE(badge->activeInHierarchy());
    // The width in world units is the sprite's own width times the scale of all its parents, so a
    // badge that is active but shrunk to almost nothing fails.
    EXPECT_GT(badge->sprite->size.x * badge->lossyScale().x, 0.5f) << "big enough to see";
    EXPECT_FALSE(heardBy(6.05, "ui_add_shill"));
    EXPECT_TRUE(heardBy(6.15, "ui_add_shill")) << "the striped candy at 6.1 s";
    heardBy(9.4, "");
    // Readings at 9.4 s and 9.6 s enclose the end of the wait without depending on the exact
    // frame.
    EXPECT_TRUE(DataManager::bplayGameSkill);
    heardBy(9.6, "");
    EXPECT_FALSE(DataManager::bplayGameSkill) << "boosters and pause wait 9.5 s";
    EXPECT_EQ(LevelManager::iNowMove, 25);
    for (const char* key : {"skill_play1", "skill_play2", "skill_play3"})
        EXPECT_EQ(DataManager::GetDBKey(key, -1), 0) << key;
    int specials = 0;
    // The picture lays plain candies, so both specials counted here came from the chosen boosters.
    BoardGrid::ForEachPiece(
        [&](CandyObj* piece) { specials += piece->candy.skillType != SkillType::NONE; });
    EXPECT_EQ(specials, 2);
}

TEST_F(BoostersTest, ToolsWithoutTheirAnimationRowStillActAndLetTheBoardGo) {
    // A table with a header and no rows leaves each tool without a duration or events, so nothing
    // in the animation can trigger the effect or end it.
    SkeletonAnimation::LoadTable("animations\nkey,duration,events,\n");
    for (auto [type, stock] : {std::pair{Put_SkillType::skill_spoon, "skill_spoon"},
                               {Put_SkillType::skill_dropper, "skill_dropper"},
                               {Put_SkillType::skill_cream, "skill_cream"}}) {
        LevelPicture level;
        level.obj = {"A B C D", "B C A C", "C A B D", "E E F E"};
        Start(level);
        Arm(type, stock);
        Aim(1, 0);
        Engine::Advance(6);
        const CandyObj* aimed = Piece(1, 0);
        // The spoon and the dropper remove the aimed candy, while the cream keeps it and makes it
        // special. Either outcome proves that the tool acted.
        EXPECT_TRUE(!aimed || aimed->candy.skillType != SkillType::NONE)
            << stock << " acted on the candy";
        EXPECT_FALSE(DataManager::bSkillIng) << stock;
    }
    // The table is shared beyond this case, so the real one is put back for those that follow.
    SkeletonAnimation::LoadTable(Resources::LoadText("Data/Animation").value());
}

TEST_F(BoostersTest, ALevelWonOrLostUnderAnArmedBoosterTakesItBackUnspent) {
    for (const bool won : {true, false}) {
        LevelPicture level;
        level.obj = {"A B C D", "B C A C", "C A B D", "E E F E"};
        Start(level);
        Arm(Put_SkillType::skill_spoon, "skill_spoon");
        ASSERT_TRUE(SkillLevel::action->bskill_spoon);
        // The end is brought about directly, by the win flag or by running out of moves, while the
        // booster is still armed and nothing has been aimed.
        if (won)
            PassLevel::isWinFlag = true;
        else
            LevelManager::iNowMove = 0;
        Engine::Advance(1);
        EXPECT_FALSE(SkillLevel::action->bskill_spoon) << won;
        EXPECT_FALSE(SkillLevel::bskill_spoon_Switch) << "the board is let go " << won;
        EXPECT_FALSE(SkillLevel::action->skillBg->gameObject->activeSelf()) << "mask gone " << won;
        EXPECT_FALSE(GameUI::action->SkillMaskBg->activeSelf()) << won;
        // Aims as a player might after the end. The candy must survive and the stock stay at 1,
        // which shows that the booster was really withdrawn and not merely hidden.
        Aim(1, 0);
        Engine::Advance(3);
        EXPECT_TRUE(Piece(1, 0)) << "nothing aimed after the end " << won;
        EXPECT_EQ(DataManager::GetDBKey("skill_spoon", -1), 1) << won;
        // Clears the win so that the second round starts from an undecided level.
        PassLevel::isWinFlag = false;
    }
}

// Sixth colours and colour bombs on all but `open` of the cells leave the start-of-level specials
// that few cells.
TEST_F(StartBoostersTest, TooFewCellsForTheSpecialsSkipsThemAndTakesNoStock) {
    struct Case {
        int open;
        bool stripedLands;
    };
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        for (const char* key : {"skill_play2", "skill_play3"}) DataManager::SaveDBKey(key, 1);
        // The choices are set anew in each round, because the level start consumes them and the
        // fixture does not run between rounds. Setting the first special's cell to -1 likewise
        // keeps round two from pairing with a place left by round one.
        DataManager::bSelectPlaySkill2 = DataManager::bSelectPlaySkill3 = true;
        DataManager::bRetrySkill1 = DataManager::bRetrySkill2 = true;
        DataManager::bRetryAdd2Skill = true;
        DataManager::SkillRow = DataManager::SkillCol = -1;
        LevelPicture level;
        level.obj = {"F G F G", "G F G F", "F G F G", "G F G F"};
        // Replaces the top left F, cell (3, 0), with an A, the one candy on the board that can
        // take a special.
        if (c.open) level.obj[0] = "A G F G";
        level.sub = Ground(4, 4);
        Random::Seed(1);
        GameLogic::sGivenLevelText = level.Json();
        Scenes::LoadNow(GameScene::kName);
        Engine::Advance(1);
        // Read after one second, before the specials land, since a special placed on the A would
        // change the list.
        EXPECT_EQ(LevelStartBoosters::SingleList().size(), static_cast<size_t>(c.open));
        Engine::Advance(11);
        EXPECT_FALSE(DataManager::bplayGameSkill) << c.open;
        // The choices are used up even when nothing could be placed, so a skipped special does not
        // carry over into the next level.
        EXPECT_FALSE(DataManager::bSelectPlaySkill2 || DataManager::bSelectPlaySkill3 ||
                     DataManager::bRetrySkill1 || DataManager::bRetrySkill2)
            << c.open;
        int specials = 0;
        BoardGrid::ForEachPiece(
            [&](CandyObj* piece) { specials += piece->candy.skillType != SkillType::NONE; });
        // The eight G of the picture are not counted, as the expected 0 of the first round shows.
        // In the second round one special takes the A and the others find no cell left.
        EXPECT_EQ(specials, c.stripedLands ? 1 : 0) << c.open;
        EXPECT_EQ(DataManager::GetDBKey("skill_play2", -1), c.stripedLands ? 0 : 1) << c.open;
        // The A has a G to its right and a G below, neither of which qualifies, so there is no
        // pair and the stock of skill_play3 stays at 1. The stock of skill_play2 drops to 0 only
        // in the round where its special lands.
        EXPECT_EQ(DataManager::GetDBKey("skill_play3", -1), 1) << "no pair for the bomb " << c.open;
    }
    // This flag is not among those checked as cleared by the level start, so the case takes it
    // back itself.
    DataManager::bRetryAdd2Skill = false;
}
