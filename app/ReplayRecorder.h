#pragma once

#include <string>

#include "platform/runtime/KeyValueStore.h"

// Records played attempts as replays: each game scene from the frame it starts to the frame it
// is left, with the random source, the clock and the profile as it started.
class ReplayRecorder {
  public:
    // The newest replays kept in the folder of a player's attempts.
    static constexpr int kKept = 50;

    // Every attempt of the run becomes a file of its own in `folder`.
    static void RecordAttempts(const std::string& folder);
    // The run's first attempt goes to `file` (m3 sim --record); the reason when it cannot.
    static void RecordTo(const std::string& file);
    // Ends the attempt under way, as the window closes or the script ends, and writes it;
    // false when a file could not be written.
    static bool Finish();
    // A script's direct call of a button's handler ("booster spoon") and its profile write,
    // between two frames: kept so that the replay does them at the same point.
    static void NoteCall(const std::string& call);
    static void NoteWrite(const KeyValueStore::Entry& entry);
    // "replays" beside the player's profile.
    static std::string DefaultFolder();
};
