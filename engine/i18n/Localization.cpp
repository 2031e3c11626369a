/*
 * Loads phrase tables from JSON files and looks phrases up in the current one, then in the default
 * language's, then falls back to the phrase itself. Both tables live in one state object reached
 * through S(). SetDataDirectory has to come first, because Load builds its paths from that
 * directory. A table is built completely before it replaces another, so a failed load leaves the
 * old one in use.
 */
#include "engine/i18n/Localization.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/PlayerPrefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Table {
    std::string language;
    std::unordered_map<std::string, std::string> phrases;
    // Empty when the file gives no boolean "__rtl"; IsRightToLeft then goes by the language name.
    std::optional<bool> rtl;
};

// Has the default name but no phrases, so before a directory is set Translate simply returns each
// phrase.
Table DefaultTable() {
    Table table;
    table.language = Localization::defaultLanguage();
    return table;
}

struct State {
    std::string dataDirectory;
    Table current = DefaultTable();
    Table fallback = DefaultTable();  // the default language, kept for Runtime::Reset
    std::map<std::string, std::set<std::string>> reported;  // language -> phrases logged missing
    Event<> languageChanged;
};

State& S() {
    // Never destroyed: listeners may unsubscribe during shutdown.
    static State* state = [] {
        auto* created = new State();
        // A world reset forgets which phrases were reported, so they are logged again, and goes
        // back to the fallback without raising languageChanged. The data directory is kept.
        Runtime::worldReset().Subscribe(created, [] {
            State& s = S();
            s.reported.clear();
            if (s.current.language != s.fallback.language) s.current = s.fallback;
        });
        return created;
    }();
    return *state;
}

// A language name becomes a file name: nothing that could leave the i18n folder.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.front() == '.' || name.size() > 64) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // The cast matters: where char is signed, UTF-8 bytes from 0x80 up would be negative, fall
        // below 0x20 and make accented names fail.
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7f;
    });
}

fs::path TableDirectory(const std::string& dataDirectory) {
    return fs::path(dataDirectory) / "i18n";
}

// Writes to out only on success; SetDataDirectory relies on this to keep its empty default table
// when the file is missing.
bool Load(const State& s, const std::string& language, Table& out) {
    if (!IsPlainName(language)) {
        Log::Warning("language \"", language, "\" is not a valid table name");
        return false;
    }
    const fs::path path = TableDirectory(s.dataDirectory) / (language + ".json");
    std::string why;
    const auto json = JsonUtility::ReadObjectFile(path.string(), why);
    if (!json) {
        Log::Warning("no phrase table for language \"", language, "\": ", path.string(), " ", why);
        return false;
    }
    Table table;
    table.language = language;
    int skipped = 0;
    for (auto it = json->begin(); it != json->end(); ++it) {
        const std::string& key = it.key();
        // Must be tested before the "__" prefix below, which would otherwise skip it as a setting.
        if (key == "__rtl") {
            if (it->is_boolean()) {
                table.rtl = it->get<bool>();
            } else {
                ++skipped;
            }
        } else if (key.rfind("__", 0) == 0) {
            continue;  // other settings, for tools
        } else if (it->is_string()) {
            table.phrases[key] = it->get<std::string>();
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) {
        Log::Warning("phrase table ", path.string(), ": ", skipped,
                     " entries are not texts and were skipped");
    }
    out = std::move(table);
    return true;
}

}  // namespace

const std::string& Localization::defaultLanguage() {
    static const std::string name = "English";
    return name;
}

// Reloads both tables from the new directory. The current language is kept if it has a table
// there, else the default takes over. Neither the stored choice nor languageChanged is touched.
void Localization::SetDataDirectory(const std::string& path) {
    State& s = S();
    s.dataDirectory = path;
    Table fallback = DefaultTable();
    Load(s, defaultLanguage(), fallback);  // stays empty when missing (logged)
    s.fallback = std::move(fallback);
    Table table;
    if (s.current.language != defaultLanguage() && Load(s, s.current.language, table)) {
        s.current = std::move(table);
    } else {
        s.current = s.fallback;
    }
}

const std::string& Localization::dataDirectory() {
    return S().dataDirectory;
}

bool Localization::SetLanguage(const std::string& name) {
    State& s = S();
    Table table;
    if (!Load(s, name, table)) {
        Log::Warning("language stays \"", s.current.language, "\"");
        return false;
    }
    // Refreshes the fallback too, by copy, because the table is moved away on the next line.
    if (name == defaultLanguage()) s.fallback = table;
    s.current = std::move(table);
    PlayerPrefs::SetString(kLanguageKey, name);
    // Raised last, so listeners already see the new table and the stored choice. Choosing the
    // current language again reloads its file and raises this as well.
    s.languageChanged.Raise();
    return true;
}

bool Localization::RestoreLanguage(const std::string& requested) {
    const std::string name = requested.empty() ? PlayerPrefs::GetString(kLanguageKey) : requested;
    // An empty name means nothing was requested or stored; the current table stays and this counts
    // as success.
    if (name.empty() || SetLanguage(name)) {
        Log::Info("language ", CurrentLanguage(),
                  !requested.empty() ? " (asked for)"
                  : name.empty()     ? " (none chosen yet)"
                                     : " (stored)");
        return true;
    }
    Log::Warning("language \"", name, "\" has no phrase table: showing ", defaultLanguage());
    State& s = S();
    // SetLanguage left the previous language in place, so the default is put in here, with an
    // event only if that is a change. The preference is not overwritten, so a stored name is tried
    // again at the next start.
    if (s.current.language != defaultLanguage()) {
        s.current = s.fallback;
        s.languageChanged.Raise();
    }
    return false;
}

const std::string& Localization::CurrentLanguage() {
    return S().current.language;
}

std::string Localization::Translate(const std::string& phrase) {
    State& s = S();
    const auto it = s.current.phrases.find(phrase);
    if (it != s.current.phrases.end()) return it->second;
    // insert reports true only the first time, which limits the log to one line per phrase and
    // language.
    if (s.reported[s.current.language].insert(phrase).second) {
        Log::Warning("no translation of \"", phrase, "\" in ", s.current.language);
    }
    const auto fallback = s.fallback.phrases.find(phrase);
    return fallback != s.fallback.phrases.end() ? fallback->second : phrase;
}

bool Localization::HasPhrase(const std::string& phrase) {
    return S().current.phrases.count(phrase) > 0;
}

std::vector<std::string> Localization::AvailableLanguages() {
    return AvailableLanguages(S().dataDirectory);
}

std::vector<std::string> Localization::AvailableLanguages(const std::string& dataDirectory) {
    std::vector<std::string> out;
    std::error_code error;
    // The error_code overloads avoid exceptions: a missing folder sets error and yields an empty
    // list.
    for (fs::directory_iterator it(TableDirectory(dataDirectory), error), end; !error && it != end;
         it.increment(error)) {
        const fs::path& path = it->path();
        std::error_code typeError;
        if (path.extension() != ".json" || !it->is_regular_file(typeError)) continue;
        const std::string name = path.stem().string();
        // Applies the same name check as Load, so no listed name is refused for its form. The
        // files are not opened, so a listed table can still fail to load.
        if (IsPlainName(name)) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool Localization::IsRightToLeft() {
    const Table& t = S().current;
    // The file's setting wins even when false, so a table can override the list of names below.
    if (t.rtl.has_value()) return *t.rtl;
    static const std::set<std::string> known = {"Arabic", "Hebrew", "Persian", "Urdu"};
    return known.count(t.language) > 0;
}

Event<>& Localization::languageChanged() {
    return S().languageChanged;
}

}  // namespace engine
