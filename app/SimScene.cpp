/*
 * Drives and inspects whole scenes for a scripted run, through static functions that keep no state
 * of their own and read the game's globals afresh on every call. Start registers the game's parts
 * and then loads the scene. Commands that act on a running scene check their argument, make the
 * request and step the engine so that the frame can take it in. The queries build text from the
 * open panels, dialogs, map and board. PressableNames walks the trees under PressableRoots and
 * keeps the names of buttons that pass TakesPress.
 */
#include "app/SimScene.h"

#include <algorithm>
#include <cmath>

#include "app/Commands.h"
#include "app/LevelEditor.h"
#include "app/SimBoard.h"
#include "board/BoardRest.h"
#include "level/DataManager.h"
#include "level/GuideUI.h"
#include "level/LevelManager.h"
#include "platform/runtime/Ads.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObjectRegistry.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Scenes.h"
#include "profile/LanguageFonts.h"
#include "profile/UserManager.h"
#include "ui/BasePanel.h"
#include "ui/GameControllerStart.h"
#include "ui/LevelSceneUI.h"
#include "ui/LoadingScene.h"
#include "ui/LoadingSceneUI.h"
#include "ui/MapController.h"
#include "ui/SceneManager.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

// Refusal and Start both search this list, so a scene that Refusal accepts also has a type for
// Start to set.
const EnumSceneType kStartScenes[] = {EnumSceneType::MainScene, EnumSceneType::LevelScene,
                                      EnumSceneType::LevelEditor};

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The names A and B give ["A","B"], and no names give []. Quoted escapes nothing, so a name must
// hold no quotes or backslashes.
std::string List(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ",") + Quoted(name);
    return "[" + list + "]";
}

// Returns two JSON members without braces, because StateJson splices them into an object it has
// already opened.
std::string PanelsAndDialogs() {
    std::vector<std::string> panels, dialogs;
    for (UIPanelType type : UI::OpenPanelTypes()) panels.push_back(UIPanelTypeName(type));
    for (EnumUIType type : UIManager::OpenUITypes())
        if (type != EnumUIType::GameSceneUI && type != EnumUIType::GamePanelUI &&
            type != EnumUIType::LoadingSceneUI)
            dialogs.push_back(EnumUITypeName(type));
    return "\"panels\":" + List(panels) + ",\"dialogs\":" + List(dialogs);
}

}  // namespace

std::optional<std::string> SimScene::Refusal(const std::string& scene) {
    for (EnumSceneType type : kStartScenes)
        if (SceneManager::GetSceneName(type) == scene) return std::nullopt;
    return "--scene " + scene + ": a run starts at MainScene, LevelScene or LevelEditor";
}

void SimScene::Start(const std::string& scene) {
    GameControllerStart::Init(LanguageFonts());
    LoadingSceneUI::Create();
    RegisterGameFlow();
    LevelEditor::Register();
    // ChangeSceneType has to be set before LoadNow, so that code run by the load finds the type of
    // the scene being entered.
    for (EnumSceneType type : kStartScenes)
        if (SceneManager::GetSceneName(type) == scene) DataManager::ChangeSceneType = type;
    Scenes::LoadNow(scene);
}

// One true condition is enough. The map and level UI are tested for null first, so a scene without
// them counts as at rest once the earlier checks pass.
bool SimScene::Busy() {
    if (Scenes::Active() == LoadingScene::kName) return true;
    // A rewarded video pays when it ends.
    if (Ads::IsShowing()) return true;
    if (DataManager::bLevelMoveing || DataManager::bLevelMoveing2) return true;
    if (MapController* map = MapController::controller)
        if (map->arriving || map->view->moving()) return true;
    if (LevelSceneUI* ui = LevelSceneUI::action)
        if (ui->flying > 0 || ui->counting()) return true;
    return false;
}

// Order counts as well as content. With X open and Y pending the text after the scene name is
// "X,|Y,"; once X closes and Y opens it is "Y,|", so the two differ although the same names were
// involved.
std::string SimScene::PanelFingerprint() {
    std::string print = Scenes::Active() + ":";
    for (UIPanelType type : UI::OpenPanelTypes()) print += UIPanelTypeName(type) + ",";
    print += "|";
    for (UIPanelType type : UI::listType) print += UIPanelTypeName(type) + ",";
    for (EnumUIType type : UIManager::OpenUITypes()) print += EnumUITypeName(type) + ",";
    return print;
}

