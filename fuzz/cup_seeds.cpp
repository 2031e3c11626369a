// Not a fuzzer: writes the "leagueData" the cup rules store for a fresh menu, for a run just
// picked, and for one through its group stage, so the cup targets start from real saves.
//   fuzz_cup_seeds <directory>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/state/GameValues.h"
#include "game/tournament/FlagList.h"
#include "game/tournament/Tournament.h"

using game::GameValues;
namespace Tournament = game::Tournament;

namespace {

void Write(const std::string& directory, const std::string& name) {
    std::ofstream(directory + "/" + name, std::ios::binary)
        << engine::PlayerPrefs::GetString("leagueData");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
        return 2;
    }
    const std::string directory = argv[1];
    engine::Random::InitState(2027);
    Tournament::LoadCups();
    Tournament::StoreCups();
    Write(directory, "fresh");
    for (int cup : {0, 4}) {
        GameValues.leagueId = cup;
        GameValues.leagueName = GameValues.cupNames[static_cast<size_t>(cup)];
        game::FlagList::LoadFlags(GameValues.leagueName);
        if (!Tournament::CreateRun(1)) return 1;
        Write(directory, "run-" + std::to_string(cup));
        for (int round = 0; round < 3; ++round) Tournament::MatchEnd();
        Tournament::PrepareKnockoutRound();
        Tournament::StoreCups();
        Write(directory, "knockout-" + std::to_string(cup));
    }
    return 0;
}
