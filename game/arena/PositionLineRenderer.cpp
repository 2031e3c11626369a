/*
 * Recomputes a three-point line from the object's own rectangle on each late update, and does
 * nothing if the line or the rectangle is missing.
 */
#include "game/arena/PositionLineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/RectTransform.h"

namespace game {

void PositionLineRenderer::LateUpdate() {
    PlacePoints();
}

void PositionLineRenderer::PlacePoints() {
    auto* line = gameObject().GetComponent<engine::LineRenderer>();
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (line == nullptr || rect == nullptr) return;
    // The anchored position is taken as the rectangle's centre: at (0, 0) with size 100 x 40 the
    // points are (-45, 20), (-50, -20) and (50, -20).
    const engine::Vector2 a = rect->anchoredPosition;
    const engine::Rect r = rect->rect();
    const float w = r.width;
    const float h = r.height;
    line->SetPositions({{a.x - w / 2.0f + w / 20.0f, a.y + h / 2.0f, 0.0f},
                        {a.x - w / 2.0f, a.y - h / 2.0f, 0.0f},
                        {a.x + w / 2.0f, a.y - h / 2.0f, 0.0f}});
}

}  // namespace game
