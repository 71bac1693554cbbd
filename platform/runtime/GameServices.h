#pragma once

#include <cstdint>
#include <string>

// The stand-ins of the game-services client (leaderboard) and of local notifications. The game
// runs without an account or a notification service: each call only says what it would have done
// in a log line.
class GameServices {
  public:
    static void ShowLeaderboard();
};

class LocalNotifications {
  public:
    // A reminder at the Unix time `at`.
    static void Schedule(const std::string& name, int64_t at);
    static void CancelAll();
};
