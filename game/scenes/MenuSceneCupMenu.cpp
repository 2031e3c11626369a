/*
 * Builds the cup screens of the menu and wires them to the MenuManager. BuildCupMenuPanels loads
 * the tuning, puts the shared glow settings on the menu and runs one builder per screen; a builder
 * makes its panel, stores it in the menu's field and fills it with pictures, texts and buttons.
 * Clicks travel by operation name, mostly to the menu itself. Texts and flags that depend on the
 * run start empty. BuildLeagueButton has to have run on the main panel first, because the lock
 * pop-up is handed to the LeagueBtn components found there.
 */
#include "game/scenes/MenuSceneCupMenu.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Resources.h"
#include "engine/render/SpriteGlow.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilder.h"
#include "game/art/LevelArt.h"
#include "game/art/MenuArt.h"
#include "game/effects/ScaleToFit.h"
#include "game/scenes/MenuSceneKit.h"
#include "game/screens/ChooseTeamPanel.h"
#include "game/screens/GroupTable.h"
#include "game/screens/LeagueBtn.h"
#include "game/screens/LeagueMenu.h"
#include "game/screens/LeagueStatus.h"
#include "game/screens/LeagueUnlockMessage.h"
#include "game/screens/MenuManager.h"
#include "game/screens/TeamSelect.h"
#include "game/state/GameValues.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::UiBuilder;
using engine::Vector2;
using menukit::Area;
using menukit::kCentre;
using menukit::PhraseLabel;
using menukit::Picture;

// Reads the file through ReadMenuTuning, then checks the team grid; the other values are used as
// they were read.
CupMenuTuning CupMenuTuning::Load() {
    CupMenuTuning tuning = ReadMenuTuning<CupMenuTuning>("menu/cupmenu.json", "cup menu");
    // The grid needs at least one column and a cell with some width and height. With teamColumns 0
    // and a good cell of 280 x 300, the warning is logged and the grid becomes 3 columns of 300 x
    // 320.
    if (tuning.teamColumns <= 0 || tuning.teamCell.x <= 0.0f || tuning.teamCell.y <= 0.0f) {
        engine::Log::Warning("cup menu tuning: a team grid of ", tuning.teamColumns, " columns of ",
                             tuning.teamCell.x, " x ", tuning.teamCell.y,
                             " cannot be; using the built-in grid");
        // Columns and cell are replaced together even if just one of them is bad, since they have
        // to fit the scroll view's width as a pair. The spacing stays as read.
        const CupMenuTuning defaults;
        tuning.teamColumns = defaults.teamColumns;
        tuning.teamCell = defaults.teamCell;
    }
    return tuning;
}

