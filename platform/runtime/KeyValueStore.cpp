#include "platform/runtime/KeyValueStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/runtime/Log.h"
#include "platform/runtime/WallClock.h"

namespace {

namespace fs = std::filesystem;

// The type tag stored beside each value.
enum class EntryType { Int = 0, Float = 1, String = 2 };

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS kv ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value)";

// Owns the open database and its prepared statements, kept open for the life of the store.
struct Store {
    std::string file;
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    ~Store() { Close(); }

    void Close() {
        for (sqlite3_stmt** s : {&get, &set, &has, &remove, &removeAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db) sqlite3_close(db);
        db = nullptr;
    }
};

Store store;

std::string ErrorText(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Runs PRAGMA quick_check; an unreadable file counts as damaged.
bool PassesQuickCheck(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(stmt) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
    sqlite3_finalize(stmt);
    return ok;
}

bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt** stmt) {
    return sqlite3_prepare_v2(db, sql, -1, stmt, nullptr) == SQLITE_OK;
}

// Opens the file and makes it ready for use; on failure returns the SQLite result code with its
// message in `error` and leaves the store closed.
int OpenFile(const std::string& file, std::string& error) {
    int rc = sqlite3_open_v2(file.c_str(), &store.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(store.db, 1);
        sqlite3_busy_timeout(store.db, 2000);
        // WAL with a full sync at every commit: a write is on disk once the call returns.
        bool ready = Exec(store.db, "PRAGMA journal_mode=WAL") &&
                     Exec(store.db, "PRAGMA synchronous=FULL") && Exec(store.db, kSchema);
        if (!ready) {
            rc = sqlite3_extended_errcode(store.db);
        } else if (file != ":memory:" && !PassesQuickCheck(store.db)) {
            rc = SQLITE_CORRUPT;
            error = "integrity check failed";
        }
    }
    if (rc == SQLITE_OK) {
        bool prepared =
            Prepare(store.db, "SELECT type, value FROM kv WHERE key = ?1", &store.get) &&
            Prepare(store.db, "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)",
                    &store.set) &&
            Prepare(store.db, "SELECT 1 FROM kv WHERE key = ?1", &store.has) &&
            Prepare(store.db, "DELETE FROM kv WHERE key = ?1", &store.remove) &&
            Prepare(store.db, "DELETE FROM kv", &store.removeAll);
        if (!prepared) rc = sqlite3_extended_errcode(store.db);
    }
    if (rc != SQLITE_OK) {
        if (error.empty()) error = ErrorText(store.db);
        store.Close();
    }
    return rc;
}

// Renames the file (and its write-ahead log, so the pair stays readable together) to
// "<file>.corrupt-<unix time>"; returns the new name, or empty when it could not be moved.
std::string MoveAside(const std::string& file) {
    std::string base = file + ".corrupt-" + std::to_string(WallClock::UnixNow());
    std::string target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) return "";
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(file + suffix, ignored)) fs::rename(file + suffix, target + suffix, ignored);
    }
    return target;
}

