/*
 * Turns Box2D's contact events, which come per fixture, into enter, stay and exit callbacks per
 * collider pair. During the step BeginContact and EndContact only keep a touch count and record
 * the first impact; afterwards Deliver compares each count with what was already reported, queues
 * the phases and sends them through DeliverPair and Send. Pairs live in pairs_ under a rising
 * serial, and index_ finds that serial from two colliders in either order, so the two maps must
 * change together. For a collider that leaves, TakePairsOf removes its pairs first and
 * DeliverExits sends the exits afterwards.
 */
#include "engine/physics/detail/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactListener2D.h"

namespace engine {
namespace {

Vector2 ToVector(b2Vec2 v) {
    return {v.x, v.y};
}

// A callback can destroy a listener later in the list, so hooks may be used only after component
// has been found non-null.
struct Listener {
    Ref<Component> component;
    ContactListener2D* hooks = nullptr;
};

// Appends to out, so Send can gather the collider's object and the rigidbody's object into one
// list.
void CollectListeners(const GameObject& object, std::vector<Listener>& out) {
    // Most contacts touch walls that listen to nothing: the object's type cache says so cheaply.
    if (object.GetComponent<ContactListener2D>() == nullptr) return;
    for (const auto& c : object.components()) {
        if (auto* hooks = dynamic_cast<ContactListener2D*>(c.get()))
            out.push_back({c.get(), hooks});
    }
}

}  // namespace

// Gives (a, b) and (b, a) the same key. std::less orders unrelated pointers consistently, which a
// plain < does not guarantee.
ContactTracker::Key ContactTracker::MakeKey(const Collider2D& a, const Collider2D& b) {
    return std::less<const Collider2D*>()(&a, &b) ? Key{&a, &b} : Key{&b, &a};
}

// Captures the collider and its current rigidbody as Refs, so Send can notice when a callback has
// destroyed one of them.
ContactTracker::Side ContactTracker::SideOf(Collider2D& collider) {
    return {&collider, collider.binding_.rigidbody};
}

// ---- inside the Box2D step: bookkeeping only -------------------------------------------------

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (ca == nullptr || cb == nullptr || ca == cb) return;
    const Key key = MakeKey(*ca, *cb);
    auto it = index_.find(key);
    if (it == index_.end()) {
        // Serials only rise, so a pair that was erased and touches again is delivered after the
        // pairs that stayed in the map.
        const uint64_t serial = ++lastSerial_;
        // Sides in Box2D's fixture order, which follows creation, not heap addresses: the
        // callback order of a pair must not change with the allocator.
        Pair pair;
        pair.a = ca;
        pair.b = cb;
        pairs_.emplace(serial, std::move(pair));
        it = index_.emplace(key, serial).first;
    }
    Pair& pair = pairs_.at(it->second);
    // The increment stands first in the condition so that it runs for every contact. When a
    // collider with two fixtures lands on a floor, the first call sees 0 and records the impact,
    // the second sees 1 and just raises the count to 2. A pair already reported, or already begun
    // in this step, keeps its first impact.
    if (pair.touching++ > 0 || pair.reported || pair.began) return;
    // The first touch of a new pair: keep the impact as it is before the solver acts on it.
    pair.began = true;
    // Fixed at the first touch, so the enter, stay and exit of one touch are all of the same kind
    // even if isTrigger changes in between.
    pair.trigger = ca->isTrigger() || cb->isTrigger();
    pair.contacts.clear();
    // The pair keeps the sides it was created with, while a contact may list the same colliders
    // the other way round. The sign brings normal and velocity back to the direction from a to b.
    const bool flipped = ca != pair.a;
    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    const int32 count = contact->GetManifold()->pointCount;
    const Vector2 normal = ToVector(world.normal) * (flipped ? -1.0f : 1.0f);
    for (int32 i = 0; i < count; ++i) {
        pair.contacts.push_back({ToVector(world.points[i]), normal, world.separations[i]});
    }
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    // Sensor contacts have no manifold points, so a trigger pair stores no contacts and measures
    // at body A's centre instead.
    const b2Vec2 at = count > 0 ? world.points[0] : bodyA->GetWorldCenter();
    // Velocity is taken at the contact point so that the spin of both bodies counts, not just
    // their linear motion.
    const Vector2 rel = ToVector(bodyB->GetLinearVelocityFromWorldPoint(at) -
                                 bodyA->GetLinearVelocityFromWorldPoint(at));
    pair.relativeVelocity = flipped ? -rel : rel;
}

