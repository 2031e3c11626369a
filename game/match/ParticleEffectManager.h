#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Vector3.h"
#include "engine/render/ParticleSystem.h"

namespace game {

// Names every visual effect of a match once; each operation spawns a copy of one template.
// Templates end and remove themselves (their particle systems stop with Destroy).
class ParticleEffectManager : public engine::Component {
public:
    using Template = engine::ObjectRef;

    Template Frozen_Particle_Effect;
    Template SlowDown_Particle_Effect;
    Template Opponent_Fast_Particle_Effect;
    Template Minify_Particle_Effect;
    Template ScaleDownPuck_Particle_Effect;
    Template PowerUpSpawn_Particle_Effect;
    Template WinRibonParticleFX;  // the game's own spelling of the name
    Template Shake_Particle_Effect;
    Template score2x_Particle_Effect;
    Template ghost_Particle_Effect;
    Template minusGoal_Particle_Effect;
    Template force_Particle_Effect;
    Template bigPuck_Particle_Effect;
    Template bigPaddle_Particle_Effect;
    Template TNT_Text_Particle_Effect;
    Template Thunder_Text_Particle_Effect;
    Template Shoot_Text_Particle_Effect;
    Template DestroyWithBomb_Particle_Effect;
    Template DestroyWithFire_Particle_Effect;
    Template ShootFire_Particle_Effect;
    std::vector<engine::Ref<engine::ParticleSystem>> Goal_Particle_Effect;  // six

    void FreezeParticleEffect();
    void SlowDownParticleEffect();
    void OpponentSpeedupParticleEffect();
    void MinifyParticleEffect();
    void SmallPuck();
    void Shake();
    // The lower-case first letters of the next six names are the game's own.
    void score2xParticleEffect();
    void minusGoalParticleEffect();
    void goThroughParticleEffect();
    void forceParticleEffect();
    void bigPuckParticleEffect();
    void bigPaddleParticleEffect();
    void TNT_Text_ParticleEffect();
    void Thunder_Text_ParticleEffect();
    void Shoot_Text_ParticleEffect();
    void SpawnPowerUpEffect(engine::Vector3 position);
    void BombParticleEffect(engine::Vector3 position);
    void FireHitParticleEffect(engine::Vector3 position);
    void FireShootParticleEffect(engine::Vector3 position);
    void WinEffect();
    void GoalEffect_1() { GoalEffect(0); }
    void GoalEffect_2() { GoalEffect(1); }
    void GoalEffect_3() { GoalEffect(2); }
    void GoalEffect_4() { GoalEffect(3); }
    void GoalEffect_5() { GoalEffect(4); }
    void GoalEffect_6() { GoalEffect(5); }

private:
    // A copy at the template's own place and turn.
    engine::GameObject* SpawnInPlace(const Template& effect);
    engine::GameObject* SpawnAt(const Template& effect, engine::Vector3 position);
    void GoalEffect(int index);
};

}  // namespace game
