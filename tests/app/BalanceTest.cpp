/*
 * Tests the balance bot from the text of a level list up to the finished command. The game tests
 * play levels inside this process on the headless backend, and look at the swaps offered, the
 * repeatability of a seed, boards that get stuck and the invariant checks. The report tests feed
 * hand-made outcomes to BalanceReport and compare its figures, so they need no game. The command
 * tests start the m3 binary through the shell on a private copy of the data and read its exit
 * status, output and CSV. Games work on static state, so the fixtures set it up and reset it
 * around each test.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/BalanceBot.h"
#include "app/BalanceReport.h"
#include "app/GameInvariants.h"
#include "app/LevelList.h"
#include "app/SimBoard.h"
#include "board/BoardGrid.h"
#include "board/CandyObj.h"
#include "board/GameStatics.h"
#include "board/RemoveControlle.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"

namespace {

namespace fs = std::filesystem;

// Parse returns nullopt on success and fills the vector. The case "9,2-3,3,2" shows that the
// result is sorted and that 2 and 3, each named twice, appear once.
TEST(LevelList, ReadsLevelsRangesAndListsInOrderOnce) {
    struct Case {
        std::string text;
        std::vector<int> levels;
    } cases[] = {
        {"5", {5}},   {"1-4", {1, 2, 3, 4}}, {"1,3,7-9", {1, 3, 7, 8, 9}}, {"9,2-3,3,2", {2, 3, 9}},
        {"6-6", {6}},
    };
    for (const Case& c : cases) {
        std::vector<int> levels;
        EXPECT_EQ(LevelList::Parse(c.text, levels), std::nullopt) << c.text;
        EXPECT_EQ(levels, c.levels) << c.text;
    }
}

// Besides malformed items, three limits are covered: a number too large for an int is refused as
// no level at all, a range must not run backwards, and a single list may not name more than 100000
// levels.
TEST(LevelList, RefusesWhatIsNotAListOfLevels) {
    struct Case {
        std::string text;
        std::string says;
    } cases[] = {
        {"", "'' has an empty item"},
        {"1,,3", "'1,,3' has an empty item"},
        {"3,", "'3,' has an empty item"},
        {"0", "'0' is not a level or a range of levels"},
        {"-3", "'-3' is not a level or a range of levels"},
        {"2-", "'2-' is not a level or a range of levels"},
        {"1-x", "'1-x' is not a level or a range of levels"},
        {"1-2-3", "'1-2-3' is not a level or a range of levels"},
        {" 4", "' 4' is not a level or a range of levels"},
        {"99999999999", "'99999999999' is not a level or a range of levels"},
        {"9-7", "the range '9-7' runs backwards"},
        {"1-2000000000", "'1-2000000000' names more than 100000 levels"},
    };
    for (const Case& c : cases) {
        // Starts with a value in it, so the last check of the loop proves that a refused text
        // empties the output instead of leaving old or half-read levels.
        std::vector<int> levels{42};
        const std::optional<std::string> fault = LevelList::Parse(c.text, levels);
        // The assertion also guards the dereferences below, since fault is empty when a text is
        // accepted.
        ASSERT_TRUE(fault) << c.text;
        EXPECT_NE(fault->find(c.says), std::string::npos) << *fault;
        EXPECT_TRUE(levels.empty()) << c.text;
    }
}

// Games of the game's own levels, played in this process as a worker plays them.
class BotGames : public ::testing::Test {
  protected:
    void SetUp() override {
        HeadlessBackend::Install();
        // The store is opened anew for each test and closed in TearDown, so gold, boosters and
        // results saved by one game do not reach the next.
        KeyValueStore::Open(":memory:");
    }
    // Undone in the reverse order of SetUp: the engine and the game's statics are reset while the
    // store is still open.
    void TearDown() override {
        Engine::Reset();
        GameStatics::Reset();
        KeyValueStore::Close();
    }
    // As a member it is built before SetUp and destroyed after TearDown, so it covers both as well
    // as the test body.
    LogCapture quiet_;
};

TEST_F(BotGames, EachPolicyMakesOnlySwapsTheGameAccepts) {
    for (BotPolicy policy : {BotPolicy::Random, BotPolicy::Greedy}) {
        for (uint64_t seed : {1, 2}) {
            BalanceBot bot(policy, seed);
            const GameOutcome game = bot.Play(3, seed);
            SCOPED_TRACE(std::string(BotPolicyName(policy)) + " seed " + std::to_string(seed));
            EXPECT_EQ(game.refused, 0);
            // A game that did not load or did not settle has no meaningful move counts, so the
            // test stops here rather than report follow-on failures.
            ASSERT_NE(game.end, GameOutcome::End::NotLoadable);
            ASSERT_NE(game.end, GameOutcome::End::Unsettled);
            EXPECT_GT(game.moves, 0);
            EXPECT_LE(game.moves, game.moveLimit);
            // Losing means the moves ran out, so the whole limit must have been used; a win may
            // come earlier.
            if (game.end == GameOutcome::End::Lost) {
                EXPECT_EQ(game.moves, game.moveLimit);
            }
        }
    }
}

// Every swap on the list is one the game takes, and the game's own move search finds none that
// the list lacks.
TEST_F(BotGames, TheLegalSwapsHoldTheMoveSearchsMoveAndTheGameTakesThem) {
    std::vector<BotSwap> swaps;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_TRUE(BalanceBot::Start(5, seed));
        BalanceBot::LegalSwaps(swaps);
        ASSERT_FALSE(swaps.empty());
        // The search answers with three cells when it finds a move. The third is the piece to be
        // moved, and its orientation gives the direction.
        const StalemateResult found =
            RemoveControlle::Controlle->CheckStalemate(false, false, false);
        ASSERT_EQ(found.size(), 3u);
        const StalemateCell& mover = found[2];
        // The list names each swap once, by its lower row or column and a step of +1, so the found
        // move has to be brought into that form. A piece at [4,2] going Up is {4,2,1,0}; going
        // Down it is the same kind of swap seen from the row below, {3,2,1,0}; going Left it is
        // {4,1,0,1}.
        BotSwap expected{mover.row, mover.col, 0, 0};
        switch (mover.orientation) {
            case OrientationType::Up:
                expected.dr = 1;
                break;
            case OrientationType::Down:
                expected = {mover.row - 1, mover.col, 1, 0};
                break;
            case OrientationType::Left:
                expected = {mover.row, mover.col - 1, 0, 1};
                break;
            default:
                expected.dc = 1;
        }
        EXPECT_NE(std::find(swaps.begin(), swaps.end(), expected), swaps.end());

        // The remainder is a valid index because the list was checked not to be empty, and it
        // varies the place in the list from seed to seed.
        const BotSwap& chosen = swaps[seed % swaps.size()];
        const int before = LevelManager::iNowMove;
        SimBoard::Swap(chosen.row, chosen.col, chosen.dr, chosen.dc);
        // The counter falls by exactly one when the game accepts a swap, so this line is the proof
        // of acceptance.
        EXPECT_EQ(LevelManager::iNowMove, before - 1);
    }
}

TEST_F(BotGames, TheSameSeedPlaysTheSameGameAndThePoliciesDiffer) {
    // Two bots are built alike, so that neither has played a game before. Comparing one bot's
    // first and second game would also test what it carries over.
    BalanceBot first(BotPolicy::Greedy, 7), second(BotPolicy::Greedy, 7);
    const GameOutcome a = first.Play(4, 7);
    const GameOutcome b = second.Play(4, 7);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.moves, b.moves);
    // The frame count is the strictest of the three figures: two games can agree in score and
    // moves and still have run differently.
    EXPECT_EQ(a.frames, b.frames);

    BalanceBot random(BotPolicy::Random, 7);
    const GameOutcome r = random.Play(4, 7);
    EXPECT_NE(r.frames, a.frames) << "the policies play different games";
}

TEST_F(BotGames, CheckedGamesHoldEveryInvariantAndPlayAsUncheckedOnes) {
    for (BotPolicy policy : {BotPolicy::Random, BotPolicy::Greedy}) {
        for (int level : {3, 12}) {
            SCOPED_TRACE(std::string(BotPolicyName(policy)) + " level " + std::to_string(level));
            // Both bots get the same policy and seed, so the checking is the single difference
            // between the two games that follow.
            BalanceBot checked(policy, 2), plain(policy, 2);
            checked.SetChecking(true);
            const GameOutcome a = checked.Play(level, 2);
            const GameOutcome b = plain.Play(level, 2);
            EXPECT_NE(a.end, GameOutcome::End::Broken) << a.problem;
            EXPECT_EQ(a.end, b.end);
            EXPECT_EQ(a.moves, b.moves);
            EXPECT_EQ(a.score, b.score);
            EXPECT_EQ(a.frames, b.frames) << "the checks change nothing in the game";
        }
    }
}

// Games of a level file standing in for a level of a copy of the data: the game takes every
// swap the bot offers, and a board left without a move is waited out, as a player does, until
// the game rearranges it.
struct StuckCase {
    const char* name;
    // Path below M3_SOURCE_DIR of the level file to play.
    const char* file;
    // The level number whose file is replaced in the copied data, and which the bot then plays.
    int level;
    BotPolicy policy;
    uint64_t seed;
    // Nothing refills the board: it runs out of candies to deal and ends without a move.
    bool drains;
};

class StuckBoardGames : public BotGames, public ::testing::WithParamInterface<StuckCase> {
  protected:
    // Copies the whole data folder and overwrites one level in the copy, such as
    // Data/level/lv30_1.txt for level 30, so the source data stay untouched. The process id in the
    // folder name keeps test processes that run at the same time apart.
    void SetUp() override {
        BotGames::SetUp();
        dir_ = fs::temp_directory_path() / ("m3-bot-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id would make the copy fail, because
        // existing files are not overwritten by default.
        fs::remove_all(dir_);
        fs::copy(fs::path(M3_SOURCE_DIR) / "data", dir_, fs::copy_options::recursive);
        const std::string name = "lv" + std::to_string(GetParam().level) + "_1.txt";
        fs::copy_file(fs::path(M3_SOURCE_DIR) / GetParam().file, dir_ / "Data/level" / name,
                      fs::copy_options::overwrite_existing);
        // The data folder is a process-wide setting, so the old one is remembered for TearDown
        // before it is changed.
        dataDir_ = Resources::DataDir();
        Resources::SetDataDir(dir_.string());
    }
    void TearDown() override {
        // Resources are pointed back to the real data before the copy they were reading from is
        // deleted.
        Resources::SetDataDir(dataDir_);
        fs::remove_all(dir_);
        BotGames::TearDown();
    }
    fs::path dir_;
    std::string dataDir_;
};

TEST_P(StuckBoardGames, EverySwapIsTakenAndTheGamePlaysOn) {
    BalanceBot bot(GetParam().policy, GetParam().seed);
    const GameOutcome game = bot.Play(GetParam().level, GetParam().seed);
    // More than one move shows that the game went on past the first, which is where the board of
    // no_move_left.json gets stuck.
    EXPECT_GT(game.moves, 1);
    // A board that nothing refills may rightly end without a move. On the others that end would
    // mean the bot gave up before the game rearranged the board.
    if (!GetParam().drains) {
        EXPECT_NE(game.end, GameOutcome::End::NoMove) << "after move " << game.moves;
    }
    EXPECT_EQ(game.refused, 0);
}

// The name of each case becomes the last part of its test name, so names must be unique and hold
// just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, StuckBoardGames,
    ::testing::Values(
        // After the only move nothing refills the board and it has no move: it is rearranged at
        // once.
        StuckCase{"AtOnceRandom", "tests/scenarios/no_move_left.json", 30, BotPolicy::Random, 3,
                  true},
        StuckCase{"AtOnceGreedy", "tests/scenarios/no_move_left.json", 30, BotPolicy::Greedy, 3,
                  true},
        // Level 50 as it stood: the game's check as the board came to rest does not rearrange
        // it; the idle check does, 5 s later.
        StuckCase{"AtTheIdleCheckSeed14", "tests/app/levels/late_rearrangement.json", 50,
                  BotPolicy::Random, 14, false},
        StuckCase{"AtTheIdleCheckSeed50", "tests/app/levels/late_rearrangement.json", 50,
                  BotPolicy::Random, 50, false},
        // Level 40 as it stood: its belt lines up candies that wait a tick for the match pass.
        // A swap refused for that once leaves the board changing under the bot's list of swaps.
        StuckCase{"BeltLineSeed19", "tests/app/levels/belt_landing.json", 40, BotPolicy::Greedy, 19,
                  false},
        StuckCase{"BeltLineSeed11", "tests/app/levels/belt_landing.json", 40, BotPolicy::Greedy, 11,
                  false},
        // A swap made as the belt's line waits is refused twice over.
        StuckCase{"BeltLineSeed141", "tests/app/levels/belt_landing.json", 40, BotPolicy::Greedy,
                  141, false},
        StuckCase{"BeltLineSeed180", "tests/app/levels/belt_landing.json", 40, BotPolicy::Greedy,
                  180, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each invariant, broken on a board at rest, is named; put right, it holds again.
TEST_F(BotGames, TheChecksCatchABrokenGridAndBrokenCounters) {
    ASSERT_TRUE(BalanceBot::Start(5, 3));
    GameInvariants invariants;
    invariants.Begin();
    // Returns the first broken invariant, the board before the counters, or an empty text when all
    // hold. The argument movesMade is the number of moves the caller says were played since Begin,
    // which the counters have to match.
    auto check = [&invariants](int movesMade = 0) -> std::string {
        if (auto broken = GameInvariants::Board()) return *broken;
        return invariants.Counters(LevelManager::iNowMove, movesMade, true).value_or("");
    };
    ASSERT_EQ(check(), "");
    auto& grid = CandySpawner::spawn->CandyObjArray;
    auto expectBroken = [&](const std::string& invariant) {
        const std::string said = check();
        // Searching backwards from position 0 can match at the very start alone, so this tests
        // that the message begins with the name of the invariant.
        EXPECT_EQ(said.rfind(invariant, 0), 0u) << said;
    };

    // Two pieces change cells in the grid but not in their records.
    std::swap(grid[0][0], grid[1][0]);
    expectBroken("own cell: the piece ");
    std::swap(grid[0][0], grid[1][0]);
    ASSERT_EQ(check(), "");

    // One piece in two cells, the other piece lost from the grid.
    Ref<CandyObj> kept = grid[2][1];
    grid[2][1] = grid[2][0];
    expectBroken("one cell a piece: ");
    // Emptying the cell ends the double entry, but the piece that belonged there is now in no
    // cell, which is a different invariant.
    grid[2][1] = nullptr;
    expectBroken("one piece a cell: a piece ");
    grid[2][1] = kept;

    // A piece that says it is below the board, and is not in the grid.
    CandyObj* piece = grid[0][2].get();
    grid[0][2] = nullptr;
    piece->candy.Position = {-1, 2};
    expectBroken("on the board: a piece ");
    piece->candy.Position = {0, 2};
    grid[0][2] = piece;
    ASSERT_EQ(check(), "");

    LevelManager::iNowMove -= 1;
    expectBroken("move counter: ");
    // Here one move is claimed, so the lowered counter itself fits. The fault named is that level
    // play's own count still stands at 0.
    EXPECT_EQ(check(1).rfind("move counter: level play counted 0 moves", 0), 0u) << check(1);
    LevelManager::iNowMove += 1;
    // Limit and counter rise together by 5, so the moves used, their difference, stay the same.
    LevelManager::ilevelMove += 5;
    LevelManager::iNowMove += 5;
    EXPECT_EQ(check(), "") << "bought moves raise the limit with the counter";
    LevelManager::iNowMove -= 5;
    LevelManager::ilevelMove -= 5;

    // Written straight into the store, past UserManager, since the counters' check reads gold and
    // boosters from there.
    DataManager::SaveDBKey("db_gold", -20);
    expectBroken("gold below 0: -20");
    DataManager::SaveDBKey("db_gold", 0);
    DataManager::SaveDBKey("skill_brush", -1);
    expectBroken("booster stock skill_brush below 0");
    DataManager::SaveDBKey("skill_brush", 1);
    ASSERT_EQ(check(), "");
}

TEST(BalanceReportTest, ABrokenInvariantIsFlaggedWithItsSeedAndMove) {
    BalanceReport report;
    GameOutcome o;
    o.end = GameOutcome::End::Broken;
    o.moveLimit = 20;
    o.moves = 7;
    o.problem = "own cell: the piece A at [1,2] says it is at [2,2]";
    // The arguments are the level, the seed and the outcome, and all of them return in the flag,
    // so that the game can be played again.
    report.Add(6, 9, o);
    const std::vector<std::string> flags = report.Flags(BotPolicy::Random);
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(flags[0], "level 6: seed 9: move 7: invariant broken: " + o.problem);
    // A broken game still appears in the level's summary, but not as a win.
    ASSERT_EQ(report.Summaries().size(), 1u);
    EXPECT_EQ(report.Summaries()[0].wins, 0);
}

// The liveliness columns follow the others: per move, per game, and the evenness of the
// lost games only; a level without a loss leaves its evenness empty.
TEST(BalanceReportTest, LivelinessColumnsComeLastFromTheGamesFigures) {
    BalanceReport report;
    // Builds an outcome from just the figures behind the last five columns. Evenness is given in
    // thousandths, so 400 stands for 0.400.
    auto game = [](GameOutcome::End end, int moves, long legal, int specials, int working,
                   int evenness) {
        GameOutcome o;
        o.end = end;
        o.moveLimit = 20;
        o.moves = moves;
        o.legalSwaps = legal;
        o.specialsMade = specials;
        o.workingSwaps = working;
        o.targetEvenness = evenness;
        return o;
    };
    report.Add(3, 1, game(GameOutcome::End::Won, 10, 120, 4, 8, 1000));
    report.Add(3, 2, game(GameOutcome::End::Lost, 20, 180, 1, 10, 400));
    report.Add(3, 3, game(GameOutcome::End::NoMove, 10, 0, 1, 6, 600));
    report.Add(5, 1, game(GameOutcome::End::Won, 10, 100, 2, 10, 1000));
    const std::string csv = report.Csv();
    const std::string header = csv.substr(0, csv.find('\n'));
    // Compares everything from moves_per_game to the end of the header, so a column added after
    // these would fail the test too.
    EXPECT_EQ(header.substr(header.rfind(",moves_per_game")),
              ",moves_per_game,legal_swaps_per_move,specials_per_game,working_share,"
              "target_evenness");
    std::istringstream lines(csv);
    std::string line, level3, level5;
    std::getline(lines, line);
    std::getline(lines, level3);
    std::getline(lines, level5);
    // A row shorter than the expected ending is returned whole, which avoids a wrapped-around
    // start position and shows the row in the failure message.
    auto tail = [](const std::string& row, const std::string& end) {
        return row.size() >= end.size() ? row.substr(row.size() - end.size()) : row;
    };
    // Level 3 has three games with 40 moves in all: 40 / 3 = 13.33 moves per game, 300 / 40 = 7.50
    // legal swaps per move, 6 / 3 = 2.00 specials per game and 24 / 40 = 0.600 working swaps. The
    // evenness is the mean of 0.400 and 0.600, so the game ended by NoMove counts as lost.
    EXPECT_EQ(tail(level3, ",13.33,7.50,2.00,0.600,0.500"), ",13.33,7.50,2.00,0.600,0.500");
    // The sole game was won, so the row ends in a comma with nothing after it.
    EXPECT_EQ(tail(level5, ",10.00,10.00,2.00,1.000,"), ",10.00,10.00,2.00,1.000,");
}

TEST(BalanceReportTest, PercentilesStarsAndSuggestionsComeFromTheWins) {
    BalanceReport report;
    auto game = [](GameOutcome::End end, int left, int score, int stars) {
        GameOutcome o;
        o.end = end;
        o.moveLimit = 20;
        o.movesLeft = left;
        o.score = score;
        o.stars = stars;
        o.moves = 20 - left;
        return o;
    };
    // Ten games of level 4 in a jumbled order: eight wins and two losses.
    const int lefts[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The wins take seeds 10 down to 3, which leaves 1 and 2 for the losses. i / 3 + 1 gives three
    // wins with 1 star, three with 2 and two with 3.
    for (int i = 0; i < 8; ++i)
        report.Add(4, 10 - i,
                   game(GameOutcome::End::Won, lefts[i], 1000 * (i + 1) + 50, i / 3 + 1));
    report.Add(4, 1, game(GameOutcome::End::Lost, 0, 300, 2));
    report.Add(4, 2, game(GameOutcome::End::Lost, 0, 400, 0));
    const auto summaries = report.Summaries();
    ASSERT_EQ(summaries.size(), 1u);
    const BalanceReport::Summary& s = summaries[0];
    EXPECT_EQ(s.games, 10);
    EXPECT_EQ(s.wins, 8);
    // The moves left come from the eight wins, 36 / 8 = 4.5. The percentiles take the nearest
    // rank, rounded up: 10% of 8 is rank 1, 50% is rank 4, and 90% is 7.2, so rank 8.
    EXPECT_DOUBLE_EQ(s.movesLeftMean, 4.5);
    EXPECT_EQ(s.movesLeftP10, 1);
    EXPECT_EQ(s.movesLeftP50, 4);
    EXPECT_EQ(s.movesLeftP90, 8);
    // The scores cover all ten games, so the losses with 300 and 400 come first. Ranks 1, 5 and 9
    // are then 300, 3050 and 7050.
    EXPECT_EQ(s.scoreP10, 300);
    EXPECT_EQ(s.scoreP50, 3050);
    EXPECT_EQ(s.scoreP90, 7050);
    // A loss earns no star whatever level play counted.
    EXPECT_EQ(s.stars[0], 2);
    EXPECT_EQ(s.stars[1], 3);
    EXPECT_EQ(s.stars[2], 3);
    EXPECT_EQ(s.stars[3], 2);
    // The suggestions lie 50 below the first, fourth and sixth winning scores, 1050, 4050 and
    // 6050; the losses do not pull them down.
    EXPECT_EQ(s.suggest[0], 1000);
    EXPECT_EQ(s.suggest[1], 4000);
    EXPECT_EQ(s.suggest[2], 6000);
}

// A file that cannot be opened gives an empty text, so a missing output shows up as a failed
// comparison in the caller.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Splits at every comma, so it suits a CSV without quoted fields.
std::vector<std::vector<std::string>> Rows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
        // getline yields no field after a trailing comma. Without this, a row with an empty
        // target_evenness would come out one field shorter than the header.
        if (!line.empty() && line.back() == ',') fields.push_back("");
        rows.push_back(fields);
    }
    return rows;
}

// Runs `m3 balance` on a copy of the game's data in a folder of the test's own.
class BalanceCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("m3-balance-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        // The folder must exist before the copy, which creates its own target folder but not the
        // parents of it.
        fs::create_directories(dir_);
        fs::copy(fs::path(M3_SOURCE_DIR) / "data", dir_ / "data", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The arguments go in unquoted so that the shell splits them, while the paths are quoted.
    // Output and errors land in files that the next run overwrites, so a test has to read them
    // before it calls Run again.
    int Run(const std::string& args, const std::string& out) {
        const std::string command = std::string("'") + M3_BINARY + "' balance " + args +
                                    " --data '" + (dir_ / "data").string() + "' --out '" +
                                    (dir_ / out).string() + "' >'" + (dir_ / "stdout").string() +
                                    "' 2>'" + (dir_ / "stderr").string() + "'";
        const int raw = std::system(command.c_str());
        // The result of system() is a wait status, not an exit code. A shell ended by a signal
        // gives -1, which no expected code equals.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string Csv(const std::string& out) const { return Slurp(dir_ / out / "balance.csv"); }
    std::string Stdout() const { return Slurp(dir_ / "stdout"); }

    fs::path dir_;
};

TEST_F(BalanceCommandTest, TwoLevelsGiveAHeaderAndARowEachAndTheSameCsvTwice) {
    ASSERT_EQ(Run("3,5 --games 3 --jobs 2 --seed 4", "a"), 0) << Slurp(dir_ / "stderr");
    const auto rows = Rows(Csv("a"));
    ASSERT_EQ(rows.size(), 3u);
    const auto& contract = BalanceReport::ContractColumns();
    // Checked before the header is compared, since the range built below would run past its end if
    // columns were missing. More columns may follow the contract ones.
    ASSERT_GE(rows[0].size(), contract.size());
    EXPECT_EQ(std::vector<std::string>(rows[0].begin(), rows[0].begin() + contract.size()),
              contract);
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i].size(), rows[0].size()) << i;
    EXPECT_EQ(rows[1][0], "3");
    EXPECT_EQ(rows[2][0], "5");
    EXPECT_EQ(rows[1][1], "3") << "games";
    EXPECT_TRUE(fs::exists(dir_ / "a" / "balance.png"));
    EXPECT_NE(Stdout().find("level games"), std::string::npos);

    // Each run writes to its own folder, so the CSV of the first is still there to compare with.
    ASSERT_EQ(Run("3,5 --games 3 --jobs 1 --seed 4", "b"), 0);
    EXPECT_EQ(Csv("b"), Csv("a")) << "the number of workers changes nothing";
    ASSERT_EQ(Run("3,5 --games 3 --jobs 2 --seed 5", "c"), 0);
    EXPECT_NE(Csv("c"), Csv("a")) << "other seeds, other games";
}

TEST_F(BalanceCommandTest, ALevelThatCannotLoadIsReportedAndSkipped) {
    // Cuts the JSON off after the first key, in the test's copy of the data. The temporary stream
    // is closed at the end of the statement, so the file is complete before the command starts.
    std::ofstream(dir_ / "data" / "Data" / "level" / "lv4_1.txt") << "{\"name\": ";
    // Without --strict a level that cannot load is just reported: the command still exits with 0
    // and level 3 gets its row.
    EXPECT_EQ(Run("3-4 --games 2", "a"), 0);
    const auto rows = Rows(Csv("a"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][0], "3");
    const std::string out = Stdout();
    EXPECT_NE(out.find("level 4: not loadable: "), std::string::npos) << out;
    EXPECT_NE(out.find("lv4_1"), std::string::npos) << out;

    EXPECT_EQ(Run("3-4 --games 2 --strict", "b"), 1) << "a flagged level fails a strict run";
}

TEST_F(BalanceCommandTest, TheCheckedRunSaysHowManyMovesItCheckedAndTheCsvStaysTheSame) {
    ASSERT_EQ(Run("3,5 --games 3 --jobs 2 --seed 4 --check --strict", "a"), 0)
        << Stdout() << Slurp(dir_ / "stderr");
    // Kept in a variable because the second run below replaces the output file.
    const std::string out = Stdout();
    EXPECT_NE(out.find("invariants checked at the start and after each of "), std::string::npos)
        << out;
    EXPECT_NE(out.find(" moves: 0 broken"), std::string::npos) << out;
    ASSERT_EQ(Run("3,5 --games 3 --jobs 2 --seed 4", "b"), 0);
    EXPECT_EQ(Csv("a"), Csv("b"));
    // Reads the output of the second, unchecked run, which must not claim any checks.
    EXPECT_EQ(Stdout().find("invariants checked"), std::string::npos);
}

TEST_F(BalanceCommandTest, UsageErrorsExitTwo) {
    // One case for each kind of mistake: a malformed level list, an unknown policy, a number below
    // the least allowed, and a value given to a switch that takes none.
    for (const char* args : {"1-x", "--policy smart", "--games 0", "--strict=yes"})
        EXPECT_EQ(Run(args, "a"), 2) << args;
    // The file holds the errors of the last of these runs alone.
    EXPECT_NE(Slurp(dir_ / "stderr").find("m3 balance: "), std::string::npos);
}

}  // namespace