// Only lowers the count; the pair stays so that Deliver can still send its exit. Finding no pair
// is normal: destroying fixtures ends their contacts, and TakePairsOf may have erased the pair
// before that.
void ContactTracker::EndContact(b2Contact* contact) {
    const Collider2D* ca = ColliderOf(contact->GetFixtureA());
    const Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (ca == nullptr || cb == nullptr) return;
    const auto it = index_.find(MakeKey(*ca, *cb));
    if (it == index_.end()) return;
    Pair& pair = pairs_.at(it->second);
    if (pair.touching > 0) --pair.touching;
}

// Box2D's own category, mask and group rules come first; the ignore set can only forbid further
// pairs, not allow one that those rules reject.
bool ContactTracker::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    if (!b2ContactFilter::ShouldCollide(a, b)) return false;
    if (ignored_.empty()) return true;
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    return ca == nullptr || cb == nullptr || ignored_.count(MakeKey(*ca, *cb)) == 0;
}

// ---- after the step ------------------------------------------------------------------------

void ContactTracker::Gather(const Collider2D& a, const Collider2D& b,
                            std::vector<ContactPoint2D>& out, Vector2& relativeVelocity) {
    // Reads the pair's present contacts from Box2D, with normals and velocity in the direction
    // from a to b. If either collider has no body, nothing is appended and the velocity stays
    // zero.
    relativeVelocity = Vector2{};
    b2Body* body = a.binding_.body;
    if (body == nullptr || b.binding_.body == nullptr) return;
    bool first = true;
    for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (!contact->IsTouching()) continue;
        const Collider2D* ca = ColliderOf(contact->GetFixtureA());
        const Collider2D* cb = ColliderOf(contact->GetFixtureB());
        const bool direct = ca == &a && cb == &b;
        const bool flipped = ca == &b && cb == &a;
        // The list holds all contacts of the body, including those of its other colliders, so
        // anything that is not exactly this pair is skipped.
        if (!direct && !flipped) continue;
        b2WorldManifold world;
        contact->GetWorldManifold(&world);
        const int32 count = contact->GetManifold()->pointCount;
        const Vector2 normal = ToVector(world.normal) * (flipped ? -1.0f : 1.0f);
        for (int32 i = 0; i < count; ++i) {
            out.push_back({ToVector(world.points[i]), normal, world.separations[i]});
        }
        if (first) {
            first = false;
            const b2Vec2 at = count > 0 ? world.points[0] : body->GetWorldCenter();
            relativeVelocity = ToVector(b.binding_.body->GetLinearVelocityFromWorldPoint(at) -
                                        body->GetLinearVelocityFromWorldPoint(at));
        }
    }
    // No touching contact is left, which is usual at an exit. Without a point to measure at, the
    // bodies' linear velocities are compared and spin is left out.
    if (first) {
        relativeVelocity =
            ToVector(b.binding_.body->GetLinearVelocity() - body->GetLinearVelocity());
    }
}

