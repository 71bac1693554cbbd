#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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
        return RunCommand(std::string("'") + M3_BINARY + "' " + args);
    }

    // Runs a shell command line from the test's folder, so stray files land there, with the
    // player's profile in it too.
    Outcome RunCommand(const std::string& line) {
        std::string command = "cd '" + dir_.string() + "' && XDG_DATA_HOME='" +
                              (dir_ / "xdg").string() + "' " + line + " >'" +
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
    EXPECT_NE(Run("render --help").out.find("SCENE is one of: MainScene"), std::string::npos);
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
        {"render MainScene --out x.png --frames -3", "--frames -3 is out of range"},
        {"render MainScene --out x.png --frames 1.5", "--frames needs a whole number"},
        {"render MainScene --out=x.png --frames=", "--frames needs a value"},
        {"render MainScene --out x.png --level 0", "--level 0 is out of range"},
        {"render MainScene Other --out x.png", "one scene only"},
        {"render MainScene --out x.png --size 3", "unknown option '--size'"},
        {"render MainScene --out x.png --lang Klingon", "unknown language 'Klingon'"},
        {"render MainScene --out x.png --lang", "--lang needs a value"},
        {"render MainScene --out x.png --panel Play2", "unknown panel 'Play2'"},
        {"render --level 1 --out x.png --panel Shop", "unknown panel 'Shop'"},
        {"play --level", "--level needs a value"},
        {"play --level abc", "--level needs a whole number, not 'abc'"},
        {"play --level 99999999999", "--level 99999999999 is out of range"},
        {"play --level=-1", "--level -1 is out of range"},
        {"play --fullscreen", "unknown option '--fullscreen'"},
        {"play stray", "unexpected argument 'stray'"},
        {"validate --data", "--data needs a value"},
        {"validate extra", "unexpected argument 'extra'"},
        {"sim", "name the level file"},
        {"sim a.json b.json", "one level file only ('a.json' and 'b.json')"},
        {"sim a.json --seed -1", "--seed -1 is out of range"},
        {"sim a.json --now 12:00", "--now needs a whole number"},
        {"play --pref", "--pref needs a value"},
        {"play --pref db_gold", "--pref needs KEY=VALUE, not 'db_gold'"},
        {"play --pref =5", "--pref needs KEY=VALUE, not '=5'"},
        {"sim x.json --pref", "--pref needs a value"},
        {"sim x.json --boosters", "--boosters needs a value"},
        {"play --boosters play1", "--boosters needs --level N"},
        {"play --level 5 --boosters play1,play4", "'play4' is not play1, play2 or play3"},
    };
    for (const Case& c : cases) {
        Outcome o = Run(c.args);
        EXPECT_EQ(o.status, 2) << c.args;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << c.args << " said: " << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << c.args << " said: " << o.err;
        EXPECT_TRUE(o.out.empty()) << c.args;
    }
    EXPECT_FALSE(fs::exists(dir_ / "x.png"));
}

// Each way a run cannot start says why in one line (no log lines before it) and exits with the
// status the README's table gives.
TEST_F(CommandLineTest, RunsThatCannotStartSayWhyInOneLine) {
    const std::string level = std::string(M3_SOURCE_DIR) + "/tests/scenarios/l_shape.json";
    const std::string missing = (dir_ / "missing").string();
    fs::create_directories(dir_ / "empty");
    const std::string folder = (dir_ / "empty").string();
    struct Case {
        std::string args;
        int status;
        std::string says;
    } cases[] = {
        {"play --level 899", 3, "m3 play: level 899 cannot be loaded: Data/level/lv899"},
        {"render --level=899 --out x.png", 3, "m3 render: level 899 cannot be loaded"},
        {"sim '" + folder + "'", 3, "is a folder, not a level file"},
        {"sim '" + missing + "'", 3, "the level file cannot be read"},
        {"sim '" + level + "' --script '" + folder + "'", 2, "is a folder, not a file"},
        {"sim '" + level + "' --script '" + missing + "'", 2, "cannot be read"},
        {"sim '" + level + "' --data '" + missing + "'", 3, missing + ": there is no such folder"},
        {"sim '" + level + "' --data '" + folder + "'", 3, "not a data folder"},
        {"play --level 5 --boosters play1", 5, "m3 play: booster play1 is locked"},
        {"sim '" + level + "' --boosters play3 --pref DB_SkillOpen_11=0 --pref skill_play3=0", 5,
         "m3 sim: booster play3 is out of stock"},
        {"validate --data '" + missing + "'", 2, "m3 validate: " + missing + ": there is no such"},
        {"validate --data '" + level + "'", 2, "not a folder"},
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" + std::string(M3_BINARY) +
             "' play",
         1, "m3 play: there is no display"},
    };
    for (const Case& c : cases) {
        Outcome o = c.args.rfind("env ", 0) == 0 ? RunCommand(c.args) : Run(c.args);
        EXPECT_EQ(o.status, c.status) << c.args << " said: " << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << c.args << " said: " << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << c.args << " said: " << o.err;
    }
    EXPECT_FALSE(fs::exists(dir_ / "x.png"));
}

// `wait` takes 0 to 3600 seconds; anything else stops the script as a usage error before any
// time passes, so a huge or broken number can neither hang the run nor be skipped silently.
TEST_F(CommandLineTest, SimWaitIsBounded) {
    const std::string level = std::string(M3_SOURCE_DIR) + "/tests/scenarios/l_shape.json";
    const fs::path script = dir_ / "script.sim";
    struct Case {
        std::string seconds;
        int status;
    } cases[] = {
        {"0", 0},   {"0.5", 0}, {"3600", 0}, {"1e10", 2}, {"35791394", 2}, {"3600.001", 2},
        {"nan", 2}, {"inf", 2}, {"-1", 2},   {"-0.5", 2}, {"1s", 2},       {"", 2},
    };
    for (const Case& c : cases) {
        std::ofstream(script) << "wait " << c.seconds << "\necho after\n";
        Outcome o = Run("sim '" + level + "' --script '" + script.string() + "'");
        EXPECT_EQ(o.status, c.status) << "wait " << c.seconds << " said: " << o.err;
        if (c.status == 0) {
            EXPECT_EQ(o.out, "after\n") << c.seconds;
        } else {
            EXPECT_TRUE(o.out.empty()) << c.seconds;
            EXPECT_NE(o.err.find("line 1: "), std::string::npos) << o.err;
        }
    }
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

TEST_F(CommandLineTest, RenderDrawsTheLanguageAskedFor) {
    auto shot = [this](const std::string& lang) {
        fs::path file = dir_ / (lang + ".png");
        Outcome o =
            Run("render MainScene --frames 2 --lang " + lang + " --out '" + file.string() + "'");
        EXPECT_EQ(o.status, 0) << lang << ": " << o.err;
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string english = shot("English");
    ASSERT_FALSE(english.empty());
    EXPECT_EQ(shot("English"), english) << "the same command draws the same picture";
    EXPECT_NE(shot("Japanese"), english);
}

TEST_F(CommandLineTest, RenderThatCannotWriteSaysSoAndFails) {
    Outcome o =
        Run("render MainScene --frames 1 --out '" + (dir_ / "missing/x.png").string() + "'");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("cannot write"), std::string::npos) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
}

}  // namespace
