#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/LoadChecks.h"
#include "app/OptionParser.h"
#include "app/ReplayRecorder.h"
#include "app/SimBoard.h"
#include "app/SimEditor.h"
#include "app/TempProfile.h"
#include "board/BoardGrid.h"
#include "board/BoardRest.h"
#include "board/GameLogic.h"
#include "board/GameStatics.h"
#include "board/LevelStartBoosters.h"
#include "board/SkillBg.h"
#include "board/SkillLevel.h"
#include "level/DataError.h"
#include "level/DataManager.h"
#include "level/Decimal.h"
#include "level/LevelManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/WallClock.h"
#include "play/GamePanelUI.h"
#include "profile/UserManager.h"
#include "ui/BasePanel.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

const char* kUsage =
    "usage: m3 sim LEVEL_FILE [--seed N] [--level N] [--data DIR] [--now UNIX]\n"
    "              [--pref KEY=VALUE]... [--boosters LIST] [--script FILE] [--record FILE]\n"
    "\n"
    "Plays the level file headless and runs a scenario script against it: one command a line\n"
    "from FILE (standard input when absent); blank lines and lines starting with # are skipped.\n"
    "The run uses a fresh profile, random seed N (default 1), level number N for the level's\n"
    "data (default 1), the tables of DIR (the folder holding Data/; default the game's data) and,\n"
    "with --now, a wall clock fixed at that Unix time, which every timed profile rule reads. "
    "Before\n"
    "the level loads, the profile gets what a new player's holds (5 full lives, one of each\n"
    "booster) and then each --pref KEY=VALUE: an int when VALUE is a whole number, a text\n"
    "otherwise (lives follow DB_FullLoveTime, so a count below 5 needs it too). The level's\n"
    "start takes a life. --boosters play1,play2,play3 chooses pre-level boosters as the play\n"
    "panel would (+5 moves, a striped candy, a colour bomb); a locked one or one out of stock\n"
    "stops the run with status 5. Rows count from 0 at the bottom, columns from 0 at the left.\n"
    "\n"
    "  swap R C DIR     drag the piece of cell (R, C) up, down, left or right; status 5\n"
    "                   while a booster is armed\n"
    "  tap R C          press and release on cell (R, C); with a booster armed, aim it there:\n"
    "                   press, hold a frame for the preview, release\n"
    "  wait S           advance S seconds of game time (0 to 3600)\n"
    "  settle           advance until the board has been at rest for 2 s (at most 300 s)\n"
    "  dump [LAYER]     print a layer: obj (default), top, barrier, ice, transfer, sub, hint\n"
    "  state            print the attempt's state as one line of JSON (moves, score, stars,\n"
    "                   target counters, won, lost, open panels and dialogs)\n"
    "  booster NAME     press an in-level booster: spoon, dropper, brush, xipai, cream; the\n"
    "                   armed booster again cancels it; status 5 when it is locked, out of\n"
    "                   stock or the board takes no booster now\n"
    "  press NAME       press the button of that name in the top panel, an open dialog or the HUD\n"
    "  back             press the device back key (Escape in the window)\n"
    "  pref KEY VALUE   store an int in the profile; prefs KEY TEXT stores a text\n"
    "  print KEY        print the int stored under KEY\n"
    "  echo TEXT        print TEXT\n"
    "  sounds           print the sounds asked for since the start or the last sounds\n"
    "  editor ...       on the level editor: new W H, resize W H, load N, paint LAYER R C\n"
    "                   CODE, fill LAYER R C CODE, set KEY VALUE, undo, redo, mirror, faults,\n"
    "                   dump [LAYER], save NAME [replace], balance [GAMES], take-stars, play\n"
    "\n"
    "--record FILE writes the run as a replay (m3 replay FILE --check plays it again).\n"
    "\n"
    "Exit status: 0 done, 2 usage, 3 level or data not loadable, 4 settle timeout, 5 a command\n"
    "that cannot run now.\n";

constexpr int kExitSettleTimeout = 4;
constexpr int kExitNotNow = 5;

// How long the start may take before the board opens to a swap, and a settle at most.
constexpr double kStartLimit = 30;
constexpr double kSettleLimit = 300;
// The longest `wait`: an hour of game time, about 216,000 frames.
constexpr int kWaitLimit = 3600;
constexpr double kRestSpan = 2;

struct SimOptions {
    std::string levelFile;
    std::string script;
    std::string dataDir;
    int seed = 1;
    int level = 1;
    std::optional<int64_t> now;
    std::vector<std::string> prefs;
    std::string boosters;
    std::string record;
};

