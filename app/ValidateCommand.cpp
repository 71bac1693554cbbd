/*
 * Runs the data check from the command line: options are parsed, then the folder is tested, and
 * only then does the validator run, so a wrong path ends with the usage exit code rather than a
 * list of faults. Faults go to stderr and the summary line to stdout, so either can be redirected
 * alone.
 */
#include <cstdio>

#include "app/BoardBuildCheck.h"
#include "app/Commands.h"
#include "app/LoadChecks.h"
#include "app/OptionParser.h"
#include "level/DataValidator.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"

namespace {

const char* kUsage =
    "usage: m3 validate [--data DIR]\n\n"
    "Loads every table, level file and tutorial script of the data folder DIR (the folder\n"
    "holding Data/; default: the game's data) and prints each fault with its file and\n"
    "where in it. Exits 1 when there is any, 0 otherwise, 2 when DIR is not a data folder.\n";

}  // namespace

int RunValidate(const std::vector<std::string>& args) {
    std::string dataDir = Resources::DataDir();
    OptionParser cli("m3 validate", kUsage);
    cli.Text("data", dataDir);
    // A returned status ends the command here with that exit code.
    if (auto status = cli.Parse(args)) return *status;
    if (auto problem = LoadChecks::DataFolderProblem(dataDir))
        return cli.Fail(kExitUsage, *problem);

    // Declared outside the block so that it outlives the log capture, which ends before the
    // printing.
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
