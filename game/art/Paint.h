/*
 * Answers what colour a fill has at a given point. Linear and Radial prepare a direction or a
 * radius once, so that At only needs a projection or a distance to find the blend position between
 * c0_ and c1_. p0_ serves both: the start point of a linear blend and the centre of a radial one.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "game/art/ArtMath.h"

namespace game {

// What a shape is filled with: one colour, or a linear or radial blend of two (straight alpha).
class Paint {
public:
    enum class Kind { Solid, Linear, Radial };

    // Left implicit so that a plain colour can be passed wherever a Paint is expected.
    Paint(engine::Color c = engine::Color::white())
        : c0_(c), c1_(c) {}  // NOLINT: a colour is a paint
    static Paint Linear(engine::Vector2 from, engine::Color c0, engine::Vector2 to,
                        engine::Color c1) {
        Paint p(c0);
        p.kind_ = Kind::Linear;
        p.c1_ = c1;
        p.p0_ = from;
        const engine::Vector2 d = to - from;
        // The floor avoids dividing by zero when both points coincide; dir_ is then zero and the
        // whole fill is c0.
        const float len2 = std::max(1e-6f, d.sqrMagnitude());
        // Dividing by the squared length makes the dot product in At a fraction of the way: from
        // (0, 0) to (10, 0), dir_ is (0.1, 0) and x = 5 gives 0.5.
        p.dir_ = d / len2;
        return p;
    }
    static Paint Radial(engine::Vector2 centre, float radius, engine::Color inner,
                        engine::Color outer) {
        Paint p(inner);
        p.kind_ = Kind::Radial;
        p.c1_ = outer;
        p.p0_ = centre;
        // Keeps the division in At defined for a zero or negative radius.
        p.radius_ = std::max(1e-3f, radius);
        return p;
    }

    Kind kind() const { return kind_; }
    engine::Color At(float x, float y) const {
        switch (kind_) {
            case Kind::Solid:
                return c0_;
            case Kind::Linear:
                return engine::Color::Lerp(c0_, c1_, (x - p0_.x) * dir_.x + (y - p0_.y) * dir_.y);
            case Kind::Radial:
                return engine::Color::Lerp(c0_, c1_, FastLength(x - p0_.x, y - p0_.y) / radius_);
        }
        return c0_;
    }

private:
    Kind kind_ = Kind::Solid;
    engine::Color c0_, c1_;
    engine::Vector2 p0_, dir_;
    float radius_ = 1;
};

}  // namespace game
