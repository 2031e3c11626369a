#pragma once

#include <functional>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class Transform;

// Drives frames in a fixed order:
//  1. Input systems;
//  2. fixed steps (capped): FixedUpdate of every component, then the FixedStep systems
//     (physics step, trigger and contact callbacks);
//  3. Update, routines waiting on a frame or on time, Invoke timers, Tween systems, LateUpdate;
//  4. Layout systems, then Render systems;
//  5. routines waiting for the end of the frame, deferred destroys, a pending scene load.
class Runtime {
public:
    enum class Stage { Input, FixedStep, Tweens, Layout, Render, Count };
    using SystemId = int;

    // Runs one frame, taking its duration from the clock.
    static void Frame();
    // Advances the virtual clock by `seconds` (switching to it if needed) and runs one frame.
    static void Step(double seconds);

    // Replaces the clock; null returns to a fresh real clock. Frame time restarts from the
    // clock's current reading.
    static void SetClock(std::shared_ptr<Clock> clock);
    static VirtualClock& UseVirtualClock();
    // Seconds since start-up on the clock, read at this moment: within a frame it moves on with
    // the real clock and stands still with the virtual one (Time gives the frame's start).
    static double RealtimeNow();

    // Engine modules hook their per-frame work in here (physics, tweens, drawing...).
    static SystemId AddSystem(Stage stage, std::function<void()> system);
    static void RemoveSystem(SystemId id);

    // Destroys every scene and pending routine, timer and load, and resets time: a fresh
    // process for tests and for the headless runner. Systems stay registered.
    static void Reset();
    // Raised by Reset after the world is gone, so modules drop their own state.
    static Event<>& worldReset();

    // The scene new objects go to: the scene being built, else the active scene.
    static Scene& TargetScene();
    static Scene& PersistentScene();

private:
    friend class Component;
    friend class GameObject;
    friend class SceneManager;
    friend struct RoutineState;
    friend void Destroy(GameObject*, float);
    friend void Destroy(Component*, float);
    friend void DontDestroyOnLoad(GameObject*);
    friend GameObject* Instantiate(const GameObject*, Transform*);
};

}  // namespace engine
