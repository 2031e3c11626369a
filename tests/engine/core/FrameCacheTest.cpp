/*
 * Changes the object tree, activity and components between and during frames, then compares what
 * the engine reports with a fresh walk up the parents or with counts kept by small test
 * components. A frame is usually run before a change, so that cached answers exist which could go
 * stale, and again after it. Destruction takes effect at the end of a frame, so tests step once
 * more before they expect an object or component to be gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

// The frame loop caches an object's hierarchy state, its components by type and which hooks a
// component type has; these cases are the ways such caches go stale.
namespace engine {
namespace {

class FrameCacheTest : public ::testing::Test {
protected:
    // The world and the scene registry are global, so both are cleared here and no test sees what
    // an earlier one left.
    void SetUp() override {
        Runtime::Reset();
        SceneManager::ClearRegistry();
    }
    void TearDown() override { Runtime::Reset(); }
    static void Frame() { Runtime::Step(1.0 / 60.0); }
};

// The state the cache must agree with: every object up the chain active, no template.
bool WalkedActive(const GameObject& o) {
    // A template counts as inactive even if its own flag is on, so the flags alone cannot decide.
    if (o.isTemplate()) return false;
    for (const Transform* t = &o.transform(); t != nullptr; t = t->parent()) {
        if (!t->gameObject().activeSelf()) return false;
    }
    return true;
}

// Counts its hook calls. The counts are ordinary fields, so tests compare them with exact numbers
// of frames or state changes.
class Toggles : public Component {
public:
    int enables = 0;
    int disables = 0;
    int updates = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void Update() override { ++updates; }
};

struct HierarchyCase {
    const char* name;
    // Objects: 0 root, 1 child of 0, 2 child of 1, 3 a second root, 4 a template.
    std::function<void(std::vector<GameObject*>&)> act;
    std::vector<bool> active;  // objects 0..3 afterwards
    int grandchildDisables;    // OnDisable calls on object 2
};

// Found by GoogleTest through the argument's namespace. It prints a failing case by its name
// rather than as the raw bytes of the struct.
void PrintTo(const HierarchyCase& c, std::ostream* out) {
    *out << c.name;
}

// FrameCacheTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class ActiveHierarchyTest : public FrameCacheTest,
                            public ::testing::WithParamInterface<HierarchyCase> {};

TEST_P(ActiveHierarchyTest, FollowsEveryChangeUpTheChain) {
    const HierarchyCase& c = GetParam();
    std::vector<GameObject*> o;
    o.push_back(GameObject::Create("root"));
    o.push_back(o[0]->CreateChild("child"));
    o.push_back(o[1]->CreateChild("grandchild"));
    o.push_back(GameObject::Create("other"));
    o.push_back(SceneManager::GetActiveScene().CreateTemplate("template"));
    Toggles* grandchild = o[2]->AddComponent<Toggles>();
    // Lets the caches fill and gives the grandchild its first Update, so the count stands at 1
    // before the change. A second Update then shows that it is still active, which is why the last
    // check asks for more than 1.
    Frame();
    c.act(o);
    Frame();
    for (size_t i = 0; i < c.active.size(); ++i) {
        EXPECT_EQ(o[i]->activeInHierarchy(), c.active[i]) << o[i]->name();
        // Compared with the walk as well as the table, so a slip in a row's expected values is not
        // mistaken for a stale cache.
        EXPECT_EQ(o[i]->activeInHierarchy(), WalkedActive(*o[i])) << o[i]->name();
    }
    EXPECT_FALSE(o[4]->activeInHierarchy());
    EXPECT_EQ(grandchild->disables, c.grandchildDisables);
    EXPECT_EQ(grandchild->updates > 1, c.active[2]);
}

// The grandchild goes from active to inactive once in each row, however many flags change, so
// OnDisable is expected exactly once throughout.
const HierarchyCase kHierarchyCases[] = {
    {"DeactivateRoot", [](auto& o) { o[0]->SetActive(false); }, {false, false, false, true}, 1},
    {"DeactivateAndReactivateRoot",
     [](auto& o) {
         // Off and on within one frame: the end state equals the start, but OnDisable must still
         // have run once, so changes may not be merged until the frame ends.
         o[0]->SetActive(false);
         o[0]->SetActive(true);
     },
     {true, true, true, true},
     1},
    {"ChildOffThenRootOffThenChildOn",
     [](auto& o) {
         // This switches the grandchild off. Switching the root off afterwards must not disable it
         // a second time.
         o[1]->SetActive(false);
         o[0]->SetActive(false);
         o[1]->SetActive(true);  // still under an inactive root
     },
     {false, false, false, true},
     1},
    {"ReparentUnderInactive",
     [](auto& o) {
         // The new parent is inactive before the move, so no flag in the moved branch changes and
         // only the new parent link can make it inactive.
         o[3]->SetActive(false);
         o[1]->transform().SetParent(&o[3]->transform());
     },
     {true, false, false, false},
     1},
    {"ReparentOutOfInactive",
     [](auto& o) {
         // The grandchild is disabled along with the root and becomes active by the move alone, as
         // its own flag was never off.
         o[0]->SetActive(false);
         o[2]->transform().SetParent(&o[3]->transform());
     },
     {false, false, true, true},
     1},
    {"ReparentToRoot",
     [](auto& o) {
         o[1]->SetActive(false);
         // A null parent makes it a root object, so its own flag, still on, decides.
         o[2]->transform().SetParent(nullptr);
     },
     {true, false, true, true},
     1},
    {"DeactivateSelfThenParent",
     [](auto& o) {
         o[2]->SetActive(false);
         o[1]->SetActive(false);
         // Its own flag is on again, but the parent went off meanwhile, so it stays inactive and
         // gets no second OnDisable.
         o[2]->SetActive(true);
     },
     {true, false, false, true},
     1},
};

// The case names become part of the test names, so they must be unique and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ActiveHierarchyTest, ::testing::ValuesIn(kHierarchyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Being a template must not be copied, while the flags of the children must be.
TEST_F(FrameCacheTest, InstantiatedCopyOfTemplateIsActiveAndItsInactiveChildIsNot) {
    GameObject* templ = SceneManager::GetActiveScene().CreateTemplate("templ");
    GameObject* hidden = templ->CreateChild("hidden");
    hidden->SetActive(false);
    hidden->CreateChild("below");
    GameObject* copy = Instantiate(templ);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    Transform* copiedHidden = copy->transform().Find("hidden");
    ASSERT_NE(copiedHidden, nullptr);
    EXPECT_FALSE(copiedHidden->gameObject().activeInHierarchy());
    EXPECT_FALSE(copiedHidden->Find("below")->gameObject().activeInHierarchy());
    // `below` has its own flag on and was asked for its state while its parent was off; that
    // answer has to be dropped when the parent comes on.
    copiedHidden->gameObject().SetActive(true);
    EXPECT_TRUE(copiedHidden->Find("below")->gameObject().activeInHierarchy());
    // Switching on the copy's child must leave the template's tree as it was.
    EXPECT_FALSE(templ->activeInHierarchy());
    EXPECT_FALSE(hidden->transform().Find("below")->gameObject().activeInHierarchy());
}

class Marker : public Component {};
// Derived from Marker so that a lookup by the base type has two possible answers.
class OtherMarker : public Marker {};

TEST_F(FrameCacheTest, ComponentLookupsFollowAddsAndDestroys) {
    GameObject* o = GameObject::Create("o");
    EXPECT_EQ(o->GetComponent<Marker>(), nullptr);  // looked up once while absent
    Marker* first = o->AddComponent<Marker>();
    EXPECT_EQ(o->GetComponent<Marker>(), first);
    OtherMarker* second = o->AddComponent<OtherMarker>();
    EXPECT_EQ(o->GetComponent<Marker>(), first);
    EXPECT_EQ(o->GetComponent<OtherMarker>(), second);
    // A lookup by base type also finds derived components, in the order they were added, so
    // GetComponent returns the first of them.
    EXPECT_EQ(o->GetComponents<Marker>(), (std::vector<Marker*>{first, second}));

    Destroy(first);
    EXPECT_EQ(o->GetComponent<Marker>(), first);  // removed at the end of the frame
    Frame();
    // With the first one gone, the lookup must move on to the derived component instead of
    // returning the old pointer.
    EXPECT_EQ(o->GetComponent<Marker>(), second);
    EXPECT_EQ(o->GetComponents<Marker>(), (std::vector<Marker*>{second}));
    Destroy(second);
    Frame();
    EXPECT_EQ(o->GetComponent<Marker>(), nullptr);
    EXPECT_TRUE(o->GetComponents<OtherMarker>().empty());
}

// Adds a component in its first Update and looks it up from the next ones; destroys its object
// when told to, and looks itself up after.
class Grower : public Component {
public:
    // Set in the first Update and used as the sign that the component has been added.
    Toggles* added = nullptr;
    Toggles* found = nullptr;
    bool destroyOwn = false;
    void Update() override {
        if (added == nullptr) {
            added = gameObject().AddComponent<Toggles>();
            return;
        }
        found = gameObject().GetComponent<Toggles>();
        // Safe to call from the object's own Update because the removal waits for the end of the
        // frame.
        if (destroyOwn) Destroy(&gameObject());
    }
};

TEST_F(FrameCacheTest, ComponentAddedDuringUpdateIsFoundAndUpdatedFromTheNextFrame) {
    GameObject* o = GameObject::Create("o");
    Grower* grower = o->AddComponent<Grower>();
    Frame();
    ASSERT_NE(grower->added, nullptr);
    // Frame one adds the component without updating it; frame two finds it and updates it once.
    EXPECT_EQ(grower->added->updates, 0);  // it starts before its first Update, next frame
    Frame();
    EXPECT_EQ(grower->found, grower->added);
    EXPECT_EQ(grower->added->updates, 1);
}

TEST_F(FrameCacheTest, ObjectsDestroyedDuringUpdateStopBeingUpdated) {
    // These are the Toggles added here. Each Grower adds another one to its object in the first
    // frame, and those are not tracked.
    std::vector<Toggles*> toggles;
    std::vector<Grower*> growers;
    for (int i = 0; i < 4; ++i) {
        GameObject* o = GameObject::Create("o" + std::to_string(i));
        growers.push_back(o->AddComponent<Grower>());
        toggles.push_back(o->AddComponent<Toggles>());
    }
    Frame();
    Frame();
    // Two neighbours in the middle go, so survivors remain on both sides of the gap.
    growers[1]->destroyOwn = true;
    growers[2]->destroyOwn = true;
    // Expires with the component, so a test can ask whether it still exists without touching a
    // pointer that may be dangling.
    const auto alive0 = toggles[0]->lifetime();
    const auto alive1 = toggles[1]->lifetime();
    Frame();  // destroyed at this frame's end, after their Update
    EXPECT_TRUE(alive1.expired());
    EXPECT_EQ(GameObject::Find("o1"), nullptr);
    EXPECT_EQ(GameObject::Find("o2"), nullptr);
    const int before = toggles[0]->updates;
    Frame();
    EXPECT_EQ(toggles[0]->updates, before + 1);
    // The last object's place may have moved when the gap closed; one Update, neither none nor
    // two, shows that it was kept once.
    EXPECT_EQ(toggles[3]->updates, before + 1);
    // The update list was compacted around the holes; a later destroy must find its own slots.
    const auto alive3 = toggles[3]->lifetime();
    growers[3]->destroyOwn = true;
    Frame();
    EXPECT_TRUE(alive3.expired());
    Frame();
    Frame();
    ASSERT_FALSE(alive0.expired());
    // Four frames have run since `before` was taken: one ahead of the third destroy, the one with
    // it, and two after.
    EXPECT_EQ(toggles[0]->updates, before + 4);
}

// Hooks reached through a base class, or overridden in private, must still run.
class BaseWithUpdate : public Component {
public:
    int updates = 0;
    int lateUpdates = 0;
    void Update() override { ++updates; }
};
// Declares no hook itself, so a check that looks at this class alone would miss the Update it
// inherits.
class DerivedKeepsUpdate : public BaseWithUpdate {};
// The overrides are private, yet a virtual call made through Component still reaches them.
class PrivateHooks : public Component {
public:
    int fixedUpdates = 0;
    int lateUpdates = 0;

private:
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { ++lateUpdates; }
};

TEST_F(FrameCacheTest, InheritedAndPrivateOverridesStillRun) {
    GameObject* o = GameObject::Create("o");
    auto* derived = o->AddComponent<DerivedKeepsUpdate>();
    auto* hidden = o->AddComponent<PrivateHooks>();
    for (int i = 0; i < 3; ++i) Runtime::Step(1.0 / 120.0);
    EXPECT_EQ(derived->updates, 3);
    EXPECT_EQ(hidden->lateUpdates, 3);
    // A lower bound, since fixed updates need not come once per frame.
    EXPECT_GE(hidden->fixedUpdates, 2);
    // Copies keep their hooks (and their counts: copied at 3).
    GameObject* copy = Instantiate(o);
    Runtime::Step(1.0 / 120.0);
    Runtime::Step(1.0 / 120.0);
    // The copy begins with the count of 3 and gains one in each of the two frames, which makes 5;
    // a copy that lost its hooks would stay at 3.
    EXPECT_EQ(copy->GetComponent<DerivedKeepsUpdate>()->updates, 5);
    EXPECT_EQ(copy->GetComponent<PrivateHooks>()->lateUpdates, 5);
}

}  // namespace
}  // namespace engine
