#pragma once

#include <optional>
#include <string>
#include <vector>

class Button;
class GameObject;

// What the scenario runner does with whole scenes (m3 sim --scene): starting the game at a
// scene, telling when a scene without a board has come to rest, the map's own commands, and the
// state of any scene. It acts through the game's input and panel stack, as a player would.
class SimScene {
  public:
    // Why a run cannot start at the scene (MainScene, LevelScene and LevelEditor can), or
    // nullopt.
    static std::optional<std::string> Refusal(const std::string& scene);
    // Starts the game at the scene, as the window would after its start-up.
    static void Start(const std::string& scene);
    // Whether a scene without a board is busy: a scene change on its way, the map placing
    // itself or its marker walking, a reward flying in.
    static bool Busy();
    // A fingerprint of the open panels and the pending queue, to see one open or close.
    static std::string PanelFingerprint();
    // Scrolls the map to level N's page and taps its button; the reason when it cannot.
    static std::optional<std::string> TapMapLevel(int level);
    // Opens the stack panel named by its UIPanelType name; the reason when it cannot.
    static std::optional<std::string> OpenPanel(const std::string& name);
    // The state line of a run started at a scene: scene, gold and lives, then the level's or the
    // map's own fields.
    static std::string StateJson();

    // The buttons a press may reach now: the top panel's, else the open dialogs', the result
    // screen's and the scene's own.
    static std::vector<GameObject*> PressableRoots();
    // A button under the root with the object name or handler name, or nullptr.
    static Button* FindButton(GameObject* root, const std::string& name);
    // Whether the button would take a tap on its centre now.
    static bool TakesPress(Button* button);
    // The names of the buttons that take a press now.
    static std::vector<std::string> PressableNames();
};
