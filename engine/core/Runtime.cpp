/*
 * Runs the world frame by frame. One WorldState holds the scenes, hook lists, queues, routines and
 * timers, and the static Runtime and SceneManager calls reach it through World(). Frame sets the
 * order: time, fixed steps, updates, routines and timers, then the destroys and the scene load
 * that were queued, and last the compaction of the lists. Components come in through Awaken, which
 * registers their hooks and queues Start, and leave through the destroy calls, which blank their
 * slots. Callbacks may add work during a pass, so passes fix their count, move the queue out or
 * hold a snapshot first.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/detail/WorldState.h"

namespace engine {

WorldState& World() {
    // Never destroyed: objects alive at exit must not run their hooks against dead statics.
    static WorldState* world = [] {
        auto* w = new WorldState();
        w->activeScene = std::make_unique<Scene>("Untitled", -1);
        w->persistentScene = std::make_unique<Scene>("DontDestroyOnLoad", -1);
        w->clock = std::make_shared<RealClock>();
        return w;
    }();
    return *world;
}

// ---- lifecycle -------------------------------------------------------------------------

void WorldState::Register(Component* c) {
    // Bit h of hooks_ enters the component in list h, so hooks_ 5 puts it in lists 0 and 2. Its
    // slot is remembered so that Unregister needs no search.
    for (int h = 0; h < Component::kHookCount; ++h) {
        if ((c->hooks_ & (1 << h)) == 0) continue;
        c->hookSlots_[h] = hookLists[h].items.size();
        hookLists[h].items.push_back(c);
    }
}

// Blanks the slots instead of erasing them, because ForEachLive may be walking the list;
// CompactHookLists closes the gaps at the end of the frame. A slot that no longer holds c is left
// alone, so a second call counts no second hole.
void WorldState::Unregister(Component* c) {
    if (!c->awoken_) return;
    for (int h = 0; h < Component::kHookCount; ++h) {
        HookList& list = hookLists[h];
        const size_t slot = c->hookSlots_[h];
        if ((c->hooks_ & (1 << h)) != 0 && slot < list.items.size() && list.items[slot] == c) {
            list.items[slot] = nullptr;
            ++list.holes;
        }
    }
}

void WorldState::QueueStart(Component* c) {
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    startQueue.emplace_back(c, c->lifetime());
}

void WorldState::RunPendingStarts() {
    // A Start can wake further components, so the outer loop goes on until no start is queued.
    while (!startQueue.empty()) {
        auto batch = std::move(startQueue);
        startQueue.clear();
        std::stable_sort(batch.begin(), batch.end(), [](const auto& a, const auto& b) {
            const bool aLive = !a.second.expired();
            const bool bLive = !b.second.expired();
            if (!aLive || !bLive) return false;
            return a.first->executionOrder < b.first->executionOrder;
        });
        for (auto& [c, alive] : batch) {
            // Test the token before touching c, which may point at freed memory.
            if (alive.expired()) continue;
            // Cleared before the checks below, so a component skipped for being disabled can be
            // queued again by its next OnEnable.
            c->startQueued_ = false;
            // An object destroyed in its Awake never starts.
            if (c->started_ || !c->isActiveAndEnabled() || c->gameObject_->destroyPending_)
                continue;
            c->started_ = true;
            c->Start();
        }
    }
}

// Brings a component as far as its state allows, and can be repeated: awoken_ lets Awake run once
// in its life, while enableNotified_ pairs each OnEnable with one OnDisable. A disabled component
// still gets Awake, but neither OnEnable nor a queued Start.
void WorldState::Awaken(Component* c) {
    if (c->destroyed_ || !c->gameObject_->activeInHierarchy()) return;
    const auto alive = c->lifetime();
    if (!c->awoken_) {
        c->awoken_ = true;
        Register(c);
        c->Awake();
        // Awake may have destroyed the component or switched its object off; alive is a copy, so
        // it can be read even when c is gone.
        if (alive.expired() || !c->gameObject_->activeInHierarchy()) return;
    }
    if (c->enabled_ && !c->enableNotified_) {
        c->enableNotified_ = true;
        c->OnEnable();
        QueueStart(c);
    }
}

void WorldState::ActivateHierarchy(GameObject* root) {
    std::vector<GameObject*> hierarchy;
    CollectHierarchy(root, hierarchy);
    if (batchDepth > 0) {
        for (GameObject* o : hierarchy) batchQueue.emplace_back(o);
        return;
    }
    // Hooks may destroy objects further down the list, so each is looked up again through its
    // reference before use.
    std::vector<ObjectRef> refs(hierarchy.begin(), hierarchy.end());
    for (ObjectRef& ref : refs) {
        GameObject* o = ref.get();
        if (o == nullptr || !o->activeInHierarchy()) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) Awaken(o->components_[i].get());
    }
}

// Stops routines and sends OnDisable where OnEnable was sent. awoken_ and the hook slots stay as
// they are, so reactivation brings OnEnable without a second Awake; timers are not cancelled.
void WorldState::DeactivateHierarchy(GameObject* root) {
    std::vector<GameObject*> hierarchy;
    CollectHierarchy(root, hierarchy);
    for (GameObject* o : hierarchy) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            StopRoutinesOf(c);
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                c->OnDisable();
            }
        }
    }
}

void WorldState::ProcessBatch() {
    while (!batchQueue.empty()) {
        auto queue = std::move(batchQueue);
        batchQueue.clear();
        for (ObjectRef& ref : queue) {
            GameObject* o = ref.get();
            if (o == nullptr || !o->activeInHierarchy()) continue;
            for (size_t i = 0; i < o->components_.size(); ++i) Awaken(o->components_[i].get());
        }
    }
}

// Ends a component's life without freeing it: the caller removes it from components_ or releases
// the whole object. OnDisable precedes OnDestroy, and a component that never awoke gets neither.
void WorldState::DestroyComponentImmediate(Component* c) {
    if (c->destroyed_) return;
    StopRoutinesOf(c);
    CancelTimersOf(c, nullptr);
    if (c->enableNotified_) {
        c->enableNotified_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    c->gameObject_->ForgetLookups();
    Unregister(c);
}

// Ends only if each DestroyImmediate takes its root out of roots_. Templates are held in
// templateRoots_, so they stay until the Scene itself is destroyed.
void WorldState::DestroyAll(Scene& scene) {
    while (!scene.roots_.empty()) DestroyImmediate(&scene.roots_.back()->gameObject());
}

// Works in passes over the whole hierarchy: mark, OnDisable, OnDestroy, then free. No object is
// released before the last of these hooks has run, so a hook can still reach the other objects of
// the hierarchy.
void WorldState::DestroyImmediate(GameObject* object) {
    std::vector<GameObject*> hierarchy;
    CollectHierarchy(object, hierarchy);
    for (GameObject* o : hierarchy) o->destroyPending_ = true;
    for (GameObject* o : hierarchy) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            StopRoutinesOf(c);
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                c->OnDisable();
            }
        }
    }
    for (GameObject* o : hierarchy) {
        for (size_t i = 0; i < o->components_.size(); ++i)
            DestroyComponentImmediate(o->components_[i].get());
    }
    object->transform_.Detach();
    Scene& scene = object->scene();
    for (auto it = hierarchy.rbegin(); it != hierarchy.rend(); ++it) scene.Release(*it).reset();
}

// ---- routines --------------------------------------------------------------------------

void WorldState::Resume(RoutineState& state) {
    if (state.done || state.running) return;
    state.wait = WaitKind::None;
    state.predicate = nullptr;
    state.running = true;
    state.leaf.resume();
    state.running = false;
    if (state.top.done()) state.done = true;
    if (state.done || state.stopRequested) Finish(state);
}

// Ends a routine and destroys its frame, or leaves that to Resume when the routine is running.
// Clearing top makes a second call harmless; the entry itself stays in routines until
// CompactRoutines.
void WorldState::Finish(RoutineState& state) {
    if (state.running) {
        state.stopRequested = true;  // stopped from inside: the frame goes when it suspends
        return;
    }
    state.done = true;
    state.predicate = nullptr;
    if (state.top) {
        state.top.destroy();
        state.top = {};
    }
}

void WorldState::StopRoutinesOf(const Component* owner) {
    for (size_t i = 0; i < routines.size(); ++i) {
        RoutineState& s = *routines[i];
        if (s.owner == owner && !s.done) Finish(s);
    }
}

void WorldState::CancelTimersOf(const Component* owner, const std::string* name) {
    for (auto& t : timers) {
        if (t->owner == owner && (name == nullptr || t->name == *name)) t->cancelled = true;
    }
}

// Says whether RunRoutines may resume a routine now. A wait recorded in frame 12 can end in frame
// 13 at the earliest, even when its time has already come. EndOfFrame falls to the default, as
// RunEndOfFrameRoutines handles it.
bool WorldState::Due(const RoutineState& s) {
    if (s.done || s.running || s.ownerAlive.expired()) return false;
    const int frame = Time::frameCount();
    switch (s.wait) {
        case WaitKind::NextFrame:
            return s.frame < frame;
        case WaitKind::GameTime:
            return s.frame < frame && Time::timeAsDouble() >= s.until;
        case WaitKind::RealTime:
            return s.frame < frame && Time::realtimeAsDouble() >= s.until;
        case WaitKind::Until:
            return s.frame < frame && s.predicate && s.predicate();
        default:
            return false;
    }
}

void WorldState::CompactRoutines() {
    routines.erase(std::remove_if(routines.begin(), routines.end(),
                                  [](const auto& s) { return s->done && !s->running; }),
                   routines.end());
}

void WorldState::RunRoutines() {
    WorldState& world = *this;
    const size_t n = world.routines.size();
    for (size_t i = 0; i < n; ++i) {
        auto state = world.routines[i];
        if (Due(*state)) world.Resume(*state);
    }
}

void WorldState::RunEndOfFrameRoutines() {
    WorldState& world = *this;
    world.inEndOfFramePass = true;
    const size_t n = world.routines.size();
    const int frame = Time::frameCount();
    for (size_t i = 0; i < n; ++i) {
        auto state = world.routines[i];
        if (state->done || state->running || state->wait != WaitKind::EndOfFrame) continue;
        if (state->ownerAlive.expired()) continue;
        // A wait flagged as registered in this frame's end pass is kept for the next frame; one
        // begun earlier in the frame may end now.
        if (state->registeredAtEndOfFrame && state->frame == frame) continue;
        world.Resume(*state);
    }
    world.inEndOfFramePass = false;
}

// Calls what has come due and makes up for missed repeats: with fireAt 1.0, rate 0.25 and time
// 1.6, the timer fires for 1.0, 1.25 and 1.5 and is left at 1.75. Timers added by these calls wait
// for the next frame.
void WorldState::RunTimers() {
    WorldState& world = *this;
    const size_t n = world.timers.size();
    for (size_t i = 0; i < n; ++i) {
        auto timer = world.timers[i];
        int guard = 0;
        // The guard allows 1000 calls per timer and frame; a rate of 0 never moves fireAt on and
        // would otherwise loop until something cancelled it.
        while (!timer->cancelled && !timer->ownerAlive.expired() &&
               Time::timeAsDouble() >= timer->fireAt && guard++ < 1000) {
            // A negative rate means one shot. Either way the timer is settled before fn runs, so a
            // cancel made by fn stands.
            if (timer->rate < 0.0f) {
                timer->cancelled = true;
            } else {
                timer->fireAt += timer->rate;
            }
            auto fn = timer->fn;
            fn();
        }
    }
    world.timers.erase(
        std::remove_if(world.timers.begin(), world.timers.end(),
                       [](const auto& t) { return t->cancelled || t->ownerAlive.expired(); }),
        world.timers.end());
}

// AddSystem and RemoveSystem put a new list in place of the old one. A system removed during this
// pass therefore still gets its call here, and an added one waits for the next pass.
void WorldState::RunSystems(Runtime::Stage stage) {
    const auto systemsNow = systems[static_cast<int>(stage)];  // kept alive while they run
    if (!systemsNow) return;
    for (const auto& s : *systemsNow) s.fn();
}

// Each component is checked just before its call, so one that an earlier call disabled or
// destroyed in the same pass is skipped.
void WorldState::ForEachLive(int hook, void (*call)(Component*)) {
    const std::vector<Component*>& items = hookLists[hook].items;
    const size_t n = items.size();  // components woken by a hook wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        Component* c = items[i];
        if (c != nullptr && c->started_ && c->enabled_ && !c->destroyed_ &&
            c->gameObject_->activeInHierarchy()) {
            call(c);
        }
    }
}

// Closes the gaps in place and keeps the order: A, null, B becomes A, B, and B's slot goes from 2
// to 1. Writing never overtakes reading, since out only advances on a live entry. No ForEachLive
// may be under way.
void WorldState::CompactHookLists() {
    for (int h = 0; h < Component::kHookCount; ++h) {
        HookList& list = hookLists[h];
        if (list.holes == 0) continue;
        list.holes = 0;
        size_t out = 0;
        for (Component* c : list.items) {
            if (c == nullptr) continue;
            list.items[out] = c;
            c->hookSlots_[h] = out;
            ++out;
        }
        list.items.resize(out);
    }
}

void WorldState::RunDestroys() {
    WorldState& world = *this;
    if (world.destroyQueue.empty()) return;
    const double now = Time::timeAsDouble();
    // The waiting ones stay where they are, in order; only what is due moves out.
    std::vector<PendingDestroy> due;
    // With due times 1, 5, 2 and now at 3, the first and third move to due and the second slides
    // to index 0.
    size_t kept = 0;
    for (size_t i = 0; i < world.destroyQueue.size(); ++i) {
        PendingDestroy& d = world.destroyQueue[i];
        if (d.at <= now) {
            due.push_back(std::move(d));
        } else {
            if (kept != i) world.destroyQueue[kept] = std::move(d);
            ++kept;
        }
    }
    world.destroyQueue.erase(world.destroyQueue.begin() + static_cast<std::ptrdiff_t>(kept),
                             world.destroyQueue.end());
    for (auto& d : due) {
        if (GameObject* o = d.object.get()) world.DestroyImmediate(o);
        if (Component* c = d.component.get()) {
            world.DestroyComponentImmediate(c);
            auto& list = c->gameObject().components_;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
    }
}

void WorldState::RunPendingLoad() {
    WorldState& world = *this;
    if (world.pendingLoads.empty()) return;
    // The last request of a frame wins, as with repeated loads in one frame.
    PendingLoad load = world.pendingLoads.back();
    auto requests = std::move(world.pendingLoads);
    world.pendingLoads.clear();
    const auto it =
        std::find_if(world.registry.begin(), world.registry.end(),
                     [&](const SceneEntry& e) { return e.buildIndex == load.buildIndex; });
    if (it == world.registry.end()) {
        Log::Error("no scene with build index ", load.buildIndex);
        return;
    }
    const SceneEntry entry = *it;
    world.LoadNow(entry, load.operation);
    // Requests for the loaded index share the one load. After requests 1, 2, 1, both operations
    // for 1 are done and the one for 2 is not.
    for (auto& r : requests) {
        if (r.operation && r.buildIndex == load.buildIndex) r.operation->done_ = true;
    }
}

// Replaces the active scene; the persistent scene is left alone. The inner block matters: the
// batch must close before the operation is marked done and sceneLoaded is raised.
void WorldState::LoadNow(const SceneEntry& entry, const std::shared_ptr<AsyncOperation>& op) {
    DestroyAll(*activeScene);
    activeScene = std::make_unique<Scene>(entry.name, entry.buildIndex);
    Log::Info("scene ", entry.buildIndex, " \"", entry.name, "\" loading");
    {
        ActivationBatch batch;  // Awake runs once the builder has made every object
        buildingScene = activeScene.get();
        entry.builder(*activeScene);
        buildingScene = nullptr;
    }
    if (op) op->done_ = true;
    sceneLoaded.Raise(*activeScene);
}

// ---- frame -----------------------------------------------------------------------------

void Runtime::Frame() {
    WorldState& world = World();
    double now = world.clock->Now();
    double raw = 0.0;
    if (!std::isfinite(now)) {
        now = world.lastFrameClock;  // a reading that is no number counts as no time
    } else if (now < world.lastFrameClock) {
        // A clock that ran back: frame time and real time stand still instead of running back.
        world.clockStart -= world.lastFrameClock - now;
    } else {
        raw = now - world.lastFrameClock;
    }
    world.lastFrameClock = now;

    Time::frameCount_ += 1;
    // If the clock ran back from 10 to 7 with clockStart 0, clockStart is now -3 and realtime_ is
    // again 10.
    Time::realtime_ = now - world.clockStart;
    // A long stall is cut to maximumDeltaTime_ here, while realtime_ keeps its full length.
    Time::unscaledDeltaTime_ = static_cast<float>(std::min<double>(raw, Time::maximumDeltaTime_));
    Time::deltaTime_ = Time::unscaledDeltaTime_ * Time::timeScale_;
    Time::time_ += Time::deltaTime_;
    Time::unscaledTime_ += Time::unscaledDeltaTime_;

    world.RunSystems(Stage::Input);

    world.fixedAccumulator += Time::deltaTime_;
    const int maxSteps =
        static_cast<int>(std::ceil(Time::maximumDeltaTime_ / Time::fixedDeltaTime_));
    int steps = 0;
    while (world.fixedAccumulator >= Time::fixedDeltaTime_ && steps < maxSteps) {
        world.fixedAccumulator -= Time::fixedDeltaTime_;
        ++steps;
        Time::fixedTime_ += Time::fixedDeltaTime_;
        Time::inFixedStep_ = true;
        world.RunPendingStarts();
        world.ForEachLive(Component::kFixedUpdate, [](Component* c) { c->FixedUpdate(); });
        world.RunSystems(Stage::FixedStep);
        Time::inFixedStep_ = false;
    }
    // At the cap, the backlog is cut to one step at most, so slow frames cannot pile up ever more
    // steps.
    if (steps == maxSteps)
        world.fixedAccumulator = std::min<double>(world.fixedAccumulator, Time::fixedDeltaTime_);

    world.RunPendingStarts();
    world.ForEachLive(Component::kUpdate, [](Component* c) { c->Update(); });
    world.RunRoutines();
    world.RunTimers();
    world.RunSystems(Stage::Tweens);
    world.ForEachLive(Component::kLateUpdate, [](Component* c) { c->LateUpdate(); });

    world.RunSystems(Stage::Layout);
    world.RunSystems(Stage::Render);

    world.RunEndOfFrameRoutines();
    world.RunDestroys();
    world.RunPendingLoad();
    world.RunDestroys();  // objects that destroyed themselves while the new scene woke up
    world.CompactRoutines();
    world.CompactHookLists();
}

void Runtime::Step(double seconds) {
    UseVirtualClock().Advance(seconds);
    Frame();
}

void Runtime::SetClock(std::shared_ptr<Clock> clock) {
    WorldState& world = World();
    world.clock = clock ? std::move(clock) : std::make_shared<RealClock>();
    world.lastFrameClock = world.clock->Now();
    // Real time carries on across the change: at realtime_ 5 a new clock reading 100 gives
    // clockStart 95.
    world.clockStart = world.lastFrameClock - Time::realtime_;
}

double Runtime::RealtimeNow() {
    const WorldState& world = World();
    return world.clock->Now() - world.clockStart;
}

VirtualClock& Runtime::UseVirtualClock() {
    WorldState& world = World();
    if (auto* v = dynamic_cast<VirtualClock*>(world.clock.get())) return *v;
    auto clock = std::make_shared<VirtualClock>();
    VirtualClock& ref = *clock;
    SetClock(std::move(clock));
    return ref;
}

// Builds a longer copy and swaps it in, so a RunSystems pass holding the old list is not
// disturbed. Ids count up across all stages, which lets RemoveSystem find a system by id alone.
Runtime::SystemId Runtime::AddSystem(Stage stage, std::function<void()> system) {
    WorldState& world = World();
    const SystemId id = ++world.lastSystemId;
    auto& list = world.systems[static_cast<int>(stage)];
    auto grown = list ? std::make_shared<std::vector<WorldState::System>>(*list)
                      : std::make_shared<std::vector<WorldState::System>>();
    grown->push_back({id, std::move(system)});
    list = std::move(grown);
    return id;
}

void Runtime::RemoveSystem(SystemId id) {
    for (auto& list : World().systems) {
        if (!list) continue;
        auto kept = std::make_shared<std::vector<WorldState::System>>(*list);
        kept->erase(
            std::remove_if(kept->begin(), kept->end(), [id](const auto& s) { return s.id == id; }),
            kept->end());
        list = std::move(kept);
    }
}

// Destroys both scenes first, while routines and timers still exist, and then clears the queues,
// so that work queued by the components' last hooks goes too. The scene registry is kept.
void Runtime::Reset() {
    WorldState& world = World();
    world.DestroyAll(*world.activeScene);
    world.DestroyAll(*world.persistentScene);
    for (auto& s : world.routines) {
        s->running = false;
        world.Finish(*s);
    }
    world.routines.clear();
    world.timers.clear();
    world.destroyQueue.clear();
    world.pendingLoads.clear();
    world.startQueue.clear();
    world.batchQueue.clear();
    for (auto& list : world.hookLists) list = WorldState::HookList{};
    world.activeScene = std::make_unique<Scene>("Untitled", -1);
    world.persistentScene = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    world.fixedAccumulator = 0.0;

    Time::deltaTime_ = Time::unscaledDeltaTime_ = 0.0f;
    Time::time_ = Time::unscaledTime_ = Time::realtime_ = Time::fixedTime_ = 0.0;
    Time::timeScale_ = 1.0f;
    Time::frameCount_ = 0;
    Time::inFixedStep_ = false;
    world.lastFrameClock = world.clock->Now();
    world.clockStart = world.lastFrameClock;

    world.worldReset.Raise();
}

Event<>& Runtime::worldReset() {
    return World().worldReset;
}

Scene& Runtime::TargetScene() {
    WorldState& world = World();
    return world.buildingScene != nullptr ? *world.buildingScene : *world.activeScene;
}

Scene& Runtime::PersistentScene() {
    return *World().persistentScene;
}

// ---- scenes ----------------------------------------------------------------------------

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    auto& registry = World().registry;
    registry.erase(std::remove_if(registry.begin(), registry.end(),
                                  [&](const SceneEntry& e) { return e.buildIndex == buildIndex; }),
                   registry.end());
    registry.push_back({buildIndex, std::move(name), std::move(builder)});
}

void SceneManager::ClearRegistry() {
    World().registry.clear();
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(World().registry.size());
}

namespace {

// Returns the first match, or -1. LoadSceneAsync takes a negative index as unknown, so a scene
// needs an index of 0 or more to be loaded by name.
int IndexOfName(const std::string& name) {
    for (const auto& e : World().registry) {
        if (e.name == name) return e.buildIndex;
    }
    return -1;
}

}  // namespace

void SceneManager::LoadScene(int buildIndex) {
    LoadSceneAsync(buildIndex);
}

void SceneManager::LoadScene(const std::string& name) {
    LoadSceneAsync(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    const auto& registry = World().registry;
    const bool known = std::any_of(registry.begin(), registry.end(),
                                   [&](const SceneEntry& e) { return e.buildIndex == buildIndex; });
    if (!known) {
        Log::Error("cannot load scene ", buildIndex, ": no scene has that build index");
        return op;
    }
    // Only a request: RunPendingLoad acts on it at the end of the frame and looks the index up
    // again, as the registry may have changed.
    World().pendingLoads.push_back({buildIndex, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    const int index = IndexOfName(name);
    if (index < 0) {
        Log::Error("cannot load scene \"", name, "\": no scene has that name");
        return std::make_shared<AsyncOperation>();
    }
    return LoadSceneAsync(index);
}

Scene& SceneManager::GetActiveScene() {
    return *World().activeScene;
}

Event<Scene&>& SceneManager::sceneLoaded() {
    return World().sceneLoaded;
}

}  // namespace engine
