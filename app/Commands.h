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
int RunLevelSelect(const std::vector<std::string>& args);
int RunEdit(const std::vector<std::string>& args);
int RunReplay(const std::vector<std::string>& args);

// Runs the commands of an `m3 sim` script, one a line, against the open game scene (or none);
// returns the exit status the script ends with. In scene mode (m3 sim --scene) `settle` also
// waits on scenes without a board and `state` leads with the scene's fields.
int RunSimScript(std::istream& script, bool sceneMode = false);

// Starts the game scene on level `level` alone, as m3 sim and m3 render --level show it.
void OpenLevel(int level);
// Registers the scenes of the game as the window plays it: the title screen, the level list, the
// loading scene and a game scene whose back key offers to leave for the level list.
void RegisterGameFlow();
// Starts level `level` inside the game (m3 play --level N): leaving it goes to the level list.
void OpenLevelInGame(int level);

// The largest level number, seed or frame count the command line takes.
constexpr int kLargestNumber = std::numeric_limits<int>::max();
// The most frames m3 render runs: an hour of game time.
constexpr int kLongestRender = 216000;
// The largest level file a command reads: a hundred times the largest level.
constexpr size_t kLargestInput = 1024 * 1024;
// The largest sim script read from a file: a million commands.
constexpr size_t kLargestScript = 32 * 1024 * 1024;
// 9999-12-31 23:59:59 UTC: the last moment the calendar shows.
constexpr int64_t kLastUnixTime = 253402300799;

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
