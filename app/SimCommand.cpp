/*
 * Runs the game without a window under a line-based script and turns the outcome into an exit
 * status. RunSim checks the options and hands over to Simulate for a level file or SimulateScene
 * for a named scene; both read their files first, then install the backend, fill a fresh profile,
 * seed the random source and open the game. RunSimScript gives each command line to a
 * ScriptRunner, whose commands act through pointer input, direct calls or the profile. The
 * commands step the engine themselves, so during a script game time stands still between them. A
 * command that cannot go on returns a Stop, which ends the script.
 */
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
#include "app/SimScene.h"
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
#include "level/GuideUI.h"
#include "level/LevelManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/Ads.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/FileText.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/WallClock.h"
#include "play/GamePanelUI.h"
#include "play/HintPanel.h"
#include "play/PassLevel.h"
#include "play/pandaSkill.h"
#include "profile/UserManager.h"
#include "ui/BasePanel.h"
#include "ui/SceneManager.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

const char* kUsage =
    "usage: m3 sim LEVEL_FILE [--seed N] [--level N] [--data DIR] [--now UNIX]\n"
    "              [--pref KEY=VALUE]... [--boosters LIST] [--script FILE] [--record FILE]\n"
    "       m3 sim --scene MainScene|LevelScene|LevelEditor [--seed N] [--data DIR]\n"
    "              [--now UNIX] [--pref KEY=VALUE]... [--script FILE]\n"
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
    "With --scene the game starts at that scene instead (LevelScene the map, MainScene the\n"
    "title, LevelEditor the level editor) and runs as in the window: a level started from the map "
    "loads its own file, and its\n"
    "result screen, lose panel and pause panel lead back to the map. --pref DB_iNowPassLevelID=N\n"
    "sets the progress. The run first waits, at most 30 s, until the scene has come to rest.\n"
    "\n"
    "  map N            on the map: scroll to level N's page and tap its button\n"
    "  open NAME        open the panel of that UIPanelType name (Sign, BuyLives, Setting, ...)\n"
    "  swap R C DIR     drag the piece of cell (R, C) up, down, left or right; status 5\n"
    "                   while a booster is armed\n"
    "  tap R C          press and release on cell (R, C); with a booster armed, aim it there:\n"
    "                   press, hold a frame for the preview, release\n"
    "  wait S           advance S seconds of game time (0 to 3600)\n"
    "  settle           advance until the board has been at rest for 2 s (at most 300 s); on a\n"
    "                   scene without a board, until no panel has opened or closed and the\n"
    "                   scene has been still for 2 s; in a lesson, until its step is on screen\n"
    "                   waiting for the player; after a win until the result screen shows,\n"
    "                   after the last move of a lost attempt until the extra-moves offer or\n"
    "                   the lose panel shows\n"
    "  dump [LAYER]     print a layer: obj (default), top, barrier, ice, transfer, sub, hint,\n"
    "                   guide (X where the lesson's step lifts a cell)\n"
    "  state            print the attempt's state as one line of JSON (moves, score, stars,\n"
    "                   target counters, won, lost, the lesson's step and the swap it asks\n"
    "                   for, open panels and dialogs; the panda where the level shows one, the\n"
    "                   wolf's health on a wolf level); with --scene first scene, gold and\n"
    "                   lives, and level in a level, map on the map\n"
    "  booster NAME     press an in-level booster: spoon, dropper, brush, xipai, cream; the\n"
    "                   armed booster again cancels it; status 5 when it is locked, out of\n"
    "                   stock or the board takes no booster now\n"
    "  panda            tap the panda icon: switch its free swap on or off when it is ready;\n"
    "                   status 5 when the level shows no panda\n"
    "  press NAME       press the button of that object or handler name (OnStartButton) in the\n"
    "                   top panel, else an open dialog, the HUD or the scene's own buttons; an\n"
    "                   unknown name lists the names that take a press now\n"
    "  back             press the device back key (Escape in the window)\n"
    "  pref KEY VALUE   store an int in the profile; prefs KEY TEXT stores a text\n"
    "  print KEY        print the int stored under KEY\n"
    "  echo TEXT        print TEXT\n"
    "  sounds           print the sounds asked for since the start or the last sounds\n"
    "  now UNIX         set the wall clock to that Unix time from here on (a new day, a clock\n"
    "                   set back)\n"
    "  editor ...       on the level editor: new W H, resize W H, load N, paint LAYER R C\n"
    "                   CODE, fill LAYER R C CODE, set KEY VALUE, undo, redo, mirror, faults,\n"
    "                   dump [LAYER], save NAME [replace], balance [GAMES], take-stars, play\n"
    "\n"
    "--record FILE writes the run as a replay (m3 replay FILE --check plays it again).\n"
    "\n"
    "Exit status: 0 done, 2 usage, 3 level or data not loadable, 4 settle timeout, 5 a command\n"
    "that cannot run now.\n";

