#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "BuildPaths.h"
#include "level/DataManager.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/WallClock.h"

// Sets TZ for the life of the object, and puts the old value back.
class ZoneGuard {
  public:
    explicit ZoneGuard(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
    }
    ~ZoneGuard() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
    }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

  private:
    std::optional<std::string> old_;
};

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
        Write("Data/Config.json", "{}");
    }

    std::filesystem::path path;
};

// The whole of a file, as bytes.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game's own data folder.
inline std::string GameDataDir() {
    return M3_DATA_DIR;
}
