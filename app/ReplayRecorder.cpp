/*
 * Writes each watched attempt to a replay file. RecordAttempts or RecordTo names the target and
 * sets the scene hook; entering the game scene then calls Begin, which saves the level, clock,
 * random state, boosters and profile, and leaving it calls End, which adds the final state and
 * writes the file. In between, Input::recorder and the Note functions append steps numbered by
 * frames since the start. All of it shares the one Recording returned by R, and Finish must be
 * called while the scene still exists, because End reads the board's state.
 */
#include "app/ReplayRecorder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/Replay.h"
#include "app/SimBoard.h"
#include "board/GameLogic.h"
#include "board/GameScene.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/FileText.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Scenes.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/WallClock.h"

namespace fs = std::filesystem;

namespace {

struct Recording {
    std::string folder;  // one file an attempt, the newest kept
    std::string file;    // or the first attempt alone
    std::optional<Replay> attempt;
    long startFrame = 0;
    int written = 0;
    bool failed = false;
};

Recording& R() {
    // Allocated once and never deleted, so the callbacks can still reach it while other statics
    // are destroyed at exit.
    static Recording* recording = new Recording;
    return *recording;
}

// The whole file or none: written beside and renamed into place.
bool WriteReplay(const fs::path& path, const std::string& text) {
    std::error_code error;
    // The error is not looked at here: if the folder is missing, the write below fails and reports
    // it.
    fs::create_directories(path.parent_path(), error);
    const fs::path temporary = path.string() + ".writing";
    std::string why;
    if (!FileText::Write(temporary.string(), text, why)) {
        fs::remove(temporary, error);
        return false;
    }
    fs::rename(temporary, path, error);
    return !error;
}

// The oldest replays go once more than kKept are in the folder.
void Prune(const fs::path& folder) {
    std::vector<fs::path> replays;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().filename().string().rfind("attempt-", 0) == 0)
            replays.push_back(entry.path());
    // Names start with a zero-padded time and counter, so name order is age order.
    std::sort(replays.begin(), replays.end());
    // With 52 files and 50 kept, i takes 0 and 1, which removes the two oldest.
    for (size_t i = 0; i + ReplayRecorder::kKept < replays.size(); ++i)
        fs::remove(replays[i], error);
}

fs::path NextFile(Recording& r, int level) {
    char stamp[32];
    // At time 1700000000, after two earlier writes, level 7 gives
    // attempt-001700000000-002-lv7.txt. The counter separates attempts written in the same second.
    std::snprintf(stamp, sizeof stamp, "%012lld-%03d", static_cast<long long>(WallClock::UnixNow()),
                  r.written % 1000);
    return fs::path(r.folder) /
           ("attempt-" + std::string(stamp) + "-lv" + std::to_string(level) + ".txt");
}

void Begin() {
    Recording& r = R();
    Replay replay;
    replay.level = DataManager::iSelectNowLv;
    replay.start = r.file.empty() ? "game" : "sim";
    // A level given as text is stored whole, since no data file could supply it later; otherwise
    // its file name and hash are enough.
    if (GameLogic::sGivenLevelText) {
        replay.text = *GameLogic::sGivenLevelText;
        replay.hash = Replay::Hash(replay.text);
    } else {
        replay.file = "Data/level/" + LevelManager::GetLevelFileName(replay.level);
        replay.hash = Replay::Hash(Resources::LoadText(replay.file).value_or(""));
    }
    replay.now = WallClock::UnixNow();
    replay.random = Random::State();
    replay.boosters = {DataManager::bSelectPlaySkill1, DataManager::bSelectPlaySkill2,
                       DataManager::bSelectPlaySkill3};
    replay.profile = KeyValueStore::Entries();
    r.attempt = std::move(replay);
    r.startFrame = Time::frameCount;
    Input::recorder = [](const Input::Event& event) {
        Recording& now = R();
        if (!now.attempt) return;
        Replay::Step step;
        // Counted from the scene's start, so a replay does not depend on how many frames ran
        // before it.
        step.frame = Time::frameCount - now.startFrame;
        step.event = event;
        now.attempt->steps.push_back(step);
    };
}

bool End() {
    Recording& r = R();
    Input::recorder = nullptr;
    if (!r.attempt) return true;
    Replay replay = std::move(*r.attempt);
    r.attempt.reset();
    // At least one frame, even when the attempt ends in the frame it began.
    replay.endFrame = std::max(1L, Time::frameCount - r.startFrame);
    replay.state = SimBoard::StateJson();
    fs::path path;
    if (!r.file.empty()) {
        path = r.file;
        // Only the first attempt: a file names one attempt.
        r.file.clear();
        Scenes::onChange = nullptr;
    } else if (!r.folder.empty()) {
        path = NextFile(r, replay.level);
    } else {
        // Neither target is left, as after the one attempt of RecordTo: the attempt is dropped and
        // that is no failure.
        return true;
    }
    ++r.written;
    if (!WriteReplay(path, replay.Write())) {
        Log::Write("replay: " + path.string() + " could not be written");
        r.failed = true;
        return false;
    }
    if (!r.folder.empty()) Prune(r.folder);
    return true;
}

void Watch() {
    Scenes::onChange = [](const std::string& from, const std::string& to) {
        // End comes before Begin, so that restarting from the game scene into itself closes the
        // old attempt before a new one replaces it.
        if (from == GameScene::kName) End();
        if (to == GameScene::kName) Begin();
    };
}

// A step of a script between two frames: it reaches the game as the next frame starts.
void NoteBetweenFrames(Replay::Step step) {
    Recording& r = R();
    if (!r.attempt) return;
    // The frame counter still shows the finished frame, hence the one added; Player::BetweenFrames
    // adds the same.
    step.frame = Time::frameCount - r.startFrame + 1;
    r.attempt->steps.push_back(std::move(step));
}

}  // namespace

void ReplayRecorder::NoteCall(const std::string& call) {
    Replay::Step step;
    step.kind = Replay::Step::Call;
    step.call = call;
    NoteBetweenFrames(step);
}

void ReplayRecorder::NoteWrite(const KeyValueStore::Entry& entry) {
    Replay::Step step;
    step.kind = Replay::Step::Write;
    step.write = entry;
    NoteBetweenFrames(step);
}

void ReplayRecorder::RecordAttempts(const std::string& folder) {
    R().folder = folder;
    Watch();
}

void ReplayRecorder::RecordTo(const std::string& file) {
    R().file = file;
    Watch();
}

bool ReplayRecorder::Finish() {
    // An earlier attempt that could not be written also makes the result false.
    const bool ok = End() && !R().failed;
    Scenes::onChange = nullptr;
    return ok;
}

std::string ReplayRecorder::DefaultFolder() {
    return (fs::path(KeyValueStore::DefaultFile()).parent_path() / "replays").string();
}