namespace {

// The tuning keeps button sizes as whole numbers, while the UI calls here take float vectors.
Vector2 Size(const MenuSceneTuning::ButtonSize& b) {
    return {static_cast<float>(b.width), static_cast<float>(b.height)};
}

// A caption set at run time that shrinks to fit its box.
engine::Text* Fitted(GameObject& parent, const std::string& name, Vector2 at, int size, Color color,
                     Vector2 box) {
    // The text is made empty at its full size; best fit then picks a size between half of that and
    // all of it. A size of 60 can go down to 30, and an odd size rounds its half down.
    engine::Text* text = menukit::Label(parent, name, "", at, size, color, box);
    text->resizeTextForBestFit = true;
    text->resizeTextMaxSize = size;
    text->resizeTextMinSize = size / 2;
    return text;
}

// The player's flag outside the group table: the table's cyan glow, held still.
void Lit(engine::Image& flag, const MenuManager& menu, float intensity) {
    // The material has to be assigned first: the two calls after it set the colour and strength on
    // the flag's own material field, and a later assignment would replace them.
    flag.material = menu.gaussianBlurMat;
    flag.material.SetColor("_Color", {0.0f, 1.0f, 1.0f, 1.0f});
    flag.material.SetFloat("_Intensity", intensity);
}

// The lock pop-up of the cup button: small and out of the way of the column, and it takes no
// taps, so the buttons behind it stay usable while it shows.
GameObject& LockPopUp(GameObject& panel, const MenuSceneTuning& t) {
    // The picture includes a glow border on both sides of the button's face, so twice the halo is
    // added to each dimension and the face itself stays 900 x 300.
    const float halo = 2.0f * static_cast<float>(MenuArt::kButtonHalo);
    engine::Image* box =
        Picture(panel, "leagueLockPopupPanel", {0.0f, 640.0f}, {900.0f + halo, 300.0f + halo},
                t.colors.alert, menukit::ButtonPicture(900, 300));
    Picture(box->gameObject(), "Lock", {-340.0f, 0.0f}, {120.0f, 120.0f}, Color::white(),
            LevelArt::Lock());
    // The text is moved right to clear the lock. The lock covers x from -400 to -280 and the text
    // box from -270 to 410, both inside the face's half width of 450.
    PhraseLabel(box->gameObject(), "Message", "Open level 20 to play the cups", {70.0f, 0.0f},
                t.labelSize, Color::white(), {680.0f, 220.0f});
    // Hidden by a scale of zero instead of being switched off, so it shows as soon as its scale is
    // raised.
    box->gameObject().transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    return box->gameObject();
}

// Makes a button for each entry of GameValues.cupNames, in list order. An entry's position in that
// list is also the number its button sends, so reordering the names changes which number goes with
// which cup.
void BuildLeagueMenu(GameObject& canvas, MenuManager& menu, const MenuSceneTuning& t) {
    const menukit::DrawLater later;
    GameObject* panel = menukit::Panel(canvas, "leagueVLG");
    menu.leagueVLG = panel;
    menukit::Header(*panel, "Cups", t, t.colors.coin);
    GameObject& buttons = Area(*panel, "CupButtons", {0.0f, 100.0f}, {1000.0f, 1000.0f});
    // The distance from one button's centre to the next one's.
    const float step = static_cast<float>(t.button.height + t.button.gap);
    const Color colors[] = {t.colors.win, t.colors.alert, t.colors.main, t.colors.button,
                            t.colors.coin};
    // The first button sits two steps above the area's centre and each next one a step lower, so
    // five names are centred, from +2 to -2 steps. A sixth would go to -3 steps and take the first
    // colour again, through i % 5.
    for (size_t i = 0; i < GameValues.cupNames.size(); ++i) {
        const std::string& name = GameValues.cupNames[i];
        // The click carries one string made of the index, a bar and the name, so the second cup
        // sends "1|" followed by its name. The receiver of OnChooseCup relies on this form.
        engine::Button* button =
            menukit::ColumnButton(buttons, "CupBtn " + std::to_string(i), name,
                                  2.0f * step - step * static_cast<float>(i), colors[i % 5], t,
                                  menu, "OnChooseCup", std::to_string(i) + "|" + name);
        // A greyer, partly transparent tint for a cup that can't be chosen.
        button->colors.disabledColor = {0.45f, 0.45f, 0.55f, 0.6f};
        // The lock is near the button's right end: its centre is 70 in from the edge and it is 72
        // wide, which leaves 34 free. It starts switched off, as the button starts out unlocked in
        // looks.
        Picture(button->gameObject(), "Lock",
                {static_cast<float>(t.button.width) * 0.5f - 70.0f, 0.0f}, {72.0f, 72.0f},
                Color::white(), LevelArt::Lock())
            ->gameObject()
            .SetActive(false);
    }
    menukit::BackButton(*panel, t, menu);
    panel->AddComponent<LeagueMenu>();
}

// Shown over the cup menu, not through the history: a shade, then a box holding the message.
void BuildUnlockMessage(GameObject& canvas, MenuManager& menu, const MenuSceneTuning& t) {
    const menukit::DrawLater later;
    GameObject* panel = menukit::Panel(canvas, "finishPreviousLeagueFirst");
    menu.finishPreviousLeagueFirst = panel;
    // The shade is made before the box, so the box is drawn over it.
    UiBuilder::Fill(*panel, "Shade")->gameObject().AddComponent<engine::Image>()->color =
        t.colors.shade;
    const float halo = 2.0f * static_cast<float>(MenuArt::kButtonHalo);
    engine::Image* box = Picture(*panel, "Box", {0.0f, 0.0f}, {860.0f + halo, 600.0f + halo},
                                 t.colors.coin, MenuArt::Button(860, 600));
    // Left empty here, because the wording is set when the message is shown. The box covers y from
    // -20 to 240, above the OK button centred at -160.
    Fitted(box->gameObject(), "Message", {0.0f, 110.0f}, t.labelSize, Color::white(),
           {760.0f, 260.0f});
    menukit::NeonButton(box->gameObject(), "OkBtn", "OK", kCentre, {0.0f, -160.0f},
                        Size(t.smallButton), t.colors.main, t.smallButton.textSize)
        ->onClick.AddOperation(&menu, "OnBtnOk");
    panel->AddComponent<LeagueUnlockMessage>();
}

// One card of the team choice, copied for every flag: the flag (child 0) over its name (child 1).
GameObject* TeamEntry(engine::Scene& scene, const CupMenuTuning& ct, const MenuSceneTuning& t) {
    // Made as a template of the scene, not as a child of the panel: ChooseTeamPanel receives it as
    // flagPrefab.
    GameObject* entry = scene.CreateTemplate("TeamEntry");
    auto* rect = entry->AddComponent<engine::RectTransform>();
    rect->sizeDelta = ct.teamCell;
    // The grid cell includes the glow border, so the face is the cell less a halo on each side.
    // That keeps the glow of neighbouring cards inside their own cells.
    const int w = static_cast<int>(ct.teamCell.x) - 2 * MenuArt::kButtonHalo;
    const int h = static_cast<int>(ct.teamCell.y) - 2 * MenuArt::kButtonHalo;
    auto* face = entry->AddComponent<engine::Image>();
    face->sprite = menukit::ButtonPicture(w, h);
    face->color = t.colors.main;
    auto* button = entry->AddComponent<engine::Button>();
    button->targetGraphic = face;
    // The flag takes half the face's height at 3:2. With a face 200 high it is 150 x 100 and
    // covers y from -22 to 78, while the name covers -92 to -36, so the two never touch. Both
    // scale with the height.
    const float flagHeight = static_cast<float>(h) * 0.5f;
    engine::Image* flag = Picture(*entry, "Flag", {0.0f, static_cast<float>(h) * 0.14f},
                                  {flagHeight * 1.5f, flagHeight}, Color::white(), nullptr);
    // A flag of another shape is fitted inside the 3:2 box instead of being stretched to it.
    flag->preserveAspect = true;
    Fitted(*entry, "Name", {0.0f, -static_cast<float>(h) * 0.32f}, t.labelSize - 10, Color::white(),
           {static_cast<float>(w) - 30.0f, static_cast<float>(h) * 0.28f});
    entry->AddComponent<TeamSelect>();
    return entry;
}

// Sets up an empty scrolling grid. The cards are not made here: ChooseTeamPanel gets the card
// template, the grid object to put copies in and the menu.
void BuildChooseTeamPanel(GameObject& canvas, MenuManager& menu, const CupMenuTuning& ct,
                          const MenuSceneTuning& t) {
    const menukit::DrawLater later;
    GameObject* panel = menukit::Panel(canvas, "chooseTeamPanel");
    menu.chooseTeamPanel = panel;
    menukit::Header(*panel, "", t, t.colors.coin, false);
    GameObject& body = Area(*panel, "Body", {0.0f, 35.0f}, {1000.0f, 1530.0f});
    body.AddComponent<ScaleToFit>()->margin = menukit::kHeaderAndBack;
    PhraseLabel(body, "ChooseTeamTitle", "Choose Your Team", {0.0f, 725.0f}, t.labelSize,
                t.colors.main);
    // A scroll view of the cards between the title and the back button.
    const Vector2 size{1000.0f, 1400.0f};
    // Centred at -65 and 1400 high, the list runs from 635 down to -765, the bottom edge of the
    // 1530-high body. The 130 left above it hold the title.
    GameObject& teams = Area(body, "Teams", {0.0f, -65.0f}, size);
    GameObject& viewport = Area(teams, "Viewport", {0.0f, 0.0f}, size);
    // Cuts off the cards that are scrolled outside the viewport.
    viewport.AddComponent<engine::RectMask2D>();
    // Starts with no height; the ContentSizeFitter below sets it from the rows of cards.
    engine::RectTransform* content =
        UiBuilder::Rect(viewport, "teamContentGLG", {0.5f, 1.0f}, {0.0f, 0.0f}, {size.x, 0.0f});
    // With the pivot on the top edge the content grows downwards from the viewport's top. A
    // centred pivot would push the first rows up out of view as cards are added.
    content->pivot = {0.5f, 1.0f};
    auto* grid = content->gameObject().AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = ct.teamCell;
    grid->spacing = ct.teamSpacing;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // The built-in grid exactly fills the view's width: 3 cells of 300 and 2 gaps of 50 make 1000.
    // A wider grid would be cut off at the sides, since sideways scrolling is off.
    grid->constraintCount = ct.teamColumns;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    // Makes the height follow the number of rows, which gives the scroll view its range. Five rows
    // of 320 with four gaps of 26 need 1704, so 304 lie beyond the 1400 visible.
    content->gameObject().AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = teams.AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = &engine::RectTransform::Of(viewport);
    scroll->horizontal = false;
    // The list stops at its first and last row instead of being pulled past them.
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    menukit::BackButton(*panel, t, menu);
    auto* choose = panel->AddComponent<ChooseTeamPanel>();
    choose->flagPrefab = TeamEntry(panel->scene(), ct, t);
    choose->teamContentGLG = &content->gameObject();
    choose->menuManager = &menu;
}

// Offers a choice for a cup that is already under way: resume the run or start again with a new
// team. The flag, name and round are empty until LeagueStatus has a run to show.
void BuildLeagueStatus(GameObject& canvas, MenuManager& menu, const MenuSceneTuning& t) {
    const menukit::DrawLater later;
    GameObject* panel = menukit::Panel(canvas, "leagueStatus");
    menu.leagueStatus = panel;
    menukit::Header(*panel, "", t, t.colors.coin, false);
    // The run that resume continues: the player's flag, lit, its name and the next round.
    GameObject& team = Area(*panel, "MyTeam", {0.0f, 470.0f}, {1000.0f, 520.0f});
    engine::Image* flag =
        Picture(team, "Flag", {0.0f, 80.0f}, {330.0f, 220.0f}, Color::white(), nullptr);
    flag->preserveAspect = true;
    Lit(*flag, menu, 1.5f);
    Fitted(team, "Name", {0.0f, -90.0f}, t.headerSize - 24, t.colors.main, {900.0f, 90.0f});
    Fitted(team, "Round", {0.0f, -190.0f}, t.labelSize, t.colors.coin, {900.0f, 80.0f});
    // The two buttons sit half a step above and below the centre, so their centres are one step
    // apart and the usual gap stays between them. The note goes one and a half steps under the
    // lower one.
    const float step = static_cast<float>(t.button.height + t.button.gap);
    menukit::ColumnButton(*panel, "ResumeBtn", "Resume", step * 0.5f, t.colors.win, t, menu,
                          "OnLeagueSelectorResume");
    menukit::ColumnButton(*panel, "NewBtn", "New Team", -step * 0.5f, t.colors.highlight, t, menu,
                          "OnLeagueSelectorNew");
    PhraseLabel(*panel, "NewTeamNote", "A new team starts the cup again", {0.0f, -2.0f * step},
                t.labelSize - 8, t.colors.main);
    menukit::BackButton(*panel, t, menu);
    panel->AddComponent<LeagueStatus>();
}

// The group's rows: a header, then four teams, each a flag (child 0), the six numbers (child 1:
// played, won, drawn, lost, goal difference, points) and the team's name (child 2).
void BuildGroupList(GameObject& body, const CupMenuTuning& ct, const MenuSceneTuning& t) {
    const float row = ct.rowHeight;
    // Five rows high for the header and four teams. At the built-in 170 that is 850, from 505 down
    // to -345, which leaves 30 free under the group selector.
    GameObject& list = Area(body, "GroupListVLG", {0.0f, 80.0f}, {1000.0f, row * 5.0f});
    // The centre of the block of numbers. Six columns of 95 make 570, so the block runs from -80
    // to 490 in a row that ends at 500.
    const float numbersX = 205.0f;
    const float column = 95.0f;
    // The x of column i within the block: -237.5 for the first, 237.5 for the last. The header and
    // the rows both use it, which keeps the titles right over their numbers.
    const auto numberX = [&](int i) { return -2.5f * column + column * static_cast<float>(i); };
    GameObject& header = Area(list, "Header", {0.0f, row * 2.0f}, {1000.0f, row});
    PhraseLabel(header, "TeamTitle", "Team", {-330.0f, 0.0f}, t.labelSize - 12, t.colors.main,
                {300.0f, 0.0f});
    GameObject& titles = Area(header, "Numbers", {numbersX, 0.0f}, {column * 6.0f, row});
    const char* heads[] = {"P", "W", "D", "L", "GD", "Pts"};
    for (int i = 0; i < 6; ++i) {
        PhraseLabel(titles, heads[i], heads[i], {numberX(i), 0.0f}, t.labelSize - 12, t.colors.main,
                    {column, 0.0f});
    }
    for (int r = 0; r < 4; ++r) {
        // Rows go down from just under the header, which is at +2 rows: with 170 they are at 170,
        // 0, -170 and -340. Each is 14 less than its share, which shows as the gap between rows.
        engine::Image* line = UiBuilder::Panel(
            list, "Row " + std::to_string(r + 1), kCentre, {0.0f, row * (1.0f - r)},
            {1000.0f, row - 14.0f}, GroupTable::kRowColor,
            UiBuilder::RoundedSprite(1000, static_cast<int>(row) - 14, 30));
        // The rows are for reading and take no taps.
        line->raycastTarget = false;
        GameObject& rowObject = line->gameObject();
        engine::Image* flag =
            Picture(rowObject, "Flag", {-410.0f, 0.0f}, {ct.flagHeight * 1.5f, ct.flagHeight},
                    Color::white(), nullptr);
        flag->preserveAspect = true;
        // The children have to be made in the order flag, numbers, name, as they are told apart by
        // position.
        GameObject& numbers = Area(rowObject, "Numbers", {numbersX, 0.0f}, {column * 6.0f, row});
        const char* names[] = {"Played", "Won", "Drawn", "Lost", "GoalDifference", "Points"};
        for (int i = 0; i < 6; ++i) {
            menukit::Label(numbers, names[i], "0", {numberX(i), 0.0f}, t.labelSize,
                           i == 5 ? t.colors.coin : Color::white(), {column, 0.0f});
        }
        // The name has the room between the flag, which ends at -335 with the built-in height, and
        // the numbers, which begin at -80: its box runs from -325 to -105. Long names shrink to
        // fit it.
        engine::Text* name = Fitted(rowObject, "Name", {-215.0f, 0.0f}, t.labelSize - 14,
                                    Color::white(), {220.0f, row - 30.0f});
        name->alignment = engine::TextAnchor::MiddleLeft;
    }
}

// Shows one group at a time: the arrows ask the menu for the previous or next group, the list has
// that group's rows, and the play button starts the match through OnPlay.
void BuildGroupTable(GameObject& canvas, MenuManager& menu, const CupMenuTuning& ct,
                     const MenuSceneTuning& t) {
    const menukit::DrawLater later;
    GameObject* panel = menukit::Panel(canvas, "groupTable");
    menu.groupTable = panel;
    // The title is the panel's first child; a glow of its own stands in for the header's.
    engine::Text* title =
        UiBuilder::Label(*panel, "Title", "", menukit::kTop, {0.0f, -250.0f}, t.headerSize,
                         Color::Lerp(t.colors.coin, Color::white(), 0.4f));
    // The height is 1.6 times the font size, which leaves room for the line at full size; a long
    // title shrinks to at most half.
    engine::RectTransform::Of(title->gameObject()).sizeDelta = {1000.0f, t.headerSize * 1.6f};
    title->resizeTextForBestFit = true;
    title->resizeTextMaxSize = t.headerSize;
    title->resizeTextMinSize = t.headerSize / 2;
    auto* glow = title->gameObject().AddComponent<engine::SpriteGlow>();
    glow->glowColor = t.colors.coin;
    glow->glowBrightness = 0.7f;
    glow->outlineWidth = 8;

    // Selector, rows and play button in one body, shrunk to fit a squat screen.
    GameObject& body = Area(*panel, "Body", {0.0f, 40.0f}, {1000.0f, 1406.0f});
    body.AddComponent<ScaleToFit>()->margin = menukit::kHeaderAndBack;
    GameObject& selector = Area(body, "GroupSelector", {0.0f, 620.0f}, {1000.0f, 170.0f});
    // Centred at 400 either side, the arrows reach in to 325. The 560-wide title between them ends
    // at 280, so it stays 45 clear of both.
    const Vector2 arrow{150.0f, 150.0f};
    menukit::NeonButton(selector, "GroupLeftBtn", "<", kCentre, {-400.0f, 0.0f}, arrow,
                        t.colors.highlight, t.headerSize, false)
        ->onClick.AddOperation(&menu, "OnGroupSelectorLeft");
    menukit::NeonButton(selector, "GroupRightBtn", ">", kCentre, {400.0f, 0.0f}, arrow,
                        t.colors.highlight, t.headerSize, false)
        ->onClick.AddOperation(&menu, "OnGroupSelectorRight");
    // The menu keeps this text itself and can change the group's name without going through the
    // panel.
    menu.groupSelectorTitleTxt = Fitted(selector, "groupSelectorTitleTxt", {0.0f, 0.0f},
                                        t.headerSize - 8, t.colors.main, {560.0f, 150.0f});

    BuildGroupList(body, ct, t);
    menukit::NeonButton(body, "PlayMatchButton", "", kCentre, {0.0f, -600.0f}, Size(t.button),
                        t.colors.win, t.button.textSize, false)
        ->onClick.AddOperation(&menu, "OnPlay");
    menukit::BackButton(*panel, t, menu);
    panel->AddComponent<GroupTable>()->menuManager = &menu;
}

// One side before a cup match: its first child holds the flag and the team's name.
void FlagSide(GameObject& columns, const std::string& name, float y, bool mine,
              const MenuManager& menu, const CupMenuTuning& ct, const MenuSceneTuning& t) {
    // The built-in flag height of 380 gives a side 580 high. The flag then covers y from -140 to
    // 240 and the name from -285 to -175, inside the half height of 290.
    GameObject& side = Area(columns, name, {0.0f, y}, {1000.0f, ct.showFlagHeight + 200.0f});
    GameObject& team = Area(side, "Team", {0.0f, 0.0f}, {1000.0f, ct.showFlagHeight + 200.0f});
    const float h = ct.showFlagHeight;
    engine::Image* flag =
        Picture(team, "Flag", {0.0f, 50.0f}, {h * 1.5f, h}, Color::white(), nullptr);
    flag->preserveAspect = true;
    // The opponent's flag is left without the glow, so the lit one marks the player's side.
    if (mine) Lit(*flag, menu, 2.0f);
    Fitted(team, "Name", {0.0f, -h * 0.5f - 40.0f}, t.headerSize - 16,
           mine ? t.colors.main : Color::white(), {960.0f, 110.0f});
}

// Before a cup match: the opponent above, the round in the middle, the player's team below, as
// the two halves of the table will be. Shown for a moment, not through the history.
void BuildShowFlagsPanel(GameObject& canvas, MenuManager& menu, const CupMenuTuning& ct,
                         const MenuSceneTuning& t) {
    const menukit::DrawLater later;
    GameObject* panel = menukit::Panel(canvas, "showFlagsPanel");
    menu.showFlagsPanel = panel;
    GameObject& columns = UiBuilder::Fill(*panel, "Columns")->gameObject();
    // With sides 580 high centred at 560 up and down, each ends 270 from the middle. The 400-high
    // block between them reaches 200, which leaves 70 free on both sides.
    FlagSide(columns, "PlayerSide", -560.0f, true, menu, ct, t);
    GameObject& middle = Area(columns, "Versus", {0.0f, 0.0f}, {1000.0f, 400.0f});
    engine::Text* versus = PhraseLabel(middle, "VS", "VS", {0.0f, 0.0f}, t.titleSize,
                                       t.colors.highlight, {600.0f, 0.0f});
    auto* glow = versus->gameObject().AddComponent<engine::SpriteGlow>();
    glow->glowColor = t.colors.highlight;
    glow->outlineWidth = 12;
    // The letters are moved halfway to white while the glow keeps the full highlight colour, so
    // they stand out from it.
    versus->color = Color::Lerp(t.colors.highlight, Color::white(), 0.5f);
    Fitted(middle, "Round", {0.0f, -150.0f}, t.headerSize - 20, t.colors.coin, {900.0f, 100.0f});
    Fitted(middle, "Cup", {0.0f, 150.0f}, t.labelSize, t.colors.main, {900.0f, 80.0f});
    FlagSide(columns, "OpponentSide", 560.0f, false, menu, ct, t);
    // Every tap lands here, so nothing under it can be pressed while the match loads.
    columns.AddComponent<engine::Image>()->color = Color::clear();
}

}  // namespace

