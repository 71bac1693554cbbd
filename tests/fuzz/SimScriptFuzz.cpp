// Runs any text as an `m3 sim` script against a freshly opened level of the game's data. The
// first byte picks the level (1 to 10), so that boards with blockers are reached too. The
// profile holds three of every booster, and a first line "boosters=LIST" is the value of
// `--boosters`, so that the boosters and the option's reader are reached.
#include <cstdio>
#include <sstream>

#include "app/Commands.h"
#include "board/BoardRest.h"
#include "board/GameStatics.h"
#include "board/LevelStartBoosters.h"
#include "level/DataManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

constexpr int kLevels = 10;
// A script runs at most this many lines, so that a long run of `settle` and `wait` lines is not
// taken for a hang.
constexpr int kMaxLines = 16;

void SetUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    HeadlessBackend::Install();
    KeyValueStore::Open(":memory:");
    // Command output (dump, echo) is of no interest here.
    if (!std::freopen("/dev/null", "w", stdout)) std::perror("fuzz_sim: /dev/null");
}

std::string FirstLines(const std::string& text, int count) {
    size_t end = 0;
    for (int i = 0; i < count && end != std::string::npos; ++i) {
        end = text.find('\n', end);
        if (end != std::string::npos) ++end;
    }
    return end == std::string::npos ? text : text.substr(0, end);
}

void GiveBoosters() {
    for (const char* key : {"skill_spoon", "skill_dropper", "skill_brush", "skill_xipai",
                            "skill_cream", "skill_play1", "skill_play2", "skill_play3"})
        DataManager::SaveDBKey(key, 3);
}

// The value of a first line "boosters=LIST", and the script after it.
std::string TakeBoosterChoice(std::string& script) {
    static const std::string kPrefix = "boosters=";
    if (script.compare(0, kPrefix.size(), kPrefix) != 0) return "";
    const size_t end = script.find('\n');
    std::string list =
        script.substr(kPrefix.size(), end == std::string::npos ? end : end - kPrefix.size());
    script = end == std::string::npos ? "" : script.substr(end + 1);
    return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    LogCapture quiet;
    GameStatics::Reset();
    KeyValueStore::DeleteAll();
    Random::Seed(1);
    const int level = size > 0 ? 1 + data[0] % kLevels : 1;
    GiveBoosters();
    std::string text = FuzzText(data, size);
    if (LevelStartBoosters::Choose(TakeBoosterChoice(text))) {
        Engine::Reset();
        return 0;
    }
    OpenLevel(level);
    Engine::AdvanceUntil(BoardRest::AcceptsSwap, 30);
    std::istringstream script(FirstLines(text, kMaxLines));
    RunSimScript(script);
    Engine::Reset();
    return 0;
}
