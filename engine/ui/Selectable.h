#pragma once

#include "engine/core/Color.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

// Base of the controls a pointer works (buttons, toggles, sliders, input fields): whether it
// can be used, and the tint its target graphic takes in each state.
class Selectable : public UIBehaviour {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    struct ColorBlock {
        Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
        Color highlightedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
        Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
        Color selectedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
        Color disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
        float colorMultiplier = 1.0f;
        float fadeDuration = 0.1f;  // seconds of real time
    };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic tinted by state; the object's own graphic when unset.
    Ref<Graphic> targetGraphic;

    // Interactable, enabled and on an active object.
    bool IsInteractable() const;
    Graphic* tintedGraphic() const;
    SelectionState currentSelectionState() const;
    // Makes this the event system's selected object.
    void Select();
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool Handles(PointerEvent e) const override;
    void OnPointerEvent(PointerEvent e, PointerEventData& data) override;

private:
    void ShowState(bool instant);

    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
    SelectionState shown_ = SelectionState::Normal;
    bool shownOnce_ = false;
};

}  // namespace engine
