/*
 * Takes a circle's sideways reach from the outline in GameValues.points, which must be filled
 * before Start, then advances the shuttle by each frame's time.
 */
#include "game/arena/CircleMovement.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/state/GameValues.h"

namespace game {

void CircleMovement::Start() {
    const std::vector<engine::Vector2>& p = GameValues.points;
    if (p.size() < 2) {
        engine::Log::Error("CircleMovement: there is no table outline; the circle stays put");
        targetPosition = transform().position();
        return;
    }
    // A lone obstacle uses the last outline point. The reach is half that point's x, so -3 gives
    // -1.5.
    const int j = GameValues.numOfMapFeatureObj > 1 ? NearestCentrePointIndex(p)
                                                    : static_cast<int>(p.size()) - 1;
    targetPointX = 0.5f * p[static_cast<std::size_t>(j)].x;
    PlaceOnShuttle();
}

void CircleMovement::Update() {
    ShuttleStep(engine::Time::deltaTime());
}

}  // namespace game
