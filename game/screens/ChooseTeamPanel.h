#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace game {

class MenuManager;

// The team choice of a cup: one entry per flag of the cup's list, made afresh each time it is
// shown. Its second child is the title (the cup's name).
class ChooseTeamPanel : public engine::Component {
public:
    engine::ObjectRef flagPrefab;      // one entry: flag image (child 0), name (child 1)
    engine::ObjectRef teamContentGLG;  // the scrolling grid the entries go in
    engine::Ref<MenuManager> menuManager;

    void OnEnable() override;
};

}  // namespace game
