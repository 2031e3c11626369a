#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace game {

// One entry of the achievements panel: a level to open and the item it gives. Its position
// among its siblings is its place in "isLevelAchievementClaimed".
class LevelAchievement : public engine::Component {
public:
    enum class ItemType { powerup = 0, env = 1, puck = 2 };

    int levelIndex = 1;  // one-based level number
    bool isClaimed = false;
    ItemType itemType = ItemType::powerup;
    int itemIndex = 0;
    engine::ObjectRef claimIcon;
    engine::ObjectRef tickIcon;
    engine::ObjectRef outline;  // carries the SpriteGlow whose colour tells the state

    LevelAchievement();
    void OnEnable() override;
    void Start() override;

    void Initiate();
    void OnAchievementClaimPressed();

    bool reached() const;

private:
    void ShowClaimed();
};

}  // namespace game