constexpr int kExitSettleTimeout = 4;
// Tells a script that is written correctly but asks for something the game does not allow at this
// point from a usage error.
constexpr int kExitNotNow = 5;

// How long the start may take before the board opens to a swap, and a settle at most.
constexpr double kStartLimit = 30;
// Counted in game time, not real time, so a slow machine does not time out earlier.
constexpr double kSettleLimit = 300;
// The longest `wait`: an hour of game time, about 216,000 frames.
constexpr int kWaitLimit = 3600;
// Shared by both settle loops. A pause between two cascades is shorter than real rest, so one
// quiet frame is not enough.
constexpr double kRestSpan = 2;

// Filled by RunSim. An empty text means the option was not given; now is optional instead, because
// 0 is a time that may be asked for.
struct SimOptions {
    std::string levelFile;
    std::string scene;
    std::string script;
    std::string dataDir;
    int seed = 1;
    int level = 1;
    std::optional<int64_t> now;
    std::vector<std::string> prefs;
    std::string boosters;
    std::string record;
};

// Log lines go to standard error. While the level starts they are held, so that a level that does
// not build is reported in one line, by the last line held.
class LogTap {
  public:
    LogTap() {
        // The callback holds this object's address, which is why copying is deleted and the
        // destructor clears the capture.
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
        // The held lines go out first and in their order, so standard error reads as if nothing
        // had been held.
        for (const std::string& line : held_) std::fprintf(stderr, "%s\n", line.c_str());
        held_.clear();
        holding_ = false;
    }
    // Simulate uses this as the reason when the board was not built; empty when nothing was
    // logged.
    std::string lastHeld() const { return held_.empty() ? "" : held_.back(); }

  private:
    bool holding_ = true;
    std::vector<std::string> held_;
};

