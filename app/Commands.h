#pragma once

#include <iosfwd>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// The subcommands of `m3`. Each gets the arguments after its name and returns the exit status.
int RunPlay(const std::vector<std::string>& args);
int RunRender(const std::vector<std::string>& args);
int RunValidate(const std::vector<std::string>& args);
int RunSim(const std::vector<std::string>& args);
int RunBalance(const std::vector<std::string>& args);
int RunEdit(const std::vector<std::string>& args);
int RunReplay(const std::vector<std::string>& args);

// Runs the commands of an `m3 sim` script, one a line, against the open game scene (or none);
// returns the exit status the script ends with.
int RunSimScript(std::istream& script);

// Starts the game scene on level `level` alone, as m3 sim and m3 render --level show it.
void OpenLevel(int level);
// Registers the scenes of the game as the window plays it: the title screen, the level list, the
// loading scene and a game scene whose back key offers to leave for the level list.
void RegisterGameFlow();
// Starts level `level` inside the game (m3 play --level N): leaving it goes to the level list.
void OpenLevelInGame(int level);

// The largest level number, seed or frame count the command line takes.
constexpr int kLargestNumber = std::numeric_limits<int>::max();

// Start-up's preparation of the open profile, as the game does before its first screen: the
// rules values, the first-start grants, the daily markers and a regeneration pass.
void PrepareProfile();
// Why a --pref argument is not KEY=VALUE, or nullopt when it is.
std::optional<std::string> CheckPref(const std::string& assignment);
// Stores KEY=VALUE in the profile: an int when VALUE is a whole number, a text otherwise.
void StorePref(const std::string& assignment);

// Exit statuses shared by the subcommands.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNotLoadable = 3;
