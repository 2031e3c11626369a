#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "game/effects/IShopItemId.h"

namespace engine {
class Transform;
}

namespace game {

class AudioManager;

// One item of a shop container: a tap on an owned item selects it and puts it in force for the
// next free-play match; a tap on any other offers it for sale in the shop's buy pop-up.
class ShopSelectableItemButton : public engine::Component, public IShopItemId {
public:
    enum class ButtonType {
        None = 0,
        MapButton = 1,
        PowerupButton = 2,
        ObstacleButton = 3,
        EnvButton = 4,
        PuckButton = 5,
        PaddleButton = 6,
    };

    ShopSelectableItemButton();

    engine::ObjectRef VideoPlayer;
    ButtonType buttonType = ButtonType::None;
    int id = 0;
    int unlockCoinAmount = 0;
    engine::Ref<AudioManager> audioManager;

    void Start() override;
    int ShopItemId() const override { return id; }

    // The tap, wired to the item's button.
    void OnItemClick();

    // The container (scroll view) the item sits in, or null.
    engine::GameObject* Container() const;
    // Glow colours of an obstacle set's frame, and the state of an item's look.
    static void SetObstacleGlow(engine::GameObject& item, bool owned, bool selected);
    static bool HasGreenGlow(engine::GameObject& item);
    static void ShowChild(engine::GameObject& item, const char* child, bool shown);

private:
    void Select(engine::GameObject& container);
    void OfferToBuy();
};

}  // namespace game
