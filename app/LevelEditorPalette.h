#pragma once

#include <string>
#include <vector>

// What the level editor offers to paint: every key of the piece tables, grouped as a designer
// looks for them, each with the layer it is painted on, its cell code and its picture.
class LevelEditorPalette {
  public:
    // A picture with the turn it is drawn at, in degrees.
    struct Picture {
        std::string path;
        float rotation = 0;
    };
    struct Entry {
        std::string label;  // the key as the tables name it ("A", "A:1", "SZ2", ...)
        size_t layer;       // index in LevelReader::LayerNames()
        std::string code;   // the cell code a paint writes
        Picture look;       // the board's own picture where it has one
    };
    struct Group {
        std::string name;
        std::vector<Entry> entries;
    };

    // Built from the loaded tables.
    static std::vector<Group> Groups();
    // The picture of a cell code of the layer as the board would show it; an empty path for
    // none (an empty cell, or a random candy).
    static Picture Look(size_t layer, const std::string& code);
};
