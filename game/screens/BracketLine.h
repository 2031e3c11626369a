#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/Graphic.h"

namespace game {

// One line of the cup bracket: a band from `from` to `to` (canvas units, relative to its own
// pivot) showing its material's "_OtherTex", which is its own "_MainTex" while the line is dark
// and the glow texture once the pairing it joins has been drawn.
class BracketLine : public engine::Graphic {
public:
    engine::Vector2 from;
    engine::Vector2 to;
    float width = 24.0f;  // canvas units across the band, the texture's halo included

    bool lit() const;
    void Render() override;
    // The line takes no taps: it crosses the slots it joins.
    bool Raycast(engine::Vector2) const override { return false; }
};

}  // namespace game
