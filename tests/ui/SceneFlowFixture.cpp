/*
 * Builds an empty headless runtime for the game's scenes and takes it down again. SetUp replaces
 * the locale and resets engine and statics, then puts backend, store, clock and random seed in
 * place before it registers the scenes and runs InitGame. TearDown closes the store, frees the
 * clock and restores the environment, so the next case starts from the same ground.
 */
#include "tests/ui/SceneFlowFixture.h"

#include <cstdlib>

#include "board/GameStatics.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scenes.h"
#include "platform/runtime/WallClock.h"
#include "profile/InitGame.h"
#include "ui/LevelScene.h"
#include "ui/LoadingScene.h"
#include "ui/MainScene.h"

namespace {

// The position in this list is also the index into savedLocale_, which has three places; the two
// must keep the same length.
const char* const kLocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

}  // namespace

void SceneFlowTest::SetUp() {
    for (size_t i = 0; i < std::size(kLocaleVariables); ++i) {
        // Copied into a string before the variable is removed; a variable that was not set leaves
        // its place empty.
        if (const char* value = std::getenv(kLocaleVariables[i])) savedLocale_[i] = value;
        unsetenv(kLocaleVariables[i]);
    }
    // LC_ALL and LC_MESSAGES take precedence over LANG, so LANG decides only because both were
    // unset above.
    SetDeviceLocale("en_GB.UTF-8");
    Engine::Reset();
    GameStatics::Reset();
    HeadlessBackend::Install();
    KeyValueStore::Open(":memory:");
    WallClock::SetFixed(kNow);
    Random::Seed(1);
    Scenes::Register(MainScene::kName, MainScene::Build);
    Scenes::Register(LevelScene::kName, LevelScene::Build);
    Scenes::Register(LoadingScene::kName, LoadingScene::Build);
    Scenes::Register("GameScene", [] { GameObject::Create("GameSceneRoot"); });
    InitGame::Init();
}

void SceneFlowTest::TearDown() {
    Engine::Reset();
    KeyValueStore::Close();
    WallClock::ClearFixed();
    GameStatics::Reset();
    for (size_t i = 0; i < std::size(kLocaleVariables); ++i) {
        // Tells a variable that was set to an empty text, which is put back as such, from one that
        // was not set.
        if (savedLocale_[i])
            setenv(kLocaleVariables[i], savedLocale_[i]->c_str(), 1);
        else
            unsetenv(kLocaleVariables[i]);
    }
}

void SceneFlowTest::Tap(GameObject* object) {
    ASSERT_NE(object, nullptr);
    const Vector3 at = Camera::main().WorldToScreenPoint(object->position());
    Input::PointerDown(at.x, at.y);
    Input::PointerUp(at.x, at.y);
    Engine::Step(1);
}

void SceneFlowTest::SetDeviceLocale(const char* locale) {
    setenv("LANG", locale, 1);
}
