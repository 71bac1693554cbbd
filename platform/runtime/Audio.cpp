#include "platform/runtime/Audio.h"

#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"

namespace {

namespace fs = std::filesystem;

const char* const kClipExtensions[] = {".ogg", ".wav"};

struct State {
    AudioDevice* device = nullptr;
    bool soundOn = true;
    bool musicOn = true;
    std::string music;  // the clip the music channel plays (or would, while switched off)
    bool musicLoop = true;
    int playCount = 0;
    std::string lastClip;
    // Clip files by "<audio dir>/<name>", found on first use; empty when there is none.
    std::unordered_map<std::string, std::string> files;
};

State& state() {
    static State s;
    return s;
}

// The file of a clip, looked up once per name; empty (logged once) when there is none.
const std::string& ClipFile(const std::string& clip) {
    std::string dir = Resources::DataDir() + "/Audio";
    auto [it, added] = state().files.try_emplace(dir + '/' + clip);
    if (!added) return it->second;
    if (!Resources::IsSafeName(clip)) {
        Log::Write("sound name rejected: \"" + clip + "\"");
        return it->second;
    }
    for (const char* ext : kClipExtensions) {
        fs::path candidate = fs::path(dir) / (clip + ext);
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) {
            it->second = candidate.string();
            return it->second;
        }
    }
    Log::Write("sound not found: " + clip + " (in " + dir + ")");
    return it->second;
}

void StartMusic() {
    State& s = state();
    if (!s.device || !s.musicOn || s.music.empty()) return;
    const std::string& file = ClipFile(s.music);
    if (!file.empty()) s.device->PlayMusic(file, s.musicLoop);
}

}  // namespace

void Audio::SetDevice(AudioDevice* device) {
    if (state().device && state().device != device) state().device->StopMusic();
    state().device = device;
    StartMusic();
}

void Audio::Play(const std::string& clip, float volume) {
    State& s = state();
    if (!s.soundOn) return;
    ++s.playCount;
    s.lastClip = clip;
    if (!s.device) return;
    const std::string& file = ClipFile(clip);
    if (!file.empty()) s.device->PlaySound(file, volume);
}

void Audio::PlayMusic(const std::string& clip, bool loop) {
    state().music = clip;
    state().musicLoop = loop;
    StartMusic();
}

void Audio::StopMusic() {
    state().music.clear();
    if (state().device) state().device->StopMusic();
}

void Audio::SetSoundOn(bool on) {
    state().soundOn = on;
}

void Audio::SetMusicOn(bool on) {
    if (on == state().musicOn) return;
    state().musicOn = on;
    if (on)
        StartMusic();
    else if (state().device)
        state().device->StopMusic();
}

bool Audio::soundOn() {
    return state().soundOn;
}

bool Audio::musicOn() {
    return state().musicOn;
}

int Audio::playCount() {
    return state().playCount;
}

const std::string& Audio::lastClip() {
    return state().lastClip;
}

const std::string& Audio::currentMusic() {
    return state().music;
}
