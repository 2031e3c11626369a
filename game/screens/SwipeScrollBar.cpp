/*
 * Slides the content sideways until a chosen item is centred. Enabling reads the stored selection
 * into the position shared with SwipeButton and scrolls there; arrow presses start the same
 * routine. While the content moves, isScrollFinished is false and SwipeButton ignores presses.
 */
#include "game/screens/SwipeScrollBar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/SwipeButton.h"

namespace game {

engine::Transform* SwipeScrollBar::Content() const {
    engine::Transform* viewport = transform().Find("Viewport");
    return viewport != nullptr ? viewport->Find("Content") : nullptr;
}

int SwipeScrollBar::ItemCount() const {
    const engine::Transform* content = Content();
    return content != nullptr ? content->childCount() : 0;
}

void SwipeScrollBar::OnEnable() {
    const char* key = scrollButtonType == ScrollButtonType::Env
                          ? "EnvContainer SelectedBtnIndex"
                          : "ObstacleContainer SelectedBtnIndex";
    SwipeButton::currentPosChild = engine::PlayerPrefs::GetInt(key);
    StartCoroutine(ScrollHorizontal(SwipeButton::currentPosChild));
}

engine::Routine SwipeScrollBar::ScrollHorizontal(int index) {
    co_await engine::WaitForEndOfFrame();
    engine::Transform* content = Content();
    // A bad index ends the routine before the flag is cleared, so the arrows are not left blocked.
    if (content == nullptr || index < 0 || index >= content->childCount()) co_return;
    isScrollFinished = false;
    // In the viewport's own units: the content sits centred in it, its items about its centre.
    engine::RectTransform& rect = engine::RectTransform::Of(content->gameObject());
    const engine::Vector2 item =
        engine::RectTransform::Of(content->GetChild(index)->gameObject()).anchoredPosition;
    // An item 300 units right of the centre needs the content at x = -300. The content keeps its
    // own y.
    const engine::Vector2 target{-item.x, rect.anchoredPosition.y};
    const float start = engine::Time::time();
    while (engine::Vector2::Distance(rect.anchoredPosition, target) > 0.001f) {
        // The curve is a speed, so it is multiplied by the frame time: at its starting value of
        // 1500, a frame of 0.02 seconds moves 30 units. MoveTowards does not overshoot, which lets
        // the loop end on the target.
        const float step = curve.Evaluate(engine::Time::time() - start) * engine::Time::deltaTime();
        rect.anchoredPosition = engine::Vector2::MoveTowards(rect.anchoredPosition, target, step);
        co_await engine::NextFrame{};
    }
    isScrollFinished = true;
    co_await engine::NextFrame{};
}

}  // namespace game
