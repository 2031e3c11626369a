#pragma once

#include "engine/core/Component.h"

namespace game {

// On a canvas: lays the interface below it out for the reading direction of the current
// language, and again whenever the language changes (Arabic and Hebrew read from the right, so
// a label sits right of its control).
class LayoutDirection : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();
};

}  // namespace game
