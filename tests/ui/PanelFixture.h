#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "ui/BasePanel.h"
#include "ui/BaseUI.h"

// A stack panel that records what the stack asked of it.
class TestPanel : public BasePanel {
  public:
    UIType kind = UIType::POP;
    std::vector<std::string> calls;
    bool throwOnUpdate = false;

    UIType GetUIType() override { return kind; }
    void OnPause() override { calls.push_back("pause"); }
    void OnResume() override { calls.push_back("resume"); }
    void OnExit() override { calls.push_back("exit"); }
    void OnUpdate() override;
};

// A registry dialog that records its loading.
class TestDialog : public BaseUI {
  public:
    int loads = 0;
    std::vector<EnumObjectState> states;  // at creation, then every change
    void OnAwake() override;
    void OnLoadData() override { ++loads; }
};

// The local heights an object passes through, one a frame, with the game time of each.
struct Track {
    std::vector<double> times;
    std::vector<float> ys;
    // Steps `seconds` of frames, recording the object's local y after each.
    static Track Of(GameObject* object, double seconds);
    float Min() const;
    float Max() const;
    float MaxAfterMin() const;
    // The time the object first stood at y (within 0.01), or -1.
    double FirstAt(float y) const;
    double TimeOfMin() const;
};

// Each case on an empty runtime with an empty stack and registry, the flags the managers share
// cleared, a temporary profile, and test templates at "Test/<panel or dialog name>" with one
// button "S_Button". Panels Play, Setting, Lives, Notice, GameQuit, Unlook and TipWin have paths.
class PanelTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    static TestPanel* Top();
    static GameObject* Mask();
    // A tap on the object's centre, press and release within one frame.
    static void Tap(GameObject* object);
    static void RegisterDialog(EnumUIType type);

    std::string storeDir;
};
