#include "game/devtools/AutoplayBot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "game/match/Grab.h"
#include "game/match/ScoreScript.h"
#include "game/screens/UiManager.h"
#include "game/state/GameValues.h"

namespace game {

AutoplayBot::Limits AutoplayBot::LimitsAt(float skill) {
    const float s = skill < 0.0f ? 0.0f : (skill > 1.0f ? 1.0f : skill);
    // A beginner looks a third of a second behind the play and moves a third as fast as the
    // expert, whose hand is the unskilled bot's own.
    return {0.45f - 0.41f * s, 8.0f + 32.0f * s, 1.5f * (1.0f - s) + 0.05f};
}

void AutoplayBot::Start() {
    puck_ = engine::GameObject::Find("Puck");
    paddle_ = engine::GameObject::Find("PlayerRed");
    if (const auto* score = engine::GameObject::FindObjectOfType<ScoreScript>())
        cupWon_ = score->canvasCup;
    if (!puck_ || !paddle_) engine::Log::Warning("AutoplayBot: no puck or paddle to play with");
    if (skill) {
        limits_ = LimitsAt(*skill);
        fingerSpeed = limits_.fingerSpeed;
        reaction_ = limits_.reactionSeconds;
    }
}

engine::Vector2 AutoplayBot::SeenPuck(engine::Vector2 now) {
    if (!skill) return now;
    const double time = engine::Time::timeAsDouble();
    seen_.push_back({time, now});
    while (seen_.size() > 1 && seen_[1].time <= time - reaction_) seen_.pop_front();
    return seen_.front().position;
}

engine::Vector2 AutoplayBot::Aim() {
    const engine::GameObject* puck = puck_.get();
    const engine::GameObject* paddle = paddle_.get();
    if (puck == nullptr || paddle == nullptr) return {};
    const engine::Vector2 p = SeenPuck(puck->transform().position());
    const engine::Vector2 me = paddle->transform().position();
    // A puck rattling at the centre line between the two paddles (against a wall, say) goes on
    // for ever between two machines: after a while the bot steps back for a moment, as a player
    // would, and comes again with a new shot.
    constexpr float kRattleBand = 2.0f, kRattleSeconds = 4.0f, kStepBackSeconds = 1.0f;
    rattleFor_ = std::fabs(p.y) < kRattleBand ? rattleFor_ + engine::Time::deltaTime() : 0.0f;
    if (rattleFor_ > kRattleSeconds + kStepBackSeconds) {
        rattleFor_ = 0.0f;
        puckWasAway_ = true;
    }
    if (rattleFor_ > kRattleSeconds) return {p.x * 0.4f, -reach * 2.0f};
    // Away in the other half: guard the goal, shadowing the puck's x.
    if (p.y > -0.3f) {
        puckWasAway_ = true;
        return {p.x * 0.4f, -reach * 2.0f};
    }
    if (puckWasAway_) {
        puckWasAway_ = false;
        shotX_ = engine::Random::Range(-6.0f, 6.0f);  // wide of the goal: banks off a wall
        if (skill) {
            // Each rally is judged afresh: some quicker, some slower, none quite on the spot.
            reaction_ = limits_.reactionSeconds * engine::Random::Range(0.7f, 1.3f);
            fingerSpeed = limits_.fingerSpeed * engine::Random::Range(0.85f, 1.15f);
            const float miss = limits_.aimError;
            aimMiss_ = {engine::Random::Range(-miss, miss), engine::Random::Range(-miss, miss)};
        }
    }
    // Below the puck: strike through it towards the far end.
    if (me.y < p.y - 0.25f) {
        const engine::Vector2 shot = (engine::Vector2{shotX_, 8.0f} - p).normalized();
        return p + shot * 1.2f + aimMiss_;
    }
    // Above or beside it: go round and come from below.
    const float side = p.x > me.x ? -1.0f : 1.0f;
    return {p.x + side * 1.3f, p.y - 1.4f};
}

void AutoplayBot::Touch(engine::TouchPhase phase, engine::Vector2 world) {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
    engine::Input::PushFinger(1, phase, {screen.x, screen.y});
    ++touchesSent_;
}

bool AutoplayBot::HoldsPuck() const {
    const engine::GameObject* puck = puck_.get();
    const Grab* grab = puck != nullptr ? puck->GetComponent<Grab>() : nullptr;
    return grab != nullptr && grab->enabled() && grab->target && grab->target == paddle_;
}

void AutoplayBot::Update() {
    const UiManager* ui = UiManager::Instance();
    const engine::GameObject* result = ui != nullptr ? ui->CanvasRestart.get() : nullptr;
    // A won final shows the cup-won panel in place of the result panel.
    const engine::GameObject* cupWon = cupWon_.get();
    if ((result != nullptr && result->activeInHierarchy()) ||
        (cupWon != nullptr && cupWon->activeInHierarchy())) {
        // Lift the finger, so that a tap on the result panel is the first finger down.
        if (fingerDown_) {
            Touch(engine::TouchPhase::Ended, finger_);
            fingerDown_ = false;
        }
        // Everything the result stores is stored when its panel shows; leave a frame to draw it.
        if (++framesSinceResult_ >= 2 && quitWhenFinished) {
            engine::Log::Info("autoplay: the match is over, leaving");
            engine::Application::Quit();
        }
        return;
    }
    if (GameValues.isGameLoading) return;
    // A grabbed puck is shot by lifting the finger, a moment after the paddle has it.
    constexpr float kHoldSeconds = 0.6f;
    heldFor_ = fingerDown_ && HoldsPuck() ? heldFor_ + engine::Time::deltaTime() : 0.0f;
    if (heldFor_ > kHoldSeconds) {
        Touch(engine::TouchPhase::Ended, finger_);
        fingerDown_ = false;
        heldFor_ = 0.0f;
        return;
    }
    const engine::Vector2 aim = Aim();
    if (!fingerDown_) {
        const engine::GameObject* paddle = paddle_.get();
        finger_ = paddle != nullptr ? paddle->transform().position().xy() : aim;
        Touch(engine::TouchPhase::Began, finger_);
        fingerDown_ = true;
        return;
    }
    const engine::Vector2 way = aim - finger_;
    const float step = fingerSpeed * engine::Time::deltaTime();
    finger_ = way.magnitude() <= step ? aim : finger_ + way.normalized() * step;
    Touch(engine::TouchPhase::Moved, finger_);
}

}  // namespace game
