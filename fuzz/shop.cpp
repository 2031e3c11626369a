// The shop's owned flags and selections as the store keeps them: whatever a container finds, it
// offers exactly its items, never fewer than the free ones when the flags are unreadable, and a
// selection inside them; what it keeps reads back the same.
#include <cstring>

#include "FuzzSupport.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/progression/ShopInventory.h"
#include "game/state/GameContext.h"
#include "game/state/JsonHelper.h"

using engine::PlayerPrefs;
namespace Shop = game::ShopInventory;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first four bytes are the stored selection, the rest the owned flags.
    int selection = 0;
    if (size >= sizeof selection) {
        std::memcpy(&selection, data, sizeof selection);
        data += sizeof selection;
        size -= sizeof selection;
    }
    const std::string text = fuzz::Text(data, size);
    game::GameContext::Reset();
    for (const std::string& container : Shop::Containers()) {
        fuzz::Journal journal;
        const int count = Shop::ItemCount(container);
        PlayerPrefs::SetString(container, text);
        PlayerPrefs::SetInt(Shop::SelectionKey(container), selection);
        const std::vector<bool> owned = Shop::Owned(container, count);
        FUZZ_CHECK(static_cast<int>(owned.size()) == count, "a container offers all its items");
        if (game::JsonHelper::FromJson<bool>(text).empty()) {
            FUZZ_CHECK(owned == Shop::FirstTimeOwned(container, count),
                       "unreadable flags give the free items");
            FUZZ_CHECK(journal.LoggedProblem(), "unreadable flags are logged");
        }
        const int selected = Shop::Selected(container, count);
        FUZZ_CHECK(selected >= 0 && selected < count, "the selection is one of the items");
        FUZZ_CHECK(PlayerPrefs::GetInt(Shop::SelectionKey(container), -1) == selected,
                   "a repaired selection is stored");
        FUZZ_CHECK(Shop::StoreOwned(container, owned), "the flags are stored");
        FUZZ_CHECK(Shop::Owned(container, count) == owned, "the flags read back as stored");
    }
    return 0;
}
