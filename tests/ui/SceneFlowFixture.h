#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/runtime/GameObject.h"

// The game's scenes on an empty runtime: the title screen, the level list and the loading scene
// as the game builds them, and a stand-in "GameScene" (its root "GameSceneRoot"), so a case can
// walk from screen to screen. The profile is fresh and in memory, prepared as at start-up; the
// wall clock is fixed and the device speaks the locale LANG (English unless a case sets it).
class SceneFlowTest : public ::testing::Test {
  protected:
    static constexpr int kNow = 1706702400;

    void SetUp() override;
    void TearDown() override;

    // A tap on the object's centre, press and release within one frame, then that frame.
    static void Tap(GameObject* object);
    static void SetDeviceLocale(const char* locale);

  private:
    std::optional<std::string> savedLocale_[3];
};