// A command that stops the script, with its exit status; the message goes to standard error.
struct Stop {
    // RunSimScript returns this as the exit status of the whole run.
    int status;
    std::string message;
};

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    // Any run of white space separates words, so a carriage return at the end of a line does not
    // stick to the last one.
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The text after the first `count` words of the line, without the blanks around it.
std::string RestAfter(const std::string& line, int count) {
    size_t pos = 0;
    // Each turn skips the blanks before a word and then the word itself. For "prefs KEY  a b" and
    // a count of 2 the result is "a b", with the blank inside kept. A line that ends with the last
    // counted word gives an empty text.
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
    // from_chars ignores the locale, so the decimal sign is a point on every machine.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used: "5s" stops before its end and is refused. "inf" and "nan"
    // parse, and isfinite turns them away.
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
    explicit ScriptRunner(bool sceneMode) : sceneMode_(sceneMode) {}

    // Runs one line; a Stop says the script ends there.
    std::optional<Stop> Run(const std::string& line) {
        // The line must hold at least one word, since the first is taken without a test;
        // IsCommandLine makes sure of that before RunSimScript calls this.
        const std::vector<std::string> w = Words(line);
        const std::string& name = w[0];
        if (name == "swap") return Swap(w);
        if (name == "tap") return Tap(w);
        if (name == "wait") return Wait(w);
        if (name == "settle") return Settle(w);
        if (name == "dump") return Dump(w);
        if (name == "state") return State(w);
        if (name == "booster") return Booster(w);
        if (name == "panda") return Panda(w);
        if (name == "press") return Press(w);
        if (name == "back") return Back(w);
        if (name == "pref") return Pref(w);
        if (name == "prefs") return Prefs(w, line);
        if (name == "print") return Print(w);
        if (name == "echo") return Echo(line);
        if (name == "sounds") return Sounds(w);
        if (name == "now") return Now(w);
        if (name == "map") return Map(w);
        if (name == "open") return Open(w);
        if (name == "editor") return Editor(w);
        // A misspelt command ends the script instead of being skipped, so that a scenario cannot
        // pass with a step left out.
        return Usage("unknown command '" + name + "'");
    }

  private:
    // Set for a run started with --scene: settle then also works without a board, and state prints
    // the scene's fields too.
    bool sceneMode_;

    static Stop Usage(const std::string& message) { return {kExitUsage, message}; }
    static Stop NotNow(const std::string& message) { return {kExitNotNow, message}; }

    static std::optional<Stop> Arity(const std::vector<std::string>& w, size_t count,
                                     const char* form) {
        // The count includes the command word itself, so "tap 3 4" has three.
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
        // The caller has checked the number of words, so both positions exist.
        auto r = ParseInt(w[at]), c = ParseInt(w[at + 1]);
        if (!r || !c) return Usage(w[0] + ": row and column must be whole numbers");
        // Asked before the bounds, because the size of the board means nothing until it is built.
        if (!BoardRest::IsBuilt()) return NotNow(w[0] + ": there is no board");
        if (!BoardGrid::Contains(*r, *c))
            return NotNow(w[0] + ": (" + w[at] + ", " + w[at + 1] + ") is outside the board of " +
                          std::to_string(BoardGrid::Width()) + " x " +
                          std::to_string(BoardGrid::Height()) + " cells");
        // Written on success alone; after a Stop the caller's values are unchanged.
        row = *r;
        col = *c;
        return std::nullopt;
    }

    std::optional<Stop> Swap(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 4, "swap R C up|down|left|right")) return stop;
        // Rows count from the bottom, so up is plus one row and down is minus one.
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
        // The direction has been checked by now, so a wrong word is a usage error even when there
        // is no board.
        if (auto stop = Cell(w, 1, row, col)) return stop;
        // A drag under an armed booster would aim it at the cell where it ends.
        if (SkillLevel::action && SkillLevel::action->bskill_spoon)
            return NotNow("swap: a booster is armed; tap its target, or press it again to cancel");
        // The neighbour is not checked: a drag off the edge is passed to the game like any other.
        SimBoard::Swap(row, col, dr, dc);
        return std::nullopt;
    }

    std::optional<Stop> Tap(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 3, "tap R C")) return stop;
        int row = 0, col = 0;
        if (auto stop = Cell(w, 1, row, col)) return stop;
        // An armed booster previews while the finger is held, so the press lasts a frame.
        const bool aiming = SkillLevel::action && SkillLevel::action->bskill_spoon;
        // Zero steps press and release in two frames; one step adds a frame in which the pointer
        // is held without moving.
        SimBoard::Press(SimBoard::CellScreenPoint(row, col), 0, 0, aiming ? 1 : 0);
        return std::nullopt;
    }

    std::optional<Stop> Wait(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 2, "wait SECONDS")) return stop;
        auto seconds = ParseSeconds(w[1]);
        // The upper limit keeps a mistyped number from running the simulation for hours.
        if (!seconds || *seconds > kWaitLimit)
            return Usage("wait: seconds must be a number from 0 to " + std::to_string(kWaitLimit) +
                         ", not '" + w[1] + "'");
        Engine::Advance(*seconds);
        return std::nullopt;
    }

    // Still: no panel opened or closed, no scene change, no walk or fly-in, for 2 s.
    static std::optional<Stop> SettleScene() {
        const double start = Time::time;
        // The fingerprint is a text that stands for the open panels; comparing it with that of the
        // frame before shows whether any opened or closed.
        std::string panels = SimScene::PanelFingerprint();
        double stillSince = Time::time;
        constexpr double slack = 1e-6;
        while (true) {
            // A level may have been opened from the map meanwhile; Settle then goes on with the
            // board's own rules.
            if (BoardRest::IsBuilt()) return std::nullopt;
            const std::string now = SimScene::PanelFingerprint();
            // Any change or movement starts the two seconds again from the present time.
            if (now != panels || SimScene::Busy()) {
                panels = now;
                stillSince = Time::time;
            } else if (Time::time - stillSince + slack >= kRestSpan) {
                return std::nullopt;
            }
            // Tested after the rest check, so a scene that has been still long enough by the last
            // moment still succeeds.
            if (Time::time - start >= kSettleLimit)
                return Stop{kExitSettleTimeout, "settle: timeout"};
            Engine::Step(1);
        }
    }

    // The board rests and, once the attempt is over, its end waits for the player: after a win
    // the result screen (the leftover moves and the specials gone off), after the last move of a
    // lost attempt the extra-moves offer or the lose panel. A won board need not rest: its
    // after-move phase waits for good.
    static bool AttemptSettled() {
        // A rewarded video pays when it ends.
        if (Ads::IsShowing()) return false;
        // Decided before the board is asked, because a won board may never report that it is
        // settled.
        if (PassLevel::isWinFlag) return SimBoard::WinEndShown();
        if (!BoardRest::IsSettled()) return false;
        // With moves left, a settled board is enough. With none left, the wait goes on until the
        // offer or the lose panel is on top, so the next command finds it there.
        return LevelManager::iNowMove > 0 || SimBoard::LoseEndShown();
    }

    std::optional<Stop> Settle(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 1, "settle")) return stop;
        if (!BoardRest::IsBuilt() && sceneMode_) {
            // A timeout here is the timeout of the whole command.
            if (auto stop = SettleScene()) return stop;
            // A level started meanwhile: its board settles as well.
            if (!BoardRest::IsBuilt()) return std::nullopt;
        }
        if (!BoardRest::IsBuilt()) return NotNow("settle: there is no board");
        const double start = Time::time;
        // Empty while the board moves, otherwise the time at which the present rest was first
        // seen.
        std::optional<double> restSince;
        // Frame times are sums of 1/60 s; the slack keeps 2 s from needing an extra frame.
        constexpr double slack = 1e-6;
        while (true) {
            if (!AttemptSettled()) {
                // A new cascade discards the rest so far, so the two seconds have to be unbroken.
                restSince.reset();
            } else if (!restSince) {
                // Rest first seen at 10.0 s lets the command return at 12.0 s, provided no frame
                // in between was unsettled.
                restSince = Time::time;
            } else if (Time::time - *restSince + slack >= kRestSpan) {
                return std::nullopt;
            }
            // The limit counts from the start of the command, not from the last movement, so a
            // board that never comes to rest cannot hold the run for good.
            if (Time::time - start >= kSettleLimit)
                return Stop{kExitSettleTimeout, "settle: timeout"};
            Engine::Step(1);
        }
    }

    std::optional<Stop> Dump(const std::vector<std::string>& w) {
        if (w.size() > 2) return Usage("usage: dump [obj|top|barrier|ice|transfer|sub|hint|guide]");
        // The layer's name may be left out, which is why Arity is not used here.
        const std::string layer = w.size() == 2 ? w[1] : "obj";
        // Has to come before the dump, because the layers read objects that exist once the board
        // is built.
        if (!BoardRest::IsBuilt()) return NotNow("dump: there is no board");
        auto lines = SimBoard::Dump(layer);
        if (!lines)
            return Usage("dump: unknown layer '" + layer +
                         "' (obj, top, barrier, ice, transfer, sub, hint or guide)");
        for (const std::string& line : *lines) Out(line);
        return std::nullopt;
    }

    std::optional<Stop> State(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 1, "state")) return stop;
        Out(sceneMode_ ? SimScene::StateJson() : SimBoard::StateJson());
        return std::nullopt;
    }

    // The button's press plays before the booster arms; a frame more lets its routine run.
    static void PlayPress() {
        // The handler just starts the button's animation; the booster's state is worth reading
        // after it has played.
        Engine::Advance(DataManager::btnAnimationTime);
        Engine::Step(1);
    }

    std::optional<Stop> Booster(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 2, "booster spoon|dropper|brush|xipai|cream")) return stop;
        // The name is checked before the board, so a misspelt booster is a usage error at any
        // time.
        const SimBoard::BoosterButton* button = SimBoard::FindBoosterButton(w[1]);
        if (!button)
            return Usage("booster: unknown booster '" + w[1] +
                         "' (spoon, dropper, brush, xipai or cream)");
        const std::string what = "booster " + w[1];
        GamePanelUI* hud = GamePanelUI::action;
        SkillLevel* skills = SkillLevel::action;
        // The checks stand together because the lines below use the HUD and the skill state
        // without testing them again.
        if (!BoardRest::IsBuilt() || !hud || !skills) return NotNow(what + ": there is no board");

        // Pressed again while armed, the press lands on the booster's own icon and cancels it.
        if (skills->bskill_spoon && skills->put_SkillType == button->type && skills->skillBg) {
            const Vector3 icon = skills->skillBg->icon->position();
            // This press goes through the game's input, so it is recorded as input and needs no
            // NoteCall.
            SimBoard::Press(Camera::main().WorldToScreenPoint(icon), 0, 0, 0);
            PlayPress();
            return std::nullopt;
        }
        const UserManager::SkillKeys* keys = UserManager::Keys(button->type);
        if (DataManager::GetDBKey("DB_SkillOpen_" + std::to_string(keys->number), 0) == 1)
            return NotNow(what + ": the booster is locked");
        // Asked before the handler runs, so the answer is about the stock the press found. It is
        // used after the press, which happens either way.
        const bool inStock = hud->CheckSkillisNull(button->type);
        (hud->*button->handler)();
        // Noted before any frame is stepped: the note takes the number of the coming frame, and
        // after PlayPress that number would be too late for the replay.
        ReplayRecorder::NoteCall("booster " + w[1]);
        PlayPress();
        if (!inStock) return NotNow(what + ": out of stock");
        // The handler gives no result, so success is read from the state it leaves: some booster
        // is armed, and it is this one.
        if (!skills->bskill_spoon || skills->put_SkillType != button->type)
            return NotNow(what + ": the board takes no booster now");
        return std::nullopt;
    }

    // A tap on the panda icon through the game's input, press and release in one frame.
    std::optional<Stop> Panda(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 1, "panda")) return stop;
        const pandaSkill* panda = pandaSkill::action;
        if (!panda) return NotNow("panda: the level shows no panda");
        const Vector3 at = Camera::main().WorldToScreenPoint(panda->icon->position());
        // Both events are queued before the one step, so the icon gets a press and its release in
        // the same frame.
        Input::PointerDown(at.x, at.y);
        Input::PointerUp(at.x, at.y);
        Engine::Step(1);
        return std::nullopt;
    }

    // A tap on the button's centre, press and release in one frame, through the game's input.
    std::optional<Stop> Press(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 2, "press NAME")) return stop;
        Button* button = nullptr;
        // The roots are searched in the order SimScene gives them, which decides between buttons
        // of the same name.
        for (GameObject* root : SimScene::PressableRoots()) {
            Button* found = SimScene::FindButton(root, w[1]);
            // The first match is kept even if it takes no press, and a later one that does
            // replaces it. That lets the messages below tell a missing button from one that cannot
            // be pressed now.
            if (found && (!button || SimScene::TakesPress(found))) button = found;
            // The search ends at the first button that can be pressed.
            if (button && SimScene::TakesPress(button)) break;
        }
        if (!button) {
            std::string names;
            // Listing the names lets the writer of a script correct it without looking into the
            // game's code.
            for (const std::string& name : SimScene::PressableNames())
                names += (names.empty() ? "" : " ") + name;
            return NotNow("press " + w[1] +
                          ": no such button in the top panel or HUD; these take a press now: " +
                          (names.empty() ? "none" : names));
        }
        if (!SimScene::TakesPress(button))
            return NotNow("press " + w[1] + ": the button does not take a press now");
        // Aimed at the object's position on screen, so whatever lies over the button can still
        // take the press, as it would for a player.
        const Vector3 at = Camera::main().WorldToScreenPoint(button->gameObject->position());
        Input::PointerDown(at.x, at.y);
        Input::PointerUp(at.x, at.y);
        Engine::Step(1);
        return std::nullopt;
    }

    std::optional<Stop> Map(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 2, "map LEVEL")) return stop;
        auto level = ParseInt(w[1]);
        if (!level) return Usage("map: the level must be a whole number, not '" + w[1] + "'");
        // A value returned here is the reason for a refusal; none means the tap was made.
        if (auto reason = SimScene::TapMapLevel(*level))
            return NotNow("map " + w[1] + ": " + *reason);
        return std::nullopt;
    }

    std::optional<Stop> Open(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 2, "open NAME")) return stop;
        if (auto reason = SimScene::OpenPanel(w[1])) return NotNow("open " + w[1] + ": " + *reason);
        return std::nullopt;
    }

    std::optional<Stop> Back(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 1, "back")) return stop;
        Input::BackKey();
        // The key is handled in a frame, so without this step its effect would not show until the
        // next command.
        Engine::Step(1);
        return std::nullopt;
    }

    std::optional<Stop> Pref(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 3, "pref KEY VALUE")) return stop;
        // Read as 64 bits, so Unix times beyond the 32-bit range can be stored too.
        auto value = Decimal::Parse64(w[2]);
        if (!value) return Usage("pref: the value must be a whole number, not '" + w[2] + "'");
        DataManager::SaveDBKey(w[1], *value);
        // A write does not pass through the game's input, so the recorder has to be told of it. No
        // frame has run since the write, so both carry the same place in the replay.
        ReplayRecorder::NoteWrite({w[1], static_cast<int64_t>(*value)});
        return std::nullopt;
    }

    std::optional<Stop> Prefs(const std::vector<std::string>& w, const std::string& line) {
        // Two words are enough: "prefs KEY" alone stores an empty text.
        if (w.size() < 2) return Usage("usage: prefs KEY TEXT");
        // Taken from the line and not from the words, so blanks inside the text survive.
        DataManager::SaveDBKey(w[1], RestAfter(line, 2));
        ReplayRecorder::NoteWrite({w[1], RestAfter(line, 2)});
        return std::nullopt;
    }

    std::optional<Stop> Print(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 2, "print KEY")) return stop;
        // A key that was never stored prints 0, the same as a stored 0.
        Out(std::to_string(DataManager::GetDBKey(w[1], int64_t{0})));
        return std::nullopt;
    }

    std::optional<Stop> Echo(const std::string& line) {
        // The blanks inside the text are kept; a bare "echo" prints an empty line.
        Out(RestAfter(line, 1));
        return std::nullopt;
    }

    std::optional<Stop> Now(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 2, "now UNIX")) return stop;
        auto unix = Decimal::Parse64(w[1]);
        if (!unix) return Usage("now: '" + w[1] + "' is not a whole number of seconds");
        // The clock stands at this time from now on: waiting advances game time but not the wall
        // clock.
        WallClock::SetFixed(*unix);
        return std::nullopt;
    }

    static std::optional<Stop> Editor(const std::vector<std::string>& w) {
        std::vector<std::string> out;
        std::optional<SimEditor::Refusal> refusal = SimEditor::Run(w, out);
        // What the editor printed comes out before the refusal is looked at, so the output of a
        // command that fails part way is not lost.
        for (const std::string& line : out) Out(line);
        if (refusal) return Stop{refusal->status, refusal->message};
        return std::nullopt;
    }

    std::optional<Stop> Sounds(const std::vector<std::string>& w) {
        if (auto stop = Arity(w, 1, "sounds")) return stop;
        std::string names;
        // Taking the names empties the list, so each sound is reported once. With none, an empty
        // line is printed.
        for (const std::string& name : Audio::TakeRecorded())
            names += (names.empty() ? "" : " ") + name;
        Out(names);
        return std::nullopt;
    }
};

