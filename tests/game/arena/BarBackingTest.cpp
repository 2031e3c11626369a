/*
 * Checks that BarBacking thickens a bar's box collider away from the table while the side facing
 * the table stays put. Each case builds one bar in a fresh runtime, runs a single step and then
 * probes the box at four points along the bar's inward normal.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/arena/BarBacking.h"

namespace game {
namespace {

using engine::Vector2;

struct WallCase {
    const char* what;
    Vector2 at;
    float rotation;  // degrees
    Vector2 scale;
    Vector2 inward;  // unit normal from the bar's face towards the table
};

// A bar 2 long and 0.2 thick, drawn vertically, as the side walls are.
TEST(BarBackingTest, TheWallDeepensBehindItsFaceAndTheFaceStays) {
    // In the first three cases the table lies towards the bar's local -x, for the left wall
    // because of its mirrored scale. In the notch it lies towards local +x, so the component
    // cannot deepen one fixed local side.
    const WallCase cases[] = {
        {"right wall", {4.0f, 1.0f}, 0.0f, {1.0f, 1.0f}, {-1.0f, 0.0f}},
        {"left wall, mirrored", {-4.0f, -2.0f}, 0.0f, {-1.0f, 1.0f}, {1.0f, 0.0f}},
        {"goal end, turned across", {2.5f, 8.0f}, 90.0f, {1.0f, 1.0f}, {0.0f, -1.0f}},
        {"notch, sloping and scaled",
         {-3.9f, 3.7f},
         30.0f,
         {1.0f, 1.5f},
         {std::cos(0.5236f), std::sin(0.5236f)}},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Runtime::Reset();
        engine::GameObject* bar = engine::GameObject::Create("Bar 0");
        bar->transform().SetPosition({c.at.x, c.at.y, 0.0f});
        bar->transform().SetLocalEulerAngles({0.0f, 0.0f, c.rotation});
        bar->transform().SetLocalScale({c.scale.x, c.scale.y, 1.0f});
        auto* box = bar->AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.2f, 2.0f});
        bar->AddComponent<BarBacking>()->depth = 0.8f;
        engine::Runtime::Step(1.0 / 60.0);

        auto point = [&c](float out) {  // `out` world units behind the bar's centre line
            return Vector2{c.at.x - c.inward.x * out, c.at.y - c.inward.y * out};
        };
        // The face is 0.2 / 2 = 0.1 in front of the centre line and the back must end 0.1 + 0.8 =
        // 0.9 behind it. The probes sit 0.01 either side of the face and 0.05 either side of the
        // back.
        EXPECT_TRUE(box->OverlapPoint(point(-0.09f))) << "just inside the face";
        EXPECT_FALSE(box->OverlapPoint(point(-0.11f))) << "the face has not moved";
        EXPECT_TRUE(box->OverlapPoint(point(0.85f))) << "deep behind the bar";
        EXPECT_FALSE(box->OverlapPoint(point(0.95f))) << "but no deeper than asked";
    }
    engine::Runtime::Reset();
}

}  // namespace
}  // namespace game
