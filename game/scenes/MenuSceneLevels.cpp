/*
 * Builds the achievements panel and the level panel, with the level page, its arrows and two
 * pop-ups, and wires them to the menu and to LevelPanel. Sizes and the price come from
 * LevelPanelTuning, which falls back to built-in values when the file cannot be used. The
 * achievements are built first, because the level panel takes their parent object from a field of
 * the menu that this first step fills. Buttons reach their targets by operation name; the page is
 * one fixed grid, and its arrows call LevelPanel.
 */
#include "game/scenes/MenuSceneLevels.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Resources.h"
#include "engine/render/SpriteGlow.h"
#include "engine/storage/VectorJson.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/art/LevelArt.h"
#include "game/art/MenuArt.h"
#include "game/effects/GlowImage.h"
#include "game/effects/ScaleToFit.h"
#include "game/effects/ScaleUpDown.h"
#include "game/progression/LevelAchievement.h"
#include "game/progression/LevelAchievementManager.h"
#include "game/progression/LevelAchievements.h"
#include "game/progression/ProgressColors.h"
#include "game/progression/StageButton.h"
#include "game/scenes/MenuSceneKit.h"
#include "game/scenes/SceneKit.h"
#include "game/screens/LevelPanel.h"
#include "game/screens/MainMenueEffects.h"
#include "game/screens/MenuManager.h"
#include "game/screens/MenuPhrase.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::UiBuilder;
using engine::Vector2;
using menukit::kCentre;
using menukit::Picture;

LevelPanelTuning LevelPanelTuning::Load() {
    LevelPanelTuning tuning;
    const auto text = engine::Resources::LoadText("menu/levels.json");
    // A failed parse may already have written some fields, so the whole record is set back and no
    // mixture of file and built-in values goes on.
    if (!text || !engine::JsonUtility::FromJsonOverwrite(*text, tuning)) {
        engine::Log::Error("level tuning unreadable; the built-in values show instead");
        tuning = LevelPanelTuning{};
    }
    // The warning is logged before the change, so it shows the rejected numbers. All three are
    // replaced together: a file with 0 columns, 8 rows and a price of 60 ends with 4, 5 and 90.
    if (tuning.columns <= 0 || tuning.rows <= 0 || tuning.levelPrice <= 0) {
        engine::Log::Warning("level tuning: ", tuning.columns, " x ", tuning.rows,
                             " buttons at a price of ", tuning.levelPrice,
                             " cannot be; using the built-in page and price");
        const LevelPanelTuning defaults;
        tuning.columns = defaults.columns;
        tuning.rows = defaults.rows;
        tuning.levelPrice = defaults.levelPrice;
    }
    return tuning;
}

