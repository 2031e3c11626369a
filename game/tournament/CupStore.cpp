// The stored cups ("leagueData"): reading them back with every damaged cup repaired on its own,
// writing all five at once, the blank record after a run and the won cup.
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/JsonFieldReport.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/state/GameValues.h"
#include "game/state/JsonHelper.h"
#include "game/tournament/FlagList.h"
#include "game/tournament/Tournament.h"
#include "game/tournament/TournamentDetail.h"

namespace game::Tournament {
namespace {

using engine::PlayerPrefs;
using Json = engine::json_detail::Json;

constexpr const char* kKey = "leagueData";

// Cup i opens only by winning cup i - 1, which counts that win in the profile in the same store
// transaction; so the profile tells which cups are open when their records are lost.
bool LockedByProfile(int cupIndex) {
    if (cupIndex <= 0) return false;
    const auto& wins = GameValues.playerProfile.numberOfCupWins;
    const size_t previous = static_cast<size_t>(cupIndex - 1);
    return previous >= wins.size() || wins[previous] <= 0;
}

// The team list of cup i to check stored team ids against; none when the list itself could not
// be read whole (FlagList logs that), so a broken install never costs the player a run.
const std::vector<std::string>* TeamNamesOf(int cupIndex) {
    const auto& names = FlagList::TeamNames(GameValues.cupNames[static_cast<size_t>(cupIndex)]);
    if (static_cast<int>(names.size()) < GroupCountOf(cupIndex) * kTeamsPerGroup) return nullptr;
    return &names;
}

std::string CheckTeam(const TeamInfo& team, const std::vector<std::string>* names) {
    if (team.teamId < 0 || (names != nullptr && team.teamId >= static_cast<int>(names->size()))) {
        return "team id " + std::to_string(team.teamId) + " of \"" + team.teamName +
               "\" is past the flag list";
    }
    if (names != nullptr && (*names)[static_cast<size_t>(team.teamId)] != team.teamName) {
        return "team \"" + team.teamName + "\" is not flag " + std::to_string(team.teamId);
    }
    return {};
}

// Entries of one knockout array: empty slots or sound teams, none twice.
std::string CheckRound(const std::vector<TeamInfo>& round, const char* name, size_t length,
                       const std::vector<std::string>* names) {
    if (!round.empty() && round.size() != length) {
        return std::string(name) + " holds " + std::to_string(round.size()) + " teams, not " +
               std::to_string(length);
    }
    std::set<std::string> seen;
    for (const TeamInfo& team : round) {
        if (team.teamName.empty()) continue;
        if (std::string why = CheckTeam(team, names); !why.empty()) return why;
        if (!seen.insert(team.teamName).second) {
            return std::string(name) + " holds \"" + team.teamName + "\" twice";
        }
    }
    return {};
}

// What is wrong with a stored run of cup i, or empty when it can be played on.
std::string Damage(const CupInfo& cup, int cupIndex) {
    const std::vector<std::string>* names = TeamNamesOf(cupIndex);
    const bool worldCup = cupIndex == kCupCount - 1;
    const int groups = GroupCountOf(cupIndex);
    if (static_cast<int>(cup.groupInfos.size()) != groups) {
        return std::to_string(cup.groupInfos.size()) + " groups, not " + std::to_string(groups);
    }
    std::set<int> ids;
    std::set<std::string> teamNames;
    for (const GroupInfo& group : cup.groupInfos) {
        if (group.teamInfos.size() != static_cast<size_t>(kTeamsPerGroup)) {
            return "\"" + group.groupName + "\" has " + std::to_string(group.teamInfos.size()) +
                   " teams";
        }
        for (const TeamInfo& team : group.teamInfos) {
            if (std::string why = CheckTeam(team, names); !why.empty()) return why;
            if (!ids.insert(team.teamId).second || !teamNames.insert(team.teamName).second) {
                return "flag " + std::to_string(team.teamId) + " (\"" + team.teamName +
                       "\") appears twice";
            }
        }
    }
    const int finalId = worldCup ? 6 : 5;
    if (cup.matchId < 0 || cup.matchId > finalId) {
        return "matchId " + std::to_string(cup.matchId) + " is out of range";
    }
    const auto& groupA = cup.groupInfos[0].teamInfos;
    int mine = -1;
    for (size_t i = 0; i < groupA.size(); ++i) {
        if (groupA[i].teamName == cup.myTeam) mine = static_cast<int>(i);
    }
    if (mine < 0) return "the player's team \"" + cup.myTeam + "\" is not in group A";
    if (groupA[static_cast<size_t>(mine)].teamId != cup.playerFlagId) {
        return "playerFlagId " + std::to_string(cup.playerFlagId) + " is not the player's team";
    }
    if (cup.matchId <= 2 && mine != 0) return "the player's team is not first in group A";
    if (cup.matchId >= 3 && mine > 1) return "the player's team did not qualify";
    if (cup.opponentFlagId < 0 ||
        (names != nullptr && cup.opponentFlagId >= static_cast<int>(names->size()))) {
        return "opponentFlagId " + std::to_string(cup.opponentFlagId) + " is past the flag list";
    }
    const size_t quarterLength = worldCup ? detail::kQuarterFinalists : 0;
    if (!worldCup && !cup.quarterFinalTeams.empty()) {
        return "a continental cup holds quarterFinalTeams";
    }
    for (const auto& [round, name, length] :
         {std::make_tuple(&cup.quarterFinalTeams, "quarterFinalTeams", quarterLength),
          std::make_tuple(&cup.semiFinalTeams, "semiFinalTeams", detail::kSemiFinalists),
          std::make_tuple(&cup.finalTeams, "finalTeams", detail::kFinalists)}) {
        if (std::string why = CheckRound(*round, name, length, names); !why.empty()) return why;
    }
    if (cup.matchId >= 4) {
        const std::vector<TeamInfo>* round = detail::RoundTeams(cup, cup.matchId, worldCup);
        bool present = false;
        if (round != nullptr) {
            for (const TeamInfo& team : *round) present = present || team.teamName == cup.myTeam;
        }
        if (!present) return "the player's team is missing from its knockout round";
    }
    return {};
}

// Cup i as stored, or a fresh record (logged) when anything in it is unsound. The locked flag
// survives whenever it reads back, so damage never opens or closes a cup.
CupInfo ReadCup(const Json& item, int cupIndex) {
    CupInfo fresh = FreshCup(cupIndex);
    const std::string& cupName = GameValues.cupNames[static_cast<size_t>(cupIndex)];
    if (!item.is_object()) {
        engine::Log::Error("cups: stored \"", cupName, "\" is not a record; a fresh one stands in");
        return fresh;
    }
    const auto locked = item.find("locked");
    if (locked != item.end() && locked->is_boolean()) {
        fresh.locked = locked->get<bool>();
    } else {
        engine::Log::Warning("cups: stored \"", cupName, "\" has no readable locked flag; ",
                             fresh.locked ? "locked" : "open", " by the profile's cup wins");
    }
    CupInfo cup;
    engine::JsonFieldReport report;
    engine::JsonUtility::Read(item, cup);
    cup.locked = fresh.locked;
    std::string why;
    for (const auto& problem : report.problems()) {
        // A run with a field missing cannot be trusted; a cup without one needs only its flag.
        // The locked flag has been settled above.
        if (problem.field == "locked") continue;
        const bool missing = problem.what == "is missing";
        if (missing && (cup.myTeam.empty() || problem.field == "cupName")) continue;
        why = problem.field + " " + problem.what;
        break;
    }
    if (why.empty() && !cup.myTeam.empty()) why = Damage(cup, cupIndex);
    // A cup without a run is blank (a lost or won run leaves nothing behind): groups or rounds
    // there are what is left of a damaged run, and a later run must not meet them.
    const bool leftovers = !cup.groupInfos.empty() || !cup.quarterFinalTeams.empty() ||
                           !cup.semiFinalTeams.empty() || !cup.finalTeams.empty() ||
                           cup.matchId != 0;
    if (why.empty() && cup.myTeam.empty() && leftovers) {
        why = "no team of the player's, but groups or rounds of a run";
    }
    if (!why.empty()) {
        engine::Log::Error("cups: stored \"", cupName, "\" is damaged (", why,
                           "); its run is dropped, a fresh record stands in");
        return fresh;
    }
    return cup;
}

std::vector<CupInfo> FreshCups() {
    std::vector<CupInfo> cups;
    for (int i = 0; i < kCupCount; ++i) cups.push_back(FreshCup(i));
    return cups;
}

}  // namespace

CupInfo FreshCup(int cupIndex) {
    CupInfo cup;
    if (cupIndex >= 0 && cupIndex < kCupCount) {
        cup.cupName = GameValues.cupNames[static_cast<size_t>(cupIndex)];
    }
    cup.locked = LockedByProfile(cupIndex);
    return cup;
}

bool LoadCups() {
    if (!PlayerPrefs::HasKey(kKey)) {
        GameValues.cupInfos = FreshCups();
        return false;
    }
    std::string why;
    const std::optional<Json> stored =
        engine::JsonUtility::ParseObject(PlayerPrefs::GetString(kKey), why);
    const Json* items = nullptr;
    if (stored) {
        const auto found = stored->find("Items");
        if (found != stored->end() && found->is_array()) {
            items = &*found;
        } else {
            why = "it holds no \"Items\" array";
        }
    }
    if (items == nullptr) {
        engine::Log::Error("cups: stored \"leagueData\" is unreadable (", why,
                           "); five fresh cups, opened as the profile's cup wins allow");
        GameValues.cupInfos = FreshCups();
        return true;
    }
    if (items->size() > static_cast<size_t>(kCupCount)) {
        engine::Log::Warning("cups: stored \"leagueData\" holds ", items->size(),
                             " cups; the ones past the fifth are ignored");
    }
    std::vector<CupInfo> cups;
    for (int i = 0; i < kCupCount; ++i) {
        if (static_cast<size_t>(i) < items->size()) {
            cups.push_back(ReadCup((*items)[static_cast<size_t>(i)], i));
        } else {
            engine::Log::Error("cups: stored \"leagueData\" has no \"",
                               GameValues.cupNames[static_cast<size_t>(i)],
                               "\"; a fresh record stands in");
            cups.push_back(FreshCup(i));
        }
    }
    GameValues.cupInfos = std::move(cups);
    return true;
}

bool StoreCups() {
    const auto& cups = GameValues.cupInfos;
    if (cups.size() != static_cast<size_t>(kCupCount)) {
        engine::Log::Warning("cups: ", cups.size(),
                             " cup records are not the five cups; \"leagueData\" is left as it is");
        return false;
    }
    if (!PlayerPrefs::SetString(kKey, JsonHelper::ToJson(cups, true))) {
        engine::Log::Error("cups: \"leagueData\" not stored");
        return false;
    }
    return true;
}

void LeagueReset() {
    CupInfo* cup = CurrentCup();
    if (cup == nullptr) return;
    *cup = CupInfo{};
    StoreCups();
}

void CupWon() {
    if (GameValues.cupWinCounted) {
        engine::Log::Warning("cups: this won final is counted already");
        return;
    }
    const int league = GameValues.leagueId;
    if (league < 0 || league >= kCupCount) {
        engine::Log::Error("cups: a won final of cup ", league, ", which does not exist");
        return;
    }
    PlayerProfile profile = GameValues.playerProfile;
    if (profile.numberOfCupWins.size() < static_cast<size_t>(kCupCount)) {
        profile.numberOfCupWins.resize(static_cast<size_t>(kCupCount), 0);
    }
    profile.numberOfCupWins[static_cast<size_t>(league)] += 1;
    profile.xp += 10;
    std::vector<CupInfo> cups = GameValues.cupInfos;
    const bool allCups = cups.size() == static_cast<size_t>(kCupCount);
    if (allCups && league + 1 < kCupCount) cups[static_cast<size_t>(league) + 1].locked = false;
    // The win and the cup it opens reach the store together: a kill in between must not count a
    // cup without opening the next, nor open it uncounted.
    PlayerPrefs::Transaction won;
    const bool stored =
        PlayerPrefs::SetString("profile", engine::JsonUtility::ToJson(profile)) &&
        (!allCups || PlayerPrefs::SetString(kKey, JsonHelper::ToJson(cups, true))) && won.Commit();
    if (!stored) {
        engine::Log::Error("cups: the won \"", GameValues.cupNames[static_cast<size_t>(league)],
                           "\" is not stored; nothing counted");
        return;
    }
    GameValues.playerProfile = std::move(profile);
    GameValues.cupInfos = std::move(cups);
    GameValues.cupWinCounted = true;
    engine::Log::Info("cups: \"", GameValues.cupNames[static_cast<size_t>(league)], "\" won; ",
                      GameValues.playerProfile.numberOfCupWins[static_cast<size_t>(league)],
                      " wins of it so far");
}

}  // namespace game::Tournament
