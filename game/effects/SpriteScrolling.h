#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace game {

// Drifts its object upwards and, past the top of the view, starts it again at the spawn point.
class SpriteScrolling : public engine::Component {
public:
    static constexpr float kTopY = 10.0f;

    float scrollSpeed = 1.0f;
    engine::ObjectRef spawnPosition;

    void Update() override;
};

}  // namespace game
