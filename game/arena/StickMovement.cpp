/*
 * Finds how far from the centre line the stick may travel, shrinking it if needed, and hands that
 * x to the base class. Start must set targetPointX before PlaceOnShuttle reads it; the physics
 * step then only forwards its time to ShuttleStep.
 */
#include "game/arena/StickMovement.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/GameValues.h"

namespace game {

void StickMovement::Start() {
    const std::vector<engine::Vector2>& p = GameValues.points;
    // An empty outline would make the index below -1, so nothing is looked up without two points.
    if (p.size() < 2) {
        engine::Log::Error("StickMovement: there is no table outline; the stick stays put");
        targetPosition = transform().position();
        return;
    }
    const int k = NearestCentrePointIndex(p);
    engine::Log::Info("Min point index ", k);
    // A lone stick uses the last outline point, while several use whichever of the last two is
    // nearer the centre line.
    const int j = GameValues.numOfMapFeatureObj <= 1 ? static_cast<int>(p.size()) - 1 : k;
    const float b = p[static_cast<std::size_t>(j)].x;

    // The image is on the child "Stick"; a one-piece stick carries it itself.
    engine::Transform* child = transform().Find("Stick");
    engine::Transform& part = child != nullptr ? *child : transform();
    engine::SpriteRenderer* image = part.gameObject().GetComponent<engine::SpriteRenderer>();
    const engine::Sprite* sprite = image != nullptr ? image->sprite.get() : nullptr;
    if (sprite == nullptr || !sprite->texture() || !(sprite->pixelsPerUnit() > 0.0f)) {
        engine::Log::Warning("StickMovement: '", gameObject().name(),
                             "' has no stick image; it is not fitted to the table");
        targetPointX = 0.5f * b;
    } else {
        // Drawn length: the image's long side with the scale already on it, so a size
        // correction made before is counted too.
        const engine::Vector3 scale = part.lossyScale();
        // Pixels times scale over pixels per unit gives world units: 400 pixels at scale 0.5 and
        // 100 per unit is 2.
        const float length = std::max(sprite->rect().width * std::fabs(scale.x),
                                      sprite->rect().height * std::fabs(scale.y)) /
                             sprite->pixelsPerUnit();
        if (length > std::fabs(b)) {
            transform().SetLocalScale(transform().localScale() * (std::fabs(b) / length));
            // The extents are read after the shrink and are half the drawn width, so the stick's
            // outer end meets the outline. A stick 4 long lying along x with b = -2 is halved, and
            // its centre goes to -2 + 1 = -1.
            targetPointX = b + image->bounds().extents.x;
        } else {
            targetPointX = 0.5f * b;
        }
    }
    PlaceOnShuttle();
}

void StickMovement::FixedUpdate() {
    ShuttleStep(engine::Time::fixedDeltaTime());
}

}  // namespace game
