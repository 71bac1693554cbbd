/*
 * Searches for the candidate board and the number of moves that bring a level's win rate to the
 * aim of its plan. Run takes the levels in turn and calls Try for one candidate after another. Try
 * writes the board into a scratch copy of the data, has the m3 program validate it and play it
 * with two bots, and reads the results back from CSV. The best verdict goes through Keep into the
 * real data folder and the log, which later runs read to skip finished levels. The scratch folder
 * holds one candidate at a time, so WriteScratch must come before each validation or balance run
 * whose board or moves have changed.
 */
#include "tools/levelgen/LevelTuner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/levelgen/Mechanism.h"

// Declared outside any namespace so that it names the C library's variable; child processes get
// this environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Moves a generated level may have.
constexpr int kFewestMoves = 8;
// Also the moves a board is validated with, and the upper end of the bisection.
constexpr int kMostMoves = 45;
// Seeds of the bisection's short runs, apart from the confirmation's 1, 2, ...
constexpr int kProbeSeed = 5001;
// The quality checks' limits (levels 1 to 50 play above every one of them).
constexpr double kLuckMargin = 0.15;
// These three limits share the one fault "dull"; falling short of any of them is enough.
constexpr double kFewestSwaps = 8;
constexpr double kFewestSpecials = 1.5;
constexpr double kLeastWork = 0.5;
// Applies only to boards with several targets that the greedy bot did not win every time.
constexpr double kLeastEvenness = 0.35;
// The least distance in points between the first and second star, and below it between the second
// and third.
constexpr int kStarGap12 = 5000;
constexpr int kStarGap23 = 2000;
// A candidate this near its aim is taken without trying the others.
constexpr double kCloseEnough = 0.04;

// The columns must stay in the order of the fields in Keep, with the level first, since the
// constructor reads the level from the start of each line.
const char* kLogHeader =
    "level,role,mechanisms,shape,candidate,colours,moves,greedy_win,random_win,band_low,"
    "band_high,moves_left_p50,star1,star2,star3,legal_swaps_per_move,specials_per_game,"
    "working_share,target_evenness,seconds,status,rejected\n";

// A file that cannot be opened reads as empty text, so a first run without a log simply starts
// with none.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file. The flush comes before the test because a buffered write may fail only
// when it reaches the disk.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out.flush()) throw std::runtime_error(path.string() + ": cannot be written");
}

// Runs `args` with its output into `output`; its exit status (-1 when it did not start).
int RunProcess(const std::vector<std::string>& args, const fs::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output is opened onto the file first and standard error then joined to it; the
    // other way round, errors would go to the parent's output.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    // The pointers lead into `args`, which lives until the call has returned. The list must end
    // with a null pointer.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Looks a bare name such as "git" up in PATH. Failure comes back as the return value, not
    // through errno.
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    // Waits for the child, so the output file is complete when the caller reads it.
    if (waitpid(pid, &status, 0) < 0) return -1;
    // A child ended by a signal has no exit status and also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A missing or empty column counts as 0, so it fails the checks that ask for a minimum instead of
// passing unnoticed.
double Number(const LevelTuner::Row& row, const std::string& column) {
    auto found = row.find(column);
    if (found == row.end() || found->second.empty()) return 0;
    return std::strtod(found->second.c_str(), nullptr);
}

std::string Fixed(double value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// {"boxes", "locks"} with "+" gives "boxes+locks". An empty part after the first text still gets
// its separator, which keeps the CSV columns in place.
std::string Joined(const std::vector<std::string>& parts, const std::string& between) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : between) + part;
    return text;
}

}  // namespace

const char* LevelTuner::kLogName = "generation.csv";

// A greedy win rate of 0.62 against an aim of 0.66 is 0.04 away; being over or under the aim
// weighs the same.
double LevelTuner::Verdict::Distance(const LevelSchedule::Band& band) const {
    return std::abs(Number(greedy, "win_rate") - band.aim);
}

