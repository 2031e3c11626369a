// The stored profile as the menu start reads it: damaged text leaves a new profile and a log
// line; whatever was read is written and read back unchanged.
#include "FuzzSupport.h"

#include "engine/storage/JsonFieldReport.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/screens/StoredProgress.h"
#include "game/state/GameContext.h"
#include "game/state/GameValues.h"

using engine::JsonUtility;
using engine::PlayerPrefs;
using game::GameValues;
using game::PlayerProfile;

namespace {

// The reset comes first, so a profile left by an earlier read cannot pass for this one. The result
// is a copy, which the next call's reset does not touch.
PlayerProfile ReadStored(const std::string& text) {
    game::GameContext::Reset();
    PlayerPrefs::SetString("profile", text);
    game::StoredProgress::Load();
    return GameValues.playerProfile;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    fuzz::Journal journal;
    const PlayerProfile read = ReadStored(text);
    FUZZ_CHECK(read.numberOfCupWins.size() == 5, "the profile counts five cups");
    std::string why;
    const auto object = JsonUtility::ParseObject(text, why);
    if (object) {
        // The report is not handed to Read, so it has to exist before the call to collect the
        // problems met there.
        engine::JsonFieldReport report;
        PlayerProfile record;
        JsonUtility::Read(*object, record);
        for (const auto& problem : report.problems()) {
            // A field that is merely missing may pass in silence; any other problem needs a log
            // line, and one line is enough for them all.
            FUZZ_CHECK(problem.what == "is missing" || journal.LoggedProblem(),
                       "a field of the wrong kind in the profile is logged");
        }
    } else {
        FUZZ_CHECK(JsonUtility::ToJson(read) == JsonUtility::ToJson(PlayerProfile{}),
                   "an unreadable profile reads as a new one");
        FUZZ_CHECK(journal.LoggedProblem(), "an unreadable profile is logged");
    }
    // The input may be spaced differently or lack fields, so the second read is compared with what
    // the first one wrote, not with the input.
    const std::string written = JsonUtility::ToJson(read);
    FUZZ_CHECK(JsonUtility::ToJson(ReadStored(written)) == written,
               "a profile read back as it was written");
    return 0;
}
