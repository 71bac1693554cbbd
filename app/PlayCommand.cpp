/*
 * Plays the game in a desktop window as one subcommand. RunPlay reads the arguments and turns away
 * usage faults before the profile store is opened. Play then opens the store, checks the level,
 * prepares the profile, applies the prefs and the boosters, and after that opens the window and
 * loads the first scene. Each way out returns an exit status, with the message printed through the
 * parser.
 */
#include <cstdio>
#include <exception>
#include <random>
#include <string>

#include "app/Commands.h"
#include "app/LevelEditor.h"
#include "app/LoadChecks.h"
#include "app/OptionParser.h"
#include "app/ReplayRecorder.h"
#include "board/LevelStartBoosters.h"
#include "level/DataError.h"
#include "level/DataManager.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scenes.h"
#include "platform/sdl/DesktopBackend.h"
#include "profile/LanguageFonts.h"
#include "ui/GameControllerStart.h"
#include "ui/MainScene.h"

namespace {

const char* kUsage =
    "usage: m3 play [--level N [--boosters LIST]] [--pref KEY=VALUE]...\n"
    "\n"
    "Opens the game window on the title screen, or with --level N straight on level N.\n"
    "Each --pref stores KEY in the profile before the game starts: an int when VALUE is a whole\n"
    "number, a text otherwise.\n"
    "--boosters play1,play2,play3 chooses pre-level boosters for level N as the play panel\n"
    "would (+5 moves, a striped candy, a colour bomb), spent from stock when they land.\n"
    "The profile is kept in $XDG_DATA_HOME/match3/profile.db (~/.local/share/match3/profile.db);\n"
    "every attempt at a level is recorded beside it, in replays/ (the newest 50; m3 replay).\n"
    "Mouse or touch to play; Escape or F is the back key.\n"
    "\n"
    "Exit status: 0 the window was closed, 1 no window could be opened, 2 usage, 3 level N\n"
    "cannot be loaded, 5 a chosen booster is locked or out of stock.\n";

constexpr int kExitBooster = 5;

// The store stays open for the whole run and is closed on every way out.
struct ProfileScope {
    ProfileScope() { KeyValueStore::Open(KeyValueStore::DefaultFile()); }
    ~ProfileScope() { KeyValueStore::Close(); }
};

int Play(const OptionParser& cli, int level, const std::vector<std::string>& prefs,
         const std::string& boosters) {
    // Declared first, so it is destroyed last: the store closes after `desktop` is gone, on early
    // returns and exceptions too.
    ProfileScope profile;
    // Level 0 means no --level was given, as the option takes 1 and up. A level that cannot load
    // stops here, before any pref is written to the player's profile.
    if (level > 0) {
        if (auto problem = LoadChecks::LevelProblem(level))
            return cli.Fail(kExitNotLoadable, *problem);
    }
    // Seeded first: start-up draws the day's challenge.
    Random::Seed(std::random_device{}());
    PrepareProfile();
    // Stored in the order given and before the boosters, so the choice is made on the profile with
    // the prefs in it.
    for (const std::string& pref : prefs) StorePref(pref);
    if (auto fault = LevelStartBoosters::Choose(boosters)) {
        if (fault->usage) return cli.UsageError(fault->message);
        return cli.Fail(kExitBooster, fault->message);
    }
    // The first scene loads the data again (once per process); broken data is told here, before
    // a window opens.
    try {
        GameControllerStart::Init(LanguageFonts());
    } catch (const DataError& e) {
        return cli.Fail(kExitFailed, e.what());
    }
    DesktopBackend desktop;
    if (!desktop.Open(DataManager::LanguageText("Game_Title")))
        return cli.Fail(kExitFailed, desktop.error());
    // Every attempt is kept as a replay, for a bug report to carry.
    ReplayRecorder::RecordAttempts(ReplayRecorder::DefaultFolder());
    // Recording is already on here, so an attempt that --level starts at once is covered too.
    if (level > 0)
        OpenLevelInGame(level);
    else
        Scenes::LoadNow(MainScene::kName);
    desktop.Run();
    ReplayRecorder::Finish();
    Engine::Reset();
    return 0;
}

}  // namespace

int RunPlay(const std::vector<std::string>& args) {
    int level = 0;
    std::vector<std::string> prefs;
    OptionParser cli("m3 play", kUsage);
    cli.Number("level", level, 1, kLargestNumber);
    cli.Texts("pref", prefs);
    std::string boosters;
    cli.Text("boosters", boosters);
    if (auto status = cli.Parse(args)) return *status;
    // An empty --boosters text counts as not given, so it passes without a level.
    if (!boosters.empty() && level == 0) return cli.UsageError("--boosters needs --level N");
    // All prefs are checked before Play stores the first, so a bad second one leaves nothing half
    // applied.
    for (const std::string& pref : prefs)
        if (auto problem = CheckPref(pref)) return cli.UsageError(*problem);
    RegisterGameFlow();
    LevelEditor::Register();
    try {
        return Play(cli, level, prefs, boosters);
    } catch (const std::exception& e) {
        return cli.Fail(kExitFailed, e.what());
    }
}
