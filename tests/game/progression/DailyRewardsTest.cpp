/*
 * Plays scripted menu starts and reward claims against DailyRewards and compares the result in two
 * places, the PlayerPrefs store and the GameValues in memory. Each table row may first write a
 * damaged save; its visits then run in order, each one initializing the date before claiming the
 * listed days, and the end state is checked against the row. Two separate tests cover the coin
 * total around a single claim and a store opened read-only. A GameHarness is alive in each test
 * before the store is touched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Calendar.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/progression/DailyRewards.h"
#include "game/state/GameValues.h"
#include "game/state/JsonHelper.h"
#include "support/GameHarness.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// One menu start on `date`; the days in `claim` are claimed after it, as a player taps them.
struct Visit {
    // Compared as text with the stored last date, so it must be written in the same zero-padded
    // form.
    const char* date;
    // Zero-based cycle days. Each must be payable at that moment, because the test stops at the
    // first refused claim.
    std::vector<int> claim;
};

// Rows are filled by position, so reordering or inserting a field shifts the values of the rows
// below. The defaults let a row without a damaged save end after `claimable`.
struct DailyCase {
    const char* name;
    std::vector<Visit> visits;
    int day;  // savedDay and dailyBonusCurrentDay after the last visit
    std::vector<bool> claimed;
    // In ascending order, since the test collects the claimable days by counting upward.
    std::vector<int> claimable;
    // Written into the store before the first visit (a damaged save).
    const char* storedLastDate = nullptr;
    // This and the flags below are written only when storedLastDate is set; a row cannot damage
    // them alone.
    int storedDay = -1;
    const char* storedFlags = nullptr;
    // The stored last date afterwards, when it is not the last visit's (a clock set back).
    const char* lastDate = nullptr;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside DailyCase. A
// failure then prints the row's name instead of its raw bytes.
void PrintTo(const DailyCase& c, std::ostream* out) {
    *out << c.name;
}

// A bad date in a row is recorded as a failure, but a default Date is still returned so the
// function can finish; the fatal ASSERT macros cannot be used in a function that returns a value.
engine::Date At(const char* text) {
    const auto date = engine::Calendar::Parse(text);
    EXPECT_TRUE(date.has_value()) << text;
    return date.value_or(engine::Date{});
}

// The length matters as well as the values: comparing vectors also compares sizes, so a result
// with fewer than seven flags fails.
const std::vector<bool> kNone(7, false);

class DailyRewardsTest : public ::testing::TestWithParam<DailyCase> {
protected:
    // GoogleTest builds a new fixture for each row, so the harness is constructed again before
    // each row's body runs.
    support::GameHarness harness;
};

TEST_P(DailyRewardsTest, TheCycleFollowsTheCalendar) {
    const DailyCase& c = GetParam();
    // The damaged save has to be in place before the first Initialize, which is the call expected
    // to cope with it. Rows without one start as a first run.
    if (c.storedLastDate != nullptr) {
        ASSERT_TRUE(PlayerPrefs::SetString("lastDate", c.storedLastDate));
        ASSERT_TRUE(PlayerPrefs::SetInt("savedDay", c.storedDay));
        ASSERT_TRUE(PlayerPrefs::SetString("dailyRewardClaimedArr",
                                           c.storedFlags != nullptr ? c.storedFlags : ""));
    }
    int paid = 0;
    for (const Visit& visit : c.visits) {
        DailyRewards::Initialize(At(visit.date));
        for (int day : visit.claim) {
            // Stopping here keeps `paid` equal to what was really credited, so the coin check at
            // the end cannot be confused by a refused claim.
            ASSERT_TRUE(DailyRewards::Claim(day, 10)) << visit.date << " day " << day;
            paid += 10;
        }
    }
    // The fallback -99 is a day no row expects, so a missing key cannot pass for the legitimate
    // value -1.
    EXPECT_EQ(PlayerPrefs::GetInt("savedDay", -99), c.day);
    EXPECT_EQ(GameValues.dailyBonusCurrentDay, c.day);
    // The store and the memory copy are each compared with the row, so an update that reached just
    // one of them fails.
    const DailyRewards::Flags flags = DailyRewards::StoredClaimed();
    EXPECT_EQ(std::vector<bool>(flags.begin(), flags.end()), c.claimed);
    EXPECT_EQ(std::vector<bool>(GameValues.dailyRewardClaimed.begin(),
                                GameValues.dailyRewardClaimed.end()),
              c.claimed);
    // What the store holds reads back as the same seven flags, in the array wrapper.
    EXPECT_EQ(JsonHelper::FromJson<bool>(PlayerPrefs::GetString("dailyRewardClaimedArr")),
              c.claimed);
    std::vector<int> claimable;
    // Probes one step outside the cycle at both ends. No row lists -1 or 7, so either being
    // claimable fails the comparison.
    for (int d = -1; d <= 7; ++d) {
        if (DailyRewards::IsClaimable(d)) claimable.push_back(d);
    }
    EXPECT_EQ(claimable, c.claimable);
    EXPECT_EQ(DailyRewards::AnyClaimable(), !c.claimable.empty());
    // Normally the last visit's date. In TheClockSetBackKeepsTheStreak the visit on 2027/02/25
    // must leave 2027/03/03 stored.
    EXPECT_EQ(PlayerPrefs::GetString("lastDate"),
              c.lastDate != nullptr ? c.lastDate : c.visits.back().date);
    EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), paid);
}

// A first run gives day -1 and each following date adds one: 03/01 is -1, 03/02 is 0, 03/04 is 2,
// and a day skipped in between stays claimable. Jumping from 03/02 to 03/04 gives -1 with all
// flags cleared, and 03/05 then starts at 0. After day 6 on 03/08, the next date wraps to 0 and
// clears only flag 0, leaving 1 to 6 set. A stored day of 1 with the single flag true becomes day
// 2 with the other flags false, so 1 and 2 are due.
INSTANTIATE_TEST_SUITE_P(
    Dates, DailyRewardsTest,
    ::testing::Values(
        DailyCase{"FirstRun", {{"2027/03/01", {}}}, -1, kNone, {}},
        DailyCase{"NextDay", {{"2027/03/01", {}}, {"2027/03/02", {}}}, 0, kNone, {0}},
        DailyCase{"SameDayTwiceAfterAClaim",
                  {{"2027/03/01", {}}, {"2027/03/02", {0}}, {"2027/03/02", {}}},
                  0,
                  {true, false, false, false, false, false, false},
                  {}},
        DailyCase{"ADayUnclaimedStaysClaimableWithTheNext",
                  {{"2027/03/01", {}}, {"2027/03/02", {0}}, {"2027/03/03", {}}, {"2027/03/04", {}}},
                  2,
                  {true, false, false, false, false, false, false},
                  {1, 2}},
        DailyCase{"AGapOfOneDayBreaksTheStreak",
                  {{"2027/03/01", {}}, {"2027/03/02", {0}}, {"2027/03/04", {}}},
                  -1,
                  kNone,
                  {}},
        DailyCase{"TheDayAfterAGapStartsAgain",
                  {{"2027/03/01", {}}, {"2027/03/02", {0}}, {"2027/03/04", {}}, {"2027/03/05", {}}},
                  0,
                  kNone,
                  {0}},
        DailyCase{
            "AGapOfSeveralDays",
            {{"2027/03/01", {}}, {"2027/03/02", {0}}, {"2027/03/03", {1}}, {"2027/04/20", {}}},
            -1,
            kNone,
            {}},
        DailyCase{"AFullCycleThenTheEighthDay",
                  {{"2027/03/01", {}},
                   {"2027/03/02", {0}},
                   {"2027/03/03", {1}},
                   {"2027/03/04", {2}},
                   {"2027/03/05", {3}},
                   {"2027/03/06", {4}},
                   {"2027/03/07", {5}},
                   {"2027/03/08", {6}},
                   {"2027/03/09", {}}},
                  0,
                  {false, true, true, true, true, true, true},
                  {0}},
        DailyCase{"TheClockSetBackKeepsTheStreak",
                  {{"2027/03/01", {}}, {"2027/03/02", {0}}, {"2027/03/03", {}}, {"2027/02/25", {}}},
                  1,
                  {true, false, false, false, false, false, false},
                  {1},
                  nullptr,
                  -1,
                  nullptr,
                  "2027/03/03"},
        DailyCase{"AYearChange",
                  {{"2026/12/30", {}}, {"2026/12/31", {0}}, {"2027/01/01", {}}},
                  1,
                  {true, false, false, false, false, false, false},
                  {1}},
        DailyCase{"ALeapDay",
                  {{"2028/02/28", {}}, {"2028/02/29", {0}}, {"2028/03/01", {1}}},
                  1,
                  {true, true, false, false, false, false, false},
                  {}},
        DailyCase{"NoLeapDayIn2027", {{"2027/02/28", {}}, {"2027/03/01", {}}}, 0, kNone, {0}},
        DailyCase{"AnUnreadableLastDateIsAFirstRun",
                  {{"2027/03/01", {}}},
                  -1,
                  kNone,
                  {},
                  "yesterday?",
                  3,
                  "{\"Items\":[true,true,true,false,false,false,false]}"},
        DailyCase{"AnImpossibleLastDateIsAFirstRun",
                  {{"2027/03/01", {}}, {"2027/03/02", {}}},
                  0,
                  kNone,
                  {0},
                  "2027/02/30",
                  5,
                  "{\"Items\":[true,true,true,true,true,true,false]}"},
        DailyCase{"ADayOutsideTheCycleIsNoStreak",
                  {{"2027/03/02", {}}},
                  0,
                  kNone,
                  {0},
                  "2027/03/01",
                  -9,
                  "{\"Items\":[false,false,false,false,false,false,false]}"},
        DailyCase{"ShortOrUnreadableFlagsAreFittedToSeven",
                  {{"2027/03/02", {}}},
                  2,
                  {true, false, false, false, false, false, false},
                  {1, 2},
                  "2027/03/01",
                  1,
                  "{\"Items\":[true]}"}),
    [](const ::testing::TestParamInfo<DailyCase>& info) { return std::string(info.param.name); });

TEST(DailyRewardsClaimTest, ADayPaysOnceAndOnlyWhileDue) {
    support::GameHarness harness;
    DailyRewards::Initialize({2027, 3, 1});
    EXPECT_FALSE(DailyRewards::Claim(0, 10)) << "nothing is due on a first run";
    DailyRewards::Initialize({2027, 3, 2});
    // Written to the store alone, so the 115 expected in memory afterwards shows that a claim adds
    // its 15 to the stored 100 and copies the total to GameValues.
    ASSERT_TRUE(PlayerPrefs::SetInt("earnedCoinAmount", 100));
    EXPECT_FALSE(DailyRewards::Claim(1, 10)) << "a day not reached yet";
    EXPECT_FALSE(DailyRewards::Claim(-1, 10));
    ASSERT_TRUE(DailyRewards::Claim(0, 15));
    EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), 115);
    EXPECT_EQ(GameValues.earnedCoinAmount, 115);
    // A second panel drawn before the claim still shows "Claim": its tap pays nothing.
    EXPECT_FALSE(DailyRewards::Claim(0, 15));
    EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), 115);
    EXPECT_EQ(GameValues.earnedCoinAmount, 115);
}

// A store that takes no writes: nothing is paid or offered that it could not record.
TEST(DailyRewardsClaimTest, AStoreThatRefusesLeavesCoinsAndDaysAsTheyWere) {
    support::GameHarness harness;
    // Two starts on consecutive dates make day 0 due while the store still accepts writes;
    // otherwise the later refusal could simply mean that nothing was due.
    DailyRewards::Initialize({2027, 3, 1});
    DailyRewards::Initialize({2027, 3, 2});
    ASSERT_TRUE(PlayerPrefs::SetInt("earnedCoinAmount", 100));
    GameValues.earnedCoinAmount = 100;
    const std::string path = harness.dataDir() + "/prefs.db";
    // The same file is reopened read-only, so reads keep working while the writes inside Claim and
    // Initialize fail.
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path, PlayerPrefs::Access::ReadOnly));
    EXPECT_FALSE(DailyRewards::Claim(0, 10));
    EXPECT_EQ(GameValues.earnedCoinAmount, 100);
    EXPECT_FALSE(GameValues.dailyRewardClaimed[0]);
    EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), 100);
    EXPECT_FALSE(DailyRewards::StoredClaimed()[0]);
    // The next day's start cannot store the new day, so it offers none.
    DailyRewards::Initialize({2027, 3, 3});
    EXPECT_EQ(GameValues.dailyBonusCurrentDay, -1);
    EXPECT_FALSE(DailyRewards::AnyClaimable());
    PlayerPrefs::Close();
    // Reopened normally to read what the file holds: the refused start on 3 March left both the
    // date and the day of 2 March.
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetString("lastDate"), "2027/03/02");
    EXPECT_EQ(PlayerPrefs::GetInt("savedDay"), 0);
}

}  // namespace
}  // namespace game
