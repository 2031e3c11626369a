#pragma once

#include "engine/core/Component.h"

namespace game {

// On screens more than twice as tall as wide, makes its interface rectangle tall enough to
// keep the background's proportions.
class BackgroundFitter : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
