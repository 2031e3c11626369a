/*
 * Builds a self-running demo scene: a puck rallies between two patrolling paddles on a neon table,
 * with particles, text in several scripts and two working controls. The builder creates the
 * objects in code and links them through references. After that the components do the work:
 * physics contacts set off the sparks, fixed steps move the paddles, and the button and slider
 * call the controller's operations by name. In a headless run the controller also feeds pointer
 * events into the input system at fixed frames, so the controls react without a user. Gravity and
 * bloom are set through static calls rather than on the scene's own objects.
 */
#include "app/Showcase.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteGlow.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace app {
namespace {

using namespace engine;

constexpr Color kCyan{0.15f, 0.95f, 1.0f, 1.0f};
constexpr Color kMagenta{1.0f, 0.2f, 0.85f, 1.0f};
constexpr Color kLime{0.55f, 1.0f, 0.3f, 1.0f};
constexpr Color kAmber{1.0f, 0.7f, 0.15f, 1.0f};
constexpr float kHalfWidth = 3.4f;  // the table inside the edge loop
constexpr float kHalfHeight = 5.2f;
// The table sits a little below the origin: it runs from y = -0.6 - 5.2 = -5.8 up to -0.6 + 5.2 =
// 4.6.
constexpr float kTableCentreY = -0.6f;

// Sparks where the puck hits anything, tinted by what it hit.
class PuckSparks : public Component, public ContactListener2D {
public:
    Ref<ParticleSystem> sparks;
    void OnCollisionEnter2D(const Collision2D& collision) override {
        ParticleSystem* ps = sparks.get();
        // Without a contact point there is no place to put the sparks, so such a collision is
        // skipped.
        if (ps == nullptr || collision.contacts.empty()) return;
        // One particle system serves every hit: it is moved to the contact first and then emits.
        // Its particles are simulated in world space, so sparks from an earlier hit stay where
        // they were when it moves on.
        ps->transform().SetPosition(collision.contacts.front().point);
        ps->Emit(24);
    }
};

// Moves a kinematic paddle back and forth so the rally never stops.
class Patrol : public Component {
public:
    // Offset in radians within the sine, so that two paddles need not swing in step.
    float phase = 0.0f;
    float y = 0.0f;
    // x swings between -2.4 and 2.4, with a period of 2π / 1.7, about 3.7 seconds. With a paddle
    // radius of 0.65 the rim reaches 3.05, which stays inside the wall at 3.4. The position is
    // computed from the fixed clock instead of being added up, so it cannot drift.
    void FixedUpdate() override {
        if (auto* body = gameObject().GetComponent<Rigidbody2D>()) {
            body->MovePosition({2.4f * std::sin(Time::fixedTime() * 1.7f + phase), y});
        }
    }
};

// The screen's operations, and a little scripted play for headless runs so the picture shows
// the controls reacting through the real input path.
class ShowcaseController : public Component {
public:
    // The names given here are the ones BuildShowcase passes as strings when it wires the button
    // and the slider. Renaming one means changing both places.
    ShowcaseController() {
        DefineOperation("Boost", &ShowcaseController::Boost);
        DefineOperation("SetBloom", &ShowcaseController::SetBloom);
    }
    // The references below are filled in by BuildShowcase after the component exists, so each use
    // checks for null first.
    Ref<Rigidbody2D> puck;
    Ref<Text> boostLabel;
    Ref<Text> bloomLabel;
    Ref<RectTransform> button;
    Ref<RectTransform> slider;
    int boosts = 0;

    // Keeps the puck's direction and sets its speed to 14, so repeated presses do not add up. From
    // the starting velocity (5.5, 8), whose length is about 9.7, it becomes roughly (7.9, 11.5).
    void Boost() {
        ++boosts;
        if (Rigidbody2D* body = puck.get())
            body->SetVelocity(body->velocity().normalized() * 14.0f);
        if (Text* label = boostLabel.get()) label->text = "BOOST x" + std::to_string(boosts);
    }
    void SetBloom(float value) {
        RenderSystem::SetBloomIntensity(value);
        if (Text* label = bloomLabel.get()) {
            // Rounded rather than cut off: 0.678 shows as 68%, where a plain cast would give 67%.
            label->text =
                "BLOOM " + std::to_string(static_cast<int>(std::lround(value * 100))) + "%";
        }
    }

