/*
 * Builds the shop panel, which also serves as the item chooser of free play. One table of tabs
 * drives the work: every entry yields a tab button and a container, which is a scrolling grid, a
 * carousel stepped by arrows, or the daily rewards. ShopInventory tells how many cards a container
 * needs and ShopTuning what they cost; the card's own component then holds kind, number and price.
 * ShopPanel collects the buttons and containers and answers the tab clicks and the pop-ups.
 * Containers start hidden, and the pop-ups are made last so that they lie over everything else.
 */
#include "game/scenes/MenuSceneShop.h"

#include <string>

#include "engine/render/SpriteGlow.h"
#include "engine/render/TextureFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilder.h"
#include "game/effects/UIMapFeatureObjSpin.h"
#include "game/effects/UIMapFeatureObject.h"
#include "game/match/AudioManager.h"
#include "game/progression/ShopInventory.h"
#include "game/scenes/MenuSceneDaily.h"
#include "game/scenes/MenuSceneKit.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/ShopTuning.h"
#include "game/screens/MenuManager.h"
#include "game/screens/MenuPhrase.h"
#include "game/screens/ShopPanel.h"
#include "game/screens/ShopSelectableItemButton.h"
#include "game/screens/SwipeButton.h"
#include "game/screens/SwipeScrollBar.h"
#include "game/screens/VideoChange.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::UiBuilder;
using engine::Vector2;
using menukit::kCentre;
using Item = ShopSelectableItemButton;

// One tab and the container it opens.
struct Tab {
    // The tab's object name, also passed to SetButtonColor. It must end in three letters such as
    // "Btn", because the item names are made by cutting them off.
    const char* button;
    // The container's object name, and the key used for its item count, its prices and the click
    // that opens it.
    const char* container;
    const char* phrase;
    // Decides the layout and the cards' pictures. None marks the tab that holds rewards instead of
    // items.
    Item::ButtonType type;
};

// The order sets the places on screen, four tabs in the upper row and three in the lower, and the
// index in the shop's lists of buttons and panels.
const Tab kTabs[] = {
    {"PowerupBtn", "PowerupContainer", "Power-ups", Item::ButtonType::PowerupButton},
    {"PuckBtn", "PuckContainer", "Pucks", Item::ButtonType::PuckButton},
    {"EnvBtn", "EnvContainer", "Environment", Item::ButtonType::EnvButton},
    {"ObstacleBtn", "ObstacleContainer", "Obstacles", Item::ButtonType::ObstacleButton},
    {"PaddleBtn", "PaddleContainer", "Paddles", Item::ButtonType::PaddleButton},
    {"MapBtn", "MapContainer", "Layout", Item::ButtonType::MapButton},
    {"DailyBonusBtn", "DailyBonusContainer", "Daily Rewards", Item::ButtonType::None},
};

// The band of the panel the containers use, by interface units from the panel's centre: it
// stays clear of the header, the tabs and the foot buttons on a 4:3 tablet too.
constexpr float kGridTop = 250.0f;
// With the top at 250 this gives ordinary containers a height of 730; the power-ups, starting at
// 0, have 480.
constexpr float kGridBottom = -480.0f;
constexpr float kPowerupGridTop = 0.0f;  // the preview stands above the power-ups
// Spacing of the grid from centre to centre. Cards of 270 in cells of 320 leave 50 between them.
constexpr float kCell = 320.0f;
constexpr float kCard = 270.0f;
// Width of the carousel's content. The cards themselves are 40 narrower, 290, and follow each
// other at 390.
constexpr float kCarouselCardWidth = 330.0f;
constexpr float kCarouselCardHeight = 500.0f;

// The kinds shown one card at a time; the other kinds with items get the scrolling grid.
bool Carousel(Item::ButtonType type) {
    return type == Item::ButtonType::EnvButton || type == Item::ButtonType::ObstacleButton;
}

// A picture that never takes taps, so that the card or button under it gets them. The sprite may
// be null: ItemPicture passes none and has the art supplied later.
Image* Picture(GameObject& parent, const std::string& name, Vector2 at, Vector2 size,
               std::shared_ptr<engine::Sprite> sprite, Color color = Color::white()) {
    Image* image = UiBuilder::Panel(parent, name, kCentre, at, size, color, std::move(sprite));
    image->raycastTarget = false;
    return image;
}

