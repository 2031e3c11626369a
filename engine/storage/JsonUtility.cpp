#include "engine/storage/JsonUtility.h"

#include <charconv>
#include <locale>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/TextFile.h"

namespace engine {
namespace json_detail {
namespace {

// Rounding the decimal to double and then to float can miss the float (7.038531e-26f does):
// then the float's exact value is written instead of the short one.
double Exact(double number, float value) {
    return static_cast<float>(number) == value ? number : static_cast<double>(value);
}

}  // namespace

bool WrongKind(const Json& json, const char* expected) {
    const std::string kind = json.type_name();
    const bool bare = json.is_null();
    const bool vowel = kind.find_first_of("aeiou") == 0;
    JsonFieldReport::Note("is " +
                          std::string(bare    ? ""
                                      : vowel ? "an "
                                              : "a ") +
                          kind + ", not " + expected);
    return false;
}

#if defined(__cpp_lib_to_chars)

double FloatToNumber(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double number = static_cast<double>(value);
    std::from_chars(text, written.ptr, number);
    return Exact(number, value);
}

#else

// Standard libraries without floating-point <charconv>: the shortest %g form that reads back
// as the same float, written and read in the classic locale.
double FloatToNumber(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    for (int digits = 1; digits <= std::numeric_limits<float>::max_digits10; ++digits) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out.precision(digits);
        out << value;
        std::istringstream asFloat(out.str());
        asFloat.imbue(std::locale::classic());
        float back = 0.0f;
        asFloat >> back;
        if (back != value) continue;
        std::istringstream asDouble(out.str());
        asDouble.imbue(std::locale::classic());
        double number = static_cast<double>(value);
        asDouble >> number;
        return Exact(number, value);
    }
    return static_cast<double>(value);
}

#endif

}  // namespace json_detail

std::string JsonUtility::Dump(const json_detail::Json& json, bool prettyPrint) {
    // Replacing invalid UTF-8 (e.g. a name cut inside a character) keeps dump from throwing.
    return json.dump(prettyPrint ? 4 : -1, ' ', false, json_detail::Json::error_handler_t::replace);
}

std::optional<json_detail::Json> JsonUtility::ParseObject(const std::string& text,
                                                          std::string& why) {
    json_detail::Json json = json_detail::Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        why = "is not valid JSON (" + std::to_string(text.size()) + " bytes)";
        return std::nullopt;
    }
    if (!json.is_object()) {
        why = std::string("holds ") + json.type_name() + ", not a JSON object";
        return std::nullopt;
    }
    why.clear();
    return json;
}

std::optional<json_detail::Json> JsonUtility::ReadObjectFile(const std::string& path,
                                                             std::string& why) {
    const std::optional<std::string> text = TextFile::Read(path, why);
    if (!text) {
        why = "cannot be read: " + why;
        return std::nullopt;
    }
    return ParseObject(*text, why);
}

std::optional<json_detail::Json> JsonUtility::ParseLogged(const std::string& text) {
    std::string why;
    std::optional<json_detail::Json> json = ParseObject(text, why);
    if (!json) Log::Warning("JsonUtility: the text ", why, "; the record keeps its defaults");
    return json;
}

}  // namespace engine
