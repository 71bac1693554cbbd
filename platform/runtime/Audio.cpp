/*
 * Turns requests for sounds and music into calls on an optional AudioDevice, with all settings
 * kept in one shared State. A clip name is resolved to a file once, scaled by its volume from the
 * table and passed to the device. Sounds are counted and recorded even without a device. The
 * wanted music is remembered while there is no device or music is off, so SetDevice and SetMusicOn
 * can start it later.
 */
#include "platform/runtime/Audio.h"

#include <charconv>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "BuildPaths.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"

namespace {

namespace fs = std::filesystem;

const char* const kClipExtensions[] = {".ogg", ".wav"};
// A headless bot may play for hours; recording keeps only the latest requests.
constexpr size_t kRecordLimit = 4096;

struct State {
    // Not owned: nothing here deletes it. It must still be alive when SetDevice replaces it, as
    // its music is stopped then.
    AudioDevice* device = nullptr;
    bool soundOn = true;
    bool musicOn = true;
    std::string music;  // the clip the music channel plays (or would, while switched off)
    bool musicLoop = true;
    int playCount = 0;
    std::string lastClip;
    bool recording = false;
    std::vector<std::string> recorded;
    std::string bakedDir = M3_AUDIO_DIR;
    std::unordered_map<std::string, float> volumes;
    // Clip files by folder and name, found on first use; empty when there is none.
    std::unordered_map<std::string, std::string> files;
    // Files the device could not load, so each is reported once and not tried again.
    std::unordered_set<std::string> broken;
};

State& state() {
    // Built on first use, so audio calls made during static initialisation also find it ready.
    static State s;
    return s;
}

std::string FindClip(const std::string& clip, const std::vector<std::string>& dirs) {
    // The folder counts before the extension: a .wav in the first folder wins over an .ogg in the
    // second.
    for (const std::string& dir : dirs) {
        for (const char* ext : kClipExtensions) {
            fs::path candidate = fs::path(dir) / (clip + ext);
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec)) return candidate.string();
        }
    }
    return {};
}

// The file of a clip, looked up once per name; empty (logged once) when there is none.
const std::string& ClipFile(const std::string& clip) {
    const std::string dataDir = Resources::DataDir() + "/Audio";
    // Both folders are part of the key, so after a change of either the clip is looked up afresh.
    // An entry starts empty and stays so on failure, which is why a missing or rejected name is
    // logged once. The returned reference survives later insertions, as unordered_map does not
    // move its elements.
    auto [it, added] = state().files.try_emplace(dataDir + '\n' + state().bakedDir + '\n' + clip);
    if (!added) return it->second;
    if (!Resources::IsSafeName(clip)) {
        Log::Write("sound name rejected: \"" + clip + "\"");
        return it->second;
    }
    it->second = FindClip(clip, {dataDir, state().bakedDir});
    if (it->second.empty())
        Log::Write("sound not found: " + clip + " (in " + dataDir + " and " + state().bakedDir +
                   ")");
    return it->second;
}

float ClipVolume(const std::string& clip) {
    auto it = state().volumes.find(clip);
    return it == state().volumes.end() ? 1.0f : it->second;
}

// Plays a file unless it is known to be broken; a file that fails is remembered.
template <typename PlayFn>
void PlayFile(const std::string& file, PlayFn play) {
    if (file.empty() || state().broken.count(file)) return;
    if (!play(file)) state().broken.insert(file);
}

void StartMusic() {
    State& s = state();
    // Callers change the device, the switch or the clip and then call this; it acts only when all
    // three allow music.
    if (!s.device || !s.musicOn || s.music.empty()) return;
    s.device->SetMusicVolume(ClipVolume(s.music));
    PlayFile(ClipFile(s.music),
             [&](const std::string& f) { return s.device->PlayMusic(f, s.musicLoop); });
}

void Record(const std::string& clip) {
    State& s = state();
    if (!s.recording) return;
    if (s.recorded.size() >= kRecordLimit) s.recorded.erase(s.recorded.begin());
    s.recorded.push_back(clip);
}

}  // namespace

void Audio::SetDevice(AudioDevice* device) {
    if (state().device && state().device != device) state().device->StopMusic();
    state().device = device;
    StartMusic();
}

void Audio::SetBakedDir(const std::string& dir) {
    state().bakedDir = dir.empty() ? M3_AUDIO_DIR : dir;
}

void Audio::SetVolumes(const VolumeTable& table) {
    State& s = state();
    s.volumes.clear();
    for (const auto& [clip, row] : table) {
        auto cell = row.find("volume");
        // A row without the column reads as empty text, which ParseVolume refuses, so it is logged
        // and plays at 100.
        const std::string text = cell == row.end() ? "" : cell->second;
        std::optional<float> volume = ParseVolume(text);
        if (!volume)
            Log::Write("Data/Audio: the volume of \"" + clip +
                       "\" must be a whole number from 0 to 100, not \"" + text +
                       "\"; it plays at 100");
        s.volumes[clip] = volume.value_or(1.0f);
    }
}

std::optional<float> Audio::ParseVolume(const std::string& text) {
    int percent = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), percent);
    // The whole text must be the number: "80" gives 0.8, while "", "80%", "-5" and "101" are
    // refused.
    if (ec != std::errc() || end != text.data() + text.size() || percent < 0 || percent > 100)
        return std::nullopt;
    return static_cast<float>(percent) / 100.0f;
}

void Audio::Play(const std::string& clip, float volume) {
    State& s = state();
    // Sounds asked for while sound is off are neither counted nor recorded.
    if (!s.soundOn) return;
    ++s.playCount;
    s.lastClip = clip;
    Record(clip);
    if (!s.device) return;
    // A request at 0.5 for a clip set to 80 plays at 0.4.
    const float level = volume * ClipVolume(clip);
    PlayFile(ClipFile(clip), [&](const std::string& f) { return s.device->PlaySound(f, level); });
}

void Audio::PlayMusic(const std::string& clip, bool loop) {
    // A scene that asks again for the loop already playing keeps it going.
    if (loop && state().musicLoop && clip == state().music) return;
    state().music = clip;
    state().musicLoop = loop;
    StartMusic();
}

void Audio::StopMusic() {
    // Forgetting the clip keeps SetMusicOn from bringing it back and lets PlayMusic start the same
    // loop again.
    state().music.clear();
    if (state().device) state().device->StopMusic();
}

void Audio::SetSoundOn(bool on) {
    state().soundOn = on;
}

void Audio::SetMusicOn(bool on) {
    // Without this, switching on twice would ask the device to start the music again.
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

void Audio::SetRecording(bool on) {
    state().recording = on;
    // Switching off discards what was recorded, so call TakeRecorded first.
    if (!on) state().recorded.clear();
}

std::vector<std::string> Audio::TakeRecorded() {
    std::vector<std::string> taken;
    // The swap leaves the shared list empty, so the next call returns only newer sounds; recording
    // itself stays on.
    taken.swap(state().recorded);
    return taken;
}
