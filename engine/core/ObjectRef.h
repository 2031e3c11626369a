#pragma once

#include <memory>

namespace engine {

// A non-owning reference to a scene object or component that knows when its target is gone,
// so state that outlives a scene (static stores, tweens, timers) never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}              // NOLINT: a null reference reads naturally
    Ref(T* target) : target_(target) {  // NOLINT: taking a pointer is the common case
        if (target_ != nullptr) alive_ = target_->lifetime();
    }

    T* get() const { return alive_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(const Ref& other) const { return get() == other.get(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<const void> alive_;
};

class GameObject;
using ObjectRef = Ref<GameObject>;

}  // namespace engine
