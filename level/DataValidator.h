#pragma once

#include <string>
#include <vector>

// Checks the game's data the way a level designer needs it checked: every table, every level file
// and every tutorial script, reporting each fault with its file, where in it and what is wrong,
// instead of stopping at the first.
class DataValidator {
  public:
    struct Report {
        std::vector<std::string> errors;
        int tables = 0;
        int levels = 0;
        int guides = 0;
    };

    // Checks the data folder dataDir (the folder that holds Data/).
    static Report Run(const std::string& dataDir);
};
