#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/art/PuckArt.h"
#include "game/devtools/DirectMatch.h"
#include "game/effects/PuckVariantTable.h"
#include "game/effects/puck_14.h"
#include "game/match/PuckScript.h"
#include "game/match/PuckSkins.h"
#include "game/scenes/SceneRegistry.h"
#include "game/state/GameContext.h"
#include "game/state/GameValues.h"
#include "support/GameHarness.h"
#include "support/PuckWatch.h"
#include "tests/game/screens/MenuTestSupport.h"

namespace game {
namespace {

constexpr int kHz = 120;

// The puck's settings as the match scene built them, before any variant.
struct Baseline {
    float mass = 0.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    bool freezeRotation = false;
    float radius = 0.0f;
};

// A free-play match between two idle paddles (two players, no fingers), started as
// `neonhockey --match --two-players --puck P` starts it; the paddles stand still, so only the
// walls and the variant act on the puck.
class PuckVariantMatch : public ::testing::Test {
protected:
    void Start(int puck) {
        harness_.SetFrameSeconds(1.0 / kHz);
        GameValues.cupInfos.clear();
        DirectMatch match;
        match.layout = 0;
        match.obstacles = 0;
        match.twoPlayers = true;
        match.puck = puck;
        StartDirectMatch(match);
        ASSERT_TRUE(harness_.RunUntilTableReady());
        // The skins are hidden through the countdown.
        ASSERT_TRUE(harness_.RunUntil([] { return !GameValues.pause; }, 10 * kHz));
        puck_ = engine::GameObject::Find("Puck");
        ASSERT_NE(puck_, nullptr);
        body_ = puck_->GetComponent<engine::Rigidbody2D>();
        script_ = puck_->GetComponent<PuckScript>();
    }

    void Show(int variant) {
        PuckSkins::ShowOnly(script_->PuckCollection.get(), variant);
        harness_.Frames(2);  // a collider given up leaves at the end of its frame
    }

    // What the row asks of the puck, on top of the baseline; then the colliders.
    void ExpectSettings(int variant, const Baseline& base) {
        SCOPED_TRACE("variant " + std::to_string(variant));
        const PuckVariantTuning& row = table_.Get(variant);
        EXPECT_FLOAT_EQ(body_->mass(), row.mass > 0.0f ? row.mass : base.mass);
        if (row.dragMax > row.drag) {
            EXPECT_GE(body_->drag(), row.drag);
            EXPECT_LE(body_->drag(), row.dragMax);
        } else {
            EXPECT_FLOAT_EQ(body_->drag(), row.drag >= 0.0f ? row.drag : base.drag);
        }
        EXPECT_FLOAT_EQ(body_->angularDrag(),
                        row.angularDrag >= 0.0f ? row.angularDrag : base.angularDrag);
        EXPECT_EQ(body_->freezeRotation(), base.freezeRotation && !row.freeRotation);
        const auto polygons = puck_->GetComponents<engine::PolygonCollider2D>();
        const auto circles = puck_->GetComponents<engine::CircleCollider2D>();
        ASSERT_EQ(polygons.size() + circles.size(), 1u) << "one collider, never two or none";
        if (row.polygon) {
            ASSERT_EQ(polygons.size(), 1u);
            EXPECT_TRUE(polygons[0]->enabled());
            EXPECT_EQ(polygons[0]->points().size(), PuckArt::Outline(variant).size());
        } else {
            ASSERT_EQ(circles.size(), 1u);
            EXPECT_TRUE(circles[0]->enabled());
            EXPECT_FLOAT_EQ(circles[0]->radius(), base.radius);
        }
    }

