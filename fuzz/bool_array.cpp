// Bool arrays: the claimed achievements and daily rewards, the shop's owned items.
#include "JsonArrayCheck.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/progression/DailyRewards.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    fuzz::CheckArrayText<bool>(text, false);
    // The daily cycle fits whatever it finds to its seven days.
    fuzz::Journal journal;
    engine::PlayerPrefs::SetString("dailyRewardClaimedArr", text);
    const game::DailyRewards::Flags flags = game::DailyRewards::StoredClaimed();
    const std::vector<bool> stored = game::JsonHelper::FromJson<bool>(text);
    if (stored.size() != flags.size()) {
        FUZZ_CHECK(journal.LoggedProblem(), "claims of the wrong length are logged");
    }
    for (size_t i = 0; i < flags.size(); ++i) {
        FUZZ_CHECK(flags[i] == (i < stored.size() && stored[i]), "the stored claims are kept");
    }
    return 0;
}
