#pragma once

#include <gtest/gtest.h>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"

// Every case starts from an empty runtime at game time 0 and leaves one behind.
class RuntimeTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};