    support::GameHarness harness_;
    PuckVariantTable table_ = PuckVariantTable::Load();
    engine::GameObject* puck_ = nullptr;
    engine::Rigidbody2D* body_ = nullptr;
    PuckScript* script_ = nullptr;
};

// Every change of variant starts from the puck's own settings: nothing one variant set (a mass,
// a free rotation, a polygon) lingers under the next, and the last one gone leaves the puck
// as it was built. The order walks round to polygon, polygon to polygon and polygon to round.
TEST_F(PuckVariantMatch, EachVariantSetsItsPhysicsAndTheNextStartsFromThePucksOwn) {
    Start(0);
    ASSERT_EQ(table_.count(), PuckVariantTable::kCount);
    const auto* circle = puck_->GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    const Baseline base{body_->mass(), body_->drag(), body_->angularDrag(), body_->freezeRotation(),
                        circle->radius()};
    EXPECT_TRUE(base.freezeRotation);
    for (const int variant : {6, 10, 11, 13, 2, 14, 12, 8, 1, 9, 3, 5, 7, 4, 0}) {
        Show(variant);
        ExpectSettings(variant, base);
    }
}

// A polygon puck that scores gives up its polygon with the hidden skins and is served again
// with exactly one collider in play, its own polygon.
TEST_F(PuckVariantMatch, APolygonPuckIsServedAgainWithItsPolygonAlone) {
    Start(14);
    body_->SetPosition({1.0f, 7.0f});  // beside the idle blue paddle, before the mouth
    body_->SetVelocity({0.0f, 15.0f});
    ASSERT_TRUE(harness_.RunUntil([] { return PuckScript::WasGoal; }, 2 * kHz));
    harness_.Frames(2);
    const auto* waiting = puck_->GetComponent<engine::Collider2D>();
    ASSERT_NE(waiting, nullptr);
    EXPECT_FALSE(waiting->enabled()) << "the puck in the net collides with nothing";
    ASSERT_TRUE(harness_.RunUntil([] { return !PuckScript::WasGoal; }, 4 * kHz));
    harness_.Frames(2);
    const auto colliders = puck_->GetComponents<engine::Collider2D>();
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_NE(dynamic_cast<const engine::PolygonCollider2D*>(colliders[0]), nullptr);
    EXPECT_TRUE(colliders[0]->enabled());
}

class PuckVariantStretch : public PuckVariantMatch, public ::testing::WithParamInterface<int> {};

// Twenty seconds of a puck struck at full speed every second and a half, in ever new
// directions: it stays on the table, and neither its forces nor its bursts take it past the
// cap (a step's worth of the strongest pull is the tolerance).
TEST_P(PuckVariantStretch, StaysOnTheTableAndUnderTheSpeedCap) {
    const int variant = GetParam();
    Start(variant);
    const support::PuckWatch watch(*puck_);
    const float cap = script_->MaxSpeed + 0.25f;
    float fastest = 0.0f;
    for (int frame = 0; frame < 20 * kHz; ++frame) {
        if (frame % (3 * kHz / 2) == 0) {
            const float a = 0.7f + 2.3f * static_cast<float>(frame / (3 * kHz / 2));
            body_->SetVelocity(engine::Vector2{std::cos(a), std::sin(a)} * script_->MaxSpeed);
        }
        harness_.Frames(1);
        const std::string broken = watch.Check();
        ASSERT_EQ(broken, "") << "variant " << variant << " at frame " << frame;
        if (!PuckScript::WasGoal) fastest = std::fmax(fastest, body_->velocity().magnitude());
    }
    EXPECT_LE(fastest, cap) << "variant " << variant;
}

INSTANTIATE_TEST_SUITE_P(Variants, PuckVariantStretch, ::testing::Range(0, 15));

// While a paddle holds the grabbed puck, the magnet, the push and the bursts leave it alone.
TEST_F(PuckVariantMatch, AGrabbedPuckIsNeitherPulledPushedNorKicked) {
    for (const int variant : {9, 11, 13, 14}) {
        SCOPED_TRACE("variant " + std::to_string(variant));
        Start(variant);
        GameValues.PowerUp = GameValues::PowerUps::Grab;
        gameContext.match.isPowerupStarted = true;
        const engine::GameObject* red = engine::GameObject::Find("PlayerRed");
        ASSERT_NE(red, nullptr);
        // Within the magnet's reach of the red paddle, and long enough for a burst.
        const engine::Vector2 held = red->transform().position().xy() + engine::Vector2{0.0f, 1.5f};
        float moved = 0.0f;
        for (int frame = 0; frame < 12 * kHz; ++frame) {
            body_->SetPosition(held);
            body_->SetVelocity({});
            harness_.Frames(1);
            moved = std::fmax(moved, body_->velocity().magnitude());
        }
        EXPECT_LT(moved, 1e-3f);
        gameContext.match.isPowerupStarted = false;
        GameValues.PowerUp = GameValues::PowerUps::None;
    }
}

// A damaged table never leaves the shop short of a puck: what cannot be read plays the built-in
// row, row by row.
TEST(PuckVariantTableTest, WhatCannotBeReadPlaysTheBuiltInRows) {
    struct Case {
        const char* text;
        int builtInRows;  // how many of the fifteen fall back
    };
    const Case cases[] = {
        {"{ not json", PuckVariantTable::kCount},
        {"[1, 2]", PuckVariantTable::kCount},
        {R"({"variants": [{"name": "light", "mass": 0.5}]})", PuckVariantTable::kCount - 1},
        {R"({"variants": [{"mass": 0.001}, {"drag": 50}, {"impulse": -3}, {"mass": 3}]})",
         PuckVariantTable::kCount - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PuckVariantTable table = PuckVariantTable::FromText(c.text, "test");
        ASSERT_EQ(table.count(), PuckVariantTable::kCount);
        int builtIn = 0;
        for (int v = 0; v < table.count(); ++v) {
            if (table.Get(v).name == PuckVariantTable::BuiltIn(v).name) ++builtIn;
        }
        EXPECT_EQ(builtIn, c.builtInRows);
    }
    EXPECT_EQ(PuckVariantTable::Load().Get(99).name, PuckVariantTable::BuiltIn(0).name);
}

// The shop's stored choice reaches the match the menu starts: its skin shows and its physics
// play (the diamond here, with its outline for a collider).
TEST(PuckVariantMenuTest, TheStoredPuckChoicePlaysInTheMatchTheMenuStarts) {
    support::GameHarness harness;
    engine::PlayerPrefs::SetInt("PuckContainer SelectedBtnIndex", 12);
    ASSERT_TRUE(harness.Boot());
    harness.Frames(2);
    for (const char* button : {"PlayBtn", "Env 1", "OnePlayerBtn", "EasyBtn"})
        ASSERT_TRUE(menutest::Tap(harness, button)) << button << " is not on " << menutest::Shown();
    ASSERT_TRUE(
        harness.RunUntil([] { return !GameValues.isGameLoading && !GameValues.pause; }, 20 * 60));
    EXPECT_EQ(GameValues.puckSpriteNum, 12);
    const engine::GameObject* puck = engine::GameObject::Find("Puck");
    ASSERT_NE(puck, nullptr);
    const engine::Transform* skins = puck->transform().Find("PuckCollection");
    ASSERT_NE(skins, nullptr);
    // The countdown's "GO!" shows the skin (and a goal would hide it again).
    ASSERT_TRUE(harness.RunUntil(
        [skins] { return skins->gameObject().activeInHierarchy() && !PuckScript::WasGoal; },
        4 * 60));
    harness.Frames(1);
    for (int i = 0; i < skins->childCount(); ++i)
        EXPECT_EQ(skins->GetChild(i)->gameObject().activeSelf(), i == 12) << i;
    EXPECT_NE(puck->GetComponent<engine::PolygonCollider2D>(), nullptr) << "the diamond's outline";
}

// In the menu the variants are shop previews: they animate and leave every body alone.
TEST(PuckVariantMenuTest, AVariantInTheMenuChangesNoPhysics) {
    support::GameHarness harness;
    harness.LoadScene(kMenuScene);
    harness.Frames(2);
    engine::GameObject* puck = engine::GameObject::Create("Puck");
    auto* body = puck->AddComponent<engine::Rigidbody2D>();
    body->SetMass(1.0f);
    body->SetGravityScale(0.0f);
    body->SetFreezeRotation(true);
    puck->AddComponent<engine::CircleCollider2D>()->SetRadius(0.4f);
    engine::GameObject* preview = puck->CreateChild("Skin 14");
    preview->SetActive(false);
    auto* variant = preview->AddComponent<puck_14>();
    variant->tuning = PuckVariantTable::BuiltIn(14);
    preview->SetActive(true);
    harness.Frames(20 * 60);  // past its first flash
    EXPECT_FLOAT_EQ(body->mass(), 1.0f);
    EXPECT_TRUE(body->freezeRotation());
    EXPECT_NE(puck->GetComponent<engine::CircleCollider2D>(), nullptr);
    EXPECT_EQ(puck->GetComponent<engine::PolygonCollider2D>(), nullptr);
    EXPECT_EQ(body->velocity().magnitude(), 0.0f);
    EXPECT_FALSE(variant->MainPuck) << "no puck is looked up in the menu";
}

}  // namespace
}  // namespace game
