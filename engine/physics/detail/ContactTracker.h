#pragma once

// Internal to engine/physics: contact bookkeeping between colliders and callback delivery.

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/ObjectRef.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactPoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// Box2D reports fixture contacts from inside its step; this only counts them per collider pair
// there. After the step, Deliver() turns the counts into enter / stay / exit callbacks. A pair
// counts as touching while any of its fixture contacts is, so rebuilding a collider's fixtures
// (new scale, new rigidbody) between steps raises no spurious exit and enter.
class ContactTracker : public b2ContactListener, public b2ContactFilter {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    // After a step: one callback per pair and phase, in the order the pairs first touched.
    void Deliver();
    // A collider leaves the simulation: its touching pairs end with exit callbacks, given
    // at once while the collider still exists. Call before its fixtures go.
    struct Exit;
    std::vector<Exit> TakePairsOf(const Collider2D& collider);
    void DeliverExits(const std::vector<Exit>& exits);
    void Clear();

    void SetIgnore(const Collider2D& a, const Collider2D& b, bool ignore);
    bool IsIgnored(const Collider2D& a, const Collider2D& b) const;
    void ForgetIgnores(const Collider2D& collider);
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;

    static Collider2D* ColliderOf(const b2Fixture* fixture) {
        // Box2D 2.4.1 has no const accessor for the user data.
        return reinterpret_cast<Collider2D*>(
            const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
    }

    struct Side {
        Ref<Collider2D> collider;
        Ref<Rigidbody2D> rigidbody;
    };
    struct Exit {
        Side a;
        Side b;
        bool trigger = false;
    };

private:
    enum class Phase { Enter, Stay, Exit };

    struct Key {
        const Collider2D* a = nullptr;  // a < b
        const Collider2D* b = nullptr;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
        }
    };
    struct Pair {
        Collider2D* a = nullptr;  // Box2D's fixture A at first touch
        Collider2D* b = nullptr;
        int touching = 0;       // touching fixture contacts
        bool reported = false;  // entered and not yet exited
        bool began = false;     // started touching during this step
        bool trigger = false;
        std::vector<ContactPoint2D> contacts;  // at first touch, normals from a towards b
        Vector2 relativeVelocity;              // at first touch, b's velocity minus a's
    };

    static Key MakeKey(const Collider2D& a, const Collider2D& b);
    static Side SideOf(Collider2D& collider);
    static void Gather(const Collider2D& a, const Collider2D& b, std::vector<ContactPoint2D>& out,
                       Vector2& relativeVelocity);
    static void Send(const Side& self, const Side& other, bool trigger, Phase phase,
                     const std::vector<ContactPoint2D>& contactsAB, Vector2 relativeVelocityAB,
                     bool selfIsA);
    void DeliverPair(uint64_t serial, Phase phase);
    void Erase(uint64_t serial);

    std::map<uint64_t, Pair> pairs_;  // by serial: first-touch order
    std::unordered_map<Key, uint64_t, KeyHash> index_;
    std::unordered_set<Key, KeyHash> ignored_;
    uint64_t lastSerial_ = 0;
};

}  // namespace engine
