/*
 * Checks the phrase tables in the build's data folder in two ways: through Localization, as the
 * game loads them, and by parsing the JSON files directly. The first test switches to each
 * language with a temporary preferences store open; the other tests go through ReadTable and touch
 * no global state. kLanguages drives the loops, so a table added to the folder fails the first
 * test until its name joins the list.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/i18n/Localization.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Utf8.h"
#include "tests/engine/core/LoggedLines.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// English.json is the one list of phrase names; every other table must name the same phrases.
const std::string& DataDir() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::string dir = std::string(NEONHOCKEY_BINARY_DIR) + "/data";
    return dir;
}

// Never throws on bad JSON: the last argument of parse turns exceptions off, and a syntax error
// gives a discarded value whose is_object() is false. A missing file reads as empty text and ends
// the same way. The raw bytes are handed out before parsing, so the encoding can be checked on its
// own.
nlohmann::json ReadTable(const std::string& language, std::string* bytes = nullptr) {
    std::ifstream in(fs::path(DataDir()) / "i18n" / (language + ".json"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes != nullptr) *bytes = text;
    return nlohmann::json::parse(text, nullptr, false);
}

// Strict UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow and holds the top bits of the
        // code point.
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            // A continuation byte with no lead (0x80 to 0xBF) or a byte from 0xF8 up ends here.
            return false;
        }
        // Rejects a sequence cut off by the end of the text, and keeps the reads below in range: a
        // two-byte lead as the last byte has i + 1 == size.
        if (i + static_cast<size_t>(extra) >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, "é".
            cp = (cp << 6) | (next & 0x3F);
        }
        // Indexed by extra, the smallest code point that needs that many bytes: C0 80 decodes to
        // 0, below 0x80, and is refused as overlong.
        const char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

// Kept in alphabetical order, because the first test compares it whole with what
// AvailableLanguages returns.
const std::vector<std::string> kLanguages = {"Arabic",     "English", "French",  "German", "Hebrew",
                                             "Portuguese", "Russian", "Spanish", "Turkish"};

TEST(PhraseTables, EveryLanguageShipsATableThatLoadsCleanly) {
    EXPECT_EQ(Localization::AvailableLanguages(DataDir()), kLanguages);
    std::string pattern = testing::TempDir() + "neoni18n-tables-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path prefs = fs::path(pattern);
    ASSERT_TRUE(PlayerPrefs::Open((prefs / "prefs.db").string()));  // the choice is stored
    Localization::SetDataDirectory(DataDir());
    for (const std::string& language : kLanguages) {
        SCOPED_TRACE(language);
        // A fresh capture for each language, so a warning counts against the table that caused it.
        LogCapture log;
        EXPECT_TRUE(Localization::SetLanguage(language));
        EXPECT_EQ(Logged(log, LogLevel::Warning), 0);
        EXPECT_EQ(Localization::IsRightToLeft(), language == "Arabic" || language == "Hebrew");
        EXPECT_EQ(PlayerPrefs::GetString(Localization::kLanguageKey), language);
    }
    // Puts the default language back before the store closes, so later tests in this process do
    // not inherit the last one.
    Runtime::Reset();
    PlayerPrefs::Close();
    std::error_code ignored;
    fs::remove_all(prefs, ignored);
}

TEST(PhraseTables, EveryTableNamesExactlyTheEnglishPhrasesWithRealTexts) {
    const nlohmann::json english = ReadTable("English");
    ASSERT_TRUE(english.is_object());
    std::vector<std::string> names;
    for (auto it = english.begin(); it != english.end(); ++it) names.push_back(it.key());
    std::sort(names.begin(), names.end());
    for (const std::string& language : kLanguages) {
        SCOPED_TRACE(language);
        std::string bytes;
        const nlohmann::json table = ReadTable(language, &bytes);
        EXPECT_TRUE(IsValidUtf8(bytes));
        // Stops the test here, since key() throws on an iterator that does not belong to an
        // object.
        ASSERT_TRUE(table.is_object());
        std::vector<std::string> keys;
        for (auto it = table.begin(); it != table.end(); ++it) {
            keys.push_back(it.key());
            ASSERT_TRUE(it->is_string()) << it.key();
            const std::string text = it->get<std::string>();
            EXPECT_FALSE(text.empty()) << it.key();
            // front() and back() are undefined on an empty string.
            if (text.empty()) continue;
            EXPECT_NE(text.front(), ' ') << it.key() << ": no leading space";
            EXPECT_NE(text.back(), ' ') << it.key() << ": no trailing space";
        }
        // set_difference needs both ranges sorted the same way. With English {Back, Play} and a
        // table {Play, Quit}, missing is {Back} and extra is {Quit}.
        std::sort(keys.begin(), keys.end());
        std::vector<std::string> missing, extra;
        std::set_difference(names.begin(), names.end(), keys.begin(), keys.end(),
                            std::back_inserter(missing));
        std::set_difference(keys.begin(), keys.end(), names.begin(), names.end(),
                            std::back_inserter(extra));
        EXPECT_TRUE(missing.empty()) << "missing: " << testing::PrintToString(missing);
        EXPECT_TRUE(extra.empty()) << "not in English: " << testing::PrintToString(extra);
    }
}

// Each language's button shows the language's own name, the same in every table.
TEST(PhraseTables, EachLanguageIsNamedInItsOwnWordsEverywhere) {
    const std::map<std::string, std::string> own = {
        {"Arabic", "العربية"},  {"English", "English"}, {"French", "Français"},
        {"German", "Deutsch"},  {"Hebrew", "עברית"},    {"Portuguese", "Português"},
        {"Russian", "Русский"}, {"Spanish", "Español"}, {"Turkish", "Türkçe"}};
    for (const std::string& language : kLanguages) {
        const nlohmann::json table = ReadTable(language);
        // value() gives the empty default for an absent key, so a table that lacks a language's
        // name fails the comparison instead of throwing.
        for (const auto& [name, text] : own) {
            EXPECT_EQ(table.value(name, std::string()), text) << language << " names " << name;
        }
    }
}

// Arabic and Hebrew texts are written in their own script: no English left in them.
TEST(PhraseTables, RightToLeftTablesAreWrittenInTheirScripts) {
    struct Script {
        const char* language;
        char32_t first, last;
    };
    // Both ends of each range are inclusive.
    const Script scripts[] = {{"Arabic", 0x0600, 0x06FF}, {"Hebrew", 0x0590, 0x05FF}};
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.language);
        const nlohmann::json table = ReadTable(script.language);
        for (auto it = table.begin(); it != table.end(); ++it) {
            if (std::find(kLanguages.begin(), kLanguages.end(), it.key()) != kLanguages.end()) {
                continue;  // other languages' own names
            }
            // Decoded first, so that a letter of several bytes is compared as one code point.
            const std::u32string text = Utf8::Decode(it->get<std::string>());
            const auto inScript = [&](char32_t c) { return c >= script.first && c <= script.last; };
            // The range from 0xC0 takes in accented letters, so a leftover "é" (0xE9) fails just
            // as "e" does. Digits, spaces and ASCII punctuation are in neither set: they are
            // allowed but do not make a text count as written in the script.
            const auto latin = [](char32_t c) {
                return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
                       (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);  // not × ÷
            };
            EXPECT_TRUE(std::any_of(text.begin(), text.end(), inScript)) << it.key();
            EXPECT_FALSE(std::any_of(text.begin(), text.end(), latin)) << it.key();
        }
    }
}

}  // namespace
}  // namespace engine
