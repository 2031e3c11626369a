#pragma once

#include "engine/audio/AudioSource.h"
#include "game/effects/PuckVariant.h"

namespace game {

// A bomb: every seven to eleven seconds it goes off and kicks the puck somewhere new.
class puck_13 : public PuckVariant {
public:
    engine::ObjectRef boom;  // the burst template
    engine::Ref<engine::AudioSource> audioSource;

    void OnEnable() override;

private:
    void Burst();
};

}  // namespace game
