/*
 * Answers leaderboard and notification requests with a log line alone; nothing is stored, so a
 * scheduled reminder leaves nothing for a later cancel to undo.
 */
#include "platform/runtime/GameServices.h"

#include "platform/runtime/Log.h"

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
