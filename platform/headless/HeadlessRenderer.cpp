/*
 * Renders frames into a surface in memory and saves that surface as PNG. Draw has the drawer fill
 * the surface; SavePng encodes the pixels into a string, then hands the whole string to one file
 * write. If set-up fails there is no drawer, so Draw does nothing and error_ holds the reason.
 */
#include "platform/headless/HeadlessRenderer.h"

#include <SDL_image.h>

#include "platform/runtime/Camera.h"
#include "platform/runtime/FileText.h"

namespace {

// A write-only stream into a string, so the picture is written by the one file write that
// reports a full disk and does not block on a FIFO.
size_t SDLCALL AppendBytes(SDL_RWops* stream, const void* bytes, size_t size, size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)
        ->append(static_cast<const char*>(bytes), size * count);
    // SDL expects the number of objects written, not bytes; less than `count` would mean a failed
    // write.
    return count;
}

Sint64 SDLCALL NoSeek(SDL_RWops*, Sint64, int) {
    return -1;
}

int SDLCALL CloseStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

std::optional<std::string> EncodePng(SDL_Surface* surface) {
    std::string png;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return std::nullopt;
    stream->write = AppendBytes;
    stream->seek = NoSeek;
    stream->close = CloseStream;
    stream->hidden.unknown.data1 = &png;
    // The 1 makes SDL_image close the stream, which runs CloseStream, so it is not freed here.
    if (IMG_SavePNG_RW(surface, stream, 1) != 0) return std::nullopt;
    return png;
}

}  // namespace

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
    // Reverse order of construction: the drawer uses the renderer, which draws into the surface.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessRenderer::Draw(const std::vector<DrawItem>& items) {
    if (!drawer_) return;
    drawer_->Draw(items);
    // SDL may batch draw calls; without the flush the surface, which is read directly, could miss
    // some.
    SDL_RenderFlush(renderer_);
}

bool HeadlessRenderer::SavePng(const std::string& file) {
    if (!surface_) return false;
    std::optional<std::string> png = EncodePng(surface_);
    if (!png) {
        error_ = "cannot make the picture: " + std::string(IMG_GetError());
        return false;
    }
    std::string problem;
    if (FileText::Write(file, *png, problem)) return true;
    error_ = "cannot write " + file + ": " + problem;
    return false;
}
