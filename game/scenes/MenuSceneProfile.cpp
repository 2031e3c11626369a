/*
 * Builds the profile panel: avatar, name, rank and progress bar at the top, two tabs with
 * statistics and cup counts below, and two overlays for picking an avatar and typing a name. A
 * ProfileLoader on the panel is created first, because it receives the references to the widgets
 * and is the target of nearly every click. Values start empty or at zero and are left for that
 * component to fill. The overlays are built last so that they lie over the rest of the panel.
 */
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/art/MenuArt.h"
#include "game/scenes/MenuSceneKit.h"
#include "game/scenes/MenuScenePanels.h"
#include "game/scenes/SceneKit.h"
#include "game/screens/MenuManager.h"
#include "game/screens/MenuPhrase.h"
#include "game/screens/ProfileLoader.h"
#include "game/state/GameValues.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::UiBuilder;
using engine::Vector2;
using menukit::kCentre;

namespace {

// Makes an empty text whose box is centred on the given point, so the visible start is half the
// width to the left: the name at x = 150 with a width of 560 begins at -130, clear of the avatar,
// whose right edge is at -205.
engine::Text* LeftText(GameObject& parent, const std::string& name, Vector2 at, int size,
                       Color color, float width = 820.0f) {
    engine::Text* text = menukit::Label(parent, name, "", at, size, color, {width, 0.0f});
    text->alignment = engine::TextAnchor::MiddleLeft;
    return text;
}

// Both tabs start in the same grey, so which one looks selected is left to the profile. At x =
// -225 and 225 with a width of 400 they leave 50 between them.
engine::Button* Tab(GameObject& panel, const char* name, const char* phrase, float x,
                    const MenuSceneTuning& t, ProfileLoader& profile, const char* operation) {
    // The profile tints the tabs white (selected) and grey: a neon frame takes either well.
    engine::Button* button =
        menukit::NeonButton(panel, name, phrase, kCentre, {x, 40.0f}, {400.0f, 110.0f},
                            Color{0.5f, 0.5f, 0.5f, 1.0f}, t.labelSize);
    button->onClick.AddOperation(&profile, operation);
    return button;
}

// Hidden from the start. Its content is added later by the caller, as children of the inactive
// object, and appears together with it.
engine::GameObject* Overlay(GameObject& panel, const char* name, const MenuSceneTuning& t) {
    GameObject* overlay = &UiBuilder::Fill(panel, name)->gameObject();
    overlay->AddComponent<engine::Image>()->color = t.colors.shade;  // takes taps behind it
    overlay->SetActive(false);
    return overlay;
}

}  // namespace

