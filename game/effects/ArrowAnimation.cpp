/*
 * Start collects the children and lights the first; Update then moves the light on each time
 * switchInterval has passed. With three children and 0.5 seconds, they light at about 0, 0.5 and
 * 1.0, and all are dark from 1.5.
 */
#include "game/effects/ArrowAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void ArrowAnimation::Start() {
    childObjects.clear();
    for (engine::Transform* child : transform().children()) {
        childObjects.emplace_back(&child->gameObject());
    }
    if (childObjects.empty()) return;
    for (int i = 0; i < static_cast<int>(childObjects.size()); ++i) Show(i, false);
    Show(0, true);
    currentIndex = 1;
}

void ArrowAnimation::Update() {
    if (childObjects.empty()) return;
    timer += engine::Time::deltaTime();
    if (timer < switchInterval) return;
    // currentIndex is the next child to light, so the lit one is just before it. Once it equals
    // the child count, later ticks only hide the last child again.
    Show(currentIndex - 1, false);
    if (currentIndex < static_cast<int>(childObjects.size())) {
        Show(currentIndex, true);
        ++currentIndex;
    }
    timer = 0.0f;
}

void ArrowAnimation::Show(int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(childObjects.size())) return;
    if (engine::GameObject* child = childObjects[static_cast<size_t>(index)].get()) {
        child->SetActive(shown);
    }
}

}  // namespace game
