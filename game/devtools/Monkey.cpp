#include "game/devtools/Monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/devtools/DirectMatch.h"
#include "game/devtools/MonkeyChecks.h"
#include "game/devtools/MonkeyWorld.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/MenuManager.h"
#include "game/state/GameContext.h"

namespace game {
namespace {

// What a run keeps past its component, which goes with the world when the run ends.
struct Record {
    long events = 0;
    long done = 0;
    uint32_t seed = 0;
    uint64_t random = 0;  // the event stream's state, carried over a restart
    int restarts = 0;
    long doneAtRestart = -1;
    bool failed = false;
    bool finished = false;
    std::deque<std::string> recent;
    std::set<int> scenes;          // reached in the whole run
    std::set<std::string> panels;  // fields of the menu whose panel was shown
    std::set<std::string> built;   // fields holding a panel
    long lastDirect = 0;           // the event when a scene no tap reached was last started
    int stage = 0;                 // of the save (MonkeyWorld): 0 is the fresh one
    std::set<std::string> tapped;  // buttons aimed at, by name and what they do
};
Record& R() {
    static Record record;
    return record;
}

constexpr size_t kRecent = 20;
// On the first panel a back button quits; on the second, one followed by a back key planned in
// the same batch does.
constexpr size_t kDeepEnough = 3;

void Print(const std::string& line) {
    std::printf("monkey: %s\n", line.c_str());
    std::fflush(stdout);
}

void PrintReplay(const std::string& why) {
    const Record& r = R();
    Print("FAILED at event " + std::to_string(r.done) + " of " + std::to_string(r.events) +
          " (seed " + std::to_string(r.seed) + "): " + why);
    Print("replay: neonhockey --monkey " + std::to_string(r.events) + " --seed " +
          std::to_string(r.seed) + " --headless");
    Print("the last " + std::to_string(r.recent.size()) + " events:");
    for (const std::string& event : r.recent) Print("  " + event);
}

const MenuManager* Menu() {
    return engine::GameObject::FindObjectOfType<MenuManager>();
}

// A button by its name and the first thing it does (the same button in every copy of a screen),
// and the save's stage: a save grown further makes the same buttons lead elsewhere.
std::string TapKey(const engine::Button& button) {
    const auto& ops = button.onClick.operations();
    return std::to_string(R().stage) + "/" + button.gameObject().name() + "/" +
           (ops.empty() ? std::string() : ops.front().name);
}

size_t MenuDepth() {
    const MenuManager* menu = Menu();
    return menu != nullptr ? menu->menuHistory.size() : 0;
}

}  // namespace

namespace {

Monkey::Plan& CurrentPlan() {
    static Monkey::Plan plan;
    return plan;
}

void Begin() {
    engine::GameObject* object = engine::GameObject::Create("Monkey");
    object->AddComponent<Monkey>()->plan = CurrentPlan();
    engine::DontDestroyOnLoad(object);
    engine::SceneManager::LoadScene(kStartScene);
}

}  // namespace

void Monkey::Launch(const Plan& plan) {
    R() = Record{};
    R().events = plan.events;
    R().seed = plan.seed;
    R().random = plan.seed;
    CurrentPlan() = plan;
    Print("seed " + std::to_string(plan.seed) + ", " + std::to_string(plan.events) + " events");
    Begin();
}

bool Monkey::Restart() {
    Record& r = R();
    if (r.failed || r.finished) return false;
    if (r.done == r.doneAtRestart) {
        r.failed = true;
        PrintReplay("the game quits as soon as it starts");
        return false;
    }
    r.doneAtRestart = r.done;
    ++r.restarts;
    Print("the game quit at event " + std::to_string(r.done) + "; starting it again (restart " +
          std::to_string(r.restarts) + ")");
    GameContext::Reset();              // as a new process finds it; the store keeps what was saved
    engine::Time::SetTimeScale(1.0f);  // a video's pause ends with the process that showed it
    Begin();
    return true;
}

int Monkey::ExitCode() {
    const Record& r = R();
    if (!r.failed && !r.finished) {
        PrintReplay("the game ended before the last event");
        R().failed = true;
    }
    return r.failed ? 1 : 0;
}

uint32_t Monkey::Next() {
    // SplitMix64: the same numbers on every platform and standard library, so a seed replays.
    uint64_t z = (R().random += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

void Monkey::LookAround() {
    buttons_ = {};
    for (const engine::Button* b : engine::GameObject::FindObjectsOfType<engine::Button>())
        buttons_.push_back(b);
    menuDepth_ = MenuDepth();
    scene_ = engine::SceneManager::GetActiveScene().buildIndex();
    if (scene_ >= 0) R().scenes.insert(scene_);
    const MenuManager* menu = Menu();
    if (menu == nullptr) return;
    // On screen, whether opened as a panel of the history or shown over one (a notice, a video).
    for (const std::string& field : MenuManager::PanelNames()) {
        const engine::GameObject* panel = menu->PanelByName(field);
        if (panel != nullptr) R().built.insert(field);
        if (panel != nullptr && panel->activeInHierarchy()) R().panels.insert(field);
    }
}

std::string Monkey::Reach() {
    // Every so often, from the menu, a match scene no tap has reached yet (the cups' before their
    // screens exist) is started as a direct match would start it, so its canvases get the fingers.
    Record& r = R();
    constexpr long kEvery = 5000;
    if (scene_ != kMenuScene || r.done - r.lastDirect < kEvery) return {};
    for (const int scene : {kMatchScene, kCupMatchScene}) {
        if (r.scenes.count(scene) != 0) continue;
        r.lastDirect = r.done;
        DirectMatch match;
        match.cup = scene == kCupMatchScene;
        StartDirectMatch(match);
        return "start scene " + std::to_string(scene) + ", which no tap has reached, directly";
    }
    return {};
}

std::string Monkey::Grow() {
    // From the menu only: a match on screen plays on with what it read.
    Record& r = R();
    if (scene_ != kMenuScene || !MonkeyWorld::StageDue(r.stage + 1, r.done, r.events)) return {};
    ++r.stage;
    std::string what = MonkeyWorld::EnterStage(r.stage);
    engine::SceneManager::LoadScene(kMenuScene);
    return what + "; the menu opens again";
}

std::string Monkey::Coverage() {
    const Record& r = R();
    std::string line = "save stages: " + std::to_string(r.stage) + "; scenes reached:";
    for (const int scene : r.scenes) line += " " + std::to_string(scene);
    std::string never;
    std::string unbuilt;
    for (const std::string& name : MenuManager::PanelNames()) {
        if (r.built.count(name) == 0) {
            unbuilt += " " + name;
        } else if (r.panels.count(name) == 0) {
            never += " " + name;
        }
    }
    line += "; panels shown: " + std::to_string(r.panels.size()) + " of " +
            std::to_string(r.built.size()) + " built";
    if (!never.empty()) line += "; never shown:" + never;
    if (!unbuilt.empty()) line += "; not built:" + unbuilt;
    return line;
}

bool Monkey::Safe(engine::Vector2& p) const {
    // Moved until it is clear of every button that would quit the game; a few tries nearly always
    // find a spot, as those buttons cover a small part of the screen.
    const bool shallow = menuDepth_ < kDeepEnough;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    std::vector<engine::Rect> quitting;
    for (const engine::Button* button : buttons_) {
        for (const auto& op : button->onClick.operations()) {
            if (op.name == "OnGameExit" || (op.name == "OnBackButton" && shallow))
                quitting.push_back(engine::RectTransform::Of(button->gameObject()).worldRect());
        }
    }
    for (int attempt = 0; attempt < 8; ++attempt) {
        bool clear = true;
        for (const engine::Rect& rect : quitting) clear = clear && !rect.Contains(p);
        if (clear) return true;
        p = {std::fmod(std::fabs(p.x) + 0.29f * w, w), std::fmod(std::fabs(p.y) + 0.37f * h, h)};
    }
    return false;
}

bool Monkey::ButtonPoint(engine::Vector2& at) {
    std::vector<const engine::Button*> live;
    for (const engine::Button* b : buttons_)
        if (b->IsInteractable()) live.push_back(b);
    if (live.empty()) return false;
    // Half the time a button this run has never tapped, when there is one, so that screens a few
    // taps deep get reached, as a curious player would reach them.
    std::vector<const engine::Button*> fresh;
    for (const engine::Button* b : live)
        if (R().tapped.count(TapKey(*b)) == 0) fresh.push_back(b);
    const auto& pool = !fresh.empty() && Below(2) == 0 ? fresh : live;
    const engine::Button* chosen = pool[static_cast<size_t>(Below(static_cast<int>(pool.size())))];
    R().tapped.insert(TapKey(*chosen));
    at = engine::RectTransform::Of(chosen->gameObject()).worldRect().center();
    return true;
}

bool Monkey::BackQuits() const {
    // In the menu the back key leaves a panel, and on the first one (or before the menu has
    // started) it quits.
    return scene_ == kMenuScene && menuDepth_ < 2;
}

void Monkey::Fail(const std::string& why) {
    R().failed = true;
    PrintReplay(why);
    engine::Application::Quit();
}

void Monkey::Update() {
    Record& r = R();
    if (r.failed || r.finished) return;
    const int now = engine::Time::frameCount();
    // Steps due now, in the order they were planned.
    std::vector<Step> due;
    auto later = std::stable_partition(pending_.begin(), pending_.end(),
                                       [now](const Step& s) { return s.frame <= now; });
    due.assign(pending_.begin(), later);
    pending_.erase(pending_.begin(), later);
    for (const Step& step : due) Run(step);

    const int scene = engine::SceneManager::GetActiveScene().buildIndex();
    matchFrames_ = scene == kMatchScene || scene == kCupMatchScene ? matchFrames_ + 1 : 0;
    if (matchFrames_ > plan.matchFrames) {
        // Out of a long match as a player leaves one: the back key (it opens the menu).
        matchFrames_ = 0;
        lastBack_ = now;
        pending_.push_back({now, Step::Kind::BackDown});
        pending_.push_back({now + 1, Step::Kind::BackUp});
        r.recent.emplace_back("back key (the match went on too long)");
    }

    if (--wait_ > 0) return;
    if (lastFrame_ >= 0) {  // this run's own events only: a restarted game is still loading
        if (now <= lastFrame_) return Fail("the frames stopped at " + std::to_string(now));
        if (std::string trouble = MonkeyChecks::Trouble(); !trouble.empty()) return Fail(trouble);
    }
    if (r.done >= r.events) {
        r.finished = true;
        Print(std::to_string(r.done) + " events passed (seed " + std::to_string(r.seed) + "), " +
              std::to_string(r.restarts) + " restarts, the last run " + std::to_string(now) +
              " frames");
        Print(Coverage());
        engine::Application::Quit();
        return;
    }
    lastFrame_ = now;
    LookAround();
    std::string change = Grow();
    if (change.empty()) change = Reach();
    if (!change.empty()) {
        r.recent.push_back("#" + std::to_string(r.done) + " frame " + std::to_string(now) + ": " +
                           change);
        Print(change);
    }
    for (int i = 0; i < plan.eventsPerFrame && r.done < r.events; ++i) {
        r.recent.push_back("#" + std::to_string(r.done + 1) + " frame " + std::to_string(now) +
                           " scene " + std::to_string(scene_) + ": " + PlanEvent());
        while (r.recent.size() > kRecent) r.recent.pop_front();
        ++r.done;
    }
    wait_ = plan.framesPerEvent;
}

}  // namespace game
