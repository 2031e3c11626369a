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
    if (!picture || image == nullptr) return;
    if (!picture->ready()) {
        image->SetEnabled(false);  // no blank card while the drawing is made
        return;
    }
    image->sprite = picture->Take();
    image->SetEnabled(true);
    picture.reset();
}

}  // namespace game
