#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace game {

class MenuManager;

// The main panel's way into the cups: locked, with a pop-up saying why, until level 20 is open.
// "locked_Icon" and "unlocked_Icon" are the game's own spelling.
class LeagueBtn : public engine::Component {
public:
    // The zero-based level that must be open before the cups can be entered (level 20).
    static constexpr int UNLOCK_LEAGUE_LEVEL_VAR = 19;
    // The pop-up grows in, stays, then shrinks away (seconds).
    static constexpr float kPopUpGrow = 1.0f;
    static constexpr float kPopUpStay = 3.0f;
    static constexpr float kPopUpShrink = 0.2f;

    engine::ObjectRef lockedIcon, unlockedIcon;
    engine::Ref<MenuManager> menuManager;
    engine::ObjectRef leagueLockPopupPanel;
    engine::Tween tween;
    engine::ObjectRef locked_Icon, unlocked_Icon;

    LeagueBtn();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetLeagueBtnStatus();
    void OnLeague();
    bool popUpShown() const { return popUp_.valid(); }

private:
    engine::Routine LockPopUp();
    engine::RoutineHandle popUp_;
};

}  // namespace game
