/*
 * Checks the making of levels from plan to accepted file. LevelSchedule, built from a seed, gives
 * each level a plan with a role and a set of mechanisms; LevelGenerator turns plan, seed and
 * candidate number into a board and its file text; LevelTuner judges a candidate by the figures of
 * two simulated players, one greedy and one random. The tests sweep or sample the level range for
 * rules that must hold throughout, and use small hand-made rows for the tuner. One test writes its
 * drafts to a temporary data directory and runs DataValidator over them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "BuildPaths.h"
#include "level/DataValidator.h"
#include "tools/levelgen/BoardShape.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/LevelSchedule.h"
#include "tools/levelgen/LevelTuner.h"
#include "tools/levelgen/Mechanism.h"

namespace fs = std::filesystem;

namespace {

// Both ends are inclusive: the loops below run up to and including kLast.
constexpr int kFirst = LevelSchedule::kFirstLevel;
constexpr int kLast = LevelSchedule::kLastLevel;

// Builds a new schedule on every call, so equal texts cannot come from state kept in a shared one.
// The arguments of FileText stay fixed, which leaves level, seed and candidate as the sole causes
// of a difference.
std::string Text(int level, uint64_t seed, int candidate) {
    LevelSchedule schedule(seed);
    return LevelGenerator::Make(schedule.At(level), seed, candidate)
        .FileText(std::to_string(level), 20, {500, 1000, 1500});
}

// Compares whole cells, not characters: "BG1 X1 BG1" is a mirror image although its letters
// reversed are not. The middle cell of an odd row is compared with itself, and an empty row
// passes.
bool Mirrored(const std::vector<std::string>& rows) {
    for (const std::string& row : rows) {
        std::vector<std::string> cells;
        std::istringstream in(row);
        for (std::string cell; in >> cell;) cells.push_back(cell);
        if (!std::equal(cells.begin(), cells.end(), cells.rbegin())) return false;
    }
    return true;
}

}  // namespace

TEST(LevelGenerator, SameLevelSeedAndCandidateGiveTheSameFile) {
    for (int level : {51, 52, 140, 517, 900}) {
        EXPECT_EQ(Text(level, 1, 0), Text(level, 1, 0)) << level;
        EXPECT_NE(Text(level, 1, 0), Text(level, 1, 1)) << level;
        EXPECT_NE(Text(level, 1, 0), Text(level, 2, 0)) << level;
    }
}

TEST(LevelGenerator, EveryShapeIsItsOwnMirrorImage) {
    for (const BoardShape& shape : BoardShape::Library()) {
        EXPECT_TRUE(shape.Symmetric()) << shape.name;
        EXPECT_GE(shape.Cells(), 36) << shape.name;
        // A negative gapRow means that the shape has no such row, and it must not be used as an
        // index.
        if (shape.gapRow >= 0) {
            EXPECT_EQ(shape.rows[shape.gapRow].find('#'), std::string::npos) << shape.name;
        }
    }
}

// The outline and the pieces that make the board's look (all but the random candies and the
// colours drawn for them) mirror left to right.
TEST(LevelGenerator, BoardsAreSymmetric) {
    LevelSchedule schedule(1);
    for (int level = kFirst; level <= kLast; level += 7) {
        const GeneratedLevel made = LevelGenerator::Make(schedule.At(level), 1, 0);
        EXPECT_TRUE(Mirrored(made.picture.sub)) << level;
        EXPECT_TRUE(Mirrored(made.picture.barrier)) << level;
    }
}

// A board never goes without one of the mechanisms its plan names.
TEST(LevelGenerator, EveryPlannedMechanismIsOnTheBoard) {
    // Maps a mechanism's name to the cell codes that prove its presence; any one of them is
    // enough.
    const std::map<std::string, std::vector<std::string>> pieces = {
        {"boxes", {"X1", "X2"}},
        {"frosting", {"BG1", "BG2"}},
        {"locks", {"Z"}},
        {"fleas", {"T"}},
        {"ice creams", {"ICE1", "ICE2", "ICE3", "ICE4", "ICE5", "ICE6"}},
        {"jelly", {"GD", "GD2"}},
        {"cookies", {"CO1"}},
        {"honey", {"HN"}},
        {"glass", {"GL"}},
        {"changing candies", {"A_B", "B_B", "C_B", "D_B", "E_B", "F_B"}},
        {"cakes", {"DG"}},
        {"doors", {"I:1"}},
        {"colour locks", {"LA", "LB", "LC", "LD", "LE", "LF"}},
        {"coins", {"CHO"}},
        {"pies", {"PIE4"}},
        {"stones", {"ST"}},
        {"big ice creams", {"ICE9", "ICE10"}}};
    LevelSchedule schedule(1);
    for (int level = kFirst; level <= kLast; level += 3) {
        // The level step of 3 and the remainder by 4 share no factor, so the samples run through
        // all four candidates, 0 to 3.
        const GeneratedLevel made = LevelGenerator::Make(schedule.At(level), 1, level % 4);
        // A multiset, because the target check needs the number of pieces and not just their
        // presence.
        std::multiset<std::string> cells;
        for (const auto* layer :
             {&made.picture.obj, &made.picture.top, &made.picture.barrier, &made.picture.ice})
            for (const std::string& row : *layer) {
                std::istringstream in(row);
                for (std::string cell; in >> cell;) cells.insert(cell);
            }
        // Pieces that never come with the refill: a target can ask for those of the start only.
        for (const auto& target : made.picture.targets)
            for (const char* key : {"CHO", "ST", "PIE1", "LA", "LB", "LC", "LD", "LE", "LF"})
                if (target.key == key) {
                    // The target key for pies differs from the code on the board: PIE1 is asked
                    // for, PIE4 is what lies in the cells.
                    const std::string piece = target.key == "PIE1" ? "PIE4" : target.key;
                    EXPECT_LE(target.value, static_cast<int>(cells.count(piece)))
                        << "level " << level << " asks for more " << key << " than it has";
                }
        for (const std::string& mechanism : made.mechanisms) {
            // "colours" has no entry in the table of pieces, so there is nothing to look for.
            if (mechanism == "colours") continue;
            // at() throws for an unknown name, so a new mechanism fails here until it gets its
            // entry in the table.
            const auto& keys = pieces.at(mechanism);
            EXPECT_TRUE(std::any_of(keys.begin(), keys.end(),
                                    [&cells](const std::string& key) { return cells.count(key); }))
                << "level " << level << " lacks its " << mechanism;
        }
    }
}

TEST(LevelGenerator, EveryDraftValidates) {
    const fs::path dir = fs::temp_directory_path() / "levelgen_tests_data";
    // Clears what an aborted run may have left; create_symlink throws if the link is already
    // there. Removing the directory deletes the links and not the data they point to.
    fs::remove_all(dir);
    fs::create_directories(dir / "Data" / "level");
    // The real data is linked in except for the level folder, which stays a real directory of its
    // own. The validator thus sees the drafts among the true tables, and nothing is written into
    // the project's data.
    for (const auto& entry : fs::directory_iterator(fs::path(M3_DATA_DIR) / "Data"))
        if (entry.path().filename() != "level")
            fs::create_symlink(entry.path(), dir / "Data" / entry.path().filename());
    fs::create_symlink(fs::path(M3_DATA_DIR) / "UIPanelType.json", dir / "UIPanelType.json");
    LevelSchedule schedule(1);
    int files = 0;
    // Takes each level up to 160 and from there every eleventh: 160, 171, 182.
    for (int level = kFirst; level <= kLast; level += level < 160 ? 1 : 11) {
        const GeneratedLevel made = LevelGenerator::Make(schedule.At(level), 1, level % 3);
        for (const std::string& file : LevelGenerator::FileNames(level)) {
            // The name passed on is the file name without "lv" and ".txt", six characters in all:
            // "lv51_1.txt" has 10, so substr(2, 4) gives "51_1". The stream is a temporary and
            // closes at the end of the statement, so the file is complete before the validator
            // reads it.
            std::ofstream(dir / "Data" / "level" / file)
                << made.FileText(file.substr(2, file.size() - 6), 20, {500, 1000, 1500});
            ++files;
        }
    }
    const DataValidator::Report report = DataValidator::Run(dir.string());
    // Without this a validator that overlooked the drafts would report no errors and pass.
    EXPECT_EQ(report.levels, files);
    for (const std::string& error : report.errors) ADD_FAILURE() << error;
    fs::remove_all(dir);
}

TEST(LevelGenerator, LevelFilesFollowTheVariantRule) {
    // Level 100 still has a variant file, listed before the plain one; 101 has the plain one
    // alone.
    EXPECT_EQ(LevelGenerator::FileNames(51), (std::vector<std::string>{"lv51_1.txt", "lv51.txt"}));
    EXPECT_EQ(LevelGenerator::FileNames(100),
              (std::vector<std::string>{"lv100_1.txt", "lv100.txt"}));
    EXPECT_EQ(LevelGenerator::FileNames(101), (std::vector<std::string>{"lv101.txt"}));
}

TEST(LevelSchedule, NeighboursNeverShareASet) {
    LevelSchedule schedule(1);
    // Starts one past the first level, which has no predecessor to compare with.
    for (int level = kFirst + 1; level <= kLast; ++level)
        EXPECT_NE(schedule.At(level).mechanisms, schedule.At(level - 1).mechanisms) << level;
}

TEST(LevelSchedule, PagesOpenWithABreatherAndEndHard) {
    // Walks pages of ten levels; a last page that is cut short is left out by the first + 9 bound.
    for (int first = kFirst; first + 9 <= kLast; first += 10) {
        EXPECT_EQ(LevelSchedule::RoleOf(first), LevelSchedule::Role::Breather) << first;
        EXPECT_EQ(LevelSchedule::RoleOf(first + 9), LevelSchedule::Role::Hard) << first;
        // A higher aim is an easier level. Levels within the page may equal the breather but must
        // stay strictly easier than the hard one at the end.
        const double breather = LevelSchedule::BandOf(first, LevelSchedule::Role::Breather).aim;
        const double hard = LevelSchedule::BandOf(first + 9, LevelSchedule::Role::Hard).aim;
        for (int level = first + 1; level < first + 9; ++level) {
            const double aim = LevelSchedule::BandOf(level, LevelSchedule::RoleOf(level)).aim;
            EXPECT_LE(aim, breather) << level;
            EXPECT_GT(aim, hard) << level;
        }
    }
}

TEST(LevelSchedule, TheCurveDriftsHarderAlongTheMap) {
    using Role = LevelSchedule::Role;
    // Both roles get harder and also drift apart: the breather falls from 0.95 to 0.85, the hard
    // level from 0.70 to 0.35, so the gap grows from 0.25 to 0.50.
    EXPECT_NEAR(LevelSchedule::BandOf(kFirst, Role::Breather).aim, 0.95, 0.01);
    EXPECT_NEAR(LevelSchedule::BandOf(60, Role::Hard).aim, 0.70, 0.01);
    EXPECT_NEAR(LevelSchedule::BandOf(891, Role::Breather).aim, 0.85, 0.01);
    EXPECT_NEAR(LevelSchedule::BandOf(900, Role::Hard).aim, 0.35, 0.01);
    for (int level = kFirst; level <= kLast; ++level) {
        // Asks for the Climb band at every level, whatever role the level really has, since BandOf
        // takes the role as an argument.
        const LevelSchedule::Band band = LevelSchedule::BandOf(level, Role::Climb);
        EXPECT_LT(band.low, band.aim);
        EXPECT_GT(band.high, band.aim);
        EXPECT_LT(band.randomCeiling, band.aim);
    }
}

TEST(LevelSchedule, EachNewMechanismComesAloneOnAnEasyLevelThenJoinsThePool) {
    LevelSchedule schedule(1);
    for (const Mechanism* fresh : Mechanism::Introduced()) {
        // There must be a level before the introduction, or the count of earlier uses would be
        // zero without proving anything.
        ASSERT_GT(fresh->since, kFirst);
        ASSERT_LE(fresh->since, 150);
        const LevelSchedule::Plan& intro = schedule.At(fresh->since);
        EXPECT_EQ(intro.introduces, fresh->name);
        EXPECT_EQ(intro.role, LevelSchedule::Role::Introduction);
        for (const std::string& other : intro.mechanisms)
            EXPECT_TRUE(other == fresh->name || other == "colours") << other;
        // The bool adds 0 or 1 to one of the two counts. The introducing level itself falls into
        // "after", so it is one of the 40 uses asked for.
        int before = 0, after = 0;
        for (int level = kFirst; level <= kLast; ++level) {
            const auto& set = schedule.At(level).mechanisms;
            const bool uses = std::find(set.begin(), set.end(), fresh->name) != set.end();
            (level < fresh->since ? before : after) += uses;
        }
        EXPECT_EQ(before, 0) << fresh->name;
        EXPECT_GE(after, 40) << fresh->name;
    }
}

namespace {

LevelTuner::Row Greedy(const std::string& win) {
    return {{"games", "100"},
            {"wins", std::to_string(static_cast<int>(std::stod(win) * 100))},
            {"win_rate", win},
            {"moves_left_p90", "4"},
            {"suggest1", "20000"},
            {"suggest2", "60000"},
            {"suggest3", "70000"},
            {"legal_swaps_per_move", "14"},
            {"specials_per_game", "5"},
            {"working_share", "0.9"},
            {"target_evenness", "0.8"}};
}

}  // namespace

TEST(LevelTuner, QualityChecksNameWhatRejectsACandidate) {
    // In order: aim, low, high and the ceiling for the random player. A greedy rate of 0.60 is
    // under 0.72 and too hard, 0.95 is over 0.88 and too easy.
    const LevelSchedule::Band band{0.80, 0.72, 0.88, 0.50};
    const LevelTuner::Row random = {{"win_rate", "0.30"}, {"wins", "30"}, {"suggest1", "9000"}};
    struct Case {
        const char* what;
        std::function<void(LevelTuner::Row&, LevelTuner::Row&)> change;
        std::vector<std::string> faults;
    };
    // The faults are compared as a list, so their order counts. A random rate of 0.70 is both
    // close to the greedy 0.80 and above the ceiling of 0.50, hence two faults. With 0.86 against
    // 0.55 the greedy rate stays within the band and the distance is 0.31, so the ceiling alone is
    // reported.
    const std::vector<Case> cases = {
        {"sound", [](auto&, auto&) {}, {}},
        {"too hard", [](auto& g, auto&) { g["win_rate"] = "0.60"; }, {"too hard"}},
        {"too easy", [](auto& g, auto&) { g["win_rate"] = "0.95"; }, {"too easy"}},
        {"luck", [](auto&, auto& r) { r["win_rate"] = "0.70"; }, {"luck", "random ceiling"}},
        {"ceiling",
         [](auto& g, auto& r) {
             g["win_rate"] = "0.86";
             r["win_rate"] = "0.55";
         },
         {"random ceiling"}},
        {"last move", [](auto& g, auto&) { g["moves_left_p90"] = "0"; }, {"last move"}},
        {"stars", [](auto& g, auto&) { g["suggest3"] = "60500"; }, {"stars close"}},
        {"few swaps", [](auto& g, auto&) { g["legal_swaps_per_move"] = "5.5"; }, {"dull"}},
        {"no specials", [](auto& g, auto&) { g["specials_per_game"] = "0.4"; }, {"dull"}},
        {"idle moves", [](auto& g, auto&) { g["working_share"] = "0.3"; }, {"dull"}},
        {"uneven", [](auto& g, auto&) { g["target_evenness"] = "0.2"; }, {"uneven targets"}},
    };
    for (const Case& c : cases) {
        // Copied afresh for each case, so that one case's change does not carry over to the next.
        LevelTuner::Row g = Greedy("0.80"), r = random;
        c.change(g, r);
        // The last two arguments are the number of targets and whether the candidate was flagged;
        // the checks below vary one of them at a time.
        EXPECT_EQ(LevelTuner::Faults(g, r, band, 2, false), c.faults) << c.what;
    }
    EXPECT_EQ(LevelTuner::Faults(Greedy("0.80"), random, band, 2, true),
              std::vector<std::string>{"flagged"});
    LevelTuner::Row uneven = Greedy("0.80");
    uneven["target_evenness"] = "0.2";
    EXPECT_TRUE(LevelTuner::Faults(uneven, random, band, 1, false).empty())
        << "a single target is always even";
}

TEST(LevelTuner, StarsAreSetFromBothBotsWins) {
    const LevelTuner::Row greedy = Greedy("0.80");
    // The first star is set 100 below a suggestion: 9000 from the random player's wins gives 8900.
    // Without such wins its figure of 100 is ignored and the greedy 20000 gives 19900. The other
    // two stars are the greedy suggestions unchanged.
    EXPECT_EQ(LevelTuner::Stars(greedy, {{"wins", "30"}, {"suggest1", "9000"}}),
              (std::array<int, 3>{8900, 60000, 70000}));
    EXPECT_EQ(LevelTuner::Stars(greedy, {{"wins", "0"}, {"suggest1", "100"}}),
              (std::array<int, 3>{19900, 60000, 70000}))
        << "a random bot without a win says nothing of the first star";
}

TEST(LevelTuner, ReadsTheBalanceReportByColumnWithEmptyFields) {
    // The row "51,0,," ends in two empty fields. A reader that dropped the last one would leave
    // target_evenness out of the row, and at() would throw.
    const auto rows = LevelTuner::ReadCsv(
        "level,wins,moves_left_p10,target_evenness\n"
        "51,0,,\n52,3,1,0.5\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("moves_left_p10"), "");
    EXPECT_EQ(rows[0].at("target_evenness"), "");
    EXPECT_EQ(rows[1].at("target_evenness"), "0.5");
}
