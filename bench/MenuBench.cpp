#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Calendar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/devtools/CupSave.h"
#include "game/progression/DailyRewards.h"
#include "game/progression/ShopInventory.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/MenuManager.h"
#include "game/state/GameValues.h"
#include "game/tournament/Tournament.h"
#include "support/GameHarness.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The game's info lines would cost more than what is measured: errors only, for one benchmark.
struct QuietLog {
    QuietLog() { engine::Log::SetMinimumLevel(engine::LogLevel::Error); }
    ~QuietLog() { engine::Log::SetMinimumLevel(engine::LogLevel::Info); }
};

// One start of the game without a display: the time until it logs its first menu frame (from
// then on a tap is taken) and the time until the process has ended (every cache file written).
struct Start {
    bool ok = false;
    double firstFrameMs = 0.0;
    double exitMs = 0.0;
};

Start RunOnce(const std::string& dataDir) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " +
                                std::string(NEONHOCKEY_BINARY_DIR) +
                                "/neonhockey --headless --frames 3 --data-dir " + dataDir + " 2>&1";
    Start run;
    const Clock::time_point start = Clock::now();
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return run;
    char line[1024];
    bool shown = false;
    while (std::fgets(line, sizeof line, out) != nullptr) {
        if (!shown && std::strstr(line, "menu: first frame shown") != nullptr) {
            run.firstFrameMs = MillisecondsSince(start);
            shown = true;
        }
    }
    const int status = pclose(out);
    run.exitMs = MillisecondsSince(start);
    run.ok = shown && status == 0;
    return run;
}

