#pragma once

// Internal to engine/physics: cuts polygon paths into pieces Box2D accepts.

#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class PolygonSplitter {
public:
    static constexpr size_t kMaxPiecePoints = 8;  // b2_maxPolygonVertices

    // Convex pieces of at most eight points that together cover the path.
    static std::vector<std::vector<Vector2>> ConvexPieces(const std::vector<Vector2>& path);
    static bool IsConvex(const std::vector<Vector2>& path);
    static float SignedArea(const std::vector<Vector2>& path);
    // Triangles of a simple polygon; empty when the path crosses itself.
    static std::vector<std::vector<Vector2>> EarClip(const std::vector<Vector2>& path);
};

}  // namespace engine
