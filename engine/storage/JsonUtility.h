#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/JsonFieldReport.h"

namespace engine {

// Building blocks of NEON_JSON_RECORD; game code uses JsonUtility and the macro only.
namespace json_detail {

using Json = nlohmann::ordered_json;

// The double nearest to the float's shortest decimal form, so 0.1f is written as 0.1.
double FloatToNumber(float value);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
Json ToValue(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(FloatToNumber(value));
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        // Indexing rather than range-for: std::vector<bool> hands out proxies.
        for (std::size_t i = 0; i < value.size(); ++i) {
            array.push_back(ToValue<typename T::value_type>(value[i]));
        }
        return array;
    } else {
        Json object = Json::object();
        to_json(object, value);  // found by ADL next to the record
        return object;
    }
}

template <class T>
bool ReadInteger(const Json& json, T& out) {
    using Limits = std::numeric_limits<T>;
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(Limits::max())) return false;
        out = static_cast<T>(value);
        return true;
    }
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (value < 0) {
            if constexpr (std::is_signed_v<T>) {
                if (value < static_cast<std::int64_t>(Limits::min())) return false;
                out = static_cast<T>(value);
                return true;
            }
            return false;
        }
        if (static_cast<std::uint64_t>(value) > static_cast<std::uint64_t>(Limits::max())) {
            return false;
        }
        out = static_cast<T>(value);
        return true;
    }
    if (json.is_number_float()) {
        // Whole numbers written as 3.0 are accepted; 3.5 or out-of-range values are not.
        const double value = json.get<double>();
        const double upper = std::ldexp(1.0, Limits::digits);
        const double lower = std::is_signed_v<T> ? -upper : 0.0;
        if (!(value >= lower && value < upper) || std::trunc(value) != value) return false;
        out = static_cast<T>(value);
        return true;
    }
    return false;
}

// Notes in the field report that json is not of the expected kind; always false.
bool WrongKind(const Json& json, const char* expected);

// Reads json into out when it has the expected JSON kind; otherwise leaves out untouched (and
// notes why in a JsonFieldReport, when one is alive).
template <class T>
bool FromValue(const Json& json, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return WrongKind(json, "true or false");
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) return WrongKind(json, "a number");
        const double value = json.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            // Beyond halfway from FLT_MAX to 2^128 a finite number would become infinity.
            if (std::isfinite(value) && std::fabs(value) >= 0x1.ffffffp127) {
                JsonFieldReport::Note("is " + json.dump() + ", too large for a float");
                return false;
            }
        }
        out = static_cast<T>(value);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (!json.is_number()) return WrongKind(json, "a whole number");
        if (ReadInteger(json, out)) return true;
        JsonFieldReport::Note("is " + json.dump() + ", not a whole number in range");
        return false;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return WrongKind(json, "a text");
        out = json.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        // All or nothing: one element of the wrong kind keeps the whole current array.
        if (!json.is_array()) return WrongKind(json, "an array");
        T items;
        items.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            JsonFieldReport::Step step(i);
            typename T::value_type item{};
            if (!FromValue(json[i], item)) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else {
        if (!json.is_object()) return WrongKind(json, "an object");
        from_json(json, out);  // found by ADL next to the record
        return true;
    }
}

template <class T>
void ReadField(const Json& object, const char* name, T& member) {
    JsonFieldReport::Step step(name);
    const auto found = object.find(name);
    if (found == object.end()) {
        JsonFieldReport::Note("is missing");
        return;
    }
    FromValue(*found, member);
}

}  // namespace json_detail

// Records by field name, in declaration order (see NEON_JSON_RECORD). Never throws.
class JsonUtility {
public:
    // Compact text has no whitespace; pretty text is indented by four spaces.
    template <class T>
    static std::string ToJson(const T& record, bool prettyPrint = false) {
        return Dump(json_detail::ToValue(record), prettyPrint);
    }

    // Invalid JSON, or JSON that is not an object, is logged and gives std::nullopt.
    template <class T>
    static std::optional<T> FromJson(const std::string& text) {
        T record{};
        if (!FromJsonOverwrite(text, record)) return std::nullopt;
        return record;
    }

