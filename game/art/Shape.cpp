/*
 * Measures how far canvas points lie from circles, line chains, polygons, rounded boxes, arcs and
 * unions of these. The static builders tag a Shape with its kind and fill the fields that kind
 * reads; Distance and Extent then switch on the tag. Distance answers for one point, while
 * DistanceField fills a pixel rectangle, with a quicker route for segments and polygons whose
 * inside test must agree with the one in Distance. The point-list helpers return plain vertices
 * that can be passed to Polygon or Polyline.
 */
#include "game/art/Shape.h"

#include <algorithm>

#include <cmath>
#include <limits>
#include "game/art/ArtMath.h"

namespace game {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

// Projects the point onto the line through a and b and clamps t to 0..1, so points beyond an end
// measure to that end. For a = (0,0), b = (10,0) and the point (13,4), t is 1.3, clamps to 1, and
// the result is 9 + 16 = 25. It stays squared so callers can compare many segments and take one
// root at the end.
float SegmentDistanceSq(float px, float py, const engine::Vector2& a, const engine::Vector2& b) {
    const float abx = b.x - a.x;
    const float aby = b.y - a.y;
    const float apx = px - a.x;
    const float apy = py - a.y;
    const float len2 = abx * abx + aby * aby;
    // A zero-length segment would divide by zero here; t = 0 makes it the distance to a.
    float t = len2 > 0 ? (apx * abx + apy * aby) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float dx = apx - abx * t;
    const float dy = apy - aby * t;
    return dx * dx + dy * dy;
}

}  // namespace

Shape Shape::Circle(Vector2 centre, float radius) {
    Shape s;
    s.kind_ = Kind::Circle;
    s.centre_ = centre;
    s.radius_ = radius;
    return s;
}

Shape Shape::Segment(Vector2 a, Vector2 b) {
    Shape s;
    s.kind_ = Kind::Segments;
    s.points_ = {a, b};
    return s;
}

// Stores independent pairs, so A, B, C becomes A,B,B,C, and closing it adds C,A. Both distance
// methods step through points_ two at a time and depend on this. Fewer than two points leave the
// list empty, which Distance reports as extremely far away.
Shape Shape::Polyline(std::vector<Vector2> points, bool closed) {
    Shape s;
    s.kind_ = Kind::Segments;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        s.points_.push_back(points[i]);
        s.points_.push_back(points[i + 1]);
    }
    if (closed && points.size() > 2) {
        s.points_.push_back(points.back());
        s.points_.push_back(points.front());
    }
    return s;
}

Shape Shape::Polygon(std::vector<Vector2> points) {
    std::vector<std::vector<Vector2>> contours;
    contours.push_back(std::move(points));
    return Polygons(std::move(contours));
}

// Contours need no repeated first point, as the loops that read them link the last vertex back to
// the first. Winding direction has no effect, because the inside test counts crossings only.
Shape Shape::Polygons(std::vector<std::vector<Vector2>> contours) {
    Shape s;
    s.kind_ = Kind::Polygon;
    s.contours_ = std::move(contours);
    return s;
}

// half_ keeps the outer size with the corners included. Half sizes must not be negative, since
// std::clamp needs its lower bound to be no greater than its upper one. With y down, a positive
// angle turns the box clockwise on screen, the opposite sense to the angles of Arc.
Shape Shape::RoundedBox(Vector2 centre, Vector2 halfSize, float radius, float angleDegrees) {
    Shape s;
    s.kind_ = Kind::Box;
    s.centre_ = centre;
    s.radius_ = std::clamp(radius, 0.0f, std::min(halfSize.x, halfSize.y));
    s.half_ = halfSize;
    s.cosA_ = std::cos(angleDegrees * kPi / 180.0f);
    s.sinA_ = std::sin(angleDegrees * kPi / 180.0f);
    return s;
}

