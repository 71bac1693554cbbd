#include <cstdio>

#include "app/BoardBuildCheck.h"
#include "app/Commands.h"
#include "level/DataValidator.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"

namespace {

void PrintHelp() {
    std::printf(
        "usage: m3 validate [--data DIR]\n\n"
        "Loads every table, level file and tutorial script of the data folder DIR (the folder\n"
        "holding Data/; default: the game's data) and prints each fault with its file and\n"
        "where in it. Exits 1 when there is any, 0 otherwise.\n");
}

}  // namespace

int RunValidate(const std::vector<std::string>& args) {
    std::string dataDir = Resources::DataDir();
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            PrintHelp();
            return 0;
        }
        if (args[i] == "--data") {
            if (i + 1 == args.size()) {
                std::fprintf(stderr,
                             "m3 validate: --data needs a value (the folder holding Data/)\n");
                return kExitUsage;
            }
            dataDir = args[++i];
            continue;
        }
        std::fprintf(stderr, "m3 validate: unexpected argument '%s' (see m3 validate --help)\n",
                     args[i].c_str());
        return kExitUsage;
    }

    DataValidator::Report report;
    {
        // Every fault is reported below with its place; the loaders' own log lines would repeat it.
        LogCapture quiet;
        report = DataValidator::Run(dataDir, BoardBuildCheck::Problem);
    }
    for (const std::string& error : report.errors) std::fprintf(stderr, "%s\n", error.c_str());
    std::printf("m3 validate: %d tables, %d level files, %d tutorial scripts in %s: %zu %s\n",
                report.tables, report.levels, report.guides, dataDir.c_str(), report.errors.size(),
                report.errors.size() == 1 ? "error" : "errors");
    return report.errors.empty() ? 0 : kExitFailed;
}
