/*
 * Paints a frame from a list of draw items, in list order, onto an SDL renderer. Draw sets the
 * clip box for an item, then draws its sprite and its text over it. Both kinds go through a
 * texture cache: sprites by path, kept until the drawer is destroyed, and texts by a key built
 * from their look, dropped after a while without use. The frame counter that Draw advances stamps
 * text entries and sets when unused ones are cleared. Positions arrive with y up and are turned to
 * the canvas's y down as each item is placed.
 */
#include "platform/canvas/CanvasDrawer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/canvas/TextWrap.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"

namespace {

// Text textures not drawn for this many frames are freed, so changing texts (scores, timers)
// do not pile up.
constexpr long kTextKeepFrames = 120;
// The cache is scanned on these frames only, so an unused text is freed 121 to 180 frames after
// its last use.
constexpr long kEvictEvery = 60;

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

SDL_Color ToSdl(const Color& c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// The face colour's alpha is left out because DrawText applies it, so a fade finds the same entry.
// The outline's alpha is part of the key because it is rendered into the texture. The separator
// keeps neighbouring fields from running together.
std::string TextKey(const TextVisual& t, int outline) {
    auto c = [](const Color& k) {
        return std::to_string(Channel(k.r)) + "," + std::to_string(Channel(k.g)) + "," +
               std::to_string(Channel(k.b));
    };
    return t.text + '\x1f' + t.font + '\x1f' + std::to_string(t.fontSize) + '\x1f' + c(t.color) +
           '\x1f' + c(t.outlineColor) + "," + std::to_string(Channel(t.outlineColor.a)) + '\x1f' +
           std::to_string(outline) + '\x1f' + std::to_string(static_cast<int>(t.align)) + '\x1f' +
           std::to_string(t.characterSpacing) + ',' + std::to_string(t.lineSpacing) + '\x1f' +
           std::to_string(t.maxWidth) + ',' + std::to_string(t.maxHeight);
}

int WrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_CENTER;
    }
}

// Holds its surface until RenderSpaced has copied it and frees it. x is measured from the line's
// own left end, before alignment.
struct PlacedGlyph {
    SDL_Surface* surface;
    int x, y;
};

// pen is where the next glyph starts and includes the gap after the last one; width is the
// furthest right edge reached by a glyph.
struct SpacedLine {
    std::vector<PlacedGlyph> glyphs;
    int pen = 0, width = 0;
};

// SDL_ttf has no letter or line spacing, so a text that asks for either is laid out glyph by
// glyph (without kerning): `gap` pixels after every character, lines `lineStep` pixels apart.
SDL_Surface* RenderSpaced(TTF_Font* font, const std::string& text, SDL_Color color, int gap,
                          int lineStep, TextAlign align) {
    std::vector<SpacedLine> lines(1);
    int width = 0, height = 0;
    // NextCodepoint moves i past the character it reads, so the loop has no step of its own and
    // the continue statements below cannot stall it.
    for (size_t i = 0; i < text.size();) {
        Uint32 cp = FontLibrary::NextCodepoint(text, i);
        if (cp == '\n') {
            lines.emplace_back();
            continue;
        }
        int advance = 0;
        // A character that cannot be measured or rendered is skipped and takes no room.
        if (TTF_GlyphMetrics32(font, cp, nullptr, nullptr, nullptr, nullptr, &advance) != 0)
            continue;
        SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font, cp, color);
        if (!glyph) continue;
        SpacedLine& line = lines.back();
        const int y = static_cast<int>(lines.size() - 1) * lineStep;
        line.glyphs.push_back({glyph, line.pen, y});
        // Two glyphs 10 wide with an advance of 10 and a gap of 3 start at 0 and 13, so the width
        // is 23 while pen ends at 26. Alignment uses the width, which keeps the trailing gap from
        // pushing the line off centre.
        line.width = std::max(line.width, line.pen + glyph->w);
        line.pen += advance + gap;
        width = std::max(width, line.width);
        height = std::max(height, y + glyph->h);
    }
    // Text with no visible glyph, such as line feeds alone, has no size and gives nullptr.
    SDL_Surface* out = width > 0 && height > 0 ? SDL_CreateRGBSurfaceWithFormat(
                                                     0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
                                               : nullptr;
    // Transparent pixels of the text's own colour, so blended glyph edges keep their colour.
    if (out) SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, color.r, color.g, color.b, 0));
    // Alignment has to wait until all lines are laid out, since it depends on the widest. In a
    // width of 100, a line of 60 shifts by 20 when centred and by 40 when right-aligned.
    for (SpacedLine& line : lines) {
        const int shift = align == TextAlign::Left    ? 0
                          : align == TextAlign::Right ? width - line.width
                                                      : (width - line.width) / 2;
        for (PlacedGlyph& g : line.glyphs) {
            if (out) {
                SDL_SetSurfaceBlendMode(g.surface, SDL_BLENDMODE_BLEND);
                SDL_Rect at{shift + g.x, g.y, g.surface->w, g.surface->h};
                SDL_BlitSurface(g.surface, nullptr, out, &at);
            }
            // Freed even when there is no output surface, so a failed allocation does not leak the
            // glyphs.
            SDL_FreeSurface(g.surface);
        }
    }
    return out;
}

}  // namespace

