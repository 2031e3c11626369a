/*
 * Times two ways of filling the same lookup grid, cell by cell and row by row, on identical input.
 * Both benchmarks hand their fill function to one shared runner, which builds the scene once
 * before the timed loop and then refills the same array on each pass, so set-up and allocation
 * stay out of the figures.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Vector2.h"
#include "engine/render/Camera.h"
#include "game/arena/ArenaGeometry.h"
#include "game/arena/MapDataLibrary.h"

namespace {

using game::ArenaGeometry;

// The lookup grid of a 1080 x 2340 phone in one go, camera fitted as a match fits a 10 x 16
// table (orthographic size 11.375), on the shipped layout with the most wall segments.
struct GridScene {
    GridScene() {
        engine::Runtime::Reset();
        engine::Screen::SetResolution(1080, 2340);
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = eye->AddComponent<engine::Camera>();
        // As a half height this shows 22.75 units, and 22.75 * 1080 / 2340 = 10.5 across: the
        // table's 10 plus 0.25 each side.
        camera->orthographicSize = 11.375f;

        const game::MapDataLibrary library = game::MapDataLibrary::Load();
        const game::MapData* busiest = &library.Get(0);
        for (int i = 1; i < library.count(); ++i) {
            // Strictly more bars, so the earliest layout wins a tie. The pointer is good only
            // while the local library lives.
            if (library.Get(i).bars.size() > busiest->bars.size()) busiest = &library.Get(i);
        }
        points = ArenaGeometry::Outline(*busiest, library.barSprite());
        mc = ArenaGeometry::LineCoefficients(points);
        goalLine = ArenaGeometry::GoalLineY(*busiest);
        size = game::GridSize::ForScreen(1080, 2340);
        dict.assign(size.cellCount(), engine::Vector2{});
    }

    engine::Camera* camera = nullptr;
    ArenaGeometry::Points points, mc, dict;
    float goalLine = 0.0f;
    game::GridSize size;
};

template <class Fill>
void RunFill(benchmark::State& state, Fill fill) {
    GridScene scene;
    for (auto _ : state) {
        // A new cursor each pass, so no pass resumes where the last one stopped.
        const game::GridCursor at = fill(scene.dict, scene.size, game::GridCursor{}, *scene.camera,
                                         scene.points, scene.mc, scene.goalLine, {});
        benchmark::DoNotOptimize(scene.dict.data());
        benchmark::DoNotOptimize(at);
    }
    // Counts cells, so the reported rate is cells per second.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(scene.size.cellCount()));
    state.counters["segments"] = static_cast<double>(scene.mc.size());
    engine::Runtime::Reset();
}

void BM_GridCellByCell_1080x2340(benchmark::State& state) {
    RunFill(state, &ArenaGeometry::FillGridCellByCell);
}
BENCHMARK(BM_GridCellByCell_1080x2340)->Unit(benchmark::kMillisecond);

void BM_GridPerRow_1080x2340(benchmark::State& state) {
    RunFill(state, &ArenaGeometry::FillGridRows);
}
BENCHMARK(BM_GridPerRow_1080x2340)->Unit(benchmark::kMillisecond);

}  // namespace
