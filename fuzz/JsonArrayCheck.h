#pragma once

#include <vector>

#include "FuzzSupport.h"

#include "engine/storage/JsonUtility.h"
#include "game/state/JsonHelper.h"

namespace fuzz {

// An array key as JsonHelper reads it: text that is no array record gives an empty array and a
// log line; what was read is written and read back to the same text.
template <class T>
void CheckArrayText(const std::string& text, bool prettyPrint) {
    Journal journal;
    const std::vector<T> read = game::JsonHelper::FromJson<T>(text);
    std::string why;
    const auto object = engine::JsonUtility::ParseObject(text, why);
    if (!object || object->find("Items") == object->end()) {
        FUZZ_CHECK(read.empty(), "text without an Items array reads as an empty array");
        FUZZ_CHECK(journal.LoggedProblem(), "text without an Items array is logged");
    }
    const std::string written = game::JsonHelper::ToJson(read, prettyPrint);
    const std::vector<T> again = game::JsonHelper::FromJson<T>(written);
    FUZZ_CHECK(again.size() == read.size(), "an array read back keeps its length");
    FUZZ_CHECK(game::JsonHelper::ToJson(again, prettyPrint) == written,
               "an array read back as it was written");
}

}  // namespace fuzz
