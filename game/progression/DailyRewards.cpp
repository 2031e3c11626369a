#include "game/progression/DailyRewards.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/state/GameValues.h"
#include "game/state/JsonHelper.h"

namespace game::DailyRewards {
namespace {

using engine::Calendar;
using engine::PlayerPrefs;

constexpr const char* kLastDate = "lastDate";
constexpr const char* kSavedDay = "savedDay";
constexpr const char* kClaimed = "dailyRewardClaimedArr";
constexpr const char* kCoins = "earnedCoinAmount";
// Further back than this is a clock put right after running far ahead (a flat battery, 2038),
// not a player turning it back a little to be paid again.
constexpr int64_t kCorrectedClockDays = 366;

bool StoreFlags(const Flags& flags) {
    return PlayerPrefs::SetString(
        kClaimed, JsonHelper::ToJson(std::vector<bool>(flags.begin(), flags.end())));
}

// -1 (no streak) or a day of the cycle; anything else in the store is damage, read as no streak.
int StoredDay() {
    const int day = PlayerPrefs::GetInt(kSavedDay, -1);
    if (day < -1 || day >= kDays) {
        engine::Log::Warning("daily rewards: stored day ", day, " is outside the cycle; no streak");
        return -1;
    }
    return day;
}

struct Outcome {
    int savedDay = -1;
    Flags claimed{};
};

// The store's new state for a menu start `days` after the last one (none: a first run).
Outcome Advance(std::optional<int64_t> days) {
    Outcome out;
    if (!days) return out;  // a first run: nothing due, no flags
    out.claimed = StoredClaimed();
    const int stored = StoredDay();
    if (*days == 1) {
        out.savedDay = (stored + 1) % kDays;
        out.claimed[static_cast<size_t>(out.savedDay)] = false;
    } else if (*days < 2) {
        // The same day, or the clock set back: the streak stands as it was.
        out.savedDay = stored;
    } else {
        out.savedDay = -1;
        out.claimed.fill(false);
    }
    return out;
}

}  // namespace

Flags StoredClaimed() {
    Flags flags{};
    if (!PlayerPrefs::HasKey(kClaimed)) return flags;
    const std::string text = PlayerPrefs::GetString(kClaimed);
    const std::vector<bool> stored = JsonHelper::FromJson<bool>(text);
    if (stored.size() != flags.size()) {
        engine::Log::Warning("daily rewards: stored claims \"", text.substr(0, 60), "\" hold ",
                             stored.size(), " days, not ", kDays, "; the missing ones unclaimed");
    }
    for (size_t i = 0; i < flags.size() && i < stored.size(); ++i) flags[i] = stored[i];
    return flags;
}

void Initialize(const engine::Date& today) {
    if (!Calendar::IsValid(today)) {
        // Stored, it would read back as no date and end the streak at the next start.
        engine::Log::Warning("daily rewards: today ", Calendar::Format(today),
                             " is no date the store can keep; no reward today, the cycle stays");
        GameValues.dailyBonusCurrentDay = -1;
        GameValues.dailyRewardClaimed = StoredClaimed();
        return;
    }
    std::optional<int64_t> days;
    if (PlayerPrefs::HasKey(kLastDate)) {
        const std::string text = PlayerPrefs::GetString(kLastDate);
        if (const std::optional<engine::Date> last = Calendar::Parse(text)) {
            days = Calendar::DaysBetween(*last, today);
        } else {
            engine::Log::Warning("daily rewards: stored last date \"", text.substr(0, 40),
                                 "\" is no date; starting over as on a first run");
        }
    }
    if (days && *days < -kCorrectedClockDays) {
        engine::Log::Warning("daily rewards: the clock went back ", -*days,
                             " days; starting over as on a first run");
        days.reset();
    } else if (days && *days < 0) {
        // The last date stays where it was: stored, the day after it would pay again.
        engine::Log::Warning("daily rewards: the clock went back ", -*days,
                             " days; the streak and the last date stay");
    }
    const Outcome out = Advance(days);
    bool stored = false;
    {
        PlayerPrefs::Transaction transaction;
        // A first run writes all three, like a streak that changed; a kept streak only the date.
        const bool changed = !days || *days >= 1;
        bool written = true;
        if (!days || *days >= 0)
            written = PlayerPrefs::SetString(kLastDate, Calendar::Format(today));
        if (changed) written = PlayerPrefs::SetInt(kSavedDay, out.savedDay) && written;
        if (changed) written = StoreFlags(out.claimed) && written;
        stored = written && transaction.Commit();
    }
    if (!stored) {
        // Nothing is offered that the store could not record as claimed.
        engine::Log::Error("daily rewards: the store refused the day's state; no reward today");
        GameValues.dailyBonusCurrentDay = -1;
        GameValues.dailyRewardClaimed = StoredClaimed();
        return;
    }
    GameValues.dailyBonusCurrentDay = out.savedDay;
    GameValues.dailyRewardClaimed = out.claimed;
    engine::Log::Info("daily rewards: ", Calendar::Format(today), ", day ", out.savedDay + 1,
                      " of the cycle", out.savedDay < 0 ? " (none due)" : "");
}

bool IsClaimable(int id) {
    if (id < 0 || id >= kDays || id > GameValues.dailyBonusCurrentDay) return false;
    // The store decides: another panel may have claimed the day since this one was drawn.
    return !StoredClaimed()[static_cast<size_t>(id)];
}

bool AnyClaimable() {
    for (int id = 0; id <= GameValues.dailyBonusCurrentDay && id < kDays; ++id) {
        if (IsClaimable(id)) return true;
    }
    return false;
}

bool Claim(int id, int coins) {
    if (!IsClaimable(id)) {
        engine::Log::Warning("daily rewards: day ", id + 1, " is not due or already claimed");
        return false;
    }
    Flags flags = StoredClaimed();
    flags[static_cast<size_t>(id)] = true;
    const int64_t sum = static_cast<int64_t>(PlayerPrefs::GetInt(kCoins)) + (coins > 0 ? coins : 0);
    const int balance = sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
    PlayerPrefs::Transaction transaction;
    const bool written = StoreFlags(flags) && PlayerPrefs::SetInt(kCoins, balance);
    if (!written || !transaction.Commit()) {
        engine::Log::Error("daily rewards: the store refused the claim of day ", id + 1,
                           "; nothing paid");
        return false;
    }
    GameValues.dailyRewardClaimed = flags;
    GameValues.earnedCoinAmount = balance;
    engine::Log::Info("daily rewards: day ", id + 1, " claimed, ", coins, " coins, balance ",
                      balance);
    return true;
}

}  // namespace game::DailyRewards
