#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace game {

class MenuManager;

// One entry of the team choice: a tap starts a new run of the cup with this team and opens
// the group table. It listens to its own button: the entries are copies of one template.
class TeamSelect : public engine::Component {
public:
    // The team's place in the cup's flag list, set when the entry is made: the entry's caption
    // is the name in the player's language, so it cannot be looked up by its text.
    int teamIndex = 0;
    engine::Ref<MenuManager> menuManager;

    TeamSelect();
    void OnEnable() override;
    void OnDisable() override;
    void OnSelect();
};

}  // namespace game
