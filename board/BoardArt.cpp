/*
 * Returns a picture's path if its image file exists, otherwise the fallback, and remembers the
 * answer for later calls.
 */
#include "board/BoardArt.h"

#include <unordered_map>

#include "platform/runtime/Resources.h"

std::string BoardArt::Sprite(const std::string& path, const std::string& fallback) {
    static std::unordered_map<std::string, bool> exists;
    auto it = exists.find(path);
    if (it == exists.end()) it = exists.emplace(path, !Resources::ImageFile(path).empty()).first;
    return it->second ? path : fallback;
}