// Blanks are what Words() splits on, so that a line of only blanks never reaches a command.
constexpr size_t kLongestLine = 4096;
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// Reads a line as getline does, but stops one byte past the longest line, so that endless input
// without a line break neither fills the memory nor keeps the run reading.
bool ReadLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    // Reads from the buffer directly, one byte at a time, which is what makes it possible to stop
    // inside a line.
    for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
        if (c == '\n') return true;
        line.push_back(static_cast<char>(c));
        // The extra byte is kept so that the caller can tell a line that is too long from one of
        // exactly 4096 bytes.
        if (line.size() > kLongestLine) return true;
    }
    // Reading past the stream leaves its flags alone, so the end of input is marked by hand.
    in.setstate(std::ios::eofbit);
    // A last line without a line break still counts; an empty rest does not.
    return !line.empty();
}

bool IsCommandLine(const std::string& line) {
    // A # after blanks starts a comment line too, but one after a command is part of that command.
    size_t first = line.find_first_not_of(" \t\r\v\f");
    return first != std::string::npos && line[first] != '#';
}

}  // namespace

int RunSimScript(std::istream& script, bool sceneMode) {
    // One runner serves the whole script; what carries over from command to command is the game
    // itself.
    ScriptRunner runner(sceneMode);
    std::string line;
    // Blank and comment lines are counted as well, so the number in a message is the one an editor
    // shows.
    for (int number = 1; ReadLine(script, line); ++number) {
        // An editor's byte order mark is not part of the first command.
        if (number == 1 && line.rfind(kByteOrderMark, 0) == 0) line.erase(0, 3);
        std::string problem;
        if (line.size() > kLongestLine)
            problem = "the line is longer than " + std::to_string(kLongestLine) + " bytes";
        else if (line.find('\0') != std::string::npos)
            problem = "the line holds a NUL byte";
        if (!problem.empty()) {
            // Standard output is flushed first, so that when both streams go to one place the
            // message follows the output of the commands before it.
            std::fflush(stdout);
            std::fprintf(stderr, "m3 sim: line %d: %s\n", number, problem.c_str());
            return kExitUsage;
        }
        if (!IsCommandLine(line)) continue;
        // The first command that cannot run ends the script, because later ones rely on the state
        // it should have left.
        if (auto stop = runner.Run(line)) {
            std::fflush(stdout);
            std::fprintf(stderr, "m3 sim: line %d: %s\n", number, stop->message.c_str());
            return stop->status;
        }
    }
    std::fflush(stdout);
    // A failed read on standard input looks like its end to ReadLine, so the C stream's own error
    // flag is asked. Otherwise half a script would pass as a whole one.
    if (script.bad() || (&script == &std::cin && std::ferror(stdin))) {
        std::fprintf(stderr, "m3 sim: the script cannot be read\n");
        return kExitUsage;
    }
    return 0;
}

