#pragma once

#include <string>

#include "level/LevelReader.h"

// Writes a level record as a level file that LevelReader reads back to the same record: every key
// the reader needs, each target as its own one-key object, every cell of every layer, one layer
// row per line so that a diff of a level file shows the rows that changed.
class LevelWriter {
  public:
    static std::string Write(const LevelRecord& record);
};
