/*
 * Opens and closes dialogs by type. An open request becomes a queue entry holding the template
 * path and parameters, and a routine drains that queue, builds each object under the canvas and
 * records it in dicOpenUIs. Closing goes through the same map, which drops an entry when its
 * dialog reports the Closing state, or at once for an object without a BaseUI. A dialog's end can
 * lead to a follow-up dialog, chosen from flags in DataManager that are shared with the opening
 * code.
 */
#include "ui/UIManager.h"

#include <stdexcept>

#include "level/DataManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Prefabs.h"
#include "ui/UI.h"
#include "ui/UITemplates.h"

namespace {

// True only while bHaoPin is set and the stored score is 0, at level 11 or a multiple of 20: 40
// qualifies, 30 does not, and 0 also passes the remainder test.
bool AsksForRating() {
    const int level = DataManager::iSelectNowLv;
    return DataManager::bHaoPin && DataManager::GetDBKey("DB_Google_Score", 0) == 0 &&
           (level == 11 || level % 20 == 0);
}

std::string NotOpen(EnumUIType type) {
    return "dicOpenUIs TryGetValue Failure! _uiType :" + EnumUITypeName(type);
}

}  // namespace

void UIManager::Init() {
    dicOpenUIs.clear();
    stackOpenUIs.clear();
}

void UIManager::OpenUI(EnumUIType uiType, const UIParamList& uiObjParams) {
    if (DataManager::bLevelMoveing) return;
    // A pending challenge takes the place of PlayUI. Since uiType is then ChallengeUI, the rating
    // check below no longer applies, and bOpenChallengeOpen tells End to bring PlayUI back
    // afterwards.
    if (uiType == EnumUIType::PlayUI && DataManager::bOpenChallenge) {
        DataManager::bOpenChallengeOpen = true;
        DataManager::bOpenChallenge = false;
        uiType = EnumUIType::ChallengeUI;
    }
    if (uiType == EnumUIType::PlayUI && AsksForRating()) uiType = EnumUIType::RateUsUI;
    // ReadBuy passes even while another dialog holds the flag, but it still sets the flag itself.
    if (uiType != EnumUIType::ReadBuy && DataManager::bGameingOpenUI) return;
    DataManager::bGameingOpenUI = true;
    Queue(uiType, uiObjParams);
    RoutineRunner::Global().Start(AsyncLoadData(), "UIManager.AsyncLoadData");
}

// Unlike the single-type overload, this one neither tests nor sets bGameingOpenUI. Types with a
// live object are skipped, and the routine starts only if something was queued.
void UIManager::OpenUI(bool _isCloseOthers, const std::vector<EnumUIType>& _uiTypes,
                       const UIParamList& _uiParams) {
    if (_isCloseOthers) CloseUIAll();
    bool queued = false;
    for (EnumUIType type : _uiTypes) {
        auto open = dicOpenUIs.find(type);
        if (open != dicOpenUIs.end() && open->second) continue;
        Queue(type, _uiParams);
        queued = true;
    }
    if (queued) RoutineRunner::Global().Start(AsyncLoadData(), "UIManager.AsyncLoadData");
}

void UIManager::Queue(EnumUIType uiType, const UIParamList& params) {
    UIInfoData data;
    data.UIType = uiType;
    data.ScriptType = EnumUITypeName(uiType);
    data.Path = UIPathDefines::GetPrefabPathByType(uiType);
    data.UIParams = params;
    stackOpenUIs.push_back(std::move(data));
}

