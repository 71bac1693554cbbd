/*
 * Opens an SDL window, connects it to the engine and paces the frames run in it. Open has to
 * succeed before Run or RunFrames: it creates the window, the renderer and the canvas texture,
 * then registers this object with the engine, and the destructor undoes this in reverse. Input
 * comes in through PumpEvents, registered as the engine's input pump, and HandleEvent turns window
 * positions into canvas positions. Draw paints the items on the canvas texture and copies it
 * letterboxed to the window, but skips the work while the items equal the copies in shown_ and
 * redraw_ is not set.
 */
#include "platform/sdl/DesktopBackend.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/runtime/Audio.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"

namespace {

constexpr int kFramesPerSecond = 60;

// A window of the canvas's shape that fits the screen's usable height.
void InitialWindowSize(int& width, int& height) {
    height = Screen::height;
    SDL_Rect usable;
    // 1000 usable pixels allow a window at most 900 high. If the bounds cannot be read, the canvas
    // height stands.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        height = std::min(height, usable.h * 9 / 10);
    // Multiplying first keeps the ratio in whole numbers: a 720 by 1280 canvas at height 900 gives
    // width 506.
    width = height * Screen::width / Screen::height;
}

// The video drivers of the displays the environment names. Without SDL_VIDEODRIVER, SDL would
// try every driver and end on one that draws nowhere, leaving the game running in a window nobody
// sees; empty when no display is named.
std::string NamedDisplayDrivers() {
    // A variable that is set but empty counts as not set.
    auto named = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value && *value;
    };
    if (named("SDL_VIDEODRIVER")) return std::getenv("SDL_VIDEODRIVER");
    std::string drivers;
    if (named("DISPLAY")) drivers = "x11";
    // With both displays named the result is "x11,wayland", which SDL tries in that order.
    if (named("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

}  // namespace

DesktopBackend::DesktopBackend() = default;

DesktopBackend::~DesktopBackend() {
    // A renderer installed since then by someone else stays in place.
    if (Engine::renderer() == this) Engine::SetRenderer(nullptr);
    // The pump set by Open captures this object, so one that captures nothing must replace it
    // before the members go.
    Engine::SetInputPump([] { return true; });
    // Audio holds a plain pointer to the device and has to let go of it before the device is
    // destroyed.
    if (audio_) Audio::SetDevice(nullptr);
    audio_.reset();
    // The drawer was made on renderer_, so it goes before the renderer does.
    drawer_.reset();
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// On failure error_ is set and whatever was already made stays in its member for the destructor to
// release. Nothing is registered with the engine until the window, renderer and canvas exist.
// Missing sound is no failure.
bool DesktopBackend::Open(const std::string& title) {
    const std::string drivers = NamedDisplayDrivers();
    if (drivers.empty()) {
        error_ = "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    // SDL reads this hint while the video subsystem starts, so it must be set first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("there is no display to open the window on: ") + SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    int width, height;
    InitialWindowSize(width, height);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // SDL reads this hint when a texture is created, so it has to precede canvas_ to make the
    // scaled copy smooth.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    renderer_ = SDL_CreateRenderer(
        window_, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    // Without a hardware renderer, any renderer that can draw into a texture will do;
    // WaitForNextFrame then paces the frames without vsync.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (renderer_)
        canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    Screen::width, Screen::height);
    // Also catches a missing renderer, since canvas_ is then still null.
    if (!canvas_) {
        error_ = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    drawer_ = std::make_unique<CanvasDrawer>(renderer_);
    audio_ = std::make_unique<SdlAudioDevice>();
    Audio::SetDevice(audio_->open() ? audio_.get() : nullptr);
    Engine::SetRenderer(this);
    Engine::SetInputPump([this] { return PumpEvents(); });
    return true;
}

void DesktopBackend::Run() {
    nextFrame_ = SDL_GetPerformanceCounter();
    while (!Engine::quitRequested()) {
        Engine::Step();
        WaitForNextFrame();
    }
}

void DesktopBackend::RunFrames(int frames) {
    // 0 means that no frame has been paced yet. Later calls carry on with the same schedule, so
    // running frames in batches keeps an even pace.
    if (nextFrame_ == 0) nextFrame_ = SDL_GetPerformanceCounter();
    for (int i = 0; i < frames && !Engine::quitRequested(); ++i) {
        Engine::Step();
        WaitForNextFrame();
    }
}

// Vsync paces most screens; the cap keeps game time at 60 frames a second on faster ones and
// when vsync is off. A frame that comes late is not made up for.
void DesktopBackend::WaitForNextFrame() {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    // Deadlines are spaced from the last deadline, not from now, so small delays do not add up. At
    // speed 2 a slot lasts about 8.3 ms instead of 16.7. speed divides here and has to stay above
    // 0.
    nextFrame_ += static_cast<Uint64>(static_cast<double>(frequency) / (kFramesPerSecond * speed));
    Uint64 now = SDL_GetPerformanceCounter();
    if (now >= nextFrame_) {
        // A lag of up to a tenth of a second stays in the schedule and shortens the next waits.
        // After a longer one the schedule restarts from now, so the game does not race through the
        // lost time.
        if (now - nextFrame_ > frequency / 10) nextFrame_ = now;
        return;
    }
    // Sleeping the whole wait rather than spinning its last millisecond: a game at rest uses
    // next to no processor, and the kernel's timers wake it well within a frame's slack.
    const Uint64 ns = (nextFrame_ - now) * 1000000000 / frequency;
    std::this_thread::sleep_for(std::chrono::nanoseconds(ns));
}

bool DesktopBackend::SameAsShown(const std::vector<DrawItem>& items) const {
    if (items.size() != shown_.size()) return false;
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& a = items[i];
        const Shown& b = shown_[i];
        if (a.center != b.item.center || a.scale != b.item.scale || a.rotation != b.item.rotation ||
            a.layer != b.item.layer || a.order != b.item.order || a.serial != b.item.serial ||
            a.clipped != b.item.clipped || a.clipMin != b.item.clipMin ||
            a.clipMax != b.item.clipMax)
            return false;
        // The first test compares presence, so the contents are read only when both sides have a
        // visual.
        if (!a.sprite != !b.sprite || (a.sprite && *a.sprite != *b.sprite)) return false;
        if (!a.text != !b.text || (a.text && *a.text != *b.text)) return false;
    }
    return true;
}

// Copies the visuals by value, because the game may change them in place; comparing the items' own
// references would then miss the change.
void DesktopBackend::KeepShown(const std::vector<DrawItem>& items) {
    shown_.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        shown_[i].item = items[i];
        // Slots are reused between frames, so a visual left by an earlier item has to be cleared.
        shown_[i].sprite.reset();
        shown_[i].text.reset();
        if (items[i].sprite) shown_[i].sprite = *items[i].sprite;
        if (items[i].text) shown_[i].text = *items[i].text;
    }
}

void DesktopBackend::Draw(const std::vector<DrawItem>& items) {
    if (!redraw_ && SameAsShown(items)) return;
    redraw_ = false;
    KeepShown(items);
    SDL_SetRenderTarget(renderer_, canvas_);
    drawer_->Draw(items);
    // A null target is the window itself. Clearing it to black paints the bars around the canvas.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int outputWidth, outputHeight;
    // The output size is in real pixels, which can exceed the window size on high-density screens.
    // ToCanvas uses the window size instead, the unit of mouse events.
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    Letterbox box = Letterbox::Fit(outputWidth, outputHeight, Screen::width, Screen::height);
    SDL_FRect dst{box.x, box.y, box.width, box.height};
    SDL_RenderCopyF(renderer_, canvas_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

// A 720 by 1280 canvas in a 1080 by 1280 window has bars 180 wide, so window point (280, 640) is
// canvas point (100, 640).
Letterbox::CanvasPoint DesktopBackend::ToCanvas(float windowX, float windowY) const {
    int width, height;
    SDL_GetWindowSize(window_, &width, &height);
    return Letterbox::Fit(width, height, Screen::width, Screen::height)
        .ToCanvas(windowX, windowY, Screen::width, Screen::height);
}

bool DesktopBackend::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            Engine::RequestQuit();
            return false;
        }
        // Window events pass even when input is off, since redrawing and the minimised state
        // depend on them.
        if (takesInput || event.type == SDL_WINDOWEVENT) HandleEvent(event);
    }
    if (afterPump) afterPump();
    return true;
}

// Mouse and touch drive the same pointer. Touch also arrives as synthetic mouse events, which
// are skipped; only the first finger down counts. A press in the bars beside the canvas is
// ignored, while a drag that leaves the canvas keeps going along its edge.
void DesktopBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            auto p = ToCanvas(event.button.x, event.button.y);
            // A press that comes while the pointer is already down is dropped, so PointerDown and
            // PointerUp stay paired.
            if (!p.inside || pointerDown_) break;
            pointerDown_ = true;
            Input::PointerDown(p.position.x, p.position.y);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
            auto p = ToCanvas(event.motion.x, event.motion.y);
            Input::PointerMove(p.position.x, p.position.y);
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !pointerDown_ || fingerDown_)
                break;
            auto p = ToCanvas(event.button.x, event.button.y);
            // The release counts even outside the canvas, at the nearest edge; otherwise the press
            // would never end.
            pointerDown_ = false;
            Input::PointerUp(p.position.x, p.position.y);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int width, height;
            SDL_GetWindowSize(window_, &width, &height);
            // Finger positions are fractions of the window: 0.5 in a window 1080 wide is 540.
            auto p = ToCanvas(event.tfinger.x * width, event.tfinger.y * height);
            if (event.type == SDL_FINGERDOWN) {
                if (pointerDown_ || !p.inside) break;
                pointerDown_ = fingerDown_ = true;
                finger_ = event.tfinger.fingerId;
                Input::PointerDown(p.position.x, p.position.y);
            } else if (fingerDown_ && event.tfinger.fingerId == finger_) {
                if (event.type == SDL_FINGERMOTION) {
                    Input::PointerMove(p.position.x, p.position.y);
                } else {
                    pointerDown_ = fingerDown_ = false;
                    Input::PointerUp(p.position.x, p.position.y);
                }
            }
            break;
        }
        case SDL_WINDOWEVENT:
            // A press that loses the window (a system dialog, a switch of window) ends there.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pointerDown_) {
                // The event carries no position, so the press ends at the last known one. With
                // both flags cleared, the real release that follows is ignored.
                pointerDown_ = fingerDown_ = false;
                Input::PointerUp(Input::mousePosition.x, Input::mousePosition.y);
            }
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                redraw_ = true;
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) minimised_ = true;
            // A window also reports being restored when it leaves the maximised state; minimised_
            // keeps that from counting as a return.
            if (event.window.event == SDL_WINDOWEVENT_RESTORED && minimised_) {
                minimised_ = false;
                Input::ApplicationResume();
            }
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Input::ApplicationResume();
            break;
        case SDL_MOUSEWHEEL:
            Input::Wheel(event.wheel.preciseY);
            break;
        case SDL_KEYDOWN:
            // A held page key keeps paging.
            if (event.key.keysym.sym == SDLK_PAGEUP || event.key.keysym.sym == SDLK_PAGEDOWN) {
                Input::PageKey(event.key.keysym.sym == SDLK_PAGEUP ? 1 : -1);
                break;
            }
            // Holding a back key sends one BackKey, not a stream of them.
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_f ||
                event.key.keysym.sym == SDLK_AC_BACK)
                Input::BackKey();
            break;
        default:
            break;
    }
}
