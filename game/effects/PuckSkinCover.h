#pragma once

#include "engine/core/Component.h"

namespace game {

// On the puck's "PuckCollection": while the animated skin shows, the puck's still picture
// beneath it is hidden, so turning parts are not drawn twice and the ghost can vanish; while
// the countdown hides the skin, the still picture stands in. Free play and levels only.
class PuckSkinCover : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void ShowStill(engine::Component& self, bool visible);
};

}  // namespace game
