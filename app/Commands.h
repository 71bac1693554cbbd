#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// The subcommands of `m3`. Each gets the arguments after its name and returns the exit status.
int RunPlay(const std::vector<std::string>& args);
int RunRender(const std::vector<std::string>& args);
int RunValidate(const std::vector<std::string>& args);
int RunSim(const std::vector<std::string>& args);

// Runs the commands of an `m3 sim` script, one a line, against the open game scene (or none);
// returns the exit status the script ends with.
int RunSimScript(std::istream& script);

// Starts the game scene on level `level` (m3 play --level N).
void OpenLevel(int level);

// A decimal whole number of at least `min`, the whole text; nullopt otherwise.
std::optional<int> ParseWholeNumber(const std::string& text, int min = 0);

// Exit statuses shared by the subcommands.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
