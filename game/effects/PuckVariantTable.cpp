/*
 * Turns a JSON text or file into a table of puck tunings, with built-in rows standing in for
 * whatever can't be used. Load and FromText differ only in where the JSON comes from: both hand
 * the parse result to Checked, which fills the empty rows_ of a new table. Checked decides row by
 * row, so one bad variant doesn't cost the others their values. Its result has kCount rows
 * whatever the input held, and Get and BuiltIn turn a bad index into a usable row.
 */
#include "game/effects/PuckVariantTable.h"

#include <array>
#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/storage/JsonFieldReport.h"

namespace game {
namespace {

using Json = engine::json_detail::Json;

// A negative mass, drag or angularDrag means the puck keeps its own value, so -1 in the rows below
// is not a real quantity.
PuckVariantTuning Row(const char* name, float mass, float drag, float angularDrag = -1.0f,
                      bool turns = false, bool polygon = false) {
    PuckVariantTuning row;
    row.name = name;
    row.mass = mass;
    row.drag = drag;
    row.angularDrag = angularDrag;
    row.freeRotation = turns;
    row.polygon = polygon;
    return row;
}

std::array<PuckVariantTuning, PuckVariantTable::kCount> MakeBuiltIn() {
    std::array<PuckVariantTuning, PuckVariantTable::kCount> rows = {
        Row("spinner", -1, -1),
        Row("vortex", 1, -1),
        Row("orbit", 0.2f, -1),
        Row("zoom rings", -1, 1),
        Row("gear", 0.8f, 1),
        Row("ghost", -1, 1),
        Row("smoker", 2, 1),
        Row("face", 1, 1),
        Row("heart", -1, 1),
        Row("magnet", -1, -1),
        Row("hexagon", 2, -1, 1, true, true),
        Row("arrow", 1, -1, 3, true, true),
        Row("diamond", 1, -1, 3, true, true),
        Row("bomb", 2, -1, 3, true),
        Row("flash-bang", 1, -1, 3, true, true),
    };
    // These indices count the rows above from 0, so inserting or reordering a row means
    // renumbering them. Row 8, the heart, has drag 1 and dragMax 2, giving a draw from 1 to 2.
    rows[8].dragMax = 2.0f;
    rows[9].force = 15.0f;
    rows[9].reach = 2.0f;
    rows[11].force = 1.0f;
    rows[13].impulse = 20.0f;
    rows[14].impulse = 20.0f;
    return rows;
}

// The limits keep every variant playable: no weightless or immovable puck, a drag that does
// not stop it dead, forces and kicks the speed cap can still hold.
bool InRange(const PuckVariantTuning& r) {
    // Negative means "keep" for mass, drag, dragMax and angularDrag only; a negative force, reach
    // or impulse is rejected. A mass of -1 passes, 0 fails and 0.05 passes. NaN fails every
    // comparison and so is rejected too.
    auto keeps = [](float v) { return v < 0.0f; };
    auto within = [](float v, float low, float high) { return v >= low && v <= high; };
    return (keeps(r.mass) || within(r.mass, 0.05f, 50.0f)) &&
           (keeps(r.drag) || within(r.drag, 0.0f, 10.0f)) &&
           (r.dragMax < 0.0f || within(r.dragMax, 0.0f, 10.0f)) &&
           (keeps(r.angularDrag) || within(r.angularDrag, 0.0f, 100.0f)) &&
           within(r.force, 0.0f, 200.0f) && within(r.reach, 0.0f, 16.0f) &&
           within(r.impulse, 0.0f, 200.0f);
}

struct File {
    std::vector<PuckVariantTuning> variants;
};
NEON_JSON_RECORD(File, variants);

void Checked(const std::optional<Json>& json, const std::string& why, const std::string& source,
             std::vector<PuckVariantTuning>& rows) {
    File file;
    std::vector<bool> damaged;  // per variant: a field of it was of the wrong kind
    if (!json) {
        engine::Log::Error("PuckVariantTable: ", source, " ", why, "; the built-in pucks play");
    } else {
        // Read is not handed the report, so it must already exist when Read runs.
        engine::JsonFieldReport report;
        engine::JsonUtility::Read(*json, file);
        damaged.assign(file.variants.size(), false);
        for (const auto& problem : report.problems()) {
            if (problem.what == "is missing") continue;  // a row may give only what it changes
            engine::Log::Error("PuckVariantTable: ", source, ": \"", problem.field, "\" ",
                               problem.what, "; its variant's built-in row plays");
            // The number after the first bracket is the row: "variants[3].mass" gives 3, since
            // atoi stops at the closing bracket. A field without a bracket gets an index past the
            // end and marks no row.
            const size_t at = problem.field.find('[');
            const size_t index =
                at == std::string::npos
                    ? damaged.size()
                    : static_cast<size_t>(std::atoi(problem.field.c_str() + at + 1));
            if (index < damaged.size()) damaged[index] = true;
        }
    }
    // One push per pass keeps rows in step with i. The size test must come first, because damaged
    // and file.variants are indexed after it.
    for (int i = 0; i < PuckVariantTable::kCount; ++i) {
        const auto index = static_cast<size_t>(i);
        if (index >= file.variants.size()) {
            // Without JSON the single error above already covers all rows, so none is logged per
            // variant.
            if (json) {
                engine::Log::Error("PuckVariantTable: ", source, " has no variant ", i,
                                   "; its built-in row plays");
            }
            rows.push_back(PuckVariantTable::BuiltIn(i));
        } else if (damaged[index]) {
            rows.push_back(PuckVariantTable::BuiltIn(i));
        } else if (!InRange(file.variants[index])) {
            engine::Log::Error("PuckVariantTable: ", source, ": variant ", i,
                               " has a value out of range; its built-in row plays");
            rows.push_back(PuckVariantTable::BuiltIn(i));
        } else {
            rows.push_back(file.variants[index]);
        }
    }
    // Callers pass rows in empty, so it now holds kCount entries. With 17 variants in the source,
    // the last two are ignored and only this warning tells of them.
    if (file.variants.size() > rows.size()) {
        engine::Log::Warning("PuckVariantTable: ", source, " has ", file.variants.size(),
                             " variants; the shop sells ", PuckVariantTable::kCount);
    }
}

}  // namespace

// The rows are built on the first call and live until the program ends, so the returned reference
// stays valid. An index of -1 or 15 gives row 0.
const PuckVariantTuning& PuckVariantTable::BuiltIn(int variant) {
    static const auto rows = MakeBuiltIn();
    const int v = variant >= 0 && variant < kCount ? variant : 0;
    return rows[static_cast<size_t>(v)];
}

PuckVariantTable PuckVariantTable::Load() {
    const std::string path = engine::Resources::DataPath(kPath);
    std::string why;
    const auto json = engine::JsonUtility::ReadObjectFile(path, why);
    PuckVariantTable table;
    Checked(json, why, path, table.rows_);
    return table;
}

PuckVariantTable PuckVariantTable::FromText(const std::string& text, const std::string& source) {
    std::string why;
    const auto json = engine::JsonUtility::ParseObject(text, why);
    PuckVariantTable table;
    Checked(json, why, source, table.rows_);
    return table;
}

// A default-constructed table has no rows, hence the built-in fallback. Otherwise the reference
// points into rows_ and must not outlive the table.
const PuckVariantTuning& PuckVariantTable::Get(int index) const {
    if (index < 0 || index >= count()) return rows_.empty() ? BuiltIn(0) : rows_.front();
    return rows_[static_cast<size_t>(index)];
}

}  // namespace game
