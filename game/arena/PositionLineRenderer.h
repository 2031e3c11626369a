#pragma once

#include "engine/core/Component.h"

namespace game {

// Draws the left and bottom edges of its interface rectangle with a three-point line, the
// top end moved in by a twentieth of the width.
class PositionLineRenderer : public engine::Component {
public:
    void LateUpdate() override;
    // Places the line's points from the rectangle now.
    void PlacePoints();
};

}  // namespace game
