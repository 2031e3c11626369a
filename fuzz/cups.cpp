// "leagueData" as the cup menu reads it: whatever is stored, the menu holds five cups, each
// round and group count within the cup's bounds (names are not checked: nothing reads them);
// unreadable text gives fresh cups and a log line; what was read is stored and read back.
#include "FuzzSupport.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/state/GameContext.h"
#include "game/state/GameValues.h"
#include "game/state/JsonHelper.h"
#include "game/tournament/Tournament.h"

using engine::PlayerPrefs;
using game::GameValues;
namespace Tournament = game::Tournament;

namespace {

std::string LoadStored(const std::string& text) {
    game::GameContext::Reset();
    PlayerPrefs::SetString("leagueData", text);
    Tournament::LoadCups();
    return game::JsonHelper::ToJson(GameValues.cupInfos, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    fuzz::Journal journal;
    const std::string read = LoadStored(text);
    FUZZ_CHECK(GameValues.cupInfos.size() == static_cast<size_t>(Tournament::kCupCount),
               "the menu holds five cups");
    for (int i = 0; i < Tournament::kCupCount; ++i) {
        const game::CupInfo& cup = GameValues.cupInfos[static_cast<size_t>(i)];
        FUZZ_CHECK(cup.matchId >= 0 && cup.matchId <= static_cast<int>(GameValues.wcMatches.size()),
                   "a round of the cup");
        FUZZ_CHECK(cup.groupInfos.empty() ||
                       static_cast<int>(cup.groupInfos.size()) == Tournament::GroupCountOf(i),
                   "a run has all its groups");
    }
    if (game::JsonHelper::FromJson<game::CupInfo>(text).empty()) {
        FUZZ_CHECK(journal.LoggedProblem(), "unreadable cups are logged");
    }
    FUZZ_CHECK(Tournament::StoreCups() || PlayerPrefs::IsReadOnly(), "the cups are stored");
    FUZZ_CHECK(LoadStored(PlayerPrefs::GetString("leagueData")) == read,
               "the cups read back as stored");
    return 0;
}
