/*
 * Shows the configured keys as rows and lets one key at a time be changed or deleted in the
 * engine's PlayerPrefs store. Enabling the component draws the rows and disabling it removes them.
 * OnEditStart opens the panel and notes the row's position in currentlyEditingIndex; saving and
 * deleting act on that key, and closing the panel resets the index to -1. Typed numbers must parse
 * in full before anything is stored.
 */
#include "game/devtools/prefs/ShowPlayerPrefsData.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// Shortest text that reads back as the same float, with a '.' whatever the locale's habits.
std::string FloatText(float value) {
    char buffer[32];
    // Nine significant digits tell any two finite floats apart, so the text is exact by then at
    // the latest. 1.5 gives "2" at one digit and stops at "1.5"; 100 stops at "1e+02", which
    // ParseRealNumber can read back.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

// from_chars accepts no leading space or plus sign and reports overflow, so " 5", "+5" and
// "3000000000" fail. "12abc" fails because parsing stops before the end, yet out then already
// holds 12: use it only when the result is true.
bool ParseWholeNumber(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// from_chars for floats is missing from older standard libraries; strtof with a full-match
// check refuses the same inputs ("", "1.5x", "nan" is refused below).
bool ParseRealNumber(const std::string& text, float& out) {
    // strtof would skip leading white space, so it is refused here.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) != 0) return false;
    char* end = nullptr;
    // strtof sets errno on overflow, as with "1e50", but does not clear it on success; an old
    // ERANGE would refuse a good number.
    errno = 0;
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace

// The scene builder wires its buttons to some of these names as plain text, so a rename has to be
// made in both places.
ShowPlayerPrefsData::ShowPlayerPrefsData() {
    DefineOperation("ShowList", &ShowPlayerPrefsData::ShowList);
    DefineOperation("HideList", &ShowPlayerPrefsData::HideList);
    DefineOperation("OnEditStart", &ShowPlayerPrefsData::OnEditStart);
    DefineOperation("OnEditComplete", &ShowPlayerPrefsData::OnEditComplete);
    DefineOperation("OnDeleteKeySelected", &ShowPlayerPrefsData::OnDeleteKeySelected);
    DefineOperation("DeleteAllKeys", &ShowPlayerPrefsData::DeleteAllKeys);
    DefineOperation("CloseModificationPanel", &ShowPlayerPrefsData::CloseModificationPanel);
}

void ShowPlayerPrefsData::OnEnable() {
    ShowList();
}

void ShowPlayerPrefsData::OnDisable() {
    HideList();
}

// The index must be below keys.size(). When keyTypes is shorter than keys, the type becomes -1 and
// the result false, with out left as it was.
bool ShowPlayerPrefsData::ValueText(size_t index, std::string& out) const {
    const int type = index < keyTypes.size() ? keyTypes[index] : -1;
    const std::string& key = keys[index];
    switch (type) {
        case kText:
            out = PlayerPrefs::GetString(key);
            return true;
        case kWholeNumber:
            out = std::to_string(PlayerPrefs::GetInt(key));
            return true;
        case kRealNumber:
            out = FloatText(PlayerPrefs::GetFloat(key));
            return true;
        default:
            return false;
    }
}

bool ShowPlayerPrefsData::Editing() const {
    return currentlyEditingIndex >= 0 && static_cast<size_t>(currentlyEditingIndex) < keys.size();
}

// Only adds rows, so rows already shown must first go through HideList. Rows follow the order of
// keys, and a key of no known type keeps the template's own text.
void ShowPlayerPrefsData::ShowList() {
    const engine::GameObject* row = textField.get();
    if (row == nullptr) {
        engine::Log::Warning("ShowPlayerPrefsData: no row template");
        return;
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        engine::GameObject* copy = engine::Instantiate(row, &transform());
        if (copy == nullptr) continue;
        if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
            const float height = rect->sizeDelta.y;
            rect->anchoredPosition.y -= height * static_cast<float>(i);
        }
        std::string value;
        engine::Text* text = copy->GetComponent<engine::Text>();
        if (text != nullptr && ValueText(i, value)) text->text = keys[i] + ":" + value;
    }
}

void ShowPlayerPrefsData::HideList() {
    // A list going away takes its rows with it.
    if (gameObject().isDestroyed()) return;
    // Destroying waits for the frame's end; the rows leave the list now, so rows shown again
    // in the same frame take their right positions (and so their right button numbers).
    while (transform().childCount() > 0) {
        engine::GameObject& child =
            transform().GetChild(transform().childCount() - 1)->gameObject();
        child.SetActive(false);
        // Detaching lowers childCount and so ends the loop; Destroy alone would leave the count
        // unchanged until the frame's end.
        child.transform().SetParent(nullptr, false);
        engine::Destroy(&child);
    }
}

void ShowPlayerPrefsData::OnEditStart(int id) {
    if (id < 0 || static_cast<size_t>(id) >= keys.size()) {
        engine::Log::Warning("ShowPlayerPrefsData: no key for button ", id);
        return;
    }
    if (engine::InputField* input = editedValueInput.get()) {
        input->SetText("");
        input->ActivateInputField();
    }
    if (engine::GameObject* panel = modificationPanel.get()) panel->SetActive(true);
    std::string value;
    if (!ValueText(static_cast<size_t>(id), value)) return;  // a key of no known type
    currentlyEditingIndex = id;
    engine::Log::Info("btn _ id : ", id);
    if (engine::Text* text = currentKeyValueText.get()) text->text = "current value : " + value;
}

// A number that does not parse leaves the panel open and the index set, so the entry can be
// corrected and saved again. Text is stored as typed, even when empty.
void ShowPlayerPrefsData::OnEditComplete() {
    if (!Editing()) {
        engine::Log::Warning("ShowPlayerPrefsData: no key is being edited");
        return;
    }
    const std::string& key = keys[static_cast<size_t>(currentlyEditingIndex)];
    const int type = static_cast<size_t>(currentlyEditingIndex) < keyTypes.size()
                         ? keyTypes[static_cast<size_t>(currentlyEditingIndex)]
                         : -1;
    const engine::InputField* input = editedValueInput.get();
    const std::string typed = input != nullptr ? input->text() : std::string();
    int whole = 0;
    float real = 0.0f;
    if (type == kText) {
        PlayerPrefs::SetString(key, typed);
    } else if (type == kWholeNumber && ParseWholeNumber(typed, whole)) {
        PlayerPrefs::SetInt(key, whole);
    } else if (type == kRealNumber && ParseRealNumber(typed, real)) {
        PlayerPrefs::SetFloat(key, real);
    } else if (type == kWholeNumber || type == kRealNumber) {
        engine::Log::Warning("ShowPlayerPrefsData: '", typed, "' is not a ",
                             type == kWholeNumber ? "whole" : "real", " number; ", key,
                             " is left as it was");
        return;
    }
    // Rebuilds the rows to show the stored value; hiding comes first because ShowList would
    // otherwise add a second set.
    HideList();
    ShowList();
    CloseModificationPanel();
}

void ShowPlayerPrefsData::OnDeleteKeySelected() {
    // Must come before closing, which resets the index that picks the key.
    if (Editing()) PlayerPrefs::DeleteKey(keys[static_cast<size_t>(currentlyEditingIndex)]);
    CloseModificationPanel();
}

// Reaches past the list: keys without a row here are wiped too.
void ShowPlayerPrefsData::DeleteAllKeys() {
    PlayerPrefs::DeleteAll();
}

// With the index reset, Editing is false, so a late save is refused with a warning and a late
// delete touches no key.
void ShowPlayerPrefsData::CloseModificationPanel() {
    if (engine::GameObject* panel = modificationPanel.get()) panel->SetActive(false);
    currentlyEditingIndex = -1;
}

}  // namespace game