// Sends one phase to one side of a pair; DeliverPair and DeliverExits call it once for each side.
// The listeners are collected before the first callback, so components added or removed by a
// callback do not disturb the loop.
void ContactTracker::Send(const Side& self, const Side& other, bool trigger, Phase phase,
                          const std::vector<ContactPoint2D>& contactsAB, Vector2 relativeVelocityAB,
                          bool selfIsA) {
    Collider2D* own = self.collider.get();
    Collider2D* incoming = other.collider.get();
    if (own == nullptr || incoming == nullptr) return;

    std::vector<Listener> listeners;
    CollectListeners(own->gameObject(), listeners);
    Rigidbody2D* ownBody = self.rigidbody.get();
    // When collider and rigidbody share an object, its listeners are already in the list;
    // collecting again would call them twice.
    if (ownBody != nullptr && &ownBody->gameObject() != &own->gameObject()) {
        CollectListeners(ownBody->gameObject(), listeners);
    }
    if (listeners.empty()) return;

    Collision2D collision;
    // Trigger hooks receive just the other collider, so the collision is filled in for solid
    // contacts alone.
    if (!trigger) {
        collision.collider = incoming;
        collision.otherCollider = own;
        collision.rigidbody = other.rigidbody.get();
        collision.otherRigidbody = ownBody;
        collision.gameObject = &incoming->gameObject();
        // Normals face the receiver: from b to a when the receiver is a.
        const float towardsSelf = selfIsA ? -1.0f : 1.0f;
        // Each side gets the other's velocity minus its own. With a floor as a and a box as b
        // falling at (0, -5), the stored value is (0, -5): the floor receives (0, -5) and the box
        // (0, 5).
        collision.relativeVelocity = relativeVelocityAB * (selfIsA ? 1.0f : -1.0f);
        if (phase != Phase::Exit) {
            collision.contacts = contactsAB;
            // Flips the copy; contactsAB must keep its a-to-b normals for the other side's Send.
            for (ContactPoint2D& p : collision.contacts) p.normal = p.normal * towardsSelf;
        }
    }

    for (const Listener& l : listeners) {
        Component* c = l.component.get();
        // Tested before each call because an earlier callback may have destroyed or disabled this
        // listener; the remaining ones are still served.
        if (c == nullptr || !c->isActiveAndEnabled() || c->gameObject().isDestroyed()) continue;
        // An earlier callback may have destroyed either collider.
        if (self.collider.get() == nullptr || other.collider.get() == nullptr) return;
        if (trigger) {
            switch (phase) {
                case Phase::Enter:
                    l.hooks->OnTriggerEnter2D(*incoming);
                    break;
                case Phase::Stay:
                    l.hooks->OnTriggerStay2D(*incoming);
                    break;
                case Phase::Exit:
                    l.hooks->OnTriggerExit2D(*incoming);
                    break;
            }
        } else {
            switch (phase) {
                case Phase::Enter:
                    l.hooks->OnCollisionEnter2D(collision);
                    break;
                case Phase::Stay:
                    l.hooks->OnCollisionStay2D(collision);
                    break;
                case Phase::Exit:
                    l.hooks->OnCollisionExit2D(collision);
                    break;
            }
        }
    }
}

void ContactTracker::DeliverPair(uint64_t serial, Phase phase) {
    const auto it = pairs_.find(serial);
    if (it == pairs_.end()) return;
    Pair& pair = it->second;
    const Side a = SideOf(*pair.a);
    const Side b = SideOf(*pair.b);
    const bool trigger = pair.trigger;
    std::vector<ContactPoint2D> contacts;
    Vector2 rel;
    if (phase == Phase::Enter) {
        // Set before the callbacks run: if one of them removes a collider, TakePairsOf then sees
        // the pair as entered and returns its exit.
        pair.reported = true;
        // The impact saved by BeginContact is used because the solver has changed the velocities
        // since.
        contacts = pair.contacts;
        rel = pair.relativeVelocity;
    } else if (phase == Phase::Exit) {
        // Cleared before the callbacks, so a collider removed by one of them does not produce a
        // second exit.
        pair.reported = false;
        // Wanted for the relative velocity only; an exit carries no contact points.
        Gather(*pair.a, *pair.b, contacts, rel);
        contacts.clear();
    } else if (!trigger) {
        // A stay reports the contacts as they are after this step, not those of the first touch.
        Gather(*pair.a, *pair.b, contacts, rel);
    }
    // The pair may be gone once the first side's callbacks ran: work from copies. An enter or
    // stay whose pair ended meanwhile (a collider switched off) is not sent to the second side,
    // which already had its exit; an exit always reaches both.
    Send(a, b, trigger, phase, contacts, rel, true);
    if (phase != Phase::Exit) {
        const auto still = pairs_.find(serial);
        if (still == pairs_.end() || !still->second.reported) return;
    }
    Send(b, a, trigger, phase, contacts, rel, false);
}

