/*
 * Runs a dialog from waking to closing: each state change is passed to the listeners, OnUpdate
 * runs only in Ready, and the dialog's type picks how it opens and closes. SetUIWhenOpening takes
 * the parameters at once but loads data a frame later, and only that step leads to Ready. CloseUI
 * always hands the type to BaseUIAnimation::End, at once or after an animation, while Release
 * destroys the object without it. Start raises the shared DataManager flag for an open dialog;
 * both closing routes clear it.
 */
#include "ui/BaseUI.h"

#include "level/DataManager.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Tween.h"
#include "profile/SoundController.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

bool IsCentreDialog(EnumUIType type) {
    return type == EnumUIType::ReadyGoUI || type == EnumUIType::ReadyWinUI ||
           type == EnumUIType::TipWinUI;
}

void ClearOpenFlags() {
    DataManager::bGameingOpenUI = false;
    DataManager::OpenUILive_Money = false;
}

}  // namespace

void BaseUI::SetState(EnumObjectState newState) {
    // The base OnAwake already sets Loading, so a SetUI that follows it raises nothing here.
    if (newState == state) return;
    const EnumObjectState old = state;
    state = newState;
    // A listener may unsubscribe others; go over a copy.
    const auto listeners = StateChanged;
    for (const auto& listener : listeners) listener(this, newState, old);
}

void BaseUI::Awake() {
    SetState(EnumObjectState::Initial);
    OnAwake();
}

void BaseUI::OnAwake() {
    SetState(EnumObjectState::Loading);
    OnPlayOpenUIAudio();
}

void BaseUI::SetUI(const UIParamList& params) {
    SetState(EnumObjectState::Loading);
    SetUIparam(params);
}

void BaseUI::SetUIWhenOpening(const UIParamList& params) {
    SetUI(params);
    StartCoroutine(AsyncOnLoadData(), "BaseUI.AsyncOnLoadData");
}

Routine BaseUI::AsyncOnLoadData() {
    co_await NextFrame();
    // The state may have moved on during the frame. After a Release it is Closing, and going on
    // would load data and overwrite Closing with Ready.
    if (state != EnumObjectState::Loading) co_return;
    OnLoadData();
    SetState(EnumObjectState::Ready);
}

void BaseUI::Start() {
    DataManager::bGameingOpenUI = true;
    PlayOpenAnimation();
    OnStart();
}

void BaseUI::Update() {
    if (state == EnumObjectState::Ready) OnUpdate(Time::deltaTime);
}

GameObject* BaseUI::Panel() const {
    return gameObject->Find("Panel");
}

void BaseUI::PlayOpenAnimation() {
    const EnumUIType type = GetUIType();
    // WinUI, LoseBuyStepUI and UnlookUI get no opening animation here. LoseBuyStepUI still slides
    // out on closing, since CloseUI has no branch for it.
    if (IsCentreDialog(type)) {
        SoundController::playNow("ui_infoboard_in");
        PlayCentreOpen();
    } else if (type != EnumUIType::WinUI && type != EnumUIType::LoseBuyStepUI &&
               type != EnumUIType::UnlookUI) {
        PlayStandardOpen();
    }
}

void BaseUI::PlayStandardOpen() {
    GameObject* panel = Panel();
    if (!panel) return;
    // Held above the screen for the first hundredth of a second, then dropped in.
    panel->localPosition = {0, 1500, 0};
    Tweens::Sequence()
        .AppendInterval(0.01f)
        .Append(Tweens::LocalMoveY(panel, -50, 0.2f).SetEase(Ease::OutSine))
        .Append(Tweens::LocalMoveY(panel, 0, 0.1f).SetEase(Ease::InSine))
        .SetTarget(panel);
}

void BaseUI::PlayStandardClose(EnumUIType type) {
    GameObject* panel = Panel();
    if (!panel) {
        // With nothing to animate, the follow-up has to be called directly or it would not run.
        BaseUIAnimation::End(type);
        return;
    }
    // An opening slide may still be running on the panel and would pull its y against the closing
    // one.
    Tweens::Kill(panel);
    // A small lift to 50, then a drop to -1500, 0.3 seconds in all. The callback holds only the
    // type, so it doesn't depend on the dialog object.
    Tweens::Sequence()
        .Append(Tweens::LocalMoveY(panel, 50, 0.1f).SetEase(Ease::OutSine))
        .Append(Tweens::LocalMoveY(panel, -1500, 0.2f).SetEase(Ease::InSine))
        .AppendCallback([type] { BaseUIAnimation::End(type); })
        .SetTarget(panel);
}

// The notices in the middle of the board pop up from nothing and shrink away.
void BaseUI::PlayCentreOpen() {
    GameObject* panel = Panel();
    if (!panel) return;
    panel->localPosition = {0, 0, 0};
    panel->localScale = {0, 0, 1};
    // OutBack overshoots full size a little before settling at 1.
    Tweens::Scale(panel, 1, 0.3f).SetEase(Ease::OutBack);
}

void BaseUI::PlayCentreClose(EnumUIType type) {
    GameObject* panel = Panel();
    if (!panel) {
        BaseUIAnimation::End(type);
        return;
    }
    Tweens::Kill(panel);
    Tweens::Scale(panel, 0, 0.2f).SetEase(Ease::InBack).OnComplete([type] {
        BaseUIAnimation::End(type);
    });
}

void BaseUI::CloseUI(bool bCloseAll) {
    (void)bCloseAll;
    // The flags drop as soon as closing starts, not when the animation ends.
    ClearOpenFlags();
    const EnumUIType type = GetUIType();
    if (IsCentreDialog(type)) {
        SoundController::playNow("ui_infoboard_out");
        PlayCentreClose(type);
    } else if (type == EnumUIType::WinUI) {
        BaseUIAnimation::End(type);
    } else if (type == EnumUIType::UnlookUI) {
        UI::OpenPanel(UIPanelType::Unlook);
        BaseUIAnimation::End(type);
    } else {
        PlayStandardClose(type);
    }
}

void BaseUI::Release() {
    // Cleared here as well as in OnRelease, so an override that skips the base version still
    // leaves the flags down.
    ClearOpenFlags();
    SetState(EnumObjectState::Closing);
    GameObject::Destroy(gameObject);
    OnRelease();
}

void BaseUI::OnRelease() {
    OnPlayCloseUIAudio();
    ClearOpenFlags();
}
