/*
 * Builds the object trees of the main, player, difficulty, settings, language, environment and
 * advertisement panels in code. Each builder makes a named panel under the canvas, stores it in a
 * MenuManager field, fills it with widgets and wires their clicks by operation name, either to the
 * menu or to a component made on the spot. The menu is both target and source: the main panel
 * passes the stored coin text on to its effects, and the settings panel shows an icon sprite it
 * has just stored there. Colours and text sizes come largely from MenuSceneTuning, while positions
 * are fixed offsets with y growing upwards.
 */
#include "game/scenes/MenuScenePanels.h"

#include <array>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteGlow.h"
#include "engine/render/TextureFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "game/art/IconArt.h"
#include "game/art/LevelArt.h"
#include "game/art/MenuArt.h"
#include "game/effects/AutoImageGlowCycle.h"
#include "game/effects/AutoRGBGlowCycle.h"
#include "game/effects/GlowImage.h"
#include "game/effects/ScaleUpDown.h"
#include "game/scenes/MenuSceneCupMenu.h"
#include "game/scenes/MenuSceneKit.h"
#include "game/scenes/SceneKit.h"
#include "game/screens/EnableTextUI.h"
#include "game/screens/FreeplayChooser.h"
#include "game/screens/LanguageChange.h"
#include "game/screens/MainMenueEffects.h"
#include "game/screens/MenuManager.h"
#include "game/screens/StoredProgress.h"
#include "game/screens/TitleAppearEffect.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::UiBuilder;
using engine::Vector2;
using menukit::ColumnButton;
using menukit::kCentre;
using menukit::PhraseLabel;

namespace {

// The caption a neon button carries in its child "Label".
engine::Text* LabelOf(engine::Button& button) {
    // The lookup goes by the child's name, and either a missing child or a child without a Text
    // gives null. The settings and environment builders use the result directly, so they rely on
    // NeonButton making a "Label" even when the caption is empty.
    engine::Transform* label = button.gameObject().transform().Find("Label");
    return label != nullptr ? label->gameObject().GetComponent<engine::Text>() : nullptr;
}

// Icon-font characters of the vibration switch, drawn by IconArt.
constexpr const char* kVibrationOn = "\xF3\xB0\x95\xA6";   // U+F0566
constexpr const char* kVibrationOff = "\xF3\xB0\xB3\x99";  // U+F0CD9

// Distance between the centres of two neighbouring column buttons, not the gap between their
// edges: a height of 130 with a gap of 20 would give 150.
float Step(const MenuSceneTuning& t) {
    return static_cast<float>(t.button.height + t.button.gap);
}

// The three title words, each grown in by the title effect; the last one carries a glow.
void BuildTitle(GameObject& panel, const MenuSceneTuning& t) {
    // A parent of zero size at the centre, so the words' offsets read as if they were placed on
    // the panel itself, while the title effect has one object to sit on.
    GameObject* title =
        &UiBuilder::Rect(panel, "Title", kCentre, {0.0f, 0.0f}, {0.0f, 0.0f})->gameObject();
    // The smaller words derive their size from titleSize in whole numbers, multiplying before
    // dividing: a titleSize of 200 gives 200 * 2 / 5 = 80 for "AIR" and 150 for "HOCKEY". Written
    // as 2 / 5 * size, the result would be 0.
    const struct {
        const char* name;
        const char* word;
        float y;
        int size;
        Color color;
    } words[] = {{"TitleNeon", "NEON", 730.0f, t.titleSize, t.colors.main},
                 {"TitleAir", "AIR", 628.0f, t.titleSize * 2 / 5, Color::white()},
                 {"TitleHockey", "HOCKEY", 530.0f, t.titleSize * 3 / 4, t.colors.highlight}};
    std::array<GameObject*, 3> made{};
    // The table's order carries meaning: made[0], made[1] and made[2] become the effect's first,
    // second and third word, and made[2] is the one given the glow.
    for (size_t i = 0; i < made.size(); ++i) {
        made[i] = &menukit::Label(*title, words[i].name, words[i].word, {0.0f, words[i].y},
                                  words[i].size, words[i].color, {1000.0f, 0.0f})
                       ->gameObject();
    }
    // A neon tube: a pale core inside its coloured halo, so the letters stay legible.
    auto* glow = made[2]->AddComponent<engine::SpriteGlow>();
    glow->glowColor = t.colors.highlight;
    glow->glowBrightness = 0.9f;
    glow->outlineWidth = 14;
    // Replaces the plain highlight colour the table gave this word. Lerp goes 55% of the way to
    // white, so a channel at 0 becomes 0.55 and one at 1 stays 1.
    made[2]->GetComponent<engine::Text>()->color =
        Color::Lerp(t.colors.highlight, Color::white(), 0.55f);
    auto* appear = title->AddComponent<TitleAppearEffect>();
    appear->TitleWordFirst = made[0];
    appear->TitleWordSecond = made[1];
    appear->TitleWordThird = made[2];
    // Interface scale 1 is a word at its laid-out size.
    const engine::Vector3 full{1.0f, 1.0f, 1.0f};
    appear->TitleWordFirstSize = full;
    appear->TitleWordSecondSize = full;
    appear->TitleWordThirdSize = full;
}

}  // namespace

