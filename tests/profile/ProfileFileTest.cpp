#include <filesystem>
#include <fstream>

#include "platform/runtime/Log.h"
#include "profile/InitGame.h"
#include "tests/profile/ProfileFixture.h"

namespace {

namespace fs = std::filesystem;

// A profile file on disk; the store of the fixture is replaced by it.
class ProfileFileTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        KeyValueStore::Close();
        std::string pattern = (fs::temp_directory_path() / "m3-profile-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        file = (dir / "profile.db").string();
    }
    void TearDown() override {
        ProfileTest::TearDown();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // A played profile: several levels passed and gold, closed so it is all in the main file.
    void WritePlayedProfile() {
        KeyValueStore::Open(file);
        InitGame::Init();
        for (int i = 0; i < 400; ++i) Set("DB_LevelScore_" + std::to_string(i), 1000 + i);
        Set("db_gold", 999);
        KeyValueStore::Close();
    }

    // Starts the game on the file: the store opens it, start-up prepares the profile.
    void Start() {
        KeyValueStore::Open(file);
        InitGame::Init();
        UserManager::CalcTime();
    }

    size_t AsideFiles() const {
        size_t n = 0;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            const bool log = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with("profile.db.corrupt-") && !log) ++n;
        }
        return n;
    }

    fs::path dir;
    std::string file;
};

TEST_F(ProfileFileTest, ABrokenProfileIsMovedAsideAndTheGameStartsAfresh) {
    struct Case {
        const char* label;
        bool truncate;
        double keep;  // share of the file kept when truncating
        const char* garbage;
    } cases[] = {
        {"not a database", false, 0, "this is a shopping list, not a profile\n"},
        {"truncated to its first bytes", true, 0.005, nullptr},
        {"truncated to half", true, 0.5, nullptr},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.truncate) {
            WritePlayedProfile();
            fs::resize_file(file, static_cast<uintmax_t>(fs::file_size(file) * c.keep));
        } else {
            std::ofstream(file, std::ios::binary) << std::string(40, 'x') << c.garbage;
        }
        LogCapture log;
        Start();

        ASSERT_EQ(AsideFiles(), 1u) << c.label;
        ASSERT_EQ(log.lines.size(), 1u) << c.label;
        EXPECT_NE(log.lines[0].find(file), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("moved it to"), std::string::npos) << log.lines[0];
        EXPECT_EQ(UserManager::getPower(), 5) << c.label << ": a new player's lives";
        EXPECT_EQ(Int("skill_spoon"), 1) << c.label;

        // The fresh profile is a real file that keeps what is written to it.
        Set("db_gold", 12);
        KeyValueStore::Close();
        KeyValueStore::Open(file);
        EXPECT_EQ(Int("db_gold"), 12) << c.label;
        KeyValueStore::Close();
    }
}

TEST_F(ProfileFileTest, AnIntactProfileIsKeptAcrossStarts) {
    WritePlayedProfile();
    LogCapture log;
    Start();
    EXPECT_TRUE(log.lines.empty()) << log.lines[0];
    EXPECT_EQ(AsideFiles(), 0u);
    EXPECT_EQ(Int("db_gold"), 999);
    EXPECT_EQ(Int("DB_LevelScore_399"), 1399);
    KeyValueStore::Close();
}

}  // namespace
