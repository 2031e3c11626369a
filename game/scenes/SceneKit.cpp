/*
 * Registers the generated assets and offers helpers that put sprites, glows, markers and particle
 * bursts on scene objects. Art looks sprites up in the resource registry, so EnsureGeneratedAssets
 * has to fill it first. LateArt either takes that direct path or leaves the image a picture still
 * being made. The layouts and the late-art switch are shared by the whole process.
 */
#include "game/scenes/SceneKit.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteGlow.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/arena/ArenaGeometry.h"
#include "game/arena/MapDataLibrary.h"
#include "game/art/ArtLibrary.h"
#include "game/art/SoundLibrary.h"
#include "game/screens/LatePicture.h"

namespace game::kit {

using engine::Color;
using engine::GameObject;
using engine::Sprite;

const MapDataLibrary& Layouts() {
    static const MapDataLibrary layouts = MapDataLibrary::Load();
    return layouts;
}

// The presence of one puck sprite stands for the whole set, so repeated calls return at once.
void EnsureGeneratedAssets() {
    // Registered once per process, and again after the registry was emptied.
    if (engine::Resources::Has("Pucks/puck-0")) return;
    ArtLibrary::RegisterAll();
    SoundLibrary::RegisterAll();
    // The table masks need each layout's outline and goal line; they are gathered in library
    // order, so a position in this list equals the layout's index.
    std::vector<TableOutline> outlines;
    for (int i = 0; i < Layouts().count(); ++i) {
        const MapData& layout = Layouts().Get(i);
        outlines.push_back({ArenaGeometry::Outline(layout, Layouts().barSprite()),
                            ArenaGeometry::GoalLineY(layout)});
    }
    ArtLibrary::RegisterTableMasks(outlines);
}

std::shared_ptr<Sprite> Art(const std::string& path) {
    return engine::Resources::Load<Sprite>(path);
}

namespace {

// Read by LateArt at each call, so a change affects later calls only; images already waiting keep
// their pending picture.
bool lateArtAllowed = true;

}  // namespace

void SetLateArtAllowed(bool allowed) {
    lateArtAllowed = allowed;
}

bool LateArtAllowed() {
    return lateArtAllowed;
}

void LateArt(engine::Image& image, const std::string& path) {
    if (!lateArtAllowed) {
        image.sprite = Art(path);
        return;
    }
    // Readiness is tested before anything is attached, so a picture already made needs no
    // LatePicture component.
    std::shared_ptr<PendingPicture> later = ArtLibrary::LoadLater(path);
    if (later->ready()) {
        image.sprite = later->Take();
        return;
    }
    // A clear pixel, not no sprite: an image without one is drawn as a plain box.
    static const std::shared_ptr<Sprite> blank =
        Sprite::Create(engine::Texture::Create(1, 1, "blank"), 100.0f, "blank");
    image.sprite = blank;
    // The component takes over the pending picture; `later` is moved from here and must not be
    // used afterwards.
    image.gameObject().AddComponent<LatePicture>()->picture = std::move(later);
}

engine::SpriteRenderer* Draw(GameObject& o, std::shared_ptr<Sprite> sprite, int order,
                             Color color) {
    auto* r = o.AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    r->color = color;
    return r;
}

void Glow(GameObject& o, Color color, float brightness, int width) {
    auto* glow = o.AddComponent<engine::SpriteGlow>();
    glow->glowColor = color;
    glow->glowBrightness = brightness;
    glow->outlineWidth = width;
}

GameObject* Marker(GameObject& parent, const std::string& name, engine::Vector3 local) {
    GameObject* o = parent.CreateChild(name);
    o->transform().SetLocalPosition(local);
    return o;
}

// The arguments for speed, size and life are upper limits, each paired with a lower one: speed 10
// gives 3 to 10, size 0.4 gives 0.2 to 0.4, and life 1 gives 0.5 to 1.
engine::ParticleSystem* Burst(GameObject& o, Color from, Color to, int count, float speed,
                              float size, float life) {
    auto* ps = o.AddComponent<engine::ParticleSystem>();
    // The system runs a little longer than its longest-lived particle: life 0.6 gives a duration
    // of 0.8.
    ps->main.duration = life + 0.2f;
    ps->main.loop = false;
    ps->main.startLifetime.mode = engine::MinMaxCurve::Mode::TwoConstants;
    ps->main.startLifetime.constantMin = life * 0.5f;
    ps->main.startLifetime.constantMax = life;
    ps->main.startSpeed.mode = engine::MinMaxCurve::Mode::TwoConstants;
    ps->main.startSpeed.constantMin = speed * 0.3f;
    ps->main.startSpeed.constantMax = speed;
    ps->main.startSize.mode = engine::MinMaxCurve::Mode::TwoConstants;
    ps->main.startSize.constantMin = size * 0.5f;
    ps->main.startSize.constantMax = size;
    ps->main.startColor.mode = engine::MinMaxGradient::Mode::TwoColors;
    ps->main.startColor.colorMin = from;
    ps->main.startColor.colorMax = to;
    // In world space, particles already emitted do not follow the object when it moves.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->main.stopAction = engine::ParticleSystemStopAction::Destroy;
    // With no steady emission, the particles come from the single burst added below, `count` of
    // them.
    ps->emission.rateOverTime = engine::MinMaxCurve{0.0f};
    ps->emission.bursts.push_back({});
    ps->emission.bursts.back().count = count;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps->shape.radius = 0.15f;
    ps->colorOverLifetime.enabled = true;
    ps->sizeOverLifetime.enabled = true;
    ps->sortingOrder = 40;
    return ps;
}

// Burst's stop action destroys the object that played it, so the effect is kept as a template to
// be copied for each use.
GameObject* EffectTemplate(engine::Scene& scene, const std::string& name, Color from, Color to,
                           int count, float speed, float size, float life, engine::Vector3 at) {
    GameObject* t = scene.CreateTemplate(name);
    t->transform().SetPosition(at);
    Burst(*t, from, to, count, speed, size, life);
    return t;
}

}  // namespace game::kit
