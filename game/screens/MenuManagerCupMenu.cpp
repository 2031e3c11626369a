// The menu's cup screens up to the group table: the cup menu, the team choice, the cup's status,
// the group table with its selector and highlight, the cup launch and the return after a match.
#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/match/AudioManager.h"
#include "game/match/ScoreScript.h"
#include "game/screens/GroupTable.h"
#include "game/screens/LeagueFixture.h"
#include "game/screens/MenuManager.h"
#include "game/screens/MenuPanelShow.h"
#include "game/state/GameValues.h"
#include "game/state/PhraseText.h"
#include "game/state/SceneLoader.h"
#include "game/tournament/FlagList.h"
#include "game/tournament/Tournament.h"

namespace game {
namespace {

using engine::GameObject;
using Tournament::CurrentCup;

using menupanel::Show;
using menupanel::Shown;

// A null parent or an index out of range gives null, so calls can be nested along a path and just
// the last result tested.
GameObject* ChildAt(GameObject* parent, int index) {
    if (parent == nullptr || index < 0 || index >= parent->transform().childCount()) return nullptr;
    return &parent->transform().GetChild(index)->gameObject();
}

// Null both when the child is missing and when it carries no text component.
engine::Text* TextAt(GameObject* parent, int index) {
    GameObject* child = ChildAt(parent, index);
    return child != nullptr ? child->GetComponent<engine::Text>() : nullptr;
}

// Looked up by name under the panel at each call, so no pointer to the list is kept that could go
// stale when the panel is replaced.
GameObject* GroupList(const engine::ObjectRef& table) {
    GameObject* panel = table.get();
    engine::Transform* list =
        panel != nullptr ? panel->transform().Find(GroupTable::kGroupList) : nullptr;
    return list != nullptr ? &list->gameObject() : nullptr;
}

// The flag of a team by its id in the current cup's list; none for an id past it.
std::shared_ptr<engine::Sprite> Flag(int teamId) {
    // The sprites belong to the cup whose flags were loaded last, so an id makes sense just while
    // that cup is the current one.
    const auto& flags = GameValues.flagSprites;
    if (teamId < 0 || teamId >= static_cast<int>(flags.size())) return nullptr;
    return flags[static_cast<size_t>(teamId)];
}

// One side of the flags panel: the flag (child 0 of the side's first child) and the team's name.
void ShowSide(GameObject* column, int teamId) {
    // The name comes from the flag's sprite. An id without a flag therefore clears both the
    // picture and the name, rather than leaving those of the previous match.
    GameObject* team = ChildAt(column, 0);
    std::shared_ptr<engine::Sprite> flag = Flag(teamId);
    if (GameObject* image = ChildAt(team, 0)) {
        if (auto* picture = image->GetComponent<engine::Image>()) picture->sprite = flag;
    }
    PhraseText::Show(TextAt(team, 1), flag != nullptr ? flag->name() : std::string());
}

}  // namespace

// Called from the constructor. OnFixturePlay is defined there and not here.
void MenuManager::DefineCupMenuOperations() {
    DefineOperation("OnLeague", &MenuManager::OnLeague);
    DefineOperation("OnChooseCup", &MenuManager::OnChooseCup);
    DefineOperation("LoadFlags", &MenuManager::LoadFlags);
    DefineOperation("OnLeagueSelectorResume", &MenuManager::OnLeagueSelectorResume);
    DefineOperation("OnLeagueSelectorNew", &MenuManager::OnLeagueSelectorNew);
    DefineOperation("OnGroupTable", &MenuManager::OnGroupTable);
    DefineOperation("LoadMatchData", &MenuManager::LoadMatchData);
    DefineOperation("GroupChange", &MenuManager::GroupChange);
    DefineOperation("OnGroupSelectorLeft", &MenuManager::OnGroupSelectorLeft);
    DefineOperation("OnGroupSelectorRight", &MenuManager::OnGroupSelectorRight);
    DefineOperation("OnPlay", &MenuManager::OnPlay);
}

void MenuManager::OnLeague() {
    PlayClick();
    EnterCups();
}

void MenuManager::EnterCups() {
    OpenVLG(leagueVLG.get());
    // The mode is set before the defaults, which are then made for a cup.
    GameValues.gameMode = 1;
    SetDefaultGameSceneValues();
}

void MenuManager::OnChooseCup(std::string league) {
    // "<index>|<name>": one digit, one separator, the name.
    if (league.size() < 3 || league[0] < '0' ||
        league[0] >= static_cast<char>('0' + Tournament::kCupCount)) {
        engine::Log::Warning("menu: \"", league, "\" names no cup; nothing opens");
        return;
    }
    const std::string name = league.substr(2);
    PlayClick();
    LoadFlags(name);
    GameValues.leagueName = name;
    GameValues.leagueId = league[0] - '0';
    // Chosen without the cup menu having been shown (a bot, after a direct match's practice
    // group): the five cups' records first.
    if (GameValues.cupInfos.size() != static_cast<size_t>(Tournament::kCupCount))
        Tournament::LoadCups();
    const CupInfo* cup = CurrentCup();
    if (cup == nullptr) {
        engine::Log::Warning("menu: no record of cup ", GameValues.leagueId, "; nothing opens");
        return;
    }
    // The notice lies over the cup menu and adds no history entry; OnBtnOk takes it down. The
    // league id, name and flags have by then already changed to the locked cup.
    if (cup->locked) {
        Show(finishPreviousLeagueFirst.get(), true);
        return;
    }
    // An empty myTeam means no run has begun, so the player picks a team; otherwise the status
    // panel offers to resume or start anew.
    OpenVLG(cup->myTeam.empty() ? chooseTeamPanel.get() : leagueStatus.get());
}

void MenuManager::LoadFlags(std::string folderName) {
    FlagList::LoadFlags(folderName);
}

void MenuManager::OnLeagueSelectorResume() {
    PlayClick();
    OpenVLG(groupTable.get());
    if (engine::Text* title = TextAt(groupTable.get(), 0)) title->text = GameValues.leagueName;
}

void MenuManager::OnLeagueSelectorNew() {
    PlayClick();
    OpenVLG(chooseTeamPanel.get());
}

// Matches by name, within the list it is given, so the index holds for that order of teams alone.
// A result of 0 may also mean that the team was not found.
int MenuManager::GetTeamIndex(const std::vector<TeamInfo>& teamInfos) const {
    const CupInfo* cup = CurrentCup();
    if (cup == nullptr) return 0;
    for (size_t i = 0; i < teamInfos.size(); ++i) {
        if (teamInfos[i].teamName == cup->myTeam) return static_cast<int>(i);
    }
    return 0;
}

void MenuManager::OnGroupTable() {
    PlayClick();
    // The team choice leaves the history: back from the table goes to the cup's status.
    if (!menuHistory.empty()) {
        // From {main, league, status, choice} the choice is popped and the status is already on
        // top. From {main, league, choice}, a first run, the status is added unseen. Both end as
        // {main, league, status, table} once the table opens.
        Show(shownPanel(), false);
        menuHistory.pop_back();
    }
    if (menuHistory.empty() || menuHistory.back().get() != leagueStatus.get())
        menuHistory.push_back(leagueStatus);
    OpenVLG(groupTable.get());
}

void MenuManager::LoadMatchData() {
    GameObject* list = GroupList(groupTable);
    const CupInfo* cup = CurrentCup();
    if (list == nullptr || cup == nullptr || cup->groupInfos.empty()) {
        engine::Log::Warning("menu: no group to show in the group table");
        myTeamRow_ = -1;
        return;
    }
    // Another cup's group index may be past this cup's groups.
    const int groups = static_cast<int>(cup->groupInfos.size());
    // Falls back to the player's own group: index 7 in a cup of four groups becomes 0.
    if (group < 0 || group >= groups) group = 0;
    const GroupInfo& shownGroup = cup->groupInfos[static_cast<size_t>(group)];
    PhraseText::Show(groupSelectorTitleTxt.get(), shownGroup.groupName);
    // Until the groups are sorted for good, the table shows the standings of the moment.
    const std::vector<TeamInfo> teams =
        cup->matchId < 3 ? Tournament::Standings(shownGroup) : shownGroup.teamInfos;
    // Must search the list as it will be displayed; an index from the other order would highlight
    // the wrong row.
    const int mine = GetTeamIndex(teams);
    // Made once from a copy, so gaussianBlurMat keeps its own colour. Highlighting also requires
    // group 0, which is why the optional is filled wherever it is dereferenced below.
    if (group == 0 && !myTeamMaterial) {
        myTeamMaterial = gaussianBlurMat;
        myTeamMaterial->SetColor("_Color", {0.0f, 1.0f, 1.0f, 1.0f});
    }
    // Child 0 of the list is not a team row, so row 3 shows teams[2]. Rows beyond the last team
    // are hidden, and shown again when a larger group needs them.
    for (int row = 1; row < list->transform().childCount(); ++row) {
        GameObject* line = ChildAt(list, row);
        const size_t p = static_cast<size_t>(row - 1);
        line->SetActive(p < teams.size());
        if (p >= teams.size()) continue;
        const TeamInfo& team = teams[p];
        const bool highlighted = group == 0 && static_cast<int>(p) == mine;
        // Every flag fits the same box, so the names line up; the player's glows round it and
        // its row takes a cyan tint.
        if (GameObject* flag = ChildAt(line, 0)) {
            if (auto* image = flag->GetComponent<engine::Image>()) {
                image->sprite = Flag(team.teamId);
                // The rows are reused for each group, so the plain material and colour have to be
                // written too; otherwise the highlight would remain when another group is shown.
                image->material = highlighted ? *myTeamMaterial : engine::Material{};
            }
        }
        if (auto* background = line->GetComponent<engine::Image>())
            background->color = highlighted ? GroupTable::kMyRowColor : GroupTable::kRowColor;
        GameObject* numbers = ChildAt(line, 1);
        // The order must match the six text children of the row's second child.
        const int values[] = {team.matchPlayed, team.matchWon,       team.matchDrawn,
                              team.matchLost,   team.goalDifference, team.points};
        for (int i = 0; i < 6; ++i) {
            if (engine::Text* text = TextAt(numbers, i)) text->text = std::to_string(values[i]);
        }
        PhraseText::Show(TextAt(line, 2), team.teamName);
    }
    // One more than the team's index, because of the leading child. The -1 for other groups stops
    // PulseMyTeamHighlight.
    myTeamRow_ = group == 0 ? mine + 1 : -1;
}

void MenuManager::GroupChange(int press) {
    const CupInfo* cup = CurrentCup();
    const int n = cup != nullptr ? static_cast<int>(cup->groupInfos.size()) : 0;
    if (n == 0) return;
    // Wraps at both ends. With four groups, left from 0 gives 3 and right from 3 gives (3 + 1) % 4
    // = 0; a press of 0 just redraws the table.
    if (press < 0) {
        group = group <= 0 ? n - 1 : group - 1;
    } else if (press > 0) {
        group = (group + 1) % n;
    }
    LoadMatchData();  // also the selector's title
}

void MenuManager::OnGroupSelectorLeft() {
    PlayClick();
    // A press during a slide is dropped, apart from its click. Two slides at once would take a
    // position in mid-flight for the resting one.
    if (!groupSlide_.valid()) groupSlide_ = StartCoroutine(SlideGroup(-1));
}

void MenuManager::OnGroupSelectorRight() {
    PlayClick();
    if (!groupSlide_.valid()) groupSlide_ = StartCoroutine(SlideGroup(1));
}

engine::Routine MenuManager::SlideGroup(int press) {
    // The group's name and its rows slide out towards the arrow's far side, the next group's
    // slide in from the other.
    std::vector<std::pair<engine::RectTransform*, engine::Vector2>> moving;
    // Each resting position is noted before anything moves, and both halves of the slide are
    // computed from it.
    if (engine::Text* title = groupSelectorTitleTxt.get()) {
        auto& rect = engine::RectTransform::Of(title->gameObject());
        moving.emplace_back(&rect, rect.anchoredPosition);
    }
    if (GameObject* list = GroupList(groupTable)) {
        auto& rect = engine::RectTransform::Of(*list);
        moving.emplace_back(&rect, rect.anchoredPosition);
    }
    // A left press moves the old group to home + 1200 and brings the next one in from home - 1200;
    // a right press mirrors this.
    const float away = press < 0 ? 1200.0f : -1200.0f;
    const auto slide = [](engine::RectTransform* rect, engine::Vector2 to) {
        engine::Tweens::To([rect] { return rect->anchoredPosition; },
                           [rect](engine::Vector2 v) { rect->anchoredPosition = v; }, to,
                           kGroupSlideSeconds)
            .SetEase(engine::Ease::InOutQuad)
            .SetTarget(rect->gameObject().lifetime());
    };
    for (auto& [rect, home] : moving) slide(rect, {home.x + away, home.y});
    co_await engine::WaitForSeconds(kGroupSlideSeconds);
    // Changed between the two halves, while title and rows are displaced, so the contents do not
    // switch in view.
    GroupChange(press);
    for (auto& [rect, home] : moving) {
        // The wait and the tween have the same length, and either may end first. Killing the tween
        // keeps a last step of it from overwriting the jump to the other side.
        engine::Tweens::Kill(rect->gameObject().lifetime());
        rect->anchoredPosition = {home.x - away, home.y};
        slide(rect, home);
    }
    co_await engine::WaitForSeconds(kGroupSlideSeconds);
    for (auto& [rect, home] : moving) {
        engine::Tweens::Kill(rect->gameObject().lifetime());
        // Set exactly, because the next slide takes the current position as its home and small
        // remainders would add up.
        rect->anchoredPosition = home;
    }
    // Lets the arrows start a slide again.
    groupSlide_ = {};
}

void MenuManager::PulseMyTeamHighlight() {
    if (!Shown(groupTable) || group != 0 || myTeamRow_ < 1) return;
    GameObject* flag = ChildAt(ChildAt(GroupList(groupTable), myTeamRow_), 0);
    auto* image = flag != nullptr ? flag->GetComponent<engine::Image>() : nullptr;
    if (image == nullptr) return;
    float& t = myTeamMaterialInterpolator;
    // At 5 per second, t needs about 0.8 s to reach 4, but the clamp ends the change at 1: some
    // 0.2 s of fading, then about 0.6 s of holding. The swap turns the next fade round.
    if (t >= 4.0f) {
        std::swap(myTeamMaterialUpperLimit, myTeamMaterialLowerLimit);
        t = 0.0f;
    }
    const float lower = myTeamMaterialLowerLimit;
    // With limits 0 and 4, t = 0.5 gives 0 + 0.5 * 4 = 2. After the swap lower is 4 and the
    // difference is -4, so the same formula runs downwards.
    image->material.SetFloat(
        "_Intensity", lower + std::clamp(t, 0.0f, 1.0f) * (myTeamMaterialUpperLimit - lower));
    t += 5.0f * engine::Time::deltaTime();
}

void MenuManager::OnPlay() {
    PlayClick();
    CupInfo* cup = CurrentCup();
    if (cup == nullptr || cup->myTeam.empty()) {
        engine::Log::Warning("menu: no cup run to play");
        return;
    }
    const int m = cup->matchId;
    GameObject* fixture = Tournament::IsWorldCup() ? worldCupFixture.get() : leagueFixture.get();
    // In the knockout rounds the first press leads from the table to the fixture. With the table
    // then hidden, the next press takes the other branch and starts the match.
    if (m > 2 && Shown(groupTable)) {
        GameValues.KnockoutBtnClicked = true;
        OpenVLG(fixture);
    } else if (!gameScene_.valid()) {  // a second press while the flags show starts nothing more
        for (GameObject* panel : {groupTable.get(), leagueFixture.get(), worldCupFixture.get()}) {
            // The panel is hidden without leaving the history, and the first active one ends the
            // search.
            if (panel != nullptr && panel->activeSelf()) {
                panel->SetActive(false);
                break;
            }
        }
        ShowMatchFlags();
        // Whatever way led here, the match is a cup match.
        GameValues.gameMode = 1;
        engine::Log::Info("menu: cup match ", m, " of ", GameValues.leagueName, " in ",
                          kFlagsSeconds, " s");
        gameScene_ = StartCoroutine(GameScene());
    }
    SetDefaultGameSceneValues();
}

void MenuManager::ShowMatchFlags() {
    const CupInfo* cup = CurrentCup();
    if (cup == nullptr) return;
    GameObject* flags = showFlagsPanel.get();
    Show(flags, true);
    GameObject* columns = ChildAt(flags, 0);
    ShowSide(ChildAt(columns, 0), cup->playerFlagId);
    // Columns 0 and 2 are the two sides, column 1 the text between them. The opponent's id is an
    // index into the same flag list as the player's.
    ShowSide(ChildAt(columns, 2), Tournament::SetOpponent());
    GameObject* middle = ChildAt(columns, 1);
    PhraseText::Show(TextAt(middle, 1), Tournament::RoundName(cup->matchId));
    PhraseText::Show(TextAt(middle, 2), GameValues.leagueName);
}

engine::Routine MenuManager::GameScene() {
    co_await engine::WaitForSeconds(kFlagsSeconds);
    gameScene_ = {};
    // Relative to the menu's place in the build order: from scene 1 this loads scene 3. Moving
    // scenes in that order changes what opens here.
    GameValues.sceneIndexToLoad = engine::SceneManager::GetActiveScene().buildIndex() + 2;
    SceneLoader::Open(GameValues.sceneIndexToLoad);
}

bool MenuManager::OpenCupReturn() {
    // Cleared before any check, so the request is used up even when it fails and a later menu
    // start does not repeat it.
    GameValues.groupTableState = false;
    const CupInfo* cup = CurrentCup();
    if (cup == nullptr || cup->myTeam.empty() || !leagueVLG || !leagueStatus || !groupTable) {
        engine::Log::Warning("menu: back from a cup match, but there is no cup run to show");
        return false;
    }
    // Written by hand, as if the player had walked here, so that back leads through the cup's
    // panels. The main panel is hidden separately, because OpenVLG hides just the last entry.
    menuHistory = {mainVLG, leagueVLG, leagueStatus};
    Show(mainVLG.get(), false);
    GameObject* fixture = Tournament::IsWorldCup() ? worldCupFixture.get() : leagueFixture.get();
    if (cup->matchId >= 3 && fixture != nullptr) {
        // Puts the table beneath the fixture, so back from the fixture shows the final group
        // standings first.
        menuHistory.push_back(groupTable);
        OpenVLG(fixture);
        return true;
    }
    if (cup->matchId >= 3) engine::Log::Warning("menu: no knockout fixture; the group table opens");
    OpenVLG(groupTable.get());
    return true;
}

void MenuManager::OnFixturePlay() {
    auto& cups = GameValues.cupInfos;
    const int league = GameValues.leagueId;
    if (league < 0 || league >= static_cast<int>(cups.size())) {
        engine::Log::Warning("menu: no cup record to step through");
        return;
    }
    CupInfo& cup = cups[static_cast<size_t>(league)];
    const bool worldCup = Tournament::IsWorldCup();
    // Knockout rounds start at match 3. The final is excluded because no round follows it for the
    // team to advance to.
    if (cup.matchId < 3 || cup.matchId >= Tournament::FinalMatchId()) {
        engine::Log::Warning("menu: match ", cup.matchId,
                             " is no knockout round before the final; nothing to step over");
        return;
    }
    // A walk-over: the player's team goes on as if it had won, so the next round has it.
    ScoreScript::AdvancePlayerTeam(cup, cup.matchId);
    // Raised after the advance, which needs the round just decided, and before the screen is
    // refreshed, which is to show the next one.
    ++cup.matchId;
    GameObject* fixture = (worldCup ? worldCupFixture : leagueFixture).get();
    if (LeagueFixture* screen =
            fixture != nullptr ? fixture->GetComponent<LeagueFixture>() : nullptr)
        screen->OnEnableFunction();
    // Stored whether or not a fixture screen was there to refresh.
    Tournament::StoreCups();
}

}  // namespace game
