#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace game {

class MenuManager;

// A language button: its object's name is the language it selects.
class LanguageChange : public engine::Component {
public:
    LanguageChange();

    engine::Ref<MenuManager> menuManager;

    // Selects the language, remembers it for the next start and goes back one panel.
    void OnPress();
};

}  // namespace game
