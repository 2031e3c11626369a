#pragma once

#include <array>

#include "engine/core/Calendar.h"

namespace game {

// The seven-day reward cycle as the store keeps it ("lastDate", "savedDay",
// "dailyRewardClaimedArr"), without any panel: the menu start, the panels and the bots meet here.
namespace DailyRewards {

constexpr int kDays = 7;
using Flags = std::array<bool, kDays>;

// The day arithmetic of a menu start on `today`: advances, keeps or breaks the streak and sets
// GameValues.dailyBonusCurrentDay and dailyRewardClaimed.
void Initialize(const engine::Date& today);
// The stored claimed flags, fitted to seven (absent or unreadable: none claimed).
Flags StoredClaimed();
// Day `id` belongs to the running streak and is not claimed yet.
bool IsClaimable(int id);
bool AnyClaimable();
// Marks day `id` claimed and pays `coins`: both reach the store together, then the game state.
// False, and nothing changed, when the day is not claimable or the store refused.
bool Claim(int id, int coins);

}  // namespace DailyRewards
}  // namespace game
