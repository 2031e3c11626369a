/*
 * Emits, moves and draws particles kept in one vector. Update passes the frame's time to Simulate,
 * which first ages and removes the living particles, then runs the emission clock through
 * EmitSpan; that turns bursts and rate into Emit calls, and EmitOne picks the starting values.
 * Positions are in world or local coordinates according to the simulation space, and ToWorld hides
 * the difference from drawing and bounds. Emission can end while particles live on, so the stop
 * action waits until the last one has gone.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextureFactory.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kGravity = 9.81f;
// Shorter durations are raised to this wherever the clock is used, so dividing by the duration is
// always possible and a looping cycle always takes some time.
constexpr double kMinDuration = 0.05;

// Rotation by Euler degrees applied z first, then x, then y (the familiar engine's order).
Vector3 Rotate(Vector3 euler, Vector3 v) {
    const float z = euler.z * kDegToRad;
    const float x = euler.x * kDegToRad;
    const float y = euler.y * kDegToRad;
    v = {v.x * std::cos(z) - v.y * std::sin(z), v.x * std::sin(z) + v.y * std::cos(z), v.z};
    v = {v.x, v.y * std::cos(x) - v.z * std::sin(x), v.y * std::sin(x) + v.z * std::cos(x)};
    return {v.x * std::cos(y) + v.z * std::sin(y), v.y, -v.x * std::sin(y) + v.z * std::cos(y)};
}

// Undoes Rotate by turning through the negated angles in the reverse order: y, then x, then z.
// Keeping Rotate's order would not cancel it once more than one angle is set.
Vector3 Unrotate(Vector3 euler, Vector3 v) {
    const float z = -euler.z * kDegToRad;
    const float x = -euler.x * kDegToRad;
    const float y = -euler.y * kDegToRad;
    v = {v.x * std::cos(y) + v.z * std::sin(y), v.y, -v.x * std::sin(y) + v.z * std::cos(y)};
    v = {v.x, v.y * std::cos(x) - v.z * std::sin(x), v.y * std::sin(x) + v.z * std::cos(x)};
    return {v.x * std::cos(z) - v.y * std::sin(z), v.x * std::sin(z) + v.y * std::cos(z), v.z};
}

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

ParticleSystem::ParticleSystem() {
    material.look = MaterialLook::AdditiveGlow;
}

void ParticleSystem::Play() {
    // A system still emitting ignores the call. One that has finished emitting but has particles
    // left restarts its clock and keeps them.
    if (playing_ && emitting_) return;
    time_ = 0.0;
    rateCarry_ = 0.0;
    playing_ = true;
    emitting_ = true;
    stopActionPending_ = true;
    if (cameraShake.enabled && globalCameraShake)
        CameraShake::Shake(cameraShake.strength, cameraShake.duration);
}

// Simulate doesn't look at playing_, so particles that aren't cleared go on moving until they
// expire. A pending stop action also stays armed and runs once the system is empty.
void ParticleSystem::Stop(bool clearParticles) {
    playing_ = false;
    emitting_ = false;
    if (clearParticles) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    playing_ = false;
    emitting_ = false;
    // Disarmed so that switching the component off doesn't leave an action to run later.
    stopActionPending_ = false;
    particles_.clear();
}

void ParticleSystem::Update() {
    Simulate(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    const float dt = seconds;

    // Gravity pulls down the table in world space, whatever the simulation space.
    Vector3 gravity{0.0f, -kGravity * main.gravityModifier, 0.0f};
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local &&
        main.gravityModifier != 0.0f) {
        // Local velocities are turned and scaled when drawn, so gravity gets the opposite
        // treatment here. At a scale of 2, 9.81 becomes 4.905 locally and shows as 9.81 in the
        // world. An axis with zero scale gets no gravity, which avoids dividing by zero.
        const Vector3 scale = transform().lossyScale();
        gravity = Unrotate(transform().eulerAngles(), gravity);
        gravity = {scale.x != 0.0f ? gravity.x / scale.x : 0.0f,
                   scale.y != 0.0f ? gravity.y / scale.y : 0.0f,
                   scale.z != 0.0f ? gravity.z / scale.z : 0.0f};
    }
    for (Particle& p : particles_) {
        p.age += dt;
        // The velocity changes before the position uses it: from rest with a step of 0.1 and
        // normal gravity, a particle reaches -0.981 and falls 0.0981 in that same step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission starts, which frees their places under maxParticles.
    // New ones are added after the movement loop, so they begin at age 0 on their starting
    // position.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    const double duration = std::max(static_cast<double>(main.duration), kMinDuration);
    double remaining = seconds;
    int guard = 0;
    // The step is cut at the end of each cycle so bursts on both sides are seen. With a duration
    // of 1, a clock at 0.9 and a step of 0.3, the spans are 0.9 to 1.0 and, when looping, 0 to
    // 0.2. The guard caps the work of one huge step at 1000 spans.
    while (emitting_ && remaining > 0.0 && guard++ < 1000) {
        const double end = time_ + remaining;
        if (end < duration) {
            EmitSpan(time_, end);
            time_ = end;
            remaining = 0.0;
        } else {
            EmitSpan(time_, duration);
            remaining = end - duration;
            if (main.loop) {
                time_ = 0.0;
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
    }

    // A looping system never gets here on its own, as emitting_ stays true until Stop.
    if (!emitting_ && particles_.empty()) {
        playing_ = false;
        if (stopActionPending_) {
            // Cleared before the action runs, so each Play leads to one action at most.
            stopActionPending_ = false;
            switch (main.stopAction) {
                case ParticleSystemStopAction::Destroy:
                    engine::Destroy(&gameObject());
                    break;
                case ParticleSystemStopAction::Disable:
                    gameObject().SetActive(false);
                    break;
                case ParticleSystemStopAction::None:
                    break;
            }
        }
    }
}

void ParticleSystem::EmitSpan(double from, double to) {
    if (!emission.enabled || to <= from) return;
    const double duration = std::max(static_cast<double>(main.duration), kMinDuration);
    const float t = static_cast<float>(from / duration);
    for (const Burst& burst : emission.bursts) {
        const int cycles = std::max(1, burst.cycleCount);
        for (int k = 0; k < cycles; ++k) {
            // A burst at 0.2 with 3 cycles and an interval of 0.3 fires at 0.2, 0.5 and 0.8; an
            // interval of 0 fires all three together.
            const double at =
                burst.time + k * static_cast<double>(std::max(burst.repeatInterval, 0.0f));
            // Including the start but not the end keeps a burst on the border of two spans from
            // firing twice. It also means that a burst timed exactly at the duration doesn't fire.
            if (at >= from && at < to) Emit(burst.count);
        }
    }
    // The rate is read once, at the start of the span, and the fraction is carried over: 25 per
    // second in steps of 0.1 s adds 2.5, so one step emits 2 and the next 3.
    rateCarry_ += std::max(0.0f, emission.rateOverTime.Evaluate(t, Random::value())) * (to - from);
    // A hair of tolerance so 10 per second over 60 frames of 1/60 s makes 10, not 9.
    const int count = static_cast<int>(std::floor(rateCarry_ + 1e-6));
    rateCarry_ -= count;
    Emit(count);
}

void ParticleSystem::EmitOne() {
    // Particles over the limit are dropped, not saved for later, since the carry has already been
    // reduced.
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    const double duration = std::max(static_cast<double>(main.duration), kMinDuration);
    // The clock still stands at the start of the span being emitted, so particles of one span
    // share the same t.
    const float t = static_cast<float>(std::min(time_ / duration, 1.0));
    Particle p;
    // Each setting makes its own random draw, so a long life doesn't imply a high speed or a large
    // size.
    p.lifetime = main.startLifetime.Evaluate(t, Random::value());
    if (p.lifetime <= 0.0f) return;
    const float speed = main.startSpeed.Evaluate(t, Random::value());
    p.startSize = main.startSize.Evaluate(t, Random::value());
    p.startColor = main.startColor.Evaluate(t, Random::value());

    Vector3 position;
    Vector3 direction{0.0f, 0.0f, 1.0f};
    if (shape.enabled) {
        const float thickness = std::clamp(shape.radiusThickness, 0.0f, 1.0f);
        // This is the square of the inner radius as a fraction of the outer. A thickness of 0.5
        // gives 0.25, so f runs from 0.5 to 1; a thickness of 0 puts everything on the rim and 1
        // fills the disc.
        const float inner = (1.0f - thickness) * (1.0f - thickness);
        // Uniform over the ring's area.
        const float f = std::sqrt(inner + (1.0f - inner) * Random::value());
        const float a = Random::Range(0.0f, std::clamp(shape.arc, 0.0f, 360.0f)) * kDegToRad;
        const Vector3 radial{std::cos(a), std::sin(a), 0.0f};
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Circle:
                position = radial * (shape.radius * f);
                direction = radial;
                break;
            case ParticleSystemShapeType::Cone: {
                position = radial * (shape.radius * f);
                // The lean grows with the distance from the axis: at an angle of 30, a particle in
                // the centre goes straight along z and one halfway out leans by 15 degrees.
                const float tilt = std::clamp(shape.angle, 0.0f, 90.0f) * kDegToRad * f;
                direction = radial * std::sin(tilt) + Vector3{0.0f, 0.0f, std::cos(tilt)};
                break;
            }
            case ParticleSystemShapeType::Box:
                position = {Random::Range(-0.5f, 0.5f) * shape.scale.x,
                            Random::Range(-0.5f, 0.5f) * shape.scale.y,
                            Random::Range(-0.5f, 0.5f) * shape.scale.z};
                break;
        }
    }
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = ToWorldFromLocal(position);
        // The direction is rotated but not scaled, so the speed stays in world units per second
        // whatever the object's scale.
        p.velocity = Rotate(transform().eulerAngles(), direction) * speed;
    } else {
        // Local particles keep the shape's coordinates; drawing applies the transform.
        p.position = position;
        p.velocity = direction * speed;
    }
    particles_.push_back(p);
}

Vector3 ParticleSystem::ToWorld(Vector3 position) const {
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) return position;
    return ToWorldFromLocal(position);
}

Vector3 ParticleSystem::ToWorldFromLocal(Vector3 position) const {
    const Vector3 scale = transform().lossyScale();
    // Scale comes before rotation so that it acts along the object's own axes; the translation
    // comes last.
    const Vector3 scaled{position.x * scale.x, position.y * scale.y, position.z * scale.z};
    return transform().position() + Rotate(transform().eulerAngles(), scaled);
}

float ParticleSystem::SizeScale() const {
    const Vector3 scale = transform().lossyScale();
    // The mean of both axes keeps particles square under uneven scale: 2 and 1 give 1.5. The
    // absolute values let a mirrored object keep a positive size.
    return 0.5f * (std::abs(scale.x) + std::abs(scale.y));
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return Renderer::bounds();
    const float scale = SizeScale();
    // The limits start inside out, so the first particle replaces all of them.
    Vector2 lo{1e30f, 1e30f};
    Vector2 hi{-1e30f, -1e30f};
    for (const Particle& p : particles_) {
        const Vector2 at = ToWorld(p.position);
        const float half = 0.5f * p.startSize * scale;
        lo = {std::min(lo.x, at.x - half), std::min(lo.y, at.y - half)};
        hi = {std::max(hi.x, at.x + half), std::max(hi.y, at.y + half)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void ParticleSystem::Render() {
    const Camera* camera = Camera::main();
    if (camera == nullptr || particles_.empty()) return;
    // The material's image wins over the component's texture, and the default particle is the last
    // resort.
    std::shared_ptr<Texture> image = material.mainTexture();
    if (!image) image = texture;
    if (!image) image = TextureFactory::DefaultParticle();
    const float scale = SizeScale();
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
    vertices.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        const float life = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
        float size = p.startSize * scale;
        if (sizeOverLifetime.enabled) size *= sizeOverLifetime.size.Evaluate(life);
        Color color = p.startColor;
        if (colorOverLifetime.enabled) color = Mul(color, colorOverLifetime.color.Evaluate(life));
        const float half = 0.5f * Graphics::WorldToTargetLength(*camera, size);
        // Specks and fully transparent particles are left out, which spares the fill work.
        if (half <= 0.05f || color.a <= 0.0f) continue;
        const Vector2 c = Graphics::WorldToTarget(*camera, ToWorld(p.position));
        // Skipped particles add no vertices, so the base comes from the vertex count and not the
        // particle's index. The third quad drawn starts at 8 and uses 8, 9, 10, 8, 10, 11.
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({{c.x - half, c.y - half}, color, {0.0f, 0.0f}});
        vertices.push_back({{c.x + half, c.y - half}, color, {1.0f, 0.0f}});
        vertices.push_back({{c.x + half, c.y + half}, color, {1.0f, 1.0f}});
        vertices.push_back({{c.x - half, c.y + half}, color, {0.0f, 1.0f}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    material.DrawGeometry(image.get(), vertices, indices);
}

}  // namespace engine
