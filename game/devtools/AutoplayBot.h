#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Vector2.h"
#include "engine/input/Touch.h"

namespace game {

// Plays the lower paddle for demos and soak runs, through the same touch events a finger
// makes; and, when asked, ends the program once the result panel has been shown.
class AutoplayBot : public engine::Component {
public:
    bool quitWhenFinished = true;
    float reach = 3.0f;  // how far up its half the bot goes for the puck

    void Start() override;
    void Update() override;

    int touchesSent() const { return touchesSent_; }

private:
    engine::Vector2 Aim() const;
    void Touch(engine::TouchPhase phase, engine::Vector2 world);

    engine::ObjectRef puck_;
    engine::ObjectRef paddle_;
    bool fingerDown_ = false;
    int touchesSent_ = 0;
    int framesSinceResult_ = -1;
};

}  // namespace game
