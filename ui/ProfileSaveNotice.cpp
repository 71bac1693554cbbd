/*
 * Waits for a suitable moment to tell the player that saving fails. Install or the store's
 * listener calls Arm, which creates one persistent watcher object; its Update polls each frame,
 * shows the message once and destroys the watcher.
 */
#include "ui/ProfileSaveNotice.h"

#include "level/DataManager.h"
#include "platform/runtime/Scenes.h"
#include "ui/MessagePanel.h"
#include "ui/UI.h"

namespace {

// In other scenes, such as the loading scene, the notice keeps waiting.
bool SceneShowsPanels(const std::string& scene) {
    return scene == "MainScene" || scene == "LevelScene" || scene == "GameScene";
}

}  // namespace

void ProfileSaveNotice::Install() {
    KeyValueStore::SetFailureListener([] { Arm(); });
    // Catches a failure that happened before the listener was set.
    if (KeyValueStore::SaveFailureKind() != KeyValueStore::SaveFailure::None) Arm();
}

// The flag is set on arming, not on showing, so repeated failures cannot create a second watcher.
void ProfileSaveNotice::Arm() {
    if (told) return;
    told = true;
    GameObject* watcher = GameObject::Create("ProfileSaveNotice");
    GameObject::DontDestroyOnLoad(watcher);
    watcher->AddComponent<ProfileSaveNotice>();
}

std::string ProfileSaveNotice::Message(KeyValueStore::SaveFailure failure) {
    const char* why =
        failure == KeyValueStore::SaveFailure::DiskFull   ? "Profile_SaveFailed_DiskFull"
        : failure == KeyValueStore::SaveFailure::ReadOnly ? "Profile_SaveFailed_ReadOnly"
                                                          : "Profile_SaveFailed_Other";
    return DataManager::LanguageText("Profile_SaveFailed") + "\n" + DataManager::LanguageText(why);
}

void ProfileSaveNotice::Update() {
    if (!SceneShowsPanels(Scenes::Active()) || UI::TopPanel()) return;
    MessagePanel::Content content;
    content.title = DataManager::LanguageText("Profile_SaveFailed_Title");
    // The reason is read now, so it reflects the store's state when the notice appears.
    content.message = Message(KeyValueStore::SaveFailureKind());
    content.okText = DataManager::LanguageText("Notice_OkText");
    MessagePanel::Show(std::move(content));
    GameObject::Destroy(gameObject);
}
