#include "game/devtools/Monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <iterator>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/devtools/DirectMatch.h"
#include "game/devtools/MonkeyChecks.h"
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
};
Record& R() {
    static Record record;
    return record;
}

constexpr size_t kRecent = 20;
// On the first panel a back button quits; on the second, it and the back key together do.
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

std::string Describe(const char* what, engine::Vector2 at) {
    return std::string(what) + " at " + std::to_string(static_cast<int>(at.x)) + "," +
           std::to_string(static_cast<int>(at.y));
}

const MenuManager* Menu() {
    return engine::GameObject::FindObjectOfType<MenuManager>();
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
    GameContext::Reset();  // as a new process finds it; the store keeps what was saved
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

int Monkey::Below(int n) {
    return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n));
}

float Monkey::Uniform(float low, float high) {
    return low + (high - low) * static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24);
}

engine::Vector2 Monkey::AnyPoint() {
    return {Uniform(0.0f, static_cast<float>(engine::Screen::width())),
            Uniform(0.0f, static_cast<float>(engine::Screen::height()))};
}

engine::Vector2 Monkey::EdgePoint() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    engine::Vector2 p = AnyPoint();
    switch (Below(6)) {
        case 0:
            p.x = 0.0f;
            break;
        case 1:
            p.x = w - 1.0f;
            break;
        case 2:
            p.y = 0.0f;
            break;
        case 3:
            p.y = h - 1.0f;
            break;
        case 4:
            p = {Below(2) != 0 ? w - 1.0f : 0.0f, Below(2) != 0 ? h - 1.0f : 0.0f};
            break;
        default:
            p = {Below(2) != 0 ? w + 50.0f : -50.0f, p.y};
            break;  // off the screen
    }
    return p;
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
    const engine::GameObject* shown = menu->shownPanel();
    for (const std::string& field : MenuManager::PanelNames()) {
        const engine::GameObject* panel = menu->PanelByName(field);
        if (panel != nullptr) R().built.insert(field);
        if (panel != nullptr && panel == shown) R().panels.insert(field);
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

std::string Monkey::Coverage() {
    const Record& r = R();
    std::string line = "scenes reached:";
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
    const engine::Button* chosen = live[static_cast<size_t>(Below(static_cast<int>(live.size())))];
    at = engine::RectTransform::Of(chosen->gameObject()).worldRect().center();
    return true;
}

bool Monkey::BackQuits() const {
    // In the menu the back key leaves a panel, and on the first one (or before the menu has
    // started) it quits.
    return scene_ == kMenuScene && menuDepth_ < 2;
}

void Monkey::Gesture(int finger, engine::Vector2 from, engine::Vector2 to, int moves,
                     int holdFrames, int start, bool lift) {
    const int now = engine::Time::frameCount();
    if (!Safe(from)) return;  // no spot clear of the quit buttons: this finger stays up
    pending_.push_back({now + start, Step::Kind::Down, finger, from});
    for (int i = 1; i <= moves; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(moves);
        const engine::Vector2 p{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
        pending_.push_back(
            {now + start + i * std::max(1, holdFrames / (moves + 1)), Step::Kind::Move, finger, p});
    }
    if (lift) pending_.push_back({now + start + holdFrames + 1, Step::Kind::Up, finger, to});
}

std::string Monkey::PlanEvent() {
    using K = Step::Kind;
    const int now = engine::Time::frameCount();
    const int roll = Below(100);
    const int finger = nextFinger_++;
    if (nextFinger_ > 999) nextFinger_ = 100;
    if (roll < 30) {
        engine::Vector2 at;
        if (!ButtonPoint(at)) at = AnyPoint();
        Gesture(finger, at, at, 0, 1 + Below(3), 0, true);
        return Describe("tap a button", at);
    }
    if (roll < 45) {
        const engine::Vector2 at = AnyPoint();
        Gesture(finger, at, at, 0, 1 + Below(3), 0, true);
        return Describe("tap", at);
    }
    if (roll < 50) {
        const engine::Vector2 at = AnyPoint();
        Gesture(finger, at, at, 0, 40 + Below(60), 0, true);
        return Describe("long press", at);
    }
    if (roll < 60) {
        const engine::Vector2 from = AnyPoint();
        const engine::Vector2 to = AnyPoint();
        Gesture(finger, from, to, 3 + Below(12), 10 + Below(40), 0, true);
        return Describe("drag", from) + Describe(" to", to);
    }
    if (roll < 66) {
        const engine::Vector2 from = AnyPoint();
        const engine::Vector2 to = {from.x + Uniform(-2.0f, 2.0f) * engine::Screen::width(),
                                    from.y + Uniform(-2.0f, 2.0f) * engine::Screen::height()};
        Gesture(finger, from, to, 2, 2, 0, true);
        return Describe("fling", from);
    }
    if (roll < 74) {
        const int fingers = 2 + Below(4);
        for (int i = 0; i < fingers; ++i) {
            const engine::Vector2 from = AnyPoint();
            Gesture(i == 0 ? finger : nextFinger_++, from, AnyPoint(), Below(6), 2 + Below(30),
                    Below(3), true);
            if (nextFinger_ > 999) nextFinger_ = 100;
        }
        return std::to_string(fingers) + " fingers at once";
    }
    if (roll < 76 && stuck_ < 3) {
        ++stuck_;
        const engine::Vector2 at = AnyPoint();
        Gesture(finger, at, AnyPoint(), Below(4), 8, 0, false);
        return Describe("a finger that never lifts", at);
    }
    if (roll < 82) {
        const engine::Vector2 at = EdgePoint();
        Gesture(finger, at, Below(2) != 0 ? at : EdgePoint(), Below(3), 1 + Below(20), 0, true);
        return Describe("press on the edge", at);
    }
    if (roll < 89) {
        // A scene that the last back key is loading may be the menu, whose first panel quits. In a
        // match the back key is rarer, so that matches get played and not only entered and left.
        const bool inMatch = scene_ == kMatchScene || scene_ == kCupMatchScene;
        if (BackQuits() || now - lastBack_ < 30 || (inMatch && Below(20) != 0)) {
            const engine::Vector2 at = AnyPoint();
            Gesture(finger, at, at, 0, 1, 0, true);
            return Describe("tap (not the back key)", at);
        }
        lastBack_ = now;
        pending_.push_back({now, K::BackDown});
        pending_.push_back({now + 1, K::BackUp});
        return "back key";
    }
    if (roll < 93) {
        const int away = 1 + Below(30);
        pending_.push_back({now, K::Background});
        pending_.push_back({now + away, K::Foreground});
        return "to the background for " + std::to_string(away) + " frames";
    }
    if (roll < 96) {
        const int away = 1 + Below(20);
        pending_.push_back({now, K::Blur});
        pending_.push_back({now + away, K::Focus});
        return "focus lost for " + std::to_string(away) + " frames";
    }
    // Phones in both orientations, tablets, a narrow strip, and back to the usual phone.
    static const int kSizes[][2] = {{1080, 2340}, {2340, 1080}, {720, 1280}, {1536, 2048},
                                    {2048, 1536}, {400, 1600},  {1600, 400}, {200, 200},
                                    {1080, 1080}, {540, 1170}};
    const auto& size = kSizes[Below(static_cast<int>(std::size(kSizes)))];
    pending_.push_back({now, K::Resize, 0, {}, size[0], size[1]});
    return "resize to " + std::to_string(size[0]) + "x" + std::to_string(size[1]);
}

void Monkey::Run(const Step& step) {
    using K = Step::Kind;
    switch (step.kind) {
        case K::Down:
            engine::Input::PushFinger(step.finger, engine::TouchPhase::Began, step.at);
            break;
        case K::Move:
            engine::Input::PushFinger(step.finger, engine::TouchPhase::Moved, step.at);
            break;
        case K::Up:
            engine::Input::PushFinger(step.finger, engine::TouchPhase::Ended, step.at);
            break;
        case K::BackDown:
            engine::PlatformEvents::BackKey(true);
            break;
        case K::BackUp:
            engine::PlatformEvents::BackKey(false);
            break;
        case K::Background:
            stuck_ = 0;  // going away lifts every finger
            engine::PlatformEvents::Background(true);
            break;
        case K::Foreground:
            engine::PlatformEvents::Background(false);
            break;
        case K::Blur:
            stuck_ = 0;
            engine::PlatformEvents::Focus(false);
            break;
        case K::Focus:
            engine::PlatformEvents::Focus(true);
            break;
        case K::Resize:
            engine::PlatformEvents::Resize(step.width, step.height);
            break;
    }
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
    if (std::string reach = Reach(); !reach.empty()) {
        r.recent.push_back("#" + std::to_string(r.done) + " frame " + std::to_string(now) + ": " +
                           reach);
        Print(reach);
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
