#pragma once

#include <string>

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

// Play by clip name ("candy_fall4" is data/Audio/candy_fall4.ogg or .wav), loaded on first use.
// A name without a clip plays nothing. The music and sound channels switch separately.
class Audio {
  public:
    static void SetDevice(AudioDevice* device);
    static void Play(const std::string& clip, float volume = 1);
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
};
