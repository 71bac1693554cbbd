#pragma once

#include <string>

// Picture paths of the board with a stand-in for art that does not exist yet, so that every
// board item shows something. Each path is looked up once.
class BoardArt {
  public:
    static std::string Sprite(const std::string& path, const std::string& fallback);

    static inline const std::string kPiecePlaceholder = "Img/board/placeholder_piece";
    static inline const std::string kTopPlaceholder = "Img/board/placeholder_top";
    static inline const std::string kBarrierPlaceholder = "Img/board/placeholder_barrier";
};
