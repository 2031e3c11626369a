#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "game/state/GameContext.h"

namespace game {

class AudioManager;
class SwipeScrollBar;

// A carousel arrow: steps the carousel one item left or right, unless it is scrolling or at
// its end.
class SwipeButton : public engine::Component {
public:
    SwipeButton();

    engine::Ref<SwipeScrollBar> swipeScrollBar;
    bool isRightButton = false;
    static inline int& currentPosChild = gameContext.shopCarouselPosition;  // every arrow's
    engine::Ref<AudioManager> audioManager;

    void OnPress();
};

}  // namespace game