Routine UIManager::AsyncLoadData() {
    UITemplates::Register();
    // Takes from the back, so the last type queued is built first: A then B gives B, then A.
    // Nothing suspends inside the loop, so one run empties the queue.
    while (!stackOpenUIs.empty()) {
        UIInfoData data = std::move(stackOpenUIs.back());
        stackOpenUIs.pop_back();
        GameObject* object = data.Path.empty() || !Prefabs::Exists(data.Path)
                                 ? nullptr
                                 : Prefabs::Instantiate(data.Path, UI::CanvasTransform());
        if (!object) {
            // Nothing is shown, so nothing may keep the next dialog out.
            if (OpenUITypes().empty()) DataManager::bGameingOpenUI = false;
            continue;
        }
        // The in-level overlay lies under the panel stack; other dialogs draw above it.
        if (data.UIType != EnumUIType::GamePanelUI) UI::ShiftOrders(object, kDialogOrder);
        if (auto* ui = object->GetComponent<BaseUI>()) {
            ui->uiType = data.UIType;
            ui->SetUIWhenOpening(data.UIParams);
        }
        dicOpenUIs[data.UIType] = object;
    }
    co_return;
}

void UIManager::CloseUI(EnumUIType _uiType) {
    auto it = dicOpenUIs.find(_uiType);
    if (it == dicOpenUIs.end() || !it->second) {
        Log::Write(NotOpen(_uiType));
        if (it != dicOpenUIs.end()) dicOpenUIs.erase(it);
        return;
    }
    CloseUI(_uiType, it->second.get());
}

void UIManager::CloseUI(EnumUIType _uiType, GameObject* _uiObj) {
    if (!_uiObj) return;
    if (auto* ui = _uiObj->GetComponent<BaseUI>()) {
        // The handler is added before Release so that it is in place for the state change, and it
        // captures the type by value because it can outlive this call.
        ui->StateChanged.push_back([_uiType](BaseUI*, EnumObjectState newState, EnumObjectState) {
            if (newState == EnumObjectState::Closing) dicOpenUIs.erase(_uiType);
        });
        ui->Release();
    } else {
        GameObject::Destroy(_uiObj);
        dicOpenUIs.erase(_uiType);
    }
}

void UIManager::CloseUIAll() {
    // Works from a copy, because CloseUI can erase from dicOpenUIs and would invalidate an
    // iterator over it.
    std::vector<std::pair<EnumUIType, GameObject*>> open;
    for (const auto& [type, object] : dicOpenUIs)
        if (type != EnumUIType::LoadingSceneUI && object) open.emplace_back(type, object.get());
    for (const auto& [type, object] : open) CloseUI(type, object);
    // The loading overlay stays open, and so stays known.
    std::erase_if(dicOpenUIs,
                  [](const auto& entry) { return entry.first != EnumUIType::LoadingSceneUI; });
}

GameObject* UIManager::GetUIObject(EnumUIType _uiType) {
    auto it = dicOpenUIs.find(_uiType);
    if (it == dicOpenUIs.end() || !it->second) throw std::runtime_error(NotOpen(_uiType));
    return it->second.get();
}

void UIManager::PreloadUI(const std::vector<EnumUIType>& _uiTypes) {
    UITemplates::Register();
    for (EnumUIType type : _uiTypes) {
        const std::string path = UIPathDefines::GetPrefabPathByType(type);
        if (!path.empty() && !Prefabs::Exists(path)) Log::Write("template not found: " + path);
    }
}

std::vector<EnumUIType> UIManager::OpenUITypes() {
    std::vector<EnumUIType> types;
    for (const auto& [type, object] : dicOpenUIs)
        if (object) types.push_back(type);
    return types;
}

// At most one follow-up opens, and a pending return from a challenge wins over the others. OpenUI
// has already cleared bOpenChallenge by then, so PlayUI is not swapped for the challenge again
// unless that flag was set anew.
void BaseUIAnimation::End(EnumUIType type) {
    UIManager::CloseUI(type);
    if (DataManager::bOpenChallengeOpen) {
        DataManager::bOpenChallengeOpen = false;
        UIManager::OpenUI(EnumUIType::PlayUI);
    } else if (type == EnumUIType::PlayUI && DataManager::b_openGoolgeVideo) {
        UIManager::OpenUI(EnumUIType::GoogleVideoUI);
    } else if (type == EnumUIType::GoogleVideoUI && DataManager::bBuyLivesUI) {
        UIManager::OpenUI(EnumUIType::BuyLivesUI);
    }
}
