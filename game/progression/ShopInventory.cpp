/*
 * Knows for each shop container how many items it has, which are free at first and where its flags
 * and selection are stored. Owned reads the flags under the container's own name, falls back to
 * FirstTimeOwned when it finds nothing usable, and otherwise fits them to the count. Selected
 * works on a separate key made by SelectionKey and may write to the store, while Owned only reads.
 */
#include "game/progression/ShopInventory.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/art/ArtMetrics.h"
#include "game/state/GameValues.h"
#include "game/state/JsonHelper.h"

namespace game::ShopInventory {

using engine::PlayerPrefs;

namespace {

// As many items as there are pictures of them: an item sold without its art would play with
// the default look.
constexpr int kPowerUpKinds = ArtMetrics::kPowerUpKinds;  // none, then the sixteen kinds
constexpr int kPuckVariants = ArtMetrics::kPuckSkins;
constexpr int kPaddleSkins = ArtMetrics::kPaddleSkins;
constexpr int kEnvironments = ArtMetrics::kEnvironments;

}  // namespace

const std::vector<std::string>& Containers() {
    static const std::vector<std::string> names = {"PowerupContainer", "PuckContainer",
                                                   "EnvContainer",     "ObstacleContainer",
                                                   "PaddleContainer",  "MapContainer"};
    return names;
}

int ItemCount(const std::string& container) {
    if (container == "PowerupContainer") return kPowerUpKinds;
    if (container == "PuckContainer") return kPuckVariants;
    if (container == "EnvContainer") return kEnvironments;
    // The obstacle and map counts are read from GameValues at each call, so they follow its
    // current values, unlike the counts fixed by the art.
    if (container == "ObstacleContainer") return GameValues.maxObstacleCombinations;
    if (container == "PaddleContainer") return kPaddleSkins;
    if (container == "MapContainer") return GameValues.maxMaps;
    // A count of zero makes ShopPurchase::Buy reject every item id of an unknown container.
    return 0;
}

std::string SelectionKey(const std::string& container) {
    return container + " SelectedBtnIndex";
}

std::vector<bool> FirstTimeOwned(const std::string& container, int count) {
    // A negative count is raised to 0 first; cast directly to size_t it would become a huge size.
    std::vector<bool> owned(static_cast<size_t>(std::max(count, 0)), false);
    // One free item is the default, which holds for the obstacle, paddle and map containers.
    int free = 1;
    if (container == "PowerupContainer") free = GameValues.freePowerupAmount;
    if (container == "PuckContainer") free = GameValues.freePuckAmount;
    if (container == "EnvContainer") free = 2;
    // Both limits are needed: with 5 free items but a count of 3, only positions 0 to 2 exist to
    // be set.
    for (int i = 0; i < free && i < count; ++i) owned[static_cast<size_t>(i)] = true;
    return owned;
}

std::vector<bool> Owned(const std::string& container, int count) {
    if (!PlayerPrefs::HasKey(container)) return FirstTimeOwned(container, count);
    const std::string text = PlayerPrefs::GetString(container);
    const std::vector<bool> stored = JsonHelper::FromJson<bool>(text);
    // An empty result counts as unreadable, so a stored array without any flags also leads to the
    // free items.
    if (stored.empty()) {
        engine::Log::Warning("shop: the owned items of ", container, " are unreadable (\"",
                             text.substr(0, 60), "\"); the free items stand for them");
        return FirstTimeOwned(container, count);
    }
    std::vector<bool> owned(static_cast<size_t>(std::max(count, 0)), false);
    // With 3 stored flags and a count of 5, positions 0 to 2 are copied and 3 and 4 stay false.
    for (size_t i = 0; i < owned.size() && i < stored.size(); ++i) owned[i] = stored[i];
    return owned;
}

bool StoreOwned(const std::string& container, const std::vector<bool>& flags) {
    return PlayerPrefs::SetString(container, JsonHelper::ToJson(flags));
}

int Selected(const std::string& container, int count) {
    const std::string key = SelectionKey(container);
    const int stored = PlayerPrefs::GetInt(key, 0);
    // HasKey tells a stored 0 from the default 0 of an absent key. An absent key is filled in
    // silently below, whereas a stored value out of range is logged first.
    if (PlayerPrefs::HasKey(key) && stored >= 0 && stored < count) return stored;
    if (PlayerPrefs::HasKey(key)) {
        engine::Log::Warning("shop: selection ", stored, " of ", container, " is not one of its ",
                             count, " items; item 1 is selected");
    }
    // Writing the 0 back lets the next call find a selection in range as long as there are items.
    PlayerPrefs::SetInt(key, 0);
    return 0;
}

std::vector<int> OwnedIds(const std::vector<bool>& flags) {
    std::vector<int> ids;
    for (size_t i = 0; i < flags.size(); ++i) {
        // The ids come out in ascending order: {true, false, true} gives 0 and 2.
        if (flags[i]) ids.push_back(static_cast<int>(i));
    }
    return ids;
}

}  // namespace game::ShopInventory
