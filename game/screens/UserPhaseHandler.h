#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace game {

class MenuManager;

// A one-time upgrade of the stored data: lists the first level as not yet paid for. The menu
// adds it to itself only when "userPhase" is absent or older than the game's data phase.
class UserPhaseHandler : public engine::Component {
public:
    int unlockedLevelIndex = 0;  // the stored value when the handler starts
    engine::Ref<MenuManager> menuManager;

    UserPhaseHandler();
    void Start() override;
    void SetUserPhase();
};

}  // namespace game