namespace {

// A usage error or a load problem found before the game starts, with its exit status.
struct Refusal {
    int status;
    std::string message;
};

// The script of a run, read whole; a usage refusal when it is no regular file that can be read.
std::optional<Refusal> ReadScript(const std::string& script, std::string& scriptText) {
    // No script named means that commands come from standard input, which is read later, line by
    // line.
    if (script.empty()) return std::nullopt;
    std::string error;
    auto text = FileText::Read(script, error, kLargestScript);
    if (!text) return Refusal{kExitUsage, "the script '" + script + "' " + error};
    scriptText = std::move(*text);
    return std::nullopt;
}

// The level file and the script are regular files that can be read whole.
std::optional<Refusal> ReadFiles(const SimOptions& o, std::string& levelText,
                                 std::string& scriptText) {
    std::string error;
    auto text = FileText::Read(o.levelFile, error, kLargestInput);
    // A level file that cannot be read gives status 3, a script that cannot be read gives 2, and
    // Simulate tells them apart by that number.
    if (!text) return Refusal{kExitNotLoadable, o.levelFile + ": the level file " + error};
    levelText = std::move(*text);
    return ReadScript(o.script, scriptText);
}

int Simulate(const OptionParser& cli, const SimOptions& o) {
    std::string levelText;
    std::string scriptText;
    // Both files are read before the game is touched, so a wrong path fails at once and leaves
    // nothing to undo.
    if (auto refusal = ReadFiles(o, levelText, scriptText)) {
        if (refusal->status == kExitUsage) return cli.UsageError(refusal->message);
        return cli.Fail(refusal->status, refusal->message);
    }

    HeadlessBackend::Install();
    GameStatics::Reset();
    // Lives until the function returns. It has to exist before PrepareProfile and the --pref
    // values are stored, or they would go to the profile in use before it.
    TempProfile profile;
    if (!profile.ok()) return cli.Fail(kExitFailed, "cannot make a temporary profile");
    LogTap log;
    if (!o.dataDir.empty()) Resources::SetDataDir(o.dataDir);
    if (o.now) WallClock::SetFixed(*o.now);
    // Set before the level text is checked, since a level's data goes by its number.
    DataManager::iSelectNowLv = o.level;
    // Checked on the fresh profile: a load there grants no retry help that the game's own load
    // would grant a second time.
    if (auto problem = LoadChecks::LevelTextProblem(levelText, o.levelFile))
        return cli.Fail(kExitNotLoadable, *problem);
    PrepareProfile();
    // Stored after the new player's defaults, so a --pref wins over them; a key given twice keeps
    // the later value.
    for (const std::string& pref : o.prefs) StorePref(pref);
    // Comes after the preferences, because they can unlock a booster or put it in stock.
    if (auto fault = LevelStartBoosters::Choose(o.boosters)) {
        if (fault->usage) return cli.UsageError(fault->message);
        return cli.Fail(kExitNotNow, fault->message);
    }

    // The check above drew from the random source; the board starts from the seed itself.
    Random::Seed(static_cast<uint64_t>(o.seed));
    // Given to the game as text, so the level named on the command line is played and not the data
    // file of that number.
    GameLogic::sGivenLevelText = levelText;
    // Set before the level opens, because the recorder saves the starting state at the change into
    // the game scene.
    if (!o.record.empty()) ReplayRecorder::RecordTo(o.record);
    OpenLevel(o.level);
    // A level's hint panel stands over the board until the script closes it.
    const bool open = Engine::AdvanceUntil(
        [] { return BoardRest::AcceptsSwap() || (HintPanel::panel && BoardRest::IsSettled()); },
        kStartLimit);
    if (!BoardRest::IsBuilt()) {
        // Fetched before the reset, which may log lines of its own. The other held lines are
        // dropped, so the user sees the one that gives the reason.
        const std::string why = log.lastHeld();
        Engine::Reset();
        return cli.Fail(kExitNotLoadable,
                        o.levelFile + ": " + (why.empty() ? "the board was not built" : why));
    }
    log.Release();
    // Not a reason to stop: the script still runs and can look at the board or wait longer.
    if (!open)
        std::fprintf(stderr, "m3 sim: the board did not open to a swap within %g s\n", kStartLimit);

    std::istringstream scriptFile(scriptText);
    const int status = o.script.empty() ? RunSimScript(std::cin) : RunSimScript(scriptFile);
    // Has to come before the reset, since the replay's final state is read from the live board. It
    // runs after a failed script too, so that run can be replayed.
    const bool recorded = o.record.empty() || ReplayRecorder::Finish();
    Engine::Reset();
    // A lost recording outweighs the script's own status.
    if (!recorded) return cli.Fail(kExitFailed, o.record + ": the replay could not be written");
    return status;
}

}  // namespace

