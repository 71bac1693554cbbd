#include "platform/runtime/Routine.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

// Every started routine is a task in one process-wide scheduler. Timed waits sit in a heap by due
// time, frame waits and polled waits in lists; each frame the due ones are resumed in the order
// their routines were started. Stale entries (a routine stopped or moved on to another wait) are
// recognised by their wait token and dropped when reached.
namespace {

// A wait never ends in the frame it began, so a zero wait is one frame.
constexpr double kMinWait = 1e-7;
constexpr double kTimeSlack = 1e-9;

struct Task {
    Routine::Handle root;
    Routine::Handle leaf;  // the innermost routine, which is the one waiting
    RoutineRunner::Impl* runner = nullptr;
    RoutineId id = 0;
    std::string name;
    Routine::promise_type::Wait::Kind wait = Routine::promise_type::Wait::Frame;
    uint64_t token = 0;  // 0: not waiting
    long frame = 0;      // frame the wait began
    const std::function<bool()>* predicate = nullptr;
    bool running = false;
    bool stopRequested = false;
};

struct Timed {
    double due;
    RoutineId id;
    uint32_t slot;
    uint64_t token;
};

struct Pending {
    RoutineId id;
    uint32_t slot;
    uint64_t token;
};

bool Later(const Timed& a, const Timed& b) {
    return a.due != b.due ? a.due > b.due : a.id > b.id;
}

struct Scheduler {
    std::deque<Task> tasks;  // stable addresses: tasks are touched across resumes
    std::vector<uint32_t> freeSlots;
    std::vector<Timed> timed;  // min-heap by due time, then start order
    std::vector<Pending> frameWaits;
    std::vector<Pending> untilWaits;
    std::vector<Pending> due;
    RoutineId nextId = 1;
    uint64_t nextToken = 1;
};

Scheduler& S() {
    static Scheduler* scheduler = new Scheduler;  // outlives every runner, static ones included
    return *scheduler;
}

}  // namespace

struct RoutineRunner::Impl {
    std::vector<uint32_t> slots;
};

namespace {

uint32_t Allocate() {
    Scheduler& s = S();
    if (!s.freeSlots.empty()) {
        uint32_t slot = s.freeSlots.back();
        s.freeSlots.pop_back();
        return slot;
    }
    s.tasks.emplace_back();
    return static_cast<uint32_t>(s.tasks.size() - 1);
}

void Detach(uint32_t slot) {
    Task& t = S().tasks[slot];
    if (!t.runner) return;
    auto& slots = t.runner->slots;
    slots.erase(std::find(slots.begin(), slots.end(), slot));
    t.runner = nullptr;
}

void Free(uint32_t slot) {
    Task& t = S().tasks[slot];
    Detach(slot);
    Routine::Handle root = t.root;
    t = Task{};
    S().freeSlots.push_back(slot);
    if (root) root.destroy();
}

// Ends a task without resuming it; a task that is running right now ends when it next suspends.
void Stop(uint32_t slot) {
    Task& t = S().tasks[slot];
    if (t.running) {
        Detach(slot);
        t.stopRequested = true;
        t.token = 0;
        return;
    }
    Free(slot);
}

[[noreturn]] void Fail(const std::string& name, std::exception_ptr error) {
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Write("routine " + (name.empty() ? std::string("(unnamed)") : name) + " failed: " + what);
    std::rethrow_exception(error);
}

// Resumes the task's waiting routine; ends the task when it is finished or was stopped meanwhile.
void Run(uint32_t slot) {
    Task& t = S().tasks[slot];
    t.running = true;
    t.token = 0;
    t.leaf.resume();
    t.running = false;
    if (t.stopRequested) {
        Free(slot);
        return;
    }
    if (!t.root.done()) return;
    std::exception_ptr error = t.root.promise().exception;
    std::string name = error ? t.name : std::string();
    Free(slot);
    if (error) Fail(name, error);
}

void Requeue(const Pending& p) {
    Task& t = S().tasks[p.slot];
    if (t.token != p.token) return;
    if (t.wait == Routine::promise_type::Wait::Until)
        S().untilWaits.push_back(p);
    else
        S().frameWaits.push_back(p);
}

void TakeDue() {
    Scheduler& s = S();
    while (!s.timed.empty() && s.timed.front().due <= Time::time + kTimeSlack) {
        std::pop_heap(s.timed.begin(), s.timed.end(), Later);
        const Timed& e = s.timed.back();
        if (s.tasks[e.slot].token == e.token) s.due.push_back({e.id, e.slot, e.token});
        s.timed.pop_back();
    }
    for (auto* list : {&s.frameWaits, &s.untilWaits}) {
        size_t kept = 0;
        for (const Pending& p : *list) {
            const Task& t = s.tasks[p.slot];
            if (t.token != p.token) continue;
            if (t.frame < Time::frameCount)
                s.due.push_back(p);
            else
                (*list)[kept++] = p;
        }
        list->resize(kept);
    }
    std::sort(s.due.begin(), s.due.end(),
              [](const Pending& a, const Pending& b) { return a.id < b.id; });
}

bool Ready(const Pending& p) {
    Task& t = S().tasks[p.slot];
    if (t.wait != Routine::promise_type::Wait::Until) return true;
    try {
        return (*t.predicate)();
    } catch (...) {
        std::string name = t.name;
        Stop(p.slot);
        Fail(name, std::current_exception());
    }
}

}  // namespace

