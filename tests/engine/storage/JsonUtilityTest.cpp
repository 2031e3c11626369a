/*
 * Converts records to JSON text and back and pins down the exact text, the fallback rules and the
 * reports. NEON_JSON_RECORD makes a struct's listed fields readable and writable; FromJson starts
 * from a default record and FromJsonOverwrite from an existing one, and both replace only the
 * fields that the text supplies with a fitting value. Text that does not parse to an object gives
 * no result and one log line, whereas a bad field inside a good object just keeps its value. The
 * member defaults are therefore part of what the tests expect.
 */
#include "engine/storage/JsonUtility.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Inner {
    int a = 1;
    std::string s = "x";
    bool operator==(const Inner&) const = default;
};
// The names listed here become the JSON keys, so a field left out of the list would be neither
// written nor read.
NEON_JSON_RECORD(Inner, a, s);

// Declared in an order that is neither alphabetical nor by type.
struct Outer {
    std::string name = "n";
    bool flag = true;
    int count = 3;
    float ratio = 0.5f;
    Inner inner;
    std::vector<Inner> list;
    // Not empty by default, so a rejected array, which leaves {1, 2}, can be told from an accepted
    // empty one.
    std::vector<int> ints = {1, 2};
    std::vector<float> floats;
    std::vector<bool> bools;
    std::vector<std::string> strings;
    bool operator==(const Outer&) const = default;
};
NEON_JSON_RECORD(Outer, name, flag, count, ratio, inner, list, ints, floats, bools, strings);

struct OneFloat {
    float value = 0.0f;
};
NEON_JSON_RECORD(OneFloat, value);

// Compares floats by their bits, because == would take -0.0 and 0.0 for equal. The memcpy is the
// well-defined way to read them.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(JsonUtilityTest, WritesFieldsInDeclarationOrderCompactAndPretty) {
    Outer record;
    record.list = {Inner{7, "q"}};
    record.floats = {0.25f};
    record.bools = {true, false};
    record.strings = {"a\"b"};
    const std::string compact =
        R"({"name":"n","flag":true,"count":3,"ratio":0.5,"inner":{"a":1,"s":"x"},)"
        R"("list":[{"a":7,"s":"q"}],"ints":[1,2],"floats":[0.25],"bools":[true,false],)"
        R"("strings":["a\"b"]})";
    EXPECT_EQ(JsonUtility::ToJson(record), compact);

    const std::string pretty = JsonUtility::ToJson(record, true);
    EXPECT_NE(pretty.find("{\n    \"name\": \"n\",\n    \"flag\": true,"), std::string::npos)
        << pretty;
    EXPECT_NE(pretty.find("\n    \"inner\": {\n        \"a\": 1,"), std::string::npos) << pretty;
    // Strips layout from the pretty text, but only outside strings, so that what is left must
    // equal the compact text. A quote after a backslash does not end a string; looking one
    // character back is enough for this record, whose only escape is the quote in a\"b.
    std::string squeezed;
    bool inString = false;
    for (std::size_t i = 0; i < pretty.size(); ++i) {
        if (pretty[i] == '"' && (i == 0 || pretty[i - 1] != '\\')) inString = !inString;
        if (inString || (pretty[i] != ' ' && pretty[i] != '\n')) squeezed += pretty[i];
    }
    EXPECT_EQ(squeezed, compact);
}

