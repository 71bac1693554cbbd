#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

// Timed routines as C++20 coroutines.
//
//   Routine Blink(GameObject* go) {
//       co_await WaitForSeconds(0.5);   // resumes on the first frame at or after now + 0.5 s
//       co_await NextFrame();           // resumes on the next frame
//       co_await WaitUntil([] { return ready; });  // polled once per frame
//       co_await OtherRoutine();        // runs nested, resumes when it ends
//   }
//
// A routine is started by its owner (GameObject::StartCoroutine or RoutineRunner::Global())
// and runs its first part at once, up to its first wait. Destroying the owner ends its
// routines without resuming them. An exception thrown by a routine is rethrown from the
// frame loop, with the routine's name logged.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept;
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it nested inside the awaiting one.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting);
    void await_resume();

    Handle Release();
    Handle handle;
};

struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
};

struct NextFrame {};

// Polls the predicate once per frame (first at the next frame) and resumes when it holds.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
};

using RoutineId = uint64_t;

struct Routine::promise_type {
    uint32_t task = 0;  // slot of the started routine this one runs in
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    // Suspends at a wait; the frame loop resumes it when the wait is over.
    struct Wait {
        enum Kind { Seconds, Frame, Until } kind;
        double seconds = 0;
        const std::function<bool()>* predicate = nullptr;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) const;
        void await_resume() const noexcept {}
    };
    struct Final {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) const noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    Final final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() { exception = std::current_exception(); }

    Wait await_transform(const WaitForSeconds& w) const { return {Wait::Seconds, w.seconds}; }
    Wait await_transform(NextFrame) const { return {Wait::Frame}; }
    Wait await_transform(const WaitUntil& w) const { return {Wait::Until, 0, &w.predicate}; }
    Routine&& await_transform(Routine&& r) const { return std::move(r); }
    Routine& await_transform(Routine& r) const { return r; }
};

// Owns routines; one per scene object that starts any, plus the process-wide one.
class RoutineRunner {
  public:
    RoutineRunner();
    ~RoutineRunner();  // ends every routine without resuming it
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineId Start(Routine routine, const char* name = "");
    void Stop(RoutineId id);
    void StopAll();
    bool IsRunning(RoutineId id) const;
    int Count() const;

    // Routines that outlive scenes.
    static RoutineRunner& Global();
    // Frame loop: resumes every due routine of every runner, in the order they were started.
    static void ResumeDue();

    struct Impl;
    Impl* impl;
};
