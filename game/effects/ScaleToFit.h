#pragma once

#include "engine/core/Component.h"

namespace game {

// Shrinks its interface object, evenly, until its rectangle fits in its parent's with `margin`
// canvas units kept free above and below (a header, a back button): a page laid out for a tall
// phone still fits a squat tablet, and is never grown past its laid-out size.
class ScaleToFit : public engine::Component {
public:
    float margin = 0.0f;

    void LateUpdate() override;
};

}  // namespace game