    // Plays a fixed script by frame number: taps on the button at frames 20 and 40, a press on the
    // slider at 60, a drag from 61 and the release at 80. With a real window it does nothing and
    // leaves the controls to the user.
    void Update() override {
        if (!Application::isHeadless()) return;
        const int frame = Time::frameCount();
        if (RectTransform* b = button.get(); b != nullptr && (frame == 20 || frame == 40))
            Tap(b->worldRect().center());
        if (RectTransform* s = slider.get(); s != nullptr && frame == 60) {
            const Rect r = s->worldRect();
            // The drag needs this press first. It lands a tenth of the way along the slider, the
            // same point from which the moves below start.
            Input::PushMouse(TouchPhase::Began, {r.x + r.width * 0.1f, r.center().y});
        }
        if (RectTransform* s = slider.get(); s != nullptr && frame > 60 && frame <= 80) {
            const Rect r = s->worldRect();
            // Runs evenly from 0.1 to 0.85 of the slider's width: frame 70 gives 0.1 + 0.75 * 10 /
            // 20 = 0.475, and frame 80 gives 0.85.
            const float t = 0.1f + 0.75f * static_cast<float>(frame - 60) / 20.0f;
            // The last step is sent as Ended instead of Moved, so the pointer is not left pressed
            // when the script is over.
            Input::PushMouse(frame == 80 ? TouchPhase::Ended : TouchPhase::Moved,
                             {r.x + r.width * t, r.center().y});
        }
    }

private:
    // The release follows 0.05 seconds after the press instead of in the same call. The lambda
    // copies the position because it runs after this function has returned.
    void Tap(Vector2 at) {
        Input::PushMouse(TouchPhase::Began, at);
        Invoke([at] { Input::PushMouse(TouchPhase::Ended, at); }, 0.05f);
    }
};

// Dividing pixels by units gives the pixels per world unit, so the disc is units wide whatever its
// resolution: 128 pixels at 0.8 units is 160 pixels per unit. The puck's collider radius of 0.4 is
// half that width.
std::shared_ptr<Sprite> Disc(int pixels, float units, const std::string& name) {
    return Sprite::Create(TextureFactory::Circle(pixels), static_cast<float>(pixels) / units, name);
}

// Scaled like Disc. The paddles' 1.3 units match their collider radius of 0.65, so a change to one
// needs the other.
std::shared_ptr<Sprite> RingSprite(int pixels, int thickness, float units,
                                   const std::string& name) {
    return Sprite::Create(TextureFactory::Ring(pixels, thickness),
                          static_cast<float>(pixels) / units, name);
}

// Creates a sprite with a glow of the same colour. The order sets the layering in this scene:
// lines at 1 and 2, embers at 3, paddles at 5, knobs at 6, the puck at 7 and sparks at 8.
GameObject* GlowSprite(Scene& scene, const std::string& name, std::shared_ptr<Sprite> sprite,
                       Color color, Vector3 position, int order) {
    GameObject* o = scene.CreateGameObject(name);
    o->transform().SetPosition(position);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->color = color;
    r->sortingOrder = order;
    auto* glow = o->AddComponent<SpriteGlow>();
    glow->glowColor = color;
    glow->glowBrightness = 1.3f;
    glow->outlineWidth = 14;
    return o;
}

// Draws a line as two additive layers and returns the narrow upper one; the halo is reachable only
// as its child. With loop set, the renderer joins the last point to the first, so callers must not
// repeat the first point.
LineRenderer* NeonLine(Scene& scene, const std::string& name, std::vector<Vector3> points,
                       Color color, float width, bool loop) {
    GameObject* o = scene.CreateGameObject(name);
    auto* core = o->AddComponent<LineRenderer>();
    // This has to be a copy, because the halo takes the same points by move further down.
    core->positions = points;
    core->startColor = core->endColor = color;
    core->startWidth = core->endWidth = width;
    core->loop = loop;
    core->additive = true;
    core->numCornerVertices = 4;
    core->numCapVertices = 6;
    core->sortingOrder = 2;
    // A wide, faint copy underneath reads as the tube's light on the table.
    GameObject* halo = o->CreateChild(name + " Halo");
    auto* soft = halo->AddComponent<LineRenderer>();
    soft->positions = std::move(points);
    // The halo keeps the colour but replaces its alpha with 0.22. At five times the width, the
    // frame's 0.12 line gets a halo of 0.6.
    soft->startColor = soft->endColor = Color{color.r, color.g, color.b, 0.22f};
    soft->startWidth = soft->endWidth = width * 5.0f;
    soft->loop = loop;
    soft->additive = true;
    soft->numCornerVertices = 4;
    soft->numCapVertices = 6;
    soft->sortingOrder = 1;
    return core;
}

// Clockwise, as Box2D's one-sided loops want; our edges are two-sided, so it holds either way.
std::vector<Vector2> TableLoop() {
    const float l = -kHalfWidth;
    const float r = kHalfWidth;
    const float b = kTableCentreY - kHalfHeight;
    const float t = kTableCentreY + kHalfHeight;
    // Five points for four corners: the first is repeated at the end because the edge collider
    // takes an open chain and would otherwise lack its bottom side.
    return {{l, b}, {l, t}, {r, t}, {r, b}, {l, b}};
}

// Builds the whole scene in one pass. The order matters where later parts use earlier ones: the
// walls and puck come before their shared material, the puck before its sparks, and the controller
// before the controls that call it.
void BuildShowcase(Scene& scene) {
    RenderSystem::SetBloomEnabled(true);
    RenderSystem::SetBloomIntensity(0.6f);
    // The table is seen from above, so nothing may pull the puck towards the bottom of the screen.
    Physics2D::SetGravity({0.0f, 0.0f});

    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 8.6f;
    camera->backgroundColor = {0.02f, 0.01f, 0.07f, 1.0f};

    // The table: a neon frame, the centre line and circle, goal mouths.
    const auto loop = TableLoop();
    std::vector<Vector3> frame;
    // Leaves out the repeated last corner, since NeonLine closes the frame itself. The collider
    // below gets all five points.
    for (size_t i = 0; i + 1 < loop.size(); ++i) frame.emplace_back(loop[i].x, loop[i].y, 0.0f);
    NeonLine(scene, "Frame", frame, kCyan, 0.12f, true);
    NeonLine(scene, "Centre Line",
             {{-kHalfWidth, kTableCentreY, 0}, {kHalfWidth, kTableCentreY, 0}}, kMagenta, 0.06f,
             false);
    std::vector<Vector3> circle;
    for (int i = 0; i < 48; ++i) {
        // 48 points stand 7.5 degrees apart. Point 12 is a quarter turn, at x = 0 and y = -0.6 +
        // 1.3 = 0.7. The loop stops short of the full turn because that point would be the first
        // one again.
        const float a = static_cast<float>(i) / 48.0f * 6.2831853f;
        circle.emplace_back(1.3f * std::cos(a), kTableCentreY + 1.3f * std::sin(a), 0.0f);
    }
    NeonLine(scene, "Centre Circle", circle, kMagenta, 0.06f, true);
    const float goalTop = kTableCentreY + kHalfHeight;
    const float goalBottom = kTableCentreY - kHalfHeight;
    // The goal mouths are only drawn. The border collider runs unbroken behind them, so the puck
    // bounces off there as it does elsewhere and the rally goes on.
    NeonLine(scene, "Goal Top", {{-1.4f, goalTop, 0}, {1.4f, goalTop, 0}}, kAmber, 0.2f, false);
    NeonLine(scene, "Goal Bottom", {{-1.4f, goalBottom, 0}, {1.4f, goalBottom, 0}}, kLime, 0.2f,
             false);

    GameObject* walls = scene.CreateGameObject("Border");
    walls->AddComponent<EdgeCollider2D>()->SetPoints(loop);

    // Paddles patrol their halves; the puck bounces between them.
    const PhysicsMaterial2D bouncy{0.0f, 1.0f};
    // Side 0 is the lower paddle at y = -0.6 - 3.6 = -4.2, side 1 the upper one at y = 3.0.
    for (int side = 0; side < 2; ++side) {
        const bool top = side == 1;
        const Color color = top ? kCyan : Color{1.0f, 0.25f, 0.3f, 1.0f};
        GameObject* paddle =
            GlowSprite(scene, top ? "PlayerBlue" : "PlayerRed", RingSprite(256, 40, 1.3f, "paddle"),
                       color, {0.0f, kTableCentreY + (top ? 3.6f : -3.6f), 0.0f}, 5);
        // The knob is placed at the paddle's centre and then made its child, so it travels along
        // without a body or collider of its own.
        GlowSprite(scene, "Knob", Disc(128, 0.55f, "knob"), color, paddle->transform().position(),
                   6)
            ->transform()
            .SetParent(&paddle->transform());
        auto* body = paddle->AddComponent<Rigidbody2D>();
        // A kinematic body goes where Patrol puts it and is not knocked away by the puck.
        body->SetBodyType(RigidbodyType2D::Kinematic);
        paddle->AddComponent<CircleCollider2D>()->SetRadius(0.65f);
        auto* patrol = paddle->AddComponent<Patrol>();
        // Taken from where the paddle was placed, so the first MovePosition changes only x. A y
        // left at zero would send both paddles to the same row.
        patrol->y = paddle->transform().position().y;
        patrol->phase = top ? 1.3f : 0.0f;
    }

    GameObject* puck = GlowSprite(scene, "Puck", Disc(128, 0.8f, "puck"), kMagenta,
                                  {0.3f, kTableCentreY, 0.0f}, 7);
    auto* body = puck->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0.0f);
    // The border is made of edges without thickness, so a fast puck tested only at the end of each
    // step could pass through one.
    body->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
    body->SetVelocity({5.5f, 8.0f});
    auto* collider = puck->AddComponent<CircleCollider2D>();
    collider->SetRadius(0.4f);
    // The puck and the walls share one material of zero friction and full bounce, so the puck
    // keeps its pace off the border. The paddles are given none.
    collider->SetSharedMaterial(bouncy);
    walls->GetComponent<EdgeCollider2D>()->SetSharedMaterial(bouncy);

