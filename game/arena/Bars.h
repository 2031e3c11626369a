#pragma once

#include "engine/core/Vector3.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/VectorJson.h"

namespace game {

// One bar of an arena layout: its centre in the upper-left quarter and its turn about the axis
// perpendicular to the table, in degrees.
struct Bars {
    engine::Vector3 barPosition;
    float barRotation = 0.0f;

    bool operator==(const Bars&) const = default;
};

NEON_JSON_RECORD(Bars, barPosition, barRotation);

}  // namespace game
