#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"

// Stand-in for a skeletal animation runtime. Each piece of art has named animations with a
// duration and named events at given times, read from the table "Data/Animation" (key
// "<art>/<animation>", columns "duration" and "events" as "name@seconds;name@seconds"). Tracks
// play an animation once or looping; queued animations follow; end and event callbacks fire at
// the table's times, so play has the same rhythm headless and on screen. An animation the table
// does not know lasts 0 s and is logged once. A queued animation starts `delay` seconds after the
// one before it ends; a looping one ends at the end of its current loop once something is queued.
// The table is read from the data on first use unless LoadTable gave it.
class SkeletonAnimation : public Behaviour {
  public:
    std::string art;   // the piece of art, e.g. "panda"
    std::string skin;  // current skin
    std::function<void(int track, const std::string& animation)> onComplete;
    std::function<void(int track, const std::string& animation, const std::string& event)> onEvent;

    void SetAnimation(int track, const std::string& animation, bool loop);
    void AddAnimation(int track, const std::string& animation, bool loop, float delay = 0);
    void SetSkin(const std::string& name) { skin = name; }
    void ClearTrack(int track);
    // Name of what the track plays now, or empty.
    std::string Current(int track) const;
    float Duration(const std::string& animation) const;
    float timeScale = 1;

    void Update() override;

    // Loads (or reloads) the animation table text.
    static void LoadTable(const std::string& text);

    struct Entry {
        std::string animation;
        bool loop = false;
        float delay = 0;
        float time = 0;
        size_t nextEvent = 0;
    };
    struct Track {
        bool playing = false;
        Entry current;
        std::vector<Entry> queue;
        int generation = 0;  // bumped whenever `current` is replaced or the track cleared
        bool hold = false;  // started by another track's callback this frame: first runs next frame
    };
    std::vector<Track> tracks;

  private:
    Track* TrackAt(int track);
    void Started(int track);
    void Advance(int track, float dt);
    bool FireEvents(int track, int generation);

    int advancing_ = -1;  // the track Update is moving on, or -1
};
