#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/MinMaxCurve.h"
#include "engine/render/MinMaxGradient.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ParticleSystemShapeType { Circle, Cone, Box };
enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopAction { None, Disable, Destroy };

// An emitter of short-lived glowing dots, simulated in Update (headless too) and drawn as
// camera-facing quads with the renderer's material: its "_MainTex", else `texture`, else a soft
// dot. Shapes are oriented by the transform's full Euler angles (z, then x, then y) and
// projected onto the table, so a cone aims along its local z axis as in the familiar model.
class ParticleSystem : public Renderer {
public:
    struct Burst {
        float time = 0.0f;
        int count = 30;
        int cycleCount = 1;
        float repeatInterval = 0.01f;
    };
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        bool playOnAwake = true;
        MinMaxCurve startLifetime{5.0f};
        MinMaxCurve startSpeed{5.0f};
        MinMaxCurve startSize{1.0f};  // a curve runs over the system's duration
        MinMaxGradient startColor;
        float gravityModifier = 0.0f;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        int maxParticles = 1000;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
        bool useUnscaledTime = false;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime{10.0f};  // a curve runs over the system's duration
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f;             // cone half-angle, degrees
        float radiusThickness = 1.0f;    // 1 emits from the whole area, 0 from the rim only
        float arc = 360.0f;              // degrees of the circle used
        Vector3 scale = Vector3::one();  // box size
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve size{1.0f, AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f)};
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        MinMaxGradient color{Gradient::Between(Color::white(), {1.0f, 1.0f, 1.0f, 0.0f})};
    };
    // A kick to the main camera's picture when the system starts playing.
    struct CameraShakeModule {
        bool enabled = false;
        float strength = 0.15f;  // world units
        float duration = 0.4f;   // seconds of real time
    };
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float startSize = 1.0f;
        Color startColor = Color::white();
        float lifetime = 1.0f;
        float age = 0.0f;
    };

    ParticleSystem();  // glows: the default material is additive

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    SizeOverLifetimeModule sizeOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;
    CameraShakeModule cameraShake;
    std::shared_ptr<Texture> texture;
    // The one switch for every system's camera shake; off until a screen turns it on.
    static inline bool globalCameraShake = false;

    // Starts from the beginning of the duration (a playing system goes on).
    void Play();
    // Stops emitting; live particles fade out unless cleared.
    void Stop(bool clearParticles = false);
    void Clear() { particles_.clear(); }
    // Emits at once, playing or not.
    void Emit(int count);
    // Advances the system; Update calls this with the frame time.
    void Simulate(float seconds);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return static_cast<float>(time_); }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    Bounds bounds() const override;
    void Render() override;

private:
    void EmitSpan(double from, double to);
    void EmitOne();
    Vector3 ToWorld(Vector3 position) const;  // from the simulation space
    Vector3 ToWorldFromLocal(Vector3 position) const;
    float SizeScale() const;

    std::vector<Particle> particles_;
    double time_ = 0.0;
    double rateCarry_ = 0.0;
    bool playing_ = false;
    bool emitting_ = false;
    bool stopActionPending_ = false;
};

}  // namespace engine
