/*
 * Waits for the menu, clears the daily rewards, then steps a CupRun once a frame until it reports
 * the end, prints its summary and quits. Update lends the run its own Tap, so the run decides what
 * to press and the bot decides how long to wait. Start must have created the run before Update
 * does anything.
 */
#include "game/devtools/CupBot.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/MenuManager.h"
#include "game/state/GameValues.h"

namespace game {

void CupBot::Launch(int cup, std::optional<float> botSkill, std::optional<float> matchSeconds) {
    engine::GameObject* object = engine::GameObject::Create("CupBot");
    object->AddComponent<CupBot>()->cup = cup;
    engine::DontDestroyOnLoad(object);
    PlayEveryMatch(botSkill);
    // Set before the start scene loads; an empty value leaves the match clocks as they are.
    CupRun::SetMatchSeconds(matchSeconds);
    engine::Log::Info("cup bot: playing the ", GameValues::cupNames[static_cast<size_t>(cup)],
                      " through the menu");
    engine::SceneManager::LoadScene(kStartScene);
}

void CupBot::Start() {
    patienceFrames = 120 * 60 * 5;  // a cup match with extra time ends well within five minutes
    run_.emplace(cup);
}

void CupBot::Update() {
    if (Settling() || done_ || !run_) return;
    // Counts frames since the last accepted tap or claim, up to 36,000 of them.
    if (++waited_ > patienceFrames) {
        Fail("gave up waiting for " + run_->Waiting());
        done_ = true;
        return;
    }
    if (!dailyDone_) {
        const MenuManager* menu = engine::GameObject::FindObjectOfType<MenuManager>();
        if (menu == nullptr || menu->shownPanel() == nullptr) return;
        // The daily pop-up would lie over the cup's buttons.
        if (ClaimDailyRewards()) {
            waited_ = 0;
            return;
        }
        dailyDone_ = true;
    }
    // Each accepted tap restarts the wait, so the patience covers one step of the cup and not all
    // of it.
    const bool over = run_->Step([this](const std::string& button) {
        if (!Tap(button)) return false;
        waited_ = 0;
        return true;
    });
    if (!over) return;
    std::printf("%s\n", run_->Summary().c_str());
    std::fflush(stdout);
    done_ = true;
    engine::Application::Quit();
}

}  // namespace game