    // Fields absent from text keep their current values in record. False (logged) on bad text.
    template <class T>
    static bool FromJsonOverwrite(const std::string& text, T& record) {
        std::optional<json_detail::Json> object = ParseLogged(text);
        if (!object) return false;
        json_detail::FromValue(*object, record);
        return true;
    }
    // Reads an object already parsed; fields absent from it keep their values in record.
    template <class T>
    static void Read(const json_detail::Json& object, T& record) {
        json_detail::FromValue(object, record);
    }

    // The JSON object in text, or std::nullopt with the reason in `why` (nothing is logged).
    static std::optional<json_detail::Json> ParseObject(const std::string& text, std::string& why);
    // The JSON object in a data file, or std::nullopt with the reason: unreadable (a
    // directory, no permission...), not valid JSON (truncated, not UTF-8), not an object.
    static std::optional<json_detail::Json> ReadObjectFile(const std::string& path,
                                                           std::string& why);

    static std::string Dump(const json_detail::Json& json, bool prettyPrint);

private:
    static std::optional<json_detail::Json> ParseLogged(const std::string& text);
};

}  // namespace engine

#define NEON_JSON_PARENS ()
#define NEON_JSON_EXPAND(...) \
    NEON_JSON_EXPAND3(NEON_JSON_EXPAND3(NEON_JSON_EXPAND3(NEON_JSON_EXPAND3(__VA_ARGS__))))
#define NEON_JSON_EXPAND3(...) \
    NEON_JSON_EXPAND2(NEON_JSON_EXPAND2(NEON_JSON_EXPAND2(NEON_JSON_EXPAND2(__VA_ARGS__))))
#define NEON_JSON_EXPAND2(...) \
    NEON_JSON_EXPAND1(NEON_JSON_EXPAND1(NEON_JSON_EXPAND1(NEON_JSON_EXPAND1(__VA_ARGS__))))
#define NEON_JSON_EXPAND1(...) __VA_ARGS__
#define NEON_JSON_FOR_EACH(action, ...) \
    __VA_OPT__(NEON_JSON_EXPAND(NEON_JSON_FOR_EACH_STEP(action, __VA_ARGS__)))
#define NEON_JSON_FOR_EACH_STEP(action, field, ...) \
    action(field) __VA_OPT__(NEON_JSON_FOR_EACH_AGAIN NEON_JSON_PARENS(action, __VA_ARGS__))
#define NEON_JSON_FOR_EACH_AGAIN() NEON_JSON_FOR_EACH_STEP

#define NEON_JSON_WRITE_FIELD(field) \
    neonJson.emplace(#field, ::engine::json_detail::ToValue(neonRecord.field));
#define NEON_JSON_READ_FIELD(field) \
    ::engine::json_detail::ReadField(neonJson, #field, neonRecord.field);

// Place after a struct, in its namespace: NEON_JSON_RECORD(Type, field1, field2, ...);
// Fields are written in the order listed; reading keeps a member whose field is absent or
// has the wrong JSON kind, and ignores unknown fields. Up to 64 fields.
#define NEON_JSON_RECORD(Type, ...)                                                  \
    [[maybe_unused]] inline void to_json(::nlohmann::ordered_json& neonJson,         \
                                         const Type& neonRecord) {                   \
        neonJson = ::nlohmann::ordered_json::object();                               \
        NEON_JSON_FOR_EACH(NEON_JSON_WRITE_FIELD, __VA_ARGS__)                       \
    }                                                                                \
    [[maybe_unused]] inline void from_json(const ::nlohmann::ordered_json& neonJson, \
                                           Type& neonRecord) {                       \
        if (!neonJson.is_object()) return;                                           \
        NEON_JSON_FOR_EACH(NEON_JSON_READ_FIELD, __VA_ARGS__)                        \
    }                                                                                \
    static_assert(true, "NEON_JSON_RECORD is followed by a semicolon")
