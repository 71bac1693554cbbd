#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/canvas/CanvasDrawer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Renderer.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlAudioDevice.h"

// The desktop: a resizable window showing the portrait canvas letterboxed, the mouse and touch
// as the one pointer, Escape and F as the back key, sound through SDL_mixer. It installs itself
// as the engine's renderer, input pump and audio device, and runs the frame loop at 60 frames
// per second until the window closes.
class DesktopBackend final : public Renderer {
  public:
    DesktopBackend();
    ~DesktopBackend() override;
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    // Opens the window; false (with error() saying why) when there is no display.
    bool Open(const std::string& title);
    const std::string& error() const { return error_; }

    // Runs frames until the window is closed or the game asks to quit.
    void Run();
    // Runs up to `frames` frames at the window's pace (fewer when the window closes).
    void RunFrames(int frames);

    void Draw(const std::vector<DrawItem>& items) override;

    // Game frames a second, as a share of the normal 60 (a replay played faster or slower).
    float speed = 1;
    // False: the player's pointer and keys are not passed to the game (a replay plays its own).
    bool takesInput = true;
    // Called at each frame's start after the window's events: a replay queues its input here.
    std::function<void()> afterPump;

  private:
    bool PumpEvents();
    void HandleEvent(const SDL_Event& event);
    Letterbox::CanvasPoint ToCanvas(float windowX, float windowY) const;
    void WaitForNextFrame();
    // The frame shows what the last one drawn showed: it need not be drawn again.
    bool SameAsShown(const std::vector<DrawItem>& items) const;
    void KeepShown(const std::vector<DrawItem>& items);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* canvas_ = nullptr;
    std::unique_ptr<CanvasDrawer> drawer_;
    std::unique_ptr<SdlAudioDevice> audio_;
    std::string error_;
    bool videoStarted_ = false;
    bool pointerDown_ = false;
    // The window was minimised: showing it again is a return from the background.
    bool minimised_ = false;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    // What the window shows, the visuals copied, so that a frame at rest costs no drawing; and
    // whether the window must be drawn anyway (shown again, resized).
    struct Shown {
        DrawItem item;
        std::optional<SpriteVisual> sprite;
        std::optional<TextVisual> text;
    };
    std::vector<Shown> shown_;
    bool redraw_ = true;
    Uint64 nextFrame_ = 0;
};
