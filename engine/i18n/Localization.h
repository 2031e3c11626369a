#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// The phrase tables and the current language. A table is <data dir>/i18n/<Language>.json, a
// flat JSON object phrase -> text; an optional "__rtl": true marks a right-to-left language
// (keys starting with "__" are settings, not phrases). A language that cannot be loaded is
// logged and the current one stays. The choice is kept in the player's preferences under
// "language" so it survives a restart. Runtime::Reset returns to the default language.
class Localization {
public:
    static const std::string& defaultLanguage();

    // Loads the current language (else the default) from this directory's i18n folder.
    static void SetDataDirectory(const std::string& path);
    static const std::string& dataDirectory();

    // Loads the language's table, stores the choice and raises languageChanged; false, logged,
    // when the name is not a plain file name, the table is missing or it is not a JSON object.
    static bool SetLanguage(const std::string& name);
    // At start: the requested language when one is given (and then stored), else the stored
    // one; a name without a table falls back to the default language, logged.
    static bool RestoreLanguage(const std::string& requested = {});
    static constexpr const char* kLanguageKey = "language";
    static const std::string& CurrentLanguage();

    // The phrase's text in the current language. A phrase the table lacks is logged once per
    // phrase and language and shows in the default language, else as its own name: a label
    // is never left empty.
    static std::string Translate(const std::string& phrase);
    static bool HasPhrase(const std::string& phrase);

    // The languages with a table in the data directory (or in the given one), sorted.
    static std::vector<std::string> AvailableLanguages();
    static std::vector<std::string> AvailableLanguages(const std::string& dataDirectory);
    // From the table's "__rtl" when present, else Arabic, Hebrew, Persian and Urdu.
    static bool IsRightToLeft();

    // Raised after every successful SetLanguage.
    static Event<>& languageChanged();
};

}  // namespace engine
