// One frame of the loop over a scene of 500 objects, each with a running tween and a routine
// that waits. Also counts heap allocations per frame, which should be none in steady state.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Tween.h"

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
    long before = AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        Engine::Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(AllocationCount() - before) / double(frames));
    Engine::Reset();
}

}  // namespace

BENCHMARK(BM_FrameLoop)->Arg(500)->Unit(benchmark::kMicrosecond);
