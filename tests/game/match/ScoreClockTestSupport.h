#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/state/CupInfo.h"
#include "game/state/GameValues.h"

namespace game::testing {

// A save store of its own in a fresh temporary directory, removed afterwards.
class TempPrefs {
public:
    TempPrefs() {
        char pattern[] = "/tmp/neonhockey-score-XXXXXX";
        const char* dir = mkdtemp(pattern);
        dir_ = dir != nullptr ? dir : "/tmp/neonhockey-score";
        engine::PlayerPrefs::Open((std::filesystem::path(dir_) / "prefs.db").string());
    }
    ~TempPrefs() {
        engine::PlayerPrefs::Close();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    TempPrefs(const TempPrefs&) = delete;
    TempPrefs& operator=(const TempPrefs&) = delete;

private:
    std::string dir_;
};

// The score, clock and goalkeeper tests step whole frames of a 60 Hz screen.
constexpr double kFrame = 1.0 / 60.0;

inline void Advance(double seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) engine::Runtime::Step(kFrame);
}

// A fresh engine on a virtual clock with sounds recorded, set for free play against the AI.
inline void FreshFreePlay(bool loading) {
    engine::Runtime::Reset();
    engine::Runtime::UseVirtualClock();
    engine::AudioBackend::UseRecording();
    engine::AudioBackend::ClearRecording();
    GameValues.isGameLoading = loading;
    GameValues.pause = false;
    GameValues.gameMode = 0;
    GameValues.isLevelGame = false;
    GameValues.IsMultiplayer = false;
    GameValues.playerProfile = PlayerProfile{};
}

inline engine::Text* MakeText(const std::string& name, engine::Transform* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name);
    if (parent != nullptr) object->transform().SetParent(parent);
    return object->AddComponent<engine::Text>();
}

inline std::shared_ptr<engine::AudioClip> Tone(const std::string& name, float seconds) {
    return engine::AudioClip::Create(
        name, std::vector<float>(static_cast<size_t>(seconds * 8000.0f), 0.1f), 1, 8000);
}

inline TeamInfo Team(const std::string& name, int id) {
    TeamInfo team;
    team.teamName = name;
    team.teamId = id;
    return team;
}

// A cup run of the player's team "Ghana" (team 0 of group A) at round matchId; every group
// holds four teams named after the group and position ("A1".."H3" besides "Ghana").
inline CupInfo MakeCup(bool worldCup, int matchId) {
    CupInfo cup;
    cup.myTeam = "Ghana";
    cup.matchId = matchId;
    const int groups = worldCup ? 8 : 4;
    int id = 0;
    for (int g = 0; g < groups; ++g) {
        GroupInfo group;
        group.groupName = std::string("Group ") + static_cast<char>('A' + g);
        for (int t = 0; t < 4; ++t) {
            const std::string name =
                g == 0 && t == 0 ? "Ghana"
                                 : std::string(1, static_cast<char>('A' + g)) + std::to_string(t);
            group.teamInfos.push_back(Team(name, id++));
        }
        cup.groupInfos.push_back(group);
    }
    return cup;
}

}  // namespace game::testing
