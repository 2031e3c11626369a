#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/tween/Ease.h"
#include "game/effects/PuckVariantTable.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

// What the fifteen puck variants share: the real puck they act on, their physics settings
// (applied in the match scene only, and put back when the variant is put away), the polygon
// outline, the random burst and the turn of a part. In the menu they only animate.
class PuckVariant : public engine::Component {
public:
    engine::ObjectRef MainPuck;  // the scene object "Puck" when unset
    PuckVariantTuning tuning;
    // Polygon variants: their own outline (kept disabled) and the puck's saved circle radius.
    engine::Ref<engine::PolygonCollider2D> sourceCollider;
    float radius = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Physics change only in the match scene; the menu's copies are previews.
    static bool InMatch();

protected:
    engine::GameObject* Puck();
    engine::Rigidbody2D* PuckBody();
    // A grabbed puck is not pushed; nor is one held still for the countdown, a pause or a goal.
    static bool Suspended();
    // Turns `part` by `degrees` about z over `seconds`, from wherever it stands.
    void Turn(engine::Transform& part, float degrees, float seconds, engine::Ease ease) const;
    // From `first` seconds on, every `every` seconds: an elastic turn of `part`.
    void TurnEvery(const engine::ObjectRef& part, float degrees, float seconds, float first,
                   float every);
    // `ref` becomes the child at `path` when the scene set none.
    void FindChild(engine::ObjectRef& ref, const char* path) const;
    // Plays the particles of `holder`, if it has any.
    static void PlayParticles(const engine::ObjectRef& holder);
    // A copy of `burst` at the puck and a kick of `tuning.impulse` in a random direction; the
    // kick never takes the puck past its speed cap.
    void RandomBurst(const engine::ObjectRef& burst);
    // The variant's repeats stop, its physics go back (puck_0 keeps turning when hidden).
    void PutPhysicsBack();

private:
    void ApplyPhysics();
    bool applied_ = false;
};

}  // namespace game