// Builds from back to front: glow, title, coin counter, the button column, the icon row and the
// trophy's halo. The effects component comes last because it needs the coin text, the play button
// and the halo to exist.
void BuildMainPanel(GameObject& canvas, MenuManager& menu, const MenuSceneTuning& t) {
    GameObject* panel = menukit::Panel(canvas, "mainVLG");
    menu.mainVLG = panel;
    const Color glow = t.colors.highlight;
    // Made before the title so that it is the earlier sibling and lies behind the words. It takes
    // no taps, since it is only decoration.
    UiBuilder::Panel(*panel, "TitleGlow", kCentre, {0.0f, 640.0f}, {1060.0f, 420.0f},
                     {glow.r, glow.g, glow.b, 0.55f}, MenuArt::TitleGlow(530, 210))
        ->raycastTarget = false;
    BuildTitle(*panel, t);

    menu.earnedCoinAmountText = menukit::CoinCounter(*panel, t);

    // A column of the big entries, and a row of round icons at the foot: every one stays
    // finger-sized on a small phone.
    // Six entries: a little closer together than a panel's column, to clear the icon row.
    const float step = Step(t) - 12.0f;
    // Centre of the Play button. The later entries pass "y -= step" as their argument, so each
    // call lowers y first and then uses it: with a step of 150 the column runs 340, 190, 40, -110,
    // -260, -410. Adding, removing or reordering a call therefore moves the entries after it.
    float y = 340.0f;
    engine::Button* play =
        ColumnButton(*panel, "PlayBtn", "Play", y, t.colors.highlight, t, menu, "OnEnv");
    // A slow breath on the one button a new player looks for.
    auto* pulse = play->gameObject().AddComponent<ScaleUpDown>();
    pulse->speed = t.playPulse.speed;
    pulse->scaleAmount = t.playPulse.amount;
    // Its frame drifts slowly through the rainbow: the one moving colour on the panel.
    play->gameObject().AddComponent<AutoImageGlowCycle>()->shiftSpeed = t.playGlowShift;
    ColumnButton(*panel, "LevelsBtn", "Levels", y -= step, t.colors.coin, t, menu, "OnStageLoad");
    // The league button has its own builder but still takes its place from the running y, so it
    // counts as one entry of the column.
    BuildLeagueButton(*panel, menu, t, y -= step);
    ColumnButton(*panel, "FreePlayBtn", "Free Play", y -= step, t.colors.main, t, menu,
                 "OnFreeplayPanelLoad");
    ColumnButton(*panel, "ShopBtn", "Shop", y -= step, t.colors.coin, t, menu, "OnSeMenuStore",
                 false);
    ColumnButton(*panel, "ProfileBtn", "Profile", y -= step, t.colors.win, t, menu,
                 "OnProfileLoad");

    // The row of round icons.
    const float iconSize = 150.0f;
    // Centre of an icon by its slot. Slots 0 to 4 give x = -392, -196, 0, 196 and 392, a row
    // symmetrical about the centre; icons 150 wide leave 46 between neighbours. A sixth slot would
    // break the symmetry.
    const auto at = [](int slot) {
        return Vector2{-392.0f + 196.0f * static_cast<float>(slot), -760.0f};
    };
    menukit::IconButton(*panel, "SettingsBtn", "Settings", LevelArt::Gear(), at(0), iconSize,
                        t.colors.button, t)
        ->onClick.AddOperation(&menu, "OnSettings");
    menukit::IconButton(*panel, "LanguageBtn", "Language", LevelArt::Globe(), at(1), iconSize,
                        t.colors.main, t)
        ->onClick.AddOperation(&menu, "OnLanguage");
    // Kept in a variable, unlike the other icons, because the halo below becomes a child of this
    // button.
    engine::Button* achievements =
        menukit::IconButton(*panel, "AchievementsBtn", "Achievements", LevelArt::Trophy(), at(2),
                            iconSize, t.colors.coin, t);
    achievements->onClick.AddOperation(&menu, "OnAchievementsLoad");
    menukit::IconButton(*panel, "DailyBtn", "Daily", LevelArt::Gift(), at(3), iconSize,
                        t.colors.highlight, t)
        ->onClick.AddOperation(&menu, "OpenVLG", std::string("DailyRewardsPanel"));
    menukit::IconButton(*panel, "ExitBtn", "Quit", LevelArt::Power(), at(4), iconSize,
                        t.colors.alert, t)
        ->onClick.AddOperation(&menu, "OnGameExit");
    // A rainbow halo round the trophy while a reached achievement waits (MainMenueEffects).
    engine::Image* halo =
        UiBuilder::Panel(achievements->gameObject(), "AchievementIcon", kCentre, {0.0f, 0.0f},
                         {iconSize * 1.5f, iconSize * 1.5f}, Color::clear(), LevelArt::Ring());
    // The halo is 225 wide over a 150 icon and covers the button, so it must leave the taps to it.
    halo->raycastTarget = false;
    // First among the button's children, so that the halo lies behind the rest of the button's
    // content.
    halo->gameObject().transform().SetSiblingIndex(0);
    // Image and glow both start clear and the colour cycle starts disabled, so the halo is
    // invisible until something switches it on.
    halo->gameObject().AddComponent<engine::SpriteGlow>()->glowColor = Color::clear();
    halo->gameObject().AddComponent<GlowImage>();
    halo->gameObject().AddComponent<AutoRGBGlowCycle>()->SetEnabled(false);

    // Showing these effects clears isLevelGame, which the menu start still reads to reopen the
    // level panel, so they wake only after it: timers of the first frame run after every Start.
    auto* effects = panel->AddComponent<MainMenueEffects>();
    // Switched off straight after it is added. The fields are filled while it sleeps, so it wakes
    // with its references in place.
    effects->SetEnabled(false);
    effects->earnedCoinAmountTxt = menu.earnedCoinAmountText;
    effects->playbutton = &play->gameObject();
    effects->AchievementIcon = &halo->gameObject();
    // The timer holds a Ref instead of the raw pointer, because the panel may be gone by the time
    // it fires.
    const engine::Ref<MainMenueEffects> wake(effects);
    menu.Invoke(
        [wake] {
            // A component destroyed in the meantime gives null here, and the timer then does
            // nothing.
            if (MainMenueEffects* e = wake.get()) e->SetEnabled(true);
        },
        0.0f);
}

