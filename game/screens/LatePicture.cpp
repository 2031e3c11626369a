#include "game/screens/LatePicture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void LatePicture::Start() {
    TakeWhenReady();
}

void LatePicture::Update() {
    TakeWhenReady();
}

void LatePicture::TakeWhenReady() {
    auto* image = gameObject().GetComponent<engine::Image>();
    if (!picture || image == nullptr || !picture->ready()) return;
    // A drawing that failed (logged where it was made) leaves the clear stand-in.
    if (auto sprite = picture->Take()) image->sprite = std::move(sprite);
    picture.reset();
}

}  // namespace game