// Copies the entries that can still be read from a damaged store into the open one.
int Salvage(const std::string& damaged) {
    sqlite3* old = nullptr;
    int copied = 0;
    if (sqlite3_open_v2(damaged.c_str(), &old, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        if (Prepare(old, "SELECT key, type, value FROM kv", &rows)) {
            while (sqlite3_step(rows) == SQLITE_ROW) {
                for (int i = 0; i < 3; ++i)
                    sqlite3_bind_value(store.set, i + 1, sqlite3_column_value(rows, i));
                if (sqlite3_step(store.set) == SQLITE_DONE) ++copied;
                sqlite3_reset(store.set);
            }
            sqlite3_clear_bindings(store.set);
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(old);
    return copied;
}

void OpenInMemory(const std::string& reason) {
    Log::Write("profile store: " + reason + "; entries are kept in memory only for this run");
    std::string error;
    OpenFile(":memory:", error);
    store.file = ":memory:";
}

void EnsureOpen() {
    if (!store.db) OpenInMemory("no store file was opened");
}

// Runs a one-shot statement, reporting a failure with the file and key it concerns.
bool Run(sqlite3_stmt* stmt, const std::string& what) {
    int rc = sqlite3_step(stmt);
    bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) Log::Write("profile store " + store.file + ": " + what + ": " + ErrorText(store.db));
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

void BindKey(sqlite3_stmt* stmt, const std::string& key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Looks the key up; calls read(stmt) with the value column when it holds the wanted type.
template <class T, class Read>
T Lookup(const std::string& key, EntryType type, T def, Read read) {
    EnsureOpen();
    BindKey(store.get, key);
    T result = def;
    int rc = sqlite3_step(store.get);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_int(store.get, 0) == static_cast<int>(type)) result = read(store.get);
    } else if (rc != SQLITE_DONE) {
        Log::Write("profile store " + store.file + ": reading \"" + key +
                   "\": " + ErrorText(store.db));
    }
    sqlite3_reset(store.get);
    sqlite3_clear_bindings(store.get);
    return result;
}

template <class Bind>
void Write(const std::string& key, EntryType type, Bind bindValue) {
    EnsureOpen();
    BindKey(store.set, key);
    sqlite3_bind_int(store.set, 2, static_cast<int>(type));
    bindValue(store.set);
    Run(store.set, "writing \"" + key + "\"");
}

}  // namespace

void KeyValueStore::Open(const std::string& file) {
    Close();
    store.file = file;
    std::string error;
    int rc = OpenFile(file, error);
    if (rc == SQLITE_OK) return;
    if (!IsCorruption(rc)) {
        OpenInMemory(file + " cannot be opened (" + error + ")");
        return;
    }
    std::string aside = MoveAside(file);
    if (aside.empty()) {
        OpenInMemory(file + " is damaged (" + error + ") and cannot be moved aside");
        return;
    }
    std::string freshError;
    if (OpenFile(file, freshError) != SQLITE_OK) {
        OpenInMemory(file + " cannot be created (" + freshError + ")");
        return;
    }
    int copied = Salvage(aside);
    std::string kept =
        copied > 0 ? " with the " + std::to_string(copied) + " entries that could still be read"
                   : "; nothing could be read from the old one";
    Log::Write("profile store " + file + " is damaged (" + error + "); moved it to " + aside +
               " and started a fresh store" + kept);
}

void KeyValueStore::Close() {
    store.Close();
    store.file.clear();
}

bool KeyValueStore::IsOpen() {
    return store.db != nullptr;
}

std::string KeyValueStore::DefaultFile() {
    fs::path dir;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg)
        dir = xdg;
    else if (home && *home)
        dir = fs::path(home) / ".local" / "share";
    else
        dir = fs::current_path();
    dir /= "match3";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Write("profile store: cannot create " + dir.string() + ": " + ec.message());
    return (dir / "profile.db").string();
}

int KeyValueStore::GetInt(const std::string& key, int def) {
    return Lookup(key, EntryType::Int, def,
                  [](sqlite3_stmt* s) { return sqlite3_column_int(s, 1); });
}

float KeyValueStore::GetFloat(const std::string& key, float def) {
    return Lookup(key, EntryType::Float, def,
                  [](sqlite3_stmt* s) { return static_cast<float>(sqlite3_column_double(s, 1)); });
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& def) {
    return Lookup(key, EntryType::String, def, [](sqlite3_stmt* s) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
    });
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    Write(key, EntryType::Int, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
    Write(key, EntryType::Float, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    Write(key, EntryType::String, [&value](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool KeyValueStore::HasKey(const std::string& key) {
    EnsureOpen();
    BindKey(store.has, key);
    bool found = sqlite3_step(store.has) == SQLITE_ROW;
    sqlite3_reset(store.has);
    sqlite3_clear_bindings(store.has);
    return found;
}

void KeyValueStore::DeleteKey(const std::string& key) {
    EnsureOpen();
    BindKey(store.remove, key);
    Run(store.remove, "deleting \"" + key + "\"");
}

void KeyValueStore::DeleteAll() {
    EnsureOpen();
    Run(store.removeAll, "deleting every entry");
}

std::vector<KeyValueStore::Entry> KeyValueStore::Entries() {
    EnsureOpen();
    std::vector<Entry> entries;
    sqlite3_stmt* rows = nullptr;
    if (!Prepare(store.db, "SELECT key, type, value FROM kv ORDER BY key", &rows)) return entries;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        Entry entry;
        entry.key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        const int type = sqlite3_column_int(rows, 1);
        if (type == static_cast<int>(EntryType::Int))
            entry.value = sqlite3_column_int(rows, 2);
        else if (type == static_cast<int>(EntryType::Float))
            entry.value = static_cast<float>(sqlite3_column_double(rows, 2));
        else
            entry.value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)));
        entries.push_back(std::move(entry));
    }
    sqlite3_finalize(rows);
    return entries;
}
