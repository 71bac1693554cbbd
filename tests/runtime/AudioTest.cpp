#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/Audio.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"
#include "tests/runtime/ServicesTestSupport.h"

namespace {

// Records what the audio layer asks of a device.
class RecordingDevice final : public AudioDevice {
  public:
    bool PlaySound(const std::string& file, float volume) override {
        sounds.push_back(file);
        volumes.push_back(volume);
        return true;
    }
    bool PlayMusic(const std::string& file, bool loop) override {
        music.push_back(file + (loop ? " loop" : " once"));
        return true;
    }
    void StopMusic() override { music.push_back("stop"); }
    void SetMusicVolume(float) override {}

    std::vector<std::string> sounds;
    std::vector<float> volumes;
    std::vector<std::string> music;
};

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root.Write("data/Audio/pop.ogg", "ogg");
        root.Write("data/Audio/click.wav", "wav");
        root.Write("data/Audio/both.ogg", "ogg");
        root.Write("data/Audio/both.wav", "wav");
        root.Write("data/Audio/bgm/map.ogg", "ogg");
        root.Write("data/secret.ogg", "outside");
        Resources::SetDataDir((root.path / "data").string());
        Audio::SetSoundOn(true);
        Audio::SetMusicOn(true);
        Audio::SetDevice(&device);
        device.music.clear();
    }
    void TearDown() override {
        Audio::StopMusic();
        Audio::SetDevice(nullptr);
        Audio::SetSoundOn(true);
        Audio::SetMusicOn(true);
        Resources::SetDataDir("");
    }
    std::string Clip(const std::string& relative) const {
        return (root.path / "data/Audio" / relative).string();
    }

    ScratchDir root;
    RecordingDevice device;
};

TEST_F(AudioTest, AClipNameIsTheOggOrWavUnderAudio) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"pop", "pop.ogg"},         {"click", "click.wav"}, {"both", "both.ogg"},
        {"bgm/map", "bgm/map.ogg"}, {"pop", "pop.ogg"},  // the second time from the cache
    };
    for (const auto& [clip, file] : cases) {
        SCOPED_TRACE(clip);
        device.sounds.clear();
        Audio::Play(clip, 0.5f);
        ASSERT_EQ(device.sounds.size(), 1u);
        EXPECT_EQ(device.sounds[0], Clip(file));
        EXPECT_EQ(device.volumes[0], 0.5f);
        EXPECT_EQ(Audio::lastClip(), clip);
    }
}

TEST_F(AudioTest, ANameWithoutAClipPlaysNothingAndIsReportedOnce) {
    LogCapture log;
    const int before = Audio::playCount();
    Audio::Play("candy_nothing");
    Audio::Play("candy_nothing");
    EXPECT_TRUE(device.sounds.empty());
    EXPECT_EQ(Audio::playCount(), before + 2) << "still counted as asked for";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("candy_nothing"), std::string::npos);
}

TEST_F(AudioTest, AClipNameCannotReachOutsideTheAudioFolder) {
    LogCapture log;
    Audio::Play("../secret");
    Audio::PlayMusic("../secret");
    EXPECT_TRUE(device.sounds.empty());
    EXPECT_TRUE(device.music.empty());
    EXPECT_TRUE(log.Contains("rejected"));
}

TEST_F(AudioTest, TheSoundSwitchSilencesAndIsNotCounted) {
    Audio::SetSoundOn(false);
    const int before = Audio::playCount();
    Audio::Play("pop");
    EXPECT_TRUE(device.sounds.empty());
    EXPECT_EQ(Audio::playCount(), before);
    EXPECT_FALSE(Audio::soundOn());

    Audio::SetSoundOn(true);
    Audio::Play("pop");
    EXPECT_EQ(device.sounds.size(), 1u);
    EXPECT_EQ(Audio::playCount(), before + 1);
}

TEST_F(AudioTest, WithoutADeviceNothingPlaysButRequestsAreCounted) {
    Audio::SetDevice(nullptr);
    device.music.clear();
    const int before = Audio::playCount();
    Audio::Play("pop");
    Audio::PlayMusic("bgm/map");
    EXPECT_EQ(Audio::playCount(), before + 1);
    EXPECT_EQ(Audio::lastClip(), "pop");
    EXPECT_TRUE(device.sounds.empty());
    EXPECT_TRUE(device.music.empty());
}

TEST_F(AudioTest, TheMusicSwitchStopsAndResumesTheCurrentMusic) {
    Audio::PlayMusic("bgm/map");
    Audio::SetMusicOn(false);
    Audio::SetMusicOn(false);
    Audio::PlayMusic("pop", false);  // chosen while off: remembered, not played
    Audio::SetMusicOn(true);
    Audio::StopMusic();
    Audio::SetMusicOn(false);
    Audio::SetMusicOn(true);
    const std::vector<std::string> expected = {Clip("bgm/map.ogg") + " loop", "stop",
                                               Clip("pop.ogg") + " once", "stop", "stop"};
    EXPECT_EQ(device.music, expected);
    EXPECT_EQ(Audio::currentMusic(), "");
}

TEST_F(AudioTest, ADeviceSetLaterStartsTheChosenMusic) {
    Audio::SetDevice(nullptr);
    Audio::PlayMusic("bgm/map");
    device.music.clear();
    Audio::SetDevice(&device);
    EXPECT_EQ(device.music, std::vector<std::string>{Clip("bgm/map.ogg") + " loop"});
}

}  // namespace
