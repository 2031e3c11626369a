/*
 * Steps the position that every arrow shares and starts the bar's scroll to it. The new position
 * is checked before it is kept: with five items, a right press at 4 gives 5 and changes nothing.
 */
#include "game/screens/SwipeButton.h"

#include "game/match/AudioManager.h"
#include "game/screens/SwipeScrollBar.h"

namespace game {

SwipeButton::SwipeButton() {
    DefineOperation("OnPress", &SwipeButton::OnPress);
}

void SwipeButton::OnPress() {
    SwipeScrollBar* bar = swipeScrollBar.get();
    if (bar == nullptr || !bar->isScrollFinished) return;
    const int next = currentPosChild + (isRightButton ? 1 : -1);
    if (next < 0 || next >= bar->ItemCount()) return;
    currentPosChild = next;
    bar->StartCoroutine(bar->ScrollHorizontal(currentPosChild));
    if (AudioManager* audio = audioManager.get()) audio->PlayButtonClick();
}

}  // namespace game