std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// Log lines go to standard error. While the level starts they are held, so that a level that does
// not build is reported in one line, by the last line held.
class LogTap {
  public:
    LogTap() {
        Log::SetCapture([this](const std::string& line) {
            if (holding_)
                held_.push_back(line);
            else
                std::fprintf(stderr, "%s\n", line.c_str());
        });
    }
    ~LogTap() { Log::ClearCapture(); }
    LogTap(const LogTap&) = delete;
    LogTap& operator=(const LogTap&) = delete;

    // Prints what was held and lets later lines straight through.
    void Release() {
        for (const std::string& line : held_) std::fprintf(stderr, "%s\n", line.c_str());
        held_.clear();
        holding_ = false;
    }
    std::string lastHeld() const { return held_.empty() ? "" : held_.back(); }

  private:
    bool holding_ = true;
    std::vector<std::string> held_;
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
    return Decimal::Parse(text);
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
        if (name == "back") return Back(w);
        if (name == "pref") return Pref(w);
        if (name == "prefs") return Prefs(w, line);
        if (name == "print") return Print(w);
        if (name == "echo") return Echo(line);
        if (name == "sounds") return Sounds(w);
        if (name == "editor") return Editor(w);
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
        if (!BoardRest::IsBuilt()) return NotNow(w[0] + ": there is no board");
        if (!BoardGrid::Contains(*r, *c))
            return NotNow(w[0] + ": (" + w[at] + ", " + w[at + 1] + ") is outside the board of " +
                          std::to_string(BoardGrid::Width()) + " x " +
                          std::to_string(BoardGrid::Height()) + " cells");
        row = *r;
        col = *c;
        return std::nullopt;
    }

    std::optional<Stop> Swap(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 4, "swap R C up|down|left|right")) return stop;
        int dr = 0, dc = 0;
        const std::string& dir = w[3];
        if (dir == "up")
            dr = 1;
        else if (dir == "down")
            dr = -1;
        else if (dir == "left")
            dc = -1;
        else if (dir == "right")
            dc = 1;
        else
            return Usage("swap: direction must be up, down, left or right, not '" + dir + "'");
        int row = 0, col = 0;
        if (auto stop = Cell(w, 1, row, col)) return stop;
        // A drag under an armed booster would aim it at the cell where it ends.
        if (SkillLevel::action && SkillLevel::action->bskill_spoon)
            return NotNow("swap: a booster is armed; tap its target, or press it again to cancel");
        SimBoard::Swap(row, col, dr, dc);
        return std::nullopt;
    }

    std::optional<Stop> Tap(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 3, "tap R C")) return stop;
        int row = 0, col = 0;
        if (auto stop = Cell(w, 1, row, col)) return stop;
        // An armed booster previews while the finger is held, so the press lasts a frame.
        const bool aiming = SkillLevel::action && SkillLevel::action->bskill_spoon;
        SimBoard::Press(SimBoard::CellScreenPoint(row, col), 0, 0, aiming ? 1 : 0);
        return std::nullopt;
    }

    std::optional<Stop> Wait(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 2, "wait SECONDS")) return stop;
        auto seconds = ParseSeconds(w[1]);
        if (!seconds || *seconds > kWaitLimit)
            return Usage("wait: seconds must be a number from 0 to " + std::to_string(kWaitLimit) +
                         ", not '" + w[1] + "'");
        Engine::Advance(*seconds);
        return std::nullopt;
    }

    std::optional<Stop> Settle(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 1, "settle")) return stop;
        if (!BoardRest::IsBuilt()) return NotNow("settle: there is no board");
        const double start = Time::time;
        std::optional<double> restSince;
        // Frame times are sums of 1/60 s; the slack keeps 2 s from needing an extra frame.
        constexpr double slack = 1e-6;
        while (true) {
            if (!BoardRest::IsSettled()) {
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
        if (w.size() > 2) return Usage("usage: dump [obj|top|barrier|ice|transfer|sub|hint]");
        const std::string layer = w.size() == 2 ? w[1] : "obj";
        if (!BoardRest::IsBuilt()) return NotNow("dump: there is no board");
        auto lines = SimBoard::Dump(layer);
        if (!lines)
            return Usage("dump: unknown layer '" + layer +
                         "' (obj, top, barrier, ice, transfer, sub or hint)");
        for (const std::string& line : *lines) Out(line);
        return std::nullopt;
    }

    std::optional<Stop> State(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 1, "state")) return stop;
        Out(SimBoard::StateJson());
        return std::nullopt;
    }

    // The button's press plays before the booster arms; a frame more lets its routine run.
    static void PlayPress() {
        Engine::Advance(DataManager::btnAnimationTime);
        Engine::Step(1);
    }

    std::optional<Stop> Booster(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 2, "booster spoon|dropper|brush|xipai|cream")) return stop;
        const SimBoard::BoosterButton* button = SimBoard::FindBoosterButton(w[1]);
        if (!button)
            return Usage("booster: unknown booster '" + w[1] +
                         "' (spoon, dropper, brush, xipai or cream)");
        const std::string what = "booster " + w[1];
        GamePanelUI* hud = GamePanelUI::action;
        SkillLevel* skills = SkillLevel::action;
        if (!BoardRest::IsBuilt() || !hud || !skills) return NotNow(what + ": there is no board");

        // Pressed again while armed, the press lands on the booster's own icon and cancels it.
        if (skills->bskill_spoon && skills->put_SkillType == button->type && skills->skillBg) {
            const Vector3 icon = skills->skillBg->icon->position();
            SimBoard::Press(Camera::main().WorldToScreenPoint(icon), 0, 0, 0);
            PlayPress();
            return std::nullopt;
        }
        const UserManager::SkillKeys* keys = UserManager::Keys(button->type);
        if (DataManager::GetDBKey("DB_SkillOpen_" + std::to_string(keys->number), 0) == 1)
            return NotNow(what + ": the booster is locked");
        const bool inStock = hud->CheckSkillisNull(button->type);
        (hud->*button->handler)();
        ReplayRecorder::NoteCall("booster " + w[1]);
        PlayPress();
        if (!inStock) return NotNow(what + ": out of stock");
        if (!skills->bskill_spoon || skills->put_SkillType != button->type)
            return NotNow(what + ": the board takes no booster now");
        return std::nullopt;
    }

    // The top stack panel when one is open, else the registry's dialogs (the HUD among them).
    static std::vector<GameObject*> PressableRoots() {
        if (BasePanel* top = UI::TopPanel()) return {top->gameObject};
        std::vector<GameObject*> roots;
        for (const auto& [type, object] : UIManager::dicOpenUIs)
            if (object) roots.push_back(object.get());
        // The result screen of a won level.
        if (GameObject* win = GameObject::FindPath("Canvas/WinUI")) roots.push_back(win);
        return roots;
    }

    static Button* FindButton(GameObject* root, const std::string& name) {
        if (root->name == name)
            if (auto* button = root->GetComponent<Button>()) return button;
        for (GameObject* child : root->children())
            if (Button* found = FindButton(child, name)) return found;
        return nullptr;
    }

    // A tap on the button's centre, press and release in one frame, through the game's input.
    std::optional<Stop> Press(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 2, "press NAME")) return stop;
        Button* button = nullptr;
        for (GameObject* root : PressableRoots())
            if ((button = FindButton(root, w[1]))) break;
        if (!button) return NotNow("press " + w[1] + ": no such button in the top panel or HUD");
        GameObject* object = button->gameObject;
        const Vector3 world = object->position();
        const Vector3 at = Camera::main().WorldToScreenPoint(world);
        if (!object->activeInHierarchy() || !button->interactable ||
            Input::OverlapPoint({world.x, world.y}) != object)
            return NotNow("press " + w[1] + ": the button does not take a press now");
        Input::PointerDown(at.x, at.y);
        Input::PointerUp(at.x, at.y);
        Engine::Step(1);
        return std::nullopt;
    }

    std::optional<Stop> Back(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 1, "back")) return stop;
        Input::BackKey();
        Engine::Step(1);
        return std::nullopt;
    }

    std::optional<Stop> Pref(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 3, "pref KEY VALUE")) return stop;
        auto value = ParseInt(w[2]);
        if (!value) return Usage("pref: the value must be a whole number, not '" + w[2] + "'");
        DataManager::SaveDBKey(w[1], *value);
        ReplayRecorder::NoteWrite({w[1], *value});
        return std::nullopt;
    }

    std::optional<Stop> Prefs(const std::vector<std::string>& w, const std::string& line) {
        if (w.size() < 2) return Usage("usage: prefs KEY TEXT");
        DataManager::SaveDBKey(w[1], RestAfter(line, 2));
        ReplayRecorder::NoteWrite({w[1], RestAfter(line, 2)});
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

    static std::optional<Stop> Editor(const std::vector<std::string>& w) {
        std::vector<std::string> out;
        std::optional<SimEditor::Refusal> refusal = SimEditor::Run(w, out);
        for (const std::string& line : out) Out(line);
        if (refusal) return Stop{refusal->status, refusal->message};
        return std::nullopt;
    }

    std::optional<Stop> Sounds(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 1, "sounds")) return stop;
        std::string names;
        for (const std::string& name : Audio::TakeRecorded())
            names += (names.empty() ? "" : " ") + name;
        Out(names);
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

