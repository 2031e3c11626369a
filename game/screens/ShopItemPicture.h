#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// An item's picture in the shop, loaded the first time its container is shown: a menu start
// then makes no picture of a tab the player never opens.
class ShopItemPicture : public engine::Component {
public:
    std::string path;  // the resource path of the sprite, e.g. "Pucks/puck-3"

    void OnEnable() override;
};

}  // namespace game
