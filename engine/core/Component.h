#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

// The argument a button, slider or toggle passes to a named operation.
using OperationArg = std::variant<std::monostate, bool, int, float, std::string>;

// Behaviour attached to a GameObject. Hooks follow the familiar component-engine lifecycle:
// Awake, OnEnable, Start (before the first Update), Update / FixedUpdate / LateUpdate,
// OnDisable, OnDestroy. Components are copied with their copy constructor by Instantiate.
class Component {
public:
    Component() : alive_(std::make_shared<char>(0)) {}
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    std::weak_ptr<const void> lifetime() const { return alive_; }

    // Start order among components started in the same frame; lower first.
    int executionOrder = 0;

    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    bool IsRunning(RoutineHandle handle) const;

    // Calls fn after delay seconds of game time (repeating every rate seconds).
    void Invoke(std::function<void()> fn, float delay, const std::string& name = {});
    void InvokeRepeating(std::function<void()> fn, float delay, float rate,
                         const std::string& name = {});
    // Calls a named operation (see DefineOperation) after a delay.
    void Invoke(const std::string& operation, float delay);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

    // Operations reachable by name, so scene builders can wire buttons and tests can press them.
    bool CallOperation(const std::string& name, const OperationArg& arg = {});
    bool HasOperation(const std::string& name) const { return operations_.count(name) > 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    template <class T>
    void DefineOperation(const std::string& name, void (T::*fn)()) {
        operations_[name] = [fn](Component& c, const OperationArg&) { (static_cast<T&>(c).*fn)(); };
    }
    template <class T, class A>
    void DefineOperation(const std::string& name, void (T::*fn)(A)) {
        using Arg = std::decay_t<A>;
        operations_[name] = [fn](Component& c, const OperationArg& arg) {
            const Arg* value = std::get_if<Arg>(&arg);
            (static_cast<T&>(c).*fn)(value != nullptr ? *value : Arg{});
        };
    }

private:
    friend class GameObject;
    friend class Runtime;
    friend struct WorldState;
    friend GameObject* Instantiate(const GameObject*, Transform*);

    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    // Per-frame hooks a component type may leave to the empty defaults; the frame loop skips
    // components whose type provably keeps a default (an inaccessible override counts as one).
    enum Hook : int { kFixedUpdate, kUpdate, kLateUpdate, kHookCount };
    static constexpr uint8_t kAllHooks = (1 << kHookCount) - 1;
    template <class T>
    static constexpr uint8_t HooksOf() {
        using Default = void (Component::*)();
        uint8_t hooks = kAllHooks;
        if constexpr (requires { requires std::is_same_v<decltype(&T::FixedUpdate), Default>; })
            hooks &= ~(1 << kFixedUpdate);
        if constexpr (requires { requires std::is_same_v<decltype(&T::Update), Default>; })
            hooks &= ~(1 << kUpdate);
        if constexpr (requires { requires std::is_same_v<decltype(&T::LateUpdate), Default>; })
            hooks &= ~(1 << kLateUpdate);
        return hooks;
    }
    using Operation = std::function<void(Component&, const OperationArg&)>;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
    bool startQueued_ = false;
    bool destroyed_ = false;
    uint8_t hooks_ = kAllHooks;
    size_t hookSlots_[kHookCount] = {};  // slots in the runtime's hook lists, valid once awoken
    Cloner cloner_ = nullptr;
    std::map<std::string, Operation, std::less<>> operations_;
    std::shared_ptr<char> alive_;
};

}  // namespace engine
