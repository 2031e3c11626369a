#pragma once

#include <vector>

#include "engine/core/ObjectRef.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

// Turns the pointer into interface events, once per frame in its Update: the first finger down
// (the mouse is a finger by default), or the mouse. Raycasts hit the top-most raycast target
// (later canvases, then later graphics, first; masks cut off what they hide). A press and a
// release on the same control is a click; a move past the drag threshold starts a drag, which
// cancels the click when another object (a scroll view) takes it. One per scene.
class EventSystem : public UIBehaviour {
public:
    // The first enabled event system; null when none.
    static EventSystem* current();

    float pixelDragThreshold = 10.0f;  // screen pixels

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the previous object and selects this one (null: nothing).
    void SetSelectedGameObject(GameObject* selected);
    // Whether the pointer (the first finger, else the mouse) is over a raycast target now.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int fingerId) const;

    // The raycast targets under a screen point, top-most first.
    static std::vector<Graphic*> RaycastAll(Vector2 screen);
    static GameObject* Raycast(Vector2 screen);
    // Clicks the object as a tap on it would (down, up, click), whatever lies above it; also
    // without an event system. False when it is inactive or nothing there takes clicks, or the
    // control is not interactable.
    static bool Click(GameObject& object);

    // The nearest object from `from` upwards with an active component taking the event.
    static GameObject* FindHandler(GameObject* from, PointerEvent e);
    // Sends the event to every active component of the object that takes it.
    static bool Execute(GameObject* target, PointerEvent e, PointerEventData& data);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Process(Vector2 position, bool pressed, bool released, bool hovers);
    void Press(GameObject* hit);
    void Drag();
    void Release(GameObject* hit);
    void Hover(GameObject* hit);

    PointerEventData pointer_;
    bool down_ = false;
    int fingerId_ = -1;  // the finger being followed; -1 the mouse
    std::vector<ObjectRef> hovered_;
    ObjectRef selected_;
    bool selecting_ = false;
};

}  // namespace engine
