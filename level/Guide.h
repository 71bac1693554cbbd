#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "level/GuideScript.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/StaticInstance.h"

// The tutorial controller of a level scene: runs the lesson of a level whose file turns it on,
// a step at a time from the level's tutorial script. A step darkens the screen, lifts marked
// cells and a HUD item above the mask, explains in a text box, offers Next (or DONE) and skip
// buttons, and may hand the board to the player for the one swap it marks, which advances the
// lesson. What it needs of the board and the HUD is handed to it in `board` by the game scene.
class Guide final : public Behaviour {
  public:
    static inline Guide* action = nullptr;

    // What the lesson does to the board and the HUD, filled by the game scene.
    struct BoardHooks {
        // One board tick and one match pass; true when the board is idle afterwards.
        std::function<bool()> SettleTick;
        // Lifts the cells marked 1 or more above the mask, or puts them back.
        std::function<void(bool lift)> LiftCells;
        // The board's own mask, shown while a step controls the board.
        std::function<void(bool show)> ShowBoardMask;
        // The hand dragging between the two cells marked 2; nullptr unless exactly two are.
        std::function<GameObject*()> MakeHand;
        // Lifts the HUD item named by a step's "SpecialUI", or puts it back.
        std::function<void(const std::string& item, bool lift)> LiftHud;
        // Opens the tutorial hint panel.
        std::function<void()> OpenHint;
        // A panel stands over the level.
        std::function<bool()> PanelOpen;
    };
    static inline BoardHooks board;

    // A lesson is running; cleared by every level load.
    static inline bool isOpenGuide = false;
    // The next step to load, from 1; 100 or more: the lesson is over.
    static inline int iSetp = 1;
    // The step being shown.
    static inline int isguideCandyContr = 0;
    static inline std::string BtnText;
    static inline std::string sText;
    static inline int sTextX = 0;
    static inline int sTextY = 0;
    static inline std::string SpecialUI;
    // Cell marks of the step, [row][column] with row 0 the bottom row; "2" marks the asked swap.
    static inline std::vector<std::vector<std::string>> GuideObj;
    // The step waits for a tap on the panda.
    static inline bool ClickPanda = false;
    // The panda step has been shown.
    static inline bool _PANDASKILL = false;
    // Advance routines under way; a step waits for the player when none is.
    static inline int iAdvancing = 0;
    // The next step waits for the hint panel (due or open) to close: the player closes it.
    static inline bool bHeldByPanel = false;

    // The tutorial layer's template, and the layer while the lesson runs.
    std::string GuideUIObj = "Prefabs/UI/GuideUI";
    Ref<GameObject> _GuideUI;

    void Update() override;

    void StartGuide();
    // The tutorial hint panel, 0.1 s after the call.
    void StartGuide2();
    Routine NextGuide();
    // Loads step iSetp of the script; false when the script cannot be read, which ends the lesson.
    bool InitData();
    void CloseGuide();
    // The tap on the panda that the panda step waits for.
    void ActionNext();
    bool GET_PANDASKILL() const { return _PANDASKILL; }
    void SET_PANDASKILL() { _PANDASKILL = true; }

    // The step on screen (iSetp - 1) while a lesson runs, 0 otherwise.
    static int ShownStep();
    // The two cells of the asked swap, [row, column] each, while the step controls the board and
    // marks exactly two; empty otherwise.
    static std::vector<std::pair<int, int>> MarkedSwap();
    // A step is on screen and waits for the player.
    static bool Waiting();

  private:
    StaticInstance<Guide> instance_{action, this, "Guide"};
    std::optional<GuideScript> script_;
    bool scriptRead_ = false;
    // StartGuide2 has been called and its panel has not opened yet.
    bool hintDue_ = false;

    Routine OpenHintLater();
    void StoreStep(const GuideStep& step);
};