// The part of the match set-up that a drawing needs. Left at its defaults it means an empty table,
// since the drawing loop runs count times.
struct Variation {
    int count = 0;
    GameValues::MapFeatureObjs obj = GameValues::MapFeatureObjs::Circle;
    GameValues::StickSpinOptions spin = GameValues::StickSpinOptions::SpinOff;
};

// What an obstacle variation puts on the table, read through the one table of variations that
// the match uses, leaving the match set-up as it was.
Variation VariationOf(int variation) {
    // SetObstacleVariation writes its answer into the shared GameValues, so the four fields are
    // saved, read and put back. The movement is saved too although the result leaves it out. If
    // that function comes to set another field, the field must join both the saving and the
    // restoring lines.
    const auto count = GameValues.numOfMapFeatureObj;
    const auto obj = GameValues.MapFeatureObj;
    const auto move = GameValues.MapFeatureObjMove;
    const auto spin = GameValues.StickSpinOption;
    GameValues.SetObstacleVariation(variation);
    // Copied before the restoring below, which would otherwise overwrite the answer.
    const Variation row{GameValues.numOfMapFeatureObj, GameValues.MapFeatureObj,
                        GameValues.StickSpinOption};
    GameValues.numOfMapFeatureObj = count;
    GameValues.MapFeatureObj = obj;
    GameValues.MapFeatureObjMove = move;
    GameValues.StickSpinOption = spin;
    return row;
}

// The obstacle set's table: a small table with its obstacles, which swing and spin as the set's
// obstacles do in a match; "PanelTop"'s first child is the frame whose glow tells the state.
void ObstacleDrawing(GameObject& card, int variation, const MenuSceneTuning& t) {
    GameObject* top =
        &UiBuilder::Rect(card, "PanelTop", kCentre, {0.0f, 40.0f}, {220.0f, 340.0f})->gameObject();
    // Made before the table and the obstacles because it has to remain the first child.
    Image* square =
        Picture(*top, "NeonSquare", {0.0f, 0.0f}, {220.0f, 340.0f},
                engine::Sprite::Create(engine::TextureFactory::RoundedRect(220, 340, 30), 100.0f,
                                       "shop-obstacle-frame"),
                {0.0f, 0.0f, 1.0f, 1.0f});
    square->gameObject().AddComponent<engine::SpriteGlow>()->glowColor = {0.0f, 0.0f, 1.0f, 1.0f};
    Picture(*top, "Table", {0.0f, 0.0f}, {180.0f, 300.0f}, kit::Art("Maps/mask-0"),
            {0.12f, 0.16f, 0.4f, 1.0f});
    const Variation row = VariationOf(variation);
    // Variations are drawn for one or two obstacles: a single one stands at the centre, a pair at
    // 70 and -70.
    for (int i = 0; i < row.count; ++i) {
        const float y = row.count == 1 ? 0.0f : (i == 0 ? 70.0f : -70.0f);
        const bool stick = row.obj == GameValues::MapFeatureObjs::Stick;
        const bool portal = row.obj == GameValues::MapFeatureObjs::Portal;
        const Vector2 size = stick ? Vector2{90.0f, 18.0f} : Vector2{44.0f, 44.0f};
        // Sticks are bars of 90 by 18, portals are rings and anything else is a disc. Rings and
        // discs are drawn at 64 and shown at 44.
        std::shared_ptr<engine::Sprite> sprite =
            stick ? UiBuilder::RoundedSprite(90, 18, 9)
            : portal
                ? engine::Sprite::Create(engine::TextureFactory::Ring(64, 10), 100.0f,
                                         "shop-portal")
                : engine::Sprite::Create(engine::TextureFactory::Circle(64), 100.0f, "shop-circle");
        const Color c = stick ? t.colors.win : portal ? t.colors.highlight : t.colors.coin;
        GameObject& icon =
            Picture(*top, "Obstacle " + std::to_string(i), {0.0f, y}, size, sprite, c)
                ->gameObject();
        // Movement is asked for by the variation's number, because the row read above does not
        // carry it.
        if (UIMapFeatureObject::MovesHorizontally(variation) ||
            UIMapFeatureObject::MovesVertically(variation)) {
            auto* swing = icon.AddComponent<UIMapFeatureObject>();
            swing->movementSpeed = 60.0f;
            // A pair moves in opposite directions: the first obstacle gets 1 and the second -1.
            swing->targetPosMultiplier = i == 0 ? 1 : -1;
        }
        // Only clockwise spin is drawn; with any other option the obstacle keeps its angle.
        if (row.spin == GameValues::StickSpinOptions::ClockwiseSpin)
            icon.AddComponent<UIMapFeatureObjSpin>()->rotationSpeed = 200.0f;
    }
}

