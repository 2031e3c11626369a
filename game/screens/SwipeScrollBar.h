#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/AnimationCurve.h"

namespace game {

// Scrolls a carousel container (environments, obstacle sets) so that one item comes to the
// middle, at the speed its curve gives over time.
class SwipeScrollBar : public engine::Component {
public:
    enum class ScrollButtonType { Env = 0, Obstacle = 1 };

    engine::AnimationCurve curve{{0.0f, 1500.0f}, {0.4f, 9000.0f}};  // interface units a second
    ScrollButtonType scrollButtonType = ScrollButtonType::Env;
    bool isScrollFinished = true;

    void OnEnable() override;
    // Brings item `index` of the container's content to the middle of its viewport.
    engine::Routine ScrollHorizontal(int index);
    int ItemCount() const;

private:
    engine::Transform* Content() const;
};

}  // namespace game
