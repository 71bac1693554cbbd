// One frame of the loop over a scene of 500 objects, each with a running tween and a routine
// that waits. Also counts heap allocations per frame, which should be none in steady state.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Tween.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// The replaced operators pair malloc with free, which the compiler cannot see across them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

struct Piece : Behaviour {
    int frames = 0;
    void Update() override { ++frames; }
};

Routine Idle(GameObject* self, double wait) {
    while (true) {
        co_await WaitForSeconds(wait);
        self->sortingOrder ^= 1;
    }
}

void BuildScene(int count) {
    GameObject* board = GameObject::Create("Board");
    for (int i = 0; i < count; ++i) {
        GameObject* piece = GameObject::Create("Piece", board);
        piece->localPosition = {0.76f * (i % 9), 0.76f * (i / 9), 0};
        piece->sprite.emplace().path = "Img/candy/A";
        piece->AddComponent<Piece>();
        Tweens::LocalMoveY(piece, piece->localPosition.y + 0.1f, 0.3f + 0.001f * i)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
        piece->StartCoroutine(Idle(piece, 0.2 + 0.002 * i), "Idle");
    }
}

void BM_FrameLoop(benchmark::State& state) {
    Engine::Reset();
    BuildScene(static_cast<int>(state.range(0)));
    Engine::Step(120);  // past the first wait of every routine, so the structures have grown
    long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        Engine::Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocations.load() - before) / double(frames));
    Engine::Reset();
}

}  // namespace

BENCHMARK(BM_FrameLoop)->Arg(500)->Unit(benchmark::kMicrosecond);
