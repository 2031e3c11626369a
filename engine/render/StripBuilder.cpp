/*
 * Converts a polyline with a width and colour per point into an indexed triangle list. Build first
 * drops coincident points and computes one direction per segment, then visits each point to create
 * its cap or join. Each visit records which vertices the arriving and leaving segments attach to,
 * and a last loop joins those pairs into two triangles per segment. Draw runs Build on local
 * buffers and hands the result to the material.
 */
#include "engine/render/StripBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// A quarter turn that maps (1, 0) to (0, 1). The side it points to is called left here and carries
// v = 0; the other side carries v = 1.
Vector2 Normal(Vector2 d) {
    return {-d.y, d.x};
}

// Positive when b turns from a towards Normal(a), which tells a join which side is the inner one.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Appends to the caller's vectors by reference, so indices are positions in the whole vertex list.
struct Builder {
    std::vector<Vertex2D>& vertices;
    std::vector<int>& indices;

    int Add(const StripBuilder::Point& p, Vector2 at, float v) {
        vertices.push_back({at, p.color, {p.u, v}});
        return static_cast<int>(vertices.size()) - 1;
    }
    void Triangle(int a, int b, int c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // A fan around `center` from angle a0 by `sweep`, in `steps` slices.
    void Fan(const StripBuilder::Point& p, int center, float radius, float a0, float sweep,
             int steps, float v) {
        // The fan adds steps + 1 rim vertices in order, the first at a0 and the last at a0 +
        // sweep. The corner code relies on that order to find both ends of the arc.
        int previous = Add(p, p.position + Vector2{std::cos(a0), std::sin(a0)} * radius, v);
        for (int k = 1; k <= steps; ++k) {
            const float a = a0 + sweep * static_cast<float>(k) / static_cast<float>(steps);
            const int next = Add(p, p.position + Vector2{std::cos(a), std::sin(a)} * radius, v);
            Triangle(center, previous, next);
            previous = next;
        }
    }
};

// Indices of the two vertices across the line at one end of a segment.
struct Pair {
    int left = 0;
    int right = 0;
};

}  // namespace