Shape Shape::Arc(Vector2 centre, float radius, float startDegrees, float endDegrees) {
    Shape s;
    s.kind_ = Kind::Arc;
    s.centre_ = centre;
    s.radius_ = radius;
    float a0 = startDegrees * kPi / 180.0f;
    float a1 = endDegrees * kPi / 180.0f;
    // Reversed angles are swapped, not wrapped: 350 to 10 becomes 10 to 350, a curve of 340
    // degrees. The short arc across 0 has to be given as 350 to 370.
    if (a1 < a0) std::swap(a0, a1);
    const float span = std::min(a1 - a0, kTwoPi);
    s.fullTurn_ = span >= kTwoPi - 1e-4f;
    // Canvas y grows downwards, so an angle a sits at (cos a, -sin a).
    const float mid = a0 + span * 0.5f;
    s.midX_ = std::cos(mid);
    s.midY_ = -std::sin(mid);
    s.cosHalf_ = std::cos(span * 0.5f);
    s.end0_ = {centre.x + radius * std::cos(a0), centre.y - radius * std::sin(a0)};
    s.end1_ = {centre.x + radius * std::cos(a0 + span), centre.y - radius * std::sin(a0 + span)};
    return s;
}

Shape Shape::Union(std::vector<Shape> parts) {
    Shape s;
    s.kind_ = Kind::Union;
    s.parts_ = std::move(parts);
    return s;
}

// Using sin for x and -cos for y puts angle 0 at the top and runs clockwise, so four sides give
// top, right, bottom, left. Zero or fewer sides return an empty list.
std::vector<engine::Vector2> Shape::RegularPoints(Vector2 centre, float radius, int sides,
                                                  float rotationDegrees) {
    std::vector<Vector2> out;
    for (int i = 0; i < sides; ++i) {
        const float a =
            (rotationDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * kPi /
            180.0f;
        out.push_back({centre.x + radius * std::sin(a), centre.y - radius * std::cos(a)});
    }
    return out;
}

std::vector<engine::Vector2> Shape::StarPoints(Vector2 centre, float outer, float inner, int tips,
                                               float rotationDegrees) {
    std::vector<Vector2> out;
    for (int i = 0; i < tips * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        const float a =
            (rotationDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(tips)) * kPi /
            180.0f;
        out.push_back({centre.x + r * std::sin(a), centre.y - r * std::cos(a)});
    }
    return out;
}

// Emits four corners per tooth: root, top, top, root. With 10 teeth and a fraction of 0.5, a
// 36-degree step splits into a 4.5-degree rise, an 18-degree top, a 4.5-degree fall and 9 degrees
// along the root. The clamp on the fraction keeps the slope above zero, so the corners stay in
// angular order.
std::vector<engine::Vector2> Shape::GearPoints(Vector2 centre, float outer, float inner, int teeth,
                                               float toothFraction) {
    std::vector<Vector2> out;
    const float step = kTwoPi / static_cast<float>(teeth);
    const float tooth = step * std::clamp(toothFraction, 0.1f, 0.9f);
    const float slope = (step - tooth) * 0.25f;
    for (int i = 0; i < teeth; ++i) {
        const float a = step * static_cast<float>(i);
        const float angles[4] = {a, a + slope, a + slope + tooth, a + 2 * slope + tooth};
        const float radii[4] = {inner, outer, outer, inner};
        for (int k = 0; k < 4; ++k) {
            out.push_back({centre.x + radii[k] * std::sin(angles[k]),
                           centre.y - radii[k] * std::cos(angles[k])});
        }
    }
    return out;
}

float Shape::Distance(float x, float y) const {
    switch (kind_) {
        case Kind::Circle:
            return FastLength(x - centre_.x, y - centre_.y) - radius_;
        case Kind::Segments: {
            float best = std::numeric_limits<float>::max();
            for (size_t i = 0; i + 1 < points_.size(); i += 2) {
                best = std::min(best, SegmentDistanceSq(x, y, points_[i], points_[i + 1]));
            }
            return std::sqrt(best);
        }
        case Kind::Polygon: {
            float best = std::numeric_limits<float>::max();
            bool inside = false;
            for (const auto& c : contours_) {
                const size_t n = c.size();
                for (size_t i = 0, j = n - 1; i < n; j = i++) {
                    const Vector2& a = c[i];
                    const Vector2& b = c[j];
                    best = std::min(best, SegmentDistanceSq(x, y, a, b));
                    // Strict comparison on both ends counts a vertex lying exactly at this y
                    // consistently, and makes horizontal edges fail before the division by b.y -
                    // a.y. Each crossing to the right of x flips the state, which gives the
                    // even-odd rule.
                    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
                        inside = !inside;
                    }
                }
            }
            const float d = std::sqrt(best);
            return inside ? -d : d;
        }
        case Kind::Box: {
            const float dx = x - centre_.x;
            const float dy = y - centre_.y;
            const float lx = std::abs(dx * cosA_ + dy * sinA_);
            const float ly = std::abs(-dx * sinA_ + dy * cosA_);
            const float qx = lx - (half_.x - radius_);
            const float qy = ly - (half_.y - radius_);
            const float outside = FastLength(std::max(qx, 0.0f), std::max(qy, 0.0f));
            // The first term is the distance outside the inner box, the second the negative depth
            // within it. For half size 10 by 6 and radius 2, the centre has qx = -8 and qy = -4,
            // giving 0 - 4 - 2 = -6, the distance to the nearest side.
            return outside + std::min(std::max(qx, qy), 0.0f) - radius_;
        }
        case Kind::Arc: {
            const float dx = x - centre_.x;
            const float dy = y - centre_.y;
            // The dot product tested below equals len times the cosine of the angle to the arc's
            // middle, so scaling cosHalf_ by len avoids a division. At the centre both sides are 0
            // and the result is the radius.
            const float len = std::sqrt(dx * dx + dy * dy);
            // On the arc's side of the centre when the angle to its middle is within half its span.
            if (fullTurn_ || dx * midX_ + dy * midY_ >= cosHalf_ * len)
                return std::abs(len - radius_);
            return std::min(FastLength(x - end0_.x, y - end0_.y),
                            FastLength(x - end1_.x, y - end1_.y));
        }
        case Kind::Union: {
            float best = std::numeric_limits<float>::max();
            for (const Shape& p : parts_) best = std::min(best, p.Distance(x, y));
            return best;
        }
    }
    return std::numeric_limits<float>::max();
}

