/*
 * Puts each board case on a fresh engine, profile and set of tables, and gives it ways to build a
 * board and read it back. SetUp must run first, because it loads the tables and registers the
 * scene that Play and Prepare then load by name. Play lets the scene start itself, while Prepare
 * runs two build steps by hand and leaves the pieces to the case. Plan and Place write straight
 * into the arrays of CandySpawner. Pictures list the top row first and the spawner counts rows
 * from the bottom, so each crossing between the two turns the row order round.
 */
#include "tests/board/BoardFixture.h"

#include <sstream>

#include "board/CandySpawner.h"
#include "board/GameLogic.h"
#include "board/GameScene.h"
#include "board/GameStatics.h"
#include "board/GribSpawner.h"
#include "board/TopSpawner.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scenes.h"
#include "play/PassLevel.h"
#include "play/ReadyGoPanel.h"
#include "ui/SceneManager.h"

namespace {

// The board tables of the tests: the keys the cases use, with only the columns the build and the
// fill read. Line 0 is free text; header and rows end with a field that is not read.
const char* kGameObj =
    "pieces\n"
    "key,type,specialtype,remove,move,iscanmovedown,shape,end\n"
    "A,1,,Y,Y,Y,1,\nB,2,,Y,Y,Y,1,\nC,3,,Y,Y,Y,1,\nD,4,,Y,Y,Y,1,\nE,5,,Y,Y,Y,1,\n"
    "F,6,,Y,Y,Y,1,\nG,100,100,Y,Y,Y,1,\n"
    "A_B,47,300,Y,Y,Y,1,\nB_B,48,300,Y,Y,Y,1,\nC_B,49,300,Y,Y,Y,1,\nD_B,50,300,Y,Y,Y,1,\n"
    "E_B,51,300,Y,Y,Y,1,\nF_B,52,300,Y,Y,Y,1,\n"
    "STONE,30,,,,,1,\n";
// W sets neither flag, so a test that lays it under its pieces gets ground without the move-down
// flag; N is the one key marked as null, a hole.
const char* kGameSub =
    "grounds\n"
    "key,isnull,ismovedown,end\n"
    "X,,Y,\nN,Y,,\nK,,Y,\nW,,,\nE,,Y,\n";
const char* kGameTop =
    "tops\n"
    "key,type,downmove,downremove,iseffect,isground,end\n"
    "SZ1,1,Y,Y,,,\nSZ2,2,Y,Y,,,\nSZ3,3,Y,Y,,,\nSZ4,4,Y,Y,,,\nSZB,5,Y,Y,,,\n"
    "Z,6,,,Y,,\nX1,7,,,Y,Y,\nS,8,Y,Y,,,\n";
const char* kGameBarrier =
    "barriers\n"
    "key,type,iseffect,nextlevel,end\n"
    "PDB,1,,,\n";
const char* kGameTransfer =
    "belts\n"
    "key,function,resType,end\n"
    "LVUD,2,1,\n";
const char* kIce =
    "ice creams\n"
    "key,resType,shape,direction,type,end\n"
    "ICE4,4,4,0,1,\n";

// Here the table text is handed in with the third argument true; LoadPieceTables passes false and
// an empty text to get the game's own tables.
void LoadBoardTables() {
    DataManager::dDataGameObj = DataManager::LoadData("", "GameObj", true, kGameObj);
    DataManager::dDataGameSub = DataManager::LoadData("", "GameSub", true, kGameSub);
    DataManager::dDataGameTop = DataManager::LoadData("", "GameTop", true, kGameTop);
    DataManager::dDataGameBarrier = DataManager::LoadData("", "GameBarrier", true, kGameBarrier);
    DataManager::dDataGameTransfer = DataManager::LoadData("", "GameTransfer", true, kGameTransfer);
    DataManager::dDataIce = DataManager::LoadData("", "Ice", true, kIce);
}

// Cells part at whitespace and a run of spaces counts as one, so an empty cell cannot be written
// as a gap; that is why pictures need "." for it.
std::vector<std::string> Split(const std::string& row) {
    std::istringstream in(row);
    std::vector<std::string> cells;
    for (std::string cell; in >> cell;) cells.push_back(cell);
    return cells;
}

}  // namespace

void BoardTest::SetUp() {
    Engine::Reset();
    GameStatics::Reset();
    // A profile of each test's own: test programs run side by side, and what one stores (a
    // level's losses) would change another's board.
    KeyValueStore::Open(":memory:");
    LoadBoardTables();
    SceneManager::InitSceneInfo();
    GameScene::Register();
}

void BoardTest::TearDown() {
    Engine::Reset();
    KeyValueStore::Close();
}

