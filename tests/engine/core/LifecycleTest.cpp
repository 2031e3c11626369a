/*
 * Runs short scripts of object and scene calls and compares the exact order of the component hooks
 * they cause. Recorders append to one shared journal, the scripts add markers such as "--" between
 * phases, and a single parameterized test compares the whole list with the row's expectation.
 * Frames are stepped by hand, so hooks that run inside a call can be told from hooks that wait for
 * a frame. Two separate tests check what a copy made from a template takes over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

// Shared by the recorders and the scripts, which capture nothing; the fixture has to empty it
// before each case.
std::vector<std::string> journal;

// Writes every hook it receives into the journal as "label:Hook".
class Recorder : public Component {
public:
    explicit Recorder(std::string label = "r") : label(std::move(label)) {}
    std::string label;
    std::function<void(Recorder&)> onAwake;

    // The note is written before the callback runs, so whatever the callback adds to the journal
    // stands after this object's Awake entry.
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal.push_back(label + ":" + hook); }
};

struct LifecycleCase {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> expected;
};

void PrintTo(const LifecycleCase& c, std::ostream* out) {
    *out << c.name;
}

class LifecycleTest : public ::testing::TestWithParam<LifecycleCase> {
protected:
    void SetUp() override {
        Runtime::Reset();
        SceneManager::ClearRegistry();
        // Cleared after the reset, so nothing written up to this point enters the comparison.
        journal.clear();
    }
    void TearDown() override { Runtime::Reset(); }
};

void Frame() {
    Runtime::Step(1.0 / 60.0);
}

const LifecycleCase kCases[] = {
    {"CreateActive",
     [] {
         GameObject::Create("a")->AddComponent<Recorder>("a");
         Frame();
     },
     {"a:Awake", "a:OnEnable", "a:Start", "a:Update"}},
    {"DeactivateAndReactivate",
     [] {
         GameObject* o = GameObject::Create("a");
         o->AddComponent<Recorder>("a");
         Frame();
         // OnDisable runs here and OnEnable on reactivation, but Start does not come a second
         // time: the last frame adds only an Update.
         o->SetActive(false);
         Frame();  // no Update while inactive
         o->SetActive(true);
         Frame();
     },
     {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:OnDisable", "a:OnEnable", "a:Update"}},
    {"AddedToInactiveWaitsForActivation",
     [] {
         GameObject* o = GameObject::Create("a");
         o->SetActive(false);
         o->AddComponent<Recorder>("a");
         Frame();
         // Everything expected stands after this marker, which proves that a component added to an
         // inactive object gets no hook, not even Awake, until the object is activated.
         journal.push_back("--");
         o->SetActive(true);
         Frame();
     },
     {"--", "a:Awake", "a:OnEnable", "a:Start", "a:Update"}},
    {"ChildOfInactiveParent",
     [] {
         GameObject* parent = GameObject::Create("p");
         parent->SetActive(false);
         parent->CreateChild("c")->AddComponent<Recorder>("c");
         Frame();
         journal.push_back("--");
         // No frame follows, so Awake and OnEnable must run inside this call. Start is missing
         // from the expected list because it waits for the next frame.
         parent->SetActive(true);
     },
     {"--", "c:Awake", "c:OnEnable"}},
    {"DisableComponentKeepsObject",
     [] {
         auto* r = GameObject::Create("a")->AddComponent<Recorder>("a");
         Frame();
         // Switching the component off and on brings OnDisable and OnEnable at once, without a
         // frame, and leaves out Awake because that has already run.
         r->SetEnabled(false);
         Frame();
         r->SetEnabled(true);
     },
     {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:OnDisable", "a:OnEnable"}},
    {"DestroyIsDeferredToFrameEnd",
     [] {
         GameObject* o = GameObject::Create("a");
         o->AddComponent<Recorder>("a");
         o->CreateChild("c")->AddComponent<Recorder>("c");
         Frame();
         // Both objects still get an Update in the coming frame. At its end OnDisable runs for
         // parent and child before OnDestroy runs for either, and only then does the lookup by
         // name come back empty.
         Destroy(o);
         journal.push_back("--");
         Frame();
         journal.push_back(GameObject::Find("a") == nullptr ? "gone" : "still there");
     },
     {"a:Awake", "a:OnEnable", "c:Awake", "c:OnEnable", "a:Start", "c:Start", "a:Update",
      "c:Update", "--", "a:Update", "c:Update", "a:OnDisable", "c:OnDisable", "a:OnDestroy",
      "c:OnDestroy", "gone"}},
    {"DestroyWithDelay",
     [] {
         GameObject* o = GameObject::Create("a");
         o->AddComponent<Recorder>("a");
         // Three steps of 1/60 s make up the delay, so two updates stand before the marker and one
         // after it. The fourth frame must add nothing.
         Destroy(o, 0.05f);
         Frame();
         Frame();
         journal.push_back("--");
         Frame();  // 0.05 s have passed at the end of the third frame
         Frame();
     },
     {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update", "--", "a:Update", "a:OnDisable",
      "a:OnDestroy"}},
    {"InstantiateTemplate",
     [] {
         GameObject* t = SceneManager::GetActiveScene().CreateTemplate("bar");
         t->AddComponent<Recorder>("t");
         t->CreateChild("glow")->AddComponent<Recorder>("tc");
         // The template and its child go through a whole frame without a hook, so the marker comes
         // first in the journal.
         Frame();
         journal.push_back("--");
         GameObject* copy = Instantiate(t, Vector3{1, 2, 0}, Vector3{});
         // The copies wake inside Instantiate, while they still carry the labels copied from the
         // template, hence "t:Awake" and "tc:Awake". Renaming them here makes Start and Update,
         // which come with the next frame, appear as "copy" and "child".
         copy->GetComponent<Recorder>()->label = "copy";
         copy->transform().Find("glow")->gameObject().GetComponent<Recorder>()->label = "child";
         Frame();
     },
     {"--", "t:Awake", "t:OnEnable", "tc:Awake", "tc:OnEnable", "copy:Start", "child:Start",
      "copy:Update", "child:Update"}},
    {"SceneBuilderAwakesAfterEveryObjectExists",
     [] {
         SceneManager::Register(0, "start", [](Scene& scene) {
             auto* a = scene.CreateGameObject("A")->AddComponent<Recorder>("A");
             // The builder creates A before B, so A can find B in its Awake only if waking is held
             // back until the builder has returned.
             a->onAwake = [](Recorder&) {
                 journal.push_back(GameObject::Find("B") != nullptr ? "found B" : "no B");
             };
             scene.CreateGameObject("B")->AddComponent<Recorder>("B");
         });
         SceneManager::LoadScene(0);
         journal.push_back("--");
         Frame();  // the load happens at the end of this frame
         Frame();
     },
     {"--", "A:Awake", "found B", "A:OnEnable", "B:Awake", "B:OnEnable", "A:Start", "B:Start",
      "A:Update", "B:Update"}},
};

TEST_P(LifecycleTest, HooksRunInOrder) {
    GetParam().act();
    // Comparing the whole list also catches hooks that are extra, doubled or out of order.
    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LifecycleTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Counter : public Component {
public:
    int value = 0;
    int starts = 0;
    void Start() override { ++starts; }
};

// A copy takes the component's fields as they are at the moment of the call: the first gets 3, and
// the second gets 7 after the template was changed. The first must not follow that change. Start
// then runs on the copy but not on the template.
TEST(InstantiateTest, CopiesComponentStateAndFollowsLaterTemplateChanges) {
    Runtime::Reset();
    GameObject* t = SceneManager::GetActiveScene().CreateTemplate("puck");
    t->SetTag("Puck");
    t->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    t->AddComponent<Counter>()->value = 3;
    GameObject* first = Instantiate(t);
    t->GetComponent<Counter>()->value = 7;
    GameObject* second = Instantiate(t);

    EXPECT_EQ(first->GetComponent<Counter>()->value, 3);
    EXPECT_EQ(second->GetComponent<Counter>()->value, 7);
    EXPECT_EQ(second->tag(), "Puck");
    EXPECT_EQ(second->name(), "puck");
    EXPECT_EQ(second->transform().localScale(), (Vector3{0.5f, 0.5f, 1.0f}));
    EXPECT_NE(first->GetComponent<Counter>(), t->GetComponent<Counter>());
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Puck").size(), 2u);  // the template is not live
    Runtime::Step(1.0 / 60.0);
    EXPECT_EQ(t->GetComponent<Counter>()->starts, 0);
    EXPECT_EQ(first->GetComponent<Counter>()->starts, 1);
    Runtime::Reset();
}

TEST(InstantiateTest, ComponentOverloadReturnsTheCopysComponent) {
    Runtime::Reset();
    GameObject* t = SceneManager::GetActiveScene().CreateTemplate("p");
    // The recorder sits in front of the counter, so the overload has to return the copy's
    // component of the matching type, not simply its first one.
    t->AddComponent<Recorder>("x");
    Counter* original = t->AddComponent<Counter>();
    Counter* copy = Instantiate(original, Vector3{2, 3, 0}, Vector3{0, 0, 90});
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->transform().position(), (Vector3{2, 3, 0}));
    EXPECT_EQ(copy->transform().eulerAngles().z, 90.0f);
    Runtime::Reset();
}

}  // namespace
}  // namespace engine