// The item's own picture: the real generated art of the kind, drawn behind the first frames.
void ItemPicture(GameObject& card, Item::ButtonType type, int id, const MenuSceneTuning& t) {
    const std::string n = std::to_string(id);
    // Places an empty image now and has its art filled in later, so building many cards does not
    // wait for their pictures. The card is captured by reference, which is fine because the lambda
    // is not kept beyond this function.
    const auto late = [&card](Vector2 at, Vector2 size, const std::string& path,
                              Color color = Color::white()) {
        kit::LateArt(*Picture(card, "Picture", at, size, nullptr, color), path);
    };
    switch (type) {
        case Item::ButtonType::PowerupButton:
            late({0.0f, 25.0f}, {150.0f, 150.0f}, "Powerups/powerup-" + n);
            break;
        case Item::ButtonType::PuckButton:
            late({0.0f, 25.0f}, {150.0f, 150.0f}, "Pucks/puck-" + n);
            break;
        case Item::ButtonType::PaddleButton:
            late({0.0f, 25.0f}, {160.0f, 160.0f}, "Paddles/player-" + n);
            break;
        case Item::ButtonType::MapButton:
            // The layout's mask is tinted with the main colour; the other kinds that load art keep
            // white, which leaves the picture's own colours unchanged.
            late({0.0f, 20.0f}, {90.0f, 160.0f}, "Maps/mask-" + n, t.colors.main);
            break;
        case Item::ButtonType::EnvButton:
            late({0.0f, 40.0f}, {180.0f, 340.0f}, "Background/bg-" + n);
            break;
        case Item::ButtonType::ObstacleButton:
            // Obstacle sets have no single picture to load, so their card gets a small live
            // drawing.
            ObstacleDrawing(card, id, t);
            break;
        case Item::ButtonType::None:
            break;
    }
}

// Builds one card: the frame as a button, the picture, the price at the foot, the check mark in
// the corner and the component that answers the click. The size is passed in because carousel
// cards are taller than grid cards, and the foot and corner are worked out from it.
void ItemCard(GameObject& content, const Tab& tab, int id, Vector2 at, Vector2 size, int price,
              ShopPanel& shop, MenuManager& menu, const MenuSceneTuning& t) {
    // The name is the tab's name without its last three letters, then "Item" and the number:
    // "PuckBtn" with id 2 gives "PuckItem 2".
    engine::Button* button =
        menukit::NeonButton(content,
                            std::string(tab.button).substr(0, std::string(tab.button).size() - 3) +
                                "Item " + std::to_string(id),
                            "", kCentre, at, size, id % 2 == 0 ? t.colors.main : t.colors.highlight,
                            t.labelSize, false);
    GameObject& card = button->gameObject();
    ItemPicture(card, tab.type, id, t);
    // Centre of the price row, 36 above the card's lower edge: -99 on a card of 270, -214 on one
    // of 500. The row is 56 high, so 8 remain below it.
    const float foot = -size.y / 2.0f + 36.0f;
    GameObject* holder =
        &UiBuilder::Rect(card, "CoinHolder", kCentre, {0.0f, foot}, {200.0f, 56.0f})->gameObject();
    Picture(*holder, "CoinIcon", {-60.0f, 0.0f}, {40.0f, 40.0f}, kit::Art("Pucks/puck-0"),
            t.colors.coin);
    engine::Text* coin = menukit::Label(*holder, "Coin", std::to_string(price), {30.0f, 0.0f},
                                        t.labelSize - 8, t.colors.coin, {130.0f, 56.0f});
    coin->alignment = engine::TextAnchor::MiddleLeft;
    // Set 40 in from the top right corner, at (95, 95) on a grid card. It is built on every card,
    // so showing it only where it applies is left to the item.
    Image* check = Picture(card, "Checkmark", {size.x / 2.0f - 40.0f, size.y / 2.0f - 40.0f},
                           {56.0f, 56.0f}, UiBuilder::RoundedSprite(56, 56, 28), t.colors.win);
    menukit::Label(check->gameObject(), "Tick", "\xE2\x9C\x93", {0.0f, 0.0f}, 40, Color::white(),
                   {56.0f, 56.0f});
    // The card's data lives here and not in the click operation, which passes no argument.
    auto* item = card.AddComponent<Item>();
    item->buttonType = tab.type;
    item->id = id;
    item->unlockCoinAmount = price;
    item->audioManager = menu.audioManager;
    button->onClick.AddOperation(item, "OnItemClick");
    (void)shop;
}

