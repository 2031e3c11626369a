/*
 * Builds the daily reward slots for two places, the pop-up panel and the shop's tab.
 * BuildDailyRewardDays loads the tuning, lays the slots out with BuildSlot as two rows of three
 * and a wide last one, and then adds the DailyRewardsManager that runs them.
 * BuildDailyRewardsPanel wraps this for the pop-up and connects the claim buttons to a coin
 * counter. The slots start in a neutral state, with the claim button and a hidden check mark in
 * the same place.
 */
#include "game/scenes/MenuSceneDaily.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/art/MenuArt.h"
#include "game/match/AudioManager.h"
#include "game/progression/DailyRewardButton.h"
#include "game/progression/DailyRewards.h"
#include "game/scenes/MenuSceneKit.h"
#include "game/scenes/SceneKit.h"
#include "game/screens/MenuManager.h"
#include "game/screens/MenuPhrase.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::UiBuilder;
using engine::Vector2;
using menukit::kCentre;
using menukit::Picture;

namespace {

constexpr const char* kCheck = "\xE2\x9C\x93";  // U+2713

// One day: its frame shows the state; the day, its coins, and "Claim" or a check mark inside.
GameObject& BuildSlot(GameObject& days, int day, Vector2 at, Vector2 size, int coins,
                      const MenuSceneTuning& t, AudioManager* audio) {
    // The frame and claim pictures have a glow border, so they are drawn larger than their faces
    // by this much on each side.
    const float halo = static_cast<float>(MenuArt::kButtonHalo);
    GameObject& slot =
        UiBuilder::Rect(days, "Day " + std::to_string(day + 1), kCentre, at, size)->gameObject();
    menukit::SetPicture(
        *Picture(slot, "Border", {0.0f, 0.0f}, {size.x + 2.0f * halo, size.y + 2.0f * halo},
                 DailyRewardsManager::kNotDue, nullptr),
        MenuArt::ButtonPath(static_cast<int>(size.x), static_cast<int>(size.y)));
    // Width has to be more than twice the height: a slot of 640 x 200 is wide, one of 200 x 260 is
    // not. At 640 the day goes to x -217.6 and the claim to 204.8, while a narrow slot stacks
    // them.
    const bool wide = size.x > 2.0f * size.y;
    // A wide slot reads left to right: the day, then the coins, then the claim.
    const Vector2 dayAt = wide ? Vector2{-size.x * 0.34f, 0.0f} : Vector2{0.0f, size.y * 0.28f};
    engine::Text* caption =
        menukit::Label(slot, "DayCaption", "Day", {dayAt.x, dayAt.y + 42.0f}, t.labelSize - 10,
                       t.colors.main, {size.x * (wide ? 0.3f : 0.9f), 0.0f});
    caption->gameObject().AddComponent<MenuPhrase>()->phrase = "Day";
    menukit::Label(slot, "DayNumber", std::to_string(day + 1), {dayAt.x, dayAt.y - 26.0f},
                   t.headerSize - 8, Color::white(), {160.0f, 0.0f});

    GameObject& content =
        UiBuilder::Rect(slot, "Content", kCentre, wide ? Vector2{0.0f, 0.0f} : Vector2{0.0f, 0.0f},
                        {size.x, 90.0f})
            ->gameObject();
    GameObject& resource =
        UiBuilder::Rect(content, "Resource", kCentre, {0.0f, 0.0f}, {size.x, 90.0f})->gameObject();
    // The icon covers x from -91 to -33 and the amount's box starts at -35, aligned left, so the
    // number follows the coin however many digits it has.
    Picture(resource, "CoinIcon", {-62.0f, 0.0f}, {58.0f, 58.0f}, t.colors.coin,
            kit::Art("Pucks/puck-0"));
    engine::Text* amount =
        menukit::Label(resource, "CoinText", std::to_string(coins), {30.0f, 0.0f}, t.labelSize,
                       t.colors.coin, {130.0f, 0.0f});
    amount->alignment = engine::TextAnchor::MiddleLeft;

    const Vector2 claimAt = wide ? Vector2{size.x * 0.32f, 0.0f} : Vector2{0.0f, -size.y * 0.3f};
    // In a narrow slot the button leaves 20 free on each side; in a wide one it takes 30 percent
    // of the width.
    const Vector2 claimSize{wide ? size.x * 0.3f : size.x - 40.0f, 96.0f};
    engine::Image* face = UiBuilder::Panel(slot, "Claim", kCentre, claimAt,
                                           {claimSize.x + 2.0f * halo, claimSize.y + 2.0f * halo},
                                           t.colors.highlight, nullptr);
    menukit::SetPicture(
        *face, MenuArt::ButtonPath(static_cast<int>(claimSize.x), static_cast<int>(claimSize.y)));
    auto* claim = face->gameObject().AddComponent<DailyRewardButton>();
    claim->targetGraphic = face;
    // The button carries its own amount and handles its own click, so the amount shown and the
    // amount claimed come from the same value.
    claim->bonusCoinAmount = coins;
    claim->audioManager = audio;
    claim->onClick.AddOperation(claim, "OnClaim");
    engine::Text* label =
        menukit::Label(face->gameObject(), "Label", "Claim", {0.0f, 0.0f}, t.smallButton.textSize,
                       Color::white(), {claimSize.x - 20.0f, claimSize.y});
    label->resizeTextForBestFit = true;
    label->resizeTextMaxSize = t.smallButton.textSize;
    label->resizeTextMinSize = t.smallButton.textSize / 2;
    label->gameObject().AddComponent<MenuPhrase>()->phrase = "Claim";

    // Takes the claim button's place, so the two are not meant to show together. It starts off.
    engine::Text* check = menukit::Label(slot, "Checkmark", kCheck, claimAt, t.headerSize,
                                         DailyRewardsManager::kClaimed, {claimSize.x, 120.0f});
    check->gameObject().SetActive(false);
    return slot;
}

}  // namespace

