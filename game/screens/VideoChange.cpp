/*
 * Animates a looping power-up preview by posing a few interface objects as a function of time.
 * Awake finds those objects by name, powerUpVideoShow picks the clip, and Update advances the
 * clock and calls Pose. LookOf turns the clip's kind into a set of effects, which Pose applies
 * once the puck has taken the sign. An object that isn't found stays an empty reference, which
 * Place and Tint skip.
 */
#include "game/screens/VideoChange.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// What the table shows once the puck has taken the sign, by power-up kind 5..16.
struct Look {
    float puckScale = 1.0f;
    float paddleScale = 1.0f;
    float shake = 0.0f;  // table shake, in interface units
    float puckAlpha = 1.0f;
    float opponentAlpha = 1.0f;
    float signPulse = 0.0f;
    float speed = 1.0f;
    float curve = 0.0f;  // sideways pull towards the player's paddle
    Color puckTint = Color::white();
};

Look LookOf(int kind) {
    // Starts from neutral values, so a case names only what differs and an unlisted kind changes
    // neither puck nor paddles.
    Look l;
    switch (kind) {
        case 5:
            l.puckScale = 0.5f;
            break;
        case 6:
            l.shake = 9.0f;
            break;
        case 7:
            l.signPulse = 0.6f;
            break;
        case 8:
            l.signPulse = 0.4f;
            l.puckTint = {0.4f, 0.8f, 1.0f, 1.0f};
            break;
        case 9:
            l.puckAlpha = 0.35f;
            break;
        case 10:
            l.speed = 2.2f;
            break;
        case 11:
            l.curve = 1.0f;
            break;
        case 12:
            l.puckScale = 1.7f;
            break;
        case 13:
            l.paddleScale = 1.6f;
            break;
        case 14:
            l.opponentAlpha = 0.0f;
            break;
        case 15:
            l.shake = 4.0f;
            l.puckTint = {0.6f, 0.9f, 1.0f, 1.0f};
            break;
        case 16:
            l.puckTint = {1.0f, 0.45f, 0.1f, 1.0f};
            l.speed = 1.6f;
            break;
        default:
            break;
    }
    return l;
}

void Place(const engine::ObjectRef& ref, Vector2 at, float scale) {
    GameObject* o = ref.get();
    if (o == nullptr) return;
    engine::RectTransform::Of(*o).anchoredPosition = at;
    o->transform().SetLocalScale({scale, scale, 1.0f});
}

void Tint(const engine::ObjectRef& ref, Color color) {
    GameObject* o = ref.get();
    if (auto* image = o != nullptr ? o->GetComponent<engine::Image>() : nullptr)
        image->color = color;
}

engine::ObjectRef Child(GameObject& o, const char* name) {
    engine::Transform* t = o.transform().Find(name);
    return t != nullptr ? engine::ObjectRef(&t->gameObject()) : engine::ObjectRef();
}

}  // namespace

void VideoChange::Awake() {
    table_ = Child(gameObject(), "Table");
    GameObject* table = table_.get();
    // Without a Table child the parts are looked up directly under this object, and table_ stays
    // empty, so nothing shakes.
    GameObject& on = table != nullptr ? *table : gameObject();
    puck_ = Child(on, "Puck");
    sign_ = Child(on, "Sign");
    paddle_ = Child(on, "Paddle");
    opponent_ = Child(on, "Opponent");
}

void VideoChange::OnEnable() {
    powerUpVideoShow();
}

void VideoChange::powerUpVideoShow() {
    const Clip* clips[] = {&minify, &shake,  &score2X, &minus,   &goThrough, &force,
                           &magnet, &bigger, &musleUp, &destroy, &shock,     &fire};
    for (const Clip* c : clips) {
        if (c->powerUp == GameValues.currentPowerupIndex) {
            // Copied before the sprite is loaded, because the path is built from clip.powerUp. The
            // clock restarts so that the approach is seen before the effect.
            clip = *c;
            time_ = 0.0f;
            if (GameObject* sign = sign_.get()) {
                if (auto* image = sign->GetComponent<engine::Image>())
                    image->sprite = engine::Resources::Load<engine::Sprite>(
                        "Powerups/powerup-" + std::to_string(clip.powerUp));
            }
        }
    }
    // Any other index plays the current clip on.
    playing = true;
    Pose(time_);
}

void VideoChange::Update() {
    if (!playing) return;
    time_ += engine::Time::unscaledDeltaTime();
    // fmod also covers a step longer than a whole loop: with 3-second loops, 7.5 becomes 1.5.
    // loopSeconds must stay above zero, since Pose divides by it.
    if (time_ >= loopSeconds) time_ = std::fmod(time_, loopSeconds);
    Pose(time_);
}

// Uses neutral values until the sign is taken, so the effects of the last loop or clip don't carry
// over into the next approach.
void VideoChange::Pose(float t) {
    const Look look = LookOf(clip.powerUp);
    const float u = t / loopSeconds;  // 0..1 through the loop
    const float taken = 0.35f;        // the puck reaches the sign here
    const bool after = u >= taken;
    // The puck goes up from the player's paddle through the sign towards the opponent's goal.
    float progress = after ? taken + (u - taken) * look.speed : u;
    // A fast puck arrives early and waits at the end: with speed 2.2, u = 0.5 gives 0.35 + 0.15 *
    // 2.2 = 0.68, and the cap holds from about u = 0.65.
    if (progress > 1.0f) progress = 1.0f;
    const float y = -220.0f + 480.0f * progress;
    // The sway is one full sine swing of 60 units, zero at both ends of the run. The pull is added
    // to it, growing from 0 at the sign to 140 units left at the end of the loop.
    const float x = std::sin(progress * 6.2832f) * 60.0f -
                    (after ? look.curve * 140.0f * (u - taken) / (1.0f - taken) : 0.0f);
    Place(puck_, {x, y}, after ? look.puckScale : 1.0f);
    // The alpha comes from puckAlpha; the tint's own alpha is not used.
    Tint(puck_, after ? Color{look.puckTint.r, look.puckTint.g, look.puckTint.b, look.puckAlpha}
                      : Color::white());
    const float pulse = after ? 1.0f + look.signPulse * std::sin(u * 40.0f) : 1.0f;
    Place(sign_, {0.0f, -20.0f}, pulse);
    // A pulsing sign (kinds 7 and 8) stays visible after it is taken; otherwise it vanishes.
    Tint(sign_, {1.0f, 1.0f, 1.0f, after && look.signPulse == 0.0f ? 0.0f : 1.0f});
    Place(paddle_, {0.0f, -250.0f}, after ? look.paddleScale : 1.0f);
    Tint(opponent_, {1.0f, 1.0f, 1.0f, after ? look.opponentAlpha : 1.0f});
    const float shake = after ? look.shake * std::sin(u * 90.0f) : 0.0f;
    Place(table_, {shake, 0.0f}, 1.0f);
}

}  // namespace game
