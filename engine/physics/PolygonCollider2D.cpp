/*
 * Holds closed paths and turns each into convex pieces through PolygonSplitter, each piece
 * becoming one polygon without an edge radius. Changes to the paths trigger a rebuild.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/detail/PolygonSplitter.h"

namespace engine {

PolygonCollider2D::PolygonCollider2D()
    : paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}} {}

void PolygonCollider2D::SetPathCount(int count) {
    // At least one path remains, because points() returns the front one. Added paths are empty;
    // shrinking drops the last ones.
    paths_.resize(static_cast<size_t>(std::max(1, count)));
    ShapeChanged();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    // Static, so the reference returned for a bad index stays valid.
    static const std::vector<Vector2> none;
    if (index < 0 || index >= pathCount()) {
        Log::Error("PolygonCollider2D: no path ", index);
        return none;
    }
    return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) {
        Log::Error("PolygonCollider2D: no path ", index);
        return;
    }
    // An index past the end grows the list: with one path, SetPath(3, ...) leaves paths 1 and 2
    // empty.
    if (static_cast<size_t>(index) >= paths_.size()) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)] = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildShapes(ShapeBuilder2D& builder) const {
    for (const auto& path : paths_) {
        for (const auto& piece : PolygonSplitter::ConvexPieces(path))
            builder.AddPolygon(piece, 0.0f);
    }
}

}  // namespace engine
