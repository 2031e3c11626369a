/*
 * Checks that scene loads wait for the end of the frame, replace the old scene's objects, spare
 * those marked to survive and refuse unknown scenes. The fixture registers two builders, each
 * creating one object with a telling name, so a lookup by name shows which scene is live. Tests
 * request a load, step one frame and then look.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/LoggedLines.h"

namespace engine {
namespace {

class Keeper : public Component {
public:
    int value = 0;
    int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        SceneManager::ClearRegistry();
        SceneManager::Register(0, "start", [](Scene& s) { s.CreateGameObject("StartThing"); });
        SceneManager::Register(1, "menu", [](Scene& s) { s.CreateGameObject("MenuThing"); });
    }
    void TearDown() override {
        Runtime::Reset();
        SceneManager::ClearRegistry();
    }
    static void Frame() { Runtime::Step(1.0 / 60.0); }
};

TEST_F(SceneManagerTest, LoadReplacesTheSceneAtFrameEndAndReportsIndexAndName) {
    SceneManager::LoadScene(0);
    // The scene present after a reset has no build index and reports -1.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), -1);  // not before the frame ends
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "start");
    EXPECT_NE(GameObject::Find("StartThing"), nullptr);

    auto op = SceneManager::LoadSceneAsync("menu");
    EXPECT_FALSE(op->isDone());
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_EQ(GameObject::Find("StartThing"), nullptr);
    EXPECT_NE(GameObject::Find("MenuThing"), nullptr);
}

TEST_F(SceneManagerTest, SurvivorKeepsItsStateAcrossLoads) {
    SceneManager::LoadScene(0);
    Frame();
    GameObject* survivor = GameObject::Create("Survivor");
    GameObject* child = survivor->CreateChild("Child");
    Keeper* keeper = survivor->AddComponent<Keeper>();
    keeper->value = 42;
    GameObject::Create("Doomed")->AddComponent<Keeper>();
    DontDestroyOnLoad(child);  // a child keeps its whole root

    // Two loads in a row show that the mark lasts beyond the first one.
    SceneManager::LoadScene(1);
    Frame();
    SceneManager::LoadScene(0);
    Frame();
    GameObject* found = GameObject::Find("Survivor");
    // The pointer comparison proves that the very same object survived, not a rebuilt one with the
    // same name.
    ASSERT_EQ(found, survivor);
    EXPECT_EQ(found->GetComponent<Keeper>()->value, 42);
    EXPECT_EQ(keeper->destroyed, 0);
    EXPECT_NE(GameObject::Find("Child"), nullptr);
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
}

TEST_F(SceneManagerTest, UnknownScenesAreRefusedWithALogLine) {
    // The capture has to exist before the requests, as it is what the counts below read.
    LogCapture log;
    auto byIndex = SceneManager::LoadSceneAsync(9);
    auto byName = SceneManager::LoadSceneAsync("nowhere");
    Frame();
    // A refused load still returns an operation that can be asked, but it does not report itself
    // done.
    EXPECT_FALSE(byIndex->isDone());
    EXPECT_FALSE(byName->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), -1);
    EXPECT_EQ(Logged(log, LogLevel::Error, "9"), 1);
    EXPECT_EQ(Logged(log, LogLevel::Error, "nowhere"), 1);
}

}  // namespace
}  // namespace engine
