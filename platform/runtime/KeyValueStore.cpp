#include "platform/runtime/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/runtime/Log.h"
#include "platform/runtime/WallClock.h"

namespace {

namespace fs = std::filesystem;

// The type tag stored beside each value.
enum class EntryType { Int = 0, Float = 1, String = 2 };

// The value column has no declared type, so SQLite keeps each value in the form it was bound. IF
// NOT EXISTS lets this run at every open.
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
    // Set once the entries are kept in memory instead of the file, with why.
    KeyValueStore::SaveFailure failure = KeyValueStore::SaveFailure::None;
    std::string problem;
    int lastErrno = 0;

    ~Store() { Close(); }

    void Finalize() {
        for (sqlite3_stmt** s : {&get, &set, &has, &remove, &removeAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
    }

    void Close() {
        Finalize();
        if (db) sqlite3_close(db);
        db = nullptr;
    }
};

Store store;
std::function<void()> failureListener;

void TellFailure() {
    if (failureListener) failureListener();
}

std::string ErrorText(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff gives 11, SQLITE_CORRUPT.
bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The first text of a one-row query, or empty when it cannot be read.
std::string QueryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string text;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
        text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return text;
}

// The full integrity check: the quick one does not compare the index with the table, and a file
// cut short can pass it and then answer a lookup with another key's row. An unreadable file
// counts as damaged.
bool PassesIntegrityCheck(sqlite3* db) {
    return QueryText(db, "PRAGMA integrity_check") == "ok";
}

bool HasStoreColumns(sqlite3* db) {
    return QueryText(db, "SELECT group_concat(name) FROM pragma_table_info('kv')") ==
           "key,type,value";
}

// Why a write failed, in the player's terms.
KeyValueStore::SaveFailure FailureKind(int rc, int systemErrno) {
    using F = KeyValueStore::SaveFailure;
    switch (systemErrno) {
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            return F::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return F::ReadOnly;
    }
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return F::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return F::ReadOnly;
    }
    return F::Other;
}

bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt** stmt) {
    return sqlite3_prepare_v2(db, sql, -1, stmt, nullptr) == SQLITE_OK;
}

// Opens the file and makes it ready for use; on failure returns the SQLite result code with its
// message in `error` and leaves the store closed.
int OpenFile(const std::string& file, std::string& error, int& systemErrno) {
    int rc = sqlite3_open_v2(file.c_str(), &store.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK && store.db) systemErrno = sqlite3_system_errno(store.db);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(store.db, 1);
        sqlite3_busy_timeout(store.db, 2000);
        // WAL with a full sync at every commit: a write is on disk once the call returns. The log
        // is folded into the file every few pages and kept small, so that a small profile goes
        // on saving with little free space.
        bool ready = Exec(store.db, "PRAGMA journal_mode=WAL") &&
                     Exec(store.db, "PRAGMA synchronous=FULL") &&
                     Exec(store.db, "PRAGMA wal_autocheckpoint=8") &&
                     Exec(store.db, "PRAGMA journal_size_limit=40960") && Exec(store.db, kSchema);
        if (!ready) {
            rc = sqlite3_extended_errcode(store.db);
            systemErrno = sqlite3_system_errno(store.db);
        } else if (file != ":memory:" && !PassesIntegrityCheck(store.db)) {
            rc = SQLITE_CORRUPT;
            error = "integrity check failed";
        } else if (!HasStoreColumns(store.db)) {
            rc = SQLITE_CORRUPT;
            error = "its table has other columns than key, type and value";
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
    // Finds a free name when the second is already taken: "x.corrupt-100", then "x.corrupt-100-1",
    // then "x.corrupt-100-2".
    for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) return "";
    // SQLite looks for these side files under the database's name plus the suffix, so they must
    // take the new name too. Only the main file's rename decides success.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(file + suffix, ignored)) fs::rename(file + suffix, target + suffix, ignored);
    }
    return target;
}

// Copies the entries that can be read from another database into the open store; -1 when none
// can be read at all.
int CopyEntries(sqlite3* from) {
    sqlite3_stmt* rows = nullptr;
    if (!Prepare(from, "SELECT key, type, value FROM kv", &rows)) {
        sqlite3_finalize(rows);
        return -1;
    }
    int copied = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        for (int i = 0; i < 3; ++i)
            sqlite3_bind_value(store.set, i + 1, sqlite3_column_value(rows, i));
        if (sqlite3_step(store.set) == SQLITE_DONE) ++copied;
        sqlite3_reset(store.set);
    }
    sqlite3_clear_bindings(store.set);
    sqlite3_finalize(rows);
    return copied == 0 && rc != SQLITE_DONE ? -1 : copied;
}

