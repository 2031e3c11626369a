/*
 * Checks the calendar's day arithmetic, its strict text form and its replaceable source of today's
 * date. Dates are turned into day numbers and back, first on chosen pairs, then over a long
 * unbroken run of days. The source of today is global, so the last test ends by handing it back to
 * the device.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Calendar.h"

namespace engine {
namespace {

// `days` is `to` minus `from`, negative when `to` is the earlier date.
struct Span {
    Date from;
    Date to;
    int64_t days;
};

// Each row is a difference worked out by hand, across the places a day count goes wrong.
TEST(CalendarTest, CountsWholeDaysAcrossMonthsYearsAndLeapDays) {
    // Century years are leap years only when 400 divides them: 2100 has no 29 February, so the
    // 28th to 1 March is one day, while in 2000 it is two.
    const Span spans[] = {
        {{1970, 1, 1}, {1970, 1, 1}, 0},      {{2026, 12, 24}, {2026, 12, 25}, 1},
        {{2026, 12, 31}, {2027, 1, 1}, 1},    {{2028, 2, 28}, {2028, 2, 29}, 1},
        {{2028, 2, 29}, {2028, 3, 1}, 1},     {{2027, 2, 28}, {2027, 3, 1}, 1},
        {{2100, 2, 28}, {2100, 3, 1}, 1},     {{2000, 2, 28}, {2000, 3, 1}, 2},
        {{2027, 1, 10}, {2027, 1, 5}, -5},    {{2024, 1, 1}, {2025, 1, 1}, 366},
        {{2025, 1, 1}, {2026, 1, 1}, 365},    {{1969, 12, 31}, {1970, 1, 1}, 1},
        {{1, 1, 1}, {9999, 12, 31}, 3652058},
    };
    for (const Span& s : spans) {
        SCOPED_TRACE(Calendar::Format(s.from) + " -> " + Calendar::Format(s.to));
        EXPECT_EQ(Calendar::DaysBetween(s.from, s.to), s.days);
        // The same row read the other way round, so AddDays must also cope with zero and negative
        // counts.
        EXPECT_EQ(Calendar::AddDays(s.from, s.days), s.to);
    }
    EXPECT_EQ(Calendar::DaysFromCivil({1970, 1, 1}), 0);
    // Every day of four centuries goes out and comes back unchanged, one day after the last.
    const int64_t first = Calendar::DaysFromCivil({1900, 1, 1});
    Date previous = Calendar::CivilFromDays(first - 1);
    // 146097 days are a full Gregorian cycle, 400 * 365 + 97 leap days, so the run ends on
    // 2299-12-31 and meets each kind of century year.
    for (int64_t d = first; d < first + 146097; ++d) {
        const Date date = Calendar::CivilFromDays(d);
        // ASSERT ends the test at the first bad day; EXPECT could print a failure for each day
        // that follows.
        ASSERT_TRUE(Calendar::IsValid(date)) << d;
        ASSERT_EQ(Calendar::DaysFromCivil(date), d);
        ASSERT_EQ(Calendar::DaysBetween(previous, date), 1);
        previous = date;
    }
}

TEST(CalendarTest, ParsesOnlyTheFormItWritesAndRealDates) {
    // A null date means the text must be refused. Fields have fixed width and are padded with
    // zeros, so "2026/1/5", a sign or a space at either end fails even where the numbers make
    // sense.
    const struct {
        const char* text;
        char separator;
        std::optional<Date> date;
    } cases[] = {
        {"2026/12/24", '/', Date{2026, 12, 24}}, {"2028/02/29", '/', Date{2028, 2, 29}},
        {"0001/01/01", '/', Date{1, 1, 1}},      {"2026-12-24", '-', Date{2026, 12, 24}},
        {"2026-12-24", '/', std::nullopt},  // another separator
        {"2027/02/29", '/', std::nullopt},  // not a leap year
        {"2026/13/01", '/', std::nullopt},       {"2026/00/10", '/', std::nullopt},
        {"2026/04/31", '/', std::nullopt},       {"2026/04/00", '/', std::nullopt},
        {"0000/01/01", '/', std::nullopt},       {"2026/1/5", '/', std::nullopt},
        {"2026/01/05 ", '/', std::nullopt},      {" 2026/01/05", '/', std::nullopt},
        {"+026/01/05", '/', std::nullopt},       {"2026/-1/05", '/', std::nullopt},
        {"garbage!!!", '/', std::nullopt},       {"", '/', std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(Calendar::Parse(c.text, c.separator), c.date);
    }
    EXPECT_EQ(Calendar::Format({2026, 3, 7}), "2026/03/07");
    EXPECT_EQ(Calendar::Format({987, 11, 30}, '-'), "0987-11-30");
}

TEST(CalendarTest, TodayComesFromTheSourceAndReturnsToTheDevice) {
    const Date device = LocalDateSource().Today();
    ASSERT_TRUE(Calendar::IsValid(device));
    Calendar::SetToday({2028, 2, 29});
    EXPECT_EQ(Calendar::Today(), (Date{2028, 2, 29}));
    auto source = std::make_shared<FixedDateSource>(Date{2030, 1, 1});
    Calendar::SetSource(source);
    // The calendar holds the same object as the test and asks it on each call, so a change made
    // after SetSource shows at once.
    source->Set({2030, 1, 2});
    EXPECT_EQ(Calendar::Today(), (Date{2030, 1, 2}));
    // Null brings back the device's date; without it the fixed day would stay for later tests in
    // this process.
    Calendar::SetSource(nullptr);
    // The device's day, unless midnight passed during the test.
    EXPECT_LE(Calendar::DaysBetween(device, Calendar::Today()), 1);
    EXPECT_GE(Calendar::DaysBetween(device, Calendar::Today()), 0);
}

}  // namespace
}  // namespace engine