// A container: a scroll view ("Viewport", "Content") of its items, a grid that scrolls up and
// down, or for environments and obstacle sets a carousel stepped by two arrows.
GameObject* Container(GameObject& panel, const Tab& tab, ShopPanel& shop, MenuManager& menu,
                      const ShopTuning& prices, const MenuSceneTuning& t) {
    const bool powerups = tab.type == Item::ButtonType::PowerupButton;
    // The container is centred between its two limits: an ordinary one stands at (250 - 480) / 2 =
    // -115, the power-ups at -240.
    const float top = powerups ? kPowerupGridTop : kGridTop;
    const float height = top - kGridBottom;
    const Vector2 size{1000.0f, height};
    GameObject* container =
        &UiBuilder::Rect(panel, tab.container, kCentre, {0.0f, (top + kGridBottom) / 2.0f}, size)
             ->gameObject();
    const bool carousel = Carousel(tab.type);
    // A carousel's window is 370 wide, reaching 185 to either side. The neighbouring card starts
    // at 390 - 145 = 245, so exactly one card shows while the carousel rests on it.
    const Vector2 viewSize = carousel ? Vector2{kCarouselCardWidth + 40.0f, height} : size;
    GameObject* viewport =
        &UiBuilder::Rect(*container, "Viewport", kCentre, {0.0f, 0.0f}, viewSize)->gameObject();
    viewport->AddComponent<engine::RectMask2D>();
    const int count = ShopInventory::ItemCount(tab.container);
    const int columns = 3;
    // Rounds up so that an unfinished last row still counts: 7 items give (7 + 2) / 3 = 3 rows, 6
    // give 2, and none give 0.
    const int rows = (count + columns - 1) / columns;
    // A grid's content is never shorter than its window: two rows need 640 and are raised to 730,
    // while three rows take 960 and scroll.
    const Vector2 contentSize =
        carousel ? Vector2{kCarouselCardWidth, height}
                 : Vector2{size.x, std::max(height, kCell * static_cast<float>(rows))};
    // A grid's content hangs from the window's top edge. Moving it down by half its height, 480
    // for a content of 960, brings the two top edges together, so the list opens at its first row.
    engine::RectTransform* content =
        carousel ? UiBuilder::Rect(*viewport, "Content", kCentre, {0.0f, 0.0f}, contentSize)
                 : UiBuilder::Rect(*viewport, "Content", {0.5f, 1.0f},
                                   {0.0f, -contentSize.y / 2.0f}, contentSize);
    if (tab.type == Item::ButtonType::None) {
        // "DailyBonusContainer" holds no items: the same seven days as the daily pop-up.
        BuildDailyRewardDays(content->gameObject(), DailyRewardType::Shop, t,
                             menu.audioManager.get());
        // This early return skips the common ending, so the container has to be hidden here as
        // well.
        container->SetActive(false);
        return container;
    }
    for (int id = 0; id < count; ++id) {
        const int price = prices.Price(tab.container, id);
        if (carousel) {
            // Cards stand at 0, 390, 780 and so on, which puts card 0 in the middle of the window
            // before any step is taken.
            ItemCard(content->gameObject(), tab, id,
                     {static_cast<float>(id) * (kCarouselCardWidth + 60.0f), 0.0f},
                     {kCarouselCardWidth - 40.0f, kCarouselCardHeight}, price, shop, menu, t);
        } else {
            // Columns fall at -320, 0 and 320, and rows are counted down from the content's top.
            // In a content of 960, card 4 has column 1 and row 1: x = 0 and y = 480 - 160 - 320 =
            // 0.
            const float x = (static_cast<float>(id % columns) - 1.0f) * kCell;
            const float y =
                contentSize.y / 2.0f - kCell / 2.0f - kCell * static_cast<float>(id / columns);
            ItemCard(content->gameObject(), tab, id, {x, y}, {kCard, kCard}, price, shop, menu, t);
        }
    }
    if (carousel) {
        auto* bar = container->AddComponent<SwipeScrollBar>();
        // Any carousel kind other than environments is taken as obstacles, so a further kind in
        // Carousel() needs its own case here.
        bar->scrollButtonType = tab.type == Item::ButtonType::EnvButton
                                    ? SwipeScrollBar::ScrollButtonType::Env
                                    : SwipeScrollBar::ScrollButtonType::Obstacle;
        // Runs for the left arrow first and then the right one. Both share the same bar, and
        // isRightButton alone gives the direction. Their inner edges at 305 stay clear of the
        // window's edge at 185.
        for (const bool right : {false, true}) {
            engine::Button* arrow =
                menukit::NeonButton(*container, right ? "RightArrow" : "LeftArrow",
                                    right ? ">" : "<", kCentre, {right ? 380.0f : -380.0f, 0.0f},
                                    {150.0f, 150.0f}, t.colors.highlight, t.headerSize, false);
            auto* swipe = arrow->gameObject().AddComponent<SwipeButton>();
            swipe->swipeScrollBar = bar;
            swipe->isRightButton = right;
            swipe->audioManager = menu.audioManager;
            arrow->onClick.AddOperation(swipe, "OnPress");
        }
    } else {
        // Only grids get a ScrollRect; a carousel moves through its SwipeScrollBar, and the two
        // would compete for the same content.
        auto* scroll = container->AddComponent<engine::ScrollRect>();
        scroll->content = content;
        scroll->viewport = &engine::RectTransform::Of(*viewport);
        scroll->horizontal = false;
        // Clamped stops the list dead at its ends, without running past them and springing back.
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    }
    // Containers overlap in the same band, so they start hidden and a tab click opens the one it
    // names.
    container->SetActive(false);
    return container;
}

