#pragma once

#include <string>

// What the game may ask of the device it runs on.
class Device {
  public:
    // The device language as a POSIX locale ("fr_FR.UTF-8"): the first of the environment
    // variables LC_ALL, LC_MESSAGES and LANG that is set and not empty, as the C library reads
    // them; empty when none is.
    static std::string Locale();
    // A developer's build of the game: the environment variable M3_DEVELOPER is set and not "0".
    // The title screen then offers the level editor.
    static bool DeveloperMode();
};
