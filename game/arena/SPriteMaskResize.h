#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace game {

// Scales itself to its interface rectangle's own size, a scaleFactor of canvas units to one.
// "SPrite" is the game's own spelling of the name.
class SPriteMaskResize : public engine::Component {
public:
    engine::Vector3 scaleValue = engine::Vector3::one();
    float scaleFactor = 20.0f;

    void Update() override;
};

}  // namespace game