// Both buttons carry two operations. SetMultiPlayer is added first, so the mode is settled before
// the second operation leads on to the difficulty panel or the match.
void BuildPlayerPanel(GameObject& canvas, MenuManager& menu, const MenuSceneTuning& t) {
    // A scope object that lives until the builder returns, so everything made below falls within
    // its lifetime. It needs its name: an unnamed temporary would be destroyed at the end of this
    // statement.
    const menukit::DrawLater later;
    GameObject* panel = menukit::Panel(canvas, "playerVLG");
    menu.playerVLG = panel;
    menukit::Header(*panel, "Players", t, t.colors.main);
    engine::Button* one = ColumnButton(*panel, "OnePlayerBtn", "One Player", 120.0f,
                                       t.colors.highlight, t, menu, "SetMultiPlayer", false);
    // The string must equal the name that BuildDifficultyPanel gives its panel. It is wrapped in
    // std::string so that the operation receives a string and not a character pointer.
    one->onClick.AddOperation(&menu, "OpenVLG", std::string("difficultyVLG"));
    // Two players on one device need no difficulty: the match starts at once.
    engine::Button* two = ColumnButton(*panel, "TwoPlayersBtn", "Two Players", 120.0f - Step(t),
                                       t.colors.main, t, menu, "SetMultiPlayer", true);
    two->onClick.AddOperation(&menu, "OnShopNextButton", std::string("difficultyVLG"));
    menukit::BackButton(*panel, t, menu);
}

