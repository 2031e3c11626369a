#pragma once

#include <string>

namespace engine {
class Text;
}

namespace game {

// Puts a phrase of the current language on a text, laid out right to left in Arabic and Hebrew.
// It lives down here so the match (the countdown, the score limit) and the screens above it
// share one rule.
class PhraseText {
public:
    // Exactly the two right-to-left languages of the phrase tables.
    static bool IsRightToLeftLanguage();
    // text = translation of phrase + suffix (a number, say); null text does nothing.
    static void Show(engine::Text* text, const std::string& phrase, const std::string& suffix = {});
};

}  // namespace game