TEST(JsonUtilityTest, FloatsAreWrittenInTheirShortestFormAndReadBackExactly) {
    struct Case {
        float value;
        const char* text;
    };
    // Whole values keep a ".0", so they still read as floats. The expected text is the shortest
    // that gives the same float again, which is why a third stops at eight digits.
    const Case expected[] = {
        {0.0f, "0.0"},
        {1.0f, "1.0"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {1.0f / 3.0f, "0.33333334"},
        {0.6666667f, "0.6666667"},
        {16777216.0f, "16777216.0"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        // Its shortest form, 7.038531e-26, would read back as the next float up.
        {7.038531e-26f, "7.038530691851209e-26"},
    };
    for (const Case& c : expected) {
        SCOPED_TRACE(c.text);
        const std::string text = JsonUtility::ToJson(OneFloat{c.value});
        EXPECT_EQ(text, std::string(R"({"value":)") + c.text + "}");
        const auto back = JsonUtility::FromJson<OneFloat>(text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(Bits(back->value), Bits(c.value));
    }
    // JSON has no notation for NaN, so null is written in its place.
    EXPECT_EQ(JsonUtility::ToJson(OneFloat{std::numeric_limits<float>::quiet_NaN()}),
              R"({"value":null})");

    // Round trip over a spread of bit patterns: every finite float comes back identical.
    int mismatches = 0;
    // The step is odd, so the low bits vary as well as the exponent and sign; it visits 8193
    // patterns. The counter needs 64 bits: a 32-bit one would wrap round and stay below the limit
    // forever.
    for (std::uint64_t bits = 0; bits < (1ull << 32); bits += 524287) {
        const auto pattern = static_cast<std::uint32_t>(bits);
        float value = 0.0f;
        std::memcpy(&value, &pattern, sizeof value);
        // Infinities and NaNs have no JSON number to come back from.
        if (!std::isfinite(value)) continue;
        const auto back = JsonUtility::FromJson<OneFloat>(JsonUtility::ToJson(OneFloat{value}));
        if (!back || Bits(back->value) != pattern) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(JsonUtilityTest, ReadingKeepsDefaultsForMissingUnknownAndWrongTypedFields) {
    struct Case {
        const char* json;
        // Applies to a default Outer what the text should alter; an empty body means that the
        // whole input falls back to defaults.
        void (*change)(Outer& expected);
    };
    // Keys match by exact case, so "Count" is ignored. A number fits an int if it is whole and in
    // range: 7.0 passes, while 7.5 and 4294967296, which is 2 to the 32nd, do not. 3.5e38 is just
    // above the largest float, about 3.4e38. One wrong element rejects its whole array, so [4,"5"]
    // leaves {1, 2}, but an object inside a list may lack fields and takes Inner's defaults for
    // them: {"s":"y"} gives a = 1.
    const Case cases[] = {
        {R"({})", [](Outer&) {}},
        {R"({"unknown":{"deep":[1,2]},"count":9,"Count":4})", [](Outer& e) { e.count = 9; }},
        {R"({"count":"7","flag":1,"name":null,"ratio":"0.5"})", [](Outer&) {}},
        {R"({"count":7.0})", [](Outer& e) { e.count = 7; }},
        {R"({"count":7.5})", [](Outer&) {}},
        {R"({"count":1e20})", [](Outer&) {}},
        {R"({"count":4294967296})", [](Outer&) {}},
        {R"({"count":-2147483648})", [](Outer& e) { e.count = -2147483648; }},
        {R"({"ratio":2})", [](Outer& e) { e.ratio = 2.0f; }},
        {R"({"ratio":1e300})", [](Outer&) {}},
        {R"({"ratio":3.5e38})", [](Outer&) {}},
        {R"({"ints":[4,"5"]})", [](Outer&) {}},
        {R"({"ints":{"0":4}})", [](Outer&) {}},
        {R"({"ints":[]})", [](Outer& e) { e.ints.clear(); }},
        {R"({"bools":[true,0]})", [](Outer&) {}},
        {R"({"bools":[false,true]})",
         [](Outer& e) {
             e.bools = {false, true};
         }},
        {R"({"inner":{"a":5}})", [](Outer& e) { e.inner.a = 5; }},
        {R"({"inner":5})", [](Outer&) {}},
        {R"({"list":[{"s":"y"},{}]})",
         [](Outer& e) {
             e.list = {Inner{1, "y"}, Inner{}};
         }},
        {R"({"list":[{"a":2},3]})", [](Outer&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Outer expected;
        c.change(expected);
        const auto read = JsonUtility::FromJson<Outer>(c.json);
        // Wrong fields do not make the read fail; only the values tell.
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(*read == expected) << JsonUtility::ToJson(*read);
    }
}

// A data file's reader names the very field that fell back, however deep it lies.
TEST(JsonUtilityTest, AFieldReportNamesEveryMissingOrMistypedFieldByItsPath) {
    // It is never passed to FromJson: a report collects problems from reads made while it exists,
    // so it has to be declared before the call.
    JsonFieldReport outer;
    const auto read = JsonUtility::FromJson<Outer>(
        R"({"name":"n","flag":1,"count":7.5,"ratio":0.5,"inner":{"a":"2"},)"
        R"("list":[{"a":1,"s":"y"},{"a":2}],"ints":{},"floats":[],"bools":[],"strings":[3]})");
    ASSERT_TRUE(read.has_value());
    std::vector<std::string> found;
    for (const auto& problem : outer.problems())
        found.push_back(problem.field + " " + problem.what);
    // The order counts, as the vectors are compared whole: problems come in the record's field
    // order, with nested ones at the place of their parent. Array elements are numbered from 0, so
    // list[1] is the second.
    const std::vector<std::string> expected = {
        "flag is a number, not true or false",
        "count is 7.5, not a whole number in range",
        "inner.a is a string, not a whole number",
        "inner.s is missing",
        "list[1].s is missing",
        "ints is an object, not an array",
        "strings[0] is a number, not a text",
    };
    EXPECT_EQ(found, expected);
    {
        JsonFieldReport inner;  // reports nest: the inner one takes what is read meanwhile
        JsonUtility::FromJson<OneFloat>("{}");
        ASSERT_EQ(inner.problems().size(), 1u);
        EXPECT_EQ(inner.problems()[0].field, "value");
    }
    // Still the first seven: the problem found in the block went to the inner report only and was
    // not passed on when that ended.
    EXPECT_EQ(outer.problems().size(), expected.size());
}

TEST(JsonUtilityTest, NestedRecordsAndArraysRoundTrip) {
    Outer record;
    // Two-byte UTF-8 letters together with a quote, a backslash and a newline, which all need
    // escaping.
    record.name = "\xC3\xA9t\xC3\xA9 \"quoted\" \\ \n";
    record.flag = false;
    record.count = -12;
    record.ratio = 0.7f;
    record.inner = {3, "in"};
    record.list = {Inner{1, "a"}, Inner{2, "b"}};
    // The default is {1, 2}, so this comes back empty only if the empty array is really written
    // and read.
    record.ints = {};
    record.floats = {0.1f, -0.0f, 1e-7f};
    record.bools = {false, true, true};
    record.strings = {"", "z"};
    for (bool pretty : {false, true}) {
        const auto back = JsonUtility::FromJson<Outer>(JsonUtility::ToJson(record, pretty));
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(*back == record) << JsonUtility::ToJson(*back);
    }
}

TEST(JsonUtilityTest, OverwriteKeepsCurrentValuesOfAbsentFields) {
    Outer record;
    record.count = 42;
    record.list = {Inner{9, "kept"}};
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"name":"z","inner":{"s":"t"}})", record));
    EXPECT_EQ(record.name, "z");
    EXPECT_EQ(record.count, 42);
    // Nested objects are merged too: s is replaced, while a keeps the 1 it had.
    EXPECT_EQ(record.inner, (Inner{1, "t"}));
    EXPECT_EQ(record.list, std::vector<Inner>{(Inner{9, "kept"})});

    const Outer before = record;
    LogCapture log;
    // The text breaks off after a key, and the record must come through unchanged, with no
    // half-applied fields.
    EXPECT_FALSE(JsonUtility::FromJsonOverwrite("{\"name\":", record));
    EXPECT_TRUE(record == before);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(JsonUtilityTest, InvalidJsonOrNonObjectIsAbsentAndLogged) {
    // Covers cut-off text, extra text after an object, a trailing comma, single quotes, a stray
    // byte, and valid JSON whose top level is not an object. An empty text fails as well, unlike
    // "{}", which reads as all defaults.
    const char* texts[] = {"",    "{",    "not json",  R"({"a":1} trailing)", "[1,2]",
                           "42",  "null", R"("text")", R"({"a":1,})",         "{'a':1}",
                           "\xFF"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // A new capture for each text, so the count of one is per input.
        LogCapture log;
        EXPECT_FALSE(JsonUtility::FromJson<Outer>(text).has_value());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    }
}

TEST(JsonUtilityTest, InvalidUtf8InAStringIsReplacedNotThrown) {
    Outer record;
    record.name = "cut\xE2\x9C";  // a name truncated inside a three-byte character
    std::string text;
    ASSERT_NO_THROW(text = JsonUtility::ToJson(record));
    const auto back = JsonUtility::FromJson<Outer>(text);
    ASSERT_TRUE(back.has_value());
    // The two leftover bytes become a single U+FFFD, the Unicode replacement character, whose
    // UTF-8 form is EF BF BD. The other fields are unaffected.
    EXPECT_EQ(back->name, "cut\xEF\xBF\xBD");
    EXPECT_EQ(back->count, 3);
}

}  // namespace
}  // namespace engine