    // Particles: a slow fountain of embers at the centre and sparks on every hit.
    GameObject* embers = scene.CreateGameObject("Embers");
    embers->transform().SetPosition({0.0f, kTableCentreY, 0.0f});
    auto* fountain = embers->AddComponent<ParticleSystem>();
    fountain->main.duration = 2.0f;
    fountain->main.startLifetime = MinMaxCurve{1.6f};
    fountain->main.startSpeed.mode = MinMaxCurve::Mode::TwoConstants;
    fountain->main.startSpeed.constantMin = 0.6f;
    fountain->main.startSpeed.constantMax = 2.4f;
    fountain->main.startSize.mode = MinMaxCurve::Mode::TwoConstants;
    fountain->main.startSize.constantMin = 0.12f;
    fountain->main.startSize.constantMax = 0.36f;
    fountain->main.startColor.mode = MinMaxGradient::Mode::TwoColors;
    fountain->main.startColor.colorMin = kMagenta;
    fountain->main.startColor.colorMax = kCyan;
    // 30 particles a second, each living 1.6 seconds, keep about 48 embers in the air besides the
    // bursts.
    fountain->emission.rateOverTime = MinMaxCurve{30.0f};
    fountain->emission.bursts.push_back({});
    // Adds a burst with default settings and then changes only its count.
    fountain->emission.bursts.back().count = 80;
    fountain->shape.shapeType = ParticleSystemShapeType::Circle;
    fountain->shape.radius = 0.4f;
    fountain->colorOverLifetime.enabled = true;
    fountain->sizeOverLifetime.enabled = true;
    fountain->sortingOrder = 3;

