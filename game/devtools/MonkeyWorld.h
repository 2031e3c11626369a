#pragma once

#include <string>

namespace game {

// What happens to the monkey's game besides its fingers: the save grows over the run as a
// player's would, so the screens behind the cup lock get their share of the events, and an
// advertisement provider now and then shows its loading panel and a video.
namespace MonkeyWorld {

// The save's stages after the fresh one; stage s (1-based) is due once s / (kStages + 1) of the
// run's events have passed.
constexpr int kStages = 2;
bool StageDue(int stage, long done, long events);
// Moves the open store to the stage and says what it did; the menu reloads to read it.
std::string EnterStage(int stage);

// The provider's hooks as it raises them around a video: the loading panel (with its error and
// back button when `noVideo`) and everything paused, then everything going on again and, for
// a rewarded video watched to its end, the match played again.
void AdvertisementStarts(bool noVideo);
void AdvertisementEnds(bool rewarded);

}  // namespace MonkeyWorld
}  // namespace game