int SimulateScene(const OptionParser& cli, const SimOptions& o) {
    std::string scriptText;
    // Just a usage refusal can come back here, so its status need not be looked at.
    if (auto refusal = ReadScript(o.script, scriptText)) return cli.UsageError(refusal->message);
    SceneManager::InitSceneInfo();
    if (auto refusal = SimScene::Refusal(o.scene)) return cli.UsageError(*refusal);

    HeadlessBackend::Install();
    GameStatics::Reset();
    TempProfile profile;
    if (!profile.ok()) return cli.Fail(kExitFailed, "cannot make a temporary profile");
    LogTap log;
    // No level is being built yet whose failure would need a single line, so log lines go straight
    // through.
    log.Release();
    if (!o.dataDir.empty()) Resources::SetDataDir(o.dataDir);
    if (o.now) WallClock::SetFixed(*o.now);
    PrepareProfile();
    for (const std::string& pref : o.prefs) StorePref(pref);
    // A progress given by --pref is the player's, with the boosters it has unlocked.
    UserManager::OpenSkillByProgress();
    // Seeded last, right before the scene starts, so that random numbers drawn while the profile
    // was prepared do not change the run.
    Random::Seed(static_cast<uint64_t>(o.seed));
    SimScene::Start(o.scene);
    // The first wait is an ordinary settle command, so scripts begin under the same rule of rest
    // they can ask for later.
    std::istringstream settle("settle\n");
    int status = RunSimScript(settle, true);
    std::istringstream scriptFile(scriptText);
    // If the scene never came to rest, the script is not run and the status of that settle is
    // returned.
    if (status == 0)
        status = o.script.empty() ? RunSimScript(std::cin, true) : RunSimScript(scriptFile, true);
    Engine::Reset();
    return status;
}

