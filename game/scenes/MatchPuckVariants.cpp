/*
 * Builds the puck's set of skins, one child object per row of the variant table, and gives each
 * the component that plays its behaviour. BuildPuckVariants loops over the rows: it draws the body
 * picture, lets Behaviour add the extra children, sounds and outline that the row number calls
 * for, then hands the row itself to the returned component. The row number is thus the key to
 * picture, halo colour and class at once, so reordering the rows pairs their values with different
 * behaviours. The skins are all built up front, and their active flag decides which one shows.
 */
#include "game/scenes/MatchPuckVariants.h"

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/platform/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/PuckArt.h"
#include "game/effects/PuckSkinCover.h"
#include "game/effects/PuckVariantTable.h"
#include "game/effects/Puck_10.h"
#include "game/effects/Puck_11.h"
#include "game/effects/puck_0.h"
#include "game/effects/puck_1.h"
#include "game/effects/puck_12.h"
#include "game/effects/puck_13.h"
#include "game/effects/puck_14.h"
#include "game/effects/puck_2.h"
#include "game/effects/puck_3.h"
#include "game/effects/puck_4.h"
#include "game/effects/puck_5.h"
#include "game/effects/puck_6.h"
#include "game/effects/puck_7.h"
#include "game/effects/puck_8.h"
#include "game/effects/puck_9.h"
#include "game/scenes/MatchTuning.h"
#include "game/scenes/SceneKit.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using kit::Art;
using kit::Draw;

// Parts draw one step above the body, so that rings and faces are not hidden by it.
constexpr int kBodyOrder = 31;
constexpr int kPartOrder = 32;

std::string Picture(int variant) {
    return "Pucks/puck-" + std::to_string(variant);
}

// Hangs a picture on the skin as a child of its own, so that it can turn, scale or vanish apart
// from the rest. The scale applies to x and y; z stays 1.
GameObject* Part(GameObject& skin, const char* name, const std::string& picture, int order,
                 float scale = 1.0f) {
    GameObject* part = skin.CreateChild(name);
    Draw(*part, Art(picture), order);
    part->transform().SetLocalScale({scale, scale, 1.0f});
    return part;
}

// The puck's halo goes with the picture that carries its body, in the variant's own colour.
GameObject* Body(GameObject& skin, int variant) {
    Draw(skin, Art(Picture(variant)), kBodyOrder);
    kit::Glow(skin, PuckArt::RimColor(variant), 1.4f, 16);
    return &skin;
}

// Puts the body on a child instead of on the skin itself. Hiding or scaling that child then leaves
// the skin, and the behaviour component on it, untouched.
GameObject* BodyPart(GameObject& skin, const char* name, int variant) {
    return Body(*skin.CreateChild(name), variant);
}

// A puff that waits for its variant to play it.
void Smoke(GameObject& skin, Color color) {
    GameObject* smoke = skin.CreateChild("smoke");
    engine::ParticleSystem* ps =
        kit::Burst(*smoke, color, Color{1, 1, 1, 0}, 22, 1.4f, 0.28f, 0.8f);
    // Playing on awake is off so that showing the skin does not set off the puff. With no stop
    // action the object stays when the puff ends and can be played again.
    ps->main.playOnAwake = false;
    ps->main.stopAction = engine::ParticleSystemStopAction::None;
    ps->shape.radius = 0.3f;
}

void Voice(GameObject& skin, const char* clip) {
    auto* source = skin.AddComponent<engine::AudioSource>();
    // Names are relative to the Audio folder, so "bombSfx" loads "Audio/bombSfx".
    source->SetClip(engine::Resources::Load<engine::AudioClip>(std::string("Audio/") + clip));
    source->SetPlayOnAwake(false);
}

// The polygon variants carry their outline, kept out of the simulation until the puck takes it.
void Outline(GameObject& skin, int variant, float radius) {
    auto* outline = skin.AddComponent<engine::PolygonCollider2D>();
    std::vector<engine::Vector2> points = PuckArt::Outline(variant);
    // The outline is scaled by the puck's radius: with a radius of 0.5, the point (1, 0) becomes
    // (0.5, 0). The points are a local copy, so the art's own outline keeps its size.
    for (engine::Vector2& p : points) p = p * radius;
    outline->SetPoints(std::move(points));
    outline->SetEnabled(false);
}

