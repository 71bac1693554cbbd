/*
 * Runs the game in whole frames of fixed length, so its clock follows the frame count and not real
 * time. Step, Advance and AdvanceUntil all go through RunFrame, which shares the renderer, the
 * input pump and the quit flag through one Loop.
 */
#include "platform/runtime/Engine.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/runtime/Camera.h"
#include "platform/runtime/GameObjectRegistry.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Renderer.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Scenes.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Tween.h"

namespace {

struct Loop {
    Renderer* renderer = nullptr;
    std::function<bool()> pump;
    bool quit = false;
    std::vector<DrawItem> drawList;  // reused frame after frame
};

Loop& L() {
    // Never deleted, so it can still be used while other statics are torn down at exit.
    static Loop* loop = new Loop;
    return *loop;
}

// Marks the frame as running, so objects destroyed meanwhile stay in memory until its end, even
// when a routine or callback throws out of it.
struct FrameScope {
    FrameScope() { GameObject::Registry::Get().inFrame = true; }
    ~FrameScope() { GameObject::Registry::Get().inFrame = false; }
};

void RunFrame() {
    Loop& l = L();
    GameObject::Registry& objects = GameObject::Registry::Get();
    ++Time::frameCount;
    // Computed from the count instead of summed up, so rounding errors do not pile up.
    Time::time = Time::frameCount * Time::frameStep;
    Time::deltaTime = static_cast<float>(Time::frameStep);
    {
        FrameScope scope;
        // A quit request only sets the flag: this frame still runs to its end, and the caller has
        // to look at quitRequested.
        if (l.pump && !l.pump()) l.quit = true;
        Input::BeginFrame();
        objects.UpdateAll();
        RoutineRunner::ResumeDue();
        Tweens::Update(Time::deltaTime);
        if (l.renderer) {
            Renderer::Collect(l.drawList);
            l.renderer->Draw(l.drawList);
        }
    }
    // Memory is freed only here, after the loops above have let go of their object pointers.
    objects.Flush();
    Scenes::ApplyPending();
}

}  // namespace

void Engine::Step(int frames) {
    for (int i = 0; i < frames; ++i) RunFrame();
}

long Engine::FramesFor(double seconds) {
    // Written so that NaN fails the test too; a cast of a double beyond long's range is undefined.
    if (!(seconds > 0)) return 0;
    // The small allowance absorbs rounding: a quotient of 6.0000001 gives 6 frames, not 7, while
    // 6.6 still gives 7.
    const double frames = std::ceil(seconds / Time::frameStep - 1e-6);
    constexpr long most = std::numeric_limits<long>::max();
    return frames >= static_cast<double>(most) ? most : static_cast<long>(frames);
}

void Engine::Advance(double seconds) {
    for (long i = FramesFor(seconds); i > 0; --i) RunFrame();
}

bool Engine::AdvanceUntil(const std::function<bool()>& predicate, double maxSeconds) {
    // Tested before the first frame, so a predicate that already holds costs no game time.
    if (predicate()) return true;
    for (long i = FramesFor(maxSeconds); i > 0; --i) {
        RunFrame();
        if (predicate()) return true;
    }
    return false;
}

void Engine::Reset() {
    // Objects go first, so that routines and tweens their OnDestroy starts are cleared by the
    // calls below. The renderer and the pump stay set.
    GameObject::Registry::Get().DestroyRoots(true);
    RoutineRunner::Global().StopAll();
    Tweens::KillAll();
    Scenes::Reset();
    Input::Reset();
    Camera::main() = Camera{};
    Time::time = 0;
    Time::deltaTime = 0;
    Time::frameCount = 0;
    L().quit = false;
}

void Engine::SetRenderer(Renderer* renderer) {
    L().renderer = renderer;
}

Renderer* Engine::renderer() {
    return L().renderer;
}

void Engine::SetInputPump(std::function<bool()> pump) {
    L().pump = std::move(pump);
}

bool Engine::quitRequested() {
    return L().quit;
}

void Engine::RequestQuit() {
    L().quit = true;
}