// The schedule takes its seed from `o_`, since `options` has already been moved from.
LevelTuner::LevelTuner(Options options) : o_(std::move(options)), schedule_(o_.seed) {
    const std::string log = ReadFile(fs::path(o_.dataDir) / kLogName);
    std::istringstream lines(log);
    std::string line;
    // Drops the header; Keep writes it afresh each time.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        // atoi stops at the first comma and so reads the level column. Should a level appear
        // twice, its later line wins.
        const int level = std::atoi(line.c_str());
        if (level > 0) log_[level] = line;
    }
}

std::vector<LevelTuner::Row> LevelTuner::ReadCsv(const std::string& text) {
    std::vector<Row> rows;
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> header;
    // Splits at each comma and knows no quoting, so values must not contain commas.
    auto fields = [](const std::string& l) {
        std::vector<std::string> out;
        std::string field;
        std::istringstream in(l);
        while (std::getline(in, field, ',')) out.push_back(field);
        // getline reports no empty field after a closing comma: "a,b," would give two fields
        // without this, and three with it.
        if (!l.empty() && l.back() == ',') out.push_back("");
        return out;
    };
    if (!std::getline(lines, line)) return rows;
    header = fields(line);
    while (std::getline(lines, line)) {
        const std::vector<std::string> values = fields(line);
        Row row;
        // Surplus values are dropped, and columns a short line does not reach stay absent, which
        // Number reads as 0.
        for (size_t i = 0; i < header.size() && i < values.size(); ++i) row[header[i]] = values[i];
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> LevelTuner::Faults(const Row& greedy, const Row& random,
                                            const LevelSchedule::Band& band, int targets,
                                            bool flagged) {
    // An empty list means the candidate passes. Run compares candidates by the length of this
    // list, so each added check also weighs in the choice between boards that fail.
    std::vector<std::string> faults;
    const double win = Number(greedy, "win_rate"), luck = Number(random, "win_rate");
    if (flagged) faults.push_back("flagged");
    if (win < band.low) faults.push_back("too hard");
    if (win > band.high) faults.push_back("too easy");
    // The greedy bot must win clearly more often than the random one: at a greedy rate of 0.60 the
    // random bot may reach 0.45 at most.
    if (luck > win - kLuckMargin) faults.push_back("luck");
    if (luck > band.randomCeiling) faults.push_back("random ceiling");
    // Asked only when the greedy bot won at least one game.
    if (Number(greedy, "wins") > 0 && Number(greedy, "moves_left_p90") < 1)
        faults.push_back("last move");
    const int s1 = static_cast<int>(Number(greedy, "suggest1"));
    const int s2 = static_cast<int>(Number(greedy, "suggest2"));
    const int s3 = static_cast<int>(Number(greedy, "suggest3"));
    // Tests the suggested scores as they come from the run, not the adjusted ones of Stars.
    // Suggestions of 12000, 16000 and 20000 fail, because the first gap is only 4000.
    if (s2 - s1 < kStarGap12 || s3 - s2 < kStarGap23) faults.push_back("stars close");
    if (Number(greedy, "legal_swaps_per_move") < kFewestSwaps ||
        Number(greedy, "specials_per_game") < kFewestSpecials ||
        Number(greedy, "working_share") < kLeastWork)
        faults.push_back("dull");
    if (targets > 1 && Number(greedy, "wins") < Number(greedy, "games") &&
        Number(greedy, "target_evenness") < kLeastEvenness)
        faults.push_back("uneven targets");
    return faults;
}

std::array<int, 3> LevelTuner::Stars(const Row& greedy, const Row& random) {
    // The first star follows the lower suggestion of the two bots, but the random bot has a say
    // only if it won a game. Greedy 4200 and random 3900 give 3900, less 100 for the star itself:
    // 3800.
    int first = static_cast<int>(Number(greedy, "suggest1"));
    if (Number(random, "wins") > 0)
        first = std::min(first, static_cast<int>(Number(random, "suggest1")));
    std::array<int, 3> stars = {std::max(100, first - 100),
                                static_cast<int>(Number(greedy, "suggest2")),
                                static_cast<int>(Number(greedy, "suggest3"))};
    // Forces the scores to rise by at least 100 each: if all suggestions are 0, the stars become
    // 100, 200 and 300.
    stars[1] = std::max(stars[1], stars[0] + 100);
    stars[2] = std::max(stars[2], stars[1] + 100);
    return stars;
}

bool LevelTuner::Accepted(int level) const {
    // A logged level counts as done even if it was kept with faults; only `force` tunes it again.
    // The files are checked as well, so a level with a deleted file is made anew.
    if (!log_.count(level)) return false;
    for (const std::string& file : LevelGenerator::FileNames(level))
        if (!fs::exists(fs::path(o_.dataDir) / "Data" / "level" / file)) return false;
    return true;
}

void LevelTuner::PrepareScratch() {
    const fs::path data = fs::path(o_.workDir) / "data";
    // Starts from an empty tree; remove_all deletes the links of an earlier run, not what they
    // point to.
    fs::remove_all(data);
    // "Data" and "level" are real folders and the rest is linked, so candidates are written beside
    // the game's other data without touching its level files.
    fs::create_directories(data / "Data" / "level");
    for (const auto& entry : fs::directory_iterator(o_.dataDir)) {
        if (entry.path().filename() == "Data") continue;
        // The link needs an absolute target, since a relative one would be resolved from the
        // folder the link lies in.
        fs::create_symlink(fs::absolute(entry.path()), data / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(fs::path(o_.dataDir) / "Data")) {
        if (entry.path().filename() == "level") continue;
        fs::create_symlink(fs::absolute(entry.path()), data / "Data" / entry.path().filename());
    }
}

void LevelTuner::WriteScratch(const GeneratedLevel& made, int moves) {
    const fs::path levels = fs::path(o_.workDir) / "data" / "Data" / "level";
    // Clears the previous candidate, possibly of another level, so that the validation sees only
    // the files written below.
    for (const auto& entry : fs::directory_iterator(levels)) fs::remove(entry.path());
    for (const std::string& file : LevelGenerator::FileNames(made.level)) {
        // Cuts "lv" and ".txt" off: "lv51_1.txt" has 10 letters, and the 4 from the third on are
        // "51_1".
        const std::string name = file.substr(2, file.size() - 6);
        // The star scores are provisional; the final ones are worked out from the runs made with
        // these files.
        WriteFile(levels / file, made.FileText(name, moves, {500, 1000, 1500}));
    }
}

bool LevelTuner::Validates() {
    // Only exit status 0 counts as valid; a process that could not be started gives -1 and counts
    // as not valid.
    return RunProcess({o_.m3, "validate", "--data", (fs::path(o_.workDir) / "data").string()},
                      fs::path(o_.workDir) / "validate.txt") == 0;
}

std::optional<LevelTuner::Row> LevelTuner::Balance(int level, const std::string& policy, int games,
                                                   int seed, bool strict, bool* flagged) {
    // Each policy has its own folder, so the random run does not overwrite the greedy one's
    // results.
    const fs::path out = fs::path(o_.workDir) / ("out-" + policy);
    std::vector<std::string> args = {o_.m3,
                                     "balance",
                                     std::to_string(level),
                                     "--data",
                                     (fs::path(o_.workDir) / "data").string(),
                                     "--policy",
                                     policy,
                                     "--games",
                                     std::to_string(games),
                                     "--seed",
                                     std::to_string(seed),
                                     "--jobs",
                                     std::to_string(o_.jobs),
                                     "--out",
                                     out.string()};
    if (strict) args.insert(args.end(), {"--check", "--strict"});
    fs::create_directories(out);
    const int status = RunProcess(args, out / "run.txt");
    // In a strict run status 1 is an answer, passed on through `flagged`, and the results are
    // still read. Any other status but 0, or a 1 without strict, means that the run failed.
    if (status != 0 && !(strict && status == 1)) return std::nullopt;
    if (flagged) *flagged = status == 1;
    const std::vector<Row> rows = ReadCsv(ReadFile(out / "balance.csv"));
    // The run covers a single level, so the first row is its result; no row at all is treated as a
    // failure.
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

std::optional<double> LevelTuner::GreedyWin(int level, int moves, const GeneratedLevel& made) {
    WriteScratch(made, moves);
    // The same seed serves each probe, so two probes differ in their moves and not in the seed.
    std::optional<Row> row = Balance(level, "greedy", o_.probeGames, kProbeSeed, false);
    if (!row) return std::nullopt;
    return Number(*row, "win_rate");
}

// No value means that a balance run failed, which makes Run stop. A board that does not validate
// is an ordinary verdict with the single fault "invalid" and no bot results.
std::optional<LevelTuner::Verdict> LevelTuner::Try(const LevelSchedule::Plan& plan, int candidate) {
    const GeneratedLevel made = LevelGenerator::Make(plan, o_.seed, candidate);
    Verdict verdict;
    verdict.candidate = candidate;
    WriteScratch(made, kMostMoves);
    if (!Validates()) {
        verdict.faults.push_back("invalid");
        return verdict;
    }
    // The fewest moves at which the greedy bot wins as often as the level aims at.
    int lo = kFewestMoves, hi = kMostMoves;
    // Bisection, resting on the win rate rising with the moves. From 8 to 45 the first probe is at
    // 26, and at most six are needed. `mid` stays below `hi`, so a board that misses the aim at
    // each probe ends at 45 without a probe there.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const std::optional<double> win = GreedyWin(plan.level, mid, made);
        if (!win) return std::nullopt;
        if (*win >= plan.band.aim)
            hi = mid;
        else
            lo = mid + 1;
    }
    verdict.moves = lo;
    // The short runs only point the way: the long run moves a step or two toward the band.
    for (int step = 0; step < 3; ++step) {
        WriteScratch(made, verdict.moves);
        // Plays more strictly and from another seed than the probes, so the check does not simply
        // repeat the games that chose the moves.
        std::optional<Row> greedy =
            Balance(plan.level, "greedy", o_.confirmGames, 1, true, &verdict.flagged);
        if (!greedy) return std::nullopt;
        verdict.greedy = *greedy;
        const double win = Number(*greedy, "win_rate");
        // The steps stop at the limits on moves, even if the win rate is still outside the band.
        if (win < plan.band.low && verdict.moves < kMostMoves)
            ++verdict.moves;
        else if (win > plan.band.high && verdict.moves > kFewestMoves)
            --verdict.moves;
        else
            break;
    }
    // The loop may have changed the moves since the last write, and the random bot must play the
    // board with the final number.
    WriteScratch(made, verdict.moves);
    bool randomFlagged = false;
    std::optional<Row> random =
        Balance(plan.level, "random", o_.confirmGames, 1, true, &randomFlagged);
    if (!random) return std::nullopt;
    verdict.random = *random;
    // A flag from either bot's run is enough for the fault.
    verdict.flagged = verdict.flagged || randomFlagged;
    verdict.faults = Faults(verdict.greedy, verdict.random, plan.band,
                            static_cast<int>(made.picture.targets.size()), verdict.flagged);
    verdict.stars = Stars(verdict.greedy, verdict.random);
    return verdict;
}

void LevelTuner::WriteGuideRow(const LevelSchedule::Plan& plan) {
    // Only a level that introduces a mechanism has a row in the guide table.
    if (plan.introduces.empty()) return;
    const Mechanism& mechanism = Mechanism::Named(plan.introduces);
    const fs::path table = fs::path(o_.dataDir) / "Data" / "GameGuide.csv";
    std::istringstream lines(ReadFile(table));
    std::string text, line;
    // The comma belongs to the key: without it, level 51 would also match the rows of level 510.
    const std::string key = std::to_string(plan.level) + ",";
    while (std::getline(lines, line))
        if (line.rfind(key, 0) != 0) text += line + "\n";
    text += key + "0,,idle," + mechanism.hint + ",,\n";
    WriteFile(table, text);
}

void LevelTuner::Keep(const LevelSchedule::Plan& plan, const GeneratedLevel& made,
                      const Verdict& verdict, const std::vector<std::string>& rejected,
                      double seconds) {
    for (const std::string& file : LevelGenerator::FileNames(plan.level)) {
        const std::string name = file.substr(2, file.size() - 6);
        WriteFile(fs::path(o_.dataDir) / "Data" / "level" / file,
                  made.FileText(name, verdict.moves, verdict.stars));
    }
    WriteGuideRow(plan);
    // Follows the columns of kLogHeader. Lists inside a field are joined with "+" or a space,
    // since a comma would shift the columns. `at` throws when the bot results lack a column, so a
    // verdict without runs must not get here.
    const std::vector<std::string> fields = {
        std::to_string(plan.level),
        LevelSchedule::RoleName(plan.role),
        Joined(plan.mechanisms, "+"),
        made.shape,
        std::to_string(verdict.candidate),
        std::to_string(made.picture.spawn.size()),
        std::to_string(verdict.moves),
        verdict.greedy.at("win_rate"),
        verdict.random.at("win_rate"),
        Fixed(plan.band.low, 2),
        Fixed(plan.band.high, 2),
        verdict.greedy.at("moves_left_p50"),
        std::to_string(verdict.stars[0]),
        std::to_string(verdict.stars[1]),
        std::to_string(verdict.stars[2]),
        verdict.greedy.at("legal_swaps_per_move"),
        verdict.greedy.at("specials_per_game"),
        verdict.greedy.at("working_share"),
        verdict.greedy.at("target_evenness"),
        Fixed(seconds, 1),
        verdict.faults.empty() ? "accepted" : "kept with " + Joined(verdict.faults, "+"),
        Joined(rejected, " ")};
    log_[plan.level] = Joined(fields, ",");
    std::string log = kLogHeader;
    // The whole log is written again after each level, with one line for each level, so an
    // interrupted run keeps the levels finished before.
    for (const auto& [level, line] : log_) log += line + "\n";
    WriteFile(fs::path(o_.dataDir) / kLogName, log);
    std::printf("%s\n", log_[plan.level].c_str());
    // Shows each level at once even when the output goes to a pipe or a file.
    std::fflush(stdout);
}

void LevelTuner::Commit(const std::string& message) {
    // The repository is taken to be the parent of the data folder, and the paths below start with
    // "data/", so the data folder must bear that name.
    const fs::path repo = fs::absolute(o_.dataDir).parent_path();
    const fs::path out = fs::path(o_.workDir) / "git.txt";
    // Only generated files are staged. The exit statuses are not looked at, so tuning goes on when
    // git fails; its last output stays in git.txt.
    RunProcess({"git", "-C", repo.string(), "add", "--", "data/Data/level",
                "data/Data/GameGuide.csv", std::string("data/") + kLogName},
               out);
    RunProcess({"git", "-C", repo.string(), "commit", "-q", "-m", message}, out);
}

int LevelTuner::Run(const std::vector<int>& levels) {
    PrepareScratch();
    const auto start = std::chrono::steady_clock::now();
    auto minutes = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60;
    };
    std::vector<int> uncommitted;
    auto commit = [&] {
        // A `commitEvery` of 0 or less turns commits off altogether.
        if (o_.commitEvery <= 0 || uncommitted.empty()) return;
        Commit("Generated levels " + std::to_string(uncommitted.front()) + " to " +
               std::to_string(uncommitted.back()) + ", balanced by the bots toward the curve");
        uncommitted.clear();
    };
    for (int level : levels) {
        // Lets a stopped run be started again with the same list of levels: those already done are
        // passed over.
        if (!o_.force && Accepted(level)) continue;
        // The time is checked between levels only, so a level once begun is finished.
        if (o_.minutes > 0 && minutes() >= o_.minutes) {
            std::fprintf(stderr, "level_gen: time is up before level %d\n", level);
            break;
        }
        const auto begun = std::chrono::steady_clock::now();
        // The reference stays good while the schedule grows, because a std::map does not move its
        // entries.
        const LevelSchedule::Plan& plan = schedule_.At(level);
        std::vector<Verdict> tried;
        std::vector<std::string> rejected;
        int best = -1;
        // Fewer faults come first; the distance from the aim decides only between equals.
        auto better = [&plan](const Verdict& a, const Verdict& b) {
            if (a.faults.size() != b.faults.size()) return a.faults.size() < b.faults.size();
            return a.Distance(plan.band) < b.Distance(plan.band);
        };
        // Twice the candidates while none passes, then lighter ones.
        std::vector<int> candidates;
        // With `candidates` at 2 this tries 0 to 3 and then 6 and 7. With 4 it tries 0 to 7 and
        // then 8 to 11, where 6 and 7 are already composed lightly.
        for (int c = 0; c < 2 * o_.candidates; ++c) candidates.push_back(c);
        for (int c = 0; c < o_.candidates; ++c)
            candidates.push_back(std::max(LevelGenerator::kLightFrom, 2 * o_.candidates) + c);
        for (int candidate : candidates) {
            std::optional<Verdict> verdict = Try(plan, candidate);
            if (!verdict) {
                std::fprintf(stderr, "level_gen: level %d: m3 balance failed; see %s\n", level,
                             o_.workDir.c_str());
                return 1;
            }
            // Noted for the log even if this candidate is kept in the end, in the form "c3:too
            // hard+luck".
            if (!verdict->faults.empty())
                rejected.push_back("c" + std::to_string(candidate) + ":" +
                                   Joined(verdict->faults, "+"));
            // An invalid board has no bot results to compare or to log, so it can never become the
            // best.
            if (!verdict->faults.empty() && verdict->faults.front() == "invalid") continue;
            tried.push_back(*verdict);
            // Remembers a position rather than a pointer, since `tried` may move its elements as
            // it grows.
            if (best < 0 || better(tried.back(), tried[best]))
                best = static_cast<int>(tried.size()) - 1;
            const Verdict& kept = tried[best];
            // A faultless board near the aim ends the search at once; a faultless one further off
            // waits until the first `candidates` have been tried. As long as the best has a fault,
            // the search goes on through the whole list.
            if (kept.faults.empty() &&
                (kept.Distance(plan.band) <= kCloseEnough || candidate + 1 >= o_.candidates))
                break;
        }
        if (best < 0) {
            std::fprintf(stderr, "level_gen: level %d: no candidate validates (%s)\n", level,
                         Joined(rejected, " ").c_str());
            return 1;
        }
        const Verdict& verdict = tried[best];
        // The verdict keeps only the candidate's number; the same plan, seed and number compose
        // the board again.
        const GeneratedLevel made = LevelGenerator::Make(plan, o_.seed, verdict.candidate);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        // The best candidate is kept even with faults, and the log's status column then names
        // them.
        Keep(plan, made, verdict, rejected, seconds);
        uncommitted.push_back(level);
        if (static_cast<int>(uncommitted.size()) >= o_.commitEvery) commit();
    }
    // Commits what is left of the last batch, also after the time ran out.
    commit();
    return 0;
}
