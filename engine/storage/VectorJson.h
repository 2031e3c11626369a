#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/storage/JsonUtility.h"

namespace engine {

// Vectors travel as {"x":..,"y":..} and {"x":..,"y":..,"z":..}; a missing component keeps its
// value. Declared here so records with vector fields find them by argument lookup.
NEON_JSON_RECORD(Vector2, x, y);
NEON_JSON_RECORD(Vector3, x, y, z);
NEON_JSON_RECORD(Color, r, g, b, a);

}  // namespace engine
