/*
 * Drives a match from input: it moves the paddles by finger or mouse, steps the computer opponent,
 * moves the puck in the physics step and throws a grabbed puck on release. Start enables one of
 * the opponent's two drivers, and Update picks TouchUpdate or MouseUpdate through UsesTouch.
 * Loading and pausing stop play, though a mouse press made in a pause is noted for later. Touch
 * ties a paddle to a finger through LockedFingerID, while the mouse keeps wasJustClicked and
 * canMove across frames.
 */
#include "game/match/PlayerController.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "game/match/AiScript.h"
#include "game/match/Grab.h"
#include "game/match/PlayerMovement.h"
#include "game/match/PuckScript.h"
#include "game/state/GameContext.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

using engine::TouchPhase;
using engine::Vector2;

bool IsDown(TouchPhase phase) {
    return phase == TouchPhase::Began || phase == TouchPhase::Moved ||
           phase == TouchPhase::Stationary;
}

bool IsLifted(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

bool IsNamed(const engine::ObjectRef& object, const char* name) {
    const engine::GameObject* o = object.get();
    return o != nullptr && o->name() == name;
}

}  // namespace

PlayerController::PlayerController() {
    executionOrder = -1;  // decides which of the opponent's two drivers starts at all
}

void PlayerController::Awake() {
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
}

void PlayerController::OnEnable() {
    controls.Enable();
}

void PlayerController::OnDisable() {
    controls.Disable();
}

void PlayerController::Start() {
    engine::GameObject* opponent = AiPlayer.get();
    if (opponent == nullptr) {
        engine::Log::Warning(
            "PlayerController: no AiPlayer, the opponent's paddle is left as it is");
        return;
    }
    auto* touchDriven = opponent->GetComponent<PlayerMovement>();
    auto* ai = opponent->GetComponent<AiScript>();
    const bool twoPlayers = GameValues.IsMultiplayer;
    if (touchDriven != nullptr) touchDriven->SetEnabled(twoPlayers);
    if (ai != nullptr) ai->SetEnabled(!twoPlayers);
}

void PlayerController::FixedUpdate() {
    if (GameValues.isGameLoading || GameValues.pause) return;
    if (PuckScript* p = PuckBehaviour()) p->UpdatePosition();
}

PuckScript* PlayerController::PuckBehaviour() const {
    engine::GameObject* p = puck.get();
    return p != nullptr ? p->GetComponent<PuckScript>() : nullptr;
}

Grab* PlayerController::PuckGrab() const {
    engine::GameObject* p = puck.get();
    return p != nullptr ? p->GetComponent<Grab>() : nullptr;
}

bool PlayerController::IsFrozen(const PlayerMovement& paddle) {
    const std::string& name = paddle.gameObject().name();
    if (name == "PlayerRed") return isRedFreeze;
    if (name == "PlayerBlue") return isBlueFreeze;
    return false;
}

Vector2 PlayerController::ScreenToWorldPoint(Vector2 screenPoint) {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return screenPoint;
    return Vector3To2(camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f}));
}

bool PlayerController::UsesTouch() {
#if defined(__ANDROID__)
    fingerSeen_ = true;  // a phone has no mouse to read
#else
    // Once a finger is seen the answer stays true, so a later click doesn't switch back to the
    // mouse. The button's release frame counts as held too, or its finger copy could pass for a
    // real one.
    if (!fingerSeen_) {
        // The left button also arrives as a finger: only a finger while it is up is a real one.
        const bool mouseHeld =
            engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonUp(0);
        if (!mouseHeld && !engine::Input::touches().empty()) fingerSeen_ = true;
    }
#endif
    return fingerSeen_;
}

void PlayerController::Update() {
    // Watched even while the match waits: a finger may go down during the countdown.
    const bool touch = UsesTouch();
    if (GameValues.isGameLoading) return;
    if (GameValues.pause) {
        if (!touch) NoteMousePressWhileWaiting();  // the camera is fitted by now
        return;
    }
    // Drops paddles that no longer exist, so the size tests below count live ones.
    Players.erase(std::remove_if(Players.begin(), Players.end(),
                                 [](const engine::Ref<PlayerMovement>& p) { return !p; }),
                  Players.end());
    if (touch) {
        TouchUpdate();
    } else {
        MouseUpdate();
    }
    // A second paddle in Players or a frozen blue side stops the AI for this frame; the enabled
    // check respects the choice made in Start.
    if (Players.size() != 1 || isBlueFreeze) return;
    engine::GameObject* opponent = AiPlayer.get();
    AiScript* ai = opponent != nullptr ? opponent->GetComponent<AiScript>() : nullptr;
    if (ai != nullptr && ai->enabled()) ai->AiUpdate();
}

