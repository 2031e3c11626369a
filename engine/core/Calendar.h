#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// A day of the proleptic Gregorian calendar, as the player's device names it.
struct Date {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    bool operator==(const Date& other) const {
        return year == other.year && month == other.month && day == other.day;
    }
    bool operator!=(const Date& other) const { return !(*this == other); }
};

// Where today's date comes from: the device's local calendar when the game is played, a fixed
// day in tests and demos.
class DateSource {
public:
    virtual ~DateSource() = default;
    virtual Date Today() const = 0;
};

class LocalDateSource final : public DateSource {
public:
    Date Today() const override;
};

class FixedDateSource final : public DateSource {
public:
    explicit FixedDateSource(Date date) : date_(date) {}
    Date Today() const override { return date_; }
    void Set(Date date) { date_ = date; }

private:
    Date date_;
};

// Dates as whole days: no time of day and no time zone, so the arithmetic is exact; written out
// by hand because not every standard library in use offers std::chrono's calendar types.
class Calendar {
public:
    Calendar() = delete;

    static Date Today();
    // Replaces the source; null returns to the device's local calendar.
    static void SetSource(std::shared_ptr<DateSource> source);
    // From now on every day is `date` (until the next SetSource or SetToday).
    static void SetToday(Date date);

    static bool IsValid(const Date& date);
    static int DaysInMonth(int year, int month);
    // Days since 1970-01-01 (negative before it).
    static int64_t DaysFromCivil(const Date& date);
    static Date CivilFromDays(int64_t days);
    // Whole days from `from` to `to`: 1 for the day after, negative when `to` is earlier.
    static int64_t DaysBetween(const Date& from, const Date& to);
    static Date AddDays(const Date& date, int64_t days);

    // "yyyy/MM/dd" with the given separator, four-digit year, two-digit month and day.
    static std::string Format(const Date& date, char separator = '/');
    // Exactly the form Format writes, and a real date; anything else is absent.
    static std::optional<Date> Parse(const std::string& text, char separator = '/');
};

}  // namespace engine