void Shape::DistanceField(int x0, int y0, int w, int h, float pad, std::vector<float>& out) const {
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (kind_ != Kind::Segments && kind_ != Kind::Polygon) {
        out.resize(count);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                out[static_cast<size_t>(y) * w + x] =
                    Distance(static_cast<float>(x0 + x) + 0.5f, static_cast<float>(y0 + y) + 0.5f);
            }
        }
        return;
    }
    // Squared like the values it is compared with. Pixels that no segment's band reaches keep it
    // and end up as pad + 2 after the root.
    const float far = (pad + 2.0f) * (pad + 2.0f);
    out.assign(count, far);
    auto visit = [&](const Vector2& a, const Vector2& b) {
        const int ax = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - pad)) - x0);
        const int bx = std::min(w - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + pad)) - x0);
        const int ay = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - pad)) - y0);
        const int by = std::min(h - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + pad)) - y0);
        // Only the band of width 2 * pad around the segment's line matters: on each row that is
        // one span of x, so long diagonal lines cost what their band covers, not their box.
        const float lx = b.x - a.x, ly = b.y - a.y;
        const float len = std::sqrt(lx * lx + ly * ly);
        const float nx = len > 0 ? -ly / len : 0.0f, ny = len > 0 ? lx / len : 1.0f;
        for (int y = ay; y <= by; ++y) {
            const float fy = static_cast<float>(y0 + y) + 0.5f;
            float* row = &out[static_cast<size_t>(y) * w];
            int from = ax, to = bx;
            // For nearly horizontal segments, dividing by nx would blow up, so the rows keep the
            // full width of the box. Zero-length segments take this way too, as their nx is 0.
            if (std::abs(nx) > 1e-4f) {
                // |nx (x - a.x) + ny (fy - a.y)| <= pad + 1 (a pixel of slack)
                const float c = ny * (fy - a.y);
                // For a = (0,0), b = (100,100) and pad 2, the row at fy = 50.5 gets e0 and e1 of
                // about 46.3 and 54.7, so only columns 45 to 55 are visited when x0 is 0. A
                // negative nx reverses the two ends, hence the swap.
                float e0 = (-(pad + 1.0f) - c) / nx + a.x, e1 = ((pad + 1.0f) - c) / nx + a.x;
                if (e0 > e1) std::swap(e0, e1);
                from = std::max(from, static_cast<int>(std::floor(e0 - 0.5f)) - x0);
                to = std::min(to, static_cast<int>(std::ceil(e1 - 0.5f)) - x0);
            }
            for (int x = from; x <= to; ++x) {
                const float d = SegmentDistanceSq(static_cast<float>(x0 + x) + 0.5f, fy, a, b);
                if (d < row[x]) row[x] = d;
            }
        }
    };
    if (kind_ == Kind::Segments) {
        for (size_t i = 0; i + 1 < points_.size(); i += 2) visit(points_[i], points_[i + 1]);
    } else {
        for (const auto& c : contours_) {
            for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) visit(c[i], c[j]);
        }
    }
    // Roots are taken once all segments have been merged, and before the signs are flipped below,
    // because the root of a negative value is not a number.
    for (float& v : out) v = std::sqrt(v);
    if (kind_ != Kind::Polygon) return;
    // Inside by the even-odd rule, one row of crossings at a time.
    std::vector<float> xs;
    for (int y = 0; y < h; ++y) {
        const float fy = static_cast<float>(y0 + y) + 0.5f;
        xs.clear();
        for (const auto& c : contours_) {
            for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
                const Vector2& a = c[i];
                const Vector2& b = c[j];
                if ((a.y > fy) != (b.y > fy))
                    xs.push_back((b.x - a.x) * (fy - a.y) / (b.y - a.y) + a.x);
            }
        }
        std::sort(xs.begin(), xs.end());
        float* row = &out[static_cast<size_t>(y) * w];
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            // A pixel is inside when its centre is at or past the first crossing and before the
            // second. Crossings at 2.3 and 5.5 with x0 = 0 give from = 2 and to = 4; pixel 5,
            // centred on 5.5, stays out, just as in Distance.
            const int from = std::max(0, static_cast<int>(std::ceil(xs[k] - 0.5f)) - x0);
            const int to = std::min(w - 1, static_cast<int>(std::ceil(xs[k + 1] - 0.5f)) - 1 - x0);
            for (int x = from; x <= to; ++x) row[x] = -row[x];
        }
    }
}

