#pragma once

#include <string>
#include <variant>
#include <vector>

// The persistent key-value store of int, float and string entries, in SQLite (one table, WAL,
// every write committed at once). An absent key, or one holding another type, reads as the
// default.
class KeyValueStore {
  public:
    // Opens (creating) the store file; closes any store already open.
    static void Open(const std::string& file);
    static void Close();
    static bool IsOpen();
    // $XDG_DATA_HOME/match3/profile.db, or ~/.local/share/match3/profile.db.
    static std::string DefaultFile();

    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Every entry, in key order: what a replay keeps of the profile an attempt started from.
    struct Entry {
        std::string key;
        std::variant<int, float, std::string> value;
    };
    static std::vector<Entry> Entries();
};
