#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/app/PixelProbe.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string Slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the m3 binary with the arguments and collects what it prints.
class CommandLineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("m3-cli-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    Outcome Run(const std::string& args) {
        std::string command = std::string("'") + M3_BINARY + "' " + args + " >'" +
                              (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() + "'";
        int raw = std::system(command.c_str());
        Outcome o;
        o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        o.out = Slurp(dir_ / "out");
        o.err = Slurp(dir_ / "err");
        return o;
    }

    fs::path dir_;
};

TEST_F(CommandLineTest, HelpListsTheSubcommandsAndEachHasItsOwn) {
    Outcome top = Run("--help");
    EXPECT_EQ(top.status, 0);
    for (const char* name : {"play", "sim", "validate", "render"})
        EXPECT_NE(top.out.find(name), std::string::npos) << name;
    for (const char* sub : {"play --help", "render --help"}) {
        Outcome o = Run(sub);
        EXPECT_EQ(o.status, 0) << sub;
        EXPECT_NE(o.out.find("usage: m3 "), std::string::npos) << sub;
        EXPECT_TRUE(o.err.empty()) << sub;
    }
}

TEST_F(CommandLineTest, UsageErrorsAreOneLineAndExitTwo) {
    struct Case {
        std::string args;
        std::string says;
    } cases[] = {
        {"bogus", "unknown subcommand 'bogus'"},
        {"render", "--out FILE.png is required"},
        {"render MainScene", "--out FILE.png is required"},
        {"render --out x.png", "name a scene, or give --level N"},
        {"render NoSuchScene --out x.png", "unknown scene 'NoSuchScene'"},
        {"render MainScene --out", "--out needs a value"},
        {"render MainScene --out x.png --frames -3", "--frames needs a whole number"},
        {"render MainScene --out x.png --frames 1.5", "--frames needs a whole number"},
        {"render MainScene --out x.png --level 0", "--level needs a level number"},
        {"render MainScene Other --out x.png", "one scene only"},
        {"render MainScene --out x.png --size 3", "unknown option '--size'"},
        {"play --level", "--level needs a value"},
        {"play --level abc", "--level needs a level number"},
        {"play --fullscreen", "unknown argument '--fullscreen'"},
        {"play --pref", "--pref needs a value"},
        {"play --pref db_gold", "--pref needs KEY=VALUE, not 'db_gold'"},
        {"play --pref =5", "--pref needs KEY=VALUE, not '=5'"},
        {"sim x.json --pref", "--pref needs a value"},
    };
    for (const Case& c : cases) {
        Outcome o = Run(c.args);
        EXPECT_EQ(o.status, 2) << c.args;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << c.args << " said: " << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << c.args << " said: " << o.err;
        EXPECT_TRUE(o.out.empty()) << c.args;
    }
    EXPECT_FALSE(fs::exists("x.png"));
}

TEST_F(CommandLineTest, RenderWritesTheTitleScreen) {
    fs::path shot = dir_ / "title.png";
    Outcome o = Run("render MainScene --frames 30 --out '" + shot.string() + "'");
    ASSERT_EQ(o.status, 0) << o.err;
    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 720);
    EXPECT_EQ(image->h, 1280);
    Coverage c = Measure(image);
    EXPECT_GT(c.nonBlack, 0.99);
    EXPECT_GT(c.colours, 500u);
    SDL_FreeSurface(image);
}

TEST_F(CommandLineTest, RenderThatCannotWriteSaysSoAndFails) {
    Outcome o =
        Run("render MainScene --frames 1 --out '" + (dir_ / "missing/x.png").string() + "'");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("cannot write"), std::string::npos) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
}

}  // namespace
