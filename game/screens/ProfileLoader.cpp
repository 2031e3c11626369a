/*
 * Fills the profile panel from GameValues.playerProfile and takes the player's edits to it.
 * OnEnable shows the statistics tab at once through OnInfoButton, while the ShowProfile coroutine
 * fills name, rank and experience bar at the end of the frame. The two tab handlers swap infoVLG
 * and cupsVLG and refresh the texts of the one they show. Entering a name updates the shared
 * profile and then saves the whole profile as JSON in PlayerPrefs. Widgets are checked for null
 * before use, so a panel lacking some of them still works.
 */
#include "game/screens/ProfileLoader.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/screens/DynamicTranslation.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

// Prefers a text on the object itself and falls back to its children, so a button works with its
// label in either place.
engine::Text* FirstText(engine::GameObject* o) {
    if (o == nullptr) return nullptr;
    if (auto* t = o->GetComponent<engine::Text>()) return t;
    return o->GetComponentInChildren<engine::Text>();
}

// Returns null for an empty holder, for one without children, or when the first child has no
// Image, so callers must check the result.
engine::Image* FirstChildImage(const engine::ObjectRef& holder) {
    engine::GameObject* o = holder.get();
    if (o == nullptr || o->transform().childCount() == 0) return nullptr;
    return o->transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
}

}  // namespace

// Registers the button handlers by name; each string must match the name the panel's buttons use.
ProfileLoader::ProfileLoader() {
    DefineOperation("OnInfoButton", &ProfileLoader::OnInfoButton);
    DefineOperation("OnLeagueButton", &ProfileLoader::OnLeagueButton);
    DefineOperation("OnAvatarChange", &ProfileLoader::OnAvatarChange);
    DefineOperation("OnAvaterSelect", &ProfileLoader::OnAvaterSelect);
    DefineOperation("OnNameSetButton", &ProfileLoader::OnNameSetButton);
    DefineOperation("OnNameEnterButton", &ProfileLoader::OnNameEnterButton);
}

// The target text goes to the translator along with the phrase. Without a translator the English
// phrase itself is returned, so labels never turn out blank for that reason.
std::string ProfileLoader::Phrase(const std::string& phrase, engine::Text* target) const {
    if (DynamicTranslation* translator = DynamicTranslation::instance())
        return translator->TranslateTextMeshString(phrase, target);
    engine::Log::Warning("profile: no translator in the scene; showing \"", phrase, "\"");
    return phrase;
}

// Takes a fraction, not a percentage: 0.66667 becomes about 6666.7, rounds to 6667 and prints as
// 66.67. The %g format drops trailing zeros, so 0.5 prints as 50.
std::string ProfileLoader::WinRatePercent(float winRate) {
    // Hundredths of a percent, halves to the even neighbour, then back in single precision.
    const float hundredths = std::nearbyint(winRate * 100.0f * 100.0f);
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(hundredths * 0.01f));
    return text;
}

void ProfileLoader::OnEnable() {
    if (engine::InputField* field = inputField.get()) field->characterLimit = kNameLimit;
    StartCoroutine(ShowProfile());
    OnInfoButton();
}

engine::Routine ProfileLoader::ShowProfile() {
    co_await engine::WaitForEndOfFrame();
    const PlayerProfile& profile = GameValues.playerProfile;
    if (engine::Text* name = playerName.get()) {
        name->text = profile.playerName.empty() ? Phrase("Enter Name", name)
                                                : Phrase("Name", name) + ": " + profile.playerName;
    }
    // A zero or negative xpRange would break the division and remainder below, so 20 stands in for
    // it.
    const int range = xpRange > 0 ? xpRange : 20;
    if (engine::Text* rank = playerRank.get())
        rank->text = Phrase("Rank", rank) + ": " + std::to_string(profile.xp / range);
    // Rank is the whole part of xp over range and the bar shows the rest: with xp 47 and range 20,
    // the rank is 2 and the bar fills to 7/20, or 0.35. The casts matter, since integer division
    // would give 0 here.
    if (engine::Image* bar = FirstChildImage(profileBar)) {
        bar->fillAmount = static_cast<float>(profile.xp % range) / static_cast<float>(range);
    }
}

// Highlights the selected tab in white and dims the other to grey with a cyan label. Either
// argument may be null, and a button without an Image or text just skips that part.
void ProfileLoader::SelectTab(engine::GameObject* selected, engine::GameObject* other) {
    if (selected != nullptr) {
        if (auto* image = selected->GetComponent<engine::Image>())
            image->color = engine::Color{1, 1, 1, 1};
        if (engine::Text* label = FirstText(selected)) {
            label->color = engine::Color{1, 1, 1, 1};
            label->fontStyle = engine::FontStyle::BoldItalic;
        }
    }
    if (other != nullptr) {
        if (auto* image = other->GetComponent<engine::Image>())
            image->color = engine::Color{0.5f, 0.5f, 0.5f, 1};
        if (engine::Text* label = FirstText(other)) label->color = engine::Color{0, 1, 1, 1};
    }
}

