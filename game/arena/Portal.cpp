/*
 * Moves a puck from the portal it touches to the sibling portal and uses the puck's teleportID to
 * stop it bouncing straight back. Entering portal 0 sets the mark to 1, so portal 1 ignores the
 * puck's arrival; leaving portal 0 keeps the mark, and leaving portal 1 resets it to -1.
 */
#include "game/arena/Portal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/arena/TablePuck.h"

namespace game {
namespace {

// Below this squared speed the puck counts as resting.
constexpr float kResting = 9.9999994e-11f;

// A collider may sit on a different object from its body, so the body's object is preferred for
// the name and component lookups.
engine::GameObject& Owner(engine::Collider2D& collider) {
    engine::Rigidbody2D* body = collider.attachedRigidbody();
    return body != nullptr ? body->gameObject() : collider.gameObject();
}

// Matches only at the start of the name: "Puck(Clone)" passes, "RedPuck" does not.
bool IsPuckName(const std::string& name) {
    return name.rfind("Puck", 0) == 0;
}

}  // namespace

void Portal::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& object = Owner(other);
    if (!IsPuckName(object.name())) return;
    TablePuck* puck = object.GetComponent<TablePuck>();
    if (puck == nullptr) return;
    if (object.name() == "Puck") {
        engine::Log::Info("Portal enter: puck teleportID ", puck->teleportID, ", portal id ", id);
    }
    if (puck->teleportID == id) return;
    engine::Rigidbody2D* body = object.GetComponent<engine::Rigidbody2D>();
    if (body == nullptr || body->velocity().sqrMagnitude() < kResting) return;

    engine::Transform* parent = transform().parent();
    // The id doubles as a child index, so the two portals must be children 0 and 1 of their parent
    // in id order.
    const int exitIndex = id != 1 ? 1 : 0;
    if (parent == nullptr || parent->childCount() <= exitIndex) {
        engine::Log::Warning("Portal: portal ", id, " has no partner under its parent");
        return;
    }
    const engine::Vector3 exit = parent->GetChild(exitIndex)->position();
    // The velocity is left alone: the puck comes out moving as it went in.
    body->SetPosition({exit.x, exit.y});
    puck->teleportID = exitIndex;
}

void Portal::OnTriggerExit2D(engine::Collider2D& other) {
    engine::GameObject& object = Owner(other);
    if (!IsPuckName(object.name())) return;
    TablePuck* puck = object.GetComponent<TablePuck>();
    if (puck == nullptr) return;
    if (object.name() == "Puck") {
        engine::Log::Info("Portal exit: puck teleportID ", puck->teleportID, ", portal id ", id);
    }
    // Only the portal the puck came out of clears the mark; the one it went in by has the other
    // id.
    if (puck->teleportID == id) puck->teleportID = -1;
}

}  // namespace game