// The shade is made first and covers the panel, so it catches taps meant for the shop behind it.
// The box lets taps through to the shade, and the caller's buttons are added afterwards, on top of
// both.
GameObject* PopUpBox(GameObject& panel, const std::string& name, const MenuSceneTuning& t) {
    GameObject* popup = menukit::Panel(panel, name);
    UiBuilder::Fill(*popup, "Shade")->gameObject().AddComponent<Image>()->color = t.colors.shade;
    UiBuilder::Panel(*popup, "Box", kCentre, {0.0f, 0.0f}, {820.0f, 560.0f},
                     {0.06f, 0.04f, 0.14f, 0.96f}, UiBuilder::RoundedSprite(820, 560, 40))
        ->raycastTarget = false;
    return popup;
}

// Builds the purchase question and the notice for too few coins. Their buttons call the shop and
// not the menu, since they act on the item the shop has in hand.
void PopUps(GameObject& panel, ShopPanel& shop, const MenuSceneTuning& t) {
    const Vector2 small{static_cast<float>(t.smallButton.width),
                        static_cast<float>(t.smallButton.height)};
    GameObject* unlock = PopUpBox(panel, "unlockPanel", t);
    shop.unlockPanel = unlock;
    Picture(*unlock, "CoinIcon", {-110.0f, 110.0f}, {90.0f, 90.0f}, kit::Art("Pucks/puck-0"),
            t.colors.coin);
    // The "0" only stands in until the shop writes the price; the shop keeps this text for that
    // purpose.
    shop.unlockPanelEarnedCoinAmountText = menukit::Label(
        *unlock, "Price", "0", {60.0f, 110.0f}, t.headerSize, t.colors.coin, {260.0f, 0.0f});
    menukit::NeonButton(*unlock, "BuyBtn", "Buy", kCentre, {-190.0f, -120.0f}, small, t.colors.win,
                        t.smallButton.textSize)
        ->onClick.AddOperation(&shop, "UnlockButton");
    menukit::NeonButton(*unlock, "CloseBuyBtn", "Close", kCentre, {190.0f, -120.0f}, small,
                        t.colors.button, t.smallButton.textSize)
        ->onClick.AddOperation(&shop, "DeactivateUnlockLevelPanel");

    GameObject* coins = PopUpBox(panel, "insufficientCoinPanel", t);
    shop.insufficientCoinPanel = coins;
    menukit::Label(*coins, "Message", "Not enough coins", {0.0f, 100.0f}, t.labelSize,
                   t.colors.alert)
        ->gameObject()
        .AddComponent<MenuPhrase>()
        ->phrase = "Not enough coins";
    menukit::NeonButton(*coins, "CloseCoinsBtn", "Close", kCentre, {0.0f, -120.0f}, small,
                        t.colors.button, t.smallButton.textSize)
        ->onClick.AddOperation(&shop, "CloseInsufficientCoinPanel");
}

