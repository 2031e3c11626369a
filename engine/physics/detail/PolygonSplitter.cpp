/*
 * Cuts an outline into convex pieces small enough for a Box2D polygon. ConvexPieces first drops
 * bad and repeated points, then passes a convex path through or fans it into larger pieces. Other
 * paths are ear-clipped into triangles, with a plain triangle fan when clipping fails. Paths close
 * implicitly from the last point to the first, and no state is kept between calls.
 */
#include "engine/physics/detail/PolygonSplitter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Positive when b points counter-clockwise from a; the winding, corner and inside tests here all
// rest on this sign.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Drops repeated neighbours (and a closing point equal to the first).
std::vector<Vector2> Clean(const std::vector<Vector2>& path) {
    std::vector<Vector2> out;
    for (Vector2 p : path) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        // Squared length, so points closer than 1e-6 merge. The comparison is with the last point
        // kept, not the last one read.
        if (!out.empty() && (out.back() - p).sqrMagnitude() < 1e-12f) continue;
        out.push_back(p);
    }
    while (out.size() > 1 && (out.back() - out.front()).sqrMagnitude() < 1e-12f) out.pop_back();
    return out;
}

bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Counter-clockwise triangle; points on an edge count as inside so no ear swallows them.
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f &&
           Cross(a - c, p - c) >= 0.0f;
}

std::vector<std::vector<Vector2>> Fan(const std::vector<Vector2>& path, size_t pieceSize) {
    std::vector<std::vector<Vector2>> pieces;
    // pieceSize must be at least 3, or the loop would not advance. Ten points in pieces of 8 give
    // step 6: points 0 to 7, then 0, 7, 8, 9, sharing the edge from 0 to 7.
    const size_t step = pieceSize - 2;  // each piece: the first point and pieceSize - 1 neighbours
    for (size_t i = 1; i + 1 < path.size(); i += step) {
        std::vector<Vector2> piece{path.front()};
        for (size_t j = i; j < path.size() && j <= i + step; ++j) piece.push_back(path[j]);
        if (piece.size() >= 3) pieces.push_back(std::move(piece));
    }
    return pieces;
}

}  // namespace

// Positive for counter-clockwise paths: a unit square gives 1, or -1 when listed clockwise. An
// empty path gives 0.
float PolygonSplitter::SignedArea(const std::vector<Vector2>& path) {
    float twice = 0.0f;
    for (size_t i = 0; i < path.size(); ++i) {
        twice += Cross(path[i], path[(i + 1) % path.size()]);
    }
    return 0.5f * twice;
}

bool PolygonSplitter::IsConvex(const std::vector<Vector2>& path) {
    const size_t n = path.size();
    if (n < 3) return false;
    int sign = 0;
    float turning = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 e0 = path[(i + 1) % n] - path[i];
        const Vector2 e1 = path[(i + 2) % n] - path[(i + 1) % n];
        const float cross = Cross(e0, e1);
        // Nearly straight corners have no reliable sign, so they take no part in the comparison.
        if (std::fabs(cross) > 1e-9f) {
            const int s = cross > 0.0f ? 1 : -1;
            if (sign != 0 && s != sign) return false;
            sign = s;
        }
        // A square turns four times 90 degrees, 360 in all, and passes; a five-pointed star turns
        // five times 144, 720 in all, and fails.
        turning += std::atan2(cross, Vector2::Dot(e0, e1));
    }
    // A star turns the same way at every corner but winds round twice.
    return sign != 0 && std::fabs(std::fabs(turning) - 2.0f * kPi) < 0.01f;
}

std::vector<std::vector<Vector2>> PolygonSplitter::EarClip(const std::vector<Vector2>& input) {
    std::vector<Vector2> path = input;
    // Counter-clockwise order is required below, where a negative cross means a reflex corner and
    // InsideTriangle expects that winding.
    if (SignedArea(path) < 0.0f) std::reverse(path.begin(), path.end());
    // Holds the indices of the corners not yet cut off; the points themselves stay put.
    std::vector<size_t> ring(path.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = i;

    std::vector<std::vector<Vector2>> triangles;
    // A successful pass removes one corner and starts over, so the loop ends. An L shape of six
    // corners becomes four triangles.
    while (ring.size() > 3) {
        bool clipped = false;
        const size_t n = ring.size();
        for (size_t i = 0; i < n; ++i) {
            const Vector2 a = path[ring[(i + n - 1) % n]];
            const Vector2 b = path[ring[i]];
            const Vector2 c = path[ring[(i + 1) % n]];
            const float cross = Cross(b - a, c - b);
            if (std::fabs(cross) <= 1e-9f) {  // a straight corner adds no area: just drop it
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
            if (cross < 0.0f) continue;  // reflex corner
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                const size_t index = ring[j];
                if (index == ring[(i + n - 1) % n] || index == ring[i] ||
                    index == ring[(i + 1) % n])
                    continue;
                const Vector2 p = path[index];
                // A path may visit one position twice; such a point lies on the triangle's corner
                // and would otherwise block a valid ear.
                if (p == a || p == b || p == c) continue;
                if (InsideTriangle(p, a, b, c)) empty = false;
            }
            if (!empty) continue;
            triangles.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        // Triangles found so far are discarded, so the caller gets all or nothing.
        if (!clipped) return {};  // no ear: the path crosses itself
    }
    if (ring.size() == 3) triangles.push_back({path[ring[0]], path[ring[1]], path[ring[2]]});
    return triangles;
}

std::vector<std::vector<Vector2>> PolygonSplitter::ConvexPieces(const std::vector<Vector2>& input) {
    const std::vector<Vector2> path = Clean(input);
    if (path.size() < 3) return {};
    if (IsConvex(path)) {
        if (path.size() <= kMaxPiecePoints) return {path};
        return Fan(path, kMaxPiecePoints);
    }
    std::vector<std::vector<Vector2>> triangles = EarClip(path);
    if (!triangles.empty()) return triangles;
    // Five points give three triangles, all from the first point; on a crossing path they may
    // overlap.
    return Fan(path, 3);
}

}  // namespace engine
