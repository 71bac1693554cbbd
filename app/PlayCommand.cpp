#include <cstdio>
#include <exception>
#include <random>
#include <string>

#include "app/Commands.h"
#include "app/FirstScene.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scenes.h"
#include "platform/sdl/DesktopBackend.h"

namespace {

const char* kUsage =
    "usage: m3 play [--level N] [--pref KEY=VALUE]...\n"
    "\n"
    "Opens the game window on the title screen, or with --level N straight on level N.\n"
    "Each --pref stores KEY in the profile before the game starts: an int when VALUE is a whole\n"
    "number, a text otherwise.\n"
    "The profile is kept in $XDG_DATA_HOME/match3/profile.db (~/.local/share/match3/profile.db).\n"
    "Mouse or touch to play; Escape or F is the back key.\n";

int UsageError(const std::string& message) {
    std::fprintf(stderr, "m3 play: %s (see m3 play --help)\n", message.c_str());
    return kExitUsage;
}

int Play(int level, const std::vector<std::string>& prefs) {
    KeyValueStore::Open(KeyValueStore::DefaultFile());
    // Seeded first: start-up draws the day's challenge.
    Random::Seed(std::random_device{}());
    PrepareProfile();
    for (const std::string& pref : prefs) StorePref(pref);
    DesktopBackend desktop;
    if (!desktop.Open("Sweet Swap")) {
        std::fprintf(stderr, "m3 play: %s\n", desktop.error().c_str());
        KeyValueStore::Close();
        return kExitFailed;
    }
    if (level > 0)
        OpenLevel(level);
    else
        Scenes::LoadNow(FirstScene::kName);
    desktop.Run();
    Engine::Reset();
    KeyValueStore::Close();
    return 0;
}

}  // namespace

int RunPlay(const std::vector<std::string>& args) {
    int level = 0;
    std::vector<std::string> prefs;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (args[i] == "--pref") {
            if (i + 1 >= args.size()) return UsageError("--pref needs a value");
            if (auto problem = CheckPref(args[++i])) return UsageError(*problem);
            prefs.push_back(args[i]);
            continue;
        }
        if (args[i] != "--level") return UsageError("unknown argument '" + args[i] + "'");
        if (i + 1 >= args.size()) return UsageError("--level needs a value");
        auto n = ParseWholeNumber(args[++i], 1);
        if (!n)
            return UsageError("--level needs a level number of 1 or more, not '" + args[i] + "'");
        level = *n;
    }
    FirstScene::Register(OpenLevel);
    try {
        return Play(level, prefs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "m3 play: %s\n", e.what());
        return kExitFailed;
    }
}