// Seeding comes before the scene load, so that draws made while the level is built repeat from run
// to run. The result is false if the board is not ready within one second of engine time.
bool BoardTest::Play(const LevelPicture& level, unsigned seed) {
    Random::Seed(seed);
    GameLogic::sGivenLevelText = level.Json();
    Scenes::LoadNow(GameScene::kName);
    if (!Engine::AdvanceUntil([] { return GameLogic::action && GameLogic::action->GameReday; },
                              1.0))
        return false;
    // The board's rules are the subject here, not the opening panel's second: the ready board
    // goes now as it would after its second, and takes its timer with it, and the half second
    // that holds boosters back at the start is over with it.
    if (ReadyGoPanel::panel) ReadyGoPanel::panel->Close();
    PassLevel::isLevelStart = true;
    DataManager::bplayGameSkill = false;
    return true;
}

// Replaces four of the tables SetUp loaded; the ground and belt tables stay the short ones from
// the top.
void BoardTest::LoadPieceTables() {
    for (auto [table, name] : {std::pair{&DataManager::dDataGameObj, "GameObj"},
                               {&DataManager::dDataGameTop, "GameTop"},
                               {&DataManager::dDataGameBarrier, "GameBarrier"},
                               {&DataManager::dDataIce, "Ice"}})
        *table = DataManager::LoadData("", name, false, "");
}

// The level data must be in LevelManager before the scene loads and the two Init calls build from
// it. GameLogic::sGivenLevelText is not touched here, unlike in Play.
void BoardTest::Prepare(const LevelPicture& level) {
    LevelManager::LoadLevelData(true, level.Json());
    Scenes::LoadNow(GameScene::kName);
    GribSpawner::spawn->GribInit();
    TopSpawner::spawn->TopInit();
}

void BoardTest::Plan(const std::vector<std::string>& picture) {
    CandySpawner& spawner = *CandySpawner::spawn;
    const int height = static_cast<int>(picture.size());
    spawner.b_CandyObjArray = true;
    spawner._CandyObjArray.assign(height, {});
    spawner._CandySkillObjArray.assign(height, {});
    for (int i = 0; i < height; ++i) {
        std::vector<std::string> cells = Split(picture[i]);
        const int row = height - 1 - i;
        for (std::string& cell : cells)
            if (cell == ".") cell.clear();
        spawner._CandyObjArray[row] = cells;
        spawner._CandySkillObjArray[row].assign(cells.size(), 0);
    }
}

void BoardTest::Place(const std::vector<std::string>& picture) {
    CandySpawner& spawner = *CandySpawner::spawn;
    const int height = static_cast<int>(picture.size());
    // The old pieces' objects are destroyed while the grid still holds them, as the assign below
    // drops the references.
    for (auto& line : spawner.CandyObjArray)
        for (auto& piece : line)
            if (piece) GameObject::Destroy(piece->gameObject);
    spawner.b_CandyObjArray = false;
    spawner.CandyObjArray.assign(height, {});
    for (int i = 0; i < height; ++i) {
        const std::vector<std::string> cells = Split(picture[i]);
        const int row = height - 1 - i;
        spawner.CandyObjArray[row].resize(cells.size());
        for (int col = 0; col < static_cast<int>(cells.size()); ++col) {
            const std::string& cell = cells[col];
            if (cell == ".") continue;
            const size_t colon = cell.find(':');
            // "A:3" gives key "A" and skill 3. For a plain "A" no colon is found, so the skill is
            // -1 and the substr below returns the whole cell. A colon without a number after it
            // makes stoi throw.
            const int skill = colon == std::string::npos ? -1 : std::stoi(cell.substr(colon + 1));
            spawner.CandyInstantiate(row, col, cell.substr(0, colon), skill, "0");
        }
    }
}

// A cell outside the grid throws from at(), while an empty cell inside it gives null, so a wrong
// coordinate in a test does not pass for a missing piece.
CandyObj* BoardTest::Piece(int row, int col) const {
    return CandySpawner::spawn->CandyObjArray.at(row).at(col).get();
}

std::vector<std::string> BoardTest::Keys() const {
    const auto& grid = CandySpawner::spawn->CandyObjArray;
    std::vector<std::string> rows;
    // The index is signed so that the count down can pass row 0 and stop; an empty grid starts at
    // -1 and gives no rows. On a board of four rows, Keys()[3] is therefore row 0.
    for (int r = static_cast<int>(grid.size()) - 1; r >= 0; --r) {
        std::string line;
        for (const auto& piece : grid[r]) {
            if (!line.empty()) line += " ";
            line += piece ? piece->candy.Key : ".";
        }
        rows.push_back(line);
    }
    return rows;
}