void BuildLeagueButton(GameObject& mainPanel, MenuManager& menu, const MenuSceneTuning& t,
                       float y) {
    // No menu operation is given here, because the click goes to the LeagueBtn component, which is
    // added and connected further down.
    engine::Button* button =
        menukit::ColumnButton(mainPanel, "LeagueBtn", "Cups", y, t.colors.alert, t, menu, nullptr);
    GameObject& object = button->gameObject();
    // Both icons share this spot near the right end, so one of them has to be off at a time. The
    // trophy starts off and the button starts out looking locked.
    const Vector2 icon{static_cast<float>(t.button.width) * 0.5f - 80.0f, 0.0f};
    GameObject& locked =
        Picture(object, "locked_Icon", icon, {76.0f, 76.0f}, Color::white(), LevelArt::Lock())
            ->gameObject();
    GameObject& open =
        Picture(object, "unlocked_Icon", icon, {84.0f, 84.0f}, t.colors.coin, LevelArt::Trophy())
            ->gameObject();
    open.SetActive(false);
    // Its leagueLockPopupPanel is not set here; BuildCupMenuPanels fills it in afterwards.
    auto* league = object.AddComponent<LeagueBtn>();
    league->locked_Icon = &locked;
    league->unlocked_Icon = &open;
    league->menuManager = &menu;
    button->onClick.AddOperation(league, "OnLeague");
}

