#pragma once

#include <string>

#include "engine/core/ObjectRef.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class Text;

// A one-line text entry. A click focuses it (the event system selects it); while focused it
// takes the text typed each frame and Backspace, Return ends the edit, and so does selecting
// anything else. The platform's text input (an on-screen keyboard) is on while focused.
class InputField : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber };

    Ref<Text> textComponent;   // shows the text
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;    // characters (not bytes); 0: no limit
    ContentType contentType = ContentType::Standard;
    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Kept to the limit and the content type; raises onValueChanged when it changes.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit: onEndEdit with the text.
    void DeactivateInputField();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool Handles(PointerEvent e) const override;
    void OnPointerEvent(PointerEvent e, PointerEventData& data) override;

private:
    // The accepted part of `typed` appended to `base`.
    std::string Append(std::string base, const std::string& typed) const;
    void Assign(std::string text, bool notify);
    void ShowText();

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
