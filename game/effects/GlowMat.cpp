/*
 * Start copies the template into glowMat, and Update writes the current intensity and colour to
 * that copy and hands it to the image; a template swapped after Start is not picked up.
 */
#include "game/effects/GlowMat.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void GlowMat::Start() {
    glowMat = material;
    if (auto* image = gameObject().GetComponent<engine::Image>()) image->material = glowMat;
}

void GlowMat::Update() {
    glowMat.SetFloat("_Intensity", intensity);
    glowMat.SetColor("_Color", color);
    if (auto* image = gameObject().GetComponent<engine::Image>()) image->material = glowMat;
}

}  // namespace game