// Works in two passes because a callback may erase pairs, which must not happen while pairs_ is
// being iterated. A pair whose count reads 1, 1, 0 after three steps gets enter, stay and exit.
// The queue holds serials, not references, so a pair erased in the meantime is simply not found.
void ContactTracker::Deliver() {
    struct Event {
        uint64_t serial;
        Phase phase;
    };
    std::vector<Event> events;
    std::vector<uint64_t> dead;
    for (auto& [serial, pair] : pairs_) {
        const bool touching = pair.touching > 0;
        if (!pair.reported && (touching || pair.began)) {
            events.push_back({serial, Phase::Enter});
            // In and out within one step: the enter still counts, and so does the exit.
            if (!touching) events.push_back({serial, Phase::Exit});
        } else if (pair.reported && touching) {
            events.push_back({serial, Phase::Stay});
        } else if (pair.reported) {
            events.push_back({serial, Phase::Exit});
        } else {
            dead.push_back(serial);
        }
        pair.began = false;
    }
    for (uint64_t serial : dead) Erase(serial);
    for (const Event& e : events) {
        const auto it = pairs_.find(e.serial);
        if (it == pairs_.end()) continue;
        // Skip a phase that an earlier callback made stale (an exit already given).
        if (e.phase != Phase::Enter && !it->second.reported) continue;
        DeliverPair(e.serial, e.phase);
    }
    std::vector<uint64_t> finished;
    for (const auto& [serial, pair] : pairs_) {
        // Pairs whose exit was just sent have nothing left to report; erasing them now gives their
        // next touch a new serial.
        if (pair.touching == 0 && !pair.reported && !pair.began) finished.push_back(serial);
    }
    for (uint64_t serial : finished) Erase(serial);
}

// Pairs hold plain collider pointers, so they must be removed before the collider dies. Those that
// never had an enter disappear without an exit. Erasing happens before any callback, so listeners
// already see the maps without this collider.
std::vector<ContactTracker::Exit> ContactTracker::TakePairsOf(const Collider2D& collider) {
    std::vector<Exit> exits;
    std::vector<uint64_t> serials;
    for (const auto& [serial, pair] : pairs_) {
        if (pair.a != &collider && pair.b != &collider) continue;
        serials.push_back(serial);
        if (pair.reported) exits.push_back({SideOf(*pair.a), SideOf(*pair.b), pair.trigger});
    }
    for (uint64_t serial : serials) Erase(serial);
    return exits;
}

// The pairs are already gone, so these exits carry zero relative velocity, unlike those sent by
// Deliver.
void ContactTracker::DeliverExits(const std::vector<Exit>& exits) {
    for (const Exit& e : exits) {
        Send(e.a, e.b, e.trigger, Phase::Exit, {}, Vector2{}, true);
        Send(e.b, e.a, e.trigger, Phase::Exit, {}, Vector2{}, false);
    }
}

void ContactTracker::Erase(uint64_t serial) {
    const auto it = pairs_.find(serial);
    if (it == pairs_.end()) return;
    // The key is built from the pair's own pointers, so index_ has to be cleaned before the pair
    // is erased.
    index_.erase(MakeKey(*it->second.a, *it->second.b));
    pairs_.erase(it);
}

// Sends no exits. lastSerial_ keeps counting, so old serials are not reused.
void ContactTracker::Clear() {
    pairs_.clear();
    index_.clear();
    ignored_.clear();
}

// Changes only what ShouldCollide answers from now on. Box2D asks when it creates or refilters a
// contact, so one that already exists is not ended here.
void ContactTracker::SetIgnore(const Collider2D& a, const Collider2D& b, bool ignore) {
    if (ignore) {
        ignored_.insert(MakeKey(a, b));
    } else {
        ignored_.erase(MakeKey(a, b));
    }
}

bool ContactTracker::IsIgnored(const Collider2D& a, const Collider2D& b) const {
    return ignored_.count(MakeKey(a, b)) > 0;
}

// Keys are addresses: an entry left behind would apply to a later collider allocated at the same
// place.
void ContactTracker::ForgetIgnores(const Collider2D& collider) {
    for (auto it = ignored_.begin(); it != ignored_.end();) {
        it = (it->a == &collider || it->b == &collider) ? ignored_.erase(it) : std::next(it);
    }
}

// Reads the live count, so it covers triggers too and can already be true before the enter
// callback has been sent.
bool ContactTracker::IsTouching(const Collider2D& a, const Collider2D& b) const {
    const auto it = index_.find(MakeKey(a, b));
    return it != index_.end() && pairs_.at(it->second).touching > 0;
}

}  // namespace engine
