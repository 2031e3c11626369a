/*
 * Checks transform arithmetic and the object hierarchy on small scenes with hand-computed results.
 * The tests cover conversion between local and world space, reparenting, access to children by
 * index, name or path, and which objects the lookups can see. Vectors are compared with a
 * tolerance, and the runtime is reset around each test so that no object carries over.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
};

TEST_F(TransformTest, WorldFollowsParentTranslationRotationAndScale) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({1, 2, 0});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = parent->CreateChild("child");
    child->transform().SetLocalPosition({1, 0, 0});

    ExpectNear(child->transform().position(), {1, 4, 0});  // (1,0) scaled to (2,0), turned to (0,2)
    ExpectNear(child->transform().lossyScale(), {2, 2, 1});
    EXPECT_FLOAT_EQ(child->transform().eulerAngles().z, 90.0f);
    // Local up (0,1) turned by 90 degrees points to (-1,0).
    ExpectNear(child->transform().up(), {-1, 0, 0});

    // The way back undoes the parent in reverse: minus (1,2) gives (-4,0), turned by -90 degrees
    // (0,4), divided by the scale of 2 (0,2).
    child->transform().SetPosition({-3, 2, 0});
    ExpectNear(child->transform().localPosition(), {0, 2, 0});
    ExpectNear(
        parent->transform().InverseTransformPoint(parent->transform().TransformPoint({5, -7, 0})),
        {5, -7, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementUnlessAsked) {
    GameObject* a = GameObject::Create("a");
    a->transform().SetLocalPosition({5, 0, 0});
    a->transform().SetLocalScale({2, 2, 2});
    GameObject* b = GameObject::Create("b");
    b->transform().SetLocalPosition({1, 1, 0});

    // To stay at (1,1) with a world scale of 1 under a parent at (5,0) with scale 2, the local
    // values must become (-2,0.5) and 0.5.
    b->transform().SetParent(&a->transform());
    ExpectNear(b->transform().position(), {1, 1, 0});
    ExpectNear(b->transform().lossyScale(), {1, 1, 1});

    GameObject* c = GameObject::Create("c");
    c->transform().SetLocalPosition({1, 1, 0});
    // With false the local values are kept instead, so the object moves: (5,0) + 2 * (1,1) =
    // (7,2).
    c->transform().SetParent(&a->transform(), false);
    ExpectNear(c->transform().position(), {7, 2, 0});

    a->transform().SetParent(&b->transform());  // a cycle is refused
    EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(TransformTest, ChildrenByIndexNamePathAndSiblingOrder) {
    GameObject* root = GameObject::Create("root");
    GameObject* first = root->CreateChild("first");
    root->CreateChild("second")->CreateChild("leaf");
    GameObject* third = root->CreateChild("third");

    // Only direct children count; "leaf" lies one level deeper and is reached by its path.
    EXPECT_EQ(root->transform().childCount(), 3);
    EXPECT_EQ(&root->transform().GetChild(0)->gameObject(), first);
    EXPECT_EQ(root->transform().Find("second/leaf")->gameObject().name(), "leaf");
    EXPECT_EQ(root->transform().Find("missing"), nullptr);
    EXPECT_EQ(root->transform().GetChild(7), nullptr);

    // Moving "third" to the front shifts the others back by one, so "first" goes from index 0 to
    // 1.
    third->transform().SetSiblingIndex(0);
    EXPECT_EQ(root->transform().GetChild(0)->gameObject().name(), "third");
    EXPECT_EQ(first->transform().GetSiblingIndex(), 1);
    third->transform().SetAsLastSibling();
    EXPECT_EQ(third->transform().GetSiblingIndex(), 2);
}

TEST_F(TransformTest, FindSkipsInactiveAndTemplates) {
    GameObject* a = GameObject::Create("A");
    a->SetTag("bar");
    GameObject* hidden = a->CreateChild("Hidden");
    hidden->SetTag("bar");
    // Has the same name and tag as the live object, so a lookup that did not skip templates would
    // find a third tagged object here.
    SceneManager::GetActiveScene().CreateTemplate("A")->SetTag("bar");

    EXPECT_EQ(GameObject::Find("A"), a);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("bar").size(), 2u);
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("bar").size(), 1u);
    EXPECT_EQ(a->transform().Find("Hidden")->gameObject().name(),
              "Hidden");  // children by name see all
}

}  // namespace
}  // namespace engine
