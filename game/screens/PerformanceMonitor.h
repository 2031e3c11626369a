#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// The one persistent scene loader: lives in the start scene, survives every load, opens the
// menu when the game starts, and is the way every screen changes scene.
class PerformanceMonitor : public engine::Component {
public:
    static inline PerformanceMonitor* Instance = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Replaces the current scene by the one with that build index.
    void LoadScene(int buildIndex);
    // Through the loader when there is one; a match started without the start scene (from the
    // command line or a test) loads directly.
    static void Open(int buildIndex);

private:
    engine::Routine LoadMenu();
};

}  // namespace game
