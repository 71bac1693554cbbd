#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/canvas/CanvasDrawer.h"
#include "platform/runtime/Renderer.h"

// Draws the frame into memory with SDL's software renderer, with the same drawing code as the
// window, and saves it as PNG. Needs no display.
class HeadlessRenderer final : public Renderer {
  public:
    HeadlessRenderer();
    ~HeadlessRenderer() override;
    HeadlessRenderer(const HeadlessRenderer&) = delete;
    HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

    void Draw(const std::vector<DrawItem>& items) override;
    // Writes the last drawn frame; false with error() set when the file cannot be written.
    bool SavePng(const std::string& file);
    const std::string& error() const { return error_; }

    // The canvas (Screen::width x Screen::height, ARGB8888) as last drawn.
    SDL_Surface* surface() const { return surface_; }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<CanvasDrawer> drawer_;
    std::string error_;
};
