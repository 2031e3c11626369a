#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/screens/StoredProgress.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// A profile restored from a damaged backup: what can be read is the player's, and each field
// that cannot is named in a warning rather than passed over in silence (found by fuzzing).
TEST(StoredProfileTest, AFieldOfTheWrongKindIsNamedAndTheRestKept) {
    PlayerPrefs::SetString("profile", R"({"playerName":"Ada","xp":"lots","gamesWon":7,)"
                                      R"("winRate":1e300,"numberOfCupWins":[0,1,0,0,2]})");
    engine::LogCapture log;
    StoredProgress::Load();
    const PlayerProfile& p = GameValues.playerProfile;
    EXPECT_EQ(p.playerName, "Ada");
    EXPECT_EQ(p.gamesWon, 7);
    EXPECT_EQ(p.xp, 0);
    EXPECT_EQ(p.winRate, 0.0f);
    EXPECT_EQ(p.numberOfCupWins, (std::vector<int>{0, 1, 0, 0, 2}));
    EXPECT_TRUE(log.Contains("\"xp\"")) << "the unreadable field is named";
    EXPECT_TRUE(log.Contains("\"winRate\"")) << "the out-of-range field is named";
}

}  // namespace
}  // namespace game
