#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "level/DataManager.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/WallClock.h"

// A data folder of the test's own and a fresh profile store, both removed afterwards; the data
// folder and the clock go back to the game's when the test ends.
class LevelScratch {
  public:
    LevelScratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "m3-level-XXXXXX").string();
        path = mkdtemp(pattern.data());
        KeyValueStore::Open((path / "profile.db").string());
        Resources::SetDataDir(path.string());
        WallClock::SetFixed(1706659200);  // 2024-01-31
    }
    ~LevelScratch() {
        KeyValueStore::Close();
        Resources::SetDataDir("");
        WallClock::ClearFixed();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    LevelScratch(const LevelScratch&) = delete;
    LevelScratch& operator=(const LevelScratch&) = delete;

    // Writes a file below the data folder ("Data/GameObj.csv").
    void Write(const std::string& relative, const std::string& content) const {
        std::filesystem::path file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

    // Every table start-up reads, with only a header, so that single tables can be replaced.
    void WriteEmptyTables() const {
        for (const std::string& name : DataManager::TableNames())
            Write("Data/" + name + ".csv", "comment\nkey,col,");
    }

    std::filesystem::path path;
};

// The game's own data folder.
inline std::string GameDataDir() {
    return M3_DATA_DIR;
}