// Three buttons around the centre: with a step of 150 they stand at 150, 0 and -150. They carry
// one menu operation each and nothing here opens a further panel, so leading on from this panel is
// up to those operations.
void BuildDifficultyPanel(GameObject& canvas, MenuManager& menu, const MenuSceneTuning& t) {
    const menukit::DrawLater later;
    GameObject* panel = menukit::Panel(canvas, "difficultyVLG");
    menu.difficultyVLG = panel;
    menukit::Header(*panel, "Difficulty", t, t.colors.main);
    const float step = Step(t);
    ColumnButton(*panel, "EasyBtn", "Easy", step, t.colors.win, t, menu, "SetEasyDifficulty");
    ColumnButton(*panel, "MediumBtn", "Medium", 0.0f, t.colors.coin, t, menu,
                 "SetMediumDifficulty");
    ColumnButton(*panel, "HardBtn", "Hard", -step, t.colors.alert, t, menu, "SetHardDifficulty");
    menukit::BackButton(*panel, t, menu);
}

// Hands the menu the sliders, state texts and icons it needs to show the sound, music and
// vibration settings. The labels switch is the exception: it is wired to its own EnableTextUI and
// the menu keeps no reference to it.
void BuildSettingsPanel(GameObject& canvas, MenuManager& menu, const MenuSceneTuning& t) {
    const menukit::DrawLater later;
    GameObject* panel = menukit::Panel(canvas, "settingsVLG");
    menu.settingsVLG = panel;
    menukit::Header(*panel, "Settings", t, t.colors.main);
    const Color c = t.colors.main;
    // Two sliders with their on/off texts, the vibration switch and the labels switch.
    const struct {
        // The caption, and with "Label" added also the object's name: "Music" makes "MusicLabel".
        const char* phrase;
        // The slider's object name, and the key that decides below which menu fields the row
        // fills.
        const char* slider;
        const char* text;
        float y;
        // The slider's position when built, before the menu has had a chance to set it.
        float value;
        // The menu operation that receives the slider's new value at every change.
        const char* operation;
    } rows[] = {{"Music", "musicSlider", "musicText", 420.0f, 0.5f, "SetMusic"},
                {"Sound", "soundSlider", "soundText", 160.0f, 1.0f, "SetSound"}};
    for (const auto& row : rows) {
        // The caption stands 80 above its slider: the music row has its text at 500 and its slider
        // at 420.
        engine::Text* label = PhraseLabel(*panel, std::string(row.phrase) + "Label", row.phrase,
                                          {-160.0f, row.y + 80.0f}, t.labelSize, c);
        label->alignment = engine::TextAnchor::MiddleLeft;
        // Fixes the box at 600 wide. Centred at -160, its left-aligned text begins at x = -460
        // whatever the length of the caption.
        engine::RectTransform::Of(label->gameObject()).sizeDelta = {600.0f, 80.0f};
        // The slider and its icon tell the row without words once labels are off.
        label->gameObject().AddComponent<EnableTextUI>();
        engine::Slider* slider = UiBuilder::Slider(*panel, row.slider, kCentre, {-80.0f, row.y},
                                                   {640.0f, 40.0f}, c, row.value);
        // Added after the slider has its starting value, so building the panel does not itself
        // call SetMusic or SetSound.
        slider->onValueChanged.AddValueOperation(&menu, row.operation);
        // The on/off icon, drawn as large as the vibration switch's.
        engine::Text* state = menukit::Label(*panel, row.text, "", {360.0f, row.y}, 84,
                                             t.colors.coin, {160.0f, 120.0f});
        // Best fit would rescale the icon to its box; without it the character keeps the size of
        // 84.
        state->resizeTextForBestFit = false;
        // The std::string on the right makes this compare characters; two plain character pointers
        // would be compared by address. Whatever is not "musicSlider" lands in the sound fields,
        // so a third row would need a branch of its own.
        if (row.slider == std::string("musicSlider")) {
            menu.musicSlider = slider;
            menu.musicText = state;
        } else {
            menu.soundSlider = slider;
            menu.soundText = state;
        }
    }

    engine::Button* vibration =
        menukit::NeonButton(*panel, "VibrationBtn", "", kCentre, {180.0f, -120.0f},
                            {200.0f, 140.0f}, t.colors.button, 84, false);
    vibration->onClick.AddOperation(&menu, "ToggleVibration");
    // The button is built with an empty caption. The menu gets the text together with an icon for
    // either state, which lets it swap them on a toggle.
    menu.vibrationText = LabelOf(*vibration);
    menu.vibrationText->resizeTextForBestFit = false;
    menu.vibrationOnIcon = kVibrationOn;
    menu.vibrationOffIcon = kVibrationOff;
    menu.soundOnIcon = "\xF3\xB0\x95\xBE";   // U+F057E
    menu.soundOffIcon = "\xF3\xB0\x96\x81";  // U+F0581
    menu.musicOnIcon = "\xF3\xB0\x9D\x9A";   // U+F075A
    menu.musicOffIcon = "\xF3\xB0\x9D\x9B";  // U+F075B
    engine::Text* vibrationLabel =
        PhraseLabel(*panel, "VibrationLabel", "Vibration", {-220.0f, -120.0f}, t.labelSize, c);
    engine::RectTransform::Of(vibrationLabel->gameObject()).sizeDelta = {460.0f, 80.0f};
    vibrationLabel->gameObject().AddComponent<EnableTextUI>();
    // These sprites are stored before the holder is built, because the holder takes
    // vibrationOnIcon_1 as its first picture.
    menu.vibrationOnIcon_1 = engine::Sprite::Create(IconArt::VibrationOn(), 100.0f, "vibration-on");
    menu.vibrationOffIcon_1 =
        engine::Sprite::Create(IconArt::VibrationOff(), 100.0f, "vibration-off");
    engine::Image* holder =
        UiBuilder::Panel(*panel, "VibrationIconHolder", kCentre, {380.0f, -120.0f}, {90.0f, 90.0f},
                         t.colors.coin, menu.vibrationOnIcon_1);
    holder->raycastTarget = false;
    menu.VibrationIconHolder = &holder->gameObject();

    // The labels switch keeps its own caption: without it the switch could not be found again.
    engine::Text* labelsLabel =
        PhraseLabel(*panel, "LabelsLabel", "Labels", {-220.0f, -340.0f}, t.labelSize, c);
    engine::RectTransform::Of(labelsLabel->gameObject()).sizeDelta = {460.0f, 80.0f};
    // Three nested squares draw the switch: a coloured box of 120, a dark inside of 96 that leaves
    // a frame 12 wide, and a mark of 60. The inner two take no taps, so a press anywhere reaches
    // the box, which carries the Toggle.
    engine::Image* box =
        UiBuilder::Panel(*panel, "LabelsToggle", kCentre, {180.0f, -340.0f}, {120.0f, 120.0f}, c,
                         UiBuilder::RoundedSprite(120, 120, 28));
    engine::Image* inner =
        UiBuilder::Panel(box->gameObject(), "Background", kCentre, {0.0f, 0.0f}, {96.0f, 96.0f},
                         {0.05f, 0.04f, 0.1f, 1}, UiBuilder::RoundedSprite(96, 96, 20));
    inner->raycastTarget = false;
    engine::Image* check =
        UiBuilder::Panel(box->gameObject(), "Checkmark", kCentre, {0.0f, 0.0f}, {60.0f, 60.0f},
                         t.colors.win, UiBuilder::RoundedSprite(60, 60, 14));
    check->raycastTarget = false;
    auto* toggle = box->gameObject().AddComponent<engine::Toggle>();
    toggle->targetGraphic = box;
    // The Toggle shows and hides this graphic with its state, while targetGraphic is the one that
    // reacts to the press.
    toggle->graphic = check;
    // Shows the current setting silently. A plain change of state would notify listeners as if the
    // player had pressed the switch.
    toggle->SetIsOnWithoutNotify(EnableTextUI::LabelsShown());
    // This EnableTextUI plays another part than those on the captions: it holds the toggle in
    // enableUIText and receives the toggle's changes.
    auto* labels = box->gameObject().AddComponent<EnableTextUI>();
    labels->enableUIText = toggle;
    toggle->onValueChanged.AddOperation(labels, "EnableUIText");
    menukit::BackButton(*panel, t, menu);
}

