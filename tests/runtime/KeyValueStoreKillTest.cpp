#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Log.h"
#include "tests/runtime/ServicesTestSupport.h"

namespace {

constexpr int kKills = 300;
// A child is killed after it has reported 0 to kMaxAcks - 1 writes done.
constexpr int kMaxAcks = 12;
// After the last report the parent spins up to this many steps, so the kill lands anywhere
// within the next write.
constexpr int kMaxSpin = 20000;

std::string Key(int round, int i) {
    return "r" + std::to_string(round) + "_" + std::to_string(i);
}

// The index of the round's key held in "last", or -1 when it names no key of this round.
int LastIndex(const std::string& last, int round) {
    const std::string prefix = "r" + std::to_string(round) + "_";
    if (last.rfind(prefix, 0) != 0) return -1;
    return std::stoi(last.substr(prefix.size()));
}

// Writes keys of its round one after the other and reports each one done through the pipe,
// until it is killed.
[[noreturn]] void WriteUntilKilled(const std::string& file, int round, int fd) {
    KeyValueStore::Open(file);
    for (int i = 0;; ++i) {
        KeyValueStore::SetInt(Key(round, i), i);
        KeyValueStore::SetString("last", Key(round, i));
        if (write(fd, &i, sizeof i) != sizeof i) _exit(1);
    }
}

// Reads one report; false when the child closed the pipe.
bool ReadAck(int fd, int& i) {
    size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&i);
    while (got < sizeof i) {
        ssize_t n = read(fd, bytes + got, sizeof i - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

TEST(KeyValueStoreKill, EveryReportedWriteSurvivesSigkillAndTheFileOpensCleanly) {
    ScratchDir dir;
    const std::string file = (dir.path / "profile.db").string();
    std::mt19937 random(20240131);
    std::vector<int> acked(kKills, -1);
    volatile unsigned sink = 0;

    for (int round = 0; round < kKills; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            WriteUntilKilled(file, round, pipeFds[1]);
        }
        close(pipeFds[1]);
        const int wanted = std::uniform_int_distribution<int>(0, kMaxAcks - 1)(random);
        for (int n = 0, i = 0; n < wanted && ReadAck(pipeFds[0], i); ++n) acked[round] = i;
        const int spin = std::uniform_int_distribution<int>(0, kMaxSpin)(random);
        for (int s = 0; s < spin; ++s) sink = sink + static_cast<unsigned>(s);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child stopped by itself";

        LogCapture log;
        KeyValueStore::Open(file);
        EXPECT_TRUE(log.lines.empty()) << "round " << round << ": " << log.lines[0];
        // The child runs ahead of its reports; whatever it got to, the writes before it stay.
        const int reached = LastIndex(KeyValueStore::GetString("last"), round);
        EXPECT_GE(reached, acked[round]) << "round " << round << " lost its last reported write";
        for (int i = 0; i <= std::max(reached, acked[round]); ++i)
            ASSERT_EQ(KeyValueStore::GetInt(Key(round, i), -1), i)
                << "round " << round << " lost write " << i << " (reported " << acked[round] + 1
                << ", reached " << reached + 1 << ")";
        KeyValueStore::Close();
    }

    // Later rounds never damaged what earlier ones wrote.
    KeyValueStore::Open(file);
    for (int round = 0; round < kKills; ++round)
        for (int i = 0; i <= acked[round]; ++i)
            ASSERT_EQ(KeyValueStore::GetInt(Key(round, i), -1), i) << Key(round, i);
    KeyValueStore::Close();
}

}  // namespace
