#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Calendar.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/progression/DailyRewards.h"
#include "game/state/GameValues.h"
#include "support/GameHarness.h"

namespace game {
namespace {

using engine::Calendar;
using engine::Date;
using engine::PlayerPrefs;

constexpr int kCoinsPerDay = 10;

// A player who opens the menu on each date in turn and takes every reward offered.
struct ClockCase {
    const char* name;
    std::vector<Date> visits;
    int rewards;  // paid over the whole sequence
};

void PrintTo(const ClockCase& c, std::ostream* out) {
    *out << c.name;
}

// Each visit's menu start, then every claimable day claimed; checks what must hold whatever the
// clock does and returns how many rewards were paid.
int Play(const std::vector<Date>& visits) {
    std::set<std::pair<std::string, int>> paidOn;  // (the date the player saw, cycle day)
    int paid = 0;
    for (size_t v = 0; v < visits.size(); ++v) {
        const Date today = visits[v];
        const std::string seen = Calendar::Format(today);
        DailyRewards::Initialize(today);
        const int day = GameValues.dailyBonusCurrentDay;
        EXPECT_GE(day, -1) << "visit " << v << " " << seen;
        EXPECT_LT(day, DailyRewards::kDays) << "visit " << v << " " << seen;
        const int stored = PlayerPrefs::GetInt("savedDay", -1);
        EXPECT_TRUE(stored >= -1 && stored < DailyRewards::kDays) << "visit " << v;
        if (PlayerPrefs::HasKey("lastDate")) {
            EXPECT_TRUE(Calendar::Parse(PlayerPrefs::GetString("lastDate")).has_value())
                << "visit " << v << " stored \"" << PlayerPrefs::GetString("lastDate") << "\"";
        }
        for (int id = 0; id < DailyRewards::kDays; ++id) {
            if (!DailyRewards::IsClaimable(id)) continue;
            EXPECT_TRUE(DailyRewards::Claim(id, kCoinsPerDay));
            EXPECT_FALSE(DailyRewards::Claim(id, kCoinsPerDay)) << "day " << id << " paid twice";
            EXPECT_TRUE(paidOn.insert({seen, id}).second)
                << "cycle day " << id + 1 << " paid twice on " << seen << " (visit " << v << ")";
            ++paid;
        }
        EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), paid * kCoinsPerDay) << "visit " << v;
    }
    return paid;
}

std::vector<Date> Repeat(std::vector<Date> pattern, int times) {
    std::vector<Date> out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), pattern.begin(), pattern.end());
    return out;
}

std::vector<Date> Prepend(Date first, std::vector<Date> rest) {
    rest.insert(rest.begin(), first);
    return rest;
}

class DailyClockAbuseTest : public ::testing::TestWithParam<ClockCase> {
protected:
    support::GameHarness harness;
};

TEST_P(DailyClockAbuseTest, NoCycleDayIsPaidTwiceWhateverTheClockDoes) {
    EXPECT_EQ(Play(GetParam().visits), GetParam().rewards);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, DailyClockAbuseTest,
    ::testing::Values(
        // Midnight passed an hour ago, then the same day again.
        ClockCase{"ForwardByHoursAcrossMidnight",
                  {{2027, 3, 1}, {2027, 3, 2}, {2027, 3, 2}, {2027, 3, 3}},
                  2},
        ClockCase{"TheSameDayTwice", {{2027, 3, 1}, {2027, 3, 1}, {2027, 3, 2}, {2027, 3, 2}}, 1},
        // Turned back an hour over midnight and forward again, fourteen times: one reward.
        ClockCase{"BackAndForthOverMidnight",
                  Prepend({2027, 3, 1}, Repeat({{2027, 3, 2}, {2027, 3, 1}}, 14)), 1},
        ClockCase{"BackByDaysKeepsTheStreak",
                  {{2027, 3, 1},
                   {2027, 3, 2},
                   {2027, 3, 3},
                   {2027, 2, 25},
                   {2027, 2, 26},
                   {2027, 3, 3},
                   {2027, 3, 4}},
                  3},
        ClockCase{"ForwardByYears", {{2027, 3, 1}, {2027, 3, 2}, {2030, 3, 2}, {2030, 3, 3}}, 2},
        // A clock that ran ahead to 2038 and was put right starts the cycle over.
        ClockCase{"BackByYearsIsAClockPutRight",
                  {{2038, 1, 19}, {2038, 1, 20}, {2026, 12, 24}, {2026, 12, 25}, {2026, 12, 26}},
                  3},
        ClockCase{"Around2038", {{2038, 1, 18}, {2038, 1, 19}, {2038, 1, 20}}, 2},
        ClockCase{"From1970", {{1970, 1, 1}, {1970, 1, 2}, {1969, 12, 31}, {1970, 1, 3}}, 2},
        // Days the stored "yyyy/MM/dd" cannot hold pay nothing and leave the streak standing.
        ClockCase{"DatesTheStoredFormCannotHold",
                  {{2027, 3, 1},
                   {2027, 3, 2},
                   {10000, 1, 1},
                   {0, 1, 1},
                   {-44, 3, 15},
                   {2027, 2, 30},
                   {2027, 13, 1},
                   {2027, 3, 3}},
                  2},
        ClockCase{
            "AFirstRunOnADateTheStoreCannotHold", {{10000, 1, 1}, {2027, 3, 1}, {2027, 3, 2}}, 1}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

// A long seeded walk of small steps forward and back, with now and then a leap of years.
TEST(DailyClockWalkTest, ASeededWalkPaysAtMostOnceADay) {
    support::GameHarness harness;
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> step(-2, 3);
    std::vector<Date> visits;
    Date today{2027, 3, 1};
    for (int i = 0; i < 400; ++i) {
        const int leap = i % 97 == 96 ? (i % 2 == 0 ? 4000 : -4000) : step(random);
        today = Calendar::AddDays(today, leap);
        visits.push_back(today);
    }
    const int paid = Play(visits);
    std::set<std::string> dates;
    for (const Date& d : visits) dates.insert(Calendar::Format(d));
    EXPECT_GT(paid, 0);
    EXPECT_LE(paid, static_cast<int>(dates.size()));
}

}  // namespace
}  // namespace game
