/*
 * Plays named animations on numbered tracks as timers that fire events and completions. Durations
 * and events come from one table shared by all instances, loaded at the first lookup or given
 * through LoadTable. Update takes the tracks in index order, and Advance moves each through its
 * delay, events, end and queue. Callbacks may change tracks meanwhile, so each start, stop or
 * switch raises the track's generation, and Advance and FireEvents compare it after a callback
 * before they go on with the entry.
 */
#include "platform/runtime/Animator.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Time.h"

namespace {

const char* const kTableName = "Data/Animation";
// Sums of frame steps in float miss a table time by far less than this.
constexpr float kEpsilon = 1e-4f;
// Bounds the work of one frame on a track whose callbacks keep replacing its animation.
constexpr int kMaxStepsPerFrame = 64;

struct AnimationEvent {
    std::string name;
    float time = 0;
};

struct Clip {
    float duration = 0;
    std::vector<AnimationEvent> events;  // by time
};

struct Table {
    bool loaded = false;
    std::unordered_map<std::string, Clip> clips;
    std::unordered_set<std::string> reportedMissing;
};

Table& table() {
    static Table t;
    return t;
}

// Accepts both \n and \r\n. A final line break yields one more empty line, which ParseTable skips
// for its empty key.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Returns one field more than there are separators, so even an empty text gives one field and
// fields[0] exists.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        fields.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return fields;
        start = end + 1;
    }
}

// A row's fields without the empty field after its trailing comma.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields = Split(line, ',');
    if (fields.size() > 1 && fields.back().empty()) fields.pop_back();
    return fields;
}

// The whole text must be a number of zero or more: "1.5" passes, "1.5s" and "-1" do not.
bool ParseSeconds(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

int ColumnOf(const std::vector<std::string>& header, const std::string& name) {
    auto it = std::find(header.begin(), header.end(), name);
    return it == header.end() ? -1 : static_cast<int>(it - header.begin());
}

// Turns the zero-based index into the line number an editor shows.
std::string Where(size_t line) {
    return std::string(kTableName) + " line " + std::to_string(line + 1);
}

// Reads "name@seconds;name@seconds"; a malformed event is reported and left out.
std::vector<AnimationEvent> ParseEvents(const std::string& text, const Clip& clip,
                                        const std::string& key, size_t line) {
    std::vector<AnimationEvent> events;
    if (text.empty()) return events;
    for (const std::string& item : Split(text, ';')) {
        if (item.empty()) continue;
        size_t at = item.rfind('@');
        AnimationEvent event;
        bool ok =
            at != std::string::npos && at > 0 && ParseSeconds(item.substr(at + 1), event.time);
        if (!ok) {
            Log::Write(Where(line) + ": bad event \"" + item + "\" of \"" + key + "\"");
            continue;
        }
        if (event.time > clip.duration + kEpsilon) {
            Log::Write(Where(line) + ": event \"" + item + "\" of \"" + key +
                       "\" is after the end of the animation");
            continue;
        }
        event.name = item.substr(0, at);
        events.push_back(std::move(event));
    }
    // FireEvents stops at the first event not yet due, so it relies on this order. The stable sort
    // keeps events of equal time in table order.
    std::stable_sort(
        events.begin(), events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return events;
}

void ParseTable(const std::string& text) {
    Table& t = table();
    // Clip pointers from FindClip become invalid here, so the table must not be reloaded from an
    // animation callback.
    t.clips.clear();
    t.reportedMissing.clear();
    std::vector<std::string> lines = SplitLines(text);
    if (lines.size() < 2) {
        Log::Write(std::string(kTableName) + ": no column names");
        return;
    }
    // Column names are on the second line and rows start on the third; the first line is not read.
    std::vector<std::string> header = Fields(lines[1]);
    int durationColumn = ColumnOf(header, "duration");
    int eventsColumn = ColumnOf(header, "events");
    if (durationColumn < 0) {
        Log::Write(std::string(kTableName) + ": no \"duration\" column");
        return;
    }
    for (size_t i = 2; i < lines.size(); ++i) {
        std::vector<std::string> fields = Fields(lines[i]);
        // The key has the form art/animation, as FindClip builds it.
        const std::string& key = fields[0];
        if (key.empty()) continue;
        Clip clip;
        if (static_cast<int>(fields.size()) <= durationColumn ||
            !ParseSeconds(fields[durationColumn], clip.duration)) {
            Log::Write(Where(i) + ": bad duration for \"" + key + "\"");
            continue;
        }
        if (eventsColumn >= 0 && static_cast<int>(fields.size()) > eventsColumn)
            clip.events = ParseEvents(fields[eventsColumn], clip, key, i);
        if (!t.clips.emplace(key, std::move(clip)).second)
            Log::Write(Where(i) + ": \"" + key + "\" is listed twice; the first row holds");
    }
}

const Clip* FindClip(const std::string& art, const std::string& animation) {
    Table& t = table();
    if (!t.loaded) {
        // Set before loading, so a table that cannot be loaded is tried once and not at every
        // lookup.
        t.loaded = true;
        if (auto text = Resources::LoadText(kTableName)) ParseTable(*text);
    }
    std::string key = art + "/" + animation;
    auto it = t.clips.find(key);
    if (it != t.clips.end()) return &it->second;
    if (t.reportedMissing.insert(key).second)
        Log::Write("animation not found: \"" + key + "\" in " + kTableName);
    return nullptr;
}

}  // namespace

void SkeletonAnimation::LoadTable(const std::string& text) {
    table().loaded = true;
    ParseTable(text);
}

SkeletonAnimation::Track* SkeletonAnimation::TrackAt(int track) {
    if (track < 0) {
        Log::Write("animation track " + std::to_string(track) + " of \"" + art + "\" ignored");
        return nullptr;
    }
    // Growing the vector can move the tracks, so references to them do not outlive this call.
    if (static_cast<size_t>(track) >= tracks.size()) tracks.resize(track + 1);
    return &tracks[track];
}

// Marks a new current entry. One started from the callback of an earlier track in this frame's
// Update waits for the next frame, as if it had been started after the Update.
void SkeletonAnimation::Started(int track) {
    Track& t = tracks[track];
    t.playing = true;
    ++t.generation;
    t.hold = advancing_ >= 0 && track > advancing_;
}

void SkeletonAnimation::SetAnimation(int track, const std::string& animation, bool loop) {
    Track* t = TrackAt(track);
    if (!t) return;
    // Looked up only so that a missing animation is logged when it is requested; the track starts
    // either way.
    FindClip(art, animation);
    t->current = Entry{animation, loop};
    t->queue.clear();
    Started(track);
}

void SkeletonAnimation::AddAnimation(int track, const std::string& animation, bool loop,
                                     float delay) {
    Track* t = TrackAt(track);
    if (!t) return;
    FindClip(art, animation);
    // The delay counts from the moment this entry becomes current, not from this call; a negative
    // one counts as zero.
    Entry entry{animation, loop, std::max(delay, 0.0f)};
    if (t->playing) {
        t->queue.push_back(std::move(entry));
        return;
    }
    t->current = std::move(entry);
    Started(track);
}

// Stops the track without calling onComplete. The new generation makes an Advance running on this
// track drop its entry.
void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks.size()) return;
    Track& t = tracks[track];
    t.playing = false;
    t.hold = false;
    t.queue.clear();
    ++t.generation;
}