// Call this after the main panel and its cup button exist.
void BuildCupMenuPanels(GameObject& canvas, MenuManager& menu, const MenuSceneTuning& tuning) {
    const CupMenuTuning cups = CupMenuTuning::Load();
    // The player's team is lit alike wherever it shows.
    menu.gaussianBlurMat.SetFloat("_BlurAmount", cups.blurAmount);
    menu.myTeamMaterialLowerLimit = cups.highlightLowerLimit;
    menu.myTeamMaterialUpperLimit = cups.highlightUpperLimit;
    // Without a main panel the pop-up is left out and the cup screens are still built.
    if (GameObject* main = menu.mainVLG.get()) {
        // Over everything else of the main panel.
        GameObject& popup = LockPopUp(*main, tuning);
        // The search includes inactive objects, so a button that is hidden at this moment gets the
        // pop-up too. All the buttons found share the same one.
        for (LeagueBtn* button : main->GetComponentsInChildren<LeagueBtn>(true))
            button->leagueLockPopupPanel = &popup;
    }
    BuildLeagueMenu(canvas, menu, tuning);
    BuildUnlockMessage(canvas, menu, tuning);
    BuildChooseTeamPanel(canvas, menu, cups, tuning);
    BuildLeagueStatus(canvas, menu, tuning);
    BuildGroupTable(canvas, menu, cups, tuning);
    BuildShowFlagsPanel(canvas, menu, cups, tuning);
}

}  // namespace game
