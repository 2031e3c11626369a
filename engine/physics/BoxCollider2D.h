#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle centred on the offset; edgeRadius rounds its corners and grows it by that much.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float radius);

protected:
    void BuildShapes(ShapeBuilder2D& builder) const override;

private:
    Vector2 size_ = Vector2::one();
    float edgeRadius_ = 0.0f;
};

}  // namespace engine
