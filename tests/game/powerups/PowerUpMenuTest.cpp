/*
 * Follows one stored power-up choice through the real menu buttons into a match, then checks the
 * chosen kind, the pickup's picture and the effect. It drives the harness itself instead of using
 * the fixture's direct start, which would bypass the menu.
 */
#include "PowerUpFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/game/screens/MenuTestSupport.h"

namespace game::poweruptest {
namespace {

// The shop's power-up choice, stored, reaches a free-play match started from the menu: its
// pickups show the kind and taking one starts that kind.
TEST(PowerUpMenuTest, AFreePlayMatchFromTheMenuPlaysTheChosenPowerUp) {
    support::GameHarness harness;
    // The stored 14 has to agree with both the bomb kind and the sprite name "powerup-14" expected
    // below.
    engine::PlayerPrefs::SetInt("PowerupContainer SelectedBtnIndex", 14);
    ASSERT_TRUE(harness.Boot());
    harness.Frames(2);
    for (const char* button : {"FreePlayBtn", "NextBtn", "OnePlayerBtn", "HardBtn"}) {
        ASSERT_TRUE(menutest::Tap(harness, button)) << button << " is not on " << menutest::Shown();
    }
    harness.Frames(1);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kMatchScene);
    ASSERT_TRUE(harness.RunUntil([] { return !GameValues.isGameLoading; }, 600));
    ASSERT_TRUE(harness.RunUntil([] { return !GameValues.pause; }, 1200));
    EXPECT_EQ(GameValues.PowerUp, Kind::DestroyOpponentWithBomb);
    const auto* manager = GameObject::FindObjectOfType<PowerUpManager>();
    ASSERT_NE(manager, nullptr);
    const auto* image = manager->powerUpPrefab->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(image->sprite->name(), "powerup-14");
    GameValues.puckHitByLastPlayer = Find("PlayerRed");
    PowerUp::OnPowerUp().Raise();
    // No frame runs after the event, so the paddle must vanish while it is being raised.
    EXPECT_FALSE(Find("PlayerBlue")->GetComponent<engine::SpriteRenderer>()->enabled());
}

}  // namespace
}  // namespace game::poweruptest