void Shape::Extent(float& minX, float& minY, float& maxX, float& maxY) const {
    constexpr float big = std::numeric_limits<float>::max();
    minX = minY = big;
    maxX = maxY = -big;
    auto grow = [&](float x, float y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    };
    switch (kind_) {
        case Kind::Circle:
        case Kind::Arc:
            grow(centre_.x - radius_, centre_.y - radius_);
            grow(centre_.x + radius_, centre_.y + radius_);
            break;
        case Kind::Segments:
            for (const Vector2& p : points_) grow(p.x, p.y);
            break;
        case Kind::Polygon:
            for (const auto& c : contours_)
                for (const Vector2& p : c) grow(p.x, p.y);
            break;
        case Kind::Box: {
            // Half the diagonal covers the box at any rotation, so the extent is generous but
            // needs no angle.
            const float r = FastLength(half_.x, half_.y);
            grow(centre_.x - r, centre_.y - r);
            grow(centre_.x + r, centre_.y + r);
            break;
        }
        case Kind::Union:
            for (const Shape& p : parts_) {
                float a, b, c, d;
                p.Extent(a, b, c, d);
                grow(a, b);
                grow(c, d);
            }
            break;
    }
    // If nothing grew the bounds they are still inverted, so an empty shape reports a zero extent
    // at the origin.
    if (minX > maxX) minX = minY = maxX = maxY = 0;
}

}  // namespace game