// A usage error or a load problem found before the game starts, with its exit status.
struct Refusal {
    int status;
    std::string message;
};

// The level file and the script are files that can be read.
std::optional<Refusal> CheckFiles(const SimOptions& o, std::string& levelText,
                                  std::ifstream& scriptFile) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(o.levelFile, ec))
        return Refusal{kExitNotLoadable, o.levelFile + ": is a folder, not a level file"};
    auto text = ReadFile(o.levelFile);
    if (!text) return Refusal{kExitNotLoadable, o.levelFile + ": the level file cannot be read"};
    levelText = std::move(*text);
    if (!o.script.empty()) {
        if (fs::is_directory(o.script, ec))
            return Refusal{kExitUsage, "the script '" + o.script + "' is a folder, not a file"};
        scriptFile.open(o.script);
        if (!scriptFile) return Refusal{kExitUsage, "the script '" + o.script + "' cannot be read"};
    }
    return std::nullopt;
}

int Simulate(const OptionParser& cli, const SimOptions& o) {
    std::string levelText;
    std::ifstream scriptFile;
    if (auto refusal = CheckFiles(o, levelText, scriptFile)) {
        if (refusal->status == kExitUsage) return cli.UsageError(refusal->message);
        return cli.Fail(refusal->status, refusal->message);
    }

    HeadlessBackend::Install();
    GameStatics::Reset();
    TempProfile profile;
    if (!profile.ok()) return cli.Fail(kExitFailed, "cannot make a temporary profile");
    LogTap log;
    if (!o.dataDir.empty()) Resources::SetDataDir(o.dataDir);
    if (o.now) WallClock::SetFixed(*o.now);
    DataManager::iSelectNowLv = o.level;
    // Checked on the fresh profile: a load there grants no retry help that the game's own load
    // would grant a second time.
    if (auto problem = LoadChecks::LevelTextProblem(levelText, o.levelFile))
        return cli.Fail(kExitNotLoadable, *problem);
    PrepareProfile();
    for (const std::string& pref : o.prefs) StorePref(pref);
    if (auto fault = LevelStartBoosters::Choose(o.boosters)) {
        if (fault->usage) return cli.UsageError(fault->message);
        return cli.Fail(kExitNotNow, fault->message);
    }

    // The check above drew from the random source; the board starts from the seed itself.
    Random::Seed(static_cast<uint64_t>(o.seed));
    GameLogic::sGivenLevelText = levelText;
    if (!o.record.empty()) ReplayRecorder::RecordTo(o.record);
    OpenLevel(o.level);
    const bool open = Engine::AdvanceUntil(BoardRest::AcceptsSwap, kStartLimit);
    if (!BoardRest::IsBuilt()) {
        const std::string why = log.lastHeld();
        Engine::Reset();
        return cli.Fail(kExitNotLoadable,
                        o.levelFile + ": " + (why.empty() ? "the board was not built" : why));
    }
    log.Release();
    if (!open)
        std::fprintf(stderr, "m3 sim: the board did not open to a swap within %g s\n", kStartLimit);

    const int status = o.script.empty() ? RunSimScript(std::cin) : RunSimScript(scriptFile);
    const bool recorded = o.record.empty() || ReplayRecorder::Finish();
    Engine::Reset();
    if (!recorded) return cli.Fail(kExitFailed, o.record + ": the replay could not be written");
    return status;
}

}  // namespace

int RunSim(const std::vector<std::string>& args) {
    SimOptions o;
    OptionParser cli("m3 sim", kUsage);
    cli.Operand("level file", o.levelFile);
    cli.Number("seed", o.seed, 0, kLargestNumber);
    cli.Number("level", o.level, 1, kLargestNumber);
    cli.Text("data", o.dataDir);
    cli.Number("now", o.now, std::numeric_limits<int64_t>::min(),
               std::numeric_limits<int64_t>::max());
    cli.Text("script", o.script);
    cli.Texts("pref", o.prefs);
    cli.Text("boosters", o.boosters);
    cli.Text("record", o.record);
    if (auto status = cli.Parse(args)) return *status;
    if (o.levelFile.empty()) return cli.UsageError("name the level file");
    for (const std::string& pref : o.prefs)
        if (auto problem = CheckPref(pref)) return cli.UsageError(*problem);
    try {
        return Simulate(cli, o);
    } catch (const std::exception& e) {
        std::fflush(stdout);
        return cli.Fail(kExitFailed, e.what());
    }
}
