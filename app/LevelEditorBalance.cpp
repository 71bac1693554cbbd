/*
 * Runs the balance simulation in child processes on a temporary data folder and reads their
 * results back. Start lays out the folder, forks one child for each policy and returns at once.
 * Poll collects exit statuses without blocking and, once both children have ended, calls Finish,
 * which turns their CSV files into figures or sets problem. Stop is the shared clean-up: it ends
 * children still running and removes the folder, so it runs before a new start, after a failure,
 * after the results are read and on destruction.
 */
#include "app/LevelEditorBalance.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "level/Decimal.h"

namespace fs = std::filesystem;

namespace {

// The order matters: children_ and failed_ are filled in this order, and Finish takes the moves
// left and the suggested scores from index 0. Each name is also the run's output subfolder.
const char* const kPolicies[] = {"greedy", "random"};

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The game's data with the board as level `level`'s file, under both of its names.
bool LayOut(const fs::path& folder, const fs::path& data, const std::string& text, int level) {
    std::error_code error;
    fs::create_directories(folder / "Data" / "level", error);
    if (error) return false;
    // Linking avoids copying the game's data. The level folder is left out because it must hold
    // just the board's files.
    for (const auto& entry : fs::directory_iterator(data / "Data", error))
        if (entry.path().filename() != "level")
            fs::create_symlink(entry.path(), folder / "Data" / entry.path().filename(), error);
    for (const auto& entry : fs::directory_iterator(data, error))
        if (entry.path().filename() != "Data")
            fs::create_symlink(entry.path(), folder / entry.path().filename(), error);
    // Level 12 gives lv12.txt and lv12_1.txt with the same text, so either variant plays the
    // board.
    for (const std::string& name :
         {"lv" + std::to_string(level) + ".txt", "lv" + std::to_string(level) + "_1.txt"}) {
        std::ofstream out(folder / "Data" / "level" / name, std::ios::binary);
        out << text;
        if (!out) return false;
    }
    return true;
}

// The named columns of the one level's row of a balance CSV.
std::optional<std::vector<std::pair<std::string, std::string>>> ReadRow(const fs::path& csv) {
    std::ifstream in(csv);
    std::string header, row;
    if (!std::getline(in, header) || !std::getline(in, row)) return std::nullopt;
    auto split = [](const std::string& line) {
        std::vector<std::string> fields;
        std::stringstream s(line);
        for (std::string field; std::getline(s, field, ',');) fields.push_back(field);
        return fields;
    };
    const std::vector<std::string> names = split(header), values = split(row);
    std::vector<std::pair<std::string, std::string>> columns;
    // The shorter line decides, so a truncated row loses its last columns instead of being read
    // past its end.
    for (size_t i = 0; i < names.size() && i < values.size(); ++i)
        columns.push_back({names[i], values[i]});
    return columns;
}

std::string Column(const std::vector<std::pair<std::string, std::string>>& row,
                   const std::string& name) {
    for (const auto& [key, value] : row)
        if (key == name) return value;
    return "";
}

}  // namespace

LevelEditorBalance::~LevelEditorBalance() {
    Stop();
}

std::optional<std::string> LevelEditorBalance::Start(const std::string& dataDir,
                                                     const std::string& text, int level,
                                                     int games) {
    // Ends a run still going; clearing the old results as well keeps Poll from reporting them for
    // the new run.
    Stop();
    figures.reset();
    problem.clear();
    char pattern[] = "/tmp/m3-editor-balance-XXXXXX";
    if (!mkdtemp(pattern)) return "no temporary folder for the balance run";
    folder_ = pattern;
    level_ = level;
    if (!LayOut(folder_, dataDir, text, level)) {
        Stop();
        return "the board could not be laid out for the balance run";
    }
    // The core count may be reported as 0, hence the floor of 2. The two runs share the machine: 8
    // cores give each 4 jobs, an unknown count gives each 1.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const std::string jobs = std::to_string(std::max(1u, cores / 2));
    for (const char* policy : kPolicies) {
        const std::string out = folder_ + "/" + policy;
        std::vector<std::string> words = {"m3",
                                          "balance",
                                          std::to_string(level),
                                          "--games",
                                          std::to_string(games),
                                          "--policy",
                                          policy,
                                          "--jobs",
                                          jobs,
                                          "--data",
                                          folder_,
                                          "--out",
                                          out};
        const pid_t child = fork();
        // On the second pass the first child is already running, and Stop ends it too.
        if (child < 0) {
            Stop();
            return "the balance run could not be started";
        }
        if (child == 0) {
            std::vector<char*> argv;
            for (std::string& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            // Its table and progress are for a terminal; the editor reads the CSV.
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            execv(program.c_str(), argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and stream flushing
            // inherited from the editor, and the non-zero status makes Poll mark the run as
            // failed.
            _exit(127);
        }
        children_.push_back(child);
        failed_.push_back(false);
    }
    started_ = Now();
    return std::nullopt;
}

double LevelEditorBalance::Elapsed() const {
    return Running() ? Now() - started_ : 0;
}

bool LevelEditorBalance::Poll() {
    if (children_.empty()) return figures.has_value() || !problem.empty();
    for (size_t i = 0; i < children_.size(); ++i) {
        // 0 marks a child already collected, which must not be waited for again.
        if (children_[i] <= 0) continue;
        int status = 0;
        const pid_t done = waitpid(children_[i], &status, WNOHANG);
        if (done == 0) return false;
        // A run counts as good only if it exited by itself with status 0; a signal or a waitpid
        // error is a failure.
        failed_[i] = done < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        children_[i] = 0;
    }
    Finish();
    return true;
}

// Call it after a successful Start: with no children and no result, Poll keeps answering false.
void LevelEditorBalance::Wait() {
    while (!Poll()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void LevelEditorBalance::Finish() {
    children_.clear();
    Figures result;
    for (size_t i = 0; i < 2; ++i) {
        const auto row = ReadRow(fs::path(folder_) / kPolicies[i] / "balance.csv");
        if (failed_[i] || !row) {
            problem = std::string("the ") + kPolicies[i] + " bot's run failed";
            Stop();
            return;
        }
        const double rate = std::strtod(Column(*row, "win_rate").c_str(), nullptr);
        if (i == 0) {
            result.greedyWinRate = rate;
            result.movesLeft = Column(*row, "moves_left_p50");
            for (int s = 0; s < 3; ++s)
                result.suggested[s] =
                    Decimal::Parse(Column(*row, "suggest" + std::to_string(s + 1))).value_or(0);
        } else {
            result.randomWinRate = rate;
        }
    }
    // Set only after both rows were read, so half a result is never visible. Stop comes last
    // because it deletes the CSV files and clears failed_.
    figures = result;
    Stop();
}

void LevelEditorBalance::Stop() {
    for (pid_t child : children_) {
        // Collected children are 0 here, and kill with pid 0 would signal the editor's whole
        // process group.
        if (child <= 0) continue;
        kill(child, SIGTERM);
        // Waiting leaves no zombie and makes sure the child has stopped writing before its folder
        // is removed.
        waitpid(child, nullptr, 0);
    }
    children_.clear();
    failed_.clear();
    std::error_code error;
    // remove_all deletes symbolic links without following them, so the game's own data stays.
    if (!folder_.empty()) fs::remove_all(folder_, error);
    folder_.clear();
}
