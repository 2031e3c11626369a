#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include "engine/render/Sprite.h"

namespace game {

// The fifteen pucks, one look per variant: spinners, rings, a ghost, a face, a magnet, polygon
// pucks (10 hexagon, 11 triangle, 12 diamond, 14 octagon), a bomb and a flash-bang.
class PuckArt {
public:
    static std::shared_ptr<engine::Sprite> Make(int variant);
    // The turning ring laid over a variant's body (same size as the puck).
    static std::shared_ptr<engine::Sprite> Ring(int variant);
    // The face puck's two moods, drawn over its body: the calm grin and the angry frown.
    static std::shared_ptr<engine::Sprite> Face(bool angry);
    // The outline of a polygon-shaped variant, centred, y up, in rims (1 = the rim's radius);
    // empty for the round ones. The collider follows it, so the puck bounces as it looks.
    static std::vector<engine::Vector2> Outline(int variant);
    // The colour of a variant's rim, which its halo takes.
    static engine::Color RimColor(int variant);
    // Resource paths of those pictures.
    static std::string RingPath(int variant);
    static std::string FacePath(bool angry);
};

}  // namespace game
