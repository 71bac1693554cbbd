/*
 * Draws frames through CanvasDrawer into a surface in memory. If construction fails, drawer_ stays
 * empty and Draw does nothing.
 */
#include "platform/headless/HeadlessRenderer.h"

#include <SDL_image.h>

#include "platform/runtime/Camera.h"

HeadlessRenderer::HeadlessRenderer() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, Screen::width, Screen::height, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_)
        drawer_ = std::make_unique<CanvasDrawer>(renderer_);
    else
        error_ = std::string("no offscreen renderer: ") + SDL_GetError();
}

HeadlessRenderer::~HeadlessRenderer() {
    // Torn down in reverse order: the drawer uses the renderer, which draws into the surface.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessRenderer::Draw(const std::vector<DrawItem>& items) {
    if (!drawer_) return;
    drawer_->Draw(items);
    // SDL may batch draw calls; without the flush the surface could lack some when it is read.
    SDL_RenderFlush(renderer_);
}

bool HeadlessRenderer::SavePng(const std::string& file) {
    if (!surface_) return false;
    if (IMG_SavePNG(surface_, file.c_str()) != 0) {
        error_ = "cannot write " + file + ": " + IMG_GetError();
        return false;
    }
    return true;
}
