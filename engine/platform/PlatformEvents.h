#pragma once

namespace engine {

// The platform's own events, built as SDL delivers them and handled as the event pump handles
// them (Application::HandleEvent): bots and the monkey press the back key, send the game to the
// background and resize its screen through the same path a phone takes. Fingers and the mouse
// have theirs in Input (PushFinger, PushMouse).
namespace PlatformEvents {

void BackKey(bool down);
// Going: will-enter-background, then did-enter-background; coming back: will-enter-foreground,
// then did-enter-foreground.
void Background(bool going);
void Focus(bool gained);
// Resized, then size-changed, with the new size in pixels.
void Resize(int width, int height);

}  // namespace PlatformEvents
}  // namespace engine
