/*
 * Does date arithmetic by turning a date into a count of days since 1970-01-01 and back.
 * DaysBetween and AddDays rest on that pair of conversions, and Parse rests on IsValid. Today asks
 * a single shared source, which the setters replace for the whole program.
 */
#include "engine/core/Calendar.h"

#include <cstdio>
#include <ctime>
#include <utility>

namespace engine {
namespace {

// The years a save or a command line may sensibly name; far outside them the day count would
// still be exact, but such a date is a damaged value, not a day someone played.
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

std::shared_ptr<DateSource>& Source() {
    static std::shared_ptr<DateSource> source = std::make_shared<LocalDateSource>();
    return source;
}

}  // namespace

Date LocalDateSource::Today() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

Date Calendar::Today() {
    return Source()->Today();
}

void Calendar::SetSource(std::shared_ptr<DateSource> source) {
    // Source() returns a reference, so this assignment swaps the shared source itself; null
    // installs a fresh local one, which keeps Today from meeting an empty pointer.
    Source() = source ? std::move(source) : std::make_shared<LocalDateSource>();
}

void Calendar::SetToday(Date date) {
    SetSource(std::make_shared<FixedDateSource>(date));
}

int Calendar::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    // Century years are leap only when divisible by 400: 1900 has 28 days in February, 2000 has
    // 29.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// The month needs no test of its own: DaysInMonth gives 0 for a bad one, and no day is both at
// least 1 and at most 0.
bool Calendar::IsValid(const Date& date) {
    return date.year >= kFirstYear && date.year <= kLastYear && date.day >= 1 &&
           date.day <= DaysInMonth(date.year, date.month);
}

// Howard Hinnant's days_from_civil (public domain): eras of 400 years, March-based years so
// the leap day falls at the end.
int64_t Calendar::DaysFromCivil(const Date& date) {
    const int64_t y = static_cast<int64_t>(date.year) - (date.month <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are shifted to round down: y = -1 gives
    // era -1 and yoe 399, keeping yoe within 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t mp = (date.month + 9) % 12;
    // mp counts months from March, and (153 * mp + 2) / 5 is the number of days before that month:
    // 0 for March, 31 for April, 61 for May. For 1970-01-01, mp is 10, doy 306 and doe 135080;
    // with era 4 the sum is 584388 + 135080 - 719468 = 0.
    const int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Date Calendar::CivilFromDays(int64_t days) {
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: doe 146096 gives 145999 / 365 = 399, where 146000 would give year 400. As a full trace,
    // days = -1 yields yoe 369, doy 305 and mp 9, hence 1969-12-31.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

int64_t Calendar::DaysBetween(const Date& from, const Date& to) {
    return DaysFromCivil(to) - DaysFromCivil(from);
}

Date Calendar::AddDays(const Date& date, int64_t days) {
    return CivilFromDays(DaysFromCivil(date) + days);
}

// %04d sets a minimum width, so a year above 9999 comes out longer and Parse will not read it
// back.
std::string Calendar::Format(const Date& date, char separator) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%c%02d%c%02d", date.year, separator, date.month,
                  separator, date.day);
    return text;
}

std::optional<Date> Calendar::Parse(const std::string& text, char separator) {
    // Exactly dddd<sep>dd<sep>dd: no signs, spaces or trailing text, which sscanf would allow.
    if (text.size() != 10 || text[4] != separator || text[7] != separator) return std::nullopt;
    int fields[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int f = 0; f < 3; ++f) {
        for (int i = 0; i < lengths[f]; ++i) {
            const char c = text[static_cast<size_t>(starts[f] + i)];
            if (c < '0' || c > '9') return std::nullopt;
            fields[f] = fields[f] * 10 + (c - '0');
        }
    }
    const Date date{fields[0], fields[1], fields[2]};
    // Digits alone do not make a date: 2023/02/29 gets this far and is refused here.
    if (!IsValid(date)) return std::nullopt;
    return date;
}

}  // namespace engine
