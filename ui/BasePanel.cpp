/*
 * Drives a panel through entering, being covered, coming back and closing, using tweens and one
 * coroutine. Each transition first calls StopMoves, so a move left over from the previous one
 * cannot fight the new one over localPosition. Closing runs OnExitBase, OnExitBase1 and hideMask
 * in that order, with a possible wait before each of the last two, and only hideMask destroys the
 * object.
 */
#include "ui/BasePanel.h"

#include <exception>

#include "platform/runtime/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Tween.h"
#include "ui/UI.h"

namespace {

float H() {
    return static_cast<float>(Screen::height);
}

}  // namespace

void BasePanel::SetInput(bool on) {
    canvasGroup.SetInteractable(gameObject, on);
}

void BasePanel::StopMoves() {
    // The waiting coroutine has to go as well as the running tweens: left alive, it would start
    // its drop in the middle of the next move. The kill reaches the sequences here because each
    // names gameObject as its target.
    if (moveRoutine_) gameObject->StopCoroutine(moveRoutine_);
    moveRoutine_ = 0;
    Tweens::Kill(gameObject);
}

void BasePanel::PlayDrop(std::function<void()> done) {
    // From H the panel falls to -30, rises to 13 and settles at 0: 0.23 + 0.12 + 0.11 = 0.46 s,
    // after which done runs.
    Tween drop = Tweens::Sequence()
                     .Append(Tweens::LocalMoveY(gameObject, -30, 0.23f).SetEase(Ease::OutQuad))
                     .Append(Tweens::LocalMoveY(gameObject, 13, 0.12f).SetEase(Ease::OutQuad))
                     .Append(Tweens::LocalMoveY(gameObject, 0, 0.11f).SetEase(Ease::OutQuad))
                     .SetTarget(gameObject);
    if (done) drop.OnComplete(std::move(done));
}

void BasePanel::OnEnterBase(UIPanelType type) {
    uiType = type;
    exiting_ = false;
    StopMoves();
    canvasGroup.alpha = 1;
    SetInput(true);
    gameObject->localPosition = {0, H(), 0};
    gameObject->SetActive(true);
    moveRoutine_ = StartCoroutine(OnEnter(), "BasePanel.OnEnter");
}

Routine BasePanel::OnEnter() {
    co_await WaitForSeconds(0.1);
    if (GetUIType() == UIType::STATIC)
        gameObject->localPosition = {0, 0, 0};
    else
        PlayDrop();
}

void BasePanel::OnPauseBase() {
    OnPause();
    StopMoves();
    SetInput(false);
    // Up 30, then off the bottom, 0.37 s in all. The panel stays alive at alpha 0 until
    // OnResumeBase sets alpha back to 1.
    Tweens::Sequence()
        .Append(Tweens::LocalMoveY(gameObject, 30, 0.12f).SetEase(Ease::OutQuad))
        .Append(Tweens::LocalMoveY(gameObject, -H(), 0.25f).SetEase(Ease::InQuad))
        .AppendCallback([this] { canvasGroup.alpha = 0; })
        .SetTarget(gameObject);
}

void BasePanel::OnResumeBase() {
    StopMoves();
    SetInput(true);
    canvasGroup.alpha = 1;
    gameObject->localPosition = {0, H(), 0};
    moveRoutine_ = StartCoroutine(newUI(), "BasePanel.newUI");
}

Routine BasePanel::newUI() {
    // OnResume comes about 0.92 s after OnResumeBase: this wait and then the 0.46 s drop. Input is
    // already on during that time.
    co_await WaitForSeconds(0.46);
    PlayDrop([this] { OnResume(); });
}

void BasePanel::OnExitBase(bool isShowExit, bool closeMsk) {
    exiting_ = true;
    StopMoves();
    // A panel that is not POP, or is closed without the move, goes straight to OnExitBase1 in the
    // same call.
    if (isShowExit && GetUIType() == UIType::POP) {
        Tweens::Sequence()
            .Append(Tweens::LocalMoveY(gameObject, 30, 0.1f).SetEase(Ease::OutQuad))
            .Append(Tweens::LocalMoveY(gameObject, -2 * H(), 0.25f).SetEase(Ease::InQuad))
            .AppendCallback([this, closeMsk] { OnExitBase1(closeMsk); })
            .SetTarget(gameObject);
    } else {
        OnExitBase1(closeMsk);
    }
}

void BasePanel::OnExitBase1(bool closeMsk) {
    // A panel that opened during the exit move keeps the mask.
    if (UI::GetUICount() > 0) closeMsk = false;
    GameObject* mask = UI::MaskTransform();
    if (closeMsk && mask && mask->activeSelf()) {
        // The panel waits on its own clock, so a panel opening meanwhile can take the mask back.
        Tweens::Fade(mask, 0, 0.15f).SetEase(Ease::OutSine);
        Tweens::Delay(0.15f, [this, closeMsk] { hideMask(closeMsk); }).SetTarget(gameObject);
    } else {
        hideMask(closeMsk);
    }
}

void BasePanel::hideMask(bool closeMsk) {
    if (closeMsk) UI::HideMask();
    SetInput(false);
    // OnExit runs before Destroy, so the derived panel can still use its object there.
    OnExit();
    GameObject::Destroy(gameObject);
}

void BasePanel::OnS_CloseButton() {
    UI::ClosePanel(true, false);
}

void BasePanel::Guarded(const std::function<void()>& setUp) {
    try {
        setUp();
    } catch (const std::exception& e) {
        Log::Write(std::string("UI error :") + e.what());
    }
}

void BasePanel::Update() {
    try {
        OnUpdate();
    } catch (const std::exception& e) {
        Log::Write(std::string("UI Update error :") + e.what());
    }
}
