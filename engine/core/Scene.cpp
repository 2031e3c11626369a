/*
 * Stores a scene's objects in one owning array, with live roots and template roots listed apart.
 * Creation goes through Adopt, which records each object's index; Release uses that index to hand
 * ownership back.
 */
#include "engine/core/Scene.h"

#include "engine/core/detail/WorldState.h"

namespace engine {

Scene::~Scene() = default;

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->storageIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    const size_t index = object->storageIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    // The last object fills the gap, so no search or shifting is needed: releasing A from A, B, C
    // leaves C, B, and C's storageIndex_ becomes 0. Storage order is therefore not creation order.
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->storageIndex_ = index;
    }
    objects_.pop_back();
    return owned;
}

GameObject* Scene::CreateGameObject(std::string name) {
    GameObject* object =
        Adopt(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), false)));
    roots_.push_back(&object->transform_);
    return object;
}

GameObject* Scene::CreateTemplate(std::string name) {
    GameObject* object =
        Adopt(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), true)));
    templateRoots_.push_back(&object->transform_);
    return object;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (Transform* t : roots_) out.push_back(&t->gameObject());
    return out;
}

}  // namespace engine
