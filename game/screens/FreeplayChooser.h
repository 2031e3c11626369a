#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Text.h"

namespace game {

// One choice of the free-play set-up (a layout, an obstacle set, an environment): steps
// through the container's items, stores the choice under the container's " SelectedBtnIndex"
// key and puts it in force at once, as the shop's item buttons do.
class FreeplayChooser : public engine::Component {
public:
    FreeplayChooser();

    std::string container;  // "MapContainer", "ObstacleContainer", "EnvContainer"...
    engine::Ref<engine::Text> valueText;
    std::string caption;  // shown before the number

    void OnEnable() override;

    void Next();
    void Previous();
    void Choose(int index);
    int selected() const;

private:
    void ShowValue();
};

}  // namespace game
