/*
 * Starts scale tweens under an id made for each panel; both calls kill the tween with that id
 * before they start their own.
 */
#include "engine/ui/PopUp.h"

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// One id per panel, so a new motion of the panel can stop the old one and nothing else.
std::string IdOf(const GameObject& panel) {
    return "ui.popup." + std::to_string(reinterpret_cast<std::uintptr_t>(&panel));
}

}  // namespace

Tween PopUp::Show(GameObject& panel) {
    const std::string id = IdOf(panel);
    Tweens::Kill(id);
    panel.SetActive(true);
    // Each Show starts from nothing, even when it interrupts a Hide halfway.
    panel.transform().SetLocalScale(Vector3::zero());
    return Tweens::Scale(panel.transform(), Vector3::one(), kShowSeconds)
        .SetEase(Ease::OutBounce)
        .SetUpdate(true)
        .SetId(id);
}

Tween PopUp::Hide(GameObject& panel, std::function<void()> onHidden) {
    const std::string id = IdOf(panel);
    Tweens::Kill(id);
    // The callback outlives this call and the panel may be gone by then, so it keeps a reference
    // to look up again rather than the bare address. onHidden runs either way.
    ObjectRef ref(&panel);
    return Tweens::Scale(panel.transform(), Vector3::zero(), kHideSeconds)
        .SetUpdate(true)
        .SetId(id)
        .OnComplete([ref, onHidden = std::move(onHidden)] {
            if (GameObject* p = ref.get()) p->SetActive(false);
            if (onHidden) onHidden();
        });
}

}  // namespace engine