// The power-up preview: a small table, the two paddles, a puck and the power-up's sign.
void Preview(GameObject& panel, ShopPanel& shop, const MenuSceneTuning& t) {
    // Stands at 125 with a height of 230, so it fills the band from 10 to 240 and stays above the
    // power-up grid, which begins at 0.
    GameObject* location =
        &UiBuilder::Rect(panel, "VideoLocation", kCentre, {0.0f, 125.0f}, {420.0f, 230.0f})
             ->gameObject();
    shop.VideoLocation = location;
    GameObject* player =
        &UiBuilder::Rect(*location, "Video Player", kCentre, {0.0f, 0.0f}, {420.0f, 230.0f})
             ->gameObject();
    player->AddComponent<engine::RectMask2D>();
    // Drawn at twice the size and shown at half, so the loop's numbers stay whole.
    GameObject* table = &Picture(*player, "Table", {0.0f, 0.0f}, {600.0f, 600.0f},
                                 kit::Art("Maps/mask-0"), {0.05f, 0.08f, 0.22f, 1.0f})
                             ->gameObject();
    // Scale and size belong together: 1050 by 575 at a scale of 0.4 covers the 420 by 230 of the
    // location. The pieces are placed in the larger units, and the mask trims the table's 600 to
    // the visible 575.
    player->transform().SetLocalScale({0.4f, 0.4f, 1.0f});
    engine::RectTransform::Of(*player).sizeDelta = {1050.0f, 575.0f};
    Picture(*table, "Opponent", {0.0f, 250.0f}, {110.0f, 110.0f}, kit::Art("Paddles/ai-0"));
    Picture(*table, "Sign", {0.0f, -20.0f}, {110.0f, 110.0f}, kit::Art("Powerups/powerup-5"));
    Picture(*table, "Paddle", {0.0f, -250.0f}, {110.0f, 110.0f}, kit::Art("Paddles/player-0"));
    Picture(*table, "Puck", {0.0f, -200.0f}, {70.0f, 70.0f}, kit::Art("Pucks/puck-0"));
    // Added once the pieces exist. It is handed no references, so the names of the table and its
    // children should stay as they are.
    player->AddComponent<VideoChange>();
    (void)t;
}

}  // namespace

