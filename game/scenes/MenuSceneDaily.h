#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/JsonUtility.h"
#include "game/progression/DailyRewardsManager.h"
#include "game/scenes/MenuSceneTuning.h"

namespace game {

class AudioManager;
class MenuManager;

// The daily rewards' scene values, read from data/menu/daily.json.
struct DailyTuning {
    struct Slot {
        int width = 290;
        int height = 360;
        int gap = 24;
    };
    std::vector<int> amounts{10, 15, 20, 25, 30, 40, 80};  // coins of days 1 to 7
    Slot slot;
    int weekSlotHeight = 260;  // the seventh day spans the row below the other six

    static DailyTuning Load();
};

NEON_JSON_RECORD(DailyTuning::Slot, width, height, gap);
NEON_JSON_RECORD(DailyTuning, amounts, slot, weekSlotHeight);

// The seven day slots ("Border", "Claim", "Checkmark", "Content/Resource/CoinText") and the
// DailyRewardsManager that fills them, on `parent`: under "Container" for the pop-up, directly
// under `parent` for the shop's "DailyBonusContainer".
DailyRewardsManager* BuildDailyRewardDays(engine::GameObject& parent, DailyRewardType type,
                                          const MenuSceneTuning& tuning, AudioManager* audio);
// The pop-up panel, its "DailyBtn" on the main panel, and the coin counters that follow claims.
void BuildDailyRewardsPanel(engine::GameObject& canvas, MenuManager& menu,
                            const MenuSceneTuning& tuning);

}  // namespace game
