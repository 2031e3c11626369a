#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/state/SceneLoader.h"

namespace game {

// The one persistent scene loader: lives in the start scene, survives every load, opens the
// menu when the game starts, and is the way every screen changes scene (`SceneLoader::Open`).
class PerformanceMonitor : public engine::Component, public SceneLoader {
public:
    // The live loader, or null before the start scene has run.
    static PerformanceMonitor* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Replaces the current scene by the one with that build index.
    void LoadScene(int buildIndex) override;

private:
    engine::Routine LoadMenu();
};

}  // namespace game
