#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/BoardBuildCheck.h"
#include "app/Commands.h"
#include "app/LoadChecks.h"
#include "app/OptionParser.h"
#include "level/DataError.h"
#include "level/DataManager.h"
#include "level/DataValidator.h"
#include "level/LevelReader.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"
#include "play/PassLevel.h"
#include "ui/UI.h"

namespace {

const char* kUsage =
    "usage: m3 validate [--data DIR]\n\n"
    "Loads every table, level file and tutorial script of the data folder DIR (the folder\n"
    "holding Data/; default: the game's data) and prints each fault with its file and\n"
    "where in it. Exits 1 when there is any, 0 otherwise, 2 when DIR is not a data folder.\n";

// The panel list: empty, cut or not an object, no panel could ever open.
void CheckPanelList(std::vector<std::string>& errors) {
    std::string error;
    std::optional<std::string> text = Resources::LoadText("UIPanelType", error);
    if (!text) {
        errors.push_back("UIPanelType: " + error);
        return;
    }
    LogCapture log;
    const bool empty = UI::ReadPanelPaths(*text).empty();
    errors.insert(errors.end(), log.lines.begin(), log.lines.end());
    if (empty && log.lines.empty()) errors.push_back("UIPanelType: lists no panel");
}

// What the target panel shows for a key without an icon.
const char* const kPlaceholder = "Img/board/placeholder_piece";

bool HasArt(const std::string& path) {
    LogCapture quiet;
    return !Resources::ImageFile(path).empty();
}

// A key only a target names (every flag N) is never drawn on a board.
bool OnlyATarget(const DataTable::mapped_type& row) {
    for (const char* flag : {"special", "remove", "move", "removebyeffect", "removebyskill"}) {
        auto cell = row.find(flag);
        if (cell != row.end() && cell->second != "N") return false;
    }
    return true;
}

// The keys the level files name as targets (a file that cannot be read is reported on its own).
std::set<std::string> TargetKeys(const std::string& dataDir) {
    std::set<std::string> keys;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir + "/Data/level", ec)) {
        const std::string name = "Data/level/" + entry.path().filename().string();
        std::string error;
        std::optional<std::string> text = Resources::LoadText(name, error);
        if (!text) continue;
        try {
            for (const auto& target : LevelReader::Read(*text, name).ObjTarget)
                keys.insert(target.key);
        } catch (const DataError&) {
        }
    }
    return keys;
}

// The art the tables and levels ask for: each piece's picture on the board and the icon of each
// key a level counts as a target.
void CheckArt(const std::string& dataDir, std::vector<std::string>& errors) {
    try {
        LogCapture quiet;
        DataManager::LocalStaticLoadData();
    } catch (const DataError&) {
        return;  // the broken table is reported on its own
    }
    const std::pair<const char*, const DataTable*> tables[] = {
        {"GameObj", &DataManager::dDataGameObj},
        {"GameBarrier", &DataManager::dDataGameBarrier},
        {"Ice", &DataManager::dDataIce},
        {"GameTop", &DataManager::dDataGameTop}};
    const std::set<std::string> targets = TargetKeys(dataDir);
    for (const auto& [name, table] : tables) {
        std::vector<std::string> keys;
        for (const auto& row : *table) keys.push_back(row.first);
        std::sort(keys.begin(), keys.end());
        for (const std::string& key : keys) {
            const std::string where =
                std::string("Data/") + name + ": row " + DataError::Quote(key);
            const std::string piece = "Img/candy/" + key;
            if (table == &DataManager::dDataGameObj && !OnlyATarget(table->at(key)) &&
                !HasArt(piece))
                errors.push_back(where + ": no art \"" + piece + "\" for the piece");
            if (!targets.count(key)) continue;
            LogCapture quiet;
            if (PassLevel::getNewSprite(key) == kPlaceholder)
                errors.push_back(where + ": a level's target, with no art for its target icon");
        }
    }
}

}  // namespace

int RunValidate(const std::vector<std::string>& args) {
    std::string dataDir = Resources::DataDir();
    OptionParser cli("m3 validate", kUsage);
    cli.Text("data", dataDir);
    if (auto status = cli.Parse(args)) return *status;
    if (auto problem = LoadChecks::DataFolderProblem(dataDir))
        return cli.Fail(kExitUsage, *problem);

    DataValidator::Report report;
    {
        // Every fault is reported below with its place; the loaders' own log lines would repeat it.
        LogCapture quiet;
        report = DataValidator::Run(dataDir, BoardBuildCheck::Problem);
    }
    CheckPanelList(report.errors);
    CheckArt(dataDir, report.errors);
    for (const std::string& error : report.errors) std::fprintf(stderr, "%s\n", error.c_str());
    std::printf("m3 validate: %d tables, %d level files, %d tutorial scripts in %s: %zu %s\n",
                report.tables, report.levels, report.guides, dataDir.c_str(), report.errors.size(),
                report.errors.size() == 1 ? "error" : "errors");
    return report.errors.empty() ? 0 : kExitFailed;
}
