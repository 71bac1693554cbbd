#pragma once

#include <functional>
#include <vector>

#include "platform/runtime/Vector.h"

class GameObject;

// One pointer (mouse and touch alike), the back key and the return from the background, read
// per frame. Positions are screen
// pixels of the 720 x 1280 canvas, origin at the bottom left.
class Input {
  public:
    static bool GetMouseButtonDown(int button = 0);  // pressed this frame
    static bool GetMouseButton(int button = 0);      // held
    static bool GetMouseButtonUp(int button = 0);    // released this frame
    static Vector3 mousePosition;
    // Where the pointer last went down; differs from mousePosition when a press and its release
    // (or a drag) arrive within one frame.
    static Vector3 pressPosition;
    static int touchCount();
    static bool GetBackKeyDown();
    // Mouse-wheel notches turned this frame, positive away from the player (scroll up).
    static float mouseScrollDelta;
    // Page keys pressed this frame: +1 for each Page Up, -1 for each Page Down.
    static int GetPageKeys();
    // The application came back from the background this frame.
    static bool GetApplicationResumed();

    // One event of the pointer, the back key, the return from the background, the wheel (x the
    // notches) or the page keys (x the pages).
    struct Event {
        enum Kind { Down, Move, Up, Back, Resume, Wheel, Page } kind;
        float x, y;
    };
    // Called for each event as the frame that sees it takes it: a replay's record.
    static inline std::function<void(const Event&)> recorder;
    static void Queue(const Event& event);

    // Backends and scripted input: events queued now are seen at the next frame's start.
    static void PointerDown(float x, float y);
    static void PointerMove(float x, float y);
    static void PointerUp(float x, float y);
    static void BackKey();
    static void Wheel(float notches);
    static void PageKey(int pages);
    static void ApplicationResume();
    static void BeginFrame();  // frame loop
    static void Reset();

    // Objects whose active, enabled touch area contains the world point, topmost first
    // (sorting layer, then order, then creation).
    static std::vector<GameObject*> OverlapPointAll(Vector2 world);
    static GameObject* OverlapPoint(Vector2 world);
};
