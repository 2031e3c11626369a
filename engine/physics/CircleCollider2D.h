#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle; under non-uniform scale its radius follows the larger axis.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(ShapeBuilder2D& builder) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