std::optional<std::string> SimScene::TapMapLevel(int level) {
    MapController* map = MapController::controller;
    if (!map) return "no map is shown";
    if (level < 1 || level > map->maxLevel)
        return "the map has levels 1 to " + std::to_string(map->maxLevel);
    // ShowLevel comes first and gets a frame to take effect, since the button is looked up and its
    // screen position read only afterwards.
    map->ShowLevel(level);
    Engine::Step(1);
    MapBtn* button = map->ButtonOf(level);
    if (!button) return "the button of level " + std::to_string(level) + " is not shown";
    const Vector3 at = Camera::main().WorldToScreenPoint(button->gameObject->position());
    // Press and release are both given at the same point before the next step, which makes them a
    // tap with no drag. The nullopt that follows says the tap was sent, not that a level opened.
    Input::PointerDown(at.x, at.y);
    Input::PointerUp(at.x, at.y);
    Engine::Step(1);
    return std::nullopt;
}

std::optional<std::string> SimScene::OpenPanel(const std::string& name) {
    auto type = ParseUIPanelType(name);
    if (!type) return "'" + name + "' is no UIPanelType";
    if (!UI::CanOpen(*type)) return "the panel " + name + " has no class yet";
    UI::OpenPanel(*type);
    Engine::Step(1);
    return std::nullopt;
}

std::string SimScene::StateJson() {
    const std::string scene = Scenes::Active();
    // The head stays without its closing brace so that either branch below can go on adding
    // fields.
    std::string head = "{\"scene\":" + Quoted(scene) +
                       ",\"gold\":" + std::to_string(UserManager::getGold()) +
                       ",\"lives\":" + std::to_string(UserManager::getPower());
    // A built board takes precedence over the map and the panel lists. Dropping the first
    // character of the board's own JSON removes its opening brace: {"a":1} becomes "a":1}, whose
    // last brace then closes the whole object.
    if (BoardRest::IsBuilt())
        return head + ",\"level\":" + std::to_string(LevelManager::iLevelIndex) + "," +
               SimBoard::StateJson().substr(1);
    if (MapController* map = MapController::controller)
        head += ",\"map\":{\"current\":" + std::to_string(MapController::CurrentLevel()) +
                ",\"passed\":" + std::to_string(UserManager::iNowPassLevelID) +
                ",\"stars\":" + std::to_string(LevelSceneUI::StarTotal()) +
                ",\"page\":" + std::to_string(map->ShownPage()) + "}";
    return head + "," + PanelsAndDialogs() + "}";
}

std::vector<GameObject*> SimScene::PressableRoots() {
    // An open stack panel hides everything else from presses, so its tree is returned alone.
    if (BasePanel* top = UI::TopPanel()) return {top->gameObject};
    std::vector<GameObject*> roots;
    if (GuideUI* lesson = GuideUI::action) roots.push_back(lesson->gameObject);
    for (const auto& [type, object] : UIManager::dicOpenUIs)
        if (object) roots.push_back(object.get());
    // The result screen of a won level.
    if (GameObject* win = GameObject::FindPath("Canvas/WinUI")) roots.push_back(win);
    // The scene's own buttons: the map's top bar, its side buttons and its level buttons.
    for (const auto& object : GameObject::Registry::Get().objects)
        if (!object->parent() && !object->destroyed()) roots.push_back(object.get());
    // The same button may be reached from two roots, as WinUI is found under Canvas and also has
    // its own entry. A caller that gathers results must allow for repeats, as PressableNames does.
    return roots;
}

// Searches depth first, a parent before its children, and the first match wins. It does not ask
// whether the button can be pressed; that is for TakesPress to tell.
Button* SimScene::FindButton(GameObject* root, const std::string& name) {
    if (auto* button = root->GetComponent<Button>())
        if (root->name == name || (!button->handlerName.empty() && button->handlerName == name))
            return button;
    for (GameObject* child : root->children())
        if (Button* found = FindButton(child, name)) return found;
    return nullptr;
}

// The hit test must return this very object, so a button with another object over its position is
// refused even when it is active and interactable.
bool SimScene::TakesPress(Button* button) {
    GameObject* object = button->gameObject;
    const Vector3 world = object->position();
    return object->activeInHierarchy() && button->interactable &&
           Input::OverlapPoint({world.x, world.y}) == object;
}

namespace {

void CollectNames(GameObject* root, std::vector<std::string>& names) {
    if (auto* button = root->GetComponent<Button>())
        if (SimScene::TakesPress(button)) {
            // Both names go in because FindButton accepts either one. The children are visited
            // even when this button takes no press.
            names.push_back(root->name);
            if (!button->handlerName.empty()) names.push_back(button->handlerName);
        }
    for (GameObject* child : root->children()) CollectNames(child, names);
}

}  // namespace

std::vector<std::string> SimScene::PressableNames() {
    std::vector<std::string> names;
    for (GameObject* root : PressableRoots()) CollectNames(root, names);
    // std::unique drops only neighbouring duplicates, so the sort must come first; it also makes
    // the result independent of the order of the roots.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
