#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Input.h"
#include "platform/runtime/KeyValueStore.h"

// One played attempt as a small text file: the level and its file's hash, the random source
// and the clock as the attempt began, the profile it started from, each input with the frame
// that took it, and the state it ended in. Played back through the same frames, the game
// comes to the same state.
//
//   m3 replay 1
//   level 12
//   start game                             (game: in the game's scene flow; sim: as m3 sim)
//   file Data/level/lv12_1.txt            (or "text" and the level's text, for a given level)
//   hash 5f2c...                           (FNV-1a 64 of the level's text)
//   now 1767225600
//   random <the random source's state>
//   boosters 0 1 0                         (the pre-level boosters chosen)
//   pref i DB_LoveCount 5                  (i int, f float, s text; text escaped: \n \\)
//   input 61 down 360 640                  (frame after the start, kind, x, y)
//   call 70 booster spoon                  (a script's direct press of a HUD booster)
//   write 70 i skill_spoon 2               (a script's profile entry)
//   end 412 {"moves":...}                  (the frame it ended on, and its state)
struct Replay {
    // What reached the game at the start of a frame: an input, or, in a recorded script, a
    // button's handler called directly ("booster spoon") or a profile entry written.
    struct Step {
        enum Kind { Input, Call, Write } kind = Input;
        long frame = 0;
        Input::Event event{Input::Event::Down, 0, 0};
        std::string call;
        KeyValueStore::Entry write;
    };

    int level = 1;
    // How the level was opened: "game" inside the game's scene flow, "sim" alone as m3 sim does.
    std::string start = "game";
    std::string file;  // the level file under the data folder; empty when `text` holds it
    std::string text;
    std::string hash;
    int64_t now = 0;
    std::string random;
    std::vector<KeyValueStore::Entry> profile;
    // The pre-level boosters chosen for the attempt: +5 moves, striped candy, colour bomb.
    std::array<bool, 3> boosters{};
    std::vector<Step> steps;
    long endFrame = 0;
    std::string state;

    // A replay file is read whole; a larger one is no replay of ours.
    static constexpr size_t kLargestFile = 64 << 20;

    std::string Write() const;
    // Throws DataError naming the line that is wrong.
    static Replay Read(const std::string& text);
    // FNV-1a 64 of the text, as 16 hexadecimal digits.
    static std::string Hash(const std::string& text);
};
