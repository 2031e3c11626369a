/*
 * Drives the computer's paddle. Start prepares the body, reads the boundaries, settles the top
 * speed and lists the paddle for resets, all of which AiUpdate and ResetPosition build on. Each
 * AiUpdate chooses a speed and a target from where the puck is and who holds it, then moves the
 * body one step. OnDestroy takes the paddle off the reset list.
 */
#include "game/match/AiScript.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/Grab.h"
#include "game/match/PlayerMovement.h"
#include "game/match/PuckScript.h"
#include "game/state/GameValues.h"
#include "game/state/MatchScreen.h"

namespace game {
namespace {

using engine::Random;
using engine::Vector2;

// From the slowest top speed at progress 0 to the fastest at progress 1 and beyond.
float TopSpeedAt(float progress) {
    if (progress < 0.0f) return AiScript::kSlowestTopSpeed;
    // Progress past 1 is held at 1, so the result stays between 5 and 15; progress 0.5 gives 10.
    return AiScript::kSlowestTopSpeed + AiScript::kTopSpeedRise * std::min(progress, 1.0f);
}

}  // namespace

// Mode 0 goes by difficulty, mode 1 by progress through the cup, and other modes keep sceneValue.
// The level test comes last and overrides whatever the mode chose.
float AiScript::ChooseTopSpeed(float sceneValue) {
    float speed = sceneValue;
    if (GameValues.gameMode == 0) {
        switch (GameValues.Difficulty) {
            case GameValues::Difficulties::Easy:
                speed = 5.0f;
                break;
            case GameValues::Difficulties::Medium:
                speed = 10.0f;
                break;
            case GameValues::Difficulties::Hard:
                speed = 15.0f;
                break;
            default:
                break;
        }
    } else if (GameValues.gameMode == 1) {
        const int cup = GameValues.leagueId;
        if (cup >= 0 && cup < static_cast<int>(GameValues.cupInfos.size())) {
            const size_t rounds = GameValues.leagueName == "World Cup"
                                      ? GameValues::wcMatches.size()
                                      : GameValues::matches.size();
            const float matchId =
                static_cast<float>(GameValues.cupInfos[static_cast<size_t>(cup)].matchId);
            // Match ids count from 0, so the last round is rounds - 1. With 7 rounds, id 0 gives
            // 5, id 3 gives 10 and id 6 gives 15.
            speed = TopSpeedAt(matchId / static_cast<float>(rounds - 1));
        } else {
            engine::Log::Warning("AiScript: no cup ", cup, ", keeping the top speed ", sceneValue);
        }
    }
    if (GameValues.isLevelGame) {
        // Needing more than one level keeps the divisor above zero. With 11 levels, index 5 is
        // halfway and gives 10.
        if (GameValues.totalLevels > 1) {
            speed = TopSpeedAt(static_cast<float>(GameValues.currentLevelIndex) /
                               static_cast<float>(GameValues.totalLevels - 1));
        } else {
            engine::Log::Warning("AiScript: a ladder of ", GameValues.totalLevels,
                                 " levels, playing as the first");
            speed = TopSpeedAt(0.0f);
        }
    }
    return speed;
}

void AiScript::Start() {
    rb = gameObject().GetComponent<engine::Rigidbody2D>();
    engine::Rigidbody2D* body = rb.get();
    if (body != nullptr) {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetMass(kMass);
        // A dynamic body would otherwise be drawn along by the scene's gravity.
        body->SetGravityScale(0.0f);
    } else {
        engine::Log::Error("AiScript: '", gameObject().name(), "' has no Rigidbody2D");
    }
    playerBoundary = PlayerMovement::ReadBoundary(PlayerBoundaryHolder.get());
    puckBoundary = PlayerMovement::ReadBoundary(PuckBoundaryHolder.get());
    // Resets go to x 0 on the upper edge of the paddle's area, whereas the first placement below
    // keeps the scene's own x.
    startingPosition = {0.0f, playerBoundary.Up};
    if (MatchScreen* ui = MatchScreen::Current()) {
        ui->AddResettable(this);
    } else {
        engine::Log::Warning(
            "AiScript: no match screen, the AI paddle is not listed as resettable");
    }
    // The scene's value goes in as the fallback and is then overwritten by the choice.
    MaxMovementSpeed = ChooseTopSpeed(MaxMovementSpeed);
    const Vector2 start{transform().position().x, playerBoundary.Up};
    if (body != nullptr) {
        body->SetPosition(start);
    } else {
        transform().SetPosition({start.x, start.y, transform().position().z});
    }
    SetAISprite();
}

void AiScript::OnDestroy() {
    // The screen was given this component's pointer in Start, so it has to be dropped before the
    // component goes.
    if (MatchScreen* ui = MatchScreen::Current()) ui->RemoveResettable(this);
}

void AiScript::SetAISprite() {
    // Outside mode 0 the paddle keeps the image set in the scene.
    if (GameValues.gameMode != 0) return;
    const std::string path = "Paddles/ai-" + std::to_string(GameValues.paddleSpriteNum);
    auto sprite = engine::Resources::Load<engine::Sprite>(path);
    auto* image = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!sprite || image == nullptr) {
        engine::Log::Warning("AiScript: no paddle image at '", path, "', keeping the scene's");
        return;
    }
    image->sprite = std::move(sprite);
}

