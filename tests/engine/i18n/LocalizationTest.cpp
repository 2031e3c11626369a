#include "engine/i18n/Localization.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/engine/core/LoggedLines.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A data directory with a few small phrase tables.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "neoni18n-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "i18n");
        Write("English.json",
              R"({"Play": "Play", "Back": "Back", "GO!": "GO!", "menu.title": "NEON HOCKEY"})");
        Write("French.json", R"({"Play": "Jouer", "Back": "Retour", "score": 3})");
        Write("Arabic.json", R"({"Play": "العب"})");
        Write("Persian.json", R"({"__rtl": false, "Play": "بازی"})");  // an explicit flag wins
        Write("Klingon.json", R"({"__rtl": true, "__note": "tools only", "Play": "Quj"})");
        Write("Broken.json", R"({"Play": "Jouer",)");
        Write("List.json", R"(["Play", "Jouer"])");
        Write("notes.txt", "not a table");
        // Files that cannot be read, or not as JSON: none may stop the game.
        fs::create_directories(dir_ / "i18n" / "Folder.json");
        fs::create_symlink(dir_ / "i18n" / "gone.json", dir_ / "i18n" / "Dangling.json");
        Write("Latin1.json", "{\"Play\": \"Jou\xE9\"}");
        Write("Cut.json", "{\"Play\": \"Jou\xC3");
        ASSERT_TRUE(PlayerPrefs::Open((dir_ / "prefs.db").string()));
        Runtime::Reset();
        Localization::SetDataDirectory(dir_.string());
    }
    void TearDown() override {
        Runtime::Reset();
        PlayerPrefs::Close();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / "i18n" / name, std::ios::binary) << text;
    }

    fs::path dir_;
};

TEST_F(LocalizationTest, TranslatesInTheCurrentLanguageAndAnnouncesSwitches) {
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(Localization::Translate("Play"), "Play");
    int changes = 0;
    Localization::languageChanged().Subscribe(this, [&] { ++changes; });

    EXPECT_TRUE(Localization::SetLanguage("French"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Localization::CurrentLanguage(), "French");
    EXPECT_EQ(Localization::Translate("Play"), "Jouer");
    EXPECT_EQ(Localization::Translate("Back"), "Retour");
    EXPECT_FALSE(Localization::HasPhrase("GO!"));

    EXPECT_TRUE(Localization::SetLanguage("English"));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Localization::Translate("Back"), "Back");
    Localization::languageChanged().UnsubscribeOwner(this);
}

// A label never shows empty: a phrase the language lacks shows in English, one English lacks
// too shows its name; each gap is logged once per language, not on every frame.
TEST_F(LocalizationTest, AMissingPhraseFallsBackAndIsLoggedOncePerLanguage) {
    LogCapture log;
    EXPECT_EQ(Localization::Translate("Quit"), "Quit");
    EXPECT_EQ(Localization::Translate("Quit"), "Quit");
    EXPECT_EQ(Localization::Translate("Shop"), "Shop");
    EXPECT_EQ(Logged(log, LogLevel::Warning, "Quit"), 1);
    EXPECT_EQ(Logged(log, LogLevel::Warning, "Shop"), 1);

    ASSERT_TRUE(Localization::SetLanguage("French"));
    log.Clear();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(Localization::Translate("menu.title"), "NEON HOCKEY") << "English stands in";
        EXPECT_EQ(Localization::Translate("Quit"), "Quit");
    }
    EXPECT_EQ(Localization::Translate("Play"), "Jouer");
    EXPECT_EQ(Logged(log, LogLevel::Warning, "Quit"), 1) << "missing in French is a new fact";
    EXPECT_EQ(Logged(log, LogLevel::Warning, "menu.title"), 1);
    EXPECT_EQ(Logged(log, LogLevel::Warning, "French"), 2) << "each names the language";
}

// Broken and List hold a "Play" of their own, and the paths lead to tables that exist: a table
// half read, or a name let out of the folder, would show in the translation or the direction.
TEST_F(LocalizationTest, ATableThatCannotBeLoadedKeepsTheCurrentLanguage) {
    const char* const languages[] = {"Broken",          "List",        "German", "Folder",
                                     "Dangling",        "Latin1",      "Cut",    "",
                                     "../i18n/Klingon", "/etc/passwd", "..",     "./Klingon"};
    ASSERT_TRUE(Localization::SetLanguage("French"));
    int changes = 0;
    Localization::languageChanged().Subscribe(this, [&] { ++changes; });
    for (const char* language : languages) {
        SCOPED_TRACE(language);
        LogCapture log;
        EXPECT_FALSE(Localization::SetLanguage(language));
        EXPECT_GE(Logged(log, LogLevel::Warning, language), 1) << "the warning names it";
        EXPECT_EQ(Localization::CurrentLanguage(), "French");
        EXPECT_EQ(Localization::Translate("Play"), "Jouer");
        EXPECT_FALSE(Localization::IsRightToLeft());
    }
    EXPECT_EQ(changes, 0);
    Localization::languageChanged().UnsubscribeOwner(this);
}

