/*
 * Brings up the engine's shared state for one test and takes it down again. The constructor resets
 * the runtime, opens a store in a temporary directory and registers the scenes; the other methods
 * advance frames until something has happened. Since that state is global, two harnesses must not
 * be alive at once.
 */
#include "support/GameHarness.h"

#include <cstdlib>
#include <filesystem>

#include <SDL.h>

#include "engine/core/Calendar.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/art/ArtCache.h"
#include "game/scenes/SceneRegistry.h"
#include "game/state/GameValues.h"

namespace support {

GameHarness::GameHarness(int screenWidth, int screenHeight) {
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/neonhockey-test-XXXXXX";
    const char* dir = mkdtemp(pattern);
    dataDir_ = dir != nullptr ? dir : "/tmp/neonhockey-test";
    engine::Runtime::Reset();
    engine::Runtime::UseVirtualClock();
    engine::Screen::SetResolution(screenWidth, screenHeight);
    engine::PlayerPrefs::Open((std::filesystem::path(dataDir_) / "prefs.db").string());
    engine::SceneManager::ClearRegistry();
    game::RegisterScenes();
}

GameHarness::~GameHarness() {
    game::ArtCache::AbandonWrites();  // nothing is made or written for the directory once gone
    engine::Runtime::Reset();
    engine::SceneManager::ClearRegistry();
    engine::Calendar::SetSource(nullptr);  // a date a test set stays with that test
    // The store is closed before its directory is deleted. The error code keeps remove_all from
    // throwing out of a destructor.
    engine::PlayerPrefs::Close();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

void GameHarness::PressBack() {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_ESCAPE;
    engine::Input::Push(down);
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    engine::Input::Push(up);
}

bool GameHarness::Boot(int maxFrames) {
    engine::SceneManager::LoadScene(game::kStartScene);
    return RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "menu"; },
                    maxFrames);
}

void GameHarness::LoadScene(int buildIndex) {
    engine::SceneManager::LoadScene(buildIndex);
    Frames(1);
}

void GameHarness::Frames(int count) {
    for (int i = 0; i < count; ++i) engine::Runtime::Step(frameSeconds_);
}

bool GameHarness::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    // The condition is checked before each frame and once after the last: maxFrames of 10 means at
    // most 10 frames and 11 checks.
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Frames(1);
    }
    return condition();
}

bool GameHarness::RunUntilTableReady(int maxFrames) {
    // The flag must first rise, within 10 frames, and only then fall. If it never rises, the
    // second wait is skipped and the result is false.
    return RunUntil([] { return game::GameValues.isGameLoading; }, 10) &&
           RunUntil([] { return !game::GameValues.isGameLoading; }, maxFrames);
}

}  // namespace support
