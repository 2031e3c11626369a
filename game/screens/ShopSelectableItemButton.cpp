/*
 * Handles a tap on a shop item. OnItemClick finds the enclosing container and looks up ownership
 * afresh, then either selects the item or passes it to the shop's buy pop-up, and ends with a
 * sound in both cases. Selecting stores the id, repaints the container's items and puts the choice
 * in force through StoredProgress. ShopPanel uses the same static look helpers and assigns each id
 * when it refreshes a container, so ids are meaningful only after that refresh.
 */
#include "game/screens/ShopSelectableItemButton.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/SpriteGlow.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/match/AudioManager.h"
#include "game/progression/ShopInventory.h"
#include "game/screens/ShopPanel.h"
#include "game/screens/StoredProgress.h"
#include "game/screens/VideoChange.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;

const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Color kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// The frame of an obstacle set: "PanelTop"'s first child, "NeonSquare".
GameObject* NeonSquare(GameObject& item) {
    engine::Transform* top = item.transform().Find("PanelTop");
    if (top == nullptr || top->childCount() == 0) return nullptr;
    return &top->GetChild(0)->gameObject();
}

void SetGlow(GameObject& item, Color color) {
    GameObject* square = NeonSquare(item);
    if (square == nullptr) return;
    if (auto* glow = square->GetComponent<engine::SpriteGlow>()) glow->glowColor = color;
    if (auto* image = square->GetComponent<engine::Image>()) image->color = color;
}

}  // namespace

ShopSelectableItemButton::ShopSelectableItemButton() {
    DefineOperation("OnItemClick", &ShopSelectableItemButton::OnItemClick);
}

void ShopSelectableItemButton::Start() {
    // A player that is already assigned is kept; the search by name is only the fallback.
    if (!VideoPlayer) VideoPlayer = GameObject::Find("Video Player");
}

// Climbs from the parent and takes the nearest ancestor whose name is a known container, so the
// number of layers between item and container does not matter.
GameObject* ShopSelectableItemButton::Container() const {
    const std::vector<std::string>& names = ShopInventory::Containers();
    for (engine::Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        for (const std::string& name : names) {
            if (t->gameObject().name() == name) return &t->gameObject();
        }
    }
    return nullptr;
}

void ShopSelectableItemButton::SetObstacleGlow(GameObject& item, bool owned, bool selected) {
    // Selected wins over owned: owned and selected gives green, owned alone yellow, neither blue.
    SetGlow(item, selected ? kGreen : owned ? kYellow : kBlue);
}

// The frame's colour serves as the record of an obstacle's selection, so kGreen must stay distinct
// from the other two colours. No frame or no glow component counts as not selected.
bool ShopSelectableItemButton::HasGreenGlow(GameObject& item) {
    GameObject* square = NeonSquare(item);
    const auto* glow = square != nullptr ? square->GetComponent<engine::SpriteGlow>() : nullptr;
    return glow != nullptr && glow->glowColor == kGreen;
}

void ShopSelectableItemButton::ShowChild(GameObject& item, const char* child, bool shown) {
    if (engine::Transform* t = item.transform().Find(child)) t->gameObject().SetActive(shown);
}

void ShopSelectableItemButton::OnItemClick() {
    GameObject* container = Container();
    if (container == nullptr) {
        engine::Log::Warning("shop: item '", gameObject().name(), "' is in no container");
        return;
    }
    const int count = ShopInventory::ItemCount(container->name());
    const std::vector<bool> owned = ShopInventory::Owned(container->name(), count);
    // The range test has to come before the indexing. An id outside the list counts as not owned:
    // with five items, id 5 leads to the offer.
    if (id >= 0 && id < count && owned[static_cast<size_t>(id)]) {
        Select(*container);
    } else {
        OfferToBuy();
    }
    if (AudioManager* audio = audioManager.get()) {
        if (buttonType == ButtonType::PuckButton) {
            // The menu loads no match sounds up front: the puck's knock comes on the first tap.
            const int skin = GameValues.puckSpriteNum;
            // The skin is read after Select has run, so tapping an owned puck loads that puck's
            // knock, while tapping one for sale uses the puck still in force.
            auto& clips = audio->PuckHitAudioEffects;
            // The list grows just far enough to hold the skin's slot, and only that slot is
            // loaded: skin 3 on an empty list makes four slots and loads "Audio/PuckHit-3". Later
            // taps find the clip there. A negative skin skips both steps, and testing its sign
            // first keeps the casts to size_t valid.
            if (skin >= 0 && skin >= static_cast<int>(clips.size()))
                clips.resize(static_cast<size_t>(skin) + 1);
            if (skin >= 0 && !clips[static_cast<size_t>(skin)])
                clips[static_cast<size_t>(skin)] = engine::Resources::Load<engine::AudioClip>(
                    "Audio/PuckHit-" + std::to_string(skin));
            audio->PlayPuckSound();
        } else {
            audio->PlayButtonClick();
        }
    }
}

// Makes this item the container's chosen one, in the store, on screen and in the running state. It
// does not check ownership itself; OnItemClick does so before calling.
void ShopSelectableItemButton::Select(GameObject& container) {
    const std::string& name = container.name();
    engine::PlayerPrefs::SetInt(ShopInventory::SelectionKey(name), id);
    const int count = ShopInventory::ItemCount(name);
    const std::vector<bool> owned = ShopInventory::Owned(name, count);
    for (ShopSelectableItemButton* item :
         container.GetComponentsInChildren<ShopSelectableItemButton>(true)) {
        GameObject& look = item->gameObject();
        const bool tapped = item == this;
        const bool isOwned =
            item->id >= 0 && item->id < count && owned[static_cast<size_t>(item->id)];
        // An owned obstacle that was chosen before turns from green to yellow here, while unowned
        // ones keep their colour. This has to precede the check below, which reads the glow back.
        if (item->buttonType == ButtonType::ObstacleButton && (tapped || isOwned))
            SetObstacleGlow(look, true, tapped);
        const bool check =
            item->buttonType == ButtonType::ObstacleButton ? HasGreenGlow(look) : tapped;
        ShowChild(look, "Checkmark", check);
    }
    // Updates GameValues at once, so the choice counts without the preferences being loaded again.
    StoredProgress::ApplySelection(name, id);
    engine::Log::Info("shop: ", name, " item ", id, " selected");
}

void ShopSelectableItemButton::OfferToBuy() {
    if (GameObject* player = VideoPlayer.get()) {
        if (auto* video = player->GetComponent<VideoChange>()) {
            GameValues.currentPowerupIndex = id;
            video->powerUpVideoShow();
        }
    }
    // The item passes itself up to the shop panel above it, which remembers it until the buy
    // button is pressed.
    if (ShopPanel* shop = gameObject().GetComponentInParent<ShopPanel>()) shop->OfferToBuy(*this);
}

}  // namespace game