// Copies the entries that can still be read from a store file into the open one: through its
// write-ahead log when that can be read, else from the file alone (a folder that cannot be
// written leaves no room for the log's index).
int Salvage(const std::string& file) {
    int copied = -1;
    for (const std::string& uri : {"file:" + file, "file:" + file + "?immutable=1"}) {
        sqlite3* old = nullptr;
        if (sqlite3_open_v2(uri.c_str(), &old, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK)
            copied = CopyEntries(old);
        sqlite3_close(old);
        if (copied >= 0) return copied;
    }
    return 0;
}

void OpenMemoryStore() {
    std::string error;
    int systemErrno = 0;
    OpenFile(":memory:", error, systemErrno);
}

void OpenInMemory(const std::string& reason) {
    Log::Write("profile store: " + reason + "; entries are kept in memory only for this run");
    OpenMemoryStore();
    store.file = ":memory:";
}

std::string FailureText(KeyValueStore::SaveFailure kind, const std::string& detail) {
    switch (kind) {
        case KeyValueStore::SaveFailure::DiskFull:
            return "the disk is full (" + detail + ")";
        case KeyValueStore::SaveFailure::ReadOnly:
            return "it cannot be written (" + detail + ")";
        default:
            return detail;
    }
}

// A store file that cannot be written: its entries are read into memory, where the run's changes
// are kept, and the player is told (SaveProblem).
void ReadIntoMemory(const std::string& file, KeyValueStore::SaveFailure kind,
                    const std::string& detail) {
    store.failure =
        kind == KeyValueStore::SaveFailure::None ? KeyValueStore::SaveFailure::Other : kind;
    store.problem = FailureText(store.failure, detail);
    OpenMemoryStore();
    std::error_code ec;
    const int copied = fs::exists(file, ec) ? Salvage(file) : 0;
    Log::Write("profile store " + file + ": progress cannot be saved: " + store.problem +
               "; read its " + std::to_string(copied) +
               " entries, and changes are kept in memory only for this run");
    TellFailure();
}

// After a failed write: the entries move to memory so that the run reads back what it wrote,
// and the failure is logged once.
void MoveToMemory(const std::string& what) {
    const int rc = sqlite3_extended_errcode(store.db);
    const int systemErrno = store.lastErrno ? store.lastErrno : sqlite3_system_errno(store.db);
    const std::string detail = ErrorText(store.db);
    store.Finalize();
    sqlite3* old = store.db;
    store.db = nullptr;
    store.failure = FailureKind(rc, systemErrno);
    store.problem = FailureText(store.failure, detail);
    OpenMemoryStore();
    const int copied = std::max(CopyEntries(old), 0);
    sqlite3_close(old);
    Log::Write("profile store " + store.file + ": " + what + " failed: progress cannot be saved: " +
               store.problem + "; the " + std::to_string(copied) +
               " entries and later changes are kept in memory only for this run");
    TellFailure();
}

bool InMemory() {
    return store.failure != KeyValueStore::SaveFailure::None || store.file == ":memory:";
}

// Must come before any use of the prepared statements, which are null while the store is closed.
// An access after Close therefore starts an empty in-memory store instead of reopening the file.
void EnsureOpen() {
    if (!store.db) OpenInMemory("no store file was opened");
}

// Runs a one-shot statement, true when it went through.
bool Run(sqlite3_stmt* stmt) {
    errno = 0;
    int rc = sqlite3_step(stmt);
    bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    // SQLite's own record of the system error may be of a later call than the failed write.
    if (!ok) store.lastErrno = errno;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

// Makes a change (`run` binds and runs its statement); one the file refuses is made in memory.
template <class Change>
void Apply(const std::string& what, Change run) {
    EnsureOpen();
    if (run()) return;
    if (InMemory()) {
        Log::Write("profile store: " + what + ": " + ErrorText(store.db));
        return;
    }
    MoveToMemory(what);
    run();
}

// The key is parameter 1 in every statement that takes one. SQLITE_TRANSIENT makes SQLite copy the
// bytes, so the string need not outlive the call.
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
        // The value is read before the reset below, which invalidates the column data. An entry
        // stored by SetInt gives GetFloat its default, with no conversion.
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
    Apply("writing \"" + key + "\"", [&] {
        BindKey(store.set, key);
        sqlite3_bind_int(store.set, 2, static_cast<int>(type));
        bindValue(store.set);
        return Run(store.set);
    });
}

}  // namespace