void Routine::promise_type::Wait::await_suspend(Handle h) const {
    Scheduler& s = S();
    uint32_t slot = h.promise().task;
    Task& t = s.tasks[slot];
    t.leaf = h;
    t.wait = kind;
    t.token = s.nextToken++;
    t.frame = Time::frameCount;
    t.predicate = predicate;
    Pending entry{t.id, slot, t.token};
    switch (kind) {
        case Seconds:
            s.timed.push_back({Time::time + std::max(seconds, kMinWait), t.id, slot, t.token});
            std::push_heap(s.timed.begin(), s.timed.end(), Later);
            break;
        case Frame:
            s.frameWaits.push_back(entry);
            break;
        case Until:
            s.untilWaits.push_back(entry);
            break;
    }
}

Routine::Routine(Routine&& o) noexcept : handle(o.handle) {
    o.handle = nullptr;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle) handle.destroy();
        handle = o.handle;
        o.handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) {
    handle.promise().task = awaiting.promise().task;
    handle.promise().continuation = awaiting;
    return handle;
}

void Routine::await_resume() {
    if (handle && handle.promise().exception) std::rethrow_exception(handle.promise().exception);
}

Routine::Handle Routine::Release() {
    Handle h = handle;
    handle = nullptr;
    return h;
}

RoutineRunner::RoutineRunner() : impl(new Impl) {}

RoutineRunner::~RoutineRunner() {
    StopAll();
    delete impl;
}

RoutineId RoutineRunner::Start(Routine routine, const char* name) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    Scheduler& s = S();
    uint32_t slot = Allocate();
    Task& t = s.tasks[slot];
    t.root = h;
    t.leaf = h;
    t.runner = impl;
    t.id = s.nextId++;
    t.name = name ? name : "";
    h.promise().task = slot;
    impl->slots.push_back(slot);
    RoutineId id = t.id;
    Run(slot);
    return id;
}

void RoutineRunner::Stop(RoutineId id) {
    for (uint32_t slot : impl->slots)
        if (S().tasks[slot].id == id) {
            ::Stop(slot);
            return;
        }
}

void RoutineRunner::StopAll() {
    while (!impl->slots.empty()) ::Stop(impl->slots.back());
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    for (uint32_t slot : impl->slots)
        if (S().tasks[slot].id == id) return true;
    return false;
}

int RoutineRunner::Count() const {
    return static_cast<int>(impl->slots.size());
}

RoutineRunner& RoutineRunner::Global() {
    S();
    static RoutineRunner* global = new RoutineRunner;
    return *global;
}

void RoutineRunner::ResumeDue() {
    Scheduler& s = S();
    s.due.clear();
    TakeDue();
    for (size_t i = 0; i < s.due.size(); ++i) {
        Pending p = s.due[i];
        if (s.tasks[p.slot].token != p.token) continue;
        try {
            if (!Ready(p)) {
                s.untilWaits.push_back(p);
                continue;
            }
            Run(p.slot);
        } catch (...) {
            // The frame is abandoned; the routines not yet reached this frame wait for the next.
            for (size_t j = i + 1; j < s.due.size(); ++j) Requeue(s.due[j]);
            s.due.clear();
            throw;
        }
    }
    s.due.clear();
}
