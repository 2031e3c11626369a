#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRef.h"

namespace engine {

// An interface event (a click, a new slider value): the named operations a scene builder wired
// to it, then the listeners code subscribed at run time. A copy made by Instantiate keeps the
// wired operations only, as run-time listeners belong to the original.
template <class... Args>
class UIEvent : public Event<Args...> {
public:
    struct Operation {
        Ref<Component> target;
        std::string name;
        OperationArg argument;
        bool passValue = false;  // the event's own value is the argument (a slider's value)
    };

    UIEvent() = default;
    UIEvent(const UIEvent& other) : Event<Args...>(), operations_(other.operations_) {}
    UIEvent& operator=(const UIEvent& other) {
        operations_ = other.operations_;
        return *this;
    }

    void AddOperation(Component* target, std::string name, OperationArg argument = {}) {
        operations_.push_back(
            {Ref<Component>(target), std::move(name), std::move(argument), false});
    }
    // For events with one bool, int, float or string value.
    void AddValueOperation(Component* target, std::string name) {
        static_assert(sizeof...(Args) == 1, "only an event with one value can pass it on");
        operations_.push_back({Ref<Component>(target), std::move(name), OperationArg{}, true});
    }
    void RemoveAllOperations() { operations_.clear(); }
    std::vector<Operation>& operations() { return operations_; }
    const std::vector<Operation>& operations() const { return operations_; }

    // Calls the wired operations in the order they were added, then the listeners.
    void Invoke(Args... args) const {
        const auto operations = operations_;  // an operation may rewire this event
        for (const Operation& op : operations) {
            Component* target = op.target.get();
            if (target == nullptr) {
                Log::Warning("interface event: the component of '", op.name, "' is gone");
                continue;
            }
            if (op.passValue) {
                target->CallOperation(op.name, ToArgument(args...));
            } else {
                target->CallOperation(op.name, op.argument);
            }
        }
        this->Raise(args...);
    }

private:
    template <class... A>
    static OperationArg ToArgument(const A&... values) {
        if constexpr (sizeof...(A) == 1) {
            return ToOne(values...);
        } else {
            return {};
        }
    }
    template <class A>
    static OperationArg ToOne(const A& value) {
        using T = std::decay_t<A>;
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                      std::is_same_v<T, float> || std::is_same_v<T, std::string>) {
            return OperationArg(std::in_place_type<T>, value);
        } else {
            return {};
        }
    }

    std::vector<Operation> operations_;
};

}  // namespace engine