// Adds what variant v needs and returns its behaviour component, which is not yet given its tuning
// row. In each case the child objects, outline and voice come before the behaviour, so a behaviour
// that looks for them while being added finds them. Keep that order in new cases.
PuckVariant* Behaviour(engine::Scene& scene, GameObject& skin, int v, const MatchTuning& tuning,
                       const PuckVariantTuning& row) {
    switch (v) {
        case 0:
            return skin.AddComponent<puck_0>();
        case 1:
            return skin.AddComponent<puck_1>();
        case 2:
            // The caller has already drawn this picture on the skin, so variant 2 carries it
            // twice: on the skin and on this child.
            BodyPart(skin, "Outer", 2);
            return skin.AddComponent<puck_2>();
        case 3:
            Part(skin, "Ring", PuckArt::RingPath(3), kPartOrder);
            // The same ring picture again at 0.55 of the size, which leaves it inside the first.
            Part(skin, "Inner", PuckArt::RingPath(3), kPartOrder, 0.55f);
            return skin.AddComponent<puck_3>();
        case 4:
            Part(skin, "Outer", PuckArt::RingPath(4), kPartOrder);
            return skin.AddComponent<puck_4>();
        case 5:  // smoke, then the two pictures that vanish
            Smoke(skin, Color{0.75f, 0.7f, 1.0f, 0.55f});
            BodyPart(skin, "Body", 5);
            Part(skin, "Outer", PuckArt::RingPath(5), kPartOrder);
            return skin.AddComponent<puck_5>();
        case 6:
            Part(skin, "Outer", PuckArt::RingPath(6), kPartOrder);
            Smoke(skin, Color{0.7f, 0.7f, 0.75f, 0.8f});
            return skin.AddComponent<puck_6>();
        case 7: {
            Smoke(skin, Color{1.0f, 0.35f, 0.1f, 1.0f});
            GameObject* body = BodyPart(skin, "Body", 7);
            // Both faces are children of the body, so they move and vanish with it. The angry one
            // has the higher order and starts inactive.
            Part(*body, "NormalFace", PuckArt::FacePath(false), kPartOrder);
            Part(*body, "AngryFace", PuckArt::FacePath(true), kPartOrder + 1)->SetActive(false);
            return skin.AddComponent<puck_7>();
        }
        case 8:
            return skin.AddComponent<puck_8>();
        case 9: {
            auto* magnet = skin.AddComponent<puck_9>();
            // Force and reach come from the table row. They are set after AddComponent, so they
            // are not there yet while the component is being added.
            magnet->magneticForce = row.force;
            magnet->attractionDistance = row.reach;
            return magnet;
        }
        case 10:
            Outline(skin, v, tuning.puck.radius);
            return skin.AddComponent<Puck_10>();
        case 11: {
            Outline(skin, v, tuning.puck.radius);
            auto* arrow = skin.AddComponent<Puck_11>();
            arrow->forceMagnitude = row.force;
            return arrow;
        }
        case 12:
            Outline(skin, v, tuning.puck.radius);
            return skin.AddComponent<puck_12>();
        case 13: {
            Voice(skin, "bombSfx");
            auto* bomb = skin.AddComponent<puck_13>();
            // The explosion is a scene template rather than a child of the skin, so switching the
            // skin off does not switch it off too.
            bomb->boom = kit::EffectTemplate(scene, "PuckBoom", Color{1.0f, 0.55f, 0.1f, 1.0f},
                                             Color{1.0f, 0.15f, 0.05f, 1.0f}, 40, 7.0f, 0.5f, 0.5f);
            return bomb;
        }
        // Takes 14 and any higher number: a table of 16 rows would give rows 14 and 15 the same
        // behaviour. It also means the function returns a component for whatever row it is given.
        default: {
            Outline(skin, v, tuning.puck.radius);
            Voice(skin, "thunderSfx");
            auto* flash = skin.AddComponent<puck_14>();
            flash->flashBang =
                kit::EffectTemplate(scene, "PuckFlashBang", Color::white(),
                                    Color{0.7f, 0.9f, 1.0f, 1.0f}, 50, 9.0f, 0.7f, 0.35f);
            return flash;
        }
    }
}

}  // namespace

// Hangs the collection under the given puck and returns it, so that the caller can pass it on. An
// empty table gives a collection with no skins.
GameObject* BuildPuckVariants(engine::Scene& scene, GameObject& puck, const MatchTuning& tuning) {
    const PuckVariantTable table = PuckVariantTable::Load();
    GameObject* collection = puck.CreateChild("PuckCollection");
    collection->AddComponent<PuckSkinCover>();
    for (int v = 0; v < table.count(); ++v) {
        GameObject* skin = collection->CreateChild("Skin " + std::to_string(v));
        // The ghost and the face show their body through a child of their own.
        if (v != 5 && v != 7) Body(*skin, v);
        // The row is assigned once the component exists, so a behaviour must not read its tuning
        // while it is being added.
        Behaviour(scene, *skin, v, tuning, table.Get(v))->tuning = table.Get(v);
        // Free play and levels show the chosen skin; a cup puck keeps its plain picture.
        skin->SetActive(v == 0 && GameValues.gameMode != 1);
    }
    return collection;
}

}  // namespace game
