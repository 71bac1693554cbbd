// The level generator: makes levels 51 to 900 of the game's data from the catalogue of
// mechanisms and the library of board shapes, balanced by m3 balance toward the difficulty
// curve. See `level_gen --help`.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "app/Commands.h"
#include "app/LevelList.h"
#include "app/OptionParser.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/LevelSchedule.h"
#include "tools/levelgen/LevelTuner.h"

namespace fs = std::filesystem;

namespace {

// The defaults quoted here are plain text. They have to be kept in step by hand with the values in
// main, the tuner's options and the schedule's first and last level.
const char* kUsage =
    "usage: level_gen [LEVELS] [--seed S] [--candidates K] [--jobs J] [--probe-games N]\n"
    "                 [--confirm-games N] [--data DIR] [--work DIR] [--m3 PATH]\n"
    "                 [--commit-every N] [--minutes M] [--force] [--plan] [--draft DIR]\n"
    "\n"
    "Makes the levels LEVELS (default 51-900; a level, a range or a list as m3 balance takes\n"
    "them) in map order. Each level's mechanisms and the greedy bot's win-rate band come from\n"
    "the schedule (pages of ten from a breather to a hard level, the band drifting harder along\n"
    "the map, each new mechanism first on an easy level of its own). For each level up to K\n"
    "candidates (default 3; up to twice that while none passes) are composed on a shape of the\n"
    "library, checked by m3 validate, given the fewest moves at which the greedy bot reaches\n"
    "the band's aim (bisection on runs of N games, default 30), confirmed on runs of both\n"
    "bots (default 100 games each, --check --strict) and judged: a balance flag, a win rate\n"
    "outside the band, a random bot within 15 points of the greedy one or above its ceiling,\n"
    "wins only on the last move, star scores close together, a dull board (few legal swaps,\n"
    "few specials, few moves that do work) or targets that finish unevenly reject it. The\n"
    "best candidate is written with its stars to DIR/Data/level (default: the game's data),\n"
    "with a hint row in GameGuide where a mechanism is introduced, and a line in\n"
    "DIR/generation.csv. Levels the log already has are skipped (--force makes them again).\n"
    "The same level, seed and candidate always give the same board.\n"
    "\n"
    "--jobs J          m3 balance worker processes (default 6)\n"
    "--work DIR        scratch folder (default /tmp/level_gen)\n"
    "--m3 PATH         the m3 command (default: the m3 beside this program)\n"
    "--commit-every N  git commit the levels and the log every N levels (default 10; 0 never)\n"
    "--minutes M       start no new level after M minutes (default: no limit)\n"
    "--plan            print each level's role, band and mechanisms, and make nothing\n"
    "--draft DIR       write candidate 0 of each level with 20 moves to DIR/Data/level,\n"
    "                  without balancing (to look at boards quickly)\n"
    "\n"
    "Exit status: 0 done, 1 a run failed, 2 usage.\n";

// Reads the schedule alone, so it needs neither a data folder nor the m3 command, and writes no
// file.
int Plan(LevelSchedule& schedule, const std::vector<int>& levels) {
    std::printf("level role          greedy band   random<=  mechanisms\n");
    for (int level : levels) {
        const LevelSchedule::Plan& plan = schedule.At(level);
        std::string set;
        for (const std::string& m : plan.mechanisms) set += (set.empty() ? "" : ", ") + m;
        // The band is kept as fractions and shown in percent: a low of 0.35 and a high of 0.5
        // print as " 35- 50%".
        std::printf("%5d %-13s %3.0f-%3.0f%%     %3.0f%%     %s%s\n", level,
                    LevelSchedule::RoleName(plan.role), 100 * plan.band.low, 100 * plan.band.high,
                    100 * plan.band.randomCeiling, set.c_str(),
                    plan.introduces.empty() ? "" : " (introduced)");
    }
    return 0;
}

// Skips the tuner: each level is candidate 0 as composed, with 20 moves and the same three star
// scores, whatever its difficulty. The first file that cannot be written ends the run; those
// written before it stay.
int Draft(LevelSchedule& schedule, const std::vector<int>& levels, uint64_t seed,
          const std::string& dir) {
    const fs::path folder = fs::path(dir) / "Data" / "level";
    // Makes the missing parents too, and is content with a folder that already exists, so DIR may
    // be new or used before.
    fs::create_directories(folder);
    for (int level : levels) {
        const GeneratedLevel made = LevelGenerator::Make(schedule.At(level), seed, 0);
        for (const std::string& file : LevelGenerator::FileNames(level)) {
            std::ofstream out(folder / file, std::ios::binary);
            // Cuts two characters off the front of the file name and four off its end: a name of
            // 12 characters passes on the 6 in the middle. Names from FileNames must keep that
            // form.
            out << made.FileText(file.substr(2, file.size() - 6), 20, {500, 1000, 1500});
            // Output is buffered, so a full disk may show only on the flush. A file that could not
            // be opened is caught here as well, since its stream has already failed.
            if (!out.flush()) {
                std::fprintf(stderr, "level_gen: %s: cannot be written\n", (folder / file).c_str());
                return kExitFailed;
            }
        }
    }
    return 0;
}

}  // namespace