namespace {

// A ring whose picture takes the colour of its SpriteGlow.
GameObject& GlowRing(GameObject& parent, const std::string& name, Vector2 size, Color color) {
    engine::Image* ring = Picture(parent, name, {0.0f, 0.0f}, size, color, LevelArt::Ring());
    ring->gameObject().AddComponent<engine::SpriteGlow>()->glowColor = color;
    ring->gameObject().AddComponent<GlowImage>();
    return ring->gameObject();
}

// A full-screen pop-up: a shade that takes every tap behind it, and a framed box.
GameObject& PopUp(GameObject& panel, const std::string& name, const std::string& message,
                  const MenuSceneTuning& t) {
    // Built shade first, then box, then message, since later children lie in front. The box takes
    // no taps itself, so a tap on it ends at the shade. The object comes back hidden, and callers
    // hang their buttons on it.
    GameObject& popup = UiBuilder::Fill(panel, name)->gameObject();
    UiBuilder::Fill(popup, "Shade")->gameObject().AddComponent<engine::Image>()->color =
        t.colors.shade;
    const float halo = 2.0f * static_cast<float>(MenuArt::kButtonHalo);
    menukit::SetPicture(*Picture(popup, "Box", {0.0f, 40.0f}, {860.0f + halo, 600.0f + halo},
                                 t.colors.coin, nullptr),
                        MenuArt::ButtonPath(860, 600));
    engine::Text* text = menukit::Label(popup, "Message", message, {0.0f, 220.0f}, t.labelSize,
                                        Color::white(), {800.0f, 0.0f});
    text->gameObject().AddComponent<MenuPhrase>()->phrase = message;
    popup.SetActive(false);
    return popup;
}

// One achievement: its level in a ring, the item it gives, and the claim or the tick.
void BuildAchievementEntry(GameObject& content, size_t i, const LevelAchievements::Entry& entry,
                           const LevelPanelTuning& lt, const MenuSceneTuning& t) {
    const auto& row = lt.achievementRow;
    // Two tiles share the row's width with 20 units between them. For a width of 900, a height of
    // 128 and a gap of 14, w is 440 and the centres lie at -230 and 230. Entry 5 goes to the right
    // column in row 5 / 2 = 2, so its top is at -284 and its centre at -348 from the content's top
    // edge.
    const float w = static_cast<float>(row.width) / 2.0f - 10.0f;
    const float h = static_cast<float>(row.height);
    const float x = (i % 2 == 0 ? -0.5f : 0.5f) * (w + 20.0f);
    const float y = -(h + static_cast<float>(row.gap)) * static_cast<float>(i / 2);
    engine::Button* button =
        menukit::NeonButton(content, "Achievement " + std::to_string(i), "", {0.5f, 1.0f},
                            {x, y - h * 0.5f}, {w, h}, t.colors.button, row.textSize, false);
    GameObject& tile = button->gameObject();
    // Unreached entries keep this dim frame; reached and claimed ones take the glow's colour.
    tile.AddComponent<engine::SpriteGlow>()->glowColor = t.colors.button;
    tile.AddComponent<GlowImage>();
    auto* achievement = tile.AddComponent<LevelAchievement>();
    achievement->levelIndex = entry.levelIndex;
    // A plain cast, so the list's type numbers must match LevelAchievement::ItemType; changing the
    // order in one place only would give entries the wrong kind of item.
    achievement->itemType = static_cast<LevelAchievement::ItemType>(entry.itemType);
    achievement->itemIndex = entry.itemIndex;
    achievement->outline = &tile;

    // The centre of a square of side h at the tile's left end: with w 440 and h 128 it is -220 +
    // 64 = -156. The claim and tick icons mirror it at 156.
    const float left = -w * 0.5f + h * 0.5f;
    GameObject& level = menukit::Area(tile, "Level", {left, 0.0f}, {h, h});
    Picture(level, "Ring", {0.0f, 0.0f}, {h * 0.95f, h * 0.95f}, t.colors.main, LevelArt::Ring());
    engine::Text* number =
        menukit::Label(level, "LevelIDText", std::to_string(entry.levelIndex), {0.0f, 0.0f},
                       row.textSize, Color::white(), {h * 0.62f, h * 0.5f});
    number->resizeTextForBestFit = true;  // three digits fit the ring too
    number->resizeTextMaxSize = row.textSize;
    number->resizeTextMinSize = row.textSize / 2;
    std::string item;
    switch (entry.itemType) {
        case LevelAchievements::kPowerup:
            item = "Powerups/powerup-" + std::to_string(entry.itemIndex);
            break;
        case LevelAchievements::kEnv:
            item = "Background/bg-" + std::to_string(entry.itemIndex);
            break;
        default:
            item = "Pucks/puck-" + std::to_string(entry.itemIndex);
            break;
    }
    // An item whose picture does not exist gets no "Item" child at all, rather than an empty white
    // square. LateArt is called directly here, without asking DrawLater first.
    if (engine::Resources::Has(item)) {
        kit::LateArt(
            *Picture(tile, "Item", {0.0f, 0.0f}, {h * 0.7f, h * 0.7f}, Color::white(), nullptr),
            item);
    }
    const Vector2 icon{w * 0.5f - h * 0.5f, 0.0f};
    // The gift and the tick share one spot; the achievement holds both objects so that it can show
    // the one that fits its state.
    achievement->claimIcon = &Picture(tile, "ClaimIcon", icon, {h * 0.6f, h * 0.6f},
                                      ProgressColors::kWaiting, LevelArt::Gift())
                                  ->gameObject();
    achievement->tickIcon = &Picture(tile, "TickIcon", icon, {h * 0.6f, h * 0.6f},
                                     ProgressColors::kOpen, LevelArt::Tick())
                                 ->gameObject();
}

void BuildAchievementsPanel(GameObject& canvas, MenuManager& menu, const LevelPanelTuning& lt,
                            const MenuSceneTuning& t) {
    GameObject* panel = menukit::Panel(canvas, "achievementsPanel");
    menu.achievementsPanel = panel;
    menukit::Header(*panel, "Achievements", t, t.colors.coin);
    // Two columns under the header; the list is data (menu/achievements.json).
    const std::vector<LevelAchievements::Entry> list = LevelAchievements::List();
    const auto& row = lt.achievementRow;
    // Adding one before halving rounds odd counts up: 7 entries need 4 rows, and at 128 + 14 each
    // that makes 568. An empty list gives a height of 0.
    const float height =
        static_cast<float>((row.height + row.gap) * static_cast<int>((list.size() + 1) / 2));
    GameObject& content = menukit::Area(*panel, "LevelAchievements", {0.0f, -15.0f},
                                        {static_cast<float>(row.width), height});
    content.AddComponent<ScaleToFit>()->margin = menukit::kHeaderAndBack;
    menu.levelAchievementsParent = &content;
    for (size_t i = 0; i < list.size(); ++i) BuildAchievementEntry(content, i, list[i], lt, t);
    panel->AddComponent<LevelAchievementManager>();
    menukit::BackButton(*panel, t, menu);
}

// A level button: its ring, lock, number and the price of the next level.
void BuildStageButton(GameObject& parent, int i, Vector2 at, const LevelPanelTuning& lt,
                      const MenuSceneTuning& t) {
    const float size = static_cast<float>(lt.buttonSize);
    engine::Button* button =
        menukit::NeonButton(parent, "StageButton " + std::to_string(i), "", kCentre, at,
                            {size, size}, t.colors.main, t.headerSize, false);
    GameObject& object = button->gameObject();
    GameObject& ring =
        GlowRing(object, "Circle", {size * 1.05f, size * 1.05f}, ProgressColors::kLocked);
    // The ring is added after the label, so it is moved to the start of the child list to lie
    // behind the number.
    ring.transform().SetSiblingIndex(0);
    Picture(object, "Lock", {0.0f, size * 0.12f}, {size * 0.36f, size * 0.36f}, Color::white(),
            LevelArt::Lock());
    engine::Transform* label = object.transform().Find("Label");
    if (label != nullptr) label->gameObject().SetName("LevelIDText");
    GameObject& holder =
        menukit::Area(object, "CoinHolder", {0.0f, -size * 0.2f}, {size, size * 0.3f});
    Picture(holder, "CoinIcon", {-size * 0.17f, 0.0f}, {size * 0.2f, size * 0.2f}, t.colors.coin,
            kit::Art("Pucks/puck-0"));
    engine::Text* price = menukit::Label(holder, "Coin", "", {size * 0.15f, 0.0f}, t.labelSize,
                                         t.colors.coin, {size * 0.42f, size * 0.3f});
    price->alignment = engine::TextAnchor::MiddleLeft;
    holder.SetActive(false);
    auto* stage = object.AddComponent<StageButton>();
    // Starts as the button's place in the grid, counted from 0 along each row.
    stage->id = i;
    button->onClick.AddOperation(stage, "OnTap");
}

void BuildLevelPanel(GameObject& canvas, MenuManager& menu, const LevelPanelTuning& lt,
                     const MenuSceneTuning& t) {
    GameObject* panel = menukit::Panel(canvas, "levelPanel");
    menu.levelPanel = panel;
    menukit::Header(*panel, "Levels", t, t.colors.coin);
    auto* levels = panel->AddComponent<LevelPanel>();
    levels->menuManager = &menu;
    // Copied from the menu at this moment, so the menu's audio manager must be set before this
    // panel is built.
    levels->audioManager = menu.audioManager;
    levels->levelPrice = lt.levelPrice;
    levels->earnedCoinAmountText = menukit::CoinCounter(*panel, t);
    levels->achievementContent = menu.levelAchievementsParent;

    // The page and its arrows in one body, shrunk to fit a squat screen between header and back.
    // Its children keep the places the tuning gives them on the panel.
    const Vector2 arrow{200.0f, 140.0f};
    // With 5 rows, spacing.y 236, gridY 90 and pageRowY -560, top is 90 + 590 = 680 and bottom is
    // -630 less the button halo. The body sits midway between them and its children subtract
    // centre, so at full scale they land where the tuning puts them, while shrinking draws them
    // towards the body's middle.
    const float top = lt.gridY + lt.spacing.y * static_cast<float>(lt.rows) * 0.5f;
    const float bottom = lt.pageRowY - arrow.y * 0.5f - static_cast<float>(MenuArt::kButtonHalo);
    const float centre = (top + bottom) * 0.5f;
    GameObject& body = menukit::Area(*panel, "Body", {0.0f, centre},
                                     {lt.spacing.x * static_cast<float>(lt.columns), top - bottom});
    body.AddComponent<ScaleToFit>()->margin = menukit::kHeaderAndBack;
    GameObject& grid = menukit::Area(body, "StageButtons", {0.0f, lt.gridY - centre},
                                     {lt.spacing.x * static_cast<float>(lt.columns),
                                      lt.spacing.y * static_cast<float>(lt.rows)});
    levels->stageButtonsParent = &grid;
    for (int i = 0; i < lt.columns * lt.rows; ++i) {
        // Centres the grid on its own middle and fills it row by row from the top left. With 4
        // columns, 5 rows and a spacing of 240 x 236, button 0 is at (-360, 472), button 6 at
        // (120, 236) and button 19 at (360, -472). The minus sign in y is there because y grows
        // upwards while rows count down.
        const float x = lt.spacing.x * (static_cast<float>(i % lt.columns) -
                                        0.5f * static_cast<float>(lt.columns - 1));
        const float y = -lt.spacing.y * (static_cast<float>(i / lt.columns) -
                                         0.5f * static_cast<float>(lt.rows - 1));
        BuildStageButton(grid, i, {x, y}, lt, t);
    }

    engine::Button* left =
        menukit::NeonButton(body, "LeftBtn", "<", kCentre, {-330.0f, lt.pageRowY - centre}, arrow,
                            t.colors.highlight, t.headerSize, false);
    left->onClick.AddOperation(levels, "OnLevelScreenSelectLeft");
    engine::Button* right =
        menukit::NeonButton(body, "RightBtn", ">", kCentre, {330.0f, lt.pageRowY - centre}, arrow,
                            t.colors.highlight, t.headerSize, false);
    right->onClick.AddOperation(levels, "OnLevelScreenSelectRight");
    levels->leftButton = left;
    levels->rightButton = right;
    levels->pageNumText = menukit::Label(body, "pageNumText", "1/1", {0.0f, lt.pageRowY - centre},
                                         t.headerSize, Color::white(), {400.0f, 0.0f});
    menukit::BackButton(*panel, t, menu);

    // The highlight of an achievement level: a slow-breathing star behind its number.
    GameObject* effect = panel->scene().CreateTemplate("AchievementEffect");
    auto* effectRect = effect->AddComponent<engine::RectTransform>();
    // Both anchors at one point make sizeDelta the star's real size: a button of 190 gives 171.
    effectRect->anchorMin = effectRect->anchorMax = kCentre;
    effectRect->sizeDelta = {static_cast<float>(lt.buttonSize) * 0.9f,
                             static_cast<float>(lt.buttonSize) * 0.9f};
    auto* star = effect->AddComponent<engine::Image>();
    star->sprite = LevelArt::Star();
    star->color = {ProgressColors::kWaiting.r, ProgressColors::kWaiting.g,
                   ProgressColors::kWaiting.b, 0.45f};
    // The star must not catch the taps meant for the stage button it marks.
    star->raycastTarget = false;
    auto* pulse = effect->AddComponent<ScaleUpDown>();
    pulse->scaleAmount = lt.highlightPulse.amount;
    pulse->speed = lt.highlightPulse.speed;
    levels->achievementEffect = effect;

    // Both pop-ups are created after the page and the back button, so their shades lie in front of
    // these and hold back taps on the rest of the panel.
    GameObject& buy = PopUp(*panel, "unlockLevelPanel", "Unlock this level?", t);
    levels->unlockLevelPanel = &buy;
    GameObject& price = menukit::Area(buy, "Price", {0.0f, 70.0f}, {500.0f, 120.0f});
    Picture(price, "CoinIcon", {-90.0f, 0.0f}, {90.0f, 90.0f}, t.colors.coin,
            kit::Art("Pucks/puck-0"));
    levels->unlockPanelLevelCoinAmountText =
        menukit::Label(price, "unlockPanelLevelCoinAmountText", std::to_string(lt.levelPrice),
                       {60.0f, 0.0f}, t.headerSize, t.colors.coin, {260.0f, 0.0f});
    const Vector2 small{static_cast<float>(t.smallButton.width),
                        static_cast<float>(t.smallButton.height)};
    menukit::NeonButton(buy, "UnlockBtn", "Unlock", kCentre, {-200.0f, -130.0f}, small,
                        t.colors.win, t.smallButton.textSize)
        ->onClick.AddOperation(levels, "UnlockLevelPanelUnlock");
    menukit::NeonButton(buy, "CloseBtn", "Back", kCentre, {200.0f, -130.0f}, small, t.colors.button,
                        t.smallButton.textSize)
        ->onClick.AddOperation(levels, "DeactivateUnlockLevelPanel");

    GameObject& short_ = PopUp(*panel, "insufficientCoinPanel", "Not enough coins", t);
    // Showing this pop-up takes two steps, making it active and raising its scale, as active alone
    // leaves it at size 0.
    short_.transform().SetLocalScale({0.0f, 0.0f, 0.0f});  // grows in when shown
    levels->insufficientCoinPanel = &short_;
    menukit::NeonButton(short_, "InsufficientOkBtn", "OK", kCentre, {0.0f, -130.0f}, small,
                        t.colors.main, t.smallButton.textSize)
        ->onClick.AddOperation(levels, "CloseInsufficientCoinPanel");

    // The main panel must already exist for this link. When mainVLG is empty or has no
    // MainMenueEffects, the level panel is built all the same and only the link is left out.
    if (GameObject* main = menu.mainVLG.get()) {
        if (auto* effects = main->GetComponent<MainMenueEffects>()) effects->levelPanel = panel;
    }
}

}  // namespace

void BuildLevelPanels(GameObject& canvas, MenuManager& menu, const MenuSceneTuning& tuning) {
    // A named object, because an unnamed one would die at the end of its statement. This one lives
    // until both panels are built, so their button faces and header glows may come late.
    const menukit::DrawLater later;
    const LevelPanelTuning levels = LevelPanelTuning::Load();
    BuildAchievementsPanel(canvas, menu, levels, tuning);
    BuildLevelPanel(canvas, menu, levels, tuning);
}

}  // namespace game
