/*
 * Tests the SDL sound device at two levels. The first two cases call the device directly with full
 * file paths, while the last registers it with Audio and plays by bare name from a temporary data
 * folder. The driver is picked through an environment variable, so it has to be set before a
 * device opens.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "BuildPaths.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"
#include "platform/sdl/SdlAudioDevice.h"

namespace {

// SDL's dummy driver stands in for a sound card: it opens and takes clips, and nothing is heard.
class SdlAudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override {
        // The devices are locals of the test bodies, so this also clears the pointer when a failed
        // ASSERT leaves a case early.
        Audio::SetDevice(nullptr);
        unsetenv("SDL_AUDIODRIVER");
    }
    static std::string Baked(const std::string& file) {
        return (std::filesystem::path(M3_AUDIO_DIR) / file).string();
    }
};

TEST_F(SdlAudioDeviceTest, NoSoundDeviceMeansSilenceAndOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    SdlAudioDevice device;
    EXPECT_FALSE(device.open());
    EXPECT_FALSE(device.PlaySound(Baked("button.wav"), 1));
    EXPECT_FALSE(device.PlayMusic(Baked("music_map.ogg"), true));
    // Covers the failed open and both refused plays together; ASSERT also guards the read of the
    // first line below.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("audio: no sound device"), std::string::npos);
}

TEST_F(SdlAudioDeviceTest, TheBakedClipsLoad) {
    SdlAudioDevice device;
    ASSERT_TRUE(device.open());
    for (const char* clip : {"button.wav", "wrapped_explosion.wav", "good.wav"})
        EXPECT_TRUE(device.PlaySound(Baked(clip), 0.5f)) << clip;
    for (const char* music : {"music_map.ogg", "music_win.ogg"})
        EXPECT_TRUE(device.PlayMusic(Baked(music), true)) << music;
    device.StopMusic();
}

TEST_F(SdlAudioDeviceTest, ABrokenClipIsLoggedOnceByNameAndPlaysNothing) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("m3-audio-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "Audio");
    // The unnamed stream closes at the end of the statement, so the bytes are written before
    // anything is played.
    std::ofstream(dir / "Audio/cracked.wav") << "RIFF, but no sound in it";
    std::ofstream(dir / "Audio/cracked_music.ogg") << "OggS, but no music in it";
    Resources::SetDataDir(dir.string());
    SdlAudioDevice device;
    ASSERT_TRUE(device.open());
    Audio::SetDevice(&device);
    {
        LogCapture log;
        // Three rounds make six failed requests, yet two lines are expected: one for each broken
        // file.
        for (int i = 0; i < 3; ++i) {
            Audio::Play("cracked");
            Audio::StopMusic();
            Audio::PlayMusic("cracked_music");
        }
        ASSERT_EQ(log.lines.size(), 2u);
        EXPECT_TRUE(log.Contains("cracked.wav"));
        EXPECT_TRUE(log.Contains("cracked_music.ogg"));
    }
    Audio::StopMusic();
    // Audio holds the address of a local, so it is detached before the device goes out of scope.
    Audio::SetDevice(nullptr);
    Resources::SetDataDir("");
    std::filesystem::remove_all(dir);
}

}  // namespace
