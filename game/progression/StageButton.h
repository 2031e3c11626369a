#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace game {

class AudioManager;

// One level button: the level panel's, and the match-end panel's next-level button.
class StageButton : public engine::Component {
public:
    StageButton();

    // The level panel's operation that shows its buy panel with the level's price.
    static constexpr const char* kShowBuyPanel = "ShowUnlockLevelPanel";

    int id = 0;  // zero-based level index
    engine::ObjectRef sceneManager;
    engine::Ref<AudioManager> audioManager;

    void Awake() override;

    // Bound to the button's click.
    void OnTap();
    void BuildStage();
    void BuyLevelWithCoins();
    void AssignPowerup();
    void AssignObstacle();
    void AssignMap();
    void AssignGoalDeviation();
    void AssignEnv();
    void CallSceneLoad();
};

}  // namespace game
