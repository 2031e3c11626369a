/*
 * Each frame lays the children out as evenly spaced slots from 0 to 1, finds the slot around the
 * last pressed scrollbar value, and eases the bar and the child sizes towards it. Update reads the
 * click from the controls, so they are enabled and disabled together with the component.
 */
#include "game/screens/SwipeEnvironments.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Scrollbar.h"

namespace game {

void SwipeEnvironments::OnEnable() {
    controls.Enable();
}

void SwipeEnvironments::OnDisable() {
    controls.Disable();
}

void SwipeEnvironments::Update() {
    const int k = transform().childCount();
    engine::GameObject* barObject = scrollBarHorizontal.get();
    auto* bar = barObject != nullptr ? barObject->GetComponent<engine::Scrollbar>() : nullptr;
    if (k < 2 || bar == nullptr) return;
    pos.assign(static_cast<size_t>(k), 0.0f);
    // Five children give slots 0, 0.25, 0.5, 0.75 and 1, with half at 0.125. The return above
    // keeps a single child from dividing by zero.
    const float distance = 1.0f / static_cast<float>(k - 1);
    for (int i = 0; i < k; ++i) pos[static_cast<size_t>(i)] = distance * static_cast<float>(i);
    const float half = distance / 2.0f;
    if (controls.UI().Click().IsPressed()) {
        scroll_pos = bar->value();
    } else {
        // scroll_pos stays at its value from the last press, so the chosen slot does not change
        // while the bar moves. Each frame closes a tenth of the gap: a bar at 0.3 heading for 0.25
        // goes to 0.295.
        for (float slot : pos) {
            if (scroll_pos < slot + half && scroll_pos > slot - half)
                bar->SetValue(bar->value() + (slot - bar->value()) * 0.1f);
        }
    }
    for (int i = 0; i < k; ++i) {
        const float slot = pos[static_cast<size_t>(i)];
        const bool chosen = scroll_pos < slot + half && scroll_pos > slot - half;
        const float target = chosen ? 1.2f : 0.8f;
        engine::Transform& child = *transform().GetChild(i);
        const engine::Vector3 s = child.localScale();
        child.SetLocalScale({s.x + (target - s.x) * 0.1f, s.y + (target - s.y) * 0.1f, 0.0f});
    }
}

}  // namespace game
