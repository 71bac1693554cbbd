#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/SimBoard.h"
#include "board/GameLogic.h"
#include "level/DataError.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/WallClock.h"

namespace {

const char* kUsage =
    "usage: m3 sim LEVEL_FILE [--seed N] [--level N] [--data DIR] [--now UNIX] [--script FILE]\n"
    "\n"
    "Plays the level file headless and runs a scenario script against it: one command a line\n"
    "from FILE (standard input when absent); blank lines and lines starting with # are skipped.\n"
    "The run uses a fresh profile, random seed N (default 1), level number N for the level's\n"
    "data (default 1), the tables of DIR (the folder holding Data/; default the game's data) and,\n"
    "with --now, a wall clock fixed at that Unix time. Rows count from 0 at the bottom, columns\n"
    "from 0 at the left.\n"
    "\n"
    "  swap R C DIR     drag the piece of cell (R, C) up, down, left or right\n"
    "  tap R C          press and release on cell (R, C)\n"
    "  wait S           advance S seconds of game time\n"
    "  settle           advance until the board has been at rest for 2 s (at most 300 s)\n"
    "  dump [LAYER]     print a layer: obj (default), top, barrier, ice, transfer, sub\n"
    "  state            print the attempt's state as one line of JSON\n"
    "  booster NAME     press an in-level booster: spoon, dropper, brush, xipai, cream\n"
    "  press NAME       press the UI button of that name\n"
    "  pref KEY VALUE   store an int in the profile; prefs KEY TEXT stores a text\n"
    "  print KEY        print the int stored under KEY\n"
    "  echo TEXT        print TEXT\n"
    "\n"
    "Exit status: 0 done, 2 usage, 3 level or data not loadable, 4 settle timeout, 5 a command\n"
    "that cannot run now.\n";

constexpr int kExitNotLoadable = 3;
constexpr int kExitSettleTimeout = 4;
constexpr int kExitNotNow = 5;

// How long the start may take before the board opens to a swap, and a settle at most.
constexpr double kStartLimit = 30;
constexpr double kSettleLimit = 300;
constexpr double kRestSpan = 2;
// A swap drags this far, in equal steps over this many frames.
constexpr float kDragPixels = 60;
constexpr int kDragFrames = 3;

struct SimOptions {
    std::string levelFile;
    std::string script;
    std::string dataDir;
    int seed = 1;
    int level = 1;
    std::optional<int64_t> now;
};

int UsageError(const std::string& message) {
    std::fprintf(stderr, "m3 sim: %s (see m3 sim --help)\n", message.c_str());
    return kExitUsage;
}

std::optional<int64_t> ParseUnixTime(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Returns an exit status when the arguments do not make a run.
std::optional<int> Parse(const std::vector<std::string>& args, SimOptions& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--seed" || a == "--level" || a == "--data" || a == "--now" || a == "--script") {
            if (i + 1 >= args.size()) return UsageError(a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--seed") {
                auto n = ParseWholeNumber(v, 0);
                if (!n) return UsageError("--seed needs a whole number, not '" + v + "'");
                o.seed = *n;
            } else if (a == "--level") {
                auto n = ParseWholeNumber(v, 1);
                if (!n)
                    return UsageError("--level needs a level number of 1 or more, not '" + v + "'");
                o.level = *n;
            } else if (a == "--now") {
                o.now = ParseUnixTime(v);
                if (!o.now)
                    return UsageError("--now needs a Unix time in seconds, not '" + v + "'");
            } else if (a == "--data") {
                o.dataDir = v;
            } else {
                o.script = v;
            }
        } else if (a.rfind("-", 0) == 0 && a != "-") {
            return UsageError("unknown option '" + a + "'");
        } else if (o.levelFile.empty()) {
            o.levelFile = a;
        } else {
            return UsageError("one level file only ('" + o.levelFile + "' and '" + a + "')");
        }
    }
    if (o.levelFile.empty()) return UsageError("name the level file");
    return std::nullopt;
}