// Options are parsed first, then the level list is checked as a whole, and only then is one of
// three jobs chosen: plan, draft or the full tuning run.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string levelText, draftDir;
    LevelTuner::Options o;
    o.dataDir = M3_DATA_DIR;
    o.workDir = "/tmp/level_gen";
    // On Linux this link leads to the running program itself, so m3 is found beside it whatever
    // the current folder is. --m3 replaces the path below.
    o.m3 = (fs::canonical("/proc/self/exe").parent_path() / "m3").string();
    int seed = 1;
    bool plan = false;
    OptionParser cli("level_gen", kUsage);
    cli.Operand("level list", levelText);
    // The lower limit of 0 matters for the cast to an unsigned seed further down: a negative
    // number would become a huge one.
    cli.Number("seed", seed, 0, kLargestNumber);
    cli.Number("candidates", o.candidates, 1, 20);
    cli.Number("jobs", o.jobs, 1, 64);
    cli.Number("probe-games", o.probeGames, 1, 10000);
    cli.Number("confirm-games", o.confirmGames, 1, 100000);
    cli.Text("data", o.dataDir);
    cli.Text("work", o.workDir);
    cli.Text("m3", o.m3);
    cli.Number("commit-every", o.commitEvery, 0, 1000);
    cli.Number("minutes", o.minutes, 0, 100000);
    cli.Flag("force", o.force);
    cli.Flag("plan", plan);
    cli.Text("draft", draftDir);
    // A value here means the program ends now with that status; without one it goes on.
    if (auto status = cli.Parse(args)) return *status;
    o.seed = static_cast<uint64_t>(seed);
    std::vector<int> levels;
    // Filled in after parsing, so that the default passes through the same parser and range check
    // as a typed list.
    if (levelText.empty()) levelText = "51-900";
    if (auto fault = LevelList::Parse(levelText, levels)) return cli.UsageError(*fault);
    // The whole list is checked before the first level is made, so one number outside the range
    // stops the run with nothing written.
    for (int level : levels)
        if (level < LevelSchedule::kFirstLevel || level > LevelSchedule::kLastLevel)
            return cli.UsageError("level " + std::to_string(level) + " is not one it makes (" +
                                  std::to_string(LevelSchedule::kFirstLevel) + " to " +
                                  std::to_string(LevelSchedule::kLastLevel) + ")");
    LevelSchedule schedule(o.seed);
    // --plan wins when --draft is given too. Both come before the check of the data folder, which
    // neither of them uses.
    if (plan) return Plan(schedule, levels);
    if (!draftDir.empty()) return Draft(schedule, levels, o.seed, draftDir);
    if (!fs::is_directory(fs::path(o.dataDir) / "Data"))
        return cli.UsageError(o.dataDir + " is not a data folder (it has no Data/)");
    // An exception from the tuning run becomes a message and the failure status, so a calling
    // script sees 1 and not an abort.
    try {
        return LevelTuner(o).Run(levels);
    } catch (const std::exception& e) {
        return cli.Fail(kExitFailed, e.what());
    }
}