TEST_F(LocalizationTest, EntriesThatAreNotTextsAreSkippedNotFatal) {
    LogCapture log;
    ASSERT_TRUE(Localization::SetLanguage("French"));
    EXPECT_EQ(Logged(log, LogLevel::Warning), 1);
    EXPECT_EQ(Logged(log, LogLevel::Warning, "French.json"), 1);
    EXPECT_FALSE(Localization::HasPhrase("score"));
    EXPECT_EQ(Localization::Translate("Play"), "Jouer");
}

TEST_F(LocalizationTest, RightToLeftFromTheTableOrTheKnownScripts) {
    struct Case {
        const char* language;
        bool rtl;
    };
    const Case cases[] = {
        {"English", false}, {"Arabic", true},  // known right-to-left language
        {"Persian", false},                    // its table says otherwise
        {"Klingon", true},                     // its table says so
        {"French", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(Localization::SetLanguage(c.language));
        EXPECT_EQ(Localization::IsRightToLeft(), c.rtl);
    }
    EXPECT_FALSE(Localization::HasPhrase("__note")) << "settings are not phrases";
}

TEST_F(LocalizationTest, AvailableLanguagesAreTheTableFiles) {
    const std::vector<std::string> expected = {"Arabic",  "Broken", "Cut",  "English", "French",
                                               "Klingon", "Latin1", "List", "Persian"};
    EXPECT_EQ(Localization::AvailableLanguages(), expected);
    Localization::SetDataDirectory((dir_ / "nowhere").string());
    EXPECT_TRUE(Localization::AvailableLanguages().empty());
}

TEST_F(LocalizationTest, ResetReturnsToTheDefaultLanguage) {
    ASSERT_TRUE(Localization::SetLanguage("Arabic"));
    Runtime::Reset();
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_FALSE(Localization::IsRightToLeft());
    EXPECT_EQ(Localization::Translate("GO!"), "GO!");
}

TEST_F(LocalizationTest, ANewDataDirectoryReloadsTheCurrentLanguage) {
    ASSERT_TRUE(Localization::SetLanguage("French"));
    const fs::path other = dir_ / "other";
    fs::create_directories(other / "i18n");
    std::ofstream(other / "i18n" / "French.json") << R"({"Play": "Jouez"})";
    LogCapture log;
    Localization::SetDataDirectory(other.string());
    EXPECT_EQ(Localization::CurrentLanguage(), "French");
    EXPECT_EQ(Localization::Translate("Play"), "Jouez");
    EXPECT_EQ(Logged(log, LogLevel::Warning), 1);  // the new folder has no default table
    EXPECT_EQ(Logged(log, LogLevel::Warning, "English"), 1);
}

// The choice is kept in the save store and read at the next start; a stored or asked-for name
// without a table shows English, logged, and a request is stored only when it is kept.
TEST_F(LocalizationTest, TheChosenLanguageSurvivesARestart) {
    struct Case {
        const char* stored;     // "language" before the start; null: never chosen
        const char* requested;  // on the command line; empty: none
        const char* shown;
        const char* storedAfter;  // null: no key
        const char* logged;       // a fragment of the warning; null: none
    };
    const Case cases[] = {
        {nullptr, "", "English", nullptr, nullptr},
        {"Arabic", "", "Arabic", "Arabic", nullptr},
        {"Klingon", "", "Klingon", "Klingon", nullptr},
        {"German", "", "English", "German", "\"German\" has no phrase table"},
        {"../i18n/French", "", "English", "../i18n/French",
         "\"../i18n/French\" has no phrase table"},
        {"French", "Arabic", "Arabic", "Arabic", nullptr},
        {nullptr, "Klingon", "Klingon", "Klingon", nullptr},
        {"French", "German", "English", "French", "\"German\" has no phrase table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "(none)") + " / " + c.requested);
        PlayerPrefs::DeleteAll();
        if (c.stored != nullptr) PlayerPrefs::SetString(Localization::kLanguageKey, c.stored);
        // A restart: the store reopened from its file, the world back to its defaults.
        PlayerPrefs::Close();
        Runtime::Reset();
        ASSERT_TRUE(PlayerPrefs::Open((dir_ / "prefs.db").string()));
        Localization::SetDataDirectory(dir_.string());
        LogCapture log;
        EXPECT_EQ(Localization::RestoreLanguage(c.requested), c.logged == nullptr);
        EXPECT_EQ(Localization::CurrentLanguage(), c.shown);
        EXPECT_EQ(PlayerPrefs::HasKey(Localization::kLanguageKey), c.storedAfter != nullptr);
        if (c.storedAfter != nullptr) {
            EXPECT_EQ(PlayerPrefs::GetString(Localization::kLanguageKey), c.storedAfter);
        }
        if (c.logged != nullptr) {
            EXPECT_EQ(Logged(log, LogLevel::Warning, c.logged), 1);
        } else {
            EXPECT_EQ(Logged(log, LogLevel::Warning), 0);
        }
    }
}

TEST_F(LocalizationTest, AFailedRestoreShowsEnglishAndSaysSo) {
    ASSERT_TRUE(Localization::SetLanguage("French"));
    int changes = 0;
    Localization::languageChanged().Subscribe(this, [&] { ++changes; });
    EXPECT_FALSE(Localization::RestoreLanguage("German"));
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(Localization::Translate("Play"), "Play");
    EXPECT_EQ(changes, 1) << "the labels shown in French are told";
    Localization::languageChanged().UnsubscribeOwner(this);
}

}  // namespace
}  // namespace engine