void BuildProfilePanel(GameObject& canvas, MenuManager& menu, const MenuSceneTuning& t) {
    const menukit::DrawLater later;
    GameObject* panel = menukit::Panel(canvas, "playerProfilePanel");
    menu.playerProfilePanel = panel;
    menukit::Header(*panel, "Profile", t, t.colors.main);
    auto* profile = panel->AddComponent<ProfileLoader>();
    profile->xpRange = t.xpRange;

    // The avatar: its first child shows the picture; a tap opens the choice.
    engine::Image* avatar = UiBuilder::Panel(*panel, "Avatar", kCentre, {-330.0f, 420.0f},
                                             {250.0f, 250.0f}, Color{0, 0, 0, 0});
    engine::Image* picture =
        UiBuilder::Panel(avatar->gameObject(), "Picture", kCentre, {0.0f, 0.0f}, {250.0f, 250.0f},
                         Color::white(), kit::Art("Menu/avatar-0"));
    // The clear outer image is what takes the taps; the picture inside only shows the press, as
    // the button's target graphic.
    picture->raycastTarget = false;
    auto* avatarButton = avatar->gameObject().AddComponent<engine::Button>();
    avatarButton->targetGraphic = picture;
    avatarButton->onClick.AddOperation(profile, "OnAvatarChange");
    // The profile keeps the outer object and reaches the picture as its first child, so nothing
    // may be inserted before the picture.
    profile->avatar = &avatar->gameObject();

    profile->playerName =
        LeftText(*panel, "playerName", {150.0f, 500.0f}, t.labelSize, Color::white(), 560.0f);
    menukit::NeonButton(*panel, "NameBtn", "Change Name", kCentre, {60.0f, 390.0f},
                        {380.0f, 100.0f}, t.colors.highlight, t.labelSize - 8)
        ->onClick.AddOperation(profile, "OnNameSetButton");
    profile->playerRank =
        LeftText(*panel, "playerRank", {150.0f, 290.0f}, t.labelSize, t.colors.coin, 560.0f);

    engine::Image* bar =
        UiBuilder::Panel(*panel, "profileBar", kCentre, {0.0f, 200.0f}, {900.0f, 40.0f},
                         Color{t.colors.main.r, t.colors.main.g, t.colors.main.b, 0.25f},
                         UiBuilder::RoundedSprite(900, 40, 20));
    bar->raycastTarget = false;
    engine::Image* fill =
        UiBuilder::Panel(bar->gameObject(), "Fill", kCentre, {0.0f, 0.0f}, {900.0f, 40.0f},
                         t.colors.main, UiBuilder::RoundedSprite(900, 40, 20));
    // The fill has the full size of its track and is revealed from one side by fillAmount: 0.25
    // would show 225 of the 900 units.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    fill->raycastTarget = false;
    // The profile gets the track, not the fill, so the fill has to stay findable as its child.
    profile->profileBar = &bar->gameObject();

    profile->infoButton =
        &Tab(*panel, "infoButton", "Statistics", -225.0f, t, *profile, "OnInfoButton")
             ->gameObject();
    profile->leagueButton =
        &Tab(*panel, "leagueButton", "Cups", 225.0f, t, *profile, "OnLeagueButton")->gameObject();

    // The statistics and the cups share one place and size, so just one of them may be active at a
    // time.
    GameObject* info =
        &UiBuilder::Rect(*panel, "infoVLG", kCentre, {0.0f, -330.0f}, {900.0f, 640.0f})
             ->gameObject();
    profile->infoVLG = info;
    // Pointers to the profile's fields, so that one loop can assign them. This list and statNames
    // must keep the same order and length, because the loop pairs them by index.
    engine::Ref<engine::Text>* stats[] = {&profile->gamesWon,         &profile->winRate,
                                          &profile->currentWinStreak, &profile->bestWinStreak,
                                          &profile->winEasy,          &profile->winMedium,
                                          &profile->winHard};
    const char* statNames[] = {"gamesWon", "winRate",   "currentWinStreak", "bestWinStreak",
                               "winEasy",  "winMedium", "winHard"};
    // Lines stand 86 apart: index 2, currentWinStreak, is at 260 - 172 = 88, and the last at -256
    // stays inside the block, which ends at -320.
    for (int i = 0; i < 7; ++i) {
        *stats[i] = LeftText(*info, statNames[i], {0.0f, 260.0f - 86.0f * static_cast<float>(i)},
                             t.labelSize - 4, i % 2 == 0 ? t.colors.main : Color::white(), 860.0f);
    }

    GameObject* cups =
        &UiBuilder::Rect(*panel, "cupsVLG", kCentre, {0.0f, -330.0f}, {900.0f, 640.0f})
             ->gameObject();
    profile->cupsVLG = cups;
    // Five rows from 240 down to -240. The index is the cup's number throughout: it picks the name
    // and the icon, and the row's place in profile->cups.
    for (int i = 0; i < 5; ++i) {
        const float y = 240.0f - 120.0f * static_cast<float>(i);
        GameObject* row =
            &UiBuilder::Rect(*cups, GameValues.cupNames[i], kCentre, {0.0f, y}, {860.0f, 100.0f})
                 ->gameObject();
        UiBuilder::Panel(*row, "Icon", kCentre, {-380.0f, 0.0f}, {80.0f, 80.0f},
                         MenuArt::AvatarColor(i + 2), kit::Art("Menu/avatar-" + std::to_string(i)))
            ->raycastTarget = false;
        engine::Text* name =
            LeftText(*row, "Name", {20.0f, 0.0f}, t.labelSize - 4, Color::white(), 600.0f);
        name->text = GameValues.cupNames[i];
        name->gameObject().AddComponent<MenuPhrase>()->phrase = GameValues.cupNames[i];
        menukit::Label(*row, "Count", "0", {370.0f, 0.0f}, t.labelSize, t.colors.coin,
                       {120.0f, 0.0f});
        // Stores the row alone, so its count is reached through the child named "Count".
        profile->cups.emplace_back(row);
    }
    // The statistics are the tab that is open first.
    cups->SetActive(false);
    menukit::BackButton(*panel, t, menu);

    // The choice of avatar, over the panel.
    GameObject* avatars = Overlay(*panel, "avatarPanel", t);
    profile->avatarPanel = avatars;
    // Limited by both the tuning and kAvatars, so a larger tuning value cannot ask for more
    // avatars than the art provides. The grid is three wide: avatar 4 lands at x = 0 and y = -120.
    for (int n = 0; n < t.avatars && n < MenuArt::kAvatars; ++n) {
        const Vector2 at{-300.0f + 300.0f * static_cast<float>(n % 3),
                         180.0f - 300.0f * static_cast<float>(n / 3)};
        engine::Image* choice =
            UiBuilder::Panel(*avatars, "Avatar " + std::to_string(n), kCentre, at, {240.0f, 240.0f},
                             Color::white(), kit::Art("Menu/avatar-" + std::to_string(n)));
        auto* button = choice->gameObject().AddComponent<engine::Button>();
        button->targetGraphic = choice;
        // The operation carries no number. The index is kept in the object's name, "Avatar 4" for
        // example, which therefore must not change.
        button->onClick.AddOperation(profile, "OnAvaterSelect");
    }

    // The name entry, over the panel.
    GameObject* entry = Overlay(*panel, "nameInputPanel", t);
    profile->nameInputPanel = entry;
    engine::Image* box =
        UiBuilder::Panel(*entry, "InputField", kCentre, {0.0f, 160.0f}, {820.0f, 140.0f},
                         t.colors.main, UiBuilder::RoundedSprite(820, 140, 40));
    // A dark inside 20 smaller each way leaves a frame 10 wide. It is made before the texts so
    // that they lie on top of it.
    UiBuilder::Panel(box->gameObject(), "Inside", kCentre, {0.0f, 0.0f}, {800.0f, 120.0f},
                     Color{0.05f, 0.04f, 0.1f, 1.0f}, UiBuilder::RoundedSprite(800, 120, 34))
        ->raycastTarget = false;
    engine::Text* typed = menukit::Label(box->gameObject(), "Text", "", {0.0f, 0.0f},
                                         t.headerSize - 16, Color::white(), {760.0f, 120.0f});
    engine::Text* placeholder =
        menukit::Label(box->gameObject(), "Placeholder", "Enter Name", {0.0f, 0.0f}, t.labelSize,
                       Color{1, 1, 1, 0.4f}, {760.0f, 120.0f});
    placeholder->gameObject().AddComponent<MenuPhrase>()->phrase = "Enter Name";
    auto* field = box->gameObject().AddComponent<engine::InputField>();
    field->targetGraphic = box;
    field->textComponent = typed;
    // The field shows this hint while nothing has been typed, which is why both texts can share
    // the same box.
    field->placeholder = placeholder;
    // The limit comes from ProfileLoader, so the field and the profile agree on the longest name.
    field->characterLimit = ProfileLoader::kNameLimit;
    profile->inputField = field;
    // The null operation leaves the menu out of this button; its click goes to the profile, which
    // reads the field it was given above.
    menukit::ColumnButton(*entry, "NameOkBtn", "OK", -60.0f, t.colors.win, t, menu, nullptr)
        ->onClick.AddOperation(profile, "OnNameEnterButton");
}

}  // namespace game