// Returns usable amounts even when the file is missing or wrong: as many as there are days, and
// none below zero.
DailyTuning DailyTuning::Load() {
    DailyTuning tuning;
    const auto text = engine::Resources::LoadText("menu/daily.json");
    if (!text || !engine::JsonUtility::FromJsonOverwrite(*text, tuning)) {
        engine::Log::Error("daily tuning unreadable; the built-in amounts show instead");
        // Starts afresh, so nothing that a failed read may have written is kept.
        tuning = DailyTuning{};
    }
    // The amounts are looked up by day later, and a short list would be read past its end. Sizes
    // from the file are kept; just the amounts go back to the built-in ones.
    if (tuning.amounts.size() != static_cast<size_t>(DailyRewards::kDays)) {
        engine::Log::Warning("daily tuning: ", tuning.amounts.size(), " amounts, not ",
                             DailyRewards::kDays, "; the built-in amounts show instead");
        tuning.amounts = DailyTuning{}.amounts;
    }
    for (int& coins : tuning.amounts) {
        if (coins < 0) coins = 0;
    }
    return tuning;
}

DailyRewardsManager* BuildDailyRewardDays(GameObject& parent, DailyRewardType type,
                                          const MenuSceneTuning& t, AudioManager* audio) {
    const DailyTuning daily = DailyTuning::Load();
    const float w = static_cast<float>(daily.slot.width);
    const float h = static_cast<float>(daily.slot.height);
    const float gap = static_cast<float>(daily.slot.gap);
    const float weekH = static_cast<float>(daily.weekSlotHeight);
    // The height of two normal rows, the last row and the two gaps between them.
    const float total = 2.0f * h + weekH + 2.0f * gap;
    GameObject* days = &parent;
    if (type == DailyRewardType::Popup) {
        // The pop-up grows from "Container"; its first child is the window, whose first child
        // holds the days.
        GameObject& container =
            UiBuilder::Rect(parent, "Container", kCentre, {0.0f, 60.0f}, {0.0f, 0.0f})
                ->gameObject();
        // Room above the days for the headline, which sits 250 below the window's top.
        const Vector2 windowSize{3.0f * w + 2.0f * gap + 80.0f, total + 520.0f};
        GameObject& window =
            UiBuilder::Rect(container, "Window", kCentre, {0.0f, 0.0f}, windowSize)->gameObject();
        // Has to be made before the header, which would otherwise become the window's first child.
        days =
            &UiBuilder::Rect(window, "Days", kCentre, {0.0f, -130.0f}, {0.0f, 0.0f})->gameObject();
        menukit::Header(window, "Daily Rewards", t, t.colors.coin);
    }
    // The shop's tab may be smaller than the days: they shrink to fit it, the pop-up's never.
    float fit = 1.0f;
    const Vector2 room = engine::RectTransform::Of(parent).sizeDelta;
    // A tab without a set size would give a scale of zero, so it is skipped. Slots 200 wide with
    // gaps of 20 need 640; a room 480 wide gives 0.75, and the 1 in the list prevents enlarging.
    if (type == DailyRewardType::Shop && room.x > 0.0f && room.y > 0.0f)
        fit = std::min({1.0f, room.x / (3.0f * w + 2.0f * gap), room.y / total});
    // The centre of the top row. With h 200, gap 20 and a last row of 150 the total is 590, and
    // the rows come to 195, -25 and -220, ending at -295, exactly half the total.
    float y = total / 2.0f - h / 2.0f;
    for (int d = 0; d < DailyRewards::kDays; ++d) {
        const bool week = d == DailyRewards::kDays - 1;
        if (d == 3) y -= h + gap;
        if (week) y -= h / 2.0f + gap + weekH / 2.0f;
        const Vector2 at{week ? 0.0f : (static_cast<float>(d % 3) - 1.0f) * (w + gap), y};
        const Vector2 size{week ? 3.0f * w + 2.0f * gap : w, week ? weekH : h};
        // Positions shrink here and the slot itself by its scale below, so gaps, pictures and
        // texts all keep their proportions.
        GameObject& slot = BuildSlot(*days, d, {at.x * fit, at.y * fit}, size,
                                     daily.amounts[static_cast<size_t>(d)], t, audio);
        slot.transform().SetLocalScale({fit, fit, 1.0f});
    }
    // The manager reads its type when it wakes, which an active parent would do at once.
    const bool active = parent.activeSelf();
    parent.SetActive(false);
    auto* manager = parent.AddComponent<DailyRewardsManager>();
    manager->dailyRewardType = type;
    manager->dayButtonParentObj = days;
    // Puts back the earlier state instead of switching the parent on, so a hidden tab stays
    // hidden. The manager has its type and its days by now.
    parent.SetActive(active);
    return manager;
}

void BuildDailyRewardsPanel(GameObject& canvas, MenuManager& menu, const MenuSceneTuning& t) {
    const menukit::DrawLater later;
    GameObject* panel = menukit::Panel(canvas, "DailyRewardsPanel");
    menu.DailyRewardsPanel = panel;
    UiBuilder::Fill(*panel, "Shade")->gameObject().AddComponent<engine::Image>()->color =
        t.colors.shade;
    DailyRewardsManager* manager =
        BuildDailyRewardDays(*panel, DailyRewardType::Popup, t, menu.audioManager.get());
    // The balance in the corner, as on the main panel, grows with each claim.
    engine::Text* balance = menukit::CoinCounter(*panel, t);
    // The counter is made after the slots, so the buttons get it in a second pass, inactive ones
    // included.
    if (GameObject* days = manager->dayButtonParentObj.get()) {
        for (DailyRewardButton* b : days->GetComponentsInChildren<DailyRewardButton>(true))
            b->earnedCoinAmountText = balance;
    }
    menukit::BackButton(*panel, t, menu);
}

}  // namespace game
