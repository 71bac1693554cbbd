#include <cstdio>
#include <exception>
#include <random>
#include <string>

#include "app/Commands.h"
#include "app/FirstScene.h"
#include "app/LoadChecks.h"
#include "app/OptionParser.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scenes.h"
#include "platform/sdl/DesktopBackend.h"

namespace {

const char* kUsage =
    "usage: m3 play [--level N]\n"
    "\n"
    "Opens the game window on the title screen, or with --level N straight on level N.\n"
    "The profile is kept in $XDG_DATA_HOME/match3/profile.db (~/.local/share/match3/profile.db).\n"
    "Mouse or touch to play; Escape or F is the back key.\n"
    "\n"
    "Exit status: 0 the window was closed, 1 no window could be opened, 2 usage, 3 level N\n"
    "cannot be loaded.\n";

// The store stays open for the whole run and is closed on every way out.
struct ProfileScope {
    ProfileScope() { KeyValueStore::Open(KeyValueStore::DefaultFile()); }
    ~ProfileScope() { KeyValueStore::Close(); }
};

int Play(const OptionParser& cli, int level) {
    ProfileScope profile;
    if (level > 0) {
        if (auto problem = LoadChecks::LevelProblem(level))
            return cli.Fail(kExitNotLoadable, *problem);
    }
    Random::Seed(std::random_device{}());
    DesktopBackend desktop;
    if (!desktop.Open("Sweet Swap")) return cli.Fail(kExitFailed, desktop.error());
    if (level > 0)
        OpenLevel(level);
    else
        Scenes::LoadNow(FirstScene::kName);
    desktop.Run();
    Engine::Reset();
    return 0;
}

}  // namespace

int RunPlay(const std::vector<std::string>& args) {
    int level = 0;
    OptionParser cli("m3 play", kUsage);
    cli.Number("level", level, 1, kLargestNumber);
    if (auto status = cli.Parse(args)) return *status;
    FirstScene::Register(OpenLevel);
    try {
        return Play(cli, level);
    } catch (const std::exception& e) {
        return cli.Fail(kExitFailed, e.what());
    }
}
