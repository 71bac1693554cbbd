#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// What a backend does with sounds; the headless backend has none.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Plays the clip file once; returns false when it cannot be loaded.
    virtual bool PlaySound(const std::string& file, float volume) = 0;
    virtual bool PlayMusic(const std::string& file, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
};

// Play by clip name, loaded on first use: "button" is Audio/button.ogg or .wav in the data
// folder, else the clip the build baked from the game's sound sources. A name without a clip, or
// whose clip cannot be loaded, plays nothing and is logged once. The music and sound channels
// switch separately; the game sets them from the player's settings.
class Audio {
  public:
    // The table of clips: row key the clip name, column "volume" its loudness in percent.
    using VolumeTable =
        std::unordered_map<std::string, std::unordered_map<std::string, std::string>>;

    static void SetDevice(AudioDevice* device);
    // Where the baked clips are; empty goes back to the build's.
    static void SetBakedDir(const std::string& dir);
    // Each clip plays at its row's volume times the volume asked for; a clip without a row at
    // full volume. A volume that is not a whole number from 0 to 100 is logged and taken as 100.
    static void SetVolumes(const VolumeTable& table);
    // The volume column's text as a factor: a whole number of percent from 0 to 100.
    static std::optional<float> ParseVolume(const std::string& text);

    static void Play(const std::string& clip, float volume = 1);
    // The music channel plays one clip at a time, looping or once; a new call replaces it, except
    // a call for the loop already playing, which goes on undisturbed.
    static void PlayMusic(const std::string& clip, bool loop = true);
    static void StopMusic();
    static void SetSoundOn(bool on);
    static void SetMusicOn(bool on);
    static bool soundOn();
    static bool musicOn();

    // Sounds requested while the sound channel is on, so far in this run, whether or not a
    // device or a clip exists (tests and the scenario runner).
    static int playCount();
    static const std::string& lastClip();
    // The music clip asked for last (kept while the music channel is off), or empty.
    static const std::string& currentMusic();
    // While recording, the names of the sounds requested (as counted by playCount) are kept, the
    // latest few thousand, until taken.
    static void SetRecording(bool on);
    static std::vector<std::string> TakeRecorded();
};