    GameObject* sparkObject = scene.CreateGameObject("Sparks");
    auto* sparks = sparkObject->AddComponent<ParticleSystem>();
    // Together with loop off and a rate of zero, this keeps the system silent until PuckSparks
    // calls Emit.
    sparks->main.playOnAwake = false;
    sparks->main.loop = false;
    sparks->main.startLifetime = MinMaxCurve{0.45f};
    sparks->main.startSpeed.mode = MinMaxCurve::Mode::TwoConstants;
    sparks->main.startSpeed.constantMin = 2.0f;
    sparks->main.startSpeed.constantMax = 7.0f;
    sparks->main.startSize = MinMaxCurve{0.16f};
    sparks->main.startColor = MinMaxGradient{kAmber};
    // Needed because the emitter jumps from hit to hit; in local space the sparks still flying
    // would jump with it.
    sparks->main.simulationSpace = ParticleSystemSimulationSpace::World;
    sparks->emission.rateOverTime = MinMaxCurve{0.0f};
    sparks->shape.shapeType = ParticleSystemShapeType::Circle;
    sparks->shape.radius = 0.05f;
    sparks->colorOverLifetime.enabled = true;
    sparks->sortingOrder = 8;
    puck->AddComponent<PuckSparks>()->sparks = sparks;

