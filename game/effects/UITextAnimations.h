#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Vector3.h"

namespace game {

// The sliding title banner: background and text rise in, pause, rise out and pause, each on a
// timeline of its own. Showing it first stops every tween of the game, so a banner shown again
// never fights a half-played one.
class UITextAnimations : public engine::Component {
public:
    engine::ObjectRef Background;
    engine::ObjectRef Text;
    engine::Vector3 startOffset;
    engine::Vector3 middlePosition;
    engine::Vector3 endOffset;
    float moveDuration = 0.0f;
    float slowdownDuration = 0.0f;

    void OnEnable() override;

private:
    // Plays the four steps on `target` with the values now in the fields.
    void Play(engine::GameObject& target);
};

}  // namespace game
