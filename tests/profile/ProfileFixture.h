/*
 * Gives the profile tests a common start: an empty in-memory store, a fixed clock, and the static
 * rules and progress values set back, since statics outlive a single test. Short helpers read and
 * write profile keys through DataManager.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/WallClock.h"
#include "profile/UserManager.h"
#include "tests/level/LevelTestSupport.h"

// A fresh profile in memory, the rules values of a started game, and the wall clock fixed at
// kNow (2024-01-31 12:00 UTC) in the UTC zone.
class ProfileTest : public ::testing::Test {
  protected:
    static constexpr int kNow = 1706702400;

    void SetUp() override {
        KeyValueStore::Open(":memory:");
        WallClock::SetFixed(kNow);
        DataManager::iLoveMaxAll = 5;
        LevelManager::ResTime = 1800;
        UserManager::iCutLove = 1;
        UserManager::iNowPassLevelID = 0;
        UserManager::bFirstDay = false;
        UserManager::OpenNewLevel = false;
        UserManager::iAttemptLove = 0;
        LevelManager::bOpenNewLevel = false;
        DataManager::dDataChallenge.clear();
        DataManager::dDataAwardCatalogue.clear();
    }
    void TearDown() override {
        KeyValueStore::Close();
        WallClock::ClearFixed();
    }

    // An absent key reads as 0, so a test that must tell it from a stored 0 has to ask HasKey.
    static int Int(const std::string& key) { return DataManager::GetDBKey(key, 0); }
    static std::string Text(const std::string& key) {
        return DataManager::GetDBKey(key, std::string());
    }
    static void Set(const std::string& key, int value) { DataManager::SaveDBKey(key, value); }

    // As a member it covers SetUp, the test and TearDown; a guard made inside a test takes over
    // until that test ends.
    ZoneGuard zone{"UTC0"};
};