    // The interface: three scripts of text, a button and a slider that react.
    GameObject* canvasObject = UiBuilder::Canvas("Canvas");
    // The button and slider depend on this to receive pointer events, including those the
    // controller pushes itself.
    UiBuilder::EventSystem();
    auto* controller = scene.CreateGameObject("Showcase")->AddComponent<ShowcaseController>();
    controller->puck = body;

    // These anchor the interface to the middle of the top and bottom edges. Offsets from the top
    // are negative to go down, those from the bottom positive to go up.
    const Vector2 top{0.5f, 1.0f};
    const Vector2 bottom{0.5f, 0.0f};
    UiBuilder::Label(*canvasObject, "Title", "NEON HOCKEY", top, {0, -110}, 96, kCyan);
    UiBuilder::Label(*canvasObject, "Arabic", "هوكي النيون · العب الآن", top, {0, -215}, 54,
                     kMagenta, FontStyle::Normal, true);
    UiBuilder::Label(*canvasObject, "Hebrew", "הוקי ניאון · שחק עכשיו", top, {0, -290}, 54, kLime,
                     FontStyle::Normal, true);
    // Latin and Arabic words and both kinds of digits share one string, so the label has to order
    // runs of opposite direction within a line.
    UiBuilder::Label(*canvasObject, "Mixed", "Level 12 · المستوى ١٢ · GO!", top, {0, -360}, 44,
                     kAmber, FontStyle::Normal);

    Button* button =
        UiBuilder::Button(*canvasObject, "BoostButton", "BOOST", bottom, {-250, 190}, {420, 130},
                          Color{1.0f, 0.2f, 0.85f, 0.85f}, Color::white(), 52);
    button->onClick.AddOperation(controller, "Boost");
    // Relies on the button's text being its first child; Boost writes the press count into it.
    controller->boostLabel = button->transform().GetChild(0)->gameObject().GetComponent<Text>();
    controller->button = &RectTransform::Of(button->gameObject());

    // The starting value of 0.6 repeats the bloom intensity set at the top and the "BLOOM 60%"
    // label below. Change the three together, or the controls disagree with the picture until the
    // slider is first moved.
    Slider* slider =
        UiBuilder::Slider(*canvasObject, "BloomSlider", bottom, {250, 190}, {420, 44}, kCyan, 0.6f);
    slider->onValueChanged.AddValueOperation(controller, "SetBloom");
    controller->slider = &RectTransform::Of(slider->gameObject());
    controller->bloomLabel =
        UiBuilder::Label(*canvasObject, "BloomLabel", "BLOOM 60%", bottom, {250, 270}, 40, kCyan);
}

}  // namespace

// Passes the builder itself instead of calling it, so the scene manager can build the showcase
// with a Scene of its own. It has to run before kShowcaseScene is asked for.
void RegisterShowcase() {
    engine::SceneManager::Register(kShowcaseScene, "showcase", BuildShowcase);
}

}  // namespace app