void KeyValueStore::OpenScratch(const std::string& file) {
    Open(file);
    // Thrown away at the end of the run and read by no other process: no write of it needs to
    // reach the disk, and its journal can stay in memory.
    if (store.db)
        Exec(store.db,
             "PRAGMA synchronous=OFF; PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=MEMORY");
}

void KeyValueStore::Open(const std::string& file) {
    Close();
    store.file = file;
    std::string error;
    int systemErrno = 0;
    std::error_code ec;
    // SQLite takes an empty file for an empty store; no profile is ever written that way.
    const bool empty =
        file != ":memory:" && fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0;
    int rc = empty ? SQLITE_CORRUPT : OpenFile(file, error, systemErrno);
    if (empty) error = "the file is empty";
    if (rc == SQLITE_OK) return;
    if (!IsCorruption(rc)) {
        ReadIntoMemory(file, FailureKind(rc, systemErrno), error);
        return;
    }
    std::string aside = MoveAside(file);
    if (aside.empty()) {
        OpenInMemory(file + " is damaged (" + error + ") and cannot be moved aside");
        return;
    }
    std::string freshError;
    int freshErrno = 0;
    const int freshRc = OpenFile(file, freshError, freshErrno);
    if (freshRc != SQLITE_OK) {
        ReadIntoMemory(aside, FailureKind(freshRc, freshErrno), freshError);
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
    store.failure = SaveFailure::None;
    store.problem.clear();
}

KeyValueStore::SaveFailure KeyValueStore::SaveFailureKind() {
    return store.failure;
}

const std::string& KeyValueStore::SaveProblem() {
    return store.problem;
}

void KeyValueStore::SetFailureListener(std::function<void()> listener) {
    failureListener = std::move(listener);
}

bool KeyValueStore::IsOpen() {
    return store.db != nullptr;
}

// An empty variable counts as unset, and the current directory is the last resort. The directory
// is created here because SQLite creates the file but not its folders; if that fails, the path is
// still returned.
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
    const int64_t value = GetInt64(key, def);
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

int64_t KeyValueStore::GetInt64(const std::string& key, int64_t def) {
    return Lookup(key, EntryType::Int, def,
                  [](sqlite3_stmt* s) { return static_cast<int64_t>(sqlite3_column_int64(s, 1)); });
}

float KeyValueStore::GetFloat(const std::string& key, float def) {
    return Lookup(key, EntryType::Float, def,
                  [](sqlite3_stmt* s) { return static_cast<float>(sqlite3_column_double(s, 1)); });
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& def) {
    return Lookup(key, EntryType::String, def, [](sqlite3_stmt* s) {
        // The text is fetched before its size, since fetching may convert the value. Passing the
        // size keeps text that contains zero bytes whole.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
    });
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    Write(key, EntryType::Int, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

void KeyValueStore::SetInt64(const std::string& key, int64_t value) {
    Write(key, EntryType::Int, [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); });
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
    Write(key, EntryType::Float, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    Write(key, EntryType::String, [&value](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

// Looks at the key alone, whatever its type, so it can be true where a getter of another type
// returns its default. A failed read counts as absent.
bool KeyValueStore::HasKey(const std::string& key) {
    EnsureOpen();
    BindKey(store.has, key);
    bool found = sqlite3_step(store.has) == SQLITE_ROW;
    sqlite3_reset(store.has);
    sqlite3_clear_bindings(store.has);
    return found;
}

void KeyValueStore::DeleteKey(const std::string& key) {
    Apply("deleting \"" + key + "\"", [&] {
        BindKey(store.remove, key);
        return Run(store.remove);
    });
}

void KeyValueStore::DeleteAll() {
    Apply("deleting every entry", [] { return Run(store.removeAll); });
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
            entry.value = static_cast<int64_t>(sqlite3_column_int64(rows, 2));
        else if (type == static_cast<int>(EntryType::Float))
            entry.value = static_cast<float>(sqlite3_column_double(rows, 2));
        else
            entry.value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)));
        entries.push_back(std::move(entry));
    }
    sqlite3_finalize(rows);
    return entries;
}
