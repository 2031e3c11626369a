#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "app/CommandLine.h"
#include "app/Showcase.h"
#include "engine/core/Calendar.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/art/ArtCache.h"
#include "game/devtools/BalanceRun.h"
#include "game/devtools/CareerBot.h"
#include "game/devtools/CupBot.h"
#include "game/devtools/CupRun.h"
#include "game/devtools/CupSave.h"
#include "game/devtools/MenuBot.h"
#include "game/devtools/MenuPanel.h"
#include "game/devtools/Monkey.h"
#include "game/devtools/MonkeyChecks.h"
#include "game/scenes/SceneRegistry.h"
#ifdef __ANDROID__
#include <SDL.h>  // renames main() to the SDL_main() that SDL's activity calls

#include "engine/platform/Resources.h"
#endif
#ifdef NEONHOCKEY_DEVTOOLS
#include "game/devtools/prefs/PrefsEditorScene.h"
#endif

namespace {

std::filesystem::path PrefsPath(const engine::ApplicationOptions& options) {
    return std::filesystem::path(engine::Application::ResolveDataDir(options.dataDir)) / "prefs.db";
}

// Looks and changes nothing: no save is created, written or checkpointed by listing it.
int PrintPrefs(const engine::ApplicationOptions& options) {
    const auto path = PrefsPath(options);
    std::error_code error;
    if (!std::filesystem::exists(path, error) && !error) {
        std::puts("[]");  // nothing stored yet
        return 0;
    }
    if (!engine::PlayerPrefs::Open(path.string(), engine::PlayerPrefs::Access::ReadOnly)) return 1;
    std::puts(engine::PlayerPrefs::DumpJson(true).c_str());
    engine::PlayerPrefs::Close();
    return 0;
}

// A fresh save store of the run's own under the temporary directory.
std::string ScratchDataDir() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / "neonhockey-balance-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made != nullptr ? made : (base / "neonhockey-balance").string();
}

// The monkey's run: its events, then the store it leaves behind read back.
int RunMonkey(long events, engine::ApplicationOptions options) {
    // Its events are drawn from the run's seed, so the seed is fixed before the run starts.
    if (!options.seed) options.seed = engine::Random::SystemSeed();
    game::Monkey::Plan plan;
    plan.events = events;
    plan.seed = *options.seed;
    game::Monkey::Launch(plan);
    // A guard against a game that stops giving the monkey frames; the events end the run.
    const long frames = events * (plan.framesPerEvent + 1) + 100000L;
    options.headlessFrameLimit = static_cast<int>(std::min<long>(frames, INT_MAX));
    int code = engine::Application::Run(options);
    while (code == 0 && game::Monkey::Restart()) code = engine::Application::Run(options);
    game::ArtCache::FinishWrites();
    const int monkey = game::Monkey::ExitCode();
    const bool store = game::MonkeyChecks::StoreReadsBack(PrefsPath(options).string());
    if (code != 0) return code;
    return monkey != 0 || !store ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __ANDROID__
    // The activity unpacks data/ from the APK's assets into the app's files directory, where
    // the relative "data" paths then find it; the saves live there too (SDL's pref path).
    if (const char* files = SDL_AndroidGetInternalStoragePath()) {
        std::error_code error;
        std::filesystem::current_path(files, error);
        engine::Resources::SetDataDirectory(std::string(files) + "/data");
    }
#endif
    engine::Application::SetIdentity({"neonhockey", "neonhockey", "NEONHOCKEY_DATA_DIR"});
    const app::CommandLine line =
        app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.error.empty()) {
        std::fprintf(stderr, "neonhockey: %s\n%s", line.error.c_str(), app::Usage());
        return 2;
    }
    switch (line.command) {
        case app::CommandLine::Command::Help:
            std::fputs(app::Usage(), stdout);
            return 0;
        case app::CommandLine::Command::Prefs:
            return PrintPrefs(line.options);
        case app::CommandLine::Command::Play:
            break;
    }
    if (line.date) engine::Calendar::SetToday(*line.date);
    if (line.showcase) {
        app::RegisterShowcase();
        engine::SceneManager::LoadScene(app::kShowcaseScene);
        return engine::Application::Run(line.options);
    }
#ifdef NEONHOCKEY_DEVTOOLS
    if (line.prefsEditor) {
        game::RegisterPrefsEditor();
        engine::SceneManager::LoadScene(game::kPrefsEditorScene);
        return engine::Application::Run(line.options);
    }
#endif
    game::RegisterScenes();
    app::CommandLine run = line;
    if (!run.match && !run.monkey && !run.options.headless && run.options.frames < 0 &&
        run.panel.empty() && !engine::Application::HasDisplay()) {
        // Nobody can watch here: the demo is the bot playing through the menu and one match.
        run.direct.autoplay = true;
    }
    engine::ApplicationOptions options = run.options;
    // A bot's match runs to its end; ten minutes of play is far more than one needs.
    if (run.direct.autoplay) options.headlessFrameLimit = 120 * 60 * 10;
    if (run.balance) {
        // Never the player's own save: a balance run wins levels and would open them there.
        const bool scratch = options.dataDir.empty();
        if (scratch) options.dataDir = ScratchDataDir();
        game::BalancePlan plan;
        plan.matches = run.balanceMatches.value_or(plan.matches);
        game::BalanceRun::Launch(plan);
        // Bounded by the run itself: every match ends at its cap.
        options.headlessFrameLimit = std::numeric_limits<int>::max();
        const int code = engine::Application::Run(options);
        game::ArtCache::FinishWrites();  // nothing is written into the scratch folder once gone
        std::error_code ignored;
        if (scratch) std::filesystem::remove_all(options.dataDir, ignored);
        return code;
    }
    if (run.monkey) return RunMonkey(*run.monkey, options);
    const bool cupScratch = run.cupRun && options.dataDir.empty();
    if (run.cupRun) {
        // The cup bot opens the cups in its save: never the player's own unless named.
        if (cupScratch) options.dataDir = ScratchDataDir();
        // A world cup with extra time in every round still ends far within an hour of play.
        options.headlessFrameLimit = 120 * 60 * 60;
        engine::PlayerPrefs::Open(PrefsPath(options).string());
        game::CupSave::OpenUpTo(*run.cupRun);
        game::CupBot::Launch(*run.cupRun, run.direct.botSkill, run.matchSeconds);
    } else if (run.match) {
        // The set-up reads the stored progress, so the store opens before the run opens it again.
        engine::PlayerPrefs::Open(PrefsPath(options).string());
        game::StartDirectMatch(run.direct);
    } else if (run.career) {
        // Each round plays one level match, and a cup once the cups are open; the limit is only a
        // guard against a stuck run.
        options.headlessFrameLimit = 120 * 60 * 30 * *run.career;
        game::CareerBot::Launch({*run.career, run.date}, run.direct.botSkill);
        game::CupRun::SetMatchSeconds(run.matchSeconds);
    } else if (run.direct.autoplay) {
        game::MenuBot::Launch(run.direct.botSkill);
    } else if (!run.panel.empty()) {
        game::StartOnMenuPanel(run.panel);
    } else {
        engine::SceneManager::LoadScene(game::kStartScene);
    }
    const int status = engine::Application::Run(options);
    // The pictures the run made reach the disk before the process ends.
    game::ArtCache::FinishWrites();
    if (cupScratch) {
        std::error_code ignored;
        std::filesystem::remove_all(options.dataDir, ignored);
    }
    return status;
}