// Asks the match screen first and falls back to a search by name. AiUpdate may call this every
// frame, so the warning is given once per component.
const engine::GameObject* AiScript::PlayerPaddle() {
    if (MatchScreen* ui = MatchScreen::Current()) {
        if (const engine::GameObject* player = ui->PlayerPaddle()) return player;
    }
    if (!warnedNoPlayer_)
        engine::Log::Warning("AiScript: no match screen player, looking for \"PlayerRed\"");
    warnedNoPlayer_ = true;
    return engine::GameObject::Find("PlayerRed");
}

void AiScript::AiUpdate() {
    // The paddle gets no new moves while the goal flag is up.
    if (PuckScript::WasGoal) return;
    engine::Rigidbody2D* body = rb.get();
    engine::Rigidbody2D* puck = Puck.get();
    if (body == nullptr || puck == nullptr) return;

    const Grab* grab = puck->gameObject().GetComponent<Grab>();
    const engine::GameObject* holder = grab != nullptr ? grab->target.get() : nullptr;
    // A puck without a Grab, or whose Grab has no target, counts as free.
    const bool holding = holder != nullptr && holder->name() == "PlayerBlue";
    const Vector2 here = body->position();
    float speed = 0.0f;
    Vector2 target;

    if (!holding) {
        const Vector2 puckAt = puck->position();
        Vector2 aim;
        if (puckAt.y < puckBoundary.Down) {
            // The sideways offset is drawn once per visit of the puck to the player's half, so the
            // paddle follows at a steady distance instead of jittering. The flag is set again when
            // the puck returns.
            if (isFirstTimeInOpponentsHalf) {
                isFirstTimeInOpponentsHalf = false;
                offsetXFromTarget = Random::Range(-1.0f, 1.0f);
            }
            // Drawn anew on each call: a top speed of 10 gives 1 to 3 here and 4 to 10 when
            // chasing.
            speed = MaxMovementSpeed * Random::Range(0.1f, 0.3f);
            aim = {puckAt.x + offsetXFromTarget, startingPosition.y};
        } else {
            isFirstTimeInOpponentsHalf = true;
            speed = Random::Range(0.4f * MaxMovementSpeed, MaxMovementSpeed);
            aim = puckAt;
        }
        if (const engine::Camera* camera = engine::Camera::main()) {
            // The aim goes in as a screen point, but the result is used below as a world position,
            // alongside the body's own.
            targetPosition =
                GameValues.processDictOutput(camera->WorldToScreenPoint({aim.x, aim.y, -10.0f}));
        } else {
            if (!warnedNoCamera_)
                engine::Log::Warning("AiScript: no main camera, aiming off the table grid");
            warnedNoCamera_ = true;
            // Without a camera the plain world aim serves as the target.
            targetPosition = aim;
        }
        target = targetPosition;
    } else {
        speed = Random::Range(0.3f, 2.0f);
        // While holding the puck the paddle keeps its y and moves only sideways, towards the
        // centre unless the player is there.
        target = {0.0f, here.y};
        const engine::GameObject* player = PlayerPaddle();
        const float playerX = player != nullptr ? player->transform().position().x : 0.0f;
        // With the player within 1 unit of the centre line, a new x is drawn on each call, so the
        // paddle's heading keeps changing.
        if (player != nullptr && playerX >= -1.0f && playerX <= 1.0f) {
            target.x =
                Random::Range(0, 2) == 1 ? Random::Range(1.0f, 2.0f) : Random::Range(-2.0f, 1.0f);
        }
    }

    // Frame time, not the physics step: this runs once per rendered frame, so the pace in units
    // per second holds at any frame rate.
    body->MovePosition(Vector2::MoveTowards(here, target, speed * engine::Time::deltaTime()));
}

void AiScript::ResetPosition() {
    if (engine::Rigidbody2D* body = rb.get()) body->SetPosition(startingPosition);
}

}  // namespace game
