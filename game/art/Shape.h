#pragma once

#include <vector>

#include "engine/core/Vector2.h"

namespace game {

// A 2-D shape as a distance field in canvas pixels (y down): negative inside filled shapes,
// the plain distance to the curve for open ones (segments, polylines, arcs). The canvas turns
// distances into anti-aliased coverage, strokes and glows.
class Shape {
public:
    using Vector2 = engine::Vector2;

    static Shape Circle(Vector2 centre, float radius);
    static Shape Segment(Vector2 a, Vector2 b);
    static Shape Polyline(std::vector<Vector2> points, bool closed);
    // Filled with the even-odd rule: a contour inside another one cuts a hole.
    static Shape Polygon(std::vector<Vector2> points);
    static Shape Polygons(std::vector<std::vector<Vector2>> contours);
    static Shape RoundedBox(Vector2 centre, Vector2 halfSize, float radius, float angleDegrees = 0);
    // The circular curve from startDegrees to endDegrees, counter-clockwise on screen
    // (angles measured from +x towards -y, i.e. upwards on the canvas).
    static Shape Arc(Vector2 centre, float radius, float startDegrees, float endDegrees);
    // The nearest of several shapes (a union for filled shapes).
    static Shape Union(std::vector<Shape> parts);

    // Point lists for common figures (angles in degrees, 0 = up).
    static std::vector<Vector2> RegularPoints(Vector2 centre, float radius, int sides,
                                              float rotationDegrees = 0);
    static std::vector<Vector2> StarPoints(Vector2 centre, float outer, float inner, int tips,
                                           float rotationDegrees = 0);
    static std::vector<Vector2> GearPoints(Vector2 centre, float outer, float inner, int teeth,
                                           float toothFraction = 0.5f);

    float Distance(float x, float y) const;
    // Distance() at the centres of the w x h pixels from (x0, y0), row by row. Exact within
    // `pad` of the shape; farther values are only known to be at least pad. Line shapes visit
    // each segment's own neighbourhood, so long outlines stay cheap.
    void DistanceField(int x0, int y0, int w, int h, float pad, std::vector<float>& out) const;
    // Geometry extent in pixels (before any stroke width or glow reach).
    void Extent(float& minX, float& minY, float& maxX, float& maxY) const;

private:
    enum class Kind { Circle, Segments, Polygon, Box, Arc, Union };
    Kind kind_ = Kind::Circle;
    Vector2 centre_;
    float radius_ = 0;
    Vector2 half_;
    float cosA_ = 1, sinA_ = 0;
    // Arcs: the direction of the arc's middle, the cosine of half its span, and its ends.
    float midX_ = 1, midY_ = 0, cosHalf_ = -1;
    Vector2 end0_, end1_;
    bool fullTurn_ = true;
    std::vector<Vector2> points_;                 // segment end points, in pairs
    std::vector<std::vector<Vector2>> contours_;  // polygons
    std::vector<Shape> parts_;
};

}  // namespace game
