#include "game/screens/PerformanceMonitor.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace game {

void PerformanceMonitor::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Destroy(&gameObject());  // a second start scene load cannot make a second loader
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void PerformanceMonitor::Start() {
    if (Instance != this) return;
    StartCoroutine(LoadMenu());
}

void PerformanceMonitor::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PerformanceMonitor::LoadScene(int buildIndex) {
    engine::SceneManager::LoadScene(buildIndex);
}

void PerformanceMonitor::Open(int buildIndex) {
    if (Instance != nullptr) {
        Instance->LoadScene(buildIndex);
    } else {
        engine::SceneManager::LoadScene(buildIndex);
    }
}

engine::Routine PerformanceMonitor::LoadMenu() {
    co_await engine::WaitForEndOfFrame();
    auto load = engine::SceneManager::LoadSceneAsync("menu");
    while (!load->isDone()) co_await engine::NextFrame();
}

}  // namespace game
