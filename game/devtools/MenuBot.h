#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

// Plays as a new player through the real menu: taps buttons with synthetic touches through
// the event system, logs each panel it reaches, plays one quick-play match (the match bot
// holds the paddle), goes back to the menu with the result panel's MENU button and quits.
class MenuBot : public engine::Component {
public:
    // The buttons it taps in the menu before the match, in order (object names). A name ending
    // in "*" is tapped again and again until that button no longer takes taps (paging).
    std::vector<std::string> menuPath{
        "SettingsBtn", "BackBtn",    "ProfileBtn", "BackBtn",   "LanguageBtn",  "BackBtn",
        "ShopBtn",     "PowerupBtn", "PuckBtn",    "EnvBtn",    "ObstacleBtn",  "PaddleBtn",
        "MapBtn",      "BackBtn",    "PlayBtn",    "Env 1",     "OnePlayerBtn", "BackBtn",
        "BackBtn",     "BackBtn",    "LevelsBtn",  "RightBtn*", "LeftBtn*",     "StageButton 0"};
    int settleFrames = 12;               // frames between taps, so each panel is shown and drawn
    int patienceFrames = 120 * 60 * 10;  // a button that does not come in this long ends the run

    void Update() override;

    // Taps from the main panel, or the level panel as it opens, that play the next level of the
    // ladder: bought first when it is locked and the coins suffice, else the highest open level is
    // played.
    static std::vector<std::string> NextLevelTaps();
    // Taps from the main panel that claim every reached, unclaimed achievement and come back.
    static std::vector<std::string> ClaimAchievementTaps();
    // From the main panel, the taps that buy the cheapest item the player can afford and choose
    // it for free play, ending back on the main panel; empty when nothing is affordable. A step
    // "ScrollTo <item>" swipes a grid until the item is in view. Read while the menu is shown.
    static std::vector<std::string> CheapestPurchaseTaps();
    // --- cups: wt-cupmenu --- (taps read before they are made: they follow the store as it is)
    // From the main panel: the cup menu (the cup button must be open).
    static std::vector<std::string> OpenCupTaps();
    // From the cup menu: cup `cup` (0..4) up to its team choice; a run in progress is left for a
    // new one. A locked cup shows only its message.
    static std::vector<std::string> ChooseCupTaps(int cup);
    // From the team choice: the first team of the list, which opens the group table.
    static std::vector<std::string> PickFirstTeamTaps();
    // From the group table: the next group match, or the fixture after the group stage.
    static std::vector<std::string> GroupPlayTaps();
    // --- end ---
    // One step of claiming every claimable daily reward with taps on the real buttons: opens the
    // panel with "DailyBtn", taps each "Claim" shown, closes the panel. True while it tapped or
    // waits for the panel; false once nothing is left to claim and the panel is closed.
    bool ClaimDailyRewards();

    // Creates the bot (it survives scene loads) and the match bots of every match scene, and
    // starts the game at its start scene.
    // The match bots play at `botSkill` (0..1) when one is given.
    static void Launch(std::optional<float> botSkill = std::nullopt);

protected:
    // The match bot holds the paddle in every match scene that loads from now on.
    static void PlayEveryMatch(std::optional<float> botSkill);
    bool Tap(const std::string& button);
    bool TapObject(engine::GameObject& button);
    void LogPanel() const;
    void Fail(const std::string& why);
    // Lifts the finger of the last tap and lets the panel settle: true while that goes on.
    bool Settling();
    int waited_ = 0;  // frames spent waiting for the current step

private:
    enum class Stage { Daily, Menu, Match, BackInMenu, Done };
    void LogPage() const;

    Stage stage_ = Stage::Daily;
    size_t next_ = 0;
    int wait_ = 0;
    int liftFinger_ = -1;  // frames until the finger down now is lifted
    float tapX_ = 0.0f;
    float tapY_ = 0.0f;
};

}  // namespace game
