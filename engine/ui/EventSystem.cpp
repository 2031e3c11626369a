/*
 * Follows one pointer at a time and turns its movement into events on interface objects. Update
 * picks the finger or mouse and hands its position to Process, which raycasts, then runs hovering,
 * pressing, dragging and releasing in that order. These steps share pointer_, which remembers the
 * pressed and dragged objects between frames, while down_ and fingerId_ say whether and by what a
 * press is held. FindHandler climbs from the hit object to one that takes an event, and Execute
 * delivers it there.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// Enabled systems in the order they were enabled. The front one is current; when it is disabled,
// the next takes over.
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> systems;
    return systems;
}

bool Ended(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

EventSystem* EventSystem::current() {
    const auto& list = Enabled();
    return list.empty() ? nullptr : list.front();
}

void EventSystem::OnEnable() {
    Enabled().push_back(this);
}

// Ends a held press without a click, so that the pressed control gets its Up and a running drag
// its EndDrag. Hover(nullptr) must come before pointer_ is reset, since the Exit handlers still
// receive that data.
void EventSystem::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (down_) {
        Execute(pointer_.pointerPress.get(), PointerEvent::Up, pointer_);
        if (pointer_.dragging) Execute(pointer_.pointerDrag.get(), PointerEvent::EndDrag, pointer_);
    }
    Hover(nullptr);
    pointer_ = PointerEventData{};
    down_ = false;
    fingerId_ = -1;
}

// ---- raycasts ------------------------------------------------------------------------------

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<Graphic*> hits;
    const auto canvases = Canvas::RootCanvases();
    // Both loops run backwards through the drawing order, so what is drawn last is hit first.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const auto items = (*c)->CollectGraphics();
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            Graphic* g = it->graphic;
            if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
            if (it->clipped && !it->clip.Contains(screen)) continue;
            if (g->Raycast(screen)) hits.push_back(g);
        }
    }
    return hits;
}

GameObject* EventSystem::Raycast(Vector2 screen) {
    const auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : &hits.front()->gameObject();
}

bool EventSystem::IsPointerOverGameObject() const {
    const auto& touches = Input::touches();
    if (!touches.empty()) return Raycast(touches.front().position) != nullptr;
    return Input::mousePresent() && Raycast(Input::mousePosition()) != nullptr;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    for (const Touch& t : Input::touches()) {
        if (t.fingerId == fingerId) return Raycast(t.position) != nullptr;
    }
    return false;
}

// ---- dispatch ------------------------------------------------------------------------------

GameObject* EventSystem::FindHandler(GameObject* from, PointerEvent e) {
    // A hit on a label inside a button thus reaches the button, if the label itself does not take
    // the event. A null start gives null.
    for (Transform* t = from != nullptr ? &from->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            const auto* ui = dynamic_cast<const UIBehaviour*>(c.get());
            if (ui != nullptr && ui->isActiveAndEnabled() && ui->Handles(e))
                return &t->gameObject();
        }
    }
    return nullptr;
}

bool EventSystem::Execute(GameObject* target, PointerEvent e, PointerEventData& data) {
    if (target == nullptr) return false;
    // Handlers are gathered first, so that the component list is not being walked while they run.
    // The result is true once one was gathered, even if it is disabled before its turn.
    std::vector<Ref<UIBehaviour>> handlers;
    for (const auto& c : target->components()) {
        auto* ui = dynamic_cast<UIBehaviour*>(c.get());
        if (ui != nullptr && ui->isActiveAndEnabled() && ui->Handles(e)) handlers.emplace_back(ui);
    }
    // A handler may destroy or deactivate the others.
    for (const Ref<UIBehaviour>& h : handlers) {
        if (UIBehaviour* ui = h.get(); ui != nullptr && ui->isActiveAndEnabled()) {
            ui->OnPointerEvent(e, data);
        }
    }
    return !handlers.empty();
}

// Selecting from within a Select or Deselect handler is refused with a warning, as it would nest
// one change inside another. Selecting the current object again sends nothing.
void EventSystem::SetSelectedGameObject(GameObject* selected) {
    if (selecting_) {
        Log::Warning("EventSystem: selection changed while a selection was being made");
        return;
    }
    if (selected_.get() == selected) return;
    selecting_ = true;
    // Handlers get a copy, so what they change in it does not reach the live pointer.
    PointerEventData data = pointer_;
    GameObject* previous = selected_.get();
    // Stored before the events go out, so handlers asking for the current selection already see
    // the new one.
    selected_ = ObjectRef(selected);
    Execute(previous, PointerEvent::Deselect, data);
    Execute(selected, PointerEvent::Select, data);
    selecting_ = false;
}

// Works on its own event data and leaves the live pointer, hover and selection state alone. A
// control that is not interactable is still sent the events; only the result tells the caller.
bool EventSystem::Click(GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    GameObject* clickTarget = FindHandler(&object, PointerEvent::Click);
    if (clickTarget == nullptr) return false;
    bool interactable = true;
    for (const Selectable* s : clickTarget->GetComponents<Selectable>()) {
        if (!s->IsInteractable()) interactable = false;
    }
    PointerEventData data;
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
        data.position = data.pressPosition = rt->screenRect().center();
    }
    data.pointerCurrentRaycast = ObjectRef(&object);
    GameObject* pressTarget = FindHandler(&object, PointerEvent::Down);
    // With no Down handler the click target counts as pressed, as in Press.
    if (pressTarget == nullptr) pressTarget = clickTarget;
    data.pointerPress = ObjectRef(pressTarget);
    data.eligibleForClick = true;
    Execute(pressTarget, PointerEvent::Down, data);
    Execute(pressTarget, PointerEvent::Up, data);
    // Like Release, this needs press and click to land on the same object: a nearer child that
    // takes Down but not Click swallows the click. The Down and Up handlers may also have
    // deactivated the target.
    if (pressTarget != clickTarget || !clickTarget->activeInHierarchy()) return false;
    Execute(clickTarget, PointerEvent::Click, data);
    return interactable;
}

// ---- the pointer ---------------------------------------------------------------------------

void EventSystem::Update() {
    if (current() != this) return;
    const auto& touches = Input::touches();
    // Once a finger has pressed, it alone is followed until it ends; other fingers are ignored
    // meanwhile.
    if (down_ && fingerId_ >= 0) {
        const auto it = std::find_if(touches.begin(), touches.end(),
                                     [this](const Touch& t) { return t.fingerId == fingerId_; });
        if (it == touches.end()) {
            Process(pointer_.position, false, true, false);  // the finger vanished: a release
        } else {
            Process(it->position, false, Ended(it->phase), false);
        }
        return;
    }
    if (down_) {  // the mouse, when it is not taken as a finger
        // The release is read from the button's held state rather than from an up event, so a
        // press ends on the first update that finds the button up.
        Process(Input::mousePosition(), false, !Input::GetMouseButton(0), true);
        return;
    }
    for (const Touch& t : touches) {
        // Only a finger that lands this frame can press. One that was already down when the
        // followed finger lifted does not take over.
        if (t.phase != TouchPhase::Began) continue;
        fingerId_ = t.fingerId;
        Process(t.position, true, false, false);
        return;
    }
    if (!touches.empty()) return;
    if (!Input::mousePresent()) {
        Hover(nullptr);
        return;
    }
    // When the mouse is taken as a finger, its press arrives through the touches above, and this
    // path only moves the hover.
    const bool press = !Input::mouseAsTouch() && Input::GetMouseButtonDown(0);
    fingerId_ = -1;
    Process(Input::mousePosition(), press, false, true);
}

// Runs one step of the pointer; hovers is true for the mouse, which stays over things without a
// press.
void EventSystem::Process(Vector2 position, bool pressed, bool released, bool hovers) {
    pointer_.pointerId = fingerId_;
    // A new press may be far from the last known position, so the jump between them is not counted
    // as movement.
    pointer_.delta = pressed ? Vector2::zero() : position - pointer_.position;
    pointer_.position = position;
    GameObject* hit = Raycast(position);
    pointer_.pointerCurrentRaycast = ObjectRef(hit);
    if (pressed) {
        Hover(hit);
        Press(hit);
    } else if (down_ || hovers) {
        Hover(hit);
    }
    // Runs before the release, so movement in the last frame can still start a drag and cancel the
    // click. It also runs in the frame of the press, where a drag can begin at once if a handler
    // has cleared useDragThreshold.
    if (down_) Drag();
    if (released && down_) {
        Release(hit);
        if (!hovers) Hover(nullptr);  // a lifted finger is over nothing
    }
}

void EventSystem::Press(GameObject* hit) {
    down_ = true;
    pointer_.pressPosition = pointer_.position;
    pointer_.eligibleForClick = true;
    pointer_.dragging = false;
    // Set again for each press, before InitializePotentialDrag gives the drag handler its chance
    // to clear it.
    pointer_.useDragThreshold = true;

    // Pressing elsewhere than the selected control deselects it (an input field loses focus).
    if (FindHandler(hit, PointerEvent::Select) != selected_.get()) SetSelectedGameObject(nullptr);

    GameObject* press = FindHandler(hit, PointerEvent::Down);
    if (press != nullptr) {
        Execute(press, PointerEvent::Down, pointer_);
    } else {
        // A control that takes Click but not Down is remembered too, or Release would have nothing
        // to match the click against.
        press = FindHandler(hit, PointerEvent::Click);
    }
    pointer_.pointerPress = ObjectRef(press);
    GameObject* drag = FindHandler(hit, PointerEvent::Drag);
    pointer_.pointerDrag = ObjectRef(drag);
    if (drag != nullptr) Execute(drag, PointerEvent::InitializePotentialDrag, pointer_);
}

void EventSystem::Drag() {
    GameObject* drag = pointer_.pointerDrag.get();
    if (drag == nullptr) return;
    const Vector2 moved = pointer_.position - pointer_.pressPosition;
    // Squared lengths avoid a root: with a threshold of 10, a move of (6, 8) gives 36 + 64 = 100
    // and starts the drag.
    if (!pointer_.dragging && (!pointer_.useDragThreshold ||
                               moved.sqrMagnitude() >= pixelDragThreshold * pixelDragThreshold)) {
        Execute(drag, PointerEvent::BeginDrag, pointer_);
        pointer_.dragging = true;
    }
    if (!pointer_.dragging) return;
    // Once something else drags, the press is no click any more.
    if (GameObject* press = pointer_.pointerPress.get(); press != nullptr && press != drag) {
        Execute(press, PointerEvent::Up, pointer_);
        pointer_.eligibleForClick = false;
        pointer_.pointerPress = nullptr;
    }
    // A pointer held still sends no Drag events, though the drag goes on.
    if (pointer_.delta != Vector2::zero()) Execute(drag, PointerEvent::Drag, pointer_);
}

// Sends Up, then Click, then EndDrag, and clears the press state last because the handlers read
// it. The click needs the object now under the pointer to resolve to the one pressed, so sliding
// off a button before letting go cancels it.
void EventSystem::Release(GameObject* hit) {
    GameObject* press = pointer_.pointerPress.get();
    Execute(press, PointerEvent::Up, pointer_);
    GameObject* click = FindHandler(hit, PointerEvent::Click);
    if (press != nullptr && press == click && pointer_.eligibleForClick) {
        Execute(press, PointerEvent::Click, pointer_);
    }
    if (pointer_.dragging) Execute(pointer_.pointerDrag.get(), PointerEvent::EndDrag, pointer_);
    pointer_.pointerPress = nullptr;
    pointer_.pointerDrag = nullptr;
    pointer_.dragging = false;
    pointer_.eligibleForClick = false;
    down_ = false;
    fingerId_ = -1;
}

// An object counts as hovered along with its ancestors. Moving between two children of one panel
// sends Exit to the first and Enter to the second, while the panel, present in both lists, hears
// nothing.
void EventSystem::Hover(GameObject* hit) {
    std::vector<ObjectRef> now;
    for (Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        now.emplace_back(&t->gameObject());
    }
    const auto contains = [](const std::vector<ObjectRef>& list, const GameObject* o) {
        return std::any_of(list.begin(), list.end(),
                           [o](const ObjectRef& r) { return r.get() == o; });
    };
    const auto before = hovered_;
    // Replaced before any event is sent, so a handler that causes another Hover call is compared
    // with the new list.
    hovered_ = now;
    for (const ObjectRef& r : before) {
        if (GameObject* o = r.get(); o != nullptr && !contains(now, o)) {
            Execute(o, PointerEvent::Exit, pointer_);
        }
    }
    for (const ObjectRef& r : now) {
        if (GameObject* o = r.get(); o != nullptr && !contains(before, o)) {
            Execute(o, PointerEvent::Enter, pointer_);
        }
    }
}

}  // namespace engine
