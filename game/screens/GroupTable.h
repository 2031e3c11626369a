#pragma once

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

    engine::Ref<MenuManager> menuManager;

    void OnEnable() override;

private:
    engine::Routine ShowTexts();
};

}  // namespace game
