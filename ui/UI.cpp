/*
 * Keeps the open panels as a stack on one canvas, with a shared mask beneath them. OpenPanel
 * pauses the top panel, gets the new one from GetPanel, enters it and pushes it; ClosePanel pops
 * the top and then resumes the one below or opens the next type waiting in listType. GetPanel
 * builds a panel from the template path listed in a JSON resource and keeps it in panelDict for
 * reuse. Exceptions in opening or closing end in Fail, which closes the top panel and writes a log
 * line.
 */
#include "ui/UI.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "level/DataError.h"
#include "level/JsonText.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Prefabs.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Tween.h"
#include "ui/BasePanel.h"
#include "ui/UITemplates.h"

namespace {

const char* kPanelResource = "UIPanelType";

// The canvas works in screen pixels: one local unit is one pixel of the 720 x 1280 screen.
GameObject* MakeCanvas() {
    GameObject* canvas = GameObject::Create("Canvas");
    Camera::main().PlaceScreenCanvas(canvas);
    return canvas;
}

GameObject* MakeMask(GameObject* canvas) {
    GameObject* mask = GameObject::Create("Mask", canvas);
    mask->sprite = SpriteVisual{};
    mask->sprite->path = "Img/ui/mask";
    mask->sprite->size = {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    mask->sortingOrder = UI::kMaskOrder;
    // The mask takes the touches that would reach the screen beneath the panels.
    mask->touch = TouchArea{mask->sprite->size, {0, 0}, true};
    // Starts hidden; ShowMask turns it on with the first panel.
    mask->SetActive(false);
    return mask;
}

// Panels destroyed under the stack (a scene left without ClearUI) are no longer on it.
std::vector<Ref<BasePanel>>& Stack() {
    // Created on first use. Callers that index or count go through here, so they see only panels
    // that still exist.
    if (!UI::panelStack) UI::panelStack.emplace();
    std::erase_if(*UI::panelStack, [](const Ref<BasePanel>& panel) { return !panel; });
    return *UI::panelStack;
}

// A mask that is still fading out after the last close fades back in from where it is.
void ShowMask(GameObject* mask) {
    if (mask->activeSelf() && mask->sprite->color.a >= 1) return;
    Tweens::Kill(mask);
    // A hidden mask starts from fully transparent, so that it fades in instead of appearing at
    // once.
    if (!mask->activeSelf()) mask->sprite->color.a = 0;
    mask->SetActive(true);
    Tweens::Fade(mask, 1, 0.2f).SetEase(Ease::InSine);
}

}  // namespace

// Errors in the whole document give an empty map, while a bad entry is logged and skipped and the
// others still count. If a type is listed twice, the later path wins.
std::map<UIPanelType, std::string> UI::ReadPanelPaths(const std::string& text) {
    std::map<UIPanelType, std::string> paths;
    nlohmann::ordered_json doc;
    try {
        doc = JsonText::Parse(text, kPanelResource);
    } catch (const DataError& e) {
        Log::Write(std::string(e.what()) + "; no panel can open");
        return paths;
    }
    if (!doc.is_object() || !doc.contains("infoList") || !doc["infoList"].is_array()) {
        Log::Write(std::string(kPanelResource) +
                   ": not a JSON object with an \"infoList\" array; no panel can open");
        return paths;
    }
    int index = 0;
    for (const auto& entry : doc["infoList"]) {
        // The index advances for skipped entries too, so the logged position matches the place in
        // the file.
        const std::string where =
            std::string(kPanelResource) + ": infoList[" + std::to_string(index++) + "]: ";
        if (!entry.is_object() || !entry.contains("panelTypeString") ||
            !entry["panelTypeString"].is_string() || !entry.contains("path") ||
            !entry["path"].is_string()) {
            Log::Write(where + "needs the texts \"panelTypeString\" and \"path\"");
            continue;
        }
        UIPanelInfo info;
        info.panelTypeString = entry["panelTypeString"].get<std::string>();
        info.path = entry["path"].get<std::string>();
        auto type = ParseUIPanelType(info.panelTypeString);
        if (!type) {
            Log::Write(where + "unknown panel type \"" + info.panelTypeString + "\"");
            continue;
        }
        info.panelType = *type;
        paths[info.panelType] = info.path;
    }
    return paths;
}

// Moves the whole subtree by the same amount, which keeps the layers within a panel in their
// order.
void UI::ShiftOrders(GameObject* object, int by) {
    object->sortingOrder += by;
    for (GameObject* child : object->children()) ShiftOrders(child, by);
}

GameObject* UI::CanvasTransform() {
    // The reference turns empty when the canvas is destroyed, for example with its scene; the
    // canvas is then looked up or made anew.
    if (!canvasTransform) {
        GameObject* found = GameObject::FindPath("Canvas");
        canvasTransform = found ? found : MakeCanvas();
    }
    return canvasTransform.get();
}

GameObject* UI::MaskTransform() {
    if (!maskTransform) {
        GameObject* canvas = CanvasTransform();
        GameObject* found = canvas->Find("Mask");
        maskTransform = found ? found : MakeMask(canvas);
    }
    return maskTransform.get();
}

void UI::HideMask() {
    // The mask stays as long as a panel is open. It is taken from the stored reference, so hiding
    // never creates one.
    if (GetUICount() > 0) return;
    if (GameObject* mask = maskTransform.get()) {
        Tweens::Kill(mask);
        mask->SetActive(false);
    }
}

void UI::LoadPanelPaths() {
    UITemplates::Register();
    // The text is read only while the dictionary is empty, so after a failed read the next call
    // tries again.
    if (panelPathDict.empty()) {
        if (auto text = Resources::LoadText(kPanelResource)) panelPathDict = ReadPanelPaths(*text);
    }
}

// Makes the same checks as GetPanel for class, path and template, but answers false where that
// throws, and builds nothing.
bool UI::CanOpen(UIPanelType panelType) {
    if (!HasPanelClass(panelType)) return false;
    LoadPanelPaths();
    auto path = panelPathDict.find(panelType);
    return path != panelPathDict.end() && Prefabs::Exists(path->second);
}

BasePanel* UI::GetPanel(UIPanelType panelType) {
    auto known = panelDict.find(panelType);
    // A panel built before is reused as long as its object lives; a dead entry falls through and
    // is replaced below.
    if (known != panelDict.end() && known->second) return known->second.get();

    const std::string name = UIPanelTypeName(panelType);
    if (!HasPanelClass(panelType)) throw std::runtime_error("the panel " + name + " has no class");
    LoadPanelPaths();
    auto path = panelPathDict.find(panelType);
    if (path == panelPathDict.end())
        throw std::runtime_error("the panel " + name + " has no template path in " +
                                 kPanelResource);
    // A missing template is told once, by the failed open.
    if (!Prefabs::Exists(path->second))
        throw std::runtime_error("the template " + path->second + " does not exist");
    GameObject* object = Prefabs::Instantiate(path->second, CanvasTransform());
    auto* panel = object->GetComponent<BasePanel>();
    if (!panel) {
        GameObject::Destroy(object);
        throw std::runtime_error("the template " + path->second + " is not a panel");
    }
    // The new panel is not on the stack yet, so the count is the number of panels below it: the
    // first is raised by kPanelOrder alone, the third by two steps more.
    UI::ShiftOrders(object, kPanelOrder + kPanelOrderStep * GetUICount());
    panelDict[panelType] = panel;
    return panel;
}

void UI::OpenPanel(UIPanelType panelType, const std::vector<UIPanelType>* list) {
    try {
        std::vector<Ref<BasePanel>>& stack = Stack();
        if (GameObject* mask = MaskTransform()) ShowMask(mask);
        if (!stack.empty()) {
            BasePanel* top = stack.back().get();
            // Opening the type that is already on top changes nothing on the stack, and a list
            // passed along is not queued.
            if (top->GetUIPanelType() == panelType) return;
            top->OnPauseBase();
        }
        BasePanel* panel = GetPanel(panelType);
        panel->OnEnterBase(panelType);
        if (list) listType.insert(listType.end(), list->begin(), list->end());
        // Pushed only after it was built and entered, so a panel that throws on the way never gets
        // onto the stack.
        stack.push_back(panel);
    } catch (const std::exception& e) {
        Fail("OpenPanel error :", e.what());
    }
}

void UI::ClosePanel(bool isShowExit, bool clearAllUI) {
    try {
        std::vector<Ref<BasePanel>>& stack = Stack();
        if (stack.empty()) return;
        BasePanel* top = stack.back().get();
        // Popped before its exit runs, so code called from there already sees the panel beneath as
        // the top.
        stack.pop_back();
        // The mask may go only if no panel is left and none is waiting; otherwise it would flicker
        // between two panels.
        const bool closeMsk = stack.empty() && listType.empty();
        top->OnExitBase(isShowExit, closeMsk);
        // With clearAllUI the panel beneath is not resumed and the queue is not opened.
        if (clearAllUI) return;
        if (!stack.empty()) {
            stack.back()->OnResumeBase();
            return;
        }
        if (!listType.empty()) {
            // Taken off the queue first, so a pending panel that fails to open is not retried.
            UIPanelType next = listType.front();
            listType.erase(listType.begin());
            OpenPanel(next);
        }
    } catch (const std::exception& e) {
        Fail("ClosePanel error :", e.what());
    }
}

void UI::Fail(const char* what, const std::string& error) {
    // ClosePanel reports its own errors here, so without this flag a close that keeps failing
    // would recurse. A nested call only tries to hide the mask and logs.
    static bool unwinding = false;
    if (!unwinding) {
        unwinding = true;
        ClosePanel(true, false);
        unwinding = false;
    }
    HideMask();
    Log::Write(what + error);
}

// Forgets the open and waiting panels without running their exit or destroying them; the built
// panels stay in panelDict.
void UI::ClearUI() {
    if (panelStack) panelStack->clear();
    listType.clear();
}

int UI::GetUICount() {
    return panelStack ? static_cast<int>(Stack().size()) : 0;
}

std::vector<UIPanelType>& UI::GetListUIType() {
    return listType;
}

BasePanel* UI::TopPanel() {
    // GetUICount drops dead panels first, so the last entry is a live one.
    return GetUICount() > 0 ? panelStack->back().get() : nullptr;
}

// Listed from the bottom of the stack to the top.
std::vector<UIPanelType> UI::OpenPanelTypes() {
    std::vector<UIPanelType> types;
    if (panelStack)
        for (const Ref<BasePanel>& panel : Stack()) types.push_back(panel->GetUIPanelType());
    return types;
}
