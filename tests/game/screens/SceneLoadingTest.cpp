/*
 * Boots the game and moves it between scenes while watching the one PerformanceMonitor that does
 * the loading. It sits in the persistent scene, so scene loads leave it alive, and a second copy
 * removes itself. The checks after a load follow stepped frames, which let the change take effect.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/PerformanceMonitor.h"
#include "support/GameHarness.h"

namespace game {
namespace {

using engine::SceneManager;

TEST(SceneLoadingTest, ProcessStartOpensTheMenuWithoutInput) {
    support::GameHarness harness;
    ASSERT_TRUE(harness.Boot());
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), kMenuScene);
    ASSERT_NE(PerformanceMonitor::Instance(), nullptr);
    // Addresses are compared, since being in this very scene is what keeps the loader alive when
    // others are replaced.
    EXPECT_EQ(&PerformanceMonitor::Instance()->gameObject().scene(),
              &engine::Runtime::PersistentScene());
}

TEST(SceneLoadingTest, ASecondLoaderDestroysItselfAndLeavesTheFirst) {
    support::GameHarness harness;
    ASSERT_TRUE(harness.Boot());
    PerformanceMonitor* first = PerformanceMonitor::Instance();

    harness.LoadScene(kStartScene);  // a second start scene brings a second loader
    harness.Frames(3);
    EXPECT_EQ(PerformanceMonitor::Instance(), first);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<PerformanceMonitor>().size(), 1u);
    // The second loader never started its routine, so the start scene stays.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), kStartScene);
}

TEST(SceneLoadingTest, LoaderSurvivesEveryLoadAndReachesEachScene) {
    support::GameHarness harness;
    ASSERT_TRUE(harness.Boot());
    PerformanceMonitor* loader = PerformanceMonitor::Instance();
    // The match scene comes up twice, so returning to a scene already visited is covered too.
    const struct {
        int index;
        const char* name;
    } scenes[] = {{kMatchScene, "main"},
                  {kCupMatchScene, "cup"},
                  {kMenuScene, "menu"},
                  {kMatchScene, "main"}};
    for (const auto& s : scenes) {
        loader->LoadScene(s.index);
        harness.Frames(1);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), s.index);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), s.name);
        EXPECT_EQ(PerformanceMonitor::Instance(), loader);
        // An object of the scene's own shows that its content was built, beyond index and name:
        // MenuManager in the menu, Puck in both match scenes.
        EXPECT_EQ(
            engine::GameObject::Find(s.index == kMenuScene ? "MenuManager" : "Puck") != nullptr,
            true)
            << s.name;
    }
}

}  // namespace
}  // namespace game