std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// A profile of its own for the run, removed at the end, so a scenario never touches the
// player's progress.
class TempProfile {
  public:
    TempProfile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "m3-sim-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        dir_ = pattern;
        KeyValueStore::Open(dir_ + "/profile.db");
    }
    ~TempProfile() {
        KeyValueStore::Close();
        if (dir_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    TempProfile(const TempProfile&) = delete;
    TempProfile& operator=(const TempProfile&) = delete;
    bool ok() const { return !dir_.empty(); }

  private:
    std::string dir_;
};

// Log lines still go to standard error; the last one is kept to say why a level did not build.
class LogTap {
  public:
    LogTap() {
        Log::SetCapture([this](const std::string& line) {
            std::fprintf(stderr, "%s\n", line.c_str());
            last = line;
        });
    }
    ~LogTap() { Log::ClearCapture(); }
    LogTap(const LogTap&) = delete;
    LogTap& operator=(const LogTap&) = delete;
    std::string last;
};

// A command that stops the script, with its exit status; the message goes to standard error.
struct Stop {
    int status;
    std::string message;
};

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The text after the first `count` words of the line, without the blanks around it.
std::string RestAfter(const std::string& line, int count) {
    size_t pos = 0;
    for (int i = 0; i < count; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return "";
    }
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return "";
    size_t end = line.find_last_not_of(" \t\r");
    return line.substr(pos, end - pos + 1);
}

std::optional<double> ParseSeconds(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Runs the commands of a scenario script against the game scene.
class ScriptRunner {
  public:
    // Runs one line; a Stop says the script ends there.
    std::optional<Stop> Run(const std::string& line) {
        const std::vector<std::string> w = Words(line);
        const std::string& name = w[0];
        if (name == "swap") return Swap(w);
        if (name == "tap") return Tap(w);
        if (name == "wait") return Wait(w);
        if (name == "settle") return Settle(w);
        if (name == "dump") return Dump(w);
        if (name == "state") return State(w);
        if (name == "booster") return Booster(w);
        if (name == "press") return Press(w);
        if (name == "pref") return Pref(w);
        if (name == "prefs") return Prefs(w, line);
        if (name == "print") return Print(w);
        if (name == "echo") return Echo(line);
        return Usage("unknown command '" + name + "'");
    }

  private:
    static Stop Usage(const std::string& message) { return {kExitUsage, message}; }
    static Stop NotNow(const std::string& message) { return {kExitNotNow, message}; }

    static std::optional<Stop> Arity(const std::vector<std::string>& w, size_t count,
                                     const char* form) {
        if (w.size() != count) return Usage(std::string("usage: ") + form);
        return std::nullopt;
    }

    static void Out(const std::string& text) {
        std::fputs(text.c_str(), stdout);
        std::fputc('\n', stdout);
    }

    // The cell (R, C) of the words at `at`, on the board.
    static std::optional<Stop> Cell(const std::vector<std::string>& w, size_t at, int& row,
                                    int& col) {
        auto r = ParseInt(w[at]), c = ParseInt(w[at + 1]);
        if (!r || !c) return Usage(w[0] + ": row and column must be whole numbers");
        if (!SimBoard::Exists()) return NotNow(w[0] + ": there is no board");
        if (!SimBoard::Contains(*r, *c))
            return NotNow(w[0] + ": (" + w[at] + ", " + w[at + 1] + ") is outside the board of " +
                          std::to_string(SimBoard::Width()) + " x " +
                          std::to_string(SimBoard::Height()) + " cells");
        row = *r;
        col = *c;
        return std::nullopt;
    }

    std::optional<Stop> Swap(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 4, "swap R C up|down|left|right")) return stop;
        float dx = 0, dy = 0;
        const std::string& dir = w[3];
        if (dir == "up")
            dy = 1;
        else if (dir == "down")
            dy = -1;
        else if (dir == "left")
            dx = -1;
        else if (dir == "right")
            dx = 1;
        else
            return Usage("swap: direction must be up, down, left or right, not '" + dir + "'");
        int row = 0, col = 0;
        if (auto stop = Cell(w, 1, row, col)) return stop;
        const Vector3 from = SimBoard::CellScreenPoint(row, col);
        Input::PointerDown(from.x, from.y);
        Engine::Step(1);
        Vector3 at = from;
        for (int i = 1; i <= kDragFrames; ++i) {
            const float step = kDragPixels * i / kDragFrames;
            at = {from.x + dx * step, from.y + dy * step, 0};
            Input::PointerMove(at.x, at.y);
            Engine::Step(1);
        }
        Input::PointerUp(at.x, at.y);
        Engine::Step(1);
        return std::nullopt;
    }

    std::optional<Stop> Tap(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 3, "tap R C")) return stop;
        int row = 0, col = 0;
        if (auto stop = Cell(w, 1, row, col)) return stop;
        const Vector3 at = SimBoard::CellScreenPoint(row, col);
        Input::PointerDown(at.x, at.y);
        Engine::Step(1);
        Input::PointerUp(at.x, at.y);
        Engine::Step(1);
        return std::nullopt;
    }

    std::optional<Stop> Wait(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 2, "wait SECONDS")) return stop;
        auto seconds = ParseSeconds(w[1]);
        if (!seconds)
            return Usage("wait: seconds must be a number of 0 or more, not '" + w[1] + "'");
        Engine::Advance(*seconds);
        return std::nullopt;
    }

    std::optional<Stop> Settle(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 1, "settle")) return stop;
        if (!SimBoard::Exists()) return NotNow("settle: there is no board");
        const double start = Time::time;
        std::optional<double> restSince;
        // Frame times are sums of 1/60 s; the slack keeps 2 s from needing an extra frame.
        constexpr double slack = 1e-6;
        while (true) {
            if (!SimBoard::IsAtRest()) {
                restSince.reset();
            } else if (!restSince) {
                restSince = Time::time;
            } else if (Time::time - *restSince + slack >= kRestSpan) {
                return std::nullopt;
            }
            if (Time::time - start >= kSettleLimit)
                return Stop{kExitSettleTimeout, "settle: timeout"};
            Engine::Step(1);
        }
    }

    std::optional<Stop> Dump(const std::vector<std::string>& w) {
        if (w.size() > 2) return Usage("usage: dump [obj|top|barrier|ice|transfer|sub]");
        const std::string layer = w.size() == 2 ? w[1] : "obj";
        if (!SimBoard::Exists()) return NotNow("dump: there is no board");
        auto lines = SimBoard::Dump(layer);
        if (!lines)
            return Usage("dump: unknown layer '" + layer +
                         "' (obj, top, barrier, ice, transfer or sub)");
        for (const std::string& line : *lines) Out(line);
        return std::nullopt;
    }

    std::optional<Stop> State(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 1, "state")) return stop;
        Out(SimBoard::StateJson());
        return std::nullopt;
    }

    std::optional<Stop> Booster(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 2, "booster spoon|dropper|brush|xipai|cream")) return stop;
        for (const char* name : {"spoon", "dropper", "brush", "xipai", "cream"})
            if (w[1] == name)
                return NotNow("booster " + w[1] + ": the level has no booster buttons yet");
        return Usage("booster: unknown booster '" + w[1] +
                     "' (spoon, dropper, brush, xipai or cream)");
    }

    std::optional<Stop> Press(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 2, "press NAME")) return stop;
        return NotNow("press " + w[1] + ": the level has no panel or HUD buttons yet");
    }

    std::optional<Stop> Pref(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 3, "pref KEY VALUE")) return stop;
        auto value = ParseInt(w[2]);
        if (!value) return Usage("pref: the value must be a whole number, not '" + w[2] + "'");
        DataManager::SaveDBKey(w[1], *value);
        return std::nullopt;
    }

    std::optional<Stop> Prefs(const std::vector<std::string>& w, const std::string& line) {
        if (w.size() < 2) return Usage("usage: prefs KEY TEXT");
        DataManager::SaveDBKey(w[1], RestAfter(line, 2));
        return std::nullopt;
    }

    std::optional<Stop> Print(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 2, "print KEY")) return stop;
        Out(std::to_string(DataManager::GetDBKey(w[1], 0)));
        return std::nullopt;
    }

    std::optional<Stop> Echo(const std::string& line) {
        Out(RestAfter(line, 1));
        return std::nullopt;
    }
};

