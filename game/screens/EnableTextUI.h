#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace engine {
class Toggle;
}

namespace game {

// The setting that hides or shows interface labels. One sits on the settings toggle, one on each
// label that may be hidden. A label listens from creation to destruction, not only while shown,
// so a hidden label comes back when the setting is turned on again.
class EnableTextUI : public engine::Component {
public:
    static constexpr const char* kKey = "EnableTextUI";

    engine::Ref<engine::Toggle> enableUIText;  // the settings toggle; its own toggle when unset

    EnableTextUI();
    // Bound to the toggle: store the choice and let every label follow at once.
    void EnableUIText();
    void SetEnableTextUI();
    // Labels are shown unless the player turned them off.
    static bool LabelsShown();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace game