// Process start to the menu's first frame that takes a tap, as a player starts the game. Arg 0:
// the first start of an install, a fresh data directory every iteration (every picture and
// sound made, the cache written behind the first frame); 1: the directory an earlier start
// filled (the pictures read back). The time is the first frame's; "exit_ms" is the process's
// whole life, cache writes included.
void BM_ProcessStartToMenu(benchmark::State& state) {
    const bool warm = state.range(0) == 1;
    const std::string dir =
        (std::filesystem::temp_directory_path() / "neonhockey-bench-menu").string();
    std::filesystem::remove_all(dir);
    if (warm && !RunOnce(dir).ok) state.SkipWithError("the game did not start");
    double exitMs = 0.0;
    for (auto _ : state) {
        if (!warm) std::filesystem::remove_all(dir);
        const Start run = RunOnce(dir);
        if (!run.ok) {
            state.SkipWithError("the game did not start or showed no menu");
            break;
        }
        state.SetIterationTime(run.firstFrameMs / 1000.0);
        exitMs += run.exitMs;
    }
    state.counters["exit_ms"] = benchmark::Counter(exitMs, benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ProcessStartToMenu)
    ->ArgName("warm")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One frame of the idle main menu with its effects running (logic and layout, headless).
void BM_MenuIdleFrame(benchmark::State& state) {
    const QuietLog quiet;
    support::GameHarness harness;
    harness.Boot();
    harness.Frames(60);
    for (auto _ : state) harness.Frames(1);
}
BENCHMARK(BM_MenuIdleFrame)->Unit(benchmark::kMicrosecond);

// Times opening a panel and the frame that draws it; going back from it is not timed.
void TimeOpening(benchmark::State& state, support::GameHarness& harness, game::MenuManager& menu,
                 const std::function<void()>& open) {
    for (auto _ : state) {
        open();
        harness.Frames(1);
        state.PauseTiming();
        menu.PreviousVLG();
        harness.Frames(1);
        state.ResumeTiming();
    }
}

// Opening the level panel on its last page (every level open) and its first frame: the refresh
// of a whole page of buttons, their highlights, and the layout (headless).
void BM_OpenLevelPanelLastPage(benchmark::State& state) {
    const QuietLog quiet;
    support::GameHarness harness;
    harness.Boot();
    engine::PlayerPrefs::SetInt("unlockedLevelIndex", 254);
    harness.LoadScene(game::kMenuScene);
    harness.Frames(3);
    auto* menu = engine::GameObject::FindObjectOfType<game::MenuManager>();
    TimeOpening(state, harness, *menu, [menu] { menu->OnStageLoad(); });
}
BENCHMARK(BM_OpenLevelPanelLastPage)->Unit(benchmark::kMicrosecond);

// Opening the shop with every item owned (each look rebuilt from the store), headless; one
// iteration is the open and the frame that draws it.
void BM_OpenShopAllOwned(benchmark::State& state) {
    const QuietLog quiet;
    support::GameHarness harness;
    for (const std::string& container : game::ShopInventory::Containers()) {
        game::ShopInventory::StoreOwned(
            container, std::vector<bool>(
                           static_cast<size_t>(game::ShopInventory::ItemCount(container)), true));
    }
    harness.Boot();
    harness.Frames(2);
    game::MenuManager* menu = engine::GameObject::FindObjectOfType<game::MenuManager>();
    TimeOpening(state, harness, *menu, [menu] { menu->CallOperation("OnSeMenuStore", false); });
}
BENCHMARK(BM_OpenShopAllOwned)->Unit(benchmark::kMillisecond);

// The first opening of the shop in a process: the power-up tab's pictures are made then.
void BM_OpenShopFirstTime(benchmark::State& state) {
    const QuietLog quiet;
    for (auto _ : state) {
        state.PauseTiming();
        {
            support::GameHarness harness;
            harness.Boot();
            harness.Frames(2);
            game::MenuManager* menu = engine::GameObject::FindObjectOfType<game::MenuManager>();
            state.ResumeTiming();
            menu->CallOperation("OnSeMenuStore", false);
            harness.Frames(1);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenShopFirstTime)->Unit(benchmark::kMillisecond)->Iterations(5);

// A day due since yesterday, so the daily-reward panel has a claim to show.
void LeaveADayDue() {
    engine::PlayerPrefs::SetString("lastDate", "2027/03/01");
    engine::PlayerPrefs::SetInt("savedDay", -1);
    engine::Calendar::SetToday({2027, 3, 2});
}

// The frame that opens the daily-reward panel, which fills its seven days as it opens.
void BM_DailyPanelOpenFrame(benchmark::State& state) {
    const QuietLog quiet;
    support::GameHarness harness;
    LeaveADayDue();
    harness.Boot();
    harness.Frames(2);
    auto* menu = engine::GameObject::FindObjectOfType<game::MenuManager>();
    TimeOpening(state, harness, *menu, [menu] { menu->OpenVLG(menu->DailyRewardsPanel.get()); });
}
BENCHMARK(BM_DailyPanelOpenFrame)->Unit(benchmark::kMicrosecond);

// One claim: the day's flag and the balance written in one store transaction.
void BM_DailyClaim(benchmark::State& state) {
    const QuietLog quiet;
    support::GameHarness harness;
    LeaveADayDue();
    game::DailyRewards::Initialize(engine::Calendar::Today());
    for (auto _ : state) {
        state.PauseTiming();
        engine::PlayerPrefs::SetString("dailyRewardClaimedArr",
                                       "{\"Items\":[false,false,false,false,false,false,false]}");
        state.ResumeTiming();
        if (!game::DailyRewards::Claim(0, 10)) state.SkipWithError("the claim was refused");
    }
}
BENCHMARK(BM_DailyClaim)->Unit(benchmark::kMicrosecond);

// A harness on the menu with a run of the World Cup chosen, for `bench`; skipped without one.
void WithWorldCupMenu(benchmark::State& state,
                      const std::function<void(support::GameHarness&, game::MenuManager&)>& bench) {
    const QuietLog quiet;
    support::GameHarness harness;
    harness.Boot();
    harness.Frames(2);
    auto* menu = engine::GameObject::FindObjectOfType<game::MenuManager>();
    game::Tournament::LoadCups();
    game::GameValues.cupInfos[4].locked = false;
    if (menu != nullptr) menu->OnChooseCup("4|World Cup");
    if (menu == nullptr || !game::Tournament::CreateRun(0)) {
        state.SkipWithError("no world cup run");
        return;
    }
    bench(harness, *menu);
}

// Opening the world cup's team choice and its first frame: every card made afresh from the
// template, laid out in the grid (headless).
void BM_OpenWorldCupTeamChoice(benchmark::State& state) {
    WithWorldCupMenu(state, [&state](support::GameHarness& harness, game::MenuManager& menu) {
        menu.PreviousVLG();
        TimeOpening(state, harness, menu, [&menu] { menu.OpenVLG(menu.chooseTeamPanel.get()); });
    });
}
BENCHMARK(BM_OpenWorldCupTeamChoice)->Unit(benchmark::kMicrosecond);

// One step of the group selector without its slide: the next group's standings, rows and flags.
void BM_GroupChange(benchmark::State& state) {
    WithWorldCupMenu(state, [&state](support::GameHarness& harness, game::MenuManager& menu) {
        menu.OpenVLG(menu.groupTable.get());
        harness.Frames(2);
        for (auto _ : state) menu.GroupChange(1);
    });
}
BENCHMARK(BM_GroupChange)->Unit(benchmark::kMicrosecond);

// Opening the world cup's fixture after its group stage: the round of 16 prepared (the other
// pairings' winners drawn, the cups stored), the bracket shown, and the frame that draws it.
void BM_OpenWorldCupFixture(benchmark::State& state) {
    WithWorldCupMenu(state, [&state](support::GameHarness& harness, game::MenuManager& menu) {
        game::CupSave::PlayGroupStage(4);
        TimeOpening(state, harness, menu, [&menu] { menu.OpenVLG(menu.worldCupFixture.get()); });
    });
}
BENCHMARK(BM_OpenWorldCupFixture)->Unit(benchmark::kMicrosecond);

}  // namespace
