#pragma once

#include <optional>
#include <string>

// What the subcommands check before they start the game, so that a run that cannot work stops
// with one line saying why instead of an empty screen or a stream of log lines. Each returns
// that line (without the command's name), or nullopt when all is well.
namespace LoadChecks {

// `dir` is a folder holding Data/.
std::optional<std::string> DataFolderProblem(const std::string& dir);
// The tables load and the file that the game would read for level `level` reads as a level. It
// only reads, so the player's profile is left as it is.
std::optional<std::string> LevelProblem(int level);
// The tables load and `text` (from `file`) loads as the level, as the game will load it; this
// writes what a level start writes to the profile, so it is for scratch profiles.
std::optional<std::string> LevelTextProblem(const std::string& text, const std::string& file);

}  // namespace LoadChecks
