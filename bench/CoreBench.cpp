/*
 * Measures the cost of one runtime step, first with nothing in the scene, then with 1000 child
 * objects that each have an update and a coroutine. The first figure is the baseline for the
 * second.
 */
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace {

using namespace engine;

// A component that moves a little each frame and runs a routine that waits a frame at a time.
class Drifter : public Component {
public:
    void Update() override { transform().Translate({0.001f, 0.0f, 0.0f}); }
};

// Never returns by itself: each resume turns the object one degree, then waits for the next frame.
Routine Ticking(Drifter* d) {
    for (;;) {
        d->transform().Rotate({0.0f, 0.0f, 1.0f});
        co_await NextFrame();
    }
}

void BM_FrameEmptyScene(benchmark::State& state) {
    Runtime::Reset();
    for (auto _ : state) Runtime::Step(1.0 / 120.0);
    Runtime::Reset();
}
BENCHMARK(BM_FrameEmptyScene);

void BM_Frame1000ObjectsAnd1000Routines(benchmark::State& state) {
    Runtime::Reset();
    GameObject* root = GameObject::Create("root");
    for (int i = 0; i < 1000; ++i) {
        auto* d = root->CreateChild("obj")->AddComponent<Drifter>();
        d->StartCoroutine(Ticking(d));
    }
    // One untimed step first, so first-frame work stays out of the measurement.
    Runtime::Step(1.0 / 120.0);
    for (auto _ : state) Runtime::Step(1.0 / 120.0);
    Runtime::Reset();
}
BENCHMARK(BM_Frame1000ObjectsAnd1000Routines);

}  // namespace
