#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Base of the interface components: receives the event system's pointer events, and moves the
// references a copy inherits from its original onto the copy's own hierarchy.
class UIBehaviour : public Component {
public:
    UIBehaviour() = default;
    UIBehaviour(const UIBehaviour& other);

    // Whether this component takes that event; the event system sends each event to the
    // nearest object, from the hit object upwards, that has a component taking it.
    virtual bool Handles(PointerEvent) const { return false; }
    virtual void OnPointerEvent(PointerEvent, PointerEventData&) {}

protected:
    // Instantiate copies references as they are, pointing into the original (often a template).
    // In Awake, these move a reference that points inside the original's hierarchy to the
    // matching object of this copy; references elsewhere are kept.
    void Rebind(ObjectRef& ref) const;
    template <class T>
    void Rebind(Ref<T>& ref) const {
        if (!copiedFrom_) return;
        if (T* target = ref.get()) {
            if (Component* mapped = MapComponent(target)) {
                if (T* typed = dynamic_cast<T*>(mapped)) ref = Ref<T>(typed);
            }
        }
    }
    template <class... A>
    void Rebind(UIEvent<A...>& event) const {
        for (auto& op : event.operations()) Rebind(op.target);
    }

private:
    GameObject* MapObject(const GameObject* target) const;
    Component* MapComponent(const Component* target) const;

    ObjectRef copiedFrom_;  // the original's object while this is a fresh copy
};

}  // namespace engine