void PlayerController::TouchUpdate() {
    // A release may end a power-up whose undo changes the paddles: walk a copy.
    const std::vector<engine::Ref<PlayerMovement>> players = Players;
    const std::vector<engine::Touch> touches = engine::Input::touches();

    // One paddle and one finger need no lock: the paddle follows the finger wherever it went down.
    // A lifted finger fails IsDown and goes to the loop below.
    if (players.size() == 1 && touches.size() == 1 && IsDown(touches[0].phase)) {
        if (PlayerMovement* only = players[0].get(); only != nullptr && !isRedFreeze) {
            only->MoveToPosition(touches[0].position, 0);
        }
    } else {
        for (const engine::Touch& finger : touches) {
            const Vector2 p = ScreenToWorldPoint(finger.position);
            for (size_t i = 0; i < players.size(); ++i) {
                PlayerMovement* paddle = players[i].get();
                if (paddle == nullptr) continue;
                if (paddle->LockedFingerID == finger.fingerId) {
                    // Order matters: the paddle takes the finger's last position, then the throw
                    // is tried, and the lock is cleared last because GrabPowerUpAction compares it
                    // with the puck's finger. A frozen paddle skips the move but still gives up
                    // its lock.
                    if (!IsFrozen(*paddle))
                        paddle->MoveToPosition(finger.position, static_cast<int>(i));
                    if (IsLifted(finger.phase)) {
                        if (PuckGrab() != nullptr) GrabPowerUpAction(static_cast<int>(i));
                        paddle->LockedFingerID.reset();
                    }
                } else if (!paddle->LockedFingerID) {
                    // A free paddle takes a finger only in the frame it goes down on it, so a
                    // finger slid onto the paddle later doesn't catch it.
                    const engine::Collider2D* collider = paddle->PlayerCollider.get();
                    if (finger.phase == TouchPhase::Began && collider != nullptr &&
                        collider->OverlapPoint(p)) {
                        paddle->LockedFingerID = finger.fingerId;
                    }
                }
            }
        }
    }

    // Covers the lone finger that never held a lock. The grab is looked up afresh because a throw
    // in the loop may already have ended it.
    const Grab* grab = PuckGrab();
    if (grab != nullptr && Players.size() == 1 && touches.size() == 1 &&
        IsNamed(grab->target, "PlayerRed") && IsLifted(touches[0].phase) && PuckGrab() != nullptr) {
        GrabPowerUpAction(0);
    }
}

// Carries a press made during a pause into play. While the button is up the next press is armed;
// its first frame tests the paddle and stores the answer in canMove, so a held press that hit
// moves the paddle once play resumes.
void PlayerController::NoteMousePressWhileWaiting() {
    VexoControls::EditorActions editor = controls.Editor();
    if (!editor.LeftClick().IsPressed() || isRedFreeze) {
        wasJustClicked = true;
        return;
    }
    if (!wasJustClicked) return;
    // Update returns from a pause before it cleans the list, so empty references can still be
    // here.
    const auto first = std::find_if(Players.begin(), Players.end(),
                                    [](const engine::Ref<PlayerMovement>& p) { return p; });
    if (first == Players.end()) return;
    wasJustClicked = false;
    const engine::Collider2D* collider = (*first)->PlayerCollider.get();
    canMove = collider != nullptr &&
              collider->OverlapPoint(ScreenToWorldPoint(editor.MouseMove().ReadValue<Vector2>()));
}

void PlayerController::MouseUpdate() {
    VexoControls::EditorActions editor = controls.Editor();
    // A freeze arms the test as a release does, so after a thaw with the button still held the
    // pointer must be on the paddle again.
    if (!editor.LeftClick().IsPressed() || isRedFreeze) {
        wasJustClicked = true;
    } else {
        const Vector2 screen = editor.MouseMove().ReadValue<Vector2>();
        const std::vector<engine::Ref<PlayerMovement>> players = Players;
        for (size_t i = 0; i < players.size(); ++i) {
            PlayerMovement* paddle = players[i].get();
            if (paddle == nullptr) continue;
            mousePos = ScreenToWorldPoint(screen);
            // The hit test is made once per press and its result kept: a press beside the paddle
            // can't drag it, even if the pointer crosses it later.
            if (wasJustClicked) {
                wasJustClicked = false;
                const engine::Collider2D* collider = paddle->PlayerCollider.get();
                canMove = collider != nullptr && collider->OverlapPoint(mousePos);
                if (!canMove) continue;
            } else if (!canMove) {
                continue;
            }
            paddle->MoveToPosition(screen, static_cast<int>(i));
        }
    }

    // Checked outside the branch above, because the button no longer reads as pressed in the frame
    // it is released.
    if (!editor.LeftClick().WasReleasedThisFrame()) return;
    const Grab* grab = PuckGrab();
    if (grab == nullptr || !IsNamed(grab->target, "PlayerRed")) return;
    gameContext.events.OnPowerDown.Raise();
    engine::GameObject* p = puck.get();
    auto* body = p != nullptr ? p->GetComponent<engine::Rigidbody2D>() : nullptr;
    if (body != nullptr) body->AddForceAtPosition({0.0f, kGrabReleaseForce}, body->position());
}

void PlayerController::GrabPowerUpAction(int plyerID) {
    if (plyerID < 0 || plyerID >= static_cast<int>(Players.size())) {
        engine::Log::Warning("GrabPowerUpAction: no paddle ", plyerID);
        return;
    }
    PlayerMovement* paddle = Players[static_cast<size_t>(plyerID)].get();
    PuckScript* p = PuckBehaviour();
    if (paddle == nullptr || p == nullptr) return;
    // Two unset locks also match, which lets a throw through from the one-finger path, where no
    // lock was taken.
    if (p->LockedFingerID != paddle->LockedFingerID) return;  // another finger struck the puck
    gameContext.events.OnPowerDown.Raise();
    engine::Rigidbody2D* body = p->rb.get();
    if (body == nullptr) return;
    // PlayerRed throws up the y axis, another paddle down it. The force acts at the paddle's
    // position, whereas MouseUpdate applies it at the puck's own.
    const float towardsOpponent = paddle->gameObject().name() == "PlayerRed" ? 1.0f : -1.0f;
    body->AddForceAtPosition({0.0f, kGrabReleaseForce * towardsOpponent},
                             paddle->transform().position().xy());
}

}  // namespace game
