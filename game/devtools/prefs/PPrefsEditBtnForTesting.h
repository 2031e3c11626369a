#pragma once

#include "engine/core/Component.h"

namespace game {

// The edit button of one row of the stored-preferences list; its number is its row's position.
class PPrefsEditBtnForTesting : public engine::Component {
public:
    PPrefsEditBtnForTesting();

    int btn_id = -1;

    void Start() override;
    // Bound to the button's click.
    void OnEditButtonPressed();
};

}  // namespace game
