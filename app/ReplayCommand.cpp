/*
 * Plays a recorded attempt again and prints the state it ends in. RunReplay checks the arguments
 * and reads the file, Play sets up a backend and a temporary profile, and Prepare puts the
 * recorded profile, clock, boosters and level in place. A Player then watches the scene changes:
 * entering the game scene restores the random source and marks frame zero, and from there the loop
 * in Play feeds the recorded steps by frame number. Inputs go in as a frame starts, a script's
 * calls and writes before it. The player's hook has to be set before the level opens, or the start
 * is missed.
 */
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Commands.h"
#include "app/OptionParser.h"
#include "app/Replay.h"
#include "app/SimBoard.h"
#include "app/TempProfile.h"
#include "board/GameLogic.h"
#include "board/GameScene.h"
#include "level/DataError.h"
#include "level/DataManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/FileText.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Scenes.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/WallClock.h"
#include "platform/sdl/DesktopBackend.h"
#include "play/GamePanelUI.h"
#include "profile/LanguageFonts.h"
#include "ui/GameControllerStart.h"
#include "ui/LoadingSceneUI.h"

namespace fs = std::filesystem;

namespace {

const char* kUsage =
    "usage: m3 replay FILE [--check] [--window [--speed X]] [--data DIR]\n"
    "\n"
    "Plays a recorded attempt again from the profile, the random source and the clock it\n"
    "started with, feeding each input at the frame that took it, and prints the state it ends\n"
    "in (the line `state` of m3 sim prints). The window records every attempt in the replays\n"
    "folder beside the profile, the newest 50 kept; m3 sim --record FILE writes one.\n"
    "--check: exit 1 when the end state differs from the recorded one, or the level file\n"
    "changed since. --window plays it in the game window, --speed X times as fast (0.25 to 8);\n"
    "the player's pointer is not passed to the game meanwhile.\n"
    "\n"
    "Exit status: 0 played (and the same state, with --check), 1 another state or level file,\n"
    "or no window, 2 usage or a replay file that cannot be read, 3 the level cannot be loaded.\n";

struct ReplayOptions {
    std::string file;
    std::string dataDir;
    bool check = false;
    bool window = false;
    std::string speed = "1";
};

// Plays the replay's frames: the game scene starts as it did, each input is queued at the start
// of its frame, and the play ends where the attempt ended.
void Store(const KeyValueStore::Entry& entry) {
    // Each entry goes back through the setter of the type it was recorded with, so an int stays an
    // int and a text a text.
    if (const int64_t* i = std::get_if<int64_t>(&entry.value))
        KeyValueStore::SetInt64(entry.key, *i);
    else if (const float* f = std::get_if<float>(&entry.value))
        KeyValueStore::SetFloat(entry.key, *f);
    else
        KeyValueStore::SetString(entry.key, std::get<std::string>(entry.value));
}

// Holds a reference to the replay and gives its own address to the scene hook, so the replay must
// outlive it and it must not move while the hook is set.
class Player {
  public:
    explicit Player(const Replay& replay) : replay_(replay) {}

    void Install() {
        Scenes::onChange = [this](const std::string& from, const std::string& to) {
            if (from == GameScene::kName && started_ && !ended_) End();
            // Entering the game scene a second time does not start the count again: one replay is
            // one attempt.
            if (to == GameScene::kName && !started_) Begin();
        };
    }

    // The inputs of the frame starting now.
    void QueueDue() {
        if (!started_ || ended_) return;
        const long frame = Time::frameCount - startFrame_;
        // The steps are in frame order, so the first later one ends the loop. Steps of the other
        // kinds are passed over here and left to BetweenFrames.
        for (; nextInput_ < replay_.steps.size(); ++nextInput_) {
            const Replay::Step& step = replay_.steps[nextInput_];
            if (step.frame > frame) break;
            if (step.kind == Replay::Step::Input) Input::Queue(step.event);
        }
    }