// LanguageChange is handed the menu but no language, so the button object's name is what tells one
// choice from another. Renaming a button changes which language it stands for.
void BuildLanguagePanel(GameObject& canvas, MenuManager& menu, const MenuSceneTuning& t) {
    const menukit::DrawLater later;
    GameObject* panel = menukit::Panel(canvas, "languageVLG");
    menu.languageVLG = panel;
    menukit::Header(*panel, "Language", t, t.colors.main);
    // Each button's object is named exactly as its language; its label is the language's own name.
    const struct {
        const char* language;
        // Written in its own script, so that players can find their language whatever the menu is
        // showing now.
        const char* own;
    } languages[] = {{"English", "English"},      {"Arabic", "العربية"},  {"Hebrew", "עברית"},
                     {"Spanish", "Español"},      {"French", "Français"}, {"German", "Deutsch"},
                     {"Portuguese", "Português"}, {"Russian", "Русский"}, {"Turkish", "Türkçe"}};
    int i = 0;
    for (const auto& l : languages) {
        // Two columns: entries 0 to 4 on the left, the rest on the right. Russian, index 7, lands
        // at x = 250 and y = 440 - 175 * 2 = 90. A tenth entry would fill the last free place; an
        // eleventh would hang below the left column.
        const float x = i < 5 ? -250.0f : 250.0f;
        const float y = 440.0f - 175.0f * static_cast<float>(i < 5 ? i : i - 5);
        // Colours alternate by index. The right column begins at the odd index 5, so buttons side
        // by side differ in colour as well as those above each other.
        engine::Button* button = menukit::NeonButton(
            *panel, l.language, l.own, kCentre, {x, y}, {440.0f, 130.0f},
            i % 2 == 0 ? t.colors.main : t.colors.highlight, t.button.textSize - 6, false);
        auto* change = button->gameObject().AddComponent<LanguageChange>();
        change->menuManager = &menu;
        button->onClick.AddOperation(change, "OnPress");
        ++i;
    }
    menukit::BackButton(*panel, t, menu);
}

