#include "game/screens/PerformanceMonitor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/state/GameContext.h"

namespace game {

PerformanceMonitor* PerformanceMonitor::Instance() {
    return dynamic_cast<PerformanceMonitor*>(gameContext.sceneLoader);
}

void PerformanceMonitor::Awake() {
    if (gameContext.sceneLoader != nullptr && gameContext.sceneLoader != this) {
        engine::Destroy(&gameObject());  // a second start scene load cannot make a second loader
        return;
    }
    gameContext.sceneLoader = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void PerformanceMonitor::Start() {
    if (gameContext.sceneLoader != this) return;
    StartCoroutine(LoadMenu());
}

void PerformanceMonitor::OnDestroy() {
    if (gameContext.sceneLoader == this) gameContext.sceneLoader = nullptr;
}

void PerformanceMonitor::LoadScene(int buildIndex) {
    engine::SceneManager::LoadScene(buildIndex);
}

engine::Routine PerformanceMonitor::LoadMenu() {
    co_await engine::WaitForEndOfFrame();
    auto load = engine::SceneManager::LoadSceneAsync("menu");
    while (!load->isDone()) co_await engine::NextFrame();
    // The line the start-up benchmark waits for: from here on the menu takes taps.
    co_await engine::WaitForEndOfFrame();
    engine::Log::Info("menu: first frame shown");
}

}  // namespace game
