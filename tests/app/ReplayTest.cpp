/*
 * Checks the text form of a recorded attempt and the playing of it by the m3 command. The
 * ReplayFile tests stay in this process: a Replay filled by hand is written, read and written
 * again, and malformed texts must be refused with a DataError. The ReplayRun tests start the built
 * m3 program: sim records a scenario into a file, replay plays that file, and the status and
 * output are compared. One of them changes a recording through Replay::Read and Write in between.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BuildPaths.h"
#include "app/Replay.h"
#include "level/DataError.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are. A file that can't be opened gives an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The values are picked to strain the format: a line break and a backslash in the text, blanks in
// a key, an entry of each type, and a step of each kind.
Replay Sample() {
    Replay replay;
    replay.level = 12;
    replay.start = "sim";
    replay.text = "{\"name\":12}\nsecond line \\ with a backslash";
    // Taken from the text, so it has to follow the assignment above.
    replay.hash = Replay::Hash(replay.text);
    replay.now = 1767225600;
    replay.random = "1 2 3";
    replay.boosters = {true, false, true};
    replay.profile = {
        {"DB_LoveCount", 5}, {"ratio", 0.1f}, {"key with blanks", std::string("a\nb")}};
    Replay::Step down;
    down.frame = 61;
    down.event = {Input::Event::Down, 360.25f, 640.125f};
    Replay::Step call;
    call.kind = Replay::Step::Call;
    call.frame = 62;
    call.call = "booster spoon";
    Replay::Step write;
    write.kind = Replay::Step::Write;
    // The same frame as the call before it: steps may share a frame, but none may go back to an
    // earlier one.
    write.frame = 62;
    write.write = {"skill_spoon", 2};
    Replay::Step back;
    back.frame = 70;
    back.event = {Input::Event::Back, 0, 0};
    Replay::Step wheel;
    wheel.frame = 72;
    // Wheel and page events carry their amount in x and leave y at 0.
    wheel.event = {Input::Event::Wheel, -1.5f, 0};
    Replay::Step page;
    page.frame = 73;
    page.event = {Input::Event::Page, 2, 0};
    // The order of the file: frames 61, 62, 62, 70, 72, 73, with the end frame after them.
    replay.steps = {down, call, write, back, wheel, page};
    replay.endFrame = 80;
    replay.state = "{\"moves\":3}";
    return replay;
}

TEST(ReplayFile, ReadsBackWhatItWrites) {
    const Replay replay = Sample();
    const std::string text = replay.Write();
    const Replay back = Replay::Read(text);
    // Equal texts show that reading loses nothing Write puts out. A value Write itself got wrong
    // would be the same in both, so the fields are also compared one by one.
    EXPECT_EQ(back.Write(), text);
    EXPECT_EQ(back.text, replay.text);
    EXPECT_EQ(back.profile[2].key, "key with blanks");
    EXPECT_EQ(std::get<std::string>(back.profile[2].value), "a\nb");
    EXPECT_EQ(std::get<float>(back.profile[1].value), 0.1f) << "a float comes back exactly";
    EXPECT_EQ(back.steps[0].event.x, 360.25f);
    EXPECT_EQ(back.steps[1].call, "booster spoon");
    EXPECT_EQ(std::get<int64_t>(back.steps[2].write.value), 2);
    EXPECT_EQ(back.steps[3].event.kind, Input::Event::Back);
    EXPECT_EQ(back.steps[4].event.kind, Input::Event::Wheel);
    EXPECT_EQ(back.steps[4].event.x, -1.5f) << "the wheel's notches";
    EXPECT_EQ(back.steps[5].event.kind, Input::Event::Page);
    EXPECT_EQ(back.steps[5].event.x, 2);
    EXPECT_EQ(back.boosters, replay.boosters);
}

TEST(ReplayFile, NamesTheLineThatIsWrong) {
    const std::string head =
        "m3 replay 1\nlevel 3\nfile Data/level/lv3_1.txt\nhash 0123456789abcdef\nrandom 1\n";
    struct Case {
        std::string text, message;
    };
    const Case cases[] = {
        {"replay 2\n", "line 1: a replay file starts with"},
        {head + "level 0\n", "line 6: the level is a number from 1"},
        {head + "hash 12\n", "line 6: the hash is 16 hexadecimal digits"},
        {head + "file ../../etc/passwd\n", "line 6: the level file lies under Data/level/"},
        {head + "file Data/level/../../x\n", "line 6: the level file lies under Data/level/"},
        {head + "jump 3\n", "line 6: unknown line \"jump\""},
        {head + "input 5 down 1\n", "line 6: \"input\" takes a frame, a kind"},
        {head + "input 5 back 1 2\n", "line 6: back takes no place"},
        {head + "input 5 wave 1 2\n", "line 6: unknown input \"wave\""},
        {head + "input 0 down 1 2\n", "line 6: the frame is a whole number from 1"},
        {head + "input 5 down nan 2\n", "line 6: x and y are numbers"},
        {head + "input 5 up 1 2\ninput 4 up 1 2\n", "line 7: steps come in the order"},
        {head + "input 5 up 1 2\nend 4 {}\n", "line 7: the end frame comes after the last step"},
        {head + "end 4 {}\ninput 5 up 1 2\n", "line 7: nothing follows \"end\""},
        {head + "pref x k 1\n", "line 6: an entry's type is i, f or s"},
        {head + "pref i k one\n", "line 6: an int entry needs a whole number"},
        {head + "pref s k a\\q\n", "line 6: unknown escape"},
        {head + "start window\n", "line 6: \"start\" is game or sim"},
        {"m3 replay 1\nlevel 3\n", "a replay needs its level, its file or text"},
    };
    for (const Case& c : cases) {
        try {
            Replay::Read(c.text);
            // Reached when Read accepts the text; an exception of another type isn't caught here
            // and fails the test through GoogleTest.
            ADD_FAILURE() << "read: " << c.text;
        } catch (const DataError& e) {
            // A part of the message is enough, so its remaining words can change freely.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << e.what() << "\nexpected: " << c.message;
        }
    }
}

// The m3 command, its status and what it printed.
std::pair<int, std::string> M3(const std::string& args) {
    // The shell splits args at blanks, so paths in it must hold none. Error output is joined to
    // the normal output.
    const std::string command = std::string(M3_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    // Appends the count that fread returned, because the last block is usually shorter than the
    // buffer.
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
    // pclose waits for the program and gives a wait status, not the exit code. An exit with 2
    // becomes 2; a program ended by a signal becomes -1, which no exit code can equal.
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class ReplayRun : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("m3-replay-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a stopped run left under the same name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

// A scenario recorded by m3 sim plays again to the state it printed, boosters and all.
TEST_F(ReplayRun, AScenarioPlaysAgainToItsState) {
    const std::string scenarios = std::string(M3_SOURCE_DIR) + "/tests/scenarios/";
    const fs::path file = dir / "cancel.txt";
    // The replay below gets neither the scenario nor the --pref, so both must come back from the
    // recorded file.
    auto [simStatus, simOut] =
        M3("sim " + scenarios + "boosters.json --pref DB_SkillOpen_1=0 --script " + scenarios +
           "booster_cancel.sim --record " + file.string());
    ASSERT_EQ(simStatus, 0) << simOut;
    // sim can print several states, and the last one is the end. Without any, substr throws and
    // the test fails.
    const std::string lastState = simOut.substr(simOut.rfind("{\"moves\""));
    auto [status, out] = M3("replay " + file.string() + " --check");
    EXPECT_EQ(status, 0) << out;
    // An exact match: replay may print the state and nothing else, errors included.
    EXPECT_EQ(out, lastState);
}

TEST_F(ReplayRun, ADifferentEndOrAChangedLevelIsReported) {
    const std::string scenarios = std::string(M3_SOURCE_DIR) + "/tests/scenarios/";
    const fs::path file = dir / "l_shape.txt";
    ASSERT_EQ(M3("sim " + scenarios + "l_shape.json --script " + scenarios + "l_shape.sim " +
                 "--record " + file.string())
                  .first,
              0);
    Replay replay = Replay::Read(ReadText(file));
    Replay otherEnd = replay;
    // The steps stay as they were, so the game ends as before and the expected state alone
    // differs.
    otherEnd.state = "{\"moves\":0}";
    // The temporary stream closes at the end of this statement, so the file is complete before m3
    // reads it.
    std::ofstream(dir / "other.txt") << otherEnd.Write();
    auto [status, out] = M3("replay " + (dir / "other.txt").string() + " --check");
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("ended in another state"), std::string::npos) << out;

    Replay changed = replay;
    // One blank more while the hash stays as recorded, so the two no longer agree.
    changed.text += " ";
    std::ofstream(dir / "changed.txt") << changed.Write();
    std::tie(status, out) = M3("replay " + (dir / "changed.txt").string() + " --check");
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("changed since the attempt was recorded"), std::string::npos) << out;

    std::tie(status, out) = M3("replay " + dir.string());
    EXPECT_EQ(status, 2) << "a folder is no replay file";
    // The file is the good recording again, so the status 2 comes from the speed. Status 1 above
    // stood for a recording that doesn't match.
    std::tie(status, out) = M3("replay " + file.string() + " --speed 20");
    EXPECT_EQ(status, 2);
}

}  // namespace
