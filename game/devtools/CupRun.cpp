/*
 * Plays one cup as a state machine that a bot advances by calling Step with its own tap function.
 * Enter queues the way to the cup, then Table, Match and Result repeat for each match until the
 * result screen shows a cup win or offers no next step, and Leave waits for the main panel. Button
 * names wait in one queue that every stage shares, and a stage moves on only after its taps are
 * taken. Scores gather along the way and feed Summary.
 */
#include "game/devtools/CupRun.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/JsonUtility.h"
#include "game/devtools/MenuBot.h"
#include "game/match/ScoreScript.h"
#include "game/match/Timer.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/MenuManager.h"
#include "game/screens/UiManager.h"
#include "game/state/GameValues.h"
#include "game/tournament/Tournament.h"

namespace game {
namespace {

bool Shown(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

const MenuManager* Menu() {
    // Null until the menu scene is active and shows a panel, so callers can treat null as "not
    // there yet".
    if (engine::SceneManager::GetActiveScene().buildIndex() != kMenuScene) return nullptr;
    const MenuManager* menu = engine::GameObject::FindObjectOfType<MenuManager>();
    return menu != nullptr && menu->shownPanel() != nullptr ? menu : nullptr;
}

std::optional<float>& MatchSeconds() {
    static std::optional<float> seconds;
    return seconds;
}

// A JSON string, quotes and backslashes escaped, as the team names need.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump();
}

}  // namespace

// Subscribes to scene loads only once, however often it is called; later calls just replace the
// stored value. The handler reads that value at each load, so passing an empty one turns the
// override off.
void CupRun::SetMatchSeconds(std::optional<float> seconds) {
    static bool subscribed = false;
    MatchSeconds() = seconds;
    if (subscribed) return;
    subscribed = true;
    engine::SceneManager::sceneLoaded().Subscribe([](engine::Scene& scene) {
        if (scene.buildIndex() != kCupMatchScene || !MatchSeconds()) return;
        if (Timer* clock = engine::GameObject::FindObjectOfType<Timer>()) {
            clock->timeRemaining = *MatchSeconds();
            engine::Log::Info("cup run: the match clock runs ", *MatchSeconds(), " s");
        }
    });
}

// At most one tap per call. The call that takes the last tap still returns false; true comes only
// from a call that finds the queue empty.
bool CupRun::RunQueue(const Tap& tap) {
    if (queue_.empty()) return true;
    if (tap(queue_.front())) queue_.pop_front();
    return false;
}

void CupRun::Record(int playerScore, int aiScore) {
    scores_.push_back(std::to_string(playerScore) + ":" + std::to_string(aiScore));
    engine::Log::Info("cup run: match ", scores_.size(), " ended ", scores_.back());
}

std::string CupRun::Waiting() const {
    // Indexed by the stage's number, so the order here must follow the Stage enum.
    static const char* const kStages[] = {"entering the cup", "the group table or fixture",
                                          "the match",        "the result panel",
                                          "the way out",      "nothing"};
    std::string what = kStages[static_cast<int>(stage_)];
    if (!queue_.empty()) what += ", the button " + queue_.front();
    return what;
}

// Does one small piece of work per call and returns false until the run is over. Once in Done it
// keeps returning true without tapping.
bool CupRun::Step(const Tap& tap) {
    switch (stage_) {
        case Stage::Enter:
            if (Menu() == nullptr) return false;
            // Only the first call finds both empty. After the last tap the queue is empty again,
            // but team_ holds "?", so the call goes on to the next stage instead of queueing the
            // same taps twice.
            if (queue_.empty() && team_.empty()) {
                // The cup button, the cup, its first team: the group table opens.
                for (const auto& taps : {MenuBot::OpenCupTaps(), MenuBot::ChooseCupTaps(cup_),
                                         MenuBot::PickFirstTeamTaps()}) {
                    queue_.insert(queue_.end(), taps.begin(), taps.end());
                }
                team_ = "?";  // queued: not queued again
                return false;
            }
            if (!RunQueue(tap)) return false;
            stage_ = Stage::Table;
            return false;
        case Stage::Table: {
            const MenuManager* menu = Menu();
            if (menu == nullptr) return false;
            if (!queue_.empty()) {
                // Once the play button has taken its tap, the match is on its way.
                RunQueue(tap);
                // Tests the queue itself, since RunQueue returns false on the very call that takes
                // the last tap.
                if (queue_.empty()) stage_ = Stage::Match;
                return false;
            }
            // Runs once per cup in the usual course: after the real name replaces "?", later
            // visits to the table skip it.
            if (team_ == "?" && Shown(menu->groupTable.get())) {
                // The team is known once the choice has opened the group table.
                if (const CupInfo* cup = Tournament::CurrentCup()) team_ = cup->myTeam;
                engine::Log::Info("cup run: ", GameValues.leagueName, " with ", team_);
            }
            // A visible fixture takes precedence over the group table. If neither is shown,
            // nothing is queued and the next call looks again.
            if (Shown(menu->leagueFixture.get()) || Shown(menu->worldCupFixture.get())) {
                queue_.emplace_back("FixturePlayBtn");
            } else if (Shown(menu->groupTable.get())) {
                for (const std::string& t : MenuBot::GroupPlayTaps()) queue_.push_back(t);
            }
            return false;
        }
        case Stage::Match: {
            if (engine::SceneManager::GetActiveScene().buildIndex() != kCupMatchScene) return false;
            const UiManager* ui = UiManager::Instance();
            const auto* score = engine::GameObject::FindObjectOfType<ScoreScript>();
            if (ui == nullptr || score == nullptr) return false;
            const bool cupWon = Shown(score->canvasCup.get());
            // Either the cup canvas or the restart canvas marks the end of the match; until one is
            // up, the score is not final.
            if (!cupWon && !Shown(ui->CanvasRestart.get())) return false;
            // Reached once per match, because each branch below leaves this stage.
            Record(score->PlayerScore(), score->AiScore());
            if (cupWon) {
                result_ = "won";
                queue_.emplace_back("CupMenuBtn");
                // Whether the run goes on depends on the buttons and not on the score: a visible
                // NextBtn means another step, so even a lost match need not end the run. Without
                // it the result is "out".
                stage_ = Stage::Leave;
            } else if (ui->NextBtn && Shown(&ui->NextBtn->gameObject())) {
                queue_.emplace_back("NextBtn");
                stage_ = Stage::Result;
            } else {
                result_ = "out";
                queue_.emplace_back("MenuBtn");
                stage_ = Stage::Leave;
            }
            return false;
        }
        case Stage::Result:
            // NextBtn leads back to the cup's table or fixture in the menu.
            if (RunQueue(tap)) stage_ = Stage::Table;
            return false;
        case Stage::Leave: {
            if (!RunQueue(tap)) return false;
            const MenuManager* menu = Menu();
            // The owner may start tapping from the main panel as soon as this returns true, so any
            // other panel keeps the run waiting.
            if (menu == nullptr || menu->shownPanel() != menu->mainVLG.get()) return false;
            engine::Log::Info("cup run: ", Summary());
            stage_ = Stage::Done;
            return true;
        }
        case Stage::Done:
            return true;
    }
    return false;
}

std::string CupRun::Summary() const {
    std::string scores;
    // The comma depends on whether text is already there: 3:1 and 0:2 become "3:1","0:2", and no
    // scores leave the list empty.
    for (const std::string& s : scores_) scores += (scores.empty() ? "" : ",") + Quoted(s);
    // An index outside the list of names is written as its number.
    const std::string name = cup_ >= 0 && cup_ < static_cast<int>(GameValues::cupNames.size())
                                 ? GameValues::cupNames[static_cast<size_t>(cup_)]
                                 : std::to_string(cup_);
    return "{\"cup\":" + Quoted(name) + ",\"team\":" + Quoted(team_) +
           ",\"rounds\":" + std::to_string(rounds()) +
           ",\"result\":" + Quoted(result_.empty() ? "unfinished" : result_) + ",\"scores\":[" +
           scores + "]}";
}

}  // namespace game
