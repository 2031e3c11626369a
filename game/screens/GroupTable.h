#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"

namespace game {

class MenuManager;

// The group table: filled each time it is shown; its title (first child) and the label of its
// "PlayMatchButton" follow at the end of the frame, after whatever the opener wrote there.
class GroupTable : public engine::Component {
public:
    // Under the panel's body, which shrinks to fit a squat screen.
    static constexpr const char* kGroupList = "Body/GroupListVLG";
    static constexpr const char* kPlayButton = "Body/PlayMatchButton";
    // A team's row, and the player's.
    static constexpr engine::Color kRowColor{0.25f, 0.3f, 0.9f, 0.22f};
    static constexpr engine::Color kMyRowColor{0.0f, 1.0f, 1.0f, 0.3f};

    engine::Ref<MenuManager> menuManager;

    void OnEnable() override;

private:
    engine::Routine ShowTexts();
};

}  // namespace game
