// A phrase table as the language choice loads it from the data directory: a table that is no
// JSON object is refused with a log line and the language stays; every text of a table that
// loads is shown as written, and entries that are not texts are logged.
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"

#include "engine/i18n/Localization.h"
#include "engine/storage/JsonUtility.h"

using engine::Localization;

namespace {

const std::string& DataDirectory() {
    static const std::string dir = [] {
        const std::filesystem::path path = std::filesystem::path(fuzz::ScratchDirectory()) / "data";
        std::filesystem::create_directories(path / "i18n");
        std::ofstream(path / "i18n" / "English.json") << "{\"Play\": \"Play\"}\n";
        return path.string();
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    {
        std::ofstream out(std::filesystem::path(DataDirectory()) / "i18n" / "Fuzz.json",
                          std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    Localization::SetDataDirectory(DataDirectory());
    Localization::SetLanguage(Localization::defaultLanguage());
    fuzz::Journal journal;
    const bool loaded = Localization::SetLanguage("Fuzz");
    std::string why;
    const auto object = engine::JsonUtility::ParseObject(text, why);
    FUZZ_CHECK(loaded == object.has_value(), "a table loads exactly when it is a JSON object");
    if (!loaded) {
        FUZZ_CHECK(Localization::CurrentLanguage() == Localization::defaultLanguage(),
                   "a refused table keeps the language");
        FUZZ_CHECK(Localization::Translate("Play") == "Play", "a refused table keeps the texts");
        FUZZ_CHECK(journal.LoggedProblem(), "a refused table is logged");
        return 0;
    }
    bool skipped = false;
    for (auto it = object->begin(); it != object->end(); ++it) {
        const std::string& phrase = it.key();
        if (phrase.rfind("__", 0) == 0) {
            skipped = skipped || (phrase == "__rtl" && !it->is_boolean());
            continue;
        }
        if (!it->is_string()) {
            skipped = true;
            continue;
        }
        FUZZ_CHECK(Localization::Translate(phrase) == it->get<std::string>(),
                   "a phrase shows as the table writes it");
    }
    if (skipped) FUZZ_CHECK(journal.LoggedProblem(), "entries that are no texts are logged");
    FUZZ_CHECK(!Localization::Translate("a phrase no table has").empty(),
               "a missing phrase shows its name");
    return 0;
}