void BuildEnvironmentsPanel(GameObject& canvas, MenuManager& menu, const MenuSceneTuning& t) {
    const menukit::DrawLater later;
    GameObject* panel = menukit::Panel(canvas, "environmentsPanel");
    menu.environmentsPanel = panel;
    menukit::Header(*panel, "Environment", t, t.colors.main);
    auto* chooser = panel->AddComponent<FreeplayChooser>();
    // The same name as the shop's environment container, so both places speak of the same set of
    // items.
    chooser->container = "EnvContainer";
    for (int e = 0; e < StoredProgress::kEnvironments; ++e) {
        // A grid three wide, filled row by row: environment 4 has column 1 and row 1, which gives
        // x = 0 and y = -260.
        const float x = -320.0f + 320.0f * static_cast<float>(e % 3);
        const float y = 260.0f - 520.0f * static_cast<float>(e / 3);
        engine::Button* button = menukit::NeonButton(
            *panel, "Env " + std::to_string(e), "", kCentre, {x, y}, {270.0f, 460.0f},
            e % 2 == 0 ? t.colors.main : t.colors.highlight, t.labelSize, false);
        engine::Image* preview = UiBuilder::Panel(button->gameObject(), "Preview", kCentre,
                                                  {0.0f, 25.0f}, {210.0f, 350.0f}, Color::white());
        preview->raycastTarget = false;
        // The art is named by the index from 0, as is the button's object; the number shown to the
        // player counts from 1. Environment 0 uses "bg-0" and reads "1".
        kit::LateArt(*preview, "Background/bg-" + std::to_string(e));
        preview->gameObject().transform().SetSiblingIndex(0);
        engine::Text* number = LabelOf(*button);
        number->text = std::to_string(e + 1);
        // Moves the number under the picture. The picture's lower edge is at 25 - 175 = -150 and
        // the number's box reaches from -155 to -225, still inside the button's edge at -230.
        engine::RectTransform::Of(number->gameObject()).anchoredPosition = {0.0f, -190.0f};
        engine::RectTransform::Of(number->gameObject()).sizeDelta = {200.0f, 70.0f};
        // The picture names the environment; its number is a label the setting may hide.
        number->gameObject().AddComponent<EnableTextUI>();
        // The chooser gets the choice before the menu does, so it is recorded by the time
        // OnSelectEnv runs.
        button->onClick.AddOperation(chooser, "Choose", e);
        button->onClick.AddOperation(&menu, "OnSelectEnv", e);
    }
    menukit::BackButton(*panel, t, menu);
}

