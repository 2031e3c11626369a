#include "game/devtools/MonkeyWorld.h"

#include "engine/core/Log.h"
#include "game/devtools/CupSave.h"
#include "game/state/GameContext.h"
#include "game/state/GameValues.h"

namespace game::MonkeyWorld {
namespace {

constexpr int kFirstCup = 0;
constexpr int kWorldCup = 4;

}  // namespace

bool StageDue(int stage, long done, long events) {
    if (stage < 1 || stage > kStages) return false;
    return done * (kStages + 1) >= events * stage;
}

std::string EnterStage(int stage) {
    // First the continental cups open, each in its knockout rounds, the World Cup still locked
    // behind them (its message shows); then the World Cup opens, past its groups as well.
    const int open = stage == 1 ? kWorldCup - 1 : kWorldCup;
    CupSave::OpenUpTo(open);
    std::string what = "the save reaches level 20 with the cups up to the " +
                       GameValues::cupNames[static_cast<size_t>(open)] + " open";
    for (int cup = stage == 1 ? kFirstCup : kWorldCup; cup <= open; ++cup) {
        const std::string& name = GameValues::cupNames[static_cast<size_t>(cup)];
        if (CupSave::PlayGroupStage(cup)) {
            what += ", the " + name + " past its groups";
        } else {
            engine::Log::Warning("monkey: no run of the ", name, " could be made");
        }
    }
    return what;
}

void AdvertisementStarts(bool noVideo) {
    auto& events = gameContext.events;
    events.OnSetAdLoadingPanel.Raise(true);
    events.SetLoadingPanelResources.Raise(noVideo);
    if (!noVideo) events.PauseAllOnShowAd.Raise();
}

void AdvertisementEnds(bool rewarded) {
    auto& events = gameContext.events;
    events.PlayAllOnShowAd.Raise();
    events.OnSetAdLoadingPanel.Raise(false);
    if (!rewarded) return;
    gameContext.adsWatched = true;
    gameContext.adsClosed = true;
}

}  // namespace game::MonkeyWorld