int RunSim(const std::vector<std::string>& args) {
    SimOptions o;
    OptionParser cli("m3 sim", kUsage);
    cli.Operand("level file", o.levelFile);
    // The lower bound is 0 for the seed but 1 for the level, since levels count from one.
    cli.Number("seed", o.seed, 0, kLargestNumber);
    cli.Number("level", o.level, 1, kLargestNumber);
    cli.Text("data", o.dataDir);
    cli.Number("now", o.now, 0, kLastUnixTime);
    cli.Text("script", o.script);
    cli.Texts("pref", o.prefs);
    cli.Text("boosters", o.boosters);
    cli.Text("scene", o.scene);
    cli.Text("record", o.record);
    if (auto status = cli.Parse(args)) return *status;
    // The level file and the scene are two ways to start, so exactly one must be given; the third
    // check below catches neither.
    if (!o.scene.empty() && !o.levelFile.empty())
        return cli.UsageError("give a level file or --scene NAME, not both");
    if (!o.scene.empty() && !o.record.empty())
        return cli.UsageError("--record records a run on a level file, not one with --scene");
    if (o.levelFile.empty() && o.scene.empty())
        return cli.UsageError("name the level file, or a scene with --scene NAME");
    // Checked here, before a game is started, so a malformed pair is a usage error with nothing
    // half set up.
    for (const std::string& pref : o.prefs)
        if (auto problem = CheckPref(pref)) return cli.UsageError(*problem);
    try {
        if (!o.scene.empty()) return SimulateScene(cli, o);
        return Simulate(cli, o);
    } catch (const std::exception& e) {
        // Output of the commands that did run is written out before the error message.
        std::fflush(stdout);
        return cli.Fail(kExitFailed, e.what());
    }
}
