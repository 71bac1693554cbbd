/*
 * Keeps one loading overlay alive across scene loads and switches it between shown and hidden.
 * Create instantiates the template, Awake enters the copy in action and marks it to survive loads,
 * and Create then hides its parts. Showing and hiding work on the children named in kParts, not on
 * the root object, and each also draws a new tip and stops or starts the music. ShowTip and
 * BuildParts take the root as a parameter, so they work on any object with the same child names.
 */
#include "ui/LoadingSceneUI.h"

#include "level/DataManager.h"
#include "level/EnumSceneType.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Prefabs.h"
#include "platform/runtime/Random.h"
#include "ui/PanelFrame.h"
#include "ui/UIManager.h"
#include "ui/UITemplates.h"

namespace {

// The direct children switched on and off together. The names must match those BuildParts gives;
// the panel, picture and tip text under "Loading_img" follow their parent.
constexpr const char* kParts[] = {"Backdrop", "Loading_img", "LOADINGTEXT"};

// The overlay outlives the scenes' canvases, so it places itself as they are placed: where the
// camera looks, its children drawn in canvas pixels.
void PlaceOnCamera(GameObject* root) {
    Camera::main().PlaceScreenCanvas(root);
}

}  // namespace

LoadingSceneUI::~LoadingSceneUI() {
    // A duplicate destroyed by Awake also ends here, and it must leave the pointer to the
    // surviving copy alone.
    if (action == this) action = nullptr;
}

void LoadingSceneUI::Awake() {
    // A later copy returns before it touches action or runs BaseUI::Awake, so the first copy stays
    // the registered one.
    if (action && isForEver) {
        GameObject::Destroy(gameObject);
        return;
    }
    action = this;
    GameObject::DontDestroyOnLoad(gameObject);
    BaseUI::Awake();
}

void LoadingSceneUI::ShowLoadingSceneUI() {
    PlaceOnCamera(gameObject);
    ChangeTip();
    SetActiveParts(true);
    Audio::StopMusic();
}

void LoadingSceneUI::HideLoadingSceneUI() {
    ChangeTip();
    SetActiveParts(false);
    // The music follows the scene being entered, so ChangeSceneType must be set before the overlay
    // is hidden.
    Audio::PlayMusic(DataManager::ChangeSceneType == EnumSceneType::GameScene ? "music_level"
                                                                              : "music_map");
}

void LoadingSceneUI::ChangeTip() {
    // Draws again until the tip differs from the last: after tip 2 only 0, 1, 3 or 4 ends the
    // loop. This needs kTips to be at least 2. As iLastR starts at 0, the first tip of a new
    // overlay is never tip 0.
    int index = iLastR;
    while (index == iLastR) index = Random::Range(0, kTips);
    iLastR = index;
    DataManager::LoadingSceneImageIndex = index;
    ShowTip(gameObject, index);
}

void LoadingSceneUI::ShowTip(GameObject* root, int index) {
    // The picture is counted from 0 and the text key from 1: index 2 shows the third picture with
    // "LOADINGTEXT3". The remainder keeps the picture lookup inside the list.
    if (GameObject* image = root->Find("Loading_img/explain_ImgObj"))
        image->sprite->path = LLoadingImg[static_cast<size_t>(index) % LLoadingImg.size()];
    const std::vector<Color>& colour = DataManager::LanguageColor;
    if (GameObject* loading = root->Find("LOADINGTEXT"))
        DataManager::SetLanguageFont(loading, colour[0], colour[0], 0, "LOADINGTEXT", "Public");
    if (GameObject* tip = root->Find("Loading_img/LOADINGTEXT_X"))
        DataManager::SetLanguageFont(tip, colour[0], colour[1], 0.16f,
                                     "LOADINGTEXT" + std::to_string(index + 1), "Public");
}

void LoadingSceneUI::SetActiveParts(bool active) {
    for (const char* part : kParts)
        if (GameObject* child = gameObject->Find(part)) child->SetActive(active);
}

void LoadingSceneUI::Create() {
    if (action) return;
    UITemplates::Register();
    const std::string path = UIPathDefines::GetPrefabPathByType(EnumUIType::LoadingSceneUI);
    GameObject* object = Prefabs::Instantiate(path, nullptr);
    PlaceOnCamera(object);
    UIManager::dicOpenUIs[EnumUIType::LoadingSceneUI] = object;
    // Awake is what sets action, so the parts are hidden through it only once the copy has
    // registered itself.
    if (action) action->SetActiveParts(false);
}

GameObject* LoadingSceneUI::BuildTemplate(GameObject* parent) {
    GameObject* root = GameObject::Create("LoadingSceneUI", parent);
    BuildParts(root, kOverlayOrder);
    root->AddComponent<LoadingSceneUI>();
    return root;
}

// The layers stack from order up: with 9000 the backdrop is at 9000, the panel at 9001, the
// picture at 9002 and both texts at 9003. The texts start empty and are filled by ShowTip.
void LoadingSceneUI::BuildParts(GameObject* root, int order) {
    const Vector2 screen = {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    GameObject* backdrop =
        PanelFrame::Image(root, "Backdrop", "Img/title/bg", screen, {0, 0, 0}, order);
    // The curtain takes every touch while a scene changes beneath it.
    backdrop->touch = TouchArea{screen, {0, 0}, true};
    GameObject* tipBox = GameObject::Create("Loading_img", root);
    tipBox->localPosition = {0, -60, 0};
    PanelFrame::Image(tipBox, "Panel", "Img/loading/panel", {600, 330}, {0, 0, 0}, order + 1);
    PanelFrame::Image(tipBox, "explain_ImgObj", LLoadingImg[0], {150, 150}, {0, 60, 0}, order + 2);
    PanelFrame::Label(tipBox, "LOADINGTEXT_X", "", 32, {0, -70, 0}, Color{}, Color{}, 0, order + 3)
        ->text->maxWidth = 540;
    PanelFrame::Label(root, "LOADINGTEXT", "", 56, {0, -320, 0}, Color{1, 1, 1, 1}, Color{}, 0,
                      order + 3);
}
