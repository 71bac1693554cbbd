/*
 * Plays sound effects and music through SDL_mixer. The constructor brings up the audio subsystem
 * and then the mixer, and sets open_ only when both worked; the other methods test that flag
 * before they touch the mixer. Effects are cached by file name and share a pool of channels, while
 * one music track is held at a time.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>

#include "platform/runtime/Log.h"

namespace {

// Enough for a cascade of candy sounds over the music.
constexpr int kChannels = 24;

int MixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

}  // namespace

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write(std::string("audio: no sound device: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Write(std::string("audio: no sound device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

// Playback stops before the clips are freed, and the clips are freed before the mixer closes,
// because they belong to the open mixer.
SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    if (music_) Mix_FreeMusic(music_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::PlaySound(const std::string& file, float volume) {
    if (!open_) return false;
    auto it = chunks_.find(file);
    if (it == chunks_.end()) {
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) Log::Write("sound cannot be loaded: " + file + ": " + Mix_GetError());
        // A failed load is stored as null too, so a bad file is tried and logged once rather than
        // at each play.
        it = chunks_.emplace(file, chunk).first;
    }
    if (!it->second) return false;
    int channel = Mix_PlayChannel(-1, it->second, 0);
    // Volume belongs to the channel, which is known only after -1 has let the mixer pick a free
    // one.
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
    return true;
}

bool SdlAudioDevice::PlayMusic(const std::string& file, bool loop) {
    if (!open_) return false;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = Mix_LoadMUS(file.c_str());
    if (!music_) {
        Log::Write("music cannot be loaded: " + file + ": " + Mix_GetError());
        return false;
    }
    return Mix_PlayMusic(music_, loop ? -1 : 1) == 0;
}

void SdlAudioDevice::StopMusic() {
    if (open_) Mix_HaltMusic();
}

void SdlAudioDevice::SetMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(MixVolume(volume));
}
