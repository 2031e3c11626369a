#pragma once

#include <deque>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A fading ribbon behind a moving object: while emitting it records the transform's world
// position each frame (after Update), keeps each point for `time` seconds and draws them from
// the head (startWidth, startColor) to the oldest point (endWidth, endColor).
class TrailRenderer : public Renderer {
public:
    float time = 0.5f;
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.05f;
    bool emitting = true;
    bool additive = false;
    int numCornerVertices = 2;
    int numCapVertices = 0;

    // Forgets every recorded point (call after teleporting the object).
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const;

    void LateUpdate() override;
    Bounds bounds() const override;
    void Render() override;

private:
    struct TrailPoint {
        Vector3 position;
        double time = 0.0;
    };
    std::deque<TrailPoint> points_;  // oldest first
};

}  // namespace engine