CanvasDrawer::CanvasDrawer(SDL_Renderer* renderer) : renderer_(renderer) {
    IMG_Init(IMG_INIT_PNG);
}

// The renderer is not destroyed here, but it must still exist at this point because the textures
// belong to it.
CanvasDrawer::~CanvasDrawer() {
    for (auto& [path, t] : sprites_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

// The width scales with the font size: 0.8 at size 40 gives 4 pixels. A positive width gives at
// least 1, so a thin outline on small text does not round away.
int CanvasDrawer::OutlinePixels(float outlineWidth, int fontSize) {
    if (outlineWidth <= 0 || fontSize <= 0) return 0;
    return std::max(1, static_cast<int>(std::lround(outlineWidth * fontSize / 8)));
}

void CanvasDrawer::Draw(const std::vector<DrawItem>& items) {
    // Advanced before drawing, so texts used in this frame carry its number when the eviction
    // below compares ages.
    ++frame_;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const DrawItem& item : items) {
        if (!ClipTo(item)) continue;
        if (item.sprite) DrawSprite(item);
        if (item.text) DrawText(item);
    }
    // Clears the clip so that it does not carry over to later drawing, and keeps clipping_ in step
    // with the renderer.
    if (clipping_) SDL_RenderSetClipRect(renderer_, nullptr);
    clipping_ = false;
    if (frame_ % kEvictEvery == 0) EvictUnusedTexts();
}

// Returns false when the item's box is empty after rounding, and the item is then skipped.
// clipping_ and clip_ mirror what the renderer was last given, which lets consecutive items with
// the same box share one call.
bool CanvasDrawer::ClipTo(const DrawItem& item) {
    if (!item.clipped) {
        if (clipping_) SDL_RenderSetClipRect(renderer_, nullptr);
        clipping_ = false;
        return true;
    }
    // Screen boxes have y up; the canvas has y down.
    const int left = static_cast<int>(std::lround(item.clipMin.x));
    const int right = static_cast<int>(std::lround(item.clipMax.x));
    // The box's upper edge becomes the smaller canvas y: on a screen 1000 high, y from 200 to 300
    // becomes top 700 and bottom 800.
    const int top = static_cast<int>(std::lround(Screen::height - item.clipMax.y));
    const int bottom = static_cast<int>(std::lround(Screen::height - item.clipMin.y));
    if (right <= left || bottom <= top) return false;
    const SDL_Rect rect{left, top, right - left, bottom - top};
    if (!clipping_ || !SDL_RectEquals(&rect, &clip_)) SDL_RenderSetClipRect(renderer_, &rect);
    clipping_ = true;
    clip_ = rect;
    return true;
}

const CanvasDrawer::Texture& CanvasDrawer::SpriteTexture(const std::string& path) {
    auto it = sprites_.find(path);
    if (it != sprites_.end()) return it->second;
    // The entry is made before loading, so a failure leaves an empty one behind. Later draws find
    // it and neither search for the file nor log again.
    Texture& t = sprites_[path];
    std::string file = Resources::ImageFile(path);
    if (file.empty()) return t;
    t.texture = IMG_LoadTexture(renderer_, file.c_str());
    if (!t.texture) {
        Log::Write("image cannot be loaded: " + file + ": " + IMG_GetError());
        return t;
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_QueryTexture(t.texture, nullptr, nullptr, &t.width, &t.height);
    return t;
}

void CanvasDrawer::DrawSprite(const DrawItem& item) {
    const SpriteVisual& s = *item.sprite;
    float fill = std::clamp(s.fillAmount, 0.0f, 1.0f);
    if (s.path.empty() || s.color.a <= 0 || fill <= 0) return;
    const Texture& tex = SpriteTexture(s.path);
    if (!tex.texture || tex.width <= 0 || tex.height <= 0) return;

    // A size of 0 on one axis keeps the image's aspect; 0 on both is the image's own size.
    Vector2 units = s.size;
    // Takes 100 image pixels as one unit. A 200 by 50 image is 2 by 0.5 units by default, and a
    // size of 0 by 1 gives it a width of 4.
    if (units.x == 0 && units.y == 0)
        units = {tex.width / 100.0f, tex.height / 100.0f};
    else if (units.x == 0)
        units.x = units.y * tex.width / tex.height;
    else if (units.y == 0)
        units.y = units.x * tex.height / tex.width;
    float w = units.x * std::fabs(item.scale.x);
    float h = units.y * std::fabs(item.scale.y);
    if (w <= 0 || h <= 0) return;
    // A flipped sprite under a negative x scale is mirrored twice, so the two cancel out.
    bool flipX = s.flipX != (item.scale.x < 0);
    bool flipY = item.scale.y < 0;

    // A full radial image is an ordinary rectangle and takes the plain path below.
    if (fill < 1 && s.fillMethod == FillMethod::Radial360) {
        DrawRadial(tex, item, w, h, flipX, flipY);
        return;
    }
    SDL_Color tint = ToSdl(s.color);
    // Colour and alpha modulation stay on the cached texture, so they are set for each draw;
    // another item may have left its own tint.
    SDL_SetTextureColorMod(tex.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex.texture, tint.a);

    float cx = item.center.x, cy = Screen::height - item.center.y;
    SDL_Rect src{0, 0, tex.width, tex.height};
    SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
    // The pivot is relative to dst's top left corner, so when a partial fill moves that corner the
    // pivot must move back by the same amount to keep turning about the item's centre.
    SDL_FPoint pivot{w / 2, h / 2};
    // A partly filled image shows the left (or bottom) part of itself in place; a flip mirrors
    // which side that is.
    if (fill < 1 && s.fillMethod == FillMethod::Horizontal) {
        // A tiny fill still takes one pixel column, as an empty source rectangle would draw
        // nothing.
        src.w = std::max(1, static_cast<int>(std::lround(tex.width * fill)));
        float cut = w * (1 - fill);
        dst.w = w - cut;
        // With w 100 and fill 0.25, cut is 75 and the piece is 25 wide. Mirrored, it belongs at
        // the right end: dst.x moves by 75 and the pivot goes from 50 to -25, the same point on
        // screen.
        if (flipX) {
            dst.x += cut;
            pivot.x -= cut;
        }
    } else if (fill < 1 && s.fillMethod == FillMethod::Vertical) {
        src.h = std::max(1, static_cast<int>(std::lround(tex.height * fill)));
        // Image rows count from the top, so the bottom part begins after the rows left out.
        src.y = tex.height - src.h;
        float cut = h * (1 - fill);
        dst.h = h - cut;
        // Unflipped, the bottom part sits at the lower end and dst moves down by the cut. Flipped,
        // it belongs at the top, where dst already starts.
        if (!flipY) {
            dst.y += cut;
            pivot.y -= cut;
        }
    }
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // Our rotation turns counter-clockwise on screen; SDL's turns clockwise.
    SDL_RenderCopyExF(renderer_, tex.texture, &src, &dst, -item.rotation, &pivot,
                      static_cast<SDL_RendererFlip>(flip));
}

// A radial fill starts at the bottom and sweeps clockwise, as a cooldown dial does. The shown
// part is a fan of triangles from the centre to the image's border; the corners are fan points
// so the border stays straight.
void CanvasDrawer::DrawRadial(const Texture& tex, const DrawItem& item, float w, float h,
                              bool flipX, bool flipY) {
    float sweep = std::clamp(item.sprite->fillAmount, 0.0f, 1.0f) * 360;
    std::vector<float> angles{0};
    // A fill of 0.5 sweeps 180 degrees and gives the angles 0, 45, 135 and 180, so three
    // triangles. A corner exactly at the end of the sweep is not added twice.
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
        if (corner < sweep) angles.push_back(corner);
    angles.push_back(sweep);

    SDL_Color tint = ToSdl(item.sprite->color);
    // The tint travels in the vertices here, so any tint DrawSprite left on this shared texture
    // must be reset or it would be multiplied in as well.
    SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex.texture, 255);
    float rad = -item.rotation * static_cast<float>(M_PI) / 180;  // clockwise on a y-down screen
    float cosR = std::cos(rad), sinR = std::sin(rad);
    float cx = item.center.x, cy = Screen::height - item.center.y;
    // Maps a texture coordinate to its place on screen. A flip mirrors the position but not the
    // coordinate, so the direction of the sweep is mirrored along with the image.
    auto vertex = [&](float u, float v) {
        float px = ((flipX ? 1 - u : u) - 0.5f) * w;
        float py = ((flipY ? 1 - v : v) - 0.5f) * h;
        SDL_Vertex out;
        out.position = {cx + px * cosR - py * sinR, cy + px * sinR + py * cosR};
        out.color = tint;
        out.tex_coord = {u, v};
        return out;
    };
    std::vector<SDL_Vertex> fan;
    SDL_Vertex centre = vertex(0.5f, 0.5f);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        fan.push_back(centre);
        for (float a : {angles[i], angles[i + 1]}) {
            // From straight down, turning clockwise on screen (towards the left first).
            float r = a * static_cast<float>(M_PI) / 180;
            float dx = -std::sin(r), dy = std::cos(r);
            // Stretches the direction until its longer part reaches 0.5, the image's edge. At 45
            // degrees both parts are about 0.707 long, which lands on the bottom left corner, (0,
            // 1).
            float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
            fan.push_back(vertex(0.5f + dx * t, 0.5f + dy * t));
        }
    }
    SDL_RenderGeometry(renderer_, tex.texture, fan.data(), static_cast<int>(fan.size()), nullptr,
                       0);
}

