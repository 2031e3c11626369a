#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace game {

// The stored-preferences editor's list: one row per configured key with its value, an edit
// panel to change or delete the value, and a wipe of the whole store.
class ShowPlayerPrefsData : public engine::Component {
public:
    // Value types of `keyTypes`.
    enum KeyType { kText = 0, kWholeNumber = 1, kRealNumber = 2 };

    ShowPlayerPrefsData();

    engine::ObjectRef textField;  // row template: a text, and an edit button as a child
    engine::ObjectRef modificationPanel;
    engine::Ref<engine::Text> currentKeyValueText;
    engine::Ref<engine::InputField> editedValueInput;
    std::vector<std::string> keys;
    std::vector<int> keyTypes;  // parallel to keys
    int currentlyEditingIndex = -1;

    void OnEnable() override;
    void OnDisable() override;

    void ShowList();
    void HideList();
    void OnEditStart(int id);
    void OnEditComplete();
    void OnDeleteKeySelected();
    void DeleteAllKeys();
    void CloseModificationPanel();

private:
    // The key's value as text in its type's invariant form; false for an unknown type code.
    bool ValueText(size_t index, std::string& out) const;
    bool Editing() const;
};

}  // namespace game
