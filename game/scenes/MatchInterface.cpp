#include "game/scenes/MatchInterface.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureFactory.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuilder.h"
#include "game/progression/StageButton.h"
#include "game/screens/UiManager.h"

namespace game {
namespace {

using engine::Color;
using engine::UiBuilder;
using engine::Vector2;

constexpr Color kCyan{0.15f, 0.95f, 1.0f, 1.0f};
constexpr Color kMagenta{1.0f, 0.2f, 0.85f, 1.0f};
constexpr Color kAmber{1.0f, 0.75f, 0.2f, 1.0f};
constexpr Color kRed{1.0f, 0.3f, 0.35f, 1.0f};
constexpr Color kLime{0.5f, 1.0f, 0.35f, 1.0f};
constexpr Color kShade{0.02f, 0.01f, 0.08f, 0.86f};

const Vector2 kCentre{0.5f, 0.5f};
const Vector2 kTop{0.5f, 1.0f};

engine::Button* Wire(engine::Button* button, engine::Component* target, const char* operation) {
    button->onClick.AddOperation(target, operation);
    return button;
}

engine::ObjectRef Caption(engine::GameObject& panel, const char* name, const char* text,
                          Color color, float y) {
    engine::Text* label = UiBuilder::Label(panel, name, text, kCentre, {0.0f, y}, 110, color);
    return &label->gameObject();
}

// Pops in with an overshoot, holds long enough to be read, shrinks away and hides itself.
engine::AnimationClip CoinPopupAnim() {
    constexpr float kLength = 2.8f;
    constexpr float kIn = 0.35f;
    constexpr float kOut = 0.4f;
    return engine::AnimationClip{kLength, false, [](engine::GameObject& panel, float t) {
                                     const float s = t * kLength;
                                     float scale = 1.0f;
                                     if (s < kIn) {
                                         scale = engine::Evaluate(engine::Ease::OutBack, s / kIn);
                                     } else if (s > kLength - kOut) {
                                         scale = std::max(0.0f, (kLength - s) / kOut);
                                     }
                                     panel.transform().SetLocalScale({scale, scale, 1.0f});
                                     if (t >= 1.0f) panel.SetActive(false);
                                 }};
}

}  // namespace

MatchInterface BuildMatchInterface(UiManager& ui) {
    MatchInterface out;

    // The overlay over the table: caption, scores, clock, countdown, pause.
    engine::GameObject* game = UiBuilder::Canvas("CanvasGame", {1080.0f, 2340.0f}, 1);
    out.canvasGame = game;
    ui.CanvasGame = game;
    ui.CurrentLevelNumber =
        UiBuilder::Label(*game, "CurrentLevelNumber", "", kTop, {0.0f, -70.0f}, 54, kCyan);
    ui.CurrentLevelNumber->gameObject().SetActive(false);
    out.aiScore =
        UiBuilder::Label(*game, "AiScoreTxt", "0", {1.0f, 0.5f}, {-80.0f, 170.0f}, 110, kCyan);
    out.playerScore =
        UiBuilder::Label(*game, "PlayerScoreTxt", "0", {1.0f, 0.5f}, {-80.0f, -170.0f}, 110, kRed);
    // The score keeper puts the scores' right edge just inside the right wall and the clock's
    // left edge just inside the left one, so each grows into the table, never over a bar.
    for (engine::Text* score : {out.aiScore.get(), out.playerScore.get()}) {
        engine::RectTransform& rect = engine::RectTransform::Of(score->gameObject());
        rect.sizeDelta = {160.0f, 140.0f};
        rect.pivot = {1.0f, 0.5f};
        score->alignment = engine::TextAnchor::MiddleRight;
    }
    // The score limit faces the pause button across the top, clear of every table's goal.
    out.maxScore = UiBuilder::Label(*game, "MaxScoreText", "FIRST TO ", {0.0f, 1.0f},
                                    {50.0f, -80.0f}, 34, kAmber);
    engine::RectTransform& limitRect = engine::RectTransform::Of(out.maxScore->gameObject());
    limitRect.sizeDelta = {300.0f, 60.0f};
    limitRect.pivot = {0.0f, 0.5f};
    out.maxScore->alignment = engine::TextAnchor::MiddleLeft;
    out.clock = UiBuilder::Label(*game, "TimerTxt", "", {0.0f, 0.5f}, {90.0f, 0.0f}, 48, kAmber);
    engine::RectTransform& clockRect = engine::RectTransform::Of(out.clock->gameObject());
    clockRect.sizeDelta = {180.0f, 80.0f};
    clockRect.pivot = {0.0f, 0.5f};
    out.clock->alignment = engine::TextAnchor::MiddleLeft;

    engine::Button* pause =
        UiBuilder::Button(*game, "PauseButton", "II", {1.0f, 1.0f}, {-90.0f, -80.0f},
                          {110.0f, 110.0f}, {0.15f, 0.95f, 1.0f, 0.35f});
    Wire(pause, &ui, "OnPause");
    ui.pauseButton = pause;
    out.pauseButton = &pause->gameObject();
    engine::Text* duration = UiBuilder::Label(*game, "PowerupEffectDuration", "", {1.0f, 1.0f},
                                              {-90.0f, -190.0f}, 40, kLime);
    out.powerupDuration = &duration->gameObject();

    engine::Image* countPanel = UiBuilder::Panel(*game, "CountDownPanel", kCentre, {0.0f, 0.0f},
                                                 {1080.0f, 520.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
    countPanel->raycastTarget = false;
    out.headline = UiBuilder::Label(countPanel->gameObject(), "TournamentModeDisplay", "GET READY",
                                    kCentre, {0.0f, 330.0f}, 72, kMagenta);
    // The count-down grows to five times this size on every number.
    out.countDown = UiBuilder::Label(countPanel->gameObject(), "CountDown", "", kCentre,
                                     {0.0f, -30.0f}, 64, kCyan);
    countPanel->gameObject().SetActive(false);

    // The loading panel covers everything while the arena's lookup grid fills.
    engine::Image* loading = UiBuilder::Panel(*game, "LoadingPanel", kCentre, {0.0f, 0.0f},
                                              {0.0f, 0.0f}, {0.02f, 0.01f, 0.07f, 1.0f});
    engine::RectTransform::Of(loading->gameObject()).Stretch();
    UiBuilder::Label(loading->gameObject(), "LoadingText", "LOADING", kCentre, {0.0f, 80.0f}, 64,
                     kCyan);
    UiBuilder::Panel(loading->gameObject(), "FillTrack", kCentre, {0.0f, -40.0f}, {640.0f, 28.0f},
                     {0.15f, 0.95f, 1.0f, 0.25f}, UiBuilder::RoundedSprite(640, 28, 14));
    engine::Image* fill =
        UiBuilder::Panel(loading->gameObject(), "Fill", kCentre, {0.0f, -40.0f}, {640.0f, 28.0f},
                         kCyan, UiBuilder::RoundedSprite(640, 28, 14));
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    out.loadingPanel = &loading->gameObject();
    out.loadingFill = fill;

    // The pause panel.
    engine::GameObject* pausePanel = UiBuilder::Canvas("CanvasPause", {1080.0f, 2340.0f}, 2);
    engine::RectTransform* shade = UiBuilder::Fill(*pausePanel, "Shade");
    shade->gameObject().AddComponent<engine::Image>()->color = kShade;
    UiBuilder::Label(*pausePanel, "Title", "PAUSED", kCentre, {0.0f, 560.0f}, 110, kCyan);
    Wire(UiBuilder::Button(*pausePanel, "ResumeBtn", "RESUME", kCentre, {0.0f, 330.0f},
                           {560.0f, 140.0f}, kMagenta),
         &ui, "OnResume");
    Wire(UiBuilder::Button(*pausePanel, "LevelsBtn", "LEVELS", kCentre, {0.0f, 160.0f},
                           {560.0f, 140.0f}, {0.3f, 0.35f, 1.0f, 1.0f}),
         &ui, "ShowLevels");
    Wire(UiBuilder::Button(*pausePanel, "MenuBtn", "MENU", kCentre, {0.0f, -10.0f},
                           {560.0f, 140.0f}, {0.3f, 0.35f, 1.0f, 1.0f}),
         &ui, "ShowMenu");
    UiBuilder::Label(*pausePanel, "MusicLabel", "MUSIC", kCentre, {0.0f, -190.0f}, 40, kCyan);
    ui.musicSlider = UiBuilder::Slider(*pausePanel, "MusicSlider", kCentre, {0.0f, -250.0f},
                                       {560.0f, 36.0f}, kCyan, 0.5f);
    ui.musicSlider->onValueChanged.AddOperation(&ui, "SetMusic");
    UiBuilder::Label(*pausePanel, "SoundLabel", "SOUND", kCentre, {0.0f, -340.0f}, 40, kCyan);
    ui.soundSlider = UiBuilder::Slider(*pausePanel, "SoundSlider", kCentre, {0.0f, -400.0f},
                                       {560.0f, 36.0f}, kCyan, 1.0f);
    ui.soundSlider->onValueChanged.AddOperation(&ui, "SetSound");
    ui.vibrationButton =
        Wire(UiBuilder::Button(*pausePanel, "VibrationBtn", "", kCentre, {0.0f, -560.0f},
                               {200.0f, 120.0f}, {0.3f, 0.35f, 1.0f, 1.0f}),
             &ui, "SetVibration");
    // Its label is one icon character, drawn larger than a word.
    if (engine::Transform* icon = ui.vibrationButton->gameObject().transform().Find("Label")) {
        if (auto* text = icon->gameObject().GetComponent<engine::Text>()) text->fontSize = 84;
    }
    pausePanel->SetActive(false);
    ui.CanvasPause = pausePanel;

    // The result panel.
    engine::GameObject* result = UiBuilder::Canvas("CanvasRestart", {1080.0f, 2340.0f}, 3);
    engine::RectTransform* resultShade = UiBuilder::Fill(*result, "Shade");
    resultShade->gameObject().AddComponent<engine::Image>()->color = kShade;
    ui.WinTxt = Caption(*result, "WinTxt", "YOU WIN!", kLime, 520.0f);
    ui.DrawTxt = Caption(*result, "DrawTxt", "DRAW", kAmber, 520.0f);
    ui.LoseTxt = Caption(*result, "LoseTxt", "YOU LOSE", kRed, 520.0f);
    ui.Player1WinTxt = Caption(*result, "Player1WinTxt", "PLAYER 1 WINS", kRed, 520.0f);
    ui.Player2WinTxt = Caption(*result, "Player2WinTxt", "PLAYER 2 WINS", kCyan, 520.0f);
    ui.CupLoseTxt = &UiBuilder::Label(*result, "CupLoseTxt", "OUT OF THE CUP", kCentre,
                                      {0.0f, 400.0f}, 56, kRed)
                         ->gameObject();
    ui.WatchVideoTxt = &UiBuilder::Label(*result, "WatchVideoTxt", "WATCH A VIDEO TO PLAY AGAIN",
                                         kCentre, {0.0f, 400.0f}, 40, kAmber)
                            ->gameObject();
    for (const engine::ObjectRef& caption : {ui.WinTxt, ui.DrawTxt, ui.LoseTxt, ui.Player1WinTxt,
                                             ui.Player2WinTxt, ui.CupLoseTxt, ui.WatchVideoTxt}) {
        caption->SetActive(false);
    }
    ui.finalScoreTxt = UiBuilder::Label(*result, "FinalScore", "", kCentre, {0.0f, 660.0f}, 84,
                                        {0.92f, 0.95f, 1.0f, 1.0f});
    engine::Image* coin = UiBuilder::Panel(
        *result, "BonusCoin", kCentre, {-120.0f, 260.0f}, {90.0f, 90.0f}, kAmber,
        engine::Sprite::Create(engine::TextureFactory::Circle(128), 100.0f, "coin"));
    ui.bonuscoinimage = coin;
    ui.coinAmountAfterLevelWin =
        UiBuilder::Label(*result, "CoinAmount", "0", kCentre, {40.0f, 260.0f}, 64, kAmber);
    ui.RestartBtn = Wire(UiBuilder::Button(*result, "RestartBtn", "RESTART", kCentre, {0.0f, 60.0f},
                                           {560.0f, 140.0f}, kMagenta),
                         &ui, "RestartGame");
    engine::Button* next =
        UiBuilder::Button(*result, "LevelNextBtn", "NEXT LEVEL", kCentre, {0.0f, -110.0f},
                          {560.0f, 140.0f}, {0.2f, 0.8f, 0.45f, 1.0f});
    StageButton* stage = next->gameObject().AddComponent<StageButton>();
    next->onClick.AddOperation(stage, "OnTap");
    ui.LevelNextBtn = stage;
    next->gameObject().SetActive(false);
    ui.NextBtn = UiBuilder::Button(*result, "NextBtn", "NEXT", kCentre, {0.0f, -110.0f},
                                   {560.0f, 140.0f}, {0.2f, 0.8f, 0.45f, 1.0f});
    ui.NextBtn->gameObject().SetActive(false);
    ui.MenuBtn = Wire(UiBuilder::Button(*result, "MenuBtn", "MENU", kCentre, {0.0f, -280.0f},
                                        {560.0f, 140.0f}, {0.3f, 0.35f, 1.0f, 1.0f}),
                      &ui, "ShowMenu");
    ui.rewardedAdButton =
        UiBuilder::Button(*result, "RewardedAdButton", "2x COINS", kCentre, {0.0f, -450.0f},
                          {400.0f, 110.0f}, {1.0f, 0.75f, 0.2f, 0.8f}, engine::Color::black(), 40);
    ui.rewardedAdButton->gameObject().SetActive(false);

    engine::Image* popup =
        UiBuilder::Panel(*result, "CoinPopupPanel", kCentre, {0.0f, 0.0f}, {760.0f, 520.0f},
                         {0.1f, 0.05f, 0.2f, 0.95f}, UiBuilder::RoundedSprite(760, 520, 60));
    engine::RectTransform* holder =
        UiBuilder::Rect(popup->gameObject(), "Holder", kCentre, {0.0f, 0.0f}, {700.0f, 460.0f});
    engine::RectTransform* inner =
        UiBuilder::Rect(holder->gameObject(), "Inner", kCentre, {0.0f, 0.0f}, {700.0f, 460.0f});
    engine::Text* amount = UiBuilder::Label(inner->gameObject(), "CoinAmount", "6000", kCentre,
                                            {0.0f, 0.0f}, 120, kAmber);
    // A passing announcement: taps go through it to the buttons beneath.
    popup->raycastTarget = false;
    amount->raycastTarget = false;
    auto* popupAnim = popup->gameObject().AddComponent<engine::Animator>();
    popupAnim->useUnscaledTime = true;
    popupAnim->AddState("CoinPopupAnim", CoinPopupAnim());
    popup->gameObject().SetActive(false);
    ui.coinPopupPanel = &popup->gameObject();
    result->SetActive(false);
    ui.CanvasRestart = result;

    // Shown by the advertisement provider while a video loads, or when none could be had.
    engine::GameObject* adLoading = UiBuilder::Canvas("AdLoadingPanel", {1080.0f, 2340.0f}, 5);
    UiBuilder::Fill(*adLoading, "Shade")->gameObject().AddComponent<engine::Image>()->color =
        kShade;
    engine::Image* spinner = UiBuilder::Panel(
        *adLoading, "LoadingHalfCircle", kCentre, {0.0f, 0.0f}, {220.0f, 220.0f}, kCyan,
        engine::Sprite::Create(engine::TextureFactory::Ring(220, 22), 100.0f, "spinner"));
    spinner->type = engine::Image::Type::Filled;
    spinner->fillMethod = engine::Image::FillMethod::Radial360;
    spinner->fillAmount = 0.5f;
    auto* spin = spinner->gameObject().AddComponent<engine::Animator>();
    spin->AddState("Spin", engine::AnimationClip{
                               1.0f, true, [](engine::GameObject& o, float t) {
                                   o.transform().SetLocalEulerAngles({0.0f, 0.0f, -360.0f * t});
                               }});
    spin->defaultState = "Spin";
    spin->useUnscaledTime = true;
    UiBuilder::Label(*adLoading, "ErrorObj", "NO VIDEO RIGHT NOW", kCentre, {0.0f, 80.0f}, 60, kRed)
        ->gameObject()
        .SetActive(false);
    engine::Button* back = UiBuilder::Button(*adLoading, "Back", "BACK", kCentre, {0.0f, -140.0f},
                                             {400.0f, 130.0f}, {0.3f, 0.35f, 1.0f, 1.0f});
    back->onClick.AddOperation(&ui, "onSetLoadingPanel", false);
    back->gameObject().SetActive(false);
    adLoading->SetActive(false);
    ui.adLoadingPanel = adLoading;

    engine::GameObject* cup = UiBuilder::Canvas("CanvasCup", {1080.0f, 2340.0f}, 4);
    UiBuilder::Label(*cup, "CupWon", "CUP WON!", kCentre, {0.0f, 300.0f}, 120, kAmber);
    cup->SetActive(false);
    out.canvasCup = cup;
    return out;
}

}  // namespace game
