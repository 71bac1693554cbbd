/*
 * Picks the command to run from the first argument and passes the rest on to it. The subcommand
 * table feeds both the help text and the lookup, so a new entry appears in both. Results of help
 * and of named subcommands go through Finish, which turns a success into a failure when standard
 * output could not be written.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "level/Decimal.h"

namespace {

struct Subcommand {
    const char* name;
    const char* summary;
    int (*run)(const std::vector<std::string>&);
};

const Subcommand kSubcommands[] = {
    {"play", "open the window and play (play --level N starts level N)", RunPlay},
    {"sim", "run a scenario script headless against a level file", RunSim},
    {"validate", "check every table, level file and tutorial script", RunValidate},
    {"render", "write a headless screenshot of a scene (render SCENE --out FILE.png)", RunRender},
    {"balance", "let a bot play levels and report their difficulty (balance 1-10)", RunBalance},
    {"edit", "open the level editor in the window (edit N opens level N)", RunEdit},
    {"replay", "play a recorded attempt again, headless or in the window (replay FILE)", RunReplay},
    {"levelselect", "compute the map's level kinds (levelSelect) from the level files",
     RunLevelSelect},
};

void PrintHelp() {
    std::printf("usage: m3 [SUBCOMMAND] [--help] [ARGS]\n\nWith no subcommand, m3 plays.\n\n");
    for (const auto& s : kSubcommands) std::printf("  %-12s %s\n", s.name, s.summary);
    std::printf("\nm3 SUBCOMMAND --help tells more about each.\n");
}

// Output that did not reach standard output (a full disk, /dev/full) fails the command that
// would otherwise have succeeded.
int Finish(const std::string& command, int status) {
    // Output is buffered, so a write error may show up only at the flush; ferror also catches one
    // from an earlier write. A status that is already nonzero is kept.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    std::fprintf(stderr, "%s: standard output cannot be written\n", command.c_str());
    return status == 0 ? kExitFailed : status;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return RunPlay({});
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintHelp();
        return Finish("m3", 0);
    }
    for (const auto& s : kSubcommands) {
        // The subcommand's own name is left out, so "m3 sim FILE" hands RunSim just FILE.
        if (args[0] == s.name)
            return Finish(std::string("m3 ") + s.name, s.run({args.begin() + 1, args.end()}));
    }
    // Options without a subcommand belong to play, and args is passed whole because no name has to
    // be dropped. The help check must come earlier, or --help would end up here.
    if (args[0].rfind("--", 0) == 0) return RunPlay(args);
    std::fprintf(stderr, "m3: unknown subcommand '%s' (see m3 --help)\n", args[0].c_str());
    return kExitUsage;
}
