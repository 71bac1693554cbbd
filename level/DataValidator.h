#pragma once

#include <functional>
#include <optional>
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

    // Builds the board of a sound level (its text, its number) as the game does and says what
    // keeps it from being played; the board lives above this folder, so the caller brings it.
    using BoardCheck =
        std::function<std::optional<std::string>(const std::string& text, int level)>;

    // Checks the data folder dataDir (the folder that holds Data/).
    static Report Run(const std::string& dataDir, const BoardCheck& boardCheck = {});
    // What validation says of one level's text, named `name`, against the tables of dataDir:
    // the level editor's checks as the designer paints.
    static std::vector<std::string> CheckLevel(const std::string& dataDir, const std::string& name,
                                               const std::string& text, std::optional<int> number,
                                               const BoardCheck& boardCheck = {});
};
