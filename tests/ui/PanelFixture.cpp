/*
 * Supplies what panel tests share: a panel and a dialog that record what happens to them, a
 * frame-by-frame track of an object's height, and a fixture that clears the global UI state around
 * each case. SetUp resets the runtime, opens a profile in an emptied folder and registers the
 * panel templates; dialog templates are added when a case calls RegisterDialog. TearDown clears
 * the runtime again and closes the store before it deletes the folder.
 */
#include "tests/ui/PanelFixture.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "level/DataManager.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Prefabs.h"
#include "platform/runtime/Time.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

// While the flag is set, each update throws, which lets a case run the engine with a panel that
// fails.
void TestPanel::OnUpdate() {
    if (throwOnUpdate) throw std::runtime_error("broken panel");
}

// Notes the starting state, then listens for changes. The listener is added before BaseUI::OnAwake
// runs, so changes made in there are recorded as well.
void TestDialog::OnAwake() {
    states.push_back(state);
    StateChanged.push_back(
        [this](BaseUI*, EnumObjectState now, EnumObjectState) { states.push_back(now); });
    BaseUI::OnAwake();
}

Track Track::Of(GameObject* object, double seconds) {
    Track track;
    // The end lies a billionth of a second early to absorb rounding in the summed frame times. If
    // the clock reads 0.49999999999 where 0.5 was asked for, the loop stops instead of running one
    // more frame.
    const double end = Time::time + seconds - 1e-9;
    while (Time::time < end) {
        Engine::Step(1);
        track.times.push_back(Time::time);
        track.ys.push_back(object->localPosition.y);
    }
    return track;
}

// Needs at least one recorded frame, as do Max, MaxAfterMin and TimeOfMin: in an empty list the
// iterator found is the end, which cannot be read.
float Track::Min() const {
    return *std::min_element(ys.begin(), ys.end());
}

float Track::Max() const {
    return *std::max_element(ys.begin(), ys.end());
}

// Searches from the first lowest point on, so heights before it do not count: 5, -2, 3, 1 gives 3,
// not 5. If the lowest point is the last sample, that point itself is returned.
float Track::MaxAfterMin() const {
    auto low = std::min_element(ys.begin(), ys.end());
    return *std::max_element(low, ys.end());
}

// The two lists grow together, so the position of the lowest height is also the position of its
// time. Among equal lows the first one counts.
double Track::TimeOfMin() const {
    return times[std::min_element(ys.begin(), ys.end()) - ys.begin()];
}

// Compares sampled heights only: 0, 4.995, 5 with y = 5 gives the time of the second sample. An
// object that jumps past the band between two frames is not found and gives -1.
double Track::FirstAt(float y) const {
    for (size_t i = 0; i < ys.size(); ++i)
        if (std::fabs(ys[i] - y) < 0.01f) return times[i];
    return -1;
}

namespace {

// Returns the root, not the button, so the call can be wrapped round the creation of the root.
GameObject* WithButton(GameObject* root) {
    GameObject* button = GameObject::Create("S_Button", root);
    button->touch = TouchArea{{200, 100}, {0, 0}, true};
    button->AddComponent<Button>();
    return root;
}

}  // namespace

void PanelTest::RegisterDialog(EnumUIType type) {
    Prefabs::Register(UIPathDefines::GetPrefabPathByType(type), [](GameObject* parent) {
        GameObject* root = GameObject::Create("Dialog", parent);
        WithButton(GameObject::Create("Panel", root));
        root->AddComponent<TestDialog>();
        return root;
    });
}

void PanelTest::SetUp() {
    Engine::Reset();
    Input::Reset();
    UI::ClearUI();
    // These tables are static and outlive a case, so entries left by an earlier one have to be
    // removed by hand.
    UI::panelDict.clear();
    UI::panelPathDict.clear();
    UIManager::Init();
    DataManager::bGameingOpenUI = DataManager::OpenUILive_Money = false;
    DataManager::bLevelMoveing = DataManager::bOpenChallenge = false;
    DataManager::bOpenChallengeOpen = DataManager::bHaoPin = false;
    DataManager::b_openGoolgeVideo = DataManager::bBuyLivesUI = false;
    DataManager::iSelectNowLv = 1;
    storeDir =
        (std::filesystem::temp_directory_path() / ("m3-ui-test-" + std::to_string(::getpid())))
            .string();
    // A run that was stopped leaves its folder behind, and a later process may get its id.
    std::filesystem::remove_all(storeDir);
    std::filesystem::create_directories(storeDir);
    KeyValueStore::Open(storeDir + "/profile.db");

    for (UIPanelType type :
         {UIPanelType::Play, UIPanelType::Setting, UIPanelType::Lives, UIPanelType::Notice,
          UIPanelType::GameQuit, UIPanelType::Unlook, UIPanelType::TipWin}) {
        const std::string path = "Test/" + UIPanelTypeName(type);
        UI::panelPathDict[type] = path;
        // Of the panels registered here TipWin alone is STATIC; the others are POP.
        const bool isStatic = type == UIPanelType::TipWin;
        Prefabs::Register(path, [isStatic](GameObject* parent) {
            GameObject* root = WithButton(GameObject::Create("Panel", parent));
            root->AddComponent<TestPanel>()->kind = isStatic ? UIType::STATIC : UIType::POP;
            return root;
        });
    }
}

void PanelTest::TearDown() {
    Engine::Reset();
    Input::Reset();
    UI::ClearUI();
    UIManager::Init();
    DataManager::bGameingOpenUI = false;
    // The store has its file in this folder, so it is closed before the folder goes.
    KeyValueStore::Close();
    std::filesystem::remove_all(storeDir);
}

TestPanel* PanelTest::Top() {
    // Gives null when the top panel is not a TestPanel.
    return dynamic_cast<TestPanel*>(UI::TopPanel());
}

GameObject* PanelTest::Mask() {
    return UI::MaskTransform();
}

void PanelTest::Tap(GameObject* object) {
    const Vector3 at = Camera::main().WorldToScreenPoint(object->position());
    Input::PointerDown(at.x, at.y);
    Input::PointerUp(at.x, at.y);
    Engine::Step(1);
}
