/*
 * Keeps a puck's original body and collider values on the puck itself and puts them back on
 * request. Of captures them once, so it has to be called before anything alters the puck; the
 * restore and collider swaps then draw on the stored values.
 */
#include "game/effects/PuckBaseline.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace game {
namespace {

// A collider on its way out leaves the simulation at once; its removal follows at frame end.
void Retire(engine::Collider2D* collider, bool& enabled) {
    if (collider == nullptr) return;
    // Must be read before the collider is switched off, or its replacement would start disabled
    // every time.
    enabled = collider->enabled();
    collider->SetEnabled(false);
    engine::Destroy(collider);
}

}  // namespace

PuckBaseline* PuckBaseline::Of(engine::GameObject& puck) {
    // A baseline already there is returned as it is; capturing again could record a variant's
    // values as the puck's own.
    if (auto* known = puck.GetComponent<PuckBaseline>()) return known;
    if (puck.GetComponent<engine::Rigidbody2D>() == nullptr) return nullptr;
    auto* baseline = puck.AddComponent<PuckBaseline>();
    baseline->Capture();
    return baseline;
}

// Needs a body, which Of has checked. Without a circle collider the radius stays at its default of
// 0.5.
void PuckBaseline::Capture() {
    const auto* body = gameObject().GetComponent<engine::Rigidbody2D>();
    mass_ = body->mass();
    drag_ = body->drag();
    angularDrag_ = body->angularDrag();
    constraints_ = body->constraints();
    if (const auto* circle = gameObject().GetComponent<engine::CircleCollider2D>()) {
        radius_ = circle->radius();
        material_ = circle->sharedMaterial();
    }
}

void PuckBaseline::RestoreBody() const {
    auto* body = gameObject().GetComponent<engine::Rigidbody2D>();
    if (body == nullptr) return;
    body->SetMass(mass_);
    body->SetDrag(drag_);
    body->SetAngularDrag(angularDrag_);
    body->SetConstraints(constraints_);
}

void PuckBaseline::UsePolygon(const std::vector<engine::Vector2>& points) const {
    auto* circle = gameObject().GetComponent<engine::CircleCollider2D>();
    if (circle == nullptr) {  // a polygon already: it takes the new outline
        if (auto* polygon = gameObject().GetComponent<engine::PolygonCollider2D>())
            polygon->SetPoints(points);
        return;
    }
    bool enabled = true;
    Retire(circle, enabled);
    auto* polygon = gameObject().AddComponent<engine::PolygonCollider2D>();
    // The circle's own material goes onto the polygon, so friction and bounce carry over to the
    // new shape.
    polygon->SetSharedMaterial(material_);
    polygon->SetPoints(points);
    polygon->SetEnabled(enabled);
}

void PuckBaseline::UseCircle() const {
    bool enabled = true;
    auto* polygon = gameObject().GetComponent<engine::PolygonCollider2D>();
    if (polygon == nullptr) return;  // the puck is round already
    Retire(polygon, enabled);
    auto* circle = gameObject().AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(radius_);
    circle->SetSharedMaterial(material_);
    circle->SetEnabled(enabled);
}

}  // namespace game
