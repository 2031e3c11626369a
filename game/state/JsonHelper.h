/*
 * Converts between vectors and JSON text by wrapping the vector in a one-field record, so {1, 2}
 * becomes {"Items":[1,2]}. Reading and writing both go through Wrapper, whose to_json and
 * from_json the JSON library finds by argument-dependent lookup.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/JsonUtility.h"

namespace game {

// Arrays stored as text: the serialiser writes records, so an array travels as the
// record {"Items":[...]}.
class JsonHelper {
public:
    // Empty, invalid or Items-less text gives an empty array (logged).
    template <class T>
    static std::vector<T> FromJson(const std::string& json) {
        if (json.empty()) {
            engine::Log::Warning("JsonHelper: empty text read as an empty array");
            return {};
        }
        Wrapper<T> wrapper;
        // A failed read returns a fresh empty vector, so whatever the wrapper holds by then is not
        // used.
        if (!engine::JsonUtility::FromJsonOverwrite(json, wrapper)) return {};
        if (!wrapper.hasItems) {
            engine::Log::Warning("JsonHelper: no \"Items\" array of the expected element type; ",
                                 "read as an empty array");
        }
        // Items is a member, not a local variable, so without std::move it would be copied.
        return std::move(wrapper.Items);
    }

    template <class T>
    static std::string ToJson(const std::vector<T>& array) {
        return ToJson(array, false);
    }

    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint) {
        Wrapper<T> wrapper;
        wrapper.Items = array;
        return engine::JsonUtility::ToJson(wrapper, prettyPrint);
    }

private:
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
        bool hasItems = false;  // set by reading; never written

        friend void to_json(nlohmann::ordered_json& json, const Wrapper& wrapper) {
            json = nlohmann::ordered_json::object();
            json.emplace("Items", engine::json_detail::ToValue(wrapper.Items));
        }
        friend void from_json(const nlohmann::ordered_json& json, Wrapper& wrapper) {
            // find returns end() for a missing key, and the && below stops before that is
            // dereferenced.
            const auto items = json.find("Items");
            wrapper.hasItems =
                items != json.end() && engine::json_detail::FromValue(*items, wrapper.Items);
        }
    };
};

}  // namespace game
