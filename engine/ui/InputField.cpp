/*
 * Edits one line of UTF-8 text while focused. Each update copies the text, applies Backspace,
 * filters the typed input through Append and hands the result to Assign, which stores, shows and
 * announces it. Setting text from code takes the same filter and the same Assign. The focus flag
 * guards both ends of an edit, so platform text input is started and stopped in pairs.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Length in bytes of the UTF-8 sequence led by `lead` (1 for stray bytes, so nothing hangs).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    // Bytes from 0xF8 up also arrive here; they lead no valid sequence and count as single bytes.
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

size_t CountCharacters(const std::string& s) {
    size_t count = 0;
    for (unsigned char c : s) {
        // Continuation bytes have the form 10xxxxxx, so counting the others counts characters: a
        // two-byte accented letter adds one.
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

void EraseLastCharacter(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) return;  // reached the lead byte
    }
}

}  // namespace

std::string InputField::Append(std::string base, const std::string& typed) const {
    size_t count = CountCharacters(base);
    for (size_t i = 0; i < typed.size();) {
        // A sequence cut off at the end of the input is taken as far as it goes, never past the
        // end.
        const size_t n =
            std::min(SequenceLength(static_cast<unsigned char>(typed[i])), typed.size() - i);
        const std::string ch = typed.substr(i, n);
        i += n;
        // Ends at the limit but never trims base, even when it is already longer.
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        const unsigned char c = static_cast<unsigned char>(ch[0]);
        if (n == 1 && (c < 0x20 || c == 0x7F)) continue;  // one line: no control characters
        if (contentType == ContentType::IntegerNumber) {
            const bool digit = c >= '0' && c <= '9';
            // The sign is tested against the text built so far, so "-5-3" becomes "-53".
            const bool sign = c == '-' && base.empty();
            if (n != 1 || (!digit && !sign)) continue;
        }
        base += ch;
        ++count;
    }
    return base;
}

void InputField::SetText(const std::string& text) {
    Assign(Append(std::string(), text), true);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    Assign(Append(std::string(), text), false);
}

void InputField::Assign(std::string text, bool notify) {
    // Unchanged text is still shown again but raises no event, so a handler that sets the same
    // text does not loop.
    if (text == text_) {
        ShowText();
        return;
    }
    text_ = std::move(text);
    ShowText();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::ShowText() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    // Repeated calls do nothing, so text input starts once per edit.
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    Input::StartTextInput();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the handlers run, so a handler that calls this again returns at once.
    focused_ = false;
    Input::StopTextInput();
    // A field going away with its scene ends no edit: its handlers may be gone already.
    if (!gameObject().isDestroyed()) onEndEdit.Invoke(text_);
}

void InputField::Awake() {
    Selectable::Awake();
    Rebind(textComponent);
    Rebind(placeholder);
    Rebind(onValueChanged);
    Rebind(onEndEdit);
    focused_ = false;
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    ShowText();
}

void InputField::OnDisable() {
    // Ends the edit first, so a disabled field does not leave text input running.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    std::string next = text_;
    // Backspace comes before the typed text, so at the limit it makes room for a character typed
    // in the same frame.
    if (Input::GetKeyDown(KeyCode::Backspace)) EraseLastCharacter(next);
    next = Append(std::move(next), Input::inputString());
    Assign(std::move(next), true);
    // Tested after Assign, so onEndEdit receives what was typed in this frame too.
    if (Input::GetKeyDown(KeyCode::Return)) {
        if (EventSystem* es = EventSystem::current();
            es != nullptr && es->currentSelectedGameObject() == &gameObject()) {
            es->SetSelectedGameObject(nullptr);  // deselecting ends the edit
        }
        // Covers a field that was focused without being selected; if deselecting has already ended
        // the edit, this does nothing.
        DeactivateInputField();
    }
}

bool InputField::Handles(PointerEvent e) const {
    return Selectable::Handles(e);
}

void InputField::OnPointerEvent(PointerEvent e, PointerEventData& data) {
    Selectable::OnPointerEvent(e, data);
    switch (e) {
        case PointerEvent::Down:
            // Without an event system there is no selection to focus it; focus it directly.
            if (EventSystem::current() == nullptr) ActivateInputField();
            break;
        case PointerEvent::Select:
            ActivateInputField();
            break;
        case PointerEvent::Deselect:
            DeactivateInputField();
            break;
        default:
            break;
    }
}

}  // namespace engine
