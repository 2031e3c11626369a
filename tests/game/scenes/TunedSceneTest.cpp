/*
 * Checks that values edited in the tuning data take effect in the match scene. Tune copies the
 * data folder into the harness's own directory, edits the copy's tuning.json and points Resources
 * at it; the scene is loaded only after that, so that it is built from the changed values. One
 * test compares many single values with the objects that carry them, the other wins a level and
 * follows the tuned reward into the store and the popup.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/arena/MapGenerator.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/UiManager.h"
#include "game/state/GameValues.h"
#include "game/state/JsonHelper.h"
#include "support/GameHarness.h"

namespace game {
namespace {

using engine::GameObject;
namespace fs = std::filesystem;

// An unset reference counts as not shown, and so does a panel that is active itself but sits under
// an inactive parent.
bool Shown(const engine::ObjectRef& panel) {
    return panel && panel->activeInHierarchy();
}

engine::Text* TextOf(const engine::ObjectRef& object) {
    return object ? object->GetComponent<engine::Text>() : nullptr;
}

// The match scene built from a copy of the game's data whose tuning a designer has changed.
class TunedSceneTest : public ::testing::Test {
protected:
    // The data directory is static state that outlives the fixture; without this call, tests run
    // later in the same process would still read this test's copy.
    void TearDown() override { engine::Resources::SetDataDirectory({}); }

    // Call this once per test, before the scene is loaded. A second call would find the copied
    // files already in place, and fs::copy throws on those when no overwrite option is given.
    void Tune(const std::function<void(nlohmann::json&)>& change) {
        const fs::path data = fs::path(harness.dataDir()) / "data";
        fs::copy(engine::Resources::DataPath(), data, fs::copy_options::recursive);
        const fs::path file = data / "match" / "tuning.json";
        // With exceptions turned off, a missing or malformed file gives a discarded value, which
        // is no object and so fails the check below.
        nlohmann::json tuning = nlohmann::json::parse(std::ifstream(file), nullptr, false);
        ASSERT_TRUE(tuning.is_object());
        change(tuning);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the directory is switched.
        std::ofstream(file) << tuning.dump(2);
        engine::Resources::SetDataDirectory(data.string());
    }

    support::GameHarness harness;
};

// Each designer-facing value changed in the data reaches the object that shows or plays it.
TEST_F(TunedSceneTest, EveryTunedValueReachesTheScene) {
    struct TunedCase {
        const char* path;  // a JSON pointer into tuning.json
        nlohmann::json value;
        // A function rather than a value, because the objects it looks up exist only once the
        // scene is loaded, after the table of cases is built.
        std::function<float()> inScene;
        float expected;
    };
    auto circle = [] {
        // Reads the first prefab itself, so no obstacle has to stand on the table.
        return GameObject::FindObjectOfType<MapGenerator>()
            ->mapFeaturePrefabs[0]
            ->GetComponent<engine::CircleCollider2D>();
    };
    auto text = [](const char* name) { return TextOf(GameObject::Find(name)); };
    const std::vector<TunedCase> cases = {
        {"/look/bloomIntensity", 0.8, [] { return engine::RenderSystem::bloomIntensity(); }, 0.8f},
        {"/look/background/r", 0.3,
         [] {
             return GameObject::Find("Main Camera")
                 ->GetComponent<engine::Camera>()
                 ->backgroundColor.r;
         },
         0.3f},
        {"/obstacles/circleRadius", 0.7, [&] { return circle()->radius(); }, 0.7f},
        {"/paddle/bounciness", 0.25,
         [] {
             return GameObject::Find("PlayerRed")
                 ->GetComponent<engine::CircleCollider2D>()
                 ->sharedMaterial()
                 .bounciness;
         },
         0.25f},
        {"/table/borderBounciness", 0.5,
         [] {
             return GameObject::Find("Border")
                 ->GetComponent<engine::EdgeCollider2D>()
                 ->sharedMaterial()
                 .bounciness;
         },
         0.5f},
        {"/puck/trailTime", 0.4,
         [] { return GameObject::Find("Puck")->GetComponent<engine::TrailRenderer>()->time; },
         0.4f},
        {"/screens/textSizes/score", 90,
         [&] { return static_cast<float>(text("AiScoreTxt")->fontSize); }, 90.0f},
        {"/screens/colors/alert/g", 0.6, [&] { return text("PlayerScoreTxt")->color.g; }, 0.6f},
        {"/screens/textSizes/resultCaption", 96,
         [] { return static_cast<float>(TextOf(UiManager::Instance()->LoseTxt)->fontSize); },
         96.0f},
    };
    // A failed ASSERT inside Tune leaves only Tune; this wrapper makes it end the test too.
    ASSERT_NO_FATAL_FAILURE(Tune([&](nlohmann::json& tuning) {
        // Assigning through a pointer adds a path the file lacks instead of refusing it, so a
        // mistyped path shows up as a mismatch in the scene.
        for (const TunedCase& c : cases) tuning[nlohmann::json::json_pointer(c.path)] = c.value;
    }));
    harness.LoadScene(kMatchScene);
    for (const TunedCase& c : cases) EXPECT_FLOAT_EQ(c.inScene(), c.expected) << c.path;
}

// The reward of a level's first win once the whole ladder is open is the data's, paid and shown.
TEST_F(TunedSceneTest, TheLadderOpenRewardIsTheTunedAmount) {
    constexpr int kBalance = 100;
    // Static, so that the lambda below can use it without capturing it, although the assignment
    // binds it by reference.
    static constexpr int kReward = 2500;
    ASSERT_NO_FATAL_FAILURE(
        Tune([](nlohmann::json& tuning) { tuning["rewards"]["ladderOpenCoinAmount"] = kReward; }));
    GameValues.gameMode = 0;
    GameValues.isLevelGame = true;
    GameValues.totalLevels = 255;
    GameValues.currentLevelIndex = 10;
    // With 255 levels counted from 0, index 254 is the last one, so the whole ladder is open.
    GameValues.unlockedLevelIndex = 254;
    GameValues.mapDataIndex = 10;
    GameValues.SetObstacleVariation(0);
    GameValues.earnedCoinAmount = kBalance;
    engine::PlayerPrefs::SetInt("earnedCoinAmount", kBalance);
    // Listing level 10, the current one, as unplayed makes this win its first.
    engine::PlayerPrefs::SetString("UnplayedLevelsIndex", JsonHelper::ToJson(std::vector<int>{10}));
    harness.LoadScene(kMatchScene);
    ASSERT_TRUE(harness.RunUntilTableReady());
    UiManager* ui = UiManager::Instance();
    ASSERT_NE(ui, nullptr);
    ui->ShowRestartCanvas(false);
    ASSERT_TRUE(harness.RunUntil([ui] { return Shown(ui->CanvasRestart); }, 2 * 60 + 5));

    // The stored balance has to be 100 + 2500 = 2600, so the reward is paid exactly once.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("earnedCoinAmount"), kBalance + kReward);
    ASSERT_TRUE(Shown(ui->coinPopupPanel));
    // The first two steps go by child order and only the last by name, so reordering the popup's
    // children breaks this lookup.
    engine::Transform* amount =
        ui->coinPopupPanel->transform().GetChild(0)->GetChild(0)->Find("CoinAmount");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->gameObject().GetComponent<engine::Text>()->text, std::to_string(kReward));
}

}  // namespace
}  // namespace game
