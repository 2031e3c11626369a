#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace game {

// Lights its children one after another, once: after the last one all stay dark.
class ArrowAnimation : public engine::Component {
public:
    std::vector<engine::ObjectRef> childObjects;
    int currentIndex = 0;
    float switchInterval = 0.5f;
    float timer = 0.0f;

    void Start() override;
    void Update() override;

private:
    void Show(int index, bool shown);
};

}  // namespace game