// Returns a surface the caller must free, or nullptr when there is no font or nothing could be
// rendered. It works on a copy of the visual because fitting the text to its box rewrites the
// text.
SDL_Surface* CanvasDrawer::RenderText(const TextVisual& boxed) {
    TextVisual t = boxed;
    int outline = t.outlineColor.a > 0 ? OutlinePixels(t.outlineWidth, t.fontSize) : 0;
    TTF_Font* face = fonts_.FaceFor(t.font, t.text, t.fontSize, 0);
    if (!face) return nullptr;
    TTF_SetFontWrappedAlign(face, WrappedAlign(t.align));
    const bool spaced = t.characterSpacing != 0 || t.lineSpacing != 0;
    // Spacing is in hundredths of the font size: 10 at size 40 adds 4 pixels. Line spacing is
    // added to the font's own line skip in the same way.
    const int gap = static_cast<int>(std::lround(t.characterSpacing * t.fontSize / 100));
    const int lineStep =
        TTF_FontLineSkip(face) + static_cast<int>(std::lround(t.lineSpacing * t.fontSize / 100));
    if (t.maxWidth > 0 && t.maxHeight > 0 && t.unitsPerPixel > 0) {
        auto measure = [face, gap](const std::string& line) {
            int w = 0, h = 0;
            TTF_SizeUTF8(face, line.c_str(), &w, &h);
            // Counts characters, not bytes, by passing over UTF-8 continuation bytes, whose top
            // two bits are 10. The gap is counted between characters only, which matches the line
            // width RenderSpaced arrives at.
            const auto glyphs = std::count_if(line.begin(), line.end(), [](char c) {
                return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            });
            return w + gap * std::max(0, static_cast<int>(glyphs) - 1);
        };
        // The box is in units and the measuring in font pixels: a maxWidth of 300 at 0.5 units per
        // pixel allows 600 pixels.
        t.text = TextWrap::Fit(t.text, static_cast<int>(t.maxWidth / t.unitsPerPixel),
                               static_cast<int>(t.maxHeight / t.unitsPerPixel), lineStep, measure);
    }
    auto render = [&](TTF_Font* font, SDL_Color color) {
        // A wrap length of 0 makes SDL_ttf break at line feeds only, so the breaks are those
        // already in the text.
        return spaced ? RenderSpaced(font, t.text, color, gap, lineStep, t.align)
                      : TTF_RenderUTF8_Blended_Wrapped(font, t.text.c_str(), color, 0);
    };
    Color faceColor = t.color;
    faceColor.a = 1;  // the visual's alpha is applied when drawing, so fades reuse the texture
    SDL_Surface* faceSurface = render(face, ToSdl(faceColor));
    if (!faceSurface || outline == 0) return faceSurface;

    TTF_Font* outlined = fonts_.FaceFor(t.font, t.text, t.fontSize, outline);
    // If the outline cannot be made, the plain face is still returned.
    if (!outlined) return faceSurface;
    TTF_SetFontWrappedAlign(outlined, WrappedAlign(t.align));
    SDL_Surface* under = render(outlined, ToSdl(t.outlineColor));
    if (!under) return faceSurface;
    SDL_SetSurfaceBlendMode(faceSurface, SDL_BLENDMODE_BLEND);
    // The outlined glyphs reach that many pixels further on each side, so this offset centres the
    // face on them.
    SDL_Rect at{outline, outline, faceSurface->w, faceSurface->h};
    SDL_BlitSurface(faceSurface, nullptr, under, &at);
    SDL_FreeSurface(faceSurface);
    return under;
}

