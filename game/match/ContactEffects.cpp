/*
 * Shows a contact as a spark and a ripple. ChooseColours sets the spark colour and ripple picture
 * by what was struck, and Spawn puts copies of both effects at the contact point. A struck bar
 * also lights up: ChooseColours returns its glow, which DimBarGlow can later set back. The limit
 * on bursts per object holds for Spawn alone, not for the colours or the glow.
 */
#include "game/match/ContactEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kContactEffectGap = 0.1f;  // seconds between two bursts on one object

// Alpha is doubled too. DimBarGlow repeats this sum to recognise a lit bar, so both must use the
// same formula.
engine::Color Doubled(engine::Color c) {
    return {c.r * 2.0f, c.g * 2.0f, c.b * 2.0f, c.a * 2.0f};
}

engine::ParticleSystem* ParticlesOf(GameObject& object) {
    if (auto* ps = object.GetComponent<engine::ParticleSystem>()) return ps;
    return object.GetComponentInChildren<engine::ParticleSystem>(true);
}

engine::Renderer* RendererOf(GameObject& object) {
    // A particle system is itself a renderer here and is preferred over a plain one, even when it
    // sits on a child.
    if (auto* ps = ParticlesOf(object)) return ps;
    if (auto* r = object.GetComponent<engine::Renderer>()) return r;
    return object.GetComponentInChildren<engine::Renderer>(true);
}

// A copy of an effect template at a contact, owned by the contacted object, gone after one run.
GameObject* SpawnEffect(const engine::ObjectRef& effect, Vector3 at, Vector3 euler,
                        GameObject& parent) {
    GameObject* source = effect.get();
    if (source == nullptr) return nullptr;
    GameObject* copy = engine::Instantiate(source, at, euler, &parent.transform());
    if (copy == nullptr) return nullptr;
    engine::ParticleSystem* ps = ParticlesOf(*copy);
    // The copy lives for one particle duration: 0.5 means it is destroyed after 0.5 seconds.
    // Without particles the delay is 0.
    engine::Destroy(copy, ps != nullptr ? ps->main.duration : 0.0f);
    return copy;
}

std::shared_ptr<engine::Sprite> LastHitterRipple(const ContactEffects::Palette& palette) {
    const GameObject* hitter = GameValues.puckHitByLastPlayer.get();
    // Before anyone has hit the puck, the blue ripple is used.
    return hitter == nullptr || hitter->name() == "PlayerBlue" ? palette.rippleBlue
                                                               : palette.rippleRed;
}

}  // namespace

// Tries the player tag, the bar tag, objects not named "Circle(Clone)" and then circles with a
// "Glow" child. Only players and bars set the spark colour; the other cases leave the material as
// it came in. A circle without a glow leaves the ripple alone too. The result is null except for a
// bar with a glow picture.
engine::SpriteRenderer* ContactEffects::ChooseColours(GameObject& other, const Palette& palette,
                                                      engine::Material& sparkMaterial,
                                                      std::shared_ptr<engine::Sprite>& ripple) {
    engine::Transform* glowChild = other.transform().Find("Glow");
    GameObject* glowObject = glowChild != nullptr ? &glowChild->gameObject() : nullptr;

    if (other.CompareTag("Player")) {
        const bool blue = other.name() == "PlayerBlue";
        sparkMaterial.SetColor("_Color", blue ? palette.player : palette.opponent);
        ripple = blue ? palette.rippleBlue : palette.rippleRed;
    } else if (other.CompareTag("bar")) {
        auto* glow =
            glowObject != nullptr ? glowObject->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (glow == nullptr) return nullptr;
        sparkMaterial.SetColor("_Color", glow->color);
        // Chosen before the colour is doubled below, since the test needs the plain palette
        // colour.
        ripple = glow->color == palette.player ? palette.rippleBlue : palette.rippleRed;
        glow->sprite = palette.barGlowMore;
        // Only a plain palette colour is doubled, so a second hit on a lit bar does not brighten
        // it further. A red of 0.4 becomes 0.8 and stays there.
        if (glow->color == palette.opponent) {
            glow->color = Doubled(palette.opponent);
        } else if (glow->color == palette.player) {
            glow->color = Doubled(palette.player);
        }
        return glow;
    } else if (other.name() != "Circle(Clone)") {
        ripple = LastHitterRipple(palette);
    } else if (glowObject != nullptr) {
        // Playing from time 0 restarts the glow on each hit.
        if (auto* animator = glowObject->GetComponent<engine::Animator>())
            animator->Play("ObstacleGlow", 0, 0.0f);
        ripple = LastHitterRipple(palette);
    }
    return nullptr;
}

// Works back from the doubled palette colours, as no earlier colour is stored. A glow in another
// colour keeps it and only gets its picture changed.
void ContactEffects::DimBarGlow(engine::SpriteRenderer& glow, const Palette& palette) {
    glow.sprite = palette.barGlow;
    if (glow.color == Doubled(palette.opponent)) {
        glow.color = palette.opponent;
    } else if (glow.color == Doubled(palette.player)) {
        glow.color = palette.player;
    }
}

bool ContactEffects::Throttled(const GameObject& other) {
    const float now = engine::Time::time();
    // Entries are found by the object's address, which is compared and not followed.
    auto last = std::find_if(lastEffects_.begin(), lastEffects_.end(),
                             [&other](const auto& entry) { return entry.first == &other; });
    // A refused burst leaves the noted time alone: after one at 2.00 seconds, 2.05 is refused and
    // 2.12 passes, being more than 0.1 after the first.
    if (last != lastEffects_.end() && now - last->second < kContactEffectGap) return true;
    if (last != lastEffects_.end()) {
        last->second = now;
    } else {
        lastEffects_.emplace_back(&other, now);
    }
    return false;
}

void ContactEffects::Spawn(const engine::Collision2D& collision, GameObject& other,
                           const engine::ObjectRef& sparkPrefab,
                           const engine::ObjectRef& ripplePrefab,
                           const engine::Material& sparkMaterial,
                           const std::shared_ptr<engine::Sprite>& ripple) {
    // The contact count is tested first, so a collision without contacts does not use up the
    // object's turn.
    if (collision.contactCount() == 0 || Throttled(other)) return;
    const engine::ContactPoint2D contact = collision.GetContact(0);
    // The angle of the surface normal in degrees: (1, 0) gives 0 and (0, 1) gives 90. The spark
    // takes it negated about x, the ripple as it is about z.
    const float a = std::atan2(contact.normal.y, contact.normal.x) * kRadToDeg;
    const Vector3 at{contact.point.x, contact.point.y, 0.0f};

    if (GameObject* spark = SpawnEffect(sparkPrefab, at, {-a, 90.0f, -90.0f}, other)) {
        // The spark gets the whole material, with the colour ChooseColours may have set.
        if (engine::Renderer* r = RendererOf(*spark)) r->material = sparkMaterial;
    }
    if (GameObject* copy = SpawnEffect(ripplePrefab, at, {0.0f, 0.0f, a}, other)) {
        engine::Renderer* r = RendererOf(*copy);
        // For the ripple only the texture is swapped; with no picture chosen the template's own
        // stays.
        if (r != nullptr && ripple) r->material.SetTexture("_MainTex", ripple->texture());
    }
}

}  // namespace game
