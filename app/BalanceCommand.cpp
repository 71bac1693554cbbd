/*
 * Plays many games of each level with the bot in parallel processes and turns the results into a
 * table, a CSV file and a plot. RunBalance parses the options and then acts either as the parent
 * run or, with --worker, as one of its children. The parent lists one job per level and seed, and
 * PlayAll sends the jobs through pipes to copies of the same executable and files their one-line
 * answers. A game plays on static state, so a process plays one at a time. A worker must answer
 * its jobs in the order they were sent.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/BalanceBot.h"
#include "app/BalanceReport.h"
#include "app/Commands.h"
#include "app/LevelList.h"
#include "app/LoadChecks.h"
#include "app/OptionParser.h"
#include "level/DataManager.h"
#include "level/Decimal.h"
#include "level/LevelManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"

namespace {

namespace fs = std::filesystem;

// The defaults quoted here repeat the initial values in BalanceOptions and must change with them.
// The --worker flag is accepted but not described, since the parent run adds it itself.
const char* kUsage =
    "usage: m3 balance [LEVELS] [--games N] [--policy random|greedy] [--jobs J] [--seed S]\n"
    "                  [--data DIR] [--out DIR] [--check] [--strict]\n"
    "\n"
    "The level designer's difficulty report: a bot plays each level N times (default 100) on\n"
    "seeds S, S+1, ... (default 1), headless, through the game's own input and rules, in J\n"
    "worker processes (default: one per core). LEVELS is a level (5), a range (1-50) or a list\n"
    "(1,3,7-9); by default every level of the data folder DIR (the folder holding Data/). The\n"
    "greedy bot (the default) takes the swap that removes the most target pieces, makes the\n"
    "best special and hits the most blockers; the random bot takes any legal swap. The bot buys\n"
    "no extra moves and uses no boosters.\n"
    "\n"
    "It prints a table per level and writes DIR/balance.csv and DIR/balance.png (win rate and\n"
    "mean stars by level, drawn by gnuplot) in the --out folder (default: the current folder).\n"
    "Suggested star scores: one star for any win (the lowest winning score), two for the median\n"
    "win, three for the best quarter of wins, in whole hundreds. The same command gives the same\n"
    "report. Flags at the end: a level never won by the greedy bot, won every time with a third\n"
    "of its moves left in nine games of ten, a game whose board did not come to rest (level,\n"
    "seed, move), a level that cannot be loaded.\n"
    "\n"
    "--check is the soak: after the start and every settled move the game's invariants are\n"
    "checked: each piece stands in one cell, its own, and none outside the board or in a hole;\n"
    "top items and barriers sit in their own cells; the board is at rest; moves left are the\n"
    "limit less the moves made (plus moves bought); moves left, score, lives, gold and booster\n"
    "stock are not below 0 and the stars 0 to 3 (target counters may go below 0). A game that\n"
    "breaks one stops and is flagged with its level, seed, move and the invariant.\n"
    "\n"
    "Exit status: 0 done, 1 a level is flagged (with --strict) or the run failed, 2 usage.\n";

constexpr int kDefaultGames = 100;
constexpr int kMostGames = 1000000;
// Games handed to a worker ahead of its answers, so it never waits for the next.
constexpr int kInFlight = 2;

struct BalanceOptions {
    std::string levels;
    int games = kDefaultGames;
    std::string policy = "greedy";
    // Zero means the option was not given, and WorkerCount then asks for the number of cores; the
    // lower bound of 1 passed to the parser keeps it apart from a typed value.
    int jobs = 0;
    int seed = 1;
    std::string dataDir;
    std::string outDir = ".";
    bool strict = false;
    bool check = false;
    bool worker = false;
};

struct Job {
    int level;
    uint64_t seed;
};

// One answer of a worker: "LEVEL SEED END LIMIT LEFT SCORE STARS MOVES REFUSED FRAMES LEGAL
// SPECIALS WORKING EVENNESS PROBLEM".
std::string OutcomeLine(const Job& job, const GameOutcome& o) {
    std::string problem = o.problem;
    for (char& ch : problem)
        if (ch == '\n') ch = ' ';
    // The problem goes last because it may hold spaces or be empty, while the fields before it are
    // all numbers. The order must match the reads in ReadOutcome. A loss (End value 1) on level 5
    // with seed 3 starts "5 3 1".
    return std::to_string(job.level) + " " + std::to_string(job.seed) + " " +
           std::to_string(static_cast<int>(o.end)) + " " + std::to_string(o.moveLimit) + " " +
           std::to_string(o.movesLeft) + " " + std::to_string(o.score) + " " +
           std::to_string(o.stars) + " " + std::to_string(o.moves) + " " +
           std::to_string(o.refused) + " " + std::to_string(o.frames) + " " +
           std::to_string(o.legalSwaps) + " " + std::to_string(o.specialsMade) + " " +
           std::to_string(o.workingSwaps) + " " + std::to_string(o.targetEvenness) + " " + problem +
           "\n";
}

std::optional<std::pair<Job, GameOutcome>> ReadOutcome(const std::string& line) {
    std::istringstream in(line);
    Job job{};
    GameOutcome o;
    int end = 0;
    if (!(in >> job.level >> job.seed >> end >> o.moveLimit >> o.movesLeft >> o.score >> o.stars >>
          o.moves >> o.refused >> o.frames >> o.legalSwaps >> o.specialsMade >> o.workingSwaps >>
          o.targetEvenness))
        return std::nullopt;
    // Broken is the last value of End, so an answer outside 0 to 5 is rejected before the cast. A
    // value added after Broken would need this bound moved.
    if (end < 0 || end > static_cast<int>(GameOutcome::End::Broken)) return std::nullopt;
    o.end = static_cast<GameOutcome::End>(end);
    std::getline(in >> std::ws, o.problem);
    return std::pair{job, o};
}

// The worker: plays the games named on standard input, one "LEVEL SEED" a line, and answers
// each with one outcome line. Its log lines are held back; the last one explains a level that
// did not build.
int RunWorker(const BalanceOptions& o, BotPolicy policy) {
    // The game's own output must not mix with the answers.
    FILE* answers = fdopen(dup(STDOUT_FILENO), "w");
    // The dup above keeps the pipe to the parent under a new descriptor, so that descriptor 1 can
    // now be pointed at /dev/null. The copy has to be made first, or the pipe would be lost.
    const int quiet = open("/dev/null", O_WRONLY);
    if (!answers || quiet < 0) return kExitFailed;
    dup2(quiet, STDOUT_FILENO);
    close(quiet);

    HeadlessBackend::Install();
    // Nobody reads what a worker's games would play; a long run would only fill the record.
    Audio::SetRecording(false);
    if (!o.dataDir.empty()) Resources::SetDataDir(o.dataDir);
    KeyValueStore::Open(":memory:");
    std::string lastLog;
    Log::SetCapture([&lastLog](const std::string& line) { lastLog = line; });
    std::string line;
    char buffer[64];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
        line = buffer;
        Job job{};
        std::istringstream in(line);
        // Anything else is not from the balance run: endless input must not keep it reading.
        if (!(in >> job.level >> job.seed) || !(in >> std::ws).eof()) {
            std::fprintf(stderr, "m3 balance --worker: a line is not \"LEVEL SEED\"\n");
            return kExitUsage;
        }
        lastLog.clear();
        // A new bot for every job starts its generator from the job's seed, so its draws do not
        // depend on which worker plays the game or on what that worker played before.
        BalanceBot bot(policy, job.seed);
        bot.SetChecking(o.check);
        GameOutcome outcome;
        try {
            outcome = bot.Play(job.level, job.seed);
        } catch (const std::exception& e) {
            // An exception ends this game only; the worker goes on with the next line. Play's
            // closing Engine::Reset is skipped then, but Start resets the engine before it opens
            // another level.
            outcome.end = GameOutcome::End::NotLoadable;
            outcome.problem = e.what();
        }
        if (outcome.end == GameOutcome::End::NotLoadable && outcome.problem.empty())
            outcome.problem = lastLog.empty() ? "the board was not built" : lastLog;
        std::fputs(OutcomeLine(job, outcome).c_str(), answers);
        // The stream is buffered, so without the flush the answer could stay here while the parent
        // waits in poll and this process waits for its next job.
        std::fflush(answers);
    }
    Log::ClearCapture();
    KeyValueStore::Close();
    return 0;
}

// A worker process and the games it holds.
struct Worker {
    // -1 marks a process or descriptor that is not there, and PlayAll passes over a worker whose
    // out is -1. The struct has no destructor, so copies name the same process and only one of
    // them may be given to Stop.
    pid_t pid = -1;
    int in = -1;   // its standard input
    int out = -1;  // its standard output
    std::string pending;
    // Jobs sent and not yet answered, oldest first. PlayAll pairs each answer with the front one,
    // and when a worker dies these are the games reported as lost.
    std::deque<Job> held;
};

std::optional<Worker> StartWorker(const std::vector<std::string>& args) {
    int toWorker[2], fromWorker[2];
    if (pipe(toWorker) != 0) return std::nullopt;
    if (pipe(fromWorker) != 0) {
        close(toWorker[0]);
        close(toWorker[1]);
        return std::nullopt;
    }
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(toWorker[0], STDIN_FILENO);
        dup2(fromWorker[1], STDOUT_FILENO);
        // After dup2 the child holds its pipe ends as descriptors 0 and 1. A copy of toWorker[1]
        // left open here would keep its own input from ever reaching the end.
        for (int fd : {toWorker[0], toWorker[1], fromWorker[0], fromWorker[1]}) close(fd);
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    close(toWorker[0]);
    close(fromWorker[1]);
    if (pid < 0) {
        close(toWorker[1]);
        close(fromWorker[0]);
        return std::nullopt;
    }
    // Both ends the parent keeps are closed on exec, so workers started later do not inherit them.
    // Otherwise a later worker would hold the write end of this one's input, and closing it in
    // Stop would not end this worker.
    fcntl(toWorker[1], F_SETFD, FD_CLOEXEC);
    fcntl(fromWorker[0], F_SETFD, FD_CLOEXEC);
    Worker w;
    w.pid = pid;
    w.in = toWorker[1];
    w.out = fromWorker[0];
    return w;
}

bool Send(Worker& w, const Job& job) {
    const std::string line = std::to_string(job.level) + " " + std::to_string(job.seed) + "\n";
    // A failed write leaves the job out of held, and the callers do not advance next, so another
    // worker can take it. With SIGPIPE ignored, writing to a dead worker returns an error instead
    // of ending the run.
    if (write(w.in, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return false;
    w.held.push_back(job);
    return true;
}

// Closing its input is what ends a worker: its fgets returns null and RunWorker leaves its loop.
// That has to come before waitpid, or each process would wait for the other. Resetting the fields
// to -1 makes a second call do nothing.
void Stop(Worker& w) {
    if (w.in >= 0) close(w.in);
    if (w.out >= 0) close(w.out);
    w.in = w.out = -1;
    if (w.pid > 0) waitpid(w.pid, nullptr, 0);
    w.pid = -1;
}

std::string Clock(double seconds) {
    // Rounds to the nearest second: 75.6 becomes 76 and prints "1:16", and 3725 prints "1:02:05".
    const long s = static_cast<long>(seconds + 0.5);
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

// The run's progress on standard error: a bar redrawn in place on a terminal, a plain line per
// finished level otherwise.
class Progress {
  public:
    Progress(int levels, long games)
        : levels_(levels),
          games_(games),
          bar_(isatty(STDERR_FILENO)),
          start_(std::chrono::steady_clock::now()) {}

    void GameDone(bool levelFinished, int level) {
        ++gamesDone_;
        if (levelFinished) ++levelsDone_;
        const double elapsed = Seconds();
        const double rate = elapsed > 0 ? gamesDone_ / elapsed : 0;
        // The time left assumes the mean rate so far: 200 of 1000 games in 50 s are 4 a second, so
        // the other 800 need 200 s, shown as 3:20.
        const double left = rate > 0 ? (games_ - gamesDone_) / rate : 0;
        if (bar_) {
            // Limits the redraws to about ten a second, except for the last game, which must get
            // through to draw the full bar and end the line. drawnAt_ starts at -1 so that the
            // first game is drawn at once.
            if (elapsed - drawnAt_ < 0.1 && gamesDone_ < games_) return;
            drawnAt_ = elapsed;
            constexpr int kWidth = 30;
            const int filled = games_ ? static_cast<int>(kWidth * gamesDone_ / games_) : kWidth;
            std::fprintf(stderr, "\r[%s%s] %d/%d levels  %.0f games/s  %s left ",
                         std::string(filled, '#').c_str(),
                         std::string(kWidth - filled, '.').c_str(), levelsDone_, levels_, rate,
                         Clock(left).c_str());
            if (gamesDone_ == games_) std::fputc('\n', stderr);
        } else if (levelFinished) {
            std::fprintf(stderr,
                         "m3 balance: level %d done (%d of %d levels), %.0f games/s, %s left\n",
                         level, levelsDone_, levels_, rate, Clock(left).c_str());
        }
    }
    double Seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    long gamesDone() const { return gamesDone_; }

  private:
    int levels_;
    long games_;
    bool bar_;
    std::chrono::steady_clock::time_point start_;
    int levelsDone_ = 0;
    long gamesDone_ = 0;
    double drawnAt_ = -1;
};

// The frames and moves played, for the closing line.
struct Totals {
    long frames = 0;
    long moves = 0;
    long broken = 0;
};

// Plays every job on `workerCount` worker processes and files the outcomes in the report.
Totals PlayAll(const std::vector<Job>& jobs, const std::vector<std::string>& workerArgs,
               int workerCount, BalanceReport& report) {
    Totals totals;
    // Counts up to each level's number of games here, then down as games are filed or lost.
    // Workers can finish out of order, so a level is done when its count reaches 0, not when its
    // last seed is answered.
    std::map<int, int> gamesLeft;
    int levels = 0;
    for (const Job& job : jobs)
        if (gamesLeft[job.level]++ == 0) ++levels;
    Progress progress(levels, static_cast<long>(jobs.size()));

    std::vector<Worker> workers;
    size_t next = 0;
    // Tops a worker up to kInFlight jobs. When a send fails, next stays where it is and that job
    // goes to whichever worker is fed next.
    auto feed = [&](Worker& w) {
        while (next < jobs.size() && static_cast<int>(w.held.size()) < kInFlight)
            if (Send(w, jobs[next]))
                ++next;
            else
                break;
    };
    // A worker with nothing left to play is let go at once; it would wait for games forever.
    auto retire = [&](Worker& w) {
        if (w.held.empty() && next >= jobs.size()) Stop(w);
    };
    for (int i = 0; i < workerCount; ++i) {
        std::optional<Worker> w = StartWorker(workerArgs);
        if (!w) break;
        workers.push_back(*w);
    }
    // One game each first, so that a short run spreads over every worker.
    for (int round = 1; round <= kInFlight; ++round)
        for (Worker& w : workers)
            if (static_cast<int>(w.held.size()) < round && next < jobs.size() &&
                Send(w, jobs[next]))
                ++next;
    for (Worker& w : workers) retire(w);
    if (workers.empty()) {
        for (const Job& job : jobs) report.Lost(job.level, job.seed, "no worker could be started");
        return totals;
    }

    auto file = [&](const Job& job, const GameOutcome& o) {
        report.Add(job.level, job.seed, o);
        totals.frames += o.frames;
        totals.moves += o.moves;
        if (o.end == GameOutcome::End::Broken) ++totals.broken;
        progress.GameDone(--gamesLeft[job.level] == 0, job.level);
    };
    while (true) {
        std::vector<pollfd> fds;
        // These pointers stay valid because workers does not grow in this loop: a replacement is
        // assigned into the dead worker's slot.
        std::vector<Worker*> owners;
        for (Worker& w : workers) {
            if (w.out < 0) continue;
            fds.push_back({w.out, POLLIN, 0});
            owners.push_back(&w);
        }
        if (fds.empty()) break;
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = *owners[i];
            char buffer[4096];
            const ssize_t got = read(w.out, buffer, sizeof buffer);
            if (got <= 0) {
                // The worker stopped: what it held is lost; a new worker takes the rest.
                for (const Job& job : w.held) {
                    report.Lost(job.level, job.seed, "the worker stopped while playing it");
                    progress.GameDone(--gamesLeft[job.level] == 0, job.level);
                }
                w.held.clear();
                Stop(w);
                if (next < jobs.size()) {
                    if (std::optional<Worker> fresh = StartWorker(workerArgs)) {
                        w = *fresh;
                        feed(w);
                    }
                }
                continue;
            }
            w.pending.append(buffer, static_cast<size_t>(got));
            // One read can bring several answers or only a part of one. Complete lines are taken
            // off one by one and the rest waits in pending for the next read.
            for (size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
                const std::string line = w.pending.substr(0, end);
                w.pending.erase(0, end + 1);
                if (w.held.empty()) continue;
                const Job job = w.held.front();
                w.held.pop_front();
                const auto answer = ReadOutcome(line);
                // Level and seed are echoed to show that answer and job belong together; a
                // mismatch counts the game as lost rather than filing it under the wrong seed.
                if (answer && answer->first.level == job.level && answer->first.seed == job.seed) {
                    file(job, answer->second);
                } else {
                    report.Lost(job.level, job.seed, "the worker's answer cannot be read");
                    progress.GameDone(--gamesLeft[job.level] == 0, job.level);
                }
            }
            feed(w);
            retire(w);
        }
    }
    for (Worker& w : workers) Stop(w);
    for (; next < jobs.size(); ++next)
        report.Lost(jobs[next].level, jobs[next].seed, "no worker was left to play it");
    return totals;
}

// Every level of the data whose file is there, as the game names it.
std::vector<int> LevelsOfTheData() {
    std::vector<int> levels;
    for (int level = 1; level <= DataManager::iLevelMax; ++level)
        if (Resources::Exists("Data/level/" + LevelManager::GetLevelFileName(level)))
            levels.push_back(level);
    return levels;
}

// Draws balance.png from balance.csv in `dir` with gnuplot. The folder is the child's working
// folder, so no path of the command line enters the plot script.
std::optional<std::string> Plot(const fs::path& dir) {
    // The column numbers rely on the order that BalanceReport::Csv writes: column 4 is the win
    // rate as a fraction, scaled by 100 to fit the left axis, and column 20 the mean stars. Moving
    // a column there means changing it here.
    const char* script =
        "set terminal pngcairo size 1200,700 font 'Noto Sans,11'\n"
        "set output 'balance.png'\n"
        "set datafile separator ','\n"
        "set title 'Sweet Swap: the bot by level'\n"
        "set xlabel 'level'\n"
        "set ylabel 'win rate (%)'\n"
        "set y2label 'mean stars'\n"
        "set yrange [0:100]\n"
        "set y2range [0:3]\n"
        "set ytics nomirror\n"
        "set y2tics 0,0.5,3\n"
        "set grid\n"
        "set key outside bottom center horizontal\n"
        "plot 'balance.csv' skip 1 using 1:($4*100) with linespoints lw 2 pt 7 title 'win rate', "
        "\\\n"
        "     '' skip 1 using 1:20 axes x1y2 with linespoints lw 2 pt 5 title 'mean stars'\n";
    int toPlot[2];
    if (pipe(toPlot) != 0) return "cannot start gnuplot";
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(toPlot[0], STDIN_FILENO);
        close(toPlot[0]);
        // The child must drop its copy of the write end, or gnuplot would never see the end of the
        // script.
        close(toPlot[1]);
        if (chdir(dir.c_str()) != 0) _exit(126);
        execlp("gnuplot", "gnuplot", static_cast<char*>(nullptr));
        // The report's table may still sit in the stdout buffer that fork copied. _exit leaves
        // without flushing it, where exit would print it a second time.
        _exit(127);
    }
    close(toPlot[0]);
    if (pid < 0) {
        close(toPlot[1]);
        return "cannot start gnuplot";
    }
    const size_t length = std::strlen(script);
    const bool written = write(toPlot[1], script, length) == static_cast<ssize_t>(length);
    // Closing the write end tells gnuplot that the script is complete; waiting for it before that
    // would never finish.
    close(toPlot[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    // 127 is the child's own exit status when execlp fails. It is tested first because a missing
    // gnuplot can also make the write fail, and this message says more.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        return "gnuplot is not installed (scripts/install-deps.sh installs it), so balance.png "
               "was not drawn";
    if (!written || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "gnuplot could not draw balance.png";
    return std::nullopt;
}

int WorkerCount(const BalanceOptions& o, size_t jobs) {
    // sysconf gives -1 when it cannot tell, hence the floor of 1. Workers beyond the number of
    // games would have nothing to play: 8 cores and 3 games give 3 workers, and no games give 1.
    long cores = o.jobs > 0 ? o.jobs : sysconf(_SC_NPROCESSORS_ONLN);
    if (cores < 1) cores = 1;
    return static_cast<int>(std::min<long>(cores, static_cast<long>(std::max<size_t>(jobs, 1))));
}

int Balance(const OptionParser& cli, const BalanceOptions& o, BotPolicy policy) {
    if (!o.dataDir.empty()) {
        if (auto problem = LoadChecks::DataFolderProblem(o.dataDir))
            return cli.UsageError(*problem);
        Resources::SetDataDir(o.dataDir);
    }
    std::error_code ec;
    fs::create_directories(o.outDir, ec);
    if (!fs::is_directory(o.outDir, ec))
        return cli.Fail(kExitFailed, o.outDir + ": the --out folder cannot be made");

    KeyValueStore::Open(":memory:");
    std::vector<int> levels;
    if (!o.levels.empty()) {
        if (auto fault = LevelList::Parse(o.levels, levels)) return cli.UsageError(*fault);
    } else {
        levels = LevelsOfTheData();
    }
    BalanceReport report;
    std::vector<Job> jobs;
    for (int level : levels) {
        if (auto problem = LoadChecks::LevelProblem(level)) {
            report.NotLoadable(level, *problem);
            continue;
        }
        // Every level gets the same seeds: --seed 5 --games 3 gives 5, 6 and 7. The sum is made in
        // 64 bits, so a seed near the top of int does not overflow.
        for (int game = 0; game < o.games; ++game)
            jobs.push_back({level, static_cast<uint64_t>(o.seed) + static_cast<uint64_t>(game)});
    }
    KeyValueStore::Close();

    // The seed is not passed, since each job line carries its own. The data folder is given as
    // typed, and the child keeps the parent's working folder, so a relative path still works.
    std::vector<std::string> workerArgs = {"m3", "balance", "--worker", "--policy", o.policy};
    if (!o.dataDir.empty()) workerArgs.insert(workerArgs.end(), {"--data", o.dataDir});
    if (o.check) workerArgs.push_back("--check");
    const int workerCount = WorkerCount(o, jobs.size());
    const auto start = std::chrono::steady_clock::now();
    const Totals totals = PlayAll(jobs, workerArgs, workerCount, report);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::fputs(report.Table().c_str(), stdout);
    const fs::path csvFile = fs::path(o.outDir) / "balance.csv";
    {
        // The block closes the file before Plot starts gnuplot on it, and the flush brings a
        // failed write to light before the run claims to have written it.
        std::ofstream csv(csvFile, std::ios::binary);
        csv << report.Csv();
        if (!csv.flush()) return cli.Fail(kExitFailed, csvFile.string() + ": cannot be written");
    }
    // gnuplot refuses a table without rows; there is nothing to draw then.
    const bool played = !report.Summaries().empty();
    const std::optional<std::string> plotProblem =
        played ? Plot(o.outDir) : std::optional<std::string>();

    const std::vector<std::string> flags = report.Flags(policy);
    std::printf(
        "\n%zu games by the %s bot in %.1f s on %d workers: %.1f games/s, %.0f moves/s "
        "(%.0f moves/s a worker), %.0f frames a move\n",
        jobs.size(), BotPolicyName(policy), seconds, workerCount,
        seconds > 0 ? jobs.size() / seconds : 0, seconds > 0 ? totals.moves / seconds : 0,
        seconds > 0 ? totals.moves / seconds / workerCount : 0,
        totals.moves ? static_cast<double>(totals.frames) / totals.moves : 0);
    if (o.check)
        std::printf("invariants checked at the start and after each of %ld moves: %ld broken\n",
                    totals.moves, totals.broken);
    std::printf("wrote %s%s\n", csvFile.string().c_str(),
                played && !plotProblem
                    ? (" and " + (fs::path(o.outDir) / "balance.png").string()).c_str()
                    : "");
    if (!flags.empty()) {
        std::printf("\nflagged:\n");
        for (const std::string& flag : flags) std::printf("  %s\n", flag.c_str());
    }
    std::fflush(stdout);
    for (const std::string& failure : report.failures())
        std::fprintf(stderr, "m3 balance: %s\n", failure.c_str());
    if (plotProblem) std::fprintf(stderr, "m3 balance: %s\n", plotProblem->c_str());
    // Failures and a missing plot fail the run with or without --strict; flags alone do so only
    // with it.
    if (!report.failures().empty() || plotProblem) return kExitFailed;
    return o.strict && !flags.empty() ? kExitFailed : 0;
}

}  // namespace

int RunBalance(const std::vector<std::string>& args) {
    BalanceOptions o;
    OptionParser cli("m3 balance", kUsage);
    cli.Operand("level list", o.levels);
    cli.Number("games", o.games, 1, kMostGames);
    cli.Text("policy", o.policy);
    cli.Number("jobs", o.jobs, 1, 1024);
    cli.Number("seed", o.seed, 0, kLargestNumber);
    cli.Text("data", o.dataDir);
    cli.Text("out", o.outDir);
    cli.Flag("strict", o.strict);
    cli.Flag("check", o.check);
    cli.Flag("worker", o.worker);
    if (auto status = cli.Parse(args)) return *status;
    const std::optional<BotPolicy> policy = BotPolicyNamed(o.policy);
    if (!policy) return cli.UsageError("--policy must be random or greedy, not '" + o.policy + "'");
    try {
        if (o.worker) return RunWorker(o, *policy);
        // An ignored signal stays ignored across exec, so workers and gnuplot inherit this. The
        // parent needs it for the writes in Send and Plot, which would otherwise kill the run when
        // the reader is gone.
        signal(SIGPIPE, SIG_IGN);
        return Balance(cli, o, *policy);
    } catch (const std::exception& e) {
        return cli.Fail(kExitFailed, e.what());
    }
}
