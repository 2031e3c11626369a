/*
 * Thickens a box collider once, at start, on the side facing away from the world origin.
 */
#include "game/arena/BarBacking.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"

namespace game {

void BarBacking::Start() {
    auto* box = gameObject().GetComponent<engine::BoxCollider2D>();
    if (box == nullptr || !(depth > 0.0f)) return;
    const engine::Transform& t = transform();
    engine::Vector2 size = box->size();
    engine::Vector2 offset = box->offset();
    const engine::Vector3 centre = t.TransformPoint({offset.x, offset.y, 0.0f});
    // The difference of two transformed points shows how long one local unit is in the world and
    // where it points, with scale and rotation included.
    const engine::Vector3 alongX = t.TransformPoint({offset.x + 1.0f, offset.y, 0.0f}) - centre;
    const engine::Vector3 alongY = t.TransformPoint({offset.x, offset.y + 1.0f, 0.0f}) - centre;
    const float unitX = std::hypot(alongX.x, alongX.y);
    const float unitY = std::hypot(alongY.x, alongY.y);
    // The thin side of the bar faces the table; its world direction tells which way is behind.
    const bool thinX = unitX * size.x < unitY * size.y;
    const engine::Vector3 across = thinX ? alongX : alongY;
    const float unit = thinX ? unitX : unitY;
    if (!(unit > 0.0f)) return;
    // The dot product is positive when the local axis points away from the origin.
    const float behind = across.x * centre.x + across.y * centre.y >= 0.0f ? 1.0f : -1.0f;
    const float extra = depth / unit;
    if (thinX) {
        size.x += extra;
        // Moving the centre by half the growth keeps the inner face still: depth 0.8 at 2 world
        // units per local unit adds 0.4 and shifts by 0.2.
        offset.x += behind * extra * 0.5f;
    } else {
        size.y += extra;
        offset.y += behind * extra * 0.5f;
    }
    box->SetSize(size);
    box->SetOffset(offset);
}

}  // namespace game