// Only the panel itself is handed to the menu. The spinner, the message and the Back button have
// to be reached through it, which makes their object names part of the contract.
void BuildNoticePanels(GameObject& canvas, MenuManager& menu, const MenuSceneTuning& t) {
    const menukit::DrawLater later;
    // Hooks only: nothing shows it until an advertisement provider asks.
    GameObject* ad = menukit::Panel(canvas, "adLoadingPanel");
    menu.adLoadingPanel = ad;
    UiBuilder::Fill(*ad, "Shade")->gameObject().AddComponent<engine::Image>()->color =
        t.colors.shade;
    engine::Image* spinner = UiBuilder::Panel(
        *ad, "LoadingHalfCircle", kCentre, {0.0f, 0.0f}, {220.0f, 220.0f}, t.colors.main,
        engine::Sprite::Create(engine::TextureFactory::Ring(220, 22), 100.0f, "spinner"));
    // A full ring drawn as a radial fill of 0.5 shows as a half circle, which makes its turning
    // visible.
    spinner->type = engine::Image::Type::Filled;
    spinner->fillMethod = engine::Image::FillMethod::Radial360;
    spinner->fillAmount = 0.5f;
    PhraseLabel(*ad, "ErrorObj", "NO VIDEO RIGHT NOW", {0.0f, 80.0f}, t.headerSize, t.colors.alert)
        ->gameObject()
        .SetActive(false);
    engine::Button* back = menukit::NeonButton(
        *ad, "Back", "Back", kCentre, {0.0f, -160.0f},
        {static_cast<float>(t.smallButton.width), static_cast<float>(t.smallButton.height)},
        t.colors.button, t.smallButton.textSize);
    // Closes the panel by passing false to the same switch that shows it.
    back->onClick.AddOperation(&menu, "onSetLoadingPanel", false);
    // Back starts hidden like the message above, so at first the panel shows just the spinner.
    back->gameObject().SetActive(false);
}

}  // namespace game
