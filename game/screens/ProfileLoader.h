#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace game {

// The profile panel: name, rank and experience bar, statistics and cups won, the name entry
// and the avatar choice.
class ProfileLoader : public engine::Component {
public:
    ProfileLoader();

    engine::ObjectRef avatar;  // its first child shows the avatar picture
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Text> playerRank;
    engine::ObjectRef profileBar;  // its first child is the filled image
    engine::ObjectRef avatarPanel;
    engine::ObjectRef nameInputPanel;
    engine::Ref<engine::InputField> inputField;
    engine::ObjectRef infoVLG;
    engine::ObjectRef cupsVLG;
    engine::ObjectRef infoButton;
    engine::ObjectRef leagueButton;
    engine::Ref<engine::Text> gamesWon, winRate, currentWinStreak, bestWinStreak, winEasy,
        winMedium, winHard;
    std::vector<engine::ObjectRef> cups;  // the third child of each is its count
    int xpRange = 20;
    bool isAvatarPanelActive = false;

    static constexpr int kNameLimit = 11;

    void OnEnable() override;

    void OnInfoButton();
    void OnLeagueButton();
    void OnAvatarChange();
    void OnAvaterSelect();  // the game's own spelling of the name
    void OnNameSetButton();
    void OnNameEnterButton();

    // The win rate as the statistics show it: a percentage with at most two decimals.
    static std::string WinRatePercent(float winRate);

private:
    engine::Routine ShowProfile();
    std::string Phrase(const std::string& phrase, engine::Text* target) const;
    void SelectTab(engine::GameObject* selected, engine::GameObject* other);
};

}  // namespace game
