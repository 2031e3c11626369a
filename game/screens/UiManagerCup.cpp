// The cup end of the match screen: the match-end step, its buttons, the flags on the paddles and
// the cup's share of the replay hook.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/JsonUtility.h"
#include "game/art/PaddleArt.h"
#include "game/match/AudioManager.h"
#include "game/screens/MatchStatistics.h"
#include "game/screens/UiManager.h"
#include "game/state/GameValues.h"
#include "game/state/SceneLoader.h"
#include "game/tournament/Tournament.h"

namespace game {
namespace {

// Flag `id` of the current cup's list on one paddle, drawn with a copy of the flag material.
void PutFlag(engine::GameObject* paddle, int id, const engine::Material& prefab,
             const std::shared_ptr<engine::Sprite>& casing, engine::Material& made) {
    if (paddle == nullptr) return;
    auto* renderer = paddle->GetComponent<engine::SpriteRenderer>();
    const auto& flags = GameValues.flagSprites;
    if (renderer == nullptr || id < 0 || id >= static_cast<int>(flags.size()) ||
        flags[static_cast<size_t>(id)] == nullptr) {
        engine::Log::Warning("match screen: no flag ", id, " among the ", flags.size(),
                             " of the cup for \"", paddle->name(), "\"; it keeps its own look");
        return;
    }
    // Cut to the paddle's disc: its collider follows the transform, so the picture is fitted
    // rather than the paddle scaled.
    renderer->sprite = PaddleArt::FlagDisc(*flags[static_cast<size_t>(id)]);
    made = prefab;
    if (casing != nullptr) made.SetTexture("_OtherTex", casing->texture());
    made.SetTexture("_MainTex", renderer->sprite->texture());
    made.SetColor("_Color", engine::Color::white());
    made.SetFloat("_Blend", 1.0f);
    renderer->material = made;
}

}  // namespace

void UiManager::CupSceneStart() {
    // One won final at most per cup match scene: the cup-won panel counts it once.
    GameValues.cupWinCounted = false;
    if (const CupInfo* cup = Tournament::CurrentCup()) {
        GameValues.cupInfoJSON = engine::JsonUtility::ToJson(*cup);
    }
    LoadFlagToPlayer();
}

void UiManager::ReplayCupStep() {
    // A free-play replay holds no cup snapshot of its own: one left by an earlier cup match
    // would turn that cup back.
    if (GameValues.gameMode != 1) return;
    CupInfo* cup = Tournament::CurrentCup();
    if (cup == nullptr) return;
    if (auto before = engine::JsonUtility::FromJson<CupInfo>(GameValues.cupInfoJSON)) {
        *cup = *before;
    }
    Tournament::StoreCups();
}

void UiManager::LoadFlagToPlayer() {
    if (GameValues.gameMode != 1) return;
    const CupInfo* cup = Tournament::CurrentCup();
    if (cup == nullptr) return;
    PutFlag(Player.get(), cup->playerFlagId, FlagMatPrefab, flagCasingSprite, PlayerFlagMat);
    PutFlag(OpponentPlayer.get(), cup->opponentFlagId, FlagMatPrefab, flagCasingSprite,
            OpponentFlagMat);
}

void UiManager::ShowGameStatus(int aiScore, int playerScore) {
    PlayerProfile& profile = GameValues.playerProfile;
    profile.gamePlayed += 1;
    GameValues.pause = true;
    Show(CanvasGame, false);
    Show(CanvasRestart, true);
    // The cup's match-end step runs before anything reads the round.
    Tournament::MatchEnd();
    const CupInfo* cup = Tournament::CurrentCup();
    const int m = cup != nullptr ? cup->matchId : 0;

    const bool lost = aiScore > playerScore;
    const bool won = aiScore < playerScore;
    engine::Log::Info("cup match ended ", playerScore, " : ", aiScore, ", round ", m, " next");
    if (lost) {
        profile.gamesLost += 1;
        profile.xp += m + 1;
        MatchStatistics::CloseStreak(profile);
    } else if (won) {
        MatchStatistics::CountWin(profile);
        profile.xp += m + 3;
    } else {
        profile.xp += m + 2;
        MatchStatistics::CloseStreak(profile);
    }
    if (AudioManager* audio = audioManager.get()) {
        lost ? audio->PlayLostGame() : audio->PlayWonGame();
    }
    Show(LoseTxt, lost);
    Show(WinTxt, won);
    Show(DrawTxt, !lost && !won);
    ShowComponent(RestartBtn, false);
    Show(WatchVideoTxt, false);
    Show(CupLoseTxt, false);
    ShowFinalScore(playerScore, aiScore);
    if (cup != nullptr) {
        ShowCupWay(m, lost);
    } else {
        ShowComponent(NextBtn, false);
        ShowComponent(MenuBtn, true);
    }
    MatchStatistics::StoreProfile();
}

void UiManager::ShowCupWay(int m, bool lost) {
    // The group stage always goes on; after it only a qualified team, after a knockout only a
    // team that did not lose.
    const bool goesOn = m <= 2 ? true : (m == 3 ? isPassGroupState() : !lost);
    if (!goesOn) LeagueReset();
    ShowComponent(NextBtn, goesOn);
    if (goesOn) ShowNextLabel(m <= 2 ? "Show Group" : "Show KnockOut");
    ShowComponent(MenuBtn, !goesOn);
    Show(CupLoseTxt, !goesOn);
}

void UiManager::LeagueReset() {
    Tournament::LeagueReset();
}

bool UiManager::isPassGroupState() {
    return Tournament::IsPassGroupState();
}

int UiManager::GetMyTeamIndex() {
    return Tournament::GetMyTeamIndex();
}

void UiManager::OnNext() {
    if (AudioManager* audio = audioManager.get()) audio->PlayButtonClick();
    GameValues.groupTableState = true;
    GameValues.pause = false;
    SceneLoader::Open(1);
}

}  // namespace game
