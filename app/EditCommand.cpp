/*
 * Runs the "m3 edit" command: arguments are parsed first, then the scenes are registered, and
 * Edit() does the rest in a fixed order. It makes the temporary profile, checks the asked level,
 * starts the game data and opens the window before it loads the editor scene and runs until the
 * window closes. Each failure on the way becomes an exit status with a message, exceptions
 * included.
 */
#include <exception>
#include <random>
#include <string>

#include "app/Commands.h"
#include "app/LevelEditor.h"
#include "app/LoadChecks.h"
#include "app/OptionParser.h"
#include "app/TempProfile.h"
#include "level/DataError.h"
#include "level/DataManager.h"
#include "level/Decimal.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scenes.h"
#include "platform/sdl/DesktopBackend.h"
#include "profile/LanguageFonts.h"
#include "ui/GameControllerStart.h"
#include "ui/LoadingSceneUI.h"

namespace {

const char* kUsage =
    "usage: m3 edit [N]\n"
    "\n"
    "Opens the level editor in the game window: a new board of 9 x 9 cells, or level N's file\n"
    "as the game finds it. Paint the six layers with the palette's keys (Paint, Erase, Fill;\n"
    "Layer picks the layer, All layers / Layer only what is shown), set the level's fields,\n"
    "undo, redo, mirror left to right; the line at the bottom names each fault validation\n"
    "finds as you paint. Save writes Data/level/lv<N>.txt (lv - and lv + choose N; saving over\n"
    "a file asks first). Play plays the board at once and comes back to the editor.\n"
    "The editor plays on a profile of its own, so trying a level costs the player no life.\n"
    "\n"
    "Exit status: 0 the window was closed, 1 no window could be opened, 2 usage, 3 level N\n"
    "cannot be loaded.\n";

int Edit(const OptionParser& cli, int level) {
    // Declared first so that it is destroyed last, after the desktop and the engine have finished
    // with it.
    TempProfile profile;
    if (!profile.ok()) return cli.Fail(kExitFailed, "cannot make a temporary profile");
    if (level > 0) {
        // Checked before a window opens, so an unloadable level ends in the terminal with its own
        // exit status.
        if (auto problem = LoadChecks::LevelProblem(level))
            return cli.Fail(kExitNotLoadable, *problem);
    }
    Random::Seed(std::random_device{}());
    PrepareProfile();
    try {
        GameControllerStart::Init(LanguageFonts());
    } catch (const DataError& e) {
        return cli.Fail(kExitFailed, e.what());
    }
    DesktopBackend desktop;
    if (!desktop.Open("Level editor")) return cli.Fail(kExitFailed, desktop.error());
    LoadingSceneUI::Create();
    // The editor reads this when its scene starts, so it must be set before LoadNow().
    LevelEditor::openLevel = level;
    Scenes::LoadNow(LevelEditor::kName);
    desktop.Run();
    Engine::Reset();
    return 0;
}

}  // namespace

int RunEdit(const std::vector<std::string>& args) {
    std::string operand;
    OptionParser cli("m3 edit", kUsage);
    cli.Operand("level", operand);
    if (auto status = cli.Parse(args)) return *status;
    // No operand gives 0, which the editor takes as a new board; text that is no number gives
    // nullopt.
    const std::optional<int> level = operand.empty() ? 0 : Decimal::Parse(operand);
    if (!level || *level < 0)
        return cli.UsageError("the level is a whole number from 1, not '" + operand + "'");
    RegisterGameFlow();
    LevelEditor::Register();
    try {
        return Edit(cli, *level);
    } catch (const std::exception& e) {
        return cli.Fail(kExitFailed, e.what());
    }
}