// Blanks are what Words() splits on, so that a line of only blanks never reaches a command.
bool IsCommandLine(const std::string& line) {
    size_t first = line.find_first_not_of(" \t\r\v\f");
    return first != std::string::npos && line[first] != '#';
}

}  // namespace

int RunSimScript(std::istream& script) {
    ScriptRunner runner;
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        if (!IsCommandLine(line)) continue;
        if (auto stop = runner.Run(line)) {
            std::fflush(stdout);
            std::fprintf(stderr, "m3 sim: line %d: %s\n", number, stop->message.c_str());
            return stop->status;
        }
    }
    std::fflush(stdout);
    return 0;
}

namespace {

// Loads the tables and checks the level text; the problem with its file when either fails.
std::optional<std::string> LoadProblem(const SimOptions& o, const std::string& levelText) {
    try {
        DataManager::LocalStaticLoadData();
    } catch (const DataError& e) {
        return Resources::DataDir() + ": " + e.what();
    }
    try {
        LevelManager::LoadLevelData(true, levelText);
    } catch (const DataError& e) {
        return o.levelFile + ": " + e.what();
    }
    return std::nullopt;
}

int Simulate(const SimOptions& o) {
    auto levelText = ReadFile(o.levelFile);
    if (!levelText) {
        std::fprintf(stderr, "m3 sim: %s: the level file cannot be read\n", o.levelFile.c_str());
        return kExitNotLoadable;
    }
    std::ifstream scriptFile;
    if (!o.script.empty()) {
        scriptFile.open(o.script);
        if (!scriptFile) return UsageError("the script '" + o.script + "' cannot be read");
    }

    HeadlessBackend::Install();
    TempProfile profile;
    if (!profile.ok()) {
        std::fprintf(stderr, "m3 sim: cannot make a temporary profile\n");
        return kExitFailed;
    }
    LogTap log;
    if (!o.dataDir.empty()) Resources::SetDataDir(o.dataDir);
    if (o.now) WallClock::SetFixed(*o.now);
    DataManager::iSelectNowLv = o.level;
    if (auto problem = LoadProblem(o, *levelText)) {
        std::fprintf(stderr, "m3 sim: %s\n", problem->c_str());
        return kExitNotLoadable;
    }

    // The check above drew from the random source; the board starts from the seed itself.
    Random::Seed(static_cast<uint64_t>(o.seed));
    GameLogic::sGivenLevelText = *levelText;
    OpenLevel(o.level);
    const bool open = Engine::AdvanceUntil(SimBoard::AcceptsSwap, kStartLimit);
    if (!SimBoard::Exists()) {
        std::fprintf(stderr, "m3 sim: %s: %s\n", o.levelFile.c_str(),
                     log.last.empty() ? "the board was not built" : log.last.c_str());
        Engine::Reset();
        return kExitNotLoadable;
    }
    if (!open)
        std::fprintf(stderr, "m3 sim: the board did not open to a swap within %g s\n", kStartLimit);

    const int status = o.script.empty() ? RunSimScript(std::cin) : RunSimScript(scriptFile);
    Engine::Reset();
    return status;
}

}  // namespace

int RunSim(const std::vector<std::string>& args) {
    SimOptions options;
    if (auto status = Parse(args, options)) return *status;
    try {
        return Simulate(options);
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "m3 sim: %s\n", e.what());
        return kExitFailed;
    }
}
