/*
 * Creates, switches, copies, finds and removes scene objects. Each object caches whether it is
 * active in its hierarchy; a change is recomputed down the tree and then reported to the world
 * state, which also wakes new components and holds the queue of pending removals. Copying takes
 * two passes, first the object tree and then the components, paired by position in a pre-order
 * walk.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/detail/WorldState.h"

namespace engine {

// With no parent yet, a live object starts active and a template inactive, as
// RefreshActiveInHierarchy would compute. A Ref watches alive_ to learn that the object is gone;
// the char's value carries no meaning.
GameObject::GameObject(Scene& scene, std::string name, bool isTemplate)
    : name_(std::move(name)),
      template_(isTemplate),
      activeInHierarchy_(!isTemplate),
      scene_(&scene),
      transform_(*this),
      alive_(std::make_shared<char>(0)) {}

// alive_ is declared last and so destroyed first: while the components are torn down here, a Ref
// to this object already reads as null.
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    return Runtime::TargetScene().CreateGameObject(std::move(name));
}

GameObject* GameObject::CreateChild(std::string name) {
    GameObject* child = template_ ? scene_->CreateTemplate(std::move(name))
                                  : scene_->CreateGameObject(std::move(name));
    child->transform_.SetParent(&transform_, false);
    return child;
}

// Under an inactive parent the result is false even when activeSelf_ is true. A child reads its
// parent's cached value, so the parent must be updated before its children are visited.
void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool active =
        !template_ && activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
    if (active == activeInHierarchy_) return;  // then no descendant changes either
    activeInHierarchy_ = active;
    for (Transform* child : transform_.children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    const bool wasActive = activeInHierarchy();
    // The refresh reads this flag, so it changes first; the world is told last, when the subtree
    // holds its new state. Under an inactive parent both readings are false and just the flag
    // changes.
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    const bool isActive = activeInHierarchy();
    if (wasActive && !isActive) World().DeactivateHierarchy(this);
    if (!wasActive && isActive) World().ActivateHierarchy(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    // A cached lookup may already say that the object has no component of this type.
    ForgetLookups();
    if (!activeInHierarchy()) return;
    WorldState& world = World();
    if (world.batchDepth > 0) {
        // In a batch the object is queued instead of waking the component now, so its other
        // components can be attached first.
        world.batchQueue.emplace_back(this);
        return;
    }
    world.Awaken(raw);
}

std::vector<GameObject*> GameObject::AllActive() {
    std::vector<GameObject*> out;
    WorldState& world = World();
    // The active scene comes first, so Find prefers its objects to persistent ones of the same
    // name.
    for (Scene* scene : {world.activeScene.get(), world.persistentScene.get()}) {
        if (scene == nullptr) continue;
        for (Transform* root : scene->roots()) {
            std::vector<GameObject*> hierarchy;
            CollectHierarchy(&root->gameObject(), hierarchy);
            for (GameObject* o : hierarchy) {
                if (o->activeInHierarchy() && !o->destroyPending_) out.push_back(o);
            }
        }
    }
    return out;
}

GameObject* GameObject::Find(std::string_view name) {
    for (GameObject* o : AllActive()) {
        if (o->name_ == name) return o;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* o : AllActive()) {
        if (o->tag_ == tag) return o;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* o : AllActive()) {
        if (o->tag_ == tag) out.push_back(o);
    }
    return out;
}

namespace {

// Copies everything but the components. The copies are live objects even when the source is a
// template. Local values are written after parenting, so that step cannot alter them.
GameObject* CopyHierarchy(const GameObject& source, Scene& scene, Transform* parent) {
    GameObject* copy = scene.CreateGameObject(source.name());
    copy->SetTag(source.tag());
    if (!source.activeSelf()) copy->SetActive(false);
    Transform& t = copy->transform();
    if (parent != nullptr) t.SetParent(parent, false);
    t.SetLocalPosition(source.transform().localPosition());
    t.SetLocalEulerAngles(source.transform().localEulerAngles());
    t.SetLocalScale(source.transform().localScale());
    for (const Transform* child : source.transform().children()) {
        CopyHierarchy(child->gameObject(), scene, &t);
    }
    return copy;
}

}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (original == nullptr) {
        Log::Error("Instantiate: the object to copy is null");
        return nullptr;
    }
    if (parent != nullptr && parent->gameObject().isTemplate()) {
        Log::Error("Instantiate: cannot copy '", original->name(), "' under template '",
                   parent->gameObject().name(), "'");
        return nullptr;
    }
    ActivationBatch batch;  // every copied component exists before the first Awake
    Scene& scene = parent != nullptr ? parent->gameObject().scene() : Runtime::TargetScene();
    GameObject* copy = CopyHierarchy(*original, scene, parent);

    // Components are cloned after the hierarchy exists, object by object in pre-order.
    std::vector<GameObject*> sources;
    std::vector<GameObject*> copies;
    // Both walks use the same order, so equal indices are counterparts: for A with children B and
    // C, index 1 is B in both lists.
    CollectHierarchy(const_cast<GameObject*>(original), sources);
    CollectHierarchy(copy, copies);
    for (size_t i = 0; i < sources.size() && i < copies.size(); ++i) {
        for (const auto& component : sources[i]->components()) {
            if (component->destroyed_ || component->cloner_ == nullptr) continue;
            copies[i]->Attach(component->cloner_(*component));
        }
    }
    return copy;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Vector3 eulerAngles,
                        Transform* parent) {
    ActivationBatch batch;  // Awake sees the final position
    GameObject* copy = Instantiate(original, parent);
    if (copy != nullptr) {
        copy->transform().SetPosition(position);
        copy->transform().SetEulerAngles(eulerAngles);
    }
    return copy;
}

// Without a delay the object is marked at once, which hides it from AllActive, and queued with
// -1.0 as its due time. A delay of 2 at time 10 queues it for 12. The queue holds a Ref, which
// reads as null if the object goes earlier.
void Destroy(GameObject* object, float delay) {
    if (object == nullptr) return;
    if (delay <= 0.0f) object->destroyPending_ = true;
    World().destroyQueue.push_back(
        {ObjectRef(object), Ref<Component>(), delay <= 0.0f ? -1.0 : Time::timeAsDouble() + delay});
}

void Destroy(Component* component, float delay) {
    if (component == nullptr) return;
    World().destroyQueue.push_back({ObjectRef(), Ref<Component>(component),
                                    delay <= 0.0f ? -1.0 : Time::timeAsDouble() + delay});
}

void DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr || object->isTemplate()) return;
    GameObject* root = &object->transform().root().gameObject();
    if (root != object) {
        Log::Warning("DontDestroyOnLoad works on root objects; keeping the root '", root->name(),
                     "' of '", object->name(), "'");
    }
    Scene& persistent = Runtime::PersistentScene();
    Scene& from = root->scene();
    if (&from == &persistent) return;
    std::vector<GameObject*> hierarchy;
    CollectHierarchy(root, hierarchy);
    // The root is unlinked before ownership moves and linked again once the persistent scene has
    // adopted the whole hierarchy.
    root->transform().Detach();
    for (GameObject* o : hierarchy) persistent.Adopt(from.Release(o));
    root->transform().Attach(nullptr, -1);
}

// Appends in pre-order without clearing the list: A with children B and C, where B has child D,
// gives A, B, D, C.
void CollectHierarchy(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (Transform* child : root->transform().children())
        CollectHierarchy(&child->gameObject(), out);
}

}  // namespace engine
