#pragma once

#include <string>
#include <vector>

#include "engine/storage/JsonUtility.h"
#include "engine/storage/VectorJson.h"

namespace game {

// What one puck variant does to the real puck while it is shown in a match. A negative mass,
// drag or angular drag keeps the puck's own value.
struct PuckVariantTuning {
    std::string name;
    float mass = -1.0f;
    float drag = -1.0f;
    float dragMax = -1.0f;  // above drag: the drag is drawn from [drag, dragMax] when shown
    float angularDrag = -1.0f;
    bool freeRotation = false;
    bool polygon = false;  // the collider takes the outline of the variant's picture
    float force = 0.0f;    // the magnet's pull or the steady push, newtons
    float reach = 0.0f;    // the magnet's range
    float impulse = 0.0f;  // the random kick of a bursting variant
};

NEON_JSON_RECORD(PuckVariantTuning, name, mass, drag, dragMax, angularDrag, freeRotation, polygon,
                 force, reach, impulse);

// The fifteen variants of data/match/pucks.json, in shop order. An unreadable file, a missing
// row or a value out of range is logged, and the built-in row plays.
class PuckVariantTable {
public:
    static constexpr const char* kPath = "match/pucks.json";
    static constexpr int kCount = 15;

    static PuckVariantTable Load();
    static PuckVariantTable FromText(const std::string& text, const std::string& source);
    static const PuckVariantTuning& BuiltIn(int variant);

    int count() const { return static_cast<int>(rows_.size()); }
    // Variant `index`, or variant 0 for an index the table lacks.
    const PuckVariantTuning& Get(int index) const;

private:
    std::vector<PuckVariantTuning> rows_;
};

}  // namespace game
