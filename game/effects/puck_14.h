#pragma once

#include "engine/audio/AudioSource.h"
#include "game/effects/PuckVariant.h"

namespace game {

// A flash-bang: an octagon that flashes every five to eleven seconds and is kicked away.
class puck_14 : public PuckVariant {
public:
    engine::ObjectRef flashBang;  // the burst template
    engine::Ref<engine::AudioSource> audioSource;

    void OnEnable() override;

private:
    void Flash();
};

}  // namespace game
