#include "platform/runtime/GameServices.h"

#include "platform/runtime/Log.h"

void GameServices::ReportScore(const std::string& board, int64_t score) {
    Log::Write("leaderboard: no game services; score " + std::to_string(score) + " for " + board +
               " not reported");
}

void GameServices::ShowLeaderboard() {
    Log::Write("leaderboard: no game services on this device");
}

void LocalNotifications::Schedule(const std::string& name, int64_t at) {
    Log::Write("notifications: no notification service; " + name + " at " + std::to_string(at) +
               " not scheduled");
}

void LocalNotifications::CancelAll() {
    Log::Write("notifications: no notification service; nothing to cancel");
}
