/*
 * Runs the real m3 binary through the shell and checks what a caller sees: the exit status,
 * standard output, standard error and the files left behind. Each test has its own temporary
 * folder, which is the working directory of its commands, so relative names such as x.png land
 * there. Run puts the binary in front of the arguments, while RunCommand takes a whole shell line
 * for tests that need pipes, redirections or other variables. Both return an Outcome, and most
 * failure tests go through a table of command, expected status and a piece of the message. Output
 * is captured in files that the next command overwrites, so an Outcome holds copies of the text.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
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
    // Stays -1 for a command that did not exit normally, which matches no status the tests expect.
    int status = -1;
    std::string out, err;
};

// A file that is missing or cannot be opened gives an empty string, not an error, so callers that
// depend on the content check for it themselves.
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
    // Symbolic links in the folder are removed as links and not followed, so the game data linked
    // in by the validate test stays untouched.
    void TearDown() override { fs::remove_all(dir_); }

    // Only the path of the binary is quoted here. The arguments reach the shell as written, so a
    // path inside them needs its own single quotes.
    Outcome Run(const std::string& args) {
        return RunCommand(std::string("'") + M3_BINARY + "' " + args);
    }

    // Runs a shell command line from the test's folder, so stray files land there, with the
    // player's profile in it too.
    Outcome RunCommand(const std::string& line) {
        // The redirections stand at the end, so for a pipeline they capture its last command.
        // Their paths are absolute and do not depend on the cd.
        std::string command = "cd '" + dir_.string() + "' && XDG_DATA_HOME='" +
                              (dir_ / "xdg").string() + "' " + line + " >'" +
                              (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() + "'";
        int raw = std::system(command.c_str());
        Outcome o;
        // The value from system is a wait status, not the exit code: an exit with 2 arrives as 512
        // on Linux and has to be unpacked.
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
    // The help names the scenes that can be rendered, so a user need not guess them.
    EXPECT_NE(Run("render --help").out.find("SCENE is one of: MainScene"), std::string::npos);
}

// Arguments are checked before any file is opened: a.json does not exist, yet a bad --seed after
// it still gives status 2 and not the 3 of an unreadable level. Numbers too large for an int, such
// as 99999999999, are refused as out of range and not wrapped.
TEST_F(CommandLineTest, UsageErrorsAreOneLineAndExitTwo) {
    struct Case {
        std::string args;
        // Text that must occur somewhere in standard error; the rest of the line is free to
        // change.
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
        // Counts line ends, so a second message, a log line or a usage text after the error fails
        // the case.
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << c.args << " said: " << o.err;
        EXPECT_TRUE(o.out.empty()) << c.args;
    }
    // Many cases name x.png as their output, and none may have created it before failing.
    EXPECT_FALSE(fs::exists(dir_ / "x.png"));
}

// Each way a run cannot start says why in one line (no log lines before it) and exits with the
// status the README's table gives.
TEST_F(CommandLineTest, RunsThatCannotStartSayWhyInOneLine) {
    const std::string level = std::string(M3_SOURCE_DIR) + "/tests/scenarios/l_shape.json";
    // Only a name; unlike the empty folder made below, it is never created, so the two cases tell
    // "not there" from "there, but of the wrong kind".
    const std::string missing = (dir_ / "missing").string();
    fs::create_directories(dir_ / "empty");
    const std::string folder = (dir_ / "empty").string();
    struct Case {
        std::string args;
        // The same mistake has a different status by role: a missing level or data folder for sim
        // gives 3, a missing script gives 2. Boosters that cannot be used give 5, a missing
        // display 1.
        int status;
        std::string says;
    } cases[] = {
        {"play --level 899", 3, "m3 play: level 899 cannot be loaded: Data/level/lv899"},
        {"render --level=899 --out x.png", 3, "m3 render: level 899 cannot be loaded"},
        {"sim '" + folder + "'", 3, "the level file is a folder, not a file"},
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
        // The display case has to unset variables before the binary starts, so it is already a
        // whole shell line; Run would put the binary in front of env.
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
        // Kept as text so that values such as nan, 1s or nothing at all reach the script
        // unchanged. 3600 and 3600.001 lie on either side of the limit.
        std::string seconds;
        int status;
    } cases[] = {
        {"0", 0},   {"0.5", 0}, {"3600", 0}, {"1e10", 2}, {"35791394", 2}, {"3600.001", 2},
        {"nan", 2}, {"inf", 2}, {"-1", 2},   {"-0.5", 2}, {"1s", 2},       {"", 2},
    };
    for (const Case& c : cases) {
        // The stream is a temporary that closes at the end of this statement, so the script is
        // complete on disk before the run reads it. Each round replaces the script of the one
        // before.
        std::ofstream(script) << "wait " << c.seconds << "\necho after\n";
        Outcome o = Run("sim '" + level + "' --script '" + script.string() + "'");
        EXPECT_EQ(o.status, c.status) << "wait " << c.seconds << " said: " << o.err;
        if (c.status == 0) {
            // The echo on the second line shows that the script went on after the wait; in the
            // refused cases it must not have run.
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
    // Has to stop the test, because the lines below read through the pointer.
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 720);
    EXPECT_EQ(image->h, 1280);
    Coverage c = Measure(image);
    EXPECT_GT(c.nonBlack, 0.99);
    // A single flat colour would pass the coverage check above, but not this one.
    EXPECT_GT(c.colours, 500u);
    SDL_FreeSurface(image);
}

TEST_F(CommandLineTest, RenderDrawsTheLanguageAskedFor) {
    // Returns the bytes of the picture file. It uses EXPECT because ASSERT returns without a value
    // and cannot stand in a function that has a result.
    auto shot = [this](const std::string& lang) {
        fs::path file = dir_ / (lang + ".png");
        Outcome o =
            Run("render MainScene --frames 2 --lang " + lang + " --out '" + file.string() + "'");
        EXPECT_EQ(o.status, 0) << lang << ": " << o.err;
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string english = shot("English");
    // A failed render gives an empty string, and two of those would compare equal below.
    ASSERT_FALSE(english.empty());
    // Writes over the first English.png, which is why the earlier bytes were kept in memory.
    // Without repeatable output the comparison with Japanese would prove nothing.
    EXPECT_EQ(shot("English"), english) << "the same command draws the same picture";
    EXPECT_NE(shot("Japanese"), english);
}

// Inputs are regular files under a size limit and outputs are checked: nothing blocks on a FIFO
// or reads endlessly from a device, and output that cannot be written fails with one line. Each
// run is bounded by `timeout`, so a fault fails the case instead of hanging the suite.
TEST_F(CommandLineTest, InputsAndOutputsThatAreNotPlainFilesNeitherBlockNorPass) {
    const std::string level = std::string(M3_SOURCE_DIR) + "/tests/scenarios/l_shape.json";
    const std::string fifo = (dir_ / "fifo").string();
    // Nobody opens the other end of this FIFO, so a plain open for reading or writing would wait
    // without end.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // When the time runs out, timeout exits with 124, which matches none of the expected statuses.
    const std::string m3 = "timeout 60 '" + std::string(M3_BINARY) + "' ";
    const std::string huge = (dir_ / "huge").string();
    // The stream in the condition creates the file, which resize_file needs to exist; both
    // branches give the same path. The size, 2097152 bytes, is twice the limit named in the
    // message.
    fs::resize_file(std::ofstream(huge) ? huge : huge, 2 * 1024 * 1024);
    struct Case {
        // A whole shell line, because these cases feed standard input by pipe or redirection. In
        // the one about standard output, the inner shell sends it to /dev/full and only the error
        // line reaches the capture.
        std::string line;
        int status;
        std::string says;
    } cases[] = {
        {m3 + "sim /dev/zero", 3, "/dev/zero: the level file is a device, not a regular file"},
        {m3 + "sim '" + fifo + "'", 3, "the level file is a FIFO, not a regular file"},
        {m3 + "sim '" + huge + "'", 3, "the level file is larger than 1048576 bytes"},
        {m3 + "sim '" + level + "' --script /dev/zero", 2, "is a device, not a regular file"},
        {m3 + "sim '" + level + "' --script '" + fifo + "'", 2, "is a FIFO, not a regular file"},
        {m3 + "sim '" + level + "' < /dev/zero", 2, "line 1: the line is longer than 4096 bytes"},
        {"printf 'echo a\\0b\\n' | " + m3 + "sim '" + level + "'", 2,
         "line 1: the line holds a NUL byte"},
        {m3 + "balance --worker < /dev/zero", 2, "a line is not \"LEVEL SEED\""},
        {m3 + "render MainScene --frames 1 --out '" + fifo + "'", 1, "is a FIFO without a reader"},
        {m3 + "render MainScene --frames 1 --out /dev/full", 1,
         "cannot write /dev/full: No space left on device"},
        {"sh -c \"echo 'echo hi' | " + m3 + "sim '" + level + "' > /dev/full\"", 1,
         "m3 sim: standard output cannot be written"},
        {m3 + "render MainScene --frames 2147483647 --out x.png", 2,
         "--frames 2147483647 is out of range: from 0 to 216000"},
    };
    for (const Case& c : cases) {
        Outcome o = RunCommand(c.line);
        EXPECT_EQ(o.status, c.status) << c.line << " said: " << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << c.line << " said: " << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << c.line << " said: " << o.err;
    }
}

// The temporary profile of a run killed before its end is removed by the next run; one of a run
// still going is left alone.
TEST_F(CommandLineTest, TheNextRunRemovesTheProfileFolderOfAKilledRun) {
    // Makes a process id that belonged to a real process and is no longer in use.
    const pid_t child = fork();
    // _exit leaves at once, without running the exit handlers or flushing the buffers the child
    // copied from the test process.
    if (child == 0) _exit(0);
    // Until it is waited for, the ended child remains as a zombie and its id still counts as
    // existing.
    waitpid(child, nullptr, 0);
    const fs::path tmp = dir_ / "tmp";
    const fs::path killed = tmp / ("m3-run-" + std::to_string(child) + "-abcdef");
    // Carries the id of the test itself, which is alive during the whole run.
    const fs::path running = tmp / ("m3-run-" + std::to_string(getpid()) + "-abcdef");
    fs::create_directories(killed);
    fs::create_directories(running);
    // With a file inside, the folder can only go if its content is removed too.
    std::ofstream(killed / "profile.db") << "x";
    Outcome o =
        RunCommand("echo 'echo hi' | TMPDIR='" + tmp.string() + "' '" + std::string(M3_BINARY) +
                   "' sim '" + std::string(M3_SOURCE_DIR) + "/tests/scenarios/l_shape.json'");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(running));
    // One entry is left, the folder of the live process: the killed one was cleared and the run
    // removed its own.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp), fs::directory_iterator()), 1)
        << "the run's own folder is gone too";
}

// What validate once let pass: a panel list that is cut, a level file that is a FIFO or a folder,
// a piece without art. The data is the game's, linked file by file, with those faults laid over.
TEST_F(CommandLineTest, ValidateReportsWhatTheGameCouldNotUse) {
    const fs::path source = fs::path(M3_SOURCE_DIR) / "data";
    const fs::path data = dir_ / "data";
    fs::create_directories(data / "Data" / "level");
    // The level folder and the three tables are left out because changed versions follow. Writing
    // to a linked name would go through the link and overwrite the game's own data.
    for (const auto& entry : fs::directory_iterator(source / "Data"))
        if (entry.path().filename() != "level" && entry.path().filename() != "GameObj.csv" &&
            entry.path().filename() != "Language.csv" && entry.path().filename() != "Audio.csv")
            fs::create_symlink(entry.path(), data / "Data" / entry.path().filename());
    // A table without a row that only the code names.
    const auto without = [&](const char* table, const std::string& row) {
        std::string text = Slurp(source / "Data" / table);
        // The line end before and the comma after make this match a whole first column: "button"
        // does not match a longer name starting the same way.
        const size_t at = text.find("\n" + row + ",");
        ASSERT_NE(at, std::string::npos) << row;
        // Removes the line end before the row but keeps the one after it: "a\nbutton,x\nc" becomes
        // "a\nc", with no empty line left.
        text.erase(at, text.find('\n', at + 1) - at);
        std::ofstream(data / "Data" / table) << text;
    };
    without("Language.csv", "Game_Title");
    without("Audio.csv", "button");
    // The folder is real and only its files are links, so the broken levels added below stay in
    // the copy.
    for (const auto& entry : fs::directory_iterator(source / "Data" / "level"))
        fs::create_symlink(entry.path(), data / "Data" / "level" / entry.path().filename());
    // The list is opened but never closed, as in a file cut off while being written.
    std::ofstream(data / "UIPanelType.json") << "{\"infoList\":[";
    ASSERT_EQ(mkfifo((data / "Data/level/lv898_1.txt").c_str(), 0600), 0);
    fs::create_directories(data / "Data/level/lv899_1.txt");
    std::string objects = Slurp(source / "Data/GameObj.csv");
    const size_t stone = objects.find("\nST,");
    ASSERT_NE(stone, std::string::npos);
    const std::string row = objects.substr(stone, objects.find('\n', stone + 1) - stone);
    std::string unpainted = row;
    // Only the name changes: "\nST," becomes "\nZZ,". The other columns stay valid, so the missing
    // art is the only thing wrong with the row.
    unpainted.replace(0, 3, "\nZZ");
    // The copy starts with its own line end and goes in before the one of the ST row, so both
    // remain separate lines.
    objects.insert(stone, unpainted);
    std::ofstream(data / "Data/GameObj.csv") << objects;

    Outcome o = RunCommand("timeout 300 '" + std::string(M3_BINARY) + "' validate --data '" +
                           data.string() + "'");
    // Status 1 says the data was checked and has faults, unlike the 2 for a data folder that
    // cannot be used at all.
    EXPECT_EQ(o.status, 1) << o.err;
    // All six must be reported in one run, so validate may not stop at the first fault it meets.
    for (const char* says :
         {"UIPanelType: not valid JSON: ", "Data/level/lv898_1.txt: is a FIFO, not a regular file",
          "Data/level/lv899_1.txt: is a folder, not a file",
          "Data/GameObj: row \"ZZ\": no art \"Img/candy/ZZ\" for the piece",
          "Data/Language: no row \"Game_Title\", a text the game shows",
          "Data/Audio: no row \"button\", a sound the game plays"})
        EXPECT_NE(o.err.find(says), std::string::npos) << says << "\n" << o.err;
}

// A script saved by an editor with a byte order mark runs as written.
TEST_F(CommandLineTest, SimScriptWithAByteOrderMarkRuns) {
    const std::string level = std::string(M3_SOURCE_DIR) + "/tests/scenarios/l_shape.json";
    // printf turns the three octal escapes into the bytes EF BB BF, the UTF-8 byte order mark.
    // Left in place, they would be part of the first word, which would then not be echo.
    Outcome o = RunCommand("printf '\\357\\273\\277echo hi\\n' | '" + std::string(M3_BINARY) +
                           "' sim '" + level + "'");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "hi\n");
}

// On a full disk (a file size limit, which holds for root too) the picture fails with one line
// about it and no cut file is left; the profile that cannot be written is said once.
TEST_F(CommandLineTest, RenderOnAFullDiskFailsAndLeavesNoCutPicture) {
    // Going over the limit normally kills the process with SIGXFSZ. The empty trap ignores that
    // signal, and this carries over the exec, so the write fails with an error the program can
    // report.
    Outcome o = RunCommand("sh -c \"trap '' XFSZ; ulimit -f 40; exec '" + std::string(M3_BINARY) +
                           "' render MainScene --frames 1 --out cut.png\"");
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_NE(o.err.find("m3 render: cannot write cut.png: File too large"), std::string::npos)
        << o.err;
    EXPECT_FALSE(fs::exists(dir_ / "cut.png"));
}

// A level list ending at the largest int neither wraps round nor fills the memory: the level is
// reported as one that cannot be loaded.
TEST_F(CommandLineTest, BalanceOfTheLargestLevelNumberEnds) {
    Outcome o = RunCommand("timeout 120 '" + std::string(M3_BINARY) +
                           "' balance 2147483647 --games 1 --jobs 1");
    // A level that cannot be loaded is a result in the table on standard output here, not a
    // failure of the command. Counting one past 2147483647 would overflow an int, so the list has
    // to end without that step.
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("level 2147483647: not loadable"), std::string::npos) << o.out;
}

TEST_F(CommandLineTest, RenderThatCannotWriteSaysSoAndFails) {
    // The parent folder does not exist, and render is expected to report that and not to create
    // it.
    Outcome o =
        Run("render MainScene --frames 1 --out '" + (dir_ / "missing/x.png").string() + "'");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("cannot write"), std::string::npos) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
}

}  // namespace