// Reads as well as writes the menu: levelAchievementsParent and audioManager are copied from it
// during the build, so they must be set before this runs.
void BuildShopPanel(GameObject& canvas, MenuManager& menu, const MenuSceneTuning& t) {
    const menukit::DrawLater later;
    GameObject* panel = menukit::Panel(canvas, "shopPanel");
    menu.shopPanel = panel;
    // Free play chooses its items in the shop's containers, with the next button shown.
    menu.freeplayPanel = panel;
    menukit::Header(*panel, "Shop", t, t.colors.main);
    auto* shop = panel->AddComponent<ShopPanel>();
    shop->menuManager = &menu;
    shop->levelAchievementsParent = menu.levelAchievementsParent;

    GameObject* coins =
        &UiBuilder::Rect(*panel, "Coins", kCentre, {0.0f, 560.0f}, {400.0f, 80.0f})->gameObject();
    Picture(*coins, "CoinIcon", {-90.0f, 0.0f}, {64.0f, 64.0f}, kit::Art("Pucks/puck-0"),
            t.colors.coin);
    shop->earnedCoinAmountTxt = menukit::Label(*coins, "earnedCoinAmountTxt", "0", {60.0f, 0.0f},
                                               t.labelSize, t.colors.coin, {220.0f, 80.0f});

    GameObject* tabs =
        &UiBuilder::Rect(*panel, "MainTabs", kCentre, {0.0f, 400.0f}, {1040.0f, 230.0f})
             ->gameObject();
    // Loaded once and shared by the containers, so that their prices come from the same tuning.
    const ShopTuning prices = ShopTuning::Load();
    int i = 0;
    for (const Tab& tab : kTabs) {
        // The upper row holds tabs 0 to 3 at -375, -125, 125 and 375; the lower holds the
        // remaining three at -250, 0 and 250. Tab 5 lands at (0, -60). A spacing of 250 with a
        // width of 230 leaves 20 between tabs.
        const float x = i < 4 ? -375.0f + 250.0f * static_cast<float>(i)
                              : -250.0f + 250.0f * static_cast<float>(i - 4);
        const float y = i < 4 ? 60.0f : -60.0f;
        engine::Button* button = menukit::NeonButton(*tabs, tab.button, tab.phrase, kCentre, {x, y},
                                                     {230.0f, 90.0f}, t.colors.button, 34);
        // The second child carries the tab's glow: the open tab's shines magenta.
        engine::Image* glow =
            UiBuilder::Panel(button->gameObject(), "Glow", kCentre, {0.0f, -38.0f}, {170.0f, 8.0f},
                             {0.0f, 0.0f, 1.0f, 1.0f}, UiBuilder::RoundedSprite(170, 8, 4));
        glow->raycastTarget = false;
        glow->gameObject().transform().SetSiblingIndex(1);
        glow->gameObject().AddComponent<engine::SpriteGlow>()->glowColor = {0.0f, 0.0f, 1.0f, 1.0f};
        // Sends the container's name, which must match the object made by Container(); the colour
        // operation after it sends the button's own name instead.
        button->onClick.AddOperation(shop, "SetButtonClickPanelActivation",
                                     std::string(tab.container));
        button->onClick.AddOperation(shop, "SetButtonColor", std::string(tab.button));
        // Button and container are added in the same pass, so equal positions in the two lists
        // belong to the same tab.
        shop->buttons.emplace_back(&button->gameObject());
        shop->panels.emplace_back(Container(*panel, tab, *shop, menu, prices, t));
        ++i;
    }
    Preview(*panel, *shop, t);

    engine::Button* back = menukit::BackButton(*panel, t, menu);
    // Back normally has the foot to itself. Only its x changes here, which makes room for Next at
    // 260 on the other side.
    engine::RectTransform::Of(back->gameObject()).anchoredPosition.x = -260.0f;
    engine::Button* next = menukit::NeonButton(
        *panel, "NextBtn", "Next", {0.5f, 0.0f}, {260.0f, 260.0f},
        {static_cast<float>(t.smallButton.width), static_cast<float>(t.smallButton.height)},
        t.colors.nextButton, t.smallButton.textSize);
    // Leads on to the panel that BuildPlayerPanel makes, named by the same string.
    next->onClick.AddOperation(&menu, "OnShopNextButton", std::string("playerVLG"));
    menu.nextButton = &next->gameObject();
    // Shown only by the ways in that lead on to a match (free play, the level store).
    next->gameObject().SetActive(false);
    // Last, so that the pop-ups cover the tabs, the open container and the foot buttons.
    PopUps(*panel, *shop, t);
}

}  // namespace game
