/*
 * Checks that the SQLite-backed store keeps typed entries across closing, killing and damage, and
 * goes on in memory when it cannot save. Most tests write, reopen the file so that the values must
 * come from disk, and read back with a default that differs from the value written. Damage is made
 * by editing the file while the store is closed; the next Open has to move it aside, report it and
 * start afresh. Limits and kills are applied in forked children, which keeps the test process
 * itself unharmed.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/WallClock.h"
#include "tests/runtime/ServicesTestSupport.h"

namespace {

class KeyValueStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { KeyValueStore::Open(file); }
    // The file is closed before the scratch folder goes away, and the clock is released because it
    // is shared by all tests in the process.
    void TearDown() override {
        KeyValueStore::Close();
        WallClock::ClearFixed();
    }
    // A value that was held only in memory would be lost here.
    void Reopen() {
        KeyValueStore::Close();
        KeyValueStore::Open(file);
    }

    // Declared before the file name, whose initializer uses it; members are initialized in the
    // order of declaration.
    ScratchDir dir;
    std::string file = (dir.path / "profile.db").string();
};

TEST_F(KeyValueStoreTest, EveryTypeIsKeptAcrossCloseAndReopen) {
    // Each case fills one of the three optionals, and that one selects the type written and read.
    struct Case {
        std::string key;
        std::optional<int> i;
        std::optional<float> f;
        std::optional<std::string> s;
    };
    const std::vector<Case> cases = {
        {"DB_gold", 1500, {}, {}},
        {"DB_min", INT_MIN, {}, {}},
        {"DB_max", INT_MAX, {}, {}},
        {"DB_zero", 0, {}, {}},
        {"DB_volume", {}, 0.1f, {}},
        {"DB_negative", {}, -3.75f, {}},
        {"DB_name", {}, {}, "Player One"},
        {"DB_empty", {}, {}, ""},
        {"DB_unicode", {}, {}, "熊猫 ¡hola!"},
        {"DB_nul", {}, {}, std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        if (c.i) KeyValueStore::SetInt(c.key, *c.i);
        if (c.f) KeyValueStore::SetFloat(c.key, *c.f);
        if (c.s) KeyValueStore::SetString(c.key, *c.s);
    }
    Reopen();
    ASSERT_TRUE(KeyValueStore::IsOpen());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(KeyValueStore::HasKey(c.key));
        if (c.i) {
            EXPECT_EQ(KeyValueStore::GetInt(c.key, 7), *c.i);
        }
        if (c.f) {
            // Exact equality on purpose: a float has to come back unchanged, even 0.1, which has
            // no exact binary form.
            EXPECT_EQ(KeyValueStore::GetFloat(c.key, 7), *c.f);
        }
        if (c.s) {
            EXPECT_EQ(KeyValueStore::GetString(c.key, "x"), *c.s);
        }
    }
}

TEST_F(KeyValueStoreTest, AbsentKeyReadsTheDefault) {
    EXPECT_FALSE(KeyValueStore::HasKey("DB_none"));
    EXPECT_EQ(KeyValueStore::GetInt("DB_none"), 0);
    EXPECT_EQ(KeyValueStore::GetInt("DB_none", 42), 42);
    EXPECT_EQ(KeyValueStore::GetFloat("DB_none", 2.5f), 2.5f);
    EXPECT_EQ(KeyValueStore::GetString("DB_none"), "");
    EXPECT_EQ(KeyValueStore::GetString("DB_none", "fallback"), "fallback");
}

// Int entries hold 64 bits: an int entry reads whole as 64 bits, and a value beyond int reads as
// the nearest int through the int call instead of its low bits.
TEST_F(KeyValueStoreTest, IntEntriesHoldSixtyFourBits) {
    KeyValueStore::SetInt("old", 1706702400);
    EXPECT_EQ(KeyValueStore::GetInt64("old"), 1706702400);
    const int64_t cases[] = {2200000000, -2200000000, 253402300799};
    for (int64_t value : cases) {
        KeyValueStore::SetInt64("t", value);
        EXPECT_EQ(KeyValueStore::GetInt64("t"), value);
        // The low 32 bits of 2200000000 would read as -2094967296, turning a late time into a
        // negative one.
        EXPECT_EQ(KeyValueStore::GetInt("t"),
                  value > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min());
    }
    EXPECT_EQ(KeyValueStore::GetInt64("none", -5), -5);
    // Text is not converted, even when it holds nothing but digits.
    KeyValueStore::SetString("s", "2200000000");
    EXPECT_EQ(KeyValueStore::GetInt64("s", -1), -1);
}

TEST_F(KeyValueStoreTest, AnotherTypeReadsTheDefault) {
    KeyValueStore::SetInt("i", 5);
    KeyValueStore::SetFloat("f", 1.5f);
    KeyValueStore::SetString("s", "12");
    // Each entry remembers its type, and a read as another type counts as absent: 5 does not
    // become 5.0, nor "12" the number 12.
    EXPECT_EQ(KeyValueStore::GetFloat("i", -1), -1);
    EXPECT_EQ(KeyValueStore::GetString("i", "d"), "d");
    EXPECT_EQ(KeyValueStore::GetInt("f", -1), -1);
    EXPECT_EQ(KeyValueStore::GetString("f", "d"), "d");
    EXPECT_EQ(KeyValueStore::GetInt("s", -1), -1);
    EXPECT_EQ(KeyValueStore::GetFloat("s", -1), -1);
}

TEST_F(KeyValueStoreTest, WritingAnotherTypeReplacesTheEntry) {
    KeyValueStore::SetInt("k", 5);
    // A key has a single entry whatever its type, so the int is gone and not merely hidden behind
    // the string.
    KeyValueStore::SetString("k", "five");
    EXPECT_EQ(KeyValueStore::GetInt("k", -1), -1);
    EXPECT_EQ(KeyValueStore::GetString("k"), "five");
    KeyValueStore::SetInt("k", 6);
    EXPECT_EQ(KeyValueStore::GetInt("k"), 6);
    EXPECT_EQ(KeyValueStore::GetString("k", "d"), "d");
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllStayDeleted) {
    KeyValueStore::SetInt("a", 1);
    KeyValueStore::SetInt("b", 2);
    KeyValueStore::SetString("c", "3");
    KeyValueStore::DeleteKey("a");
    Reopen();
    EXPECT_FALSE(KeyValueStore::HasKey("a"));
    EXPECT_EQ(KeyValueStore::GetInt("b"), 2);
    KeyValueStore::DeleteAll();
    Reopen();
    EXPECT_FALSE(KeyValueStore::HasKey("b"));
    EXPECT_FALSE(KeyValueStore::HasKey("c"));
    // The store has to stay usable after DeleteAll, not just be empty.
    KeyValueStore::SetInt("b", 9);
    EXPECT_EQ(KeyValueStore::GetInt("b"), 9);
}

TEST_F(KeyValueStoreTest, KeysWithQuotesAndOddCharactersAreData) {
    const std::vector<std::string> keys = {
        "it's",
        "\"quoted\"",
        "'; DROP TABLE kv; --",
        "a\" OR \"1\"=\"1",
        "key with space",
        "%s%d",
        "ключ",
        "line\nbreak",
        "",
        "?1",
        "back\\slash",
        "DB_gold",
    };
    // The values rise from 100 in the order of the list, which later lets the rows be read back in
    // that order.
    for (size_t i = 0; i < keys.size(); ++i)
        KeyValueStore::SetInt(keys[i], static_cast<int>(i) + 100);
    Reopen();
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(KeyValueStore::GetInt(keys[i], -1), static_cast<int>(i) + 100);
    }
    // Were the key pasted into the SQL text, this one would end the statement and drop the table.
    KeyValueStore::DeleteKey("'; DROP TABLE kv; --");
    EXPECT_FALSE(KeyValueStore::HasKey("'; DROP TABLE kv; --"));
    EXPECT_EQ(KeyValueStore::GetInt("it's"), 100);
    KeyValueStore::Close();

    // One row per key, each holding exactly the text given.
    sqlite3* db = nullptr;
    // Read with SQLite directly, after the store is closed, to see the rows themselves instead of
    // what the store makes of them.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key FROM kv ORDER BY value", -1, &stmt, nullptr),
              SQLITE_OK);
    std::vector<std::string> stored;
    // The text belongs to the statement and is valid only until the next step, so it is copied
    // into a string at once.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        stored.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    std::vector<std::string> expected = keys;
    // Index 2 is the key deleted above.
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(stored, expected);
}

TEST_F(KeyValueStoreTest, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    KeyValueStore::SetInt("DB_before", 1);
    // An SQLite connection must not be carried across fork, so parent and child each open their
    // own.
    KeyValueStore::Close();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore::Open(file);
        KeyValueStore::SetInt("DB_gold", 1234);
        KeyValueStore::SetFloat("DB_speed", 0.75f);
        KeyValueStore::SetString("DB_day", "20240131");
        // SIGKILL cannot be caught: no destructor, exit handler or Close runs, so what is found
        // afterwards was on its way to the file when each Set returned.
        kill(getpid(), SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Proves that the child died by the signal; a normal exit would show nothing about sudden
    // death.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    KeyValueStore::Open(file);
    EXPECT_EQ(KeyValueStore::GetInt("DB_before"), 1);
    EXPECT_EQ(KeyValueStore::GetInt("DB_gold"), 1234);
    EXPECT_EQ(KeyValueStore::GetFloat("DB_speed"), 0.75f);
    EXPECT_EQ(KeyValueStore::GetString("DB_day"), "20240131");
}

TEST_F(KeyValueStoreTest, AFileThatIsNoStoreIsMovedAsideAndReported) {
    KeyValueStore::Close();
    const std::string garbage(5000, 'x');
    dir.Write("profile.db", garbage);
    // The name of the file moved aside ends in the current time, so a fixed clock makes it
    // predictable.
    WallClock::SetFixed(1700000000);
    LogCapture log;

    KeyValueStore::Open(file);

    ASSERT_TRUE(KeyValueStore::IsOpen());
    const std::string aside = file + ".corrupt-1700000000";
    EXPECT_EQ(ReadFile(aside), garbage) << "the bad file is kept as it was";
    // One line for the whole event, naming both the old and the new place.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(file), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(aside), std::string::npos) << log.lines[0];

    KeyValueStore::SetInt("DB_gold", 10);
    Reopen();
    EXPECT_EQ(KeyValueStore::GetInt("DB_gold"), 10) << "the fresh store is a real file";
}

TEST_F(KeyValueStoreTest, ASecondBadFileInTheSameSecondDoesNotReplaceTheFirst) {
    KeyValueStore::Close();
    WallClock::SetFixed(1700000000);
    LogCapture log;
    dir.Write("profile.db", std::string(5000, 'a'));
    KeyValueStore::Open(file);
    KeyValueStore::Close();
    dir.Write("profile.db", std::string(5000, 'b'));
    // Both files would get the same time in their name, and renaming onto an existing file
    // replaces it on POSIX. The counter "-1" keeps the first one.
    KeyValueStore::Open(file);

    EXPECT_EQ(ReadFile(file + ".corrupt-1700000000"), std::string(5000, 'a'));
    EXPECT_EQ(ReadFile(file + ".corrupt-1700000000-1"), std::string(5000, 'b'));
}

// A store whose entries are intact but another table's page is damaged fails the integrity
// check; what can still be read comes over into the fresh store.
TEST_F(KeyValueStoreTest, EntriesStillReadableInADamagedStoreAreRecovered) {
    KeyValueStore::SetInt("DB_gold", 77);
    KeyValueStore::SetString("DB_name", "panda");
    KeyValueStore::Close();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Leaving write-ahead mode brings all content into the main file, so the page found below can
    // be damaged there. The extra table gets a root page of its own, apart from the entries.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=DELETE; CREATE TABLE other (x);"
                           "INSERT INTO other VALUES (1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM "
                       "sqlite_master WHERE name = 'other'",
                       -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    const long root = sqlite3_column_int(stmt, 0);
    const long pageSize = sqlite3_column_int(stmt, 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    {
        // Opened for reading as well as writing, because writing alone would empty the file.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        // SQLite numbers pages from 1, so page n starts at (n - 1) * pageSize: page 4 of 4096
        // bytes begins at 12288. The first byte of a table page tells its type.
        f.seekp((root - 1) * pageSize);
        f.put('\x01');  // not a page type
    }

    WallClock::SetFixed(1700000000);
    LogCapture log;
    KeyValueStore::Open(file);

    ASSERT_TRUE(KeyValueStore::IsOpen());
    EXPECT_TRUE(std::filesystem::exists(file + ".corrupt-1700000000"));
    EXPECT_TRUE(log.Contains(file)) << "the damage is reported with the file's name";
    EXPECT_TRUE(log.Contains("2 entries"));
    // Shows that the recovered entries were written to the new file and not just held in memory.
    Reopen();
    EXPECT_EQ(KeyValueStore::GetInt("DB_gold"), 77);
    EXPECT_EQ(KeyValueStore::GetString("DB_name"), "panda");
}

TEST_F(KeyValueStoreTest, AStoreThatCannotBeOpenedStillWorksForTheRunAndSaysSo) {
    KeyValueStore::Close();
    LogCapture log;
    // SQLite creates a missing file but not a missing folder, so this open has to fail.
    const std::string unreachable = (dir.path / "missing-folder" / "profile.db").string();
    KeyValueStore::Open(unreachable);
    EXPECT_TRUE(log.Contains(unreachable));
    EXPECT_TRUE(log.Contains("in memory"));
    KeyValueStore::SetInt("DB_gold", 3);
    EXPECT_EQ(KeyValueStore::GetInt("DB_gold"), 3);
}

// A file cut short by one byte, a file of 0 bytes and a table with the wrong columns are damage
// like any other: the file is moved aside with one log line and a fresh store starts.
TEST_F(KeyValueStoreTest, CutShortEmptyOrWrongColumnsIsMovedAside) {
    const struct {
        const char* label;
        std::function<void(const std::string&)> damage;
    } cases[] = {
        {"cut by one byte",
         [](const std::string& f) {
             // The length is then no longer a whole number of pages.
             std::filesystem::resize_file(f, std::filesystem::file_size(f) - 1);
         }},
        {"0 bytes", [](const std::string& f) { std::filesystem::resize_file(f, 0); }},
        {"wrong columns",
         [](const std::string& f) {
             // A sound SQLite file this time, with a table of the right name that lacks a column
             // the store needs. Checking the integrity of the file alone would not find it.
             std::filesystem::remove(f);
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE kv (key TEXT PRIMARY KEY, v)", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         }},
    };
    for (const auto& c : cases) {
        // The store left open by SetUp or the previous case must let go of the file before the
        // folder is removed.
        KeyValueStore::Close();
        std::filesystem::remove_all(dir.path);
        // With an empty folder in each case the fixed time can be reused: no earlier file is there
        // to force a counter into the name.
        std::filesystem::create_directories(dir.path);
        // A profile of some hundred entries, written in one go.
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // Builds 500 rows, DB_key0 to DB_key499, each with a value of 40 digits, so that the file
        // spans several pages.
        sqlite3_exec(db,
                     "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                     "value); WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                     "WHERE i < 499) INSERT INTO kv SELECT 'DB_key' || i, 2, "
                     "printf('%040d', i) FROM n",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        c.damage(file);
        WallClock::SetFixed(1700000000);
        LogCapture log;
        KeyValueStore::Open(file);
        EXPECT_TRUE(std::filesystem::exists(file + ".corrupt-1700000000")) << c.label;
        EXPECT_EQ(log.lines.size(), 1u) << c.label;
        EXPECT_TRUE(log.Contains("moved it to")) << c.label;
        // Damage that was dealt with is not a failure to save, since the fresh store is written to
        // disk.
        EXPECT_EQ(KeyValueStore::SaveFailureKind(), KeyValueStore::SaveFailure::None) << c.label;
        KeyValueStore::SetInt("DB_gold", 5);
        Reopen();
        EXPECT_EQ(KeyValueStore::GetInt("DB_gold"), 5) << c.label << ": the fresh store is a file";
    }
}

// The write-ahead log is folded into the file every few pages: a small profile does not need
// hundreds of kilobytes free to go on saving.
TEST_F(KeyValueStoreTest, TheWriteAheadLogStaysSmall) {
    uintmax_t largest = 0;
    for (int i = 0; i < 400; ++i) {
        // 300 different keys, the last 100 writes going to existing ones, so inserts and updates
        // both pass through the log.
        KeyValueStore::SetInt("DB_key" + std::to_string(i % 300), i);
        std::error_code ec;
        // On an error file_size returns the largest uintmax_t, so a missing log file would fail
        // the check below instead of counting as small.
        largest = std::max(largest, std::filesystem::file_size(file + "-wal", ec));
    }
    EXPECT_LE(largest, 64u * 1024);
}

// Runs `body` in a child whose files cannot grow beyond `limit` bytes, as on a full disk (root
// ignores a read-only folder, but not this); the child's exit status is the number of failed
// expectations.
int RunWithFileSizeLimit(rlim_t limit, const std::function<int()>& body) {
    pid_t child = fork();
    if (child == 0) {
        // Exceeding the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write fail with an error that the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit r{limit, limit};
        setrlimit(RLIMIT_FSIZE, &r);
        // Leaves at once, without running the test framework's exit code a second time. An exit
        // status holds just 8 bits, so the body's count has to stay below 256.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that ended by a signal has no count to give; 100 makes the caller's comparison with
    // 0 fail.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// Stands in for EXPECT in the child, whose recorded failures would never reach the parent: it
// prints the failure and returns 1 to be added up.
int Failed(bool ok, const char* what) {
    if (!ok) std::fprintf(stderr, "failed: %s\n", what);
    return ok ? 0 : 1;
}

TEST_F(KeyValueStoreTest, AFullDiskAtOpenKeepsTheEntriesReadableAndSaysWhy) {
    KeyValueStore::SetInt("DB_gold", 1234);
    KeyValueStore::SetString("DB_name", "panda");
    // Puts the entries into the file before the child opens it.
    KeyValueStore::Close();
    const std::string before = ReadFile(file);
    // One byte is less than the file already has: reading is not limited, but nothing can be
    // added.
    const int failed = RunWithFileSizeLimit(1, [&] {
        LogCapture log;
        KeyValueStore::Open(file);
        int n = Failed(KeyValueStore::GetInt("DB_gold") == 1234, "gold read");
        n += Failed(KeyValueStore::GetString("DB_name") == "panda", "name read");
        n += Failed(KeyValueStore::SaveFailureKind() == KeyValueStore::SaveFailure::DiskFull,
                    "the disk is full");
        n += Failed(!KeyValueStore::SaveProblem().empty(), "a problem told");
        // None of these can reach the disk, yet the value read afterwards must be the last one,
        // 99.
        for (int i = 0; i < 100; ++i) KeyValueStore::SetInt("DB_gold", i);
        n += Failed(KeyValueStore::GetInt("DB_gold") == 99, "the run reads what it wrote");
        n += Failed(log.lines.size() == 1, "one log line");
        n += Failed(log.Contains(file) && log.Contains("cannot be saved"), "the line says why");
        return n;
    });
    EXPECT_EQ(failed, 0);
    KeyValueStore::Open(file);
    // The child's 100 writes stayed in its memory, so the parent finds the value from before.
    EXPECT_EQ(KeyValueStore::GetInt("DB_gold"), 1234) << "the file is untouched";
    EXPECT_EQ(KeyValueStore::SaveFailureKind(), KeyValueStore::SaveFailure::None);
}

TEST_F(KeyValueStoreTest, ADiskThatFillsDuringARunIsLoggedOnceAndTheRunGoesOn) {
    for (int i = 0; i < 50; ++i) KeyValueStore::SetInt("DB_key" + std::to_string(i), i);
    // No limit at first, because here the disk has to fill up while the store is already in use;
    // the body lowers the limit itself.
    const int failed = RunWithFileSizeLimit(RLIM_INFINITY, [&] {
        LogCapture log;
        int told = 0;
        KeyValueStore::SetFailureListener([&told] { ++told; });
        rlimit r{1, 1};
        setrlimit(RLIMIT_FSIZE, &r);
        // The keys repeat every 60 writes. DB_key10 is last written at i = 430 (10 + 7 * 60), so
        // it ends as -430.
        for (int i = 0; i < 441; ++i) KeyValueStore::SetInt("DB_key" + std::to_string(i % 60), -i);
        int n = Failed(log.lines.size() == 1, "one log line for 441 failed writes");
        n += Failed(told == 1, "the listener is told once");
        n += Failed(log.Contains("cannot be saved"), "the line says why");
        n += Failed(KeyValueStore::SaveFailureKind() == KeyValueStore::SaveFailure::DiskFull,
                    "the disk is full");
        n += Failed(KeyValueStore::GetInt("DB_key10") == -430, "the last write reads back");
        // After the failure deletions have to take effect for the rest of the run too, just like
        // writes.
        KeyValueStore::DeleteKey("DB_key11");
        n += Failed(!KeyValueStore::HasKey("DB_key11"), "deleting works in memory");
        return n;
    });
    EXPECT_EQ(failed, 0);
}

// Restores an environment variable at the end of a scope, so that a test can change it without
// affecting later ones.
class EnvironmentGuard {
  public:
    explicit EnvironmentGuard(const char* name) : name_(name) {
        // Copied into a string, because a later setenv may invalidate the pointer from getenv. An
        // empty optional means the variable was not set, which differs from set to nothing.
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~EnvironmentGuard() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Kept as a pointer, so the name has to outlive the guard; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(KeyValueStoreDefaultFile, FollowsXdgDataHomeThenHomeAndCreatesTheFolder) {
    // The guards come before the first change, as they save the values found when they are made.
    EnvironmentGuard xdg("XDG_DATA_HOME"), home("HOME");
    ScratchDir dir;
    const std::string root = dir.path.string();

    setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
    EXPECT_EQ(KeyValueStore::DefaultFile(), root + "/xdg/match3/profile.db");
    EXPECT_TRUE(std::filesystem::is_directory(root + "/xdg/match3"));

    // An empty XDG_DATA_HOME has to count as unset; used as it is, it would put the profile under
    // the root folder. In the second round the folder already exists, which must not be an error.
    for (bool emptyXdg : {false, true}) {
        if (emptyXdg)
            setenv("XDG_DATA_HOME", "", 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", (root + "/home").c_str(), 1);
        EXPECT_EQ(KeyValueStore::DefaultFile(), root + "/home/.local/share/match3/profile.db");
        EXPECT_TRUE(std::filesystem::is_directory(root + "/home/.local/share/match3"));
    }
}

}  // namespace
