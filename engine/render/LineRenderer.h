#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A polyline of a given width in world units, coloured from startColor to endColor along its
// length. Its texture is the material's "_MainTex" (none: flat colour), stretched along the
// line; `additive` (or an AdditiveGlow material) makes it glow like a neon tube.
class LineRenderer : public Renderer {
public:
    std::vector<Vector3>
        positions;  // world points, or local to the transform without useWorldSpace
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool loop = false;
    bool useWorldSpace = true;
    bool additive = false;
    int numCornerVertices = 2;  // round-ish joins; 0 mitres every corner
    int numCapVertices = 0;     // round ends when above 0

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }

    Bounds bounds() const override;
    void Render() override;

private:
    Vector3 WorldPoint(int index) const;
};

}  // namespace engine