void ProfileLoader::OnInfoButton() {
    if (engine::GameObject* o = cupsVLG.get()) o->SetActive(false);
    if (engine::GameObject* o = infoVLG.get()) o->SetActive(true);
    SelectTab(infoButton.get(), leagueButton.get());
    const PlayerProfile& p = GameValues.playerProfile;
    // Each row pairs a text with its phrase and ready-made value, so a new statistic needs one
    // more row and no change to the loop.
    const struct {
        engine::Text* text;
        const char* phrase;
        std::string value;
    } rows[] = {
        {gamesWon.get(), "Games Won", std::to_string(p.gamesWon)},
        {winRate.get(), "Win Rate", WinRatePercent(p.winRate) + " %"},
        {currentWinStreak.get(), "Current Win Streak", std::to_string(p.currentWinStreak)},
        {bestWinStreak.get(), "Best Win Streak", std::to_string(p.bestWinStreak)},
        {winEasy.get(), "Win in Easy", std::to_string(p.winEasy)},
        {winMedium.get(), "Win in Medium", std::to_string(p.winMedium)},
        {winHard.get(), "Win in Hard", std::to_string(p.winHard)},
    };
    for (const auto& row : rows) {
        if (row.text != nullptr) row.text->text = Phrase(row.phrase, row.text) + ": " + row.value;
    }
}

void ProfileLoader::OnLeagueButton() {
    if (engine::GameObject* o = infoVLG.get()) o->SetActive(false);
    if (engine::GameObject* o = cupsVLG.get()) o->SetActive(true);
    SelectTab(leagueButton.get(), infoButton.get());
    const std::vector<int>& wins = GameValues.playerProfile.numberOfCupWins;
    // Stops at the shorter of the two lists, so a profile with fewer counts than there are cups
    // leaves the remaining texts untouched. Entry i of the wins belongs to cup i, so their order
    // must match.
    for (size_t i = 0; i < cups.size() && i < wins.size(); ++i) {
        engine::GameObject* cup = cups[i].get();
        // The count sits at child index 2, hence at least three children are needed before
        // GetChild.
        if (cup == nullptr || cup->transform().childCount() < 3) continue;
        if (auto* t = cup->transform().GetChild(2)->gameObject().GetComponent<engine::Text>())
            t->text = std::to_string(wins[i]);
    }
}

void ProfileLoader::OnAvatarChange() {
    // Logged before the flag flips, so a true value here means the panel is about to close.
    engine::Log::Info("profile: avatar choice ", isAvatarPanelActive ? "closed" : "opened");
    isAvatarPanelActive = !isAvatarPanelActive;
    if (engine::GameObject* o = avatarPanel.get()) o->SetActive(isAvatarPanelActive);
}

void ProfileLoader::OnAvaterSelect() {
    engine::EventSystem* events = engine::EventSystem::current();
    engine::GameObject* pressed = events != nullptr ? events->currentSelectedGameObject() : nullptr;
    engine::Image* picture = FirstChildImage(avatar);
    // The picture comes from whichever object the event system holds as selected, so this must run
    // as the handler of a button that carries the avatar's own Image.
    if (pressed != nullptr && picture != nullptr) {
        if (auto* chosen = pressed->GetComponent<engine::Image>()) picture->sprite = chosen->sprite;
    }
    if (engine::GameObject* o = avatarPanel.get()) o->SetActive(false);
    // Reset together with the panel; a stale true would make the next OnAvatarChange close a panel
    // that is already hidden.
    isAvatarPanelActive = false;
}

void ProfileLoader::OnNameSetButton() {
    if (engine::GameObject* o = nameInputPanel.get()) o->SetActive(true);
}

void ProfileLoader::OnNameEnterButton() {
    engine::InputField* field = inputField.get();
    // Spaces around a name are slips of the finger; a name of spaces alone is no name.
    std::string entered = field != nullptr ? field->text() : std::string();
    const size_t first = entered.find_first_not_of(" \t");
    // The npos test must come first, because substr throws when its start lies past the end. For
    // two spaces, "Bo" and one space, first is 2 and the last letter is at 3, giving a length of 3
    // - 2 + 1 = 2.
    entered = first == std::string::npos
                  ? std::string()
                  : entered.substr(first, entered.find_last_not_of(" \t") - first + 1);
    if (engine::Text* name = playerName.get()) name->text = Phrase("Name", name) + ": " + entered;
    // Must precede the save below, which serialises the profile as it stands.
    GameValues.playerProfile.playerName = entered;
    if (engine::GameObject* o = nameInputPanel.get()) o->SetActive(false);
    engine::PlayerPrefs::SetString("profile",
                                   engine::JsonUtility::ToJson(GameValues.playerProfile));
}

}  // namespace game
