#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ContactListener2D.h"

namespace game {

// One of the two portals under "PortalParent": a moving puck that enters it comes out of the
// other one with its velocity, and is not sent back until it has left that one.
class Portal : public engine::Component, public engine::ContactListener2D {
public:
    int id = 0;  // 0 or 1: its child index under the portals' parent

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace game
