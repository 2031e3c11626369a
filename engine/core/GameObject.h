#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A named, tagged object in a scene with a Transform and components. The scene owns it;
// pointers handed out are non-owning (use Ref to hold one across frames or scenes).
class GameObject {
public:
    // Creates an active object in the scene being built, or else in the active scene.
    static GameObject* Create(std::string name = "GameObject");

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    // Kept up to date by SetActive and reparenting, so the per-frame checks walk no chain.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // A template is never awake, drawn or simulated; Instantiate copies it.
    bool isTemplate() const { return template_; }
    bool isDestroyed() const { return destroyPending_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    std::weak_ptr<const void> lifetime() const { return alive_; }

    // A child created in the same scene and of the same kind (live or template).
    GameObject* CreateChild(std::string name);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        raw->cloner_ = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
        raw->hooks_ = Component::HooksOf<T>();
        Attach(std::move(component));
        return raw;
    }

    // Answers come from a per-type cache that any change to the component list clears.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(Lookup<T>().first);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        const TypeLookup found = Lookup<T>();
        if (found.count == 1) out.push_back(static_cast<T*>(found.first));
        if (found.count <= 1) return out;
        out.reserve(found.count);
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Depth first, this object included; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && !template_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Look-ups over the live, active objects of the loaded scenes, in hierarchy order.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType() {
        for (GameObject* o : AllActive()) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType() {
        std::vector<T*> out;
        for (GameObject* o : AllActive()) {
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    static std::vector<GameObject*> AllActive();

private:
    friend class Scene;
    friend class Runtime;
    friend struct WorldState;
    friend class Component;
    friend class Transform;
    friend GameObject* Instantiate(const GameObject*, Transform*);
    friend void Destroy(GameObject*, float);

    GameObject(Scene& scene, std::string name, bool isTemplate);
    void Attach(std::unique_ptr<Component> component);
    // The first live component of type T and how many there are, found once per list change.
    struct TypeLookup {
        const void* type;
        void* first;
        size_t count;
    };
    template <class T>
    static inline const char kTypeKey = 0;
    template <class T>
    TypeLookup Lookup() const {
        const void* key = &kTypeKey<T>;
        for (const TypeLookup& l : lookups_) {
            if (l.type == key) return l;
        }
        TypeLookup found{key, nullptr, 0};
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) {
                if (found.count++ == 0)
                    found.first = const_cast<void*>(static_cast<const void*>(t));
            }
        }
        lookups_.push_back(found);
        return found;
    }
    void ForgetLookups() { lookups_.clear(); }
    // Recomputes the cached hierarchy state from the parent's, down the subtree while it changes.
    void RefreshActiveInHierarchy();

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy() && !template_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children()) {
            child->gameObject().CollectInChildren(out, includeInactive);
        }
    }

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool template_ = false;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    Scene* scene_;
    size_t storageIndex_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<TypeLookup> lookups_;
    std::shared_ptr<char> alive_;
};

// Deep copy of an object hierarchy (components copied with their copy constructors). The
// copy is live and awake at once, its Start comes before its first Update.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, Vector3 eulerAngles,
                        Transform* parent = nullptr);
// Returns the component of the copy that corresponds to `original`.
template <class T>
T* Instantiate(const T* original, Vector3 position, Vector3 eulerAngles,
               Transform* parent = nullptr) {
    const GameObject& source = original->gameObject();
    size_t index = 0;
    for (; index < source.components().size(); ++index) {
        if (source.components()[index].get() == original) break;
    }
    GameObject* copy = Instantiate(&source, position, eulerAngles, parent);
    if (copy == nullptr || index >= copy->components().size()) return nullptr;
    return static_cast<T*>(copy->components()[index].get());
}

// Removes the object (with its children) or the component at the end of this frame, or
// after `delay` seconds of game time.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
// Keeps a root object (and its hierarchy) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
