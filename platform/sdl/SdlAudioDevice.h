#pragma once

#include <SDL_mixer.h>

#include <string>
#include <unordered_map>

#include "platform/runtime/Audio.h"

// Sound effects and music through SDL_mixer. Clips stay loaded once played. When the machine
// has no sound device the game runs silently: open() is false and nothing plays.
class SdlAudioDevice final : public AudioDevice {
  public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool open() const { return open_; }

    bool PlaySound(const std::string& file, float volume) override;
    bool PlayMusic(const std::string& file, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;

  private:
    bool open_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
};