// An entry still waiting out its delay is already reported as current.
std::string SkeletonAnimation::Current(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks.size()) return "";
    const Track& t = tracks[track];
    return t.playing ? t.current.animation : "";
}

float SkeletonAnimation::Duration(const std::string& animation) const {
    const Clip* clip = FindClip(art, animation);
    return clip ? clip->duration : 0;
}

void SkeletonAnimation::Update() {
    const float dt = Time::deltaTime * timeScale;
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (std::exchange(tracks[i].hold, false)) continue;
        advancing_ = static_cast<int>(i);
        Advance(advancing_, dt);
    }
    // With -1, starts made outside Update are never held back.
    advancing_ = -1;
}

// Fires the current entry's events that are due; false when a callback replaced the entry.
// Callbacks may add tracks, so the track is looked up again after each one.
bool SkeletonAnimation::FireEvents(int track, int generation) {
    const Clip* clip = FindClip(art, tracks[track].current.animation);
    // Without a clip the duration counts as zero, so the entry has no events and completes at
    // once.
    if (!clip) return true;
    for (;;) {
        Entry& entry = tracks[track].current;
        if (entry.nextEvent >= clip->events.size() ||
            clip->events[entry.nextEvent].time > entry.time + kEpsilon)
            return true;
        // The index moves on before the callback runs, and the entry reference may be stale after
        // it.
        const AnimationEvent& event = clip->events[entry.nextEvent++];
        if (onEvent) {
            // Calling a copy lets the callback replace onEvent while it runs.
            auto callback = onEvent;
            callback(track, entry.animation, event.name);
        }
        if (tracks[track].generation != generation) return false;
    }
}

// Moves the track on by dt seconds: delay first, then the animation with its events, its end, and
// what follows it, carrying leftover time into the next entry.
void SkeletonAnimation::Advance(int track, float dt) {
    // Each round handles one entry or one pass of a loop. With dt 0.5 and a 0.2 second loop, two
    // passes complete and the third stands at 0.1. Time left after the last allowed step is
    // dropped.
    for (int step = 0; step < kMaxStepsPerFrame; ++step) {
        Track& t = tracks[track];
        if (!t.playing) return;
        if (t.current.delay > 0) {
            // A delay of 0.3 with dt 0.5 leaves 0.2 for the animation itself.
            float used = std::min(t.current.delay, dt);
            t.current.delay -= used;
            dt -= used;
            if (t.current.delay > kEpsilon) return;
            t.current.delay = 0;
        }
        const int generation = t.generation;
        const Clip* clip = FindClip(art, t.current.animation);
        const float duration = clip ? clip->duration : 0;
        // Stops at the animation's end, so dt keeps the excess. dt must not be negative, as clamp
        // needs its lower bound at or below the upper.
        const float advance = std::clamp(duration - t.current.time, 0.0f, dt);
        t.current.time += advance;
        dt -= advance;
        // The replacing entry gets the remaining dt in this same frame.
        if (!FireEvents(track, generation)) continue;
        if (tracks[track].current.time < duration - kEpsilon) return;

        // Copied because the callback may replace the entry or move the tracks.
        const std::string animation = tracks[track].current.animation;
        const bool loop = tracks[track].current.loop;
        if (onComplete) {
            auto callback = onComplete;
            callback(track, animation);
        }
        Track& after = tracks[track];
        if (after.generation != generation) continue;
        // The queue comes before looping, so a looping animation finishes its current pass and
        // then gives way.
        if (!after.queue.empty()) {
            after.current = std::move(after.queue.front());
            after.queue.erase(after.queue.begin());
            ++after.generation;
            continue;
        }
        if (!loop) {
            // From here Current returns an empty name, and AddAnimation starts its entry directly
            // instead of queueing it.
            after.playing = false;
            ++after.generation;
            return;
        }
        // A loop of no length completes once per frame rather than without end.
        if (duration <= 0) return;
        // The generation stays the same because the entry does; its delay is used up and is not
        // repeated.
        after.current.time = 0;
        after.current.nextEvent = 0;
    }
}
