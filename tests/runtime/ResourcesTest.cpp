/*
 * Checks how resource names turn into files: text below a data directory, pictures below an art
 * directory, and no way out of either. The fixture builds both directories in a scratch folder and
 * points Resources at them. Those settings are static and outlive a test, so TearDown has to put
 * them back before the scratch folder goes. LogCapture collects what Resources logs, which lets
 * the tests check reports as well as results.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "BuildPaths.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"
#include "tests/runtime/ServicesTestSupport.h"

namespace {

class ResourcesTest : public ::testing::Test {
  protected:
    // The two secret files lie beside data and art, not inside them, so "../secret" would find a
    // real file from either directory if climbing were let through. The folder named folder.csv
    // matches a name plus extension without being a file.
    void SetUp() override {
        root.Write("secret", "outside");
        root.Write("secret.png", "outside");
        root.Write("data/Data/GameObj.csv", "objects");
        root.Write("data/Data/plain", "no extension");
        root.Write("data/Data/both", "as is");
        root.Write("data/Data/both.csv", "csv");
        root.Write("data/Data/notes.txt", "text");
        root.Write("data/Data/level/lv12_1.json", "{\"name\":12}");
        root.Write("data/Data/UIPanelType.json", "[]");
        root.Write("data/Data/empty.csv", "");
        std::filesystem::create_directories(root.path / "data/Data/folder.csv");
        root.Write("art/Img/candy/A.png", "png");
        Resources::SetDataDir((root.path / "data").string());
        Resources::SetArtDir((root.path / "art").string());
    }
    void TearDown() override {
        Resources::SetDataDir("");
        Resources::SetArtDir(M3_ART_DIR);
    }

    ScratchDir root;
};

TEST_F(ResourcesTest, LoadTextTriesTheNameAsIsThenEachExtension) {
    // "Data/both" exists with and without an extension, and the bare name must win. "data/gameobj"
    // differs from a real file in case alone and must not be found.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"Data/GameObj", "objects"},
        {"Data/plain", "no extension"},
        {"Data/both", "as is"},
        {"Data/notes", "text"},
        {"Data/level/lv12_1", "{\"name\":12}"},
        {"Data/UIPanelType", "[]"},
        {"Data/GameObj.csv", "objects"},
        {"Data/empty", ""},
        {"Data/folder", std::nullopt},
        {"Data/GameTop", std::nullopt},
        {"data/gameobj", std::nullopt},
    };
    LogCapture log;
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Resources::LoadText(name), text);
        EXPECT_EQ(Resources::Exists(name), text.has_value());
    }
}

TEST_F(ResourcesTest, NamesThatLeaveTheDataDirectoryAreRejected) {
    // The length 17 keeps the bytes past the null: 12 for Data/GameObj, one null, 4 for .csv.
    // Without it the string would end at the null and name a file that exists.
    const std::vector<std::string> names = {
        "../secret",
        "Data/../../secret",
        "Data/..",
        "..",
        (root.path / "secret").string(),
        "/",
        "",
        std::string("Data/GameObj\0.csv", 17),
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // A new capture per name, so that the report of an earlier name cannot satisfy the check.
        LogCapture log;
        EXPECT_EQ(Resources::LoadText(name), std::nullopt);
        EXPECT_FALSE(Resources::Exists(name));
        EXPECT_TRUE(log.Contains("rejected")) << "a rejected name is reported";
    }
}

TEST_F(ResourcesTest, NamesThatOnlyLookLikeClimbingAreFine) {
    root.Write("data/Data/a..b.csv", "dots");
    EXPECT_EQ(Resources::LoadText("Data/a..b"), "dots");
    EXPECT_EQ(Resources::LoadText("Data/./GameObj"), "objects");
}

TEST_F(ResourcesTest, AMissingResourceIsReportedOnceByName) {
    LogCapture log;
    EXPECT_EQ(Resources::LoadText("Data/Missing"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("Data/Missing"), std::nullopt);
    EXPECT_FALSE(Resources::Exists("Data/Missing"));
    // Two loads and one Exists of the same name leave a single line.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Data/Missing"), std::string::npos) << log.lines[0];
}

TEST_F(ResourcesTest, ImageFileIsThePngUnderTheArtDirectory) {
    LogCapture log;
    EXPECT_EQ(Resources::ImageFile("Img/candy/A"), (root.path / "art/Img/candy/A.png").string());
    EXPECT_TRUE(log.lines.empty());

    EXPECT_EQ(Resources::ImageFile("Img/candy/Z"), "");
    EXPECT_EQ(Resources::ImageFile("Img/candy/Z"), "");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Img/candy/Z"), std::string::npos);

    // These come after the line count, so whatever they log does not disturb it.
    EXPECT_EQ(Resources::ImageFile("../secret"), "");
    EXPECT_EQ(Resources::ImageFile((root.path / "secret").string()), "");
}

// A picture that may stand in for another is asked after quietly.
TEST_F(ResourcesTest, HasImageAsksWithoutReporting) {
    LogCapture log;
    EXPECT_TRUE(Resources::HasImage("Img/candy/A"));
    EXPECT_FALSE(Resources::HasImage("Img/candy/Z"));
    EXPECT_FALSE(Resources::HasImage("../secret"));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ResourcesTest, DataDirectoryComesFromTheCallThenTheEnvironmentThenTheBuild) {
    const char* old = std::getenv("M3_DATA");
    // Copied into a string because the pointer from getenv may go stale once setenv runs.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    const std::string chosen = (root.path / "data").string();

    setenv("M3_DATA", "/elsewhere", 1);
    EXPECT_EQ(Resources::DataDir(), chosen);
    Resources::SetDataDir("");
    EXPECT_EQ(Resources::DataDir(), "/elsewhere");
    unsetenv("M3_DATA");
    EXPECT_EQ(Resources::DataDir(), M3_DATA_DIR);

    // EXPECT failures do not leave the function, so this is reached even after a mismatch. A
    // variable that was unset at the start stays unset.
    if (saved) setenv("M3_DATA", saved->c_str(), 1);
}

}  // namespace
