#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// A caption fixed in the menu: shows its phrase in the current language, and again whenever
// the language changes, laid out right to left where the language reads so.
class MenuPhrase : public engine::Component {
public:
    std::string phrase;  // the English phrase name, the key of the phrase tables

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();
};

}  // namespace game
