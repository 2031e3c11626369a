#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/art/PendingAsset.h"

namespace game {

// Gives the Image on its object a picture that is still being drawn (an environment preview on
// a first start) as soon as it is made; until then the image keeps the clear stand-in it was
// given, so a button whose face is still being drawn takes its taps.
class LatePicture : public engine::Component {
public:
    std::shared_ptr<PendingPicture> picture;

    void Start() override;
    void Update() override;

private:
    void TakeWhenReady();
};

}  // namespace game
