/*
 * Spawns match effects by copying templates set on the component. Effects with a fixed place go
 * through SpawnInPlace, those given a position through SpawnAt, and goal effects through
 * GoalEffect, which looks up a numbered list. A missing template logs a warning and spawns
 * nothing, so the match runs on without it.
 */
#include "game/match/ParticleEffectManager.h"

#include "engine/core/Log.h"

namespace game {

// Returns null when the template is missing; FreezeParticleEffect is the one caller that uses the
// result.
engine::GameObject* ParticleEffectManager::SpawnInPlace(const Template& effect) {
    const engine::GameObject* source = effect.get();
    if (source == nullptr) {
        engine::Log::Warning("ParticleEffectManager: an effect template is missing");
        return nullptr;
    }
    return engine::Instantiate(source, source->transform().position(),
                               source->transform().eulerAngles());
}

engine::GameObject* ParticleEffectManager::SpawnAt(const Template& effect,
                                                   engine::Vector3 position) {
    const engine::GameObject* source = effect.get();
    if (source == nullptr) {
        engine::Log::Warning("ParticleEffectManager: an effect template is missing");
        return nullptr;
    }
    // The zero rotation replaces the template's own: one turned by 90 degrees still spawns
    // unturned here.
    return engine::Instantiate(source, position, engine::Vector3{});
}

void ParticleEffectManager::FreezeParticleEffect() {
    engine::GameObject* copy = SpawnInPlace(Frozen_Particle_Effect);
    if (copy == nullptr) return;
    // This copy gets a timed removal: it is destroyed after the duration of the particle system
    // found in it or its children, or with a delay of 0 when there is none.
    const auto* system = copy->GetComponentInChildren<engine::ParticleSystem>();
    engine::Destroy(copy, system != nullptr ? system->main.duration : 0.0f);
}

void ParticleEffectManager::SlowDownParticleEffect() {
    SpawnInPlace(SlowDown_Particle_Effect);
}
void ParticleEffectManager::OpponentSpeedupParticleEffect() {
    SpawnInPlace(Opponent_Fast_Particle_Effect);
}
void ParticleEffectManager::MinifyParticleEffect() {
    SpawnInPlace(Minify_Particle_Effect);
}
void ParticleEffectManager::SmallPuck() {
    SpawnInPlace(ScaleDownPuck_Particle_Effect);
}
void ParticleEffectManager::Shake() {
    SpawnInPlace(Shake_Particle_Effect);
}
void ParticleEffectManager::score2xParticleEffect() {
    SpawnInPlace(score2x_Particle_Effect);
}
void ParticleEffectManager::minusGoalParticleEffect() {
    SpawnInPlace(minusGoal_Particle_Effect);
}
void ParticleEffectManager::goThroughParticleEffect() {
    SpawnInPlace(ghost_Particle_Effect);
}
void ParticleEffectManager::forceParticleEffect() {
    SpawnInPlace(force_Particle_Effect);
}
void ParticleEffectManager::bigPuckParticleEffect() {
    SpawnInPlace(bigPuck_Particle_Effect);
}
void ParticleEffectManager::bigPaddleParticleEffect() {
    SpawnInPlace(bigPaddle_Particle_Effect);
}
void ParticleEffectManager::TNT_Text_ParticleEffect() {
    SpawnInPlace(TNT_Text_Particle_Effect);
}
void ParticleEffectManager::Thunder_Text_ParticleEffect() {
    SpawnInPlace(Thunder_Text_Particle_Effect);
}
void ParticleEffectManager::Shoot_Text_ParticleEffect() {
    SpawnInPlace(Shoot_Text_Particle_Effect);
}
void ParticleEffectManager::WinEffect() {
    SpawnInPlace(WinRibonParticleFX);
}

void ParticleEffectManager::SpawnPowerUpEffect(engine::Vector3 position) {
    SpawnAt(PowerUpSpawn_Particle_Effect, position);
}
void ParticleEffectManager::BombParticleEffect(engine::Vector3 position) {
    SpawnAt(DestroyWithBomb_Particle_Effect, position);
}
void ParticleEffectManager::FireHitParticleEffect(engine::Vector3 position) {
    SpawnAt(DestroyWithFire_Particle_Effect, position);
}
void ParticleEffectManager::FireShootParticleEffect(engine::Vector3 position) {
    SpawnAt(ShootFire_Particle_Effect, position);
}

void ParticleEffectManager::GoalEffect(int index) {
    // An empty or short list is caught before indexing: with four entries, GoalEffect_5 asks for
    // index 4 and logs "no goal effect 5". The + 1 makes the log match the method names.
    if (index < 0 || index >= static_cast<int>(Goal_Particle_Effect.size())) {
        engine::Log::Warning("ParticleEffectManager: no goal effect ", index + 1);
        return;
    }
    engine::ParticleSystem* system = Goal_Particle_Effect[static_cast<size_t>(index)].get();
    if (system == nullptr) {
        engine::Log::Warning("ParticleEffectManager: goal effect ", index + 1, " is missing");
        return;
    }
    // The list holds particle systems, so the object carrying one is what gets copied. It appears
    // at this manager's own position with no turn, whatever the template's place.
    engine::Instantiate(&system->gameObject(), transform().position(), engine::Vector3{});
}

}  // namespace game
