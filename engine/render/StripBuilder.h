#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"

namespace engine {

// Turns a polyline into triangles: mitred joins, or round ones on turns when cornerVertices > 0;
// round caps on open ends when capVertices > 0. Shared by the line and trail renderers.
class StripBuilder {
public:
    struct Point {
        Vector2 position;  // target pixels
        float halfWidth = 1.0f;
        Color color = Color::white();
        float u = 0.0f;  // texture coordinate along the line; v runs 0..1 across it
    };

    // Builds the strip and draws it with the material; `additive` lights a plain material up.
    static void Draw(const std::vector<Point>& points, bool loop, int cornerVertices,
                     int capVertices, const Material& material, bool additive);
    static void Build(const std::vector<Point>& points, bool loop, int cornerVertices,
                      int capVertices, std::vector<Vertex2D>& vertices, std::vector<int>& indices);
};

}  // namespace engine
