#pragma once

namespace game {

// What a shop obstacle icon needs from the button it sits in: the obstacle variation it sells.
// The shop's item button implements it; the icon lives below the shop, so it sees only this.
class IShopItemId {
public:
    virtual ~IShopItemId() = default;
    virtual int ShopItemId() const = 0;
};

}  // namespace game
