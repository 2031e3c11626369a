#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class GameObject;

// The game's pop-up motion: a panel grows from nothing to full size with a bounce, and shrinks
// away before it is hidden. Both run on real time, so a pop-up over a paused game still moves.
// A new Show or Hide of the same panel replaces the one running.
class PopUp {
public:
    static constexpr float kShowSeconds = 1.0f;
    static constexpr float kHideSeconds = 0.2f;

    // Activates the panel and scales it from 0 to 1 (Ease::OutBounce).
    static Tween Show(GameObject& panel);
    // Scales the panel to 0, then deactivates it and calls onHidden.
    static Tween Hide(GameObject& panel, std::function<void()> onHidden = {});
};

}  // namespace engine