    // A script's calls and writes come between two frames, before the frame they are noted at.
    void BetweenFrames() {
        if (!started_ || ended_) return;
        // The recorder notes such a step with the number of the coming frame. With 12 frames gone
        // since the start, next is 13, and a call noted at 13 runs now, before that frame does.
        const long next = Time::frameCount - startFrame_ + 1;
        for (; nextCall_ < replay_.steps.size(); ++nextCall_) {
            const Replay::Step& step = replay_.steps[nextCall_];
            if (step.frame > next) break;
            if (step.kind != Replay::Step::Input) Apply(step);
        }
    }

    bool Done() {
        // An attempt that ended with a closing window or a finished script has no scene change to
        // end it, so the recorded frame count does.
        if (started_ && !ended_ && Time::frameCount - startFrame_ >= replay_.endFrame) End();
        return ended_;
    }

    const std::string& state() const { return state_; }

  private:
    const Replay& replay_;
    bool started_ = false, ended_ = false;
    long startFrame_ = 0;
    // Two cursors over the same list, because inputs and between-frame steps are taken at
    // different moments of the loop.
    size_t nextInput_ = 0, nextCall_ = 0;
    std::string state_;

    static void Apply(const Replay::Step& step) {
        if (step.kind == Replay::Step::Write) {
            Store(step.write);
        } else if (step.call.rfind("booster ", 0) == 0) {
            // The eight characters of "booster " are cut off, so "booster spoon" looks up "spoon".
            // The handler is called directly, as the script did when it was recorded; an unknown
            // name or an absent HUD leaves the step without effect.
            const SimBoard::BoosterButton* button =
                SimBoard::FindBoosterButton(step.call.substr(8));
            if (button && GamePanelUI::action) (GamePanelUI::action->*button->handler)();
        }
    }

    void Begin() {
        // Restored on entering the scene, the same moment the recorder saved it, so numbers drawn
        // while starting up do not shift the level's own.
        if (!Random::Restore(replay_.random))
            throw DataError("the replay's random state cannot be read");
        startFrame_ = Time::frameCount;
        started_ = true;
    }

