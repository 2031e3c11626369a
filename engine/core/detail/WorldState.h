#pragma once

// Internal to engine/core: the state behind GameObject, Scene, SceneManager and Runtime.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

enum class WaitKind { None, NextFrame, GameTime, RealTime, EndOfFrame, Until };

struct RoutineState {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::weak_ptr<const void> ownerAlive;
    Routine::Handle top;
    coro::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    int frame = 0;
    bool registeredAtEndOfFrame = false;
    std::function<bool()> predicate;
    bool running = false;
    bool done = false;
    bool stopRequested = false;
};

struct Timer {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::weak_ptr<const void> ownerAlive;
    double fireAt = 0.0;
    float rate = -1.0f;  // negative: fires once
    std::function<void()> fn;
    std::string name;
    bool cancelled = false;
};

struct PendingDestroy {
    ObjectRef object;
    Ref<Component> component;
    double at = 0.0;
};

struct SceneEntry {
    int buildIndex = -1;
    std::string name;
    SceneManager::Builder builder;
};

struct PendingLoad {
    int buildIndex = -1;
    std::shared_ptr<AsyncOperation> operation;
};

struct WorldState {
    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> persistentScene;
    Scene* buildingScene = nullptr;
    std::vector<SceneEntry> registry;
    std::vector<PendingLoad> pendingLoads;
    Event<Scene&> sceneLoaded;

    // Awoken components, one list per per-frame hook their type has, in the order they woke;
    // null slots (unregistered components) are compacted at the end of the frame.
    struct HookList {
        std::vector<Component*> items;
        size_t holes = 0;
    };
    HookList hookLists[Component::kHookCount];
    std::vector<std::pair<Component*, std::weak_ptr<const void>>> startQueue;
    int batchDepth = 0;
    std::vector<ObjectRef> batchQueue;

    std::vector<std::shared_ptr<RoutineState>> routines;
    uint64_t lastRoutineId = 0;
    bool inEndOfFramePass = false;

    std::vector<std::shared_ptr<Timer>> timers;
    uint64_t lastTimerId = 0;

    std::vector<PendingDestroy> destroyQueue;

    struct System {
        Runtime::SystemId id;
        std::function<void()> fn;
    };
    // Replaced, never changed in place, so a stage runs the list it began with while its
    // systems add or remove others.
    std::shared_ptr<const std::vector<System>> systems[static_cast<int>(Runtime::Stage::Count)];
    Runtime::SystemId lastSystemId = 0;
    Event<> worldReset;

    std::shared_ptr<Clock> clock;
    double lastFrameClock = 0.0;
    double clockStart = 0.0;
    double fixedAccumulator = 0.0;

    // Lifecycle helpers shared by the core's translation units.
    void Register(Component* c);
    void Unregister(Component* c);
    void QueueStart(Component* c);
    void RunPendingStarts();
    void Awaken(Component* c);
    void ActivateHierarchy(GameObject* root);
    void DeactivateHierarchy(GameObject* root);
    void ProcessBatch();
    void DestroyImmediate(GameObject* object);
    void DestroyComponentImmediate(Component* c);
    void StopRoutinesOf(const Component* owner);
    void CancelTimersOf(const Component* owner, const std::string* name);
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void LoadNow(const SceneEntry& entry, const std::shared_ptr<AsyncOperation>& op);
    void DestroyAll(Scene& scene);

    // Frame phases.
    static bool Due(const RoutineState& s);
    void RunRoutines();
    void RunEndOfFrameRoutines();
    void RunTimers();
    void RunSystems(Runtime::Stage stage);
    // Started, enabled, active components whose type has the hook .
    void ForEachLive(int hook, void (*call)(Component*));
    void RunDestroys();
    void RunPendingLoad();
    void CompactRoutines();
    void CompactHookLists();
};

WorldState& World();

// Opens a batch: Awake/OnEnable of objects activated inside it run when the outermost closes.
class ActivationBatch {
public:
    ActivationBatch() { ++World().batchDepth; }
    ~ActivationBatch() {
        if (--World().batchDepth == 0) World().ProcessBatch();
    }
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;
};

// Pre-order list of an object and its descendants.
void CollectHierarchy(GameObject* root, std::vector<GameObject*>& out);

}  // namespace engine