void StripBuilder::Build(const std::vector<Point>& input, bool loop, int cornerVertices,
                         int capVertices, std::vector<Vertex2D>& vertices,
                         std::vector<int>& indices) {
    vertices.clear();
    indices.clear();
    std::vector<Point> pts;
    pts.reserve(input.size());
    for (const Point& p : input) {
        // Coincident points would give a segment without a direction. Distance is measured from
        // the last point kept, so many tiny moves still add up to a new point; of a close group,
        // the first keeps its colour and width.
        if (pts.empty() || Vector2::Distance(pts.back().position, p.position) > 1e-3f)
            pts.push_back(p);
    }
    // A closed input may repeat its first point at the end; the wrap-around segment already covers
    // that.
    if (loop && pts.size() > 2 &&
        Vector2::Distance(pts.front().position, pts.back().position) <= 1e-3f)
        pts.pop_back();
    const size_t n = pts.size();
    if (n < 2) return;
    // Closing two points would run the same segment back over itself, so they become an open line.
    if (n == 2) loop = false;
    const size_t segments = loop ? n : n - 1;
    std::vector<Vector2> dir(segments);
    // Segment i leaves point i. In a loop the last one wraps round to point 0.
    for (size_t i = 0; i < segments; ++i)
        dir[i] = (pts[(i + 1) % n].position - pts[i].position).normalized();

    Builder b{vertices, indices};
    std::vector<Pair> ends(n);    // where the segment arriving at point i ends
    std::vector<Pair> starts(n);  // where the segment leaving point i starts
    for (size_t i = 0; i < n; ++i) {
        const Point& p = pts[i];
        const float hw = std::max(0.0f, p.halfWidth);
        const bool hasIn = loop || i > 0;
        const bool hasOut = loop || i + 1 < n;
        if (!hasIn || !hasOut) {
            // An end point has one neighbouring segment, so the cut is square to that one.
            const Vector2 d = hasOut ? dir[i] : dir[i - 1];
            const Vector2 nrm = Normal(d);
            const Pair pair{b.Add(p, p.position + nrm * hw, 0.0f),
                            b.Add(p, p.position - nrm * hw, 1.0f)};
            ends[i] = starts[i] = pair;
            if (capVertices > 0) {
                const int center = b.Add(p, p.position, 0.5f);
                // Half a circle on the open side, from the left edge round to the right edge.
                const float a0 = std::atan2(nrm.y, nrm.x);
                // For direction (1, 0) the left edge lies at 90 degrees. At the start the sweep
                // goes up through 180, behind the line; at the end it goes down through 0, ahead
                // of it. capVertices + 1 slices put capVertices points between the edges.
                b.Fan(p, center, hw, a0, hasOut ? kPi : -kPi, capVertices + 1, 0.5f);
            }
            continue;
        }
        // For point 0 of a loop this wraps to the closing segment; at inner points of an open line
        // it is segment i - 1.
        const Vector2 dIn = dir[(i + segments - 1) % segments];
        const Vector2 dOut = dir[i % segments];
        const Vector2 n0 = Normal(dIn);
        const Vector2 n1 = Normal(dOut);
        const Vector2 sum = n0 + n1;
        const float sumLength = sum.magnitude();
        // Opposite normals cancel out, so there is no usable mitre direction to divide by.
        if (sumLength < 1e-3f) {  // the line turns right back: square ends meet
            ends[i] = {b.Add(p, p.position + n0 * hw, 0.0f), b.Add(p, p.position - n0 * hw, 1.0f)};
            starts[i] = {b.Add(p, p.position + n1 * hw, 0.0f),
                         b.Add(p, p.position - n1 * hw, 1.0f)};
            continue;
        }
        const Vector2 m = sum / sumLength;
        // Dividing by the cosine of half the turn keeps the full width through the join: a right
        // angle gives about 1.41 times hw. The 0.25 floor stops sharp turns from growing a spike
        // longer than 4 times hw.
        const float miter = hw / std::max(Vector2::Dot(m, n0), 0.25f);
        const float cross = Cross(dIn, dOut);
        // Gentle bends (below about 60 degrees) mitre: an arc there would only cost triangles.
        if (cornerVertices <= 0 || Vector2::Dot(dIn, dOut) > 0.5f) {
            const Pair pair{b.Add(p, p.position + m * miter, 0.0f),
                            b.Add(p, p.position - m * miter, 1.0f)};
            ends[i] = starts[i] = pair;
            continue;
        }
        // The inner side keeps one mitred point; the outer side goes round an arc.
        const float inner = cross > 0.0f ? 1.0f : -1.0f;
        // The inner side keeps its own v, so the texture does not swap sides when the line turns
        // the other way.
        const float innerV = inner > 0.0f ? 0.0f : 1.0f;
        const float outerV = 1.0f - innerV;
        const int innerPoint = b.Add(p, p.position + m * (miter * inner), innerV);
        const Vector2 o0 = n0 * -inner;
        const Vector2 o1 = n1 * -inner;
        const float a0 = std::atan2(o0.y, o0.x);
        // The difference of two angles can go the long way round. From 170 to -170 degrees it is
        // -340, which the loops below turn into 20.
        float sweep = std::atan2(o1.y, o1.x) - a0;
        while (sweep > kPi) sweep -= 2.0f * kPi;
        while (sweep < -kPi) sweep += 2.0f * kPi;
        const int first = static_cast<int>(vertices.size());
        b.Fan(p, innerPoint, hw, a0, sweep, cornerVertices + 1, outerV);
        const int last = static_cast<int>(vertices.size()) - 1;
        // The arriving segment meets the start of the arc and the leaving one its end, while both
        // share the inner point. Left and right follow the side the line turns to.
        if (inner > 0.0f) {
            ends[i] = {innerPoint, first};
            starts[i] = {innerPoint, last};
        } else {
            ends[i] = {first, innerPoint};
            starts[i] = {last, innerPoint};
        }
    }
    for (size_t i = 0; i < segments; ++i) {
        const Pair s = starts[i];
        const Pair e = ends[(i + 1) % n];
        b.Triangle(s.left, s.right, e.right);
        b.Triangle(s.left, e.right, e.left);
    }
}

void StripBuilder::Draw(const std::vector<Point>& points, bool loop, int cornerVertices,
                        int capVertices, const Material& material, bool additive) {
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
    Build(points, loop, cornerVertices, capVertices, vertices, indices);
    // Fewer than two distinct points yield no triangles.
    if (indices.empty()) return;
    const auto texture = material.mainTexture();
    if (additive && material.look == MaterialLook::Plain) {
        // The look is changed on a copy, since the caller's material is const. Looks other than
        // Plain are kept even when additive is set.
        Material glow = material;
        glow.look = MaterialLook::AdditiveGlow;
        glow.DrawGeometry(texture.get(), vertices, indices);
        return;
    }
    material.DrawGeometry(texture.get(), vertices, indices);
}

}  // namespace engine
