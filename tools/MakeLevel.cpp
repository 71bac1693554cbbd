// Writes a scenario's level file from its picture: make_level NAME.board > NAME.json
// The picture's form is told in level/LevelPicture.h.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "level/DataError.h"
#include "level/LevelPicture.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_level NAME.board > NAME.json\n");
        return 2;
    }
    std::ifstream file(argv[1]);
    if (!file) {
        std::fprintf(stderr, "make_level: %s cannot be read\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << file.rdbuf();
    try {
        std::fputs(LevelPicture::Parse(text.str()).Json().c_str(), stdout);
    } catch (const DataError& e) {
        std::fprintf(stderr, "make_level: %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
