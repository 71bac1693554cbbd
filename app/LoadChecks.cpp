/*
 * Tries out the game's data before a command relies on it, turning each DataError into a one-line
 * message. Both level checks go through TablesProblem first, so a bad folder or table is named
 * before any level fault.
 */
#include "app/LoadChecks.h"

#include <filesystem>

#include "level/DataError.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "level/LevelReader.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"

namespace {

// The loaders log what they miss before they throw; the thrown message says it all, once.
std::optional<std::string> TablesProblem() {
    // The folder is tested first, so a mistyped path gives its own message instead of a missing
    // table.
    if (auto problem = LoadChecks::DataFolderProblem(Resources::DataDir())) return problem;
    LogCapture quiet;
    try {
        DataManager::LocalStaticLoadData();
    } catch (const DataError& e) {
        return Resources::DataDir() + ": " + e.what();
    }
    return std::nullopt;
}

}  // namespace

namespace LoadChecks {

std::optional<std::string> DataFolderProblem(const std::string& dir) {
    namespace fs = std::filesystem;
    // With an error_code these calls do not throw; a path that cannot be examined counts as absent
    // or not a folder.
    std::error_code ec;
    if (!fs::exists(dir, ec)) return dir + ": there is no such folder";
    if (!fs::is_directory(dir, ec)) return dir + ": not a folder";
    if (!fs::is_directory(fs::path(dir) / "Data", ec))
        return dir + ": not a data folder (it holds no Data folder)";
    return std::nullopt;
}

std::optional<std::string> LevelProblem(int level) {
    if (auto problem = TablesProblem()) return problem;
    const std::string source = "Data/level/" + LevelManager::GetLevelFileName(level);
    LogCapture quiet;
    std::optional<std::string> text = Resources::LoadText(source);
    const std::string cannot = "level " + std::to_string(level) + " cannot be loaded: ";
    if (!text) return cannot + source + ": level file is missing";
    try {
        // The level read is discarded: only whether Read throws matters.
        LevelReader::Read(*text, source);
    } catch (const DataError& e) {
        return cannot + e.what();
    }
    return std::nullopt;
}

std::optional<std::string> LevelTextProblem(const std::string& text, const std::string& file) {
    if (auto problem = TablesProblem()) return problem;
    LogCapture quiet;
    try {
        // This goes through the game's own loader rather than LevelReader alone, so its effects on
        // LevelManager remain after the check.
        LevelManager::LoadLevelData(true, text);
    } catch (const DataError& e) {
        return file + ": " + e.what();
    }
    return std::nullopt;
}

}  // namespace LoadChecks
