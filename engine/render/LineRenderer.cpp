/*
 * Draws a polyline by measuring the distance along its points and giving StripBuilder a target
 * position, half width, colour and texture coordinate for each. WorldPoint settles which space the
 * points are in for both drawing and bounds, so the two agree. It does not check its index, unlike
 * the public accessors, so its callers must stay within the count.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/StripBuilder.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line.
    positions.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer: no position ", index, " (count ", positionCount(), ")");
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions[static_cast<size_t>(index)];
}

Vector3 LineRenderer::WorldPoint(int index) const {
    const Vector3 p = positions[static_cast<size_t>(index)];
    return useWorldSpace ? p : transform().TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
    if (positions.empty()) return Renderer::bounds();
    Vector2 lo = WorldPoint(0);
    Vector2 hi = lo;
    for (int i = 1; i < positionCount(); ++i) {
        const Vector2 p = WorldPoint(i);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Half of the wider end pads the whole box: widths of 0.1 and 0.3 give 0.15 at a multiplier of
    // 1.
    const float pad = 0.5f * std::max(startWidth, endWidth) * widthMultiplier;
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + Vector2{pad, pad}};
}

void LineRenderer::Render() {
    const Camera* camera = Camera::main();
    if (camera == nullptr || positions.size() < 2) return;
    const int count = positionCount();
    std::vector<Vector3> world(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) world[static_cast<size_t>(i)] = WorldPoint(i);
    float total = 0.0f;
    for (int i = 1; i < count; ++i)
        total +=
            Vector3::Distance(world[static_cast<size_t>(i - 1)], world[static_cast<size_t>(i)]);
    // The closing segment counts towards the length, so the four corners of a looped unit square
    // get t of 0, 0.25, 0.5 and 0.75, leaving the last quarter for the way back.
    if (loop) total += Vector3::Distance(world.back(), world.front());

    std::vector<StripBuilder::Point> points(static_cast<size_t>(count));
    float along = 0.0f;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            along +=
                Vector3::Distance(world[static_cast<size_t>(i - 1)], world[static_cast<size_t>(i)]);
        // Points that all coincide have no length; t then stays 0 instead of dividing by zero.
        const float t = total > 0.0f ? along / total : 0.0f;
        StripBuilder::Point& p = points[static_cast<size_t>(i)];
        p.position = Graphics::WorldToTarget(*camera, world[static_cast<size_t>(i)]);
        p.halfWidth =
            0.5f * Graphics::WorldToTargetLength(
                       *camera, (startWidth + (endWidth - startWidth) * t) * widthMultiplier);
        p.color = Color::Lerp(startColor, endColor, t);
        p.u = t;
    }
    StripBuilder::Draw(points, loop, numCornerVertices, numCapVertices, material, additive);
}

}  // namespace engine
