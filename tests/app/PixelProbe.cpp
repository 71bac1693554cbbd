/*
 * Reads pixels back from SDL surfaces so that tests can check single colours or how much was
 * drawn. PixelAt and Near serve the first, Measure the second, and ToString makes a colour
 * printable.
 */
#include "tests/app/PixelProbe.h"

#include <cstdlib>
#include <unordered_set>

Rgb PixelAt(SDL_Surface* surface, Vector2 p) {
    int x = static_cast<int>(p.x);
    // Surface rows run from the top down, so y is flipped: with a height of 100, canvas y 0 is row
    // 99.
    int y = surface->h - 1 - static_cast<int>(p.y);
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r, g, b;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return {r, g, b};
}

bool Near(Rgb a, Rgb e, int tolerance) {
    return std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance &&
           std::abs(a.b - e.b) <= tolerance;
}

std::string ToString(Rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

Coverage Measure(SDL_Surface* surface) {
    // One known pixel layout lets the loop compare raw values; the copy is freed below.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_XRGB8888, 0);
    std::unordered_set<Uint32> colours;
    size_t lit = 0;
    for (int y = 0; y < argb->h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            // Drops the unused top byte, which would otherwise split equal colours.
            Uint32 rgb = row[x] & 0xFFFFFF;
            colours.insert(rgb);
            if (rgb != 0) ++lit;
        }
    }
    Coverage c{static_cast<double>(lit) / (argb->w * argb->h), colours.size()};
    SDL_FreeSurface(argb);
    return c;
}
