/*
 * Rebuilds the level select table from the level files. RunLevelSelect reads the options, checks
 * and sets the data folder, then asks RowFor for each level's row; RowFor finds the text through
 * LevelText and computes the kind and move limit from the parsed record. The table is built in
 * memory and written once at the end. A level that does not read is counted and does not stop the
 * run, but changes the exit status.
 */
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "app/Commands.h"
#include "app/LoadChecks.h"
#include "app/OptionParser.h"
#include "level/DataError.h"
#include "level/DataManager.h"
#include "level/LevelCatalogue.h"
#include "level/LevelReader.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"

namespace {

const char* kUsage =
    "usage: m3 levelselect [--data DIR]\n\n"
    "Writes DIR/Data/levelSelect.csv (DIR: the folder holding Data/; default the game's data)\n"
    "from the level files: a row for every level of the map, 1 to 900, and the \"_1\" rows of\n"
    "levels 1 to 100. \"type\" is the level's kind, computed from its file (1 collect the\n"
    "targets, 2 tiger, 3 wolf, 4 clear the floor, 5 bring the cakes down, 6 a hard level of\n"
    "12 moves or fewer), \"iNumber\" its move limit. A level with no file yet gets type 1 and\n"
    "iNumber 0. Run it again after adding or changing levels. Exits 1 when a level file does\n"
    "not read (its row is then written as for a missing file) or the table cannot be written.\n";

constexpr int kVariantLevels = 100;

// The defaults are the row written for a level whose file is missing or does not read.
struct Row {
    int type = 1;
    int number = 0;
};

// The file the row describes, else the other variant, so rows that the variant switches never
// read still say what a player would get.
std::optional<std::string> LevelText(const std::string& key, const std::string& other) {
    for (const std::string& name : {"Data/level/lv" + key, "Data/level/lv" + other})
        if (Resources::Exists(name)) return Resources::LoadText(name);
    return std::nullopt;
}

Row RowFor(const std::string& key, const std::string& other, int& faults) {
    std::optional<std::string> text = LevelText(key, other);
    // A missing file is not a fault: the default row is returned and `faults` stays as it was.
    if (!text) return {};
    try {
        const LevelRecord record = LevelReader::Read(*text, "Data/level/lv" + key);
        return {LevelCatalogue::TypeOf(record), LevelCatalogue::NumberOf(record)};
    } catch (const DataError& e) {
        std::fprintf(stderr, "m3 levelselect: %s\n", e.what());
        // Counts rows, not files: one bad file that serves both a level and its variant adds two.
        ++faults;
        return {};
    }
}

std::string Line(const std::string& key, const Row& row) {
    // The trailing comma matches the header line: key "7_1" with type 2 and 15 moves gives
    // "7_1,2,15,".
    return key + "," + std::to_string(row.type) + "," + std::to_string(row.number) + ",\n";
}

}  // namespace

int RunLevelSelect(const std::vector<std::string>& args) {
    std::string dataDir = Resources::DataDir();
    OptionParser cli("m3 levelselect", kUsage);
    cli.Text("data", dataDir);
    if (auto status = cli.Parse(args)) return *status;
    if (auto problem = LoadChecks::DataFolderProblem(dataDir))
        return cli.Fail(kExitUsage, *problem);
    // Must come before the loop, because LevelText looks files up through Resources.
    Resources::SetDataDir(dataDir);

    // The description uses "|" between the kinds, since a comma would split it into more columns.
    std::string table =
        "Level kinds for the map and the play panel: row = level number (+ \"_1\" for the "
        "variant files); type 1 collect| 2 tiger| 3 wolf| 4 floor| 5 cakes| 6 hard; iNumber = "
        "moves. Written by m3 levelselect.,\nkey,type,iNumber,\n";
    int faults = 0;
    int filled = 0;
    for (int level = 1; level <= DataManager::iLevelMax; ++level) {
        const std::string plain = std::to_string(level), variant = plain + "_1";
        const Row row = RowFor(plain, variant, faults);
        // Adds 1 when the plain row has a move limit above 0; variant rows are not counted.
        filled += row.number > 0;
        table += Line(plain, row);
        if (level <= kVariantLevels) table += Line(variant, RowFor(variant, plain, faults));
    }
    const std::string file = dataDir + "/Data/levelSelect.csv";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << table;
    // Closing flushes the buffer, so the test below also catches a write that fails at the very
    // end.
    out.close();
    if (!out) return cli.Fail(kExitFailed, file + ": cannot be written");
    std::printf("m3 levelselect: %d levels (%d with a file) written to %s\n",
                DataManager::iLevelMax, filled, file.c_str());
    // The table has been written even when faults were found; the status only reports them.
    return faults ? kExitFailed : 0;
}