    void End() {
        state_ = SimBoard::StateJson();
        ended_ = true;
        Scenes::onChange = nullptr;
    }
};

// The profile and the clock of the attempt's start, and its level.
std::optional<int> Prepare(const OptionParser& cli, const Replay& replay) {
    // Keys left over from before would otherwise mix with the recorded profile.
    KeyValueStore::DeleteAll();
    for (const KeyValueStore::Entry& entry : replay.profile) Store(entry);
    WallClock::SetFixed(replay.now);
    DataManager::bSelectPlaySkill1 = replay.boosters[0];
    DataManager::bSelectPlaySkill2 = replay.boosters[1];
    DataManager::bSelectPlaySkill3 = replay.boosters[2];
    std::string text = replay.text;
    if (!replay.file.empty()) {
        // A level from the game's data is named by its file and loaded by the game itself; here
        // the text is read just to compare its hash.
        std::optional<std::string> file = Resources::LoadText(replay.file);
        if (!file) return cli.Fail(kExitNotLoadable, replay.file + ": level file is missing");
        text = *file;
    } else {
        GameLogic::sGivenLevelText = text;
    }
    // Checked with or without --check: the recorded inputs were aimed at the cells of the recorded
    // level.
    if (Replay::Hash(text) != replay.hash)
        return cli.Fail(kExitFailed, (replay.file.empty() ? "the level text" : replay.file) +
                                         " changed since the attempt was recorded");
    try {
        GameControllerStart::Init(LanguageFonts());
    } catch (const DataError& e) {
        return cli.Fail(kExitNotLoadable, e.what());
    }
    return std::nullopt;
}

void StartLevel(int level) {
    LoadingSceneUI::Create();
    // The level number and scene type are in place before the load, so that the scene finds them
    // when it starts.
    DataManager::iSelectNowLv = level;
    DataManager::ChangeSceneType = EnumSceneType::GameScene;
    Scenes::LoadNow(GameScene::kName);
}

int Play(const OptionParser& cli, const ReplayOptions& o, const Replay& replay) {
    if (!o.window) HeadlessBackend::Install();
    // Has to exist before Prepare runs, because Prepare deletes the whole key-value store.
    TempProfile profile;
    if (!profile.ok()) return cli.Fail(kExitFailed, "cannot make a temporary profile");
    if (!o.dataDir.empty()) Resources::SetDataDir(o.dataDir);
    if (auto status = Prepare(cli, replay)) return *status;
    Player player(replay);
    // Set before the level opens, since Begin runs from the scene change.
    player.Install();
    std::optional<DesktopBackend> desktop;
    if (o.window) {
        desktop.emplace();
        if (!desktop->Open("Replay")) return cli.Fail(kExitFailed, desktop->error());
        // The player's own pointer would add inputs the recording does not have.
        desktop->takesInput = false;
        desktop->speed = std::stof(o.speed);
        desktop->afterPump = [&player] { player.QueueDue(); };
    } else {
        Engine::SetInputPump([&player] {
            player.QueueDue();
            return true;
        });
    }
    // An attempt is opened the way it was opened when recorded: directly for m3 sim, through the
    // loading scene for the game.
    if (replay.start == "sim")
        OpenLevel(replay.level);
    else
        StartLevel(replay.level);
    while (!player.Done() && !Engine::quitRequested()) {
        // Calls and writes first, then the frame, whose pump queues the inputs due in it.
        player.BetweenFrames();
        if (desktop)
            desktop->RunFrames(1);
        else
            Engine::Step(1);
    }
    // Copied out before the engine is reset.
    const std::string state = player.state();
    Engine::Reset();
    std::printf("%s\n", state.c_str());
    if (std::fflush(stdout) != 0) return cli.Fail(kExitFailed, "standard output cannot be written");
    // A play cut short by closing the window has an empty state, which also counts as different. A
    // replay without a recorded state has nothing to compare.
    if (o.check && !replay.state.empty() && state != replay.state) {
        std::fprintf(stderr, "m3 replay: the attempt ended in another state; recorded:\n%s\n",
                     replay.state.c_str());
        return kExitFailed;
    }
    return 0;
}

}  // namespace

int RunReplay(const std::vector<std::string>& args) {
    ReplayOptions o;
    OptionParser cli("m3 replay", kUsage);
    cli.Operand("replay file", o.file);
    cli.Flag("check", o.check);
    cli.Flag("window", o.window);
    cli.Text("speed", o.speed);
    cli.Text("data", o.dataDir);
    if (auto status = cli.Parse(args)) return *status;
    if (o.file.empty()) return cli.UsageError("name the replay file");
    // Text that is no number leaves the 0, which the range check below refuses.
    float speed = 0;
    try {
        speed = std::stof(o.speed);
    } catch (const std::exception&) {
    }
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(speed >= 0.25f && speed <= 8)) return cli.UsageError("--speed is from 0.25 to 8");
    if (!o.dataDir.empty() && !fs::is_directory(fs::path(o.dataDir) / "Data"))
        return cli.UsageError(o.dataDir + " is not a data folder (it has no Data/)");
    std::string error;
    std::optional<std::string> text = FileText::Read(o.file, error, Replay::kLargestFile);
    if (!text) return cli.UsageError(o.file + ": " + error);
    Replay replay;
    try {
        replay = Replay::Read(*text);
    } catch (const DataError& e) {
        return cli.UsageError(o.file + ": " + e.what());
    }
    RegisterGameFlow();
    try {
        return Play(cli, o, replay);
    } catch (const std::exception& e) {
        return cli.Fail(kExitFailed, e.what());
    }
}
