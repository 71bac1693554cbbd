#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/canvas/FontLibrary.h"
#include "platform/runtime/Renderer.h"

// Draws the frame's items onto the canvas (Screen::width x Screen::height pixels) that is the
// current target of an SDL renderer: sprites from the baked PNG art with tint, alpha, rotation,
// flips and fill amount, and texts with an outline drawn under the face, each cut to its clip box.
// The window backend and the headless backend share it, so a screenshot shows what the window
// shows.
//
// A text's outline width is in the units of the game's text settings (0 to 1, like the font's
// outline thickness); it is drawn as outlineWidth x fontSize / 8 pixels, at least one.
class CanvasDrawer {
  public:
    explicit CanvasDrawer(SDL_Renderer* renderer);
    ~CanvasDrawer();
    CanvasDrawer(const CanvasDrawer&) = delete;
    CanvasDrawer& operator=(const CanvasDrawer&) = delete;

    // Clears the canvas and draws the items in order (back to front).
    void Draw(const std::vector<DrawItem>& items);

    static int OutlinePixels(float outlineWidth, int fontSize);

  private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        long lastUsed = 0;
    };

    const Texture& SpriteTexture(const std::string& path);
    const Texture* TextTexture(const TextVisual& text);
    SDL_Surface* RenderText(const TextVisual& text);
    void DrawSprite(const DrawItem& item);
    void DrawRadial(const Texture& texture, const DrawItem& item, float width, float height,
                    bool flipX, bool flipY);
    void DrawText(const DrawItem& item);
    void EvictUnusedTexts();
    // Sets the item's clip on the renderer; false when its clip box is empty.
    bool ClipTo(const DrawItem& item);

    SDL_Renderer* renderer_;
    FontLibrary fonts_;
    std::unordered_map<std::string, Texture> sprites_;
    std::unordered_map<std::string, Texture> texts_;
    long frame_ = 0;
    bool clipping_ = false;
    SDL_Rect clip_{};
};
