#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

// The persistent key-value store of int, float and string entries, in SQLite (one table, WAL,
// every write committed at once). An absent key, or one holding another type, reads as the
// default. A file that cannot be written (a full disk, a read-only folder) is read into memory,
// where the run goes on, and SaveProblem says why.
class KeyValueStore {
  public:
    enum class SaveFailure { None, DiskFull, ReadOnly, Other };

    // Opens (creating) the store file; closes any store already open.
    static void Open(const std::string& file);
    // The same for a run's own profile, removed at its end: writes are not synced, so a scenario
    // of a million writes does not wait on the disk a million times.
    static void OpenScratch(const std::string& file);
    static void Close();
    static bool IsOpen();
    // Why changes are not reaching the file since the open (None, empty: they are).
    static SaveFailure SaveFailureKind();
    static const std::string& SaveProblem();
    // Called when the store stops saving (at an open or a write), once per open.
    static void SetFailureListener(std::function<void()> listener);
    // $XDG_DATA_HOME/match3/profile.db, or ~/.local/share/match3/profile.db.
    static std::string DefaultFile();

    // An int entry beyond the range of int reads as the nearest int.
    static int GetInt(const std::string& key, int def = 0);
    // The same int entries, whole 64 bits: Unix times.
    static int64_t GetInt64(const std::string& key, int64_t def = 0);
    static float GetFloat(const std::string& key, float def = 0);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetInt(const std::string& key, int value);
    static void SetInt64(const std::string& key, int64_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Every entry, in key order: what a replay keeps of the profile an attempt started from.
    struct Entry {
        std::string key;
        std::variant<int64_t, float, std::string> value;
    };
    static std::vector<Entry> Entries();
};
