/*
 * Builds the stored-preferences editor scene in code: a backdrop and title, the list of keys, a
 * wipe button and a hidden panel for changing one value. LoadPrefsKeys turns the JSON key file
 * into pairs of key and type, which BuildPrefsEditor splits into the two parallel lists of one
 * ShowPlayerPrefsData component. From then on the buttons call that component's operations by
 * name, and it makes the rows and works on the store. The list object stays inactive until all its
 * references are set, because enabling it draws the rows at once.
 */
#include "game/devtools/prefs/PrefsEditorScene.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/devtools/prefs/PPrefsEditBtnForTesting.h"
#include "game/devtools/prefs/ShowPlayerPrefsData.h"

namespace game {
namespace {

using engine::Color;
using engine::UiBuilder;
using engine::Vector2;

constexpr const char* kKeysFile = "devtools/PrefsKeys.json";
constexpr Color kCyan{0.15f, 0.95f, 1.0f, 1.0f};
constexpr Color kMagenta{1.0f, 0.2f, 0.85f, 1.0f};
constexpr Color kAmber{1.0f, 0.7f, 0.15f, 1.0f};
constexpr Color kNight{0.03f, 0.02f, 0.08f, 0.96f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};
// Also the distance between rows: ShowList reads it back from the template's sizeDelta, so the
// fourth row sits 3 * 62 = 186 units below the first.
constexpr float kRowHeight = 62.0f;
constexpr float kListWidth = 1040.0f;

Color Faint(Color c) {
    return {c.r, c.g, c.b, 0.3f};
}

// The operation is given as text, so the name must match one the target registered with
// DefineOperation; the compiler cannot catch a misspelling.
void Wire(engine::Button* button, engine::Component* target, const char* operation) {
    button->onClick.AddOperation(target, operation);
}

// A row: its text on the left, its edit button on the right. Rows stack down from the top.
engine::GameObject* RowTemplate(engine::Scene& scene) {
    engine::GameObject* row = scene.CreateTemplate("PrefsRow");
    engine::RectTransform& rect = engine::RectTransform::Of(*row);
    rect.anchorMin = rect.anchorMax = kTop;
    // With anchor and pivot both on the top edge, an offset of 0 is flush with the top of the
    // list, and later rows are placed by subtracting whole heights.
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {kListWidth, kRowHeight};
    auto* text = row->AddComponent<engine::Text>();
    text->fontSize = 28;
    text->color = kCyan;
    text->alignment = engine::TextAnchor::MiddleLeft;
    text->raycastTarget = false;
    engine::Button* edit =
        UiBuilder::Button(*row, "EditButton", "EDIT", {1.0f, 0.5f}, {-70.0f, 0.0f}, {130.0f, 52.0f},
                          Faint(kMagenta), Color::white(), 26);
    Wire(edit, edit->gameObject().AddComponent<PPrefsEditBtnForTesting>(), "OnEditButtonPressed");
    return row;
}

void BuildPrefsEditor(engine::Scene& scene) {
    engine::GameObject* canvas = UiBuilder::Canvas("PrefsEditorCanvas");
    UiBuilder::EventSystem();
    UiBuilder::Panel(*canvas, "Backdrop", kCentre, {0.0f, 0.0f}, {1080.0f, 2340.0f},
                     {0.02f, 0.01f, 0.05f, 1.0f});
    UiBuilder::Label(*canvas, "Title", "STORED PREFERENCES", kTop, {0.0f, -80.0f}, 60, kMagenta);

    // The list holds its rows and nothing else: a row's place is its button's number.
    engine::GameObject& list =
        UiBuilder::Rect(*canvas, "PrefsList", kTop, {0.0f, -1040.0f}, {kListWidth, 1800.0f})
            ->gameObject();
    // With the pivot in the middle, a centre 1040 below the canvas top and a height of 1800 make
    // the list reach from 140 to 1940 below it, under the title.
    engine::RectTransform::Of(list).pivot = {0.5f, 0.5f};
    list.SetActive(false);  // filled with keys first; enabling it shows them
    auto* prefs = list.AddComponent<ShowPlayerPrefsData>();
    prefs->textField = RowTemplate(scene);
    for (const PrefsKey& k : LoadPrefsKeys()) {
        // Both lists grow in the same pass, which keeps keyTypes[i] the type of keys[i].
        prefs->keys.push_back(k.key);
        prefs->keyTypes.push_back(k.type);
    }

    engine::Button* wipe =
        UiBuilder::Button(*canvas, "DeleteAllButton", "DELETE ALL", {0.5f, 0.0f}, {0.0f, 120.0f},
                          {460.0f, 110.0f}, Faint(kAmber), Color::white(), 44);
    Wire(wipe, prefs, "DeleteAllKeys");

    engine::Image* panel =
        UiBuilder::Panel(*canvas, "ModificationPanel", kCentre, {0.0f, 0.0f}, {960.0f, 720.0f},
                         kNight, UiBuilder::RoundedSprite(960, 720, 48));
    engine::GameObject& edit = panel->gameObject();
    prefs->modificationPanel = &edit;
    prefs->currentKeyValueText =
        UiBuilder::Label(edit, "CurrentKeyValueText", "", kTop, {0.0f, -90.0f}, 34, kCyan,
                         engine::FontStyle::Normal);
    engine::Image* field =
        UiBuilder::Panel(edit, "EditedValueInput", kCentre, {0.0f, 60.0f}, {820.0f, 110.0f},
                         Faint(kCyan), UiBuilder::RoundedSprite(820, 110, 24));
    auto* input = field->gameObject().AddComponent<engine::InputField>();
    input->textComponent = UiBuilder::Label(field->gameObject(), "Text", "", kCentre, {0.0f, 0.0f},
                                            40, Color::white());
    input->placeholder =
        UiBuilder::Label(field->gameObject(), "Placeholder", "new value", kCentre, {0.0f, 0.0f}, 40,
                         Faint(Color::white()), engine::FontStyle::Normal);
    prefs->editedValueInput = input;
    // Positions 290 apart and widths of 260 leave gaps of 30 between the three buttons.
    Wire(UiBuilder::Button(edit, "SaveButton", "SAVE", {0.5f, 0.0f}, {-290.0f, 110.0f},
                           {260.0f, 100.0f}, Faint(kCyan)),
         prefs, "OnEditComplete");
    Wire(UiBuilder::Button(edit, "DeleteKeyButton", "DELETE", {0.5f, 0.0f}, {0.0f, 110.0f},
                           {260.0f, 100.0f}, Faint(kMagenta)),
         prefs, "OnDeleteKeySelected");
    Wire(UiBuilder::Button(edit, "CloseButton", "CLOSE", {0.5f, 0.0f}, {290.0f, 110.0f},
                           {260.0f, 100.0f}, Faint(kAmber)),
         prefs, "CloseModificationPanel");
    edit.SetActive(false);
    // Comes last: this leads through OnEnable to ShowList, which needs the keys and the row
    // template in place.
    list.SetActive(true);
    engine::Log::Info("prefs editor: ", prefs->keys.size(), " keys of ", kKeysFile);
}

}  // namespace

// Checks the file as a whole and then entry by entry, so a bad entry costs only itself and the
// rest keep the file's order. Type codes are not range-checked: an entry of type 7 is kept, and
// ValueText later has no text for it. A key listed twice gets two rows.
std::vector<PrefsKey> LoadPrefsKeys() {
    std::vector<PrefsKey> keys;
    const std::optional<std::string> text = engine::Resources::LoadText(kKeysFile);
    if (!text) {
        engine::Log::Warning("prefs editor: ", kKeysFile, " is missing; no keys to show");
        return keys;
    }
    // The false turns parse exceptions off: malformed JSON comes back as a discarded value, which
    // the next check catches.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    // The order of these tests matters: indexing a const object with a key it lacks is undefined,
    // so contains comes before doc["keys"].
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("keys") ||
        !doc["keys"].is_array()) {
        engine::Log::Warning("prefs editor: ", kKeysFile, " is not a {\"keys\":[...]} list");
        return keys;
    }
    for (const nlohmann::json& entry : doc["keys"]) {
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string() ||
            !entry.contains("type") || !entry["type"].is_number_integer()) {
            engine::Log::Warning("prefs editor: skipping entry ", entry.dump(), " of ", kKeysFile);
            continue;
        }
        keys.push_back({entry["key"].get<std::string>(), entry["type"].get<int>()});
    }
    return keys;
}

void RegisterPrefsEditor() {
    engine::SceneManager::Register(kPrefsEditorScene, "prefs-editor", BuildPrefsEditor);
}

}  // namespace game