// Renders a text on its first use and finds it by key afterwards. A failed rendering is cached
// without a texture and gives nullptr, so it is not tried again in each frame.
const CanvasDrawer::Texture* CanvasDrawer::TextTexture(const TextVisual& t) {
    int outline = t.outlineColor.a > 0 ? OutlinePixels(t.outlineWidth, t.fontSize) : 0;
    std::string key = TextKey(t, outline);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        Texture made;
        if (SDL_Surface* surface = RenderText(t)) {
            made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            made.width = surface->w;
            made.height = surface->h;
            SDL_FreeSurface(surface);
            if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        }
        it = texts_.emplace(key, made).first;
    }
    // Failed entries are stamped too, which keeps them cached for as long as the text is being
    // asked for.
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

void CanvasDrawer::DrawText(const DrawItem& item) {
    const TextVisual& t = *item.text;
    if (t.text.empty() || t.fontSize <= 0 || t.color.a <= 0) return;
    const Texture* tex = TextTexture(t);
    if (!tex) return;
    float w = tex->width * t.unitsPerPixel * std::fabs(item.scale.x);
    float h = tex->height * t.unitsPerPixel * std::fabs(item.scale.y);
    if (w <= 0 || h <= 0) return;
    const float limit = t.maxWidth * std::fabs(item.scale.x);
    if (limit > 0 && w > limit) {
        // Both limits shrink width and height together to keep the letters' shape. A text of 400
        // by 100 with limits of 200 and 40 becomes 200 by 50, then 160 by 40.
        h *= limit / w;
        w = limit;
    }
    // The height limit counts only when a maximum width is set as well.
    const float limitHeight = t.maxWidth > 0 ? t.maxHeight * std::fabs(item.scale.y) : 0;
    if (limitHeight > 0 && h > limitHeight) {
        w *= limitHeight / h;
        h = limitHeight;
    }
    SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex->texture, Channel(t.color.a));

    // The object's position is the text's centre, or its left or right end when so aligned.
    float cx = item.center.x, cy = Screen::height - item.center.y;
    SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
    SDL_FPoint pivot{w / 2, h / 2};
    // The pivot moves to the anchored edge with dst, so a rotated text turns about the object's
    // position and not about its own middle.
    if (t.align == TextAlign::Left) {
        dst.x = cx;
        pivot.x = 0;
    } else if (t.align == TextAlign::Right) {
        dst.x = cx - w;
        pivot.x = w;
    }
    int flip =
        (item.scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (item.scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, tex->texture, nullptr, &dst, -item.rotation, &pivot,
                      static_cast<SDL_RendererFlip>(flip));
}

void CanvasDrawer::EvictUnusedTexts() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            // erase returns the next entry, so the iterator is stepped by hand only when the entry
            // stays.
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}
