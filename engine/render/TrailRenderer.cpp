/*
 * Draws a ribbon along the path an object has taken. LateUpdate drops expired points from the
 * front of a queue and appends the head at the back, which keeps the queue in time order; bounds
 * and Render only read it.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/StripBuilder.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::LateUpdate() {
    const double now = Time::timeAsDouble();
    // Testing the front is enough because the oldest point sits there. This runs before the
    // emitting check, so a trail that stops emitting still shrinks away.
    while (!points_.empty() && now - points_.front().time > static_cast<double>(time))
        points_.pop_front();
    if (!emitting) return;
    const Vector3 head = transform().position();
    // The distance is taken from the last recorded point, not the last frame: at 0.03 per frame
    // and a minimum of 0.05, every second frame adds a point.
    if (points_.empty() || Vector3::Distance(points_.back().position, head) >= minVertexDistance) {
        points_.push_back({head, now});
    }
}

Bounds TrailRenderer::bounds() const {
    if (points_.empty()) return Renderer::bounds();
    Vector2 lo = points_.front().position;
    Vector2 hi = lo;
    for (const TrailPoint& p : points_) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    }
    const float pad = 0.5f * std::max(startWidth, endWidth);
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + Vector2{pad, pad}};
}

void TrailRenderer::Render() {
    const Camera* camera = Camera::main();
    // A time of zero would make the division in add below meaningless.
    if (camera == nullptr || points_.empty() || time <= 0.0f) return;
    const double now = Time::timeAsDouble();
    std::vector<StripBuilder::Point> strip;
    strip.reserve(points_.size() + 1);
    auto add = [&](Vector3 world, double age) {
        // With time 0.5, a point 0.25 s old gets t = 0.5, halfway between the start and end width
        // and colour.
        const float t = std::clamp(static_cast<float>(age / static_cast<double>(time)), 0.0f, 1.0f);
        StripBuilder::Point p;
        p.position = Graphics::WorldToTarget(*camera, world);
        p.halfWidth =
            0.5f * Graphics::WorldToTargetLength(*camera, startWidth + (endWidth - startWidth) * t);
        p.color = Color::Lerp(startColor, endColor, t);
        p.u = t;
        strip.push_back(p);
    };
    // From the head (the object now) back to the oldest point.
    if (emitting) add(transform().position(), 0.0);
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) add(it->position, now - it->time);
    StripBuilder::Draw(strip, false, numCornerVertices, numCapVertices, material, additive);
}

}  // namespace engine
