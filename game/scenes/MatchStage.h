#pragma once

namespace engine {
class GameObject;
class Scene;
class SpriteMask;
class SpriteRenderer;
}  // namespace engine

namespace game {

class AudioManager;
class ParticleEffectManager;
class Timer;
struct MatchTuning;
struct TablePlan;

// What surrounds play: the camera and the table's dressing, the sounds and the clock, the
// effects; what the later parts of the scene are wired to.
struct MatchStage {
    engine::GameObject* camera = nullptr;
    engine::SpriteRenderer* background = nullptr;
    engine::SpriteMask* tableMask = nullptr;
    engine::GameObject* sceneManager = nullptr;  // carries the sounds and the clock
    AudioManager* audio = nullptr;
    Timer* timer = nullptr;
    ParticleEffectManager* effects = nullptr;
};

MatchStage BuildMatchStage(engine::Scene& scene, const MatchTuning& tuning, const TablePlan& plan);

}  // namespace game
