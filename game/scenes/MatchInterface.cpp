/*
 * Builds the match scene's screens in code and gives out references to their parts, some through
 * the passed UiManager and others through the returned MatchInterface. The helpers build on one
 * another: FitToRect bounds a text, Phrase adds its translation, PhraseLabel and Caption create
 * texts through Phrase, and Wire binds a click to a named operation. The pause, result,
 * advertisement and cup canvases are switched off once filled, while the game canvas stays on.
 * GameValues.PowerUp must be set before the build, because it decides which banner is made.
 */
#include "game/scenes/MatchInterface.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureFactory.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuilder.h"
#include "game/powerups/PowerUpManager.h"
#include "game/progression/StageButton.h"
#include "game/scenes/MatchTuning.h"
#include "game/scenes/SceneKit.h"
#include "game/screens/DynamicTranslation.h"
#include "game/screens/MenuPhrase.h"
#include "game/screens/UiManager.h"
#include "game/state/GameValues.h"
#include "game/state/PhraseText.h"

namespace game {
namespace {

using engine::Color;
using engine::UiBuilder;
using engine::Vector2;

const Vector2 kCentre{0.5f, 0.5f};
// An anchor is a fraction of the parent, and offsets count from it with y upwards: {0, -70} at
// this anchor lies 70 below the middle of the top edge.
const Vector2 kTop{0.5f, 1.0f};

// Returns the button it was given, so the call can wrap a builder call and its result can still be
// stored. The operation is passed as a name, which must match one the target defines.
engine::Button* Wire(engine::Button* button, engine::Component* target, const char* operation) {
    button->onClick.AddOperation(target, operation);
    return button;
}

Color Translucent(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

// A long translation shrinks to its rectangle instead of spilling over the screen's edge.
engine::Text* FitToRect(engine::Text* text, float width, float height) {
    // The current font size becomes the upper limit and a third of it the lower one, so size 54
    // may shrink to 18. The font size must therefore be final before this call.
    engine::RectTransform::Of(text->gameObject()).sizeDelta = {width, height};
    text->resizeTextForBestFit = true;
    text->resizeTextMaxSize = text->fontSize;
    text->resizeTextMinSize = text->fontSize / 3;
    return text;
}

// A caption fixed in the scene: its text is the phrase, shown in the current language and
// again whenever the language changes.
engine::Text* Phrase(engine::Text* text, float width = 1000.0f) {
    // The box is 1.6 times the font size high: size 40 gives 64.
    FitToRect(text, width, static_cast<float>(text->fontSize) * 1.6f);
    // The label must have been created with the phrase itself. It is copied before Show, which may
    // replace the text by a translation, because MenuPhrase needs the original for later changes
    // of language.
    const std::string phrase = text->text;
    // Right from the start, even on a panel that is not shown yet.
    PhraseText::Show(text, phrase);
    text->gameObject().AddComponent<MenuPhrase>()->phrase = phrase;
    return text;
}

engine::Text* ButtonLabel(engine::Button* button) {
    engine::Transform* label = button->transform().Find("Label");
    // Null when the button has no child named "Label" or that child has no text; callers that
    // dereference the result rely on the builder having made one.
    return label != nullptr ? label->gameObject().GetComponent<engine::Text>() : nullptr;
}

// A button whose label is a fixed phrase, fitted inside its face.
engine::Button* Phrase(engine::Button* button) {
    if (engine::Text* label = ButtonLabel(button)) {
        // The label keeps 20 units free on each side: a button 560 wide leaves 520 for the words.
        Phrase(label, engine::RectTransform::Of(button->gameObject()).sizeDelta.x - 40.0f);
    }
    return button;
}

engine::Text* PhraseLabel(engine::GameObject& parent, const char* name, const char* text,
                          Vector2 position, int size, Color color) {
    return Phrase(UiBuilder::Label(parent, name, text, kCentre, position, size, color));
}

engine::ObjectRef Caption(engine::GameObject& panel, const char* name, const char* text,
                          Color color, int size) {
    // Captions made here share one place, 520 above the centre, so they overlap if two are shown
    // together. BuildMatchInterface hides them after creating them.
    return &PhraseLabel(panel, name, text, {0.0f, 520.0f}, size, color)->gameObject();
}

// Pops in with an overshoot, holds long enough to be read, shrinks away and hides itself.
engine::AnimationClip PopUpAnim(const MatchTuning::Screens::CoinPopup& timing) {
    // The times are copied into locals and captured by value, because the clip outlives the timing
    // object passed in by reference.
    const float length = timing.seconds;
    const float in = timing.growSeconds;
    const float out = timing.shrinkSeconds;
    return engine::AnimationClip{length, false,
                                 [length, in, out](engine::GameObject& panel, float t) {
                                     // t is the fraction of the clip that has passed, and s the
                                     // same in seconds. With 2.2 s in all, 0.35 s in and 0.3 s
                                     // out, the panel grows until 0.35, stays at full size until
                                     // 1.9 and then shrinks.
                                     const float s = t * length;
                                     float scale = 1.0f;
                                     // A grow time of 0 never enters this branch, so there is no
                                     // division by zero. If the two phases overlap, growing wins.
                                     if (s < in) {
                                         scale = engine::Evaluate(engine::Ease::OutBack, s / in);
                                     } else if (s > length - out) {
                                         // The scale falls in a straight line: at s = 2.05 of 2.2
                                         // with 0.3 s out it is 0.15 / 0.3 = 0.5. The lower bound
                                         // of 0 keeps a late step from turning the panel inside
                                         // out.
                                         scale = std::max(0.0f, (length - s) / out);
                                     }
                                     panel.transform().SetLocalScale({scale, scale, 1.0f});
                                     // The clip switches off the very object it animates, so
                                     // whoever shows the panel again has to activate it anew.
                                     if (t >= 1.0f) panel.SetActive(false);
                                 }};
}

// What each power-up's banner says, by kind (0 has none).
constexpr const char* kBannerCaptions[] = {
    "",         "FREEZE!",     "SLOW DOWN", "SPEED UP",   "SMALL PUCK",   "SMALL PADDLE",
    "SHAKE!",   "DOUBLE GOAL", "MINUS ONE", "GHOST PUCK", "ANTI-GRAVITY", "GRAB!",
    "BIG PUCK", "BIG PADDLE",  "BOMB!",     "THUNDER!",   "FIRE!"};

// The banner of the match's power-up kind, named after it: the kind's sign with its name
// beneath.
engine::ObjectRef BuildPowerUpBanners(engine::GameObject& game, Color text) {
    engine::GameObject& screen =
        UiBuilder::Rect(game, "PowerupEffectScreen", kCentre, {0.0f, 0.0f}, {1080.0f, 800.0f})
            ->gameObject();
    // A match plays one kind, so it carries that kind's banner only: every object in the
    // overlay costs the layout pass each frame, shown or not.
    const int k = static_cast<int>(GameValues.PowerUp);
    // Kind 0 has no banner, and the upper bound keeps a kind without a caption from reading past
    // the table. A new kind needs a caption there to get its banner.
    if (k > 0 && k < static_cast<int>(std::size(kBannerCaptions))) {
        const auto kind = GameValues.PowerUp;
        engine::GameObject& banner = UiBuilder::Rect(screen, PowerUpManager::KindName(kind),
                                                     kCentre, {0.0f, 0.0f}, {1000.0f, 800.0f})
                                         ->gameObject();
        // The picture is chosen by the kind's number: kind 1 loads "Powerups/powerup-1".
        engine::Image* sign = UiBuilder::Panel(banner, "Sign", kCentre, {0.0f, 60.0f},
                                               {440.0f, 440.0f}, {1.0f, 1.0f, 1.0f, 0.55f},
                                               kit::Art("Powerups/powerup-" + std::to_string(k)));
        // The sign covers the middle of the table, so it must not take touches meant for play. The
        // frame and the caption are excluded in the same way.
        sign->raycastTarget = false;
        // Freeze alone gets a ring, 540 wide around the sign's 440, at the same centre.
        if (kind == GameValues::PowerUps::Freeze) {
            engine::Image* frame = UiBuilder::Panel(
                banner, "Frame", kCentre, {0.0f, 60.0f}, {540.0f, 540.0f}, {0.6f, 0.9f, 1.0f, 0.7f},
                engine::Sprite::Create(engine::TextureFactory::Ring(256, 10), 100.0f,
                                       "bannerFrame"));
            frame->raycastTarget = false;
        }
        PhraseLabel(banner, "Caption", kBannerCaptions[k], {0.0f, -250.0f}, 96, text)
            ->raycastTarget = false;
        auto* pop = banner.AddComponent<engine::Animator>();
        // Read at a glance and gone: it never hides play for the whole effect.
        pop->AddState("BannerPop",
                      PopUpAnim({.seconds = 2.2f, .growSeconds = 0.35f, .shrinkSeconds = 0.3f}));
        pop->defaultState = "BannerPop";
        // The banner waits inactive until its power-up is to be announced, and its clip hides it
        // again at the end.
        banner.SetActive(false);
    }
    // The screen is returned even when no banner was made, so the caller gets a real object, with
    // no children for kind 0.
    return &screen;
}

}  // namespace

// Creates the canvases one after another and stores each reference as soon as its part exists.
// Parts that belong to a state, such as the captions, the next buttons and the coin popup, are
// left inactive, so a new one of that sort must be hidden here as well.
MatchInterface BuildMatchInterface(UiManager& ui, const MatchTuning& tuning) {
    MatchInterface out;
    // The scene's translator, through which the match screen names its next step.
    engine::GameObject::Create("DynamicTranslation")->AddComponent<DynamicTranslation>();
    const MatchTuning::Screens::Colors& c = tuning.screens.colors;
    const MatchTuning::Screens::TextSizes& sizes = tuning.screens.textSizes;

    // The overlay over the table: caption, scores, clock, countdown, pause.
    engine::GameObject* game = UiBuilder::Canvas("CanvasGame", {1080.0f, 2340.0f}, 1);
    // Stored right away because the banners at the end of this function are built on
    // ui.CanvasGame.
    ui.CanvasGame = game;
    ui.CurrentLevelNumber =
        UiBuilder::Label(*game, "CurrentLevelNumber", "", kTop, {0.0f, -70.0f}, 54, c.main);
    ui.CurrentLevelNumber->gameObject().SetActive(false);
    out.aiScore = UiBuilder::Label(*game, "AiScoreTxt", "0", {1.0f, 0.5f}, {-80.0f, 170.0f},
                                   sizes.score, c.main);
    out.playerScore = UiBuilder::Label(*game, "PlayerScoreTxt", "0", {1.0f, 0.5f},
                                       {-80.0f, -170.0f}, sizes.score, c.alert);
    // The score keeper puts the scores' right edge just inside the right wall and the clock's
    // left edge just inside the left one, so each grows into the table, never over a bar.
    for (engine::Text* score : {out.aiScore.get(), out.playerScore.get()}) {
        engine::RectTransform& rect = engine::RectTransform::Of(score->gameObject());
        // With the pivot on the right edge, the offset of -80 fixes that edge: the box runs from
        // 240 to 80 units inside the screen's right side, and longer scores extend to the left.
        rect.sizeDelta = {160.0f, 140.0f};
        rect.pivot = {1.0f, 0.5f};
        score->alignment = engine::TextAnchor::MiddleRight;
    }
    // The score limit faces the pause button across the top, clear of every table's goal.
    out.maxScore = UiBuilder::Label(*game, "MaxScoreText", "FIRST TO", {0.0f, 1.0f},
                                    {50.0f, -80.0f}, 34, c.coin);
    engine::RectTransform& limitRect = engine::RectTransform::Of(out.maxScore->gameObject());
    // The font size of 34 becomes the upper limit; a long translation may shrink to 11 before it
    // leaves the 300 units.
    FitToRect(out.maxScore.get(), 300.0f, 60.0f);
    // The pivot on the left edge makes the offset of 50 the start of the text, so the box runs
    // from 50 to 350.
    limitRect.pivot = {0.0f, 0.5f};
    out.maxScore->alignment = engine::TextAnchor::MiddleLeft;
    out.clock = UiBuilder::Label(*game, "TimerTxt", "", {0.0f, 0.5f}, {90.0f, 0.0f}, 48, c.coin);
    engine::RectTransform& clockRect = engine::RectTransform::Of(out.clock->gameObject());
    clockRect.sizeDelta = {180.0f, 80.0f};
    // Mirrors the scores: the left edge is fixed at 90 and the box runs to 270, with the text
    // aligned to that edge.
    clockRect.pivot = {0.0f, 0.5f};
    out.clock->alignment = engine::TextAnchor::MiddleLeft;

    engine::Button* pause =
        UiBuilder::Button(*game, "PauseButton", "II", {1.0f, 1.0f}, {-90.0f, -80.0f},
                          {110.0f, 110.0f}, Translucent(c.main, 0.35f));
    Wire(pause, &ui, "OnPause");
    // The button is handed out twice: as a button to the match screen and as an object in the
    // result.
    ui.pauseButton = pause;
    out.pauseButton = &pause->gameObject();

    // The panel is fully transparent and takes no touches. It only groups the headline and the
    // number, so that one switch shows or hides both.
    engine::Image* countPanel = UiBuilder::Panel(*game, "CountDownPanel", kCentre, {0.0f, 0.0f},
                                                 {1080.0f, 520.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
    countPanel->raycastTarget = false;
    // The clock sets the headline and the "GO!" in the current language while playing.
    out.headline = UiBuilder::Label(countPanel->gameObject(), "TournamentModeDisplay", "GET READY",
                                    kCentre, {0.0f, 330.0f}, sizes.headline, c.highlight);
    // Only the box is fitted here; no MenuPhrase is attached, since that would bring "GET READY"
    // back over a text the clock has set.
    FitToRect(out.headline.get(), 1000.0f, static_cast<float>(sizes.headline) * 1.6f);
    // The count-down grows to five times this size on every number.
    out.countDown = UiBuilder::Label(countPanel->gameObject(), "CountDown", "", kCentre,
                                     {0.0f, -30.0f}, sizes.countDown, c.main);
    // At five times its size a box 200 wide spans 1000, which still fits the canvas width of 1080.
    FitToRect(out.countDown.get(), 1000.0f / 5.0f, static_cast<float>(sizes.countDown) * 1.6f);
    countPanel->gameObject().SetActive(false);

    // The loading panel covers everything while the arena's lookup grid fills.
    engine::Image* loading = UiBuilder::Panel(*game, "LoadingPanel", kCentre, {0.0f, 0.0f},
                                              {0.0f, 0.0f}, c.loadingBackdrop);
    // Stretch makes the panel fill its parent, which is why it is created with a size of zero.
    engine::RectTransform::Of(loading->gameObject()).Stretch();
    PhraseLabel(loading->gameObject(), "LoadingText", "LOADING", {0.0f, 80.0f}, 64, c.main);
    // The track has the position, size and shape of the fill and a quarter of its opacity, so it
    // marks the part of the bar still to come.
    UiBuilder::Panel(loading->gameObject(), "FillTrack", kCentre, {0.0f, -40.0f}, {640.0f, 28.0f},
                     Translucent(c.main, 0.25f), UiBuilder::RoundedSprite(640, 28, 14));
    engine::Image* fill =
        UiBuilder::Panel(loading->gameObject(), "Fill", kCentre, {0.0f, -40.0f}, {640.0f, 28.0f},
                         c.main, UiBuilder::RoundedSprite(640, 28, 14));
    // A filled image draws only a share of its width: an amount of 0.5 shows the first 320 of 640
    // units. It starts at 0, and the loading code moves it through out.loadingFill.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    out.loadingPanel = &loading->gameObject();
    out.loadingFill = fill;

    // The pause panel.
    engine::GameObject* pausePanel = UiBuilder::Canvas("CanvasPause", {1080.0f, 2340.0f}, 2);
    engine::RectTransform* shade = UiBuilder::Fill(*pausePanel, "Shade");
    shade->gameObject().AddComponent<engine::Image>()->color = c.shade;
    PhraseLabel(*pausePanel, "Title", "PAUSED", {0.0f, 560.0f}, sizes.resultCaption, c.main);
    // Phrase and Wire both return the button, so they can be nested around the builder call. The
    // three buttons stand 170 apart and are 140 high, which leaves gaps of 30.
    Wire(Phrase(UiBuilder::Button(*pausePanel, "ResumeBtn", "RESUME", kCentre, {0.0f, 330.0f},
                                  {560.0f, 140.0f}, c.highlight)),
         &ui, "OnResume");
    Wire(Phrase(UiBuilder::Button(*pausePanel, "LevelsBtn", "LEVELS", kCentre, {0.0f, 160.0f},
                                  {560.0f, 140.0f}, c.button)),
         &ui, "ShowLevels");
    Wire(Phrase(UiBuilder::Button(*pausePanel, "MenuBtn", "MENU", kCentre, {0.0f, -10.0f},
                                  {560.0f, 140.0f}, c.button)),
         &ui, "ShowMenu");
    PhraseLabel(*pausePanel, "MusicLabel", "MUSIC", {0.0f, -190.0f}, 40, c.main);
    ui.musicSlider = UiBuilder::Slider(*pausePanel, "MusicSlider", kCentre, {0.0f, -250.0f},
                                       {560.0f, 36.0f}, c.main, 0.5f);
    // The operation is added after the slider exists, so creating it with a starting value cannot
    // call SetMusic. The sound slider follows the same order.
    ui.musicSlider->onValueChanged.AddOperation(&ui, "SetMusic");
    PhraseLabel(*pausePanel, "SoundLabel", "SOUND", {0.0f, -340.0f}, 40, c.main);
    ui.soundSlider = UiBuilder::Slider(*pausePanel, "SoundSlider", kCentre, {0.0f, -400.0f},
                                       {560.0f, 36.0f}, c.main, 1.0f);
    ui.soundSlider->onValueChanged.AddOperation(&ui, "SetSound");
    // The button does not go through Phrase, because an icon has nothing to translate.
    ui.vibrationButton = Wire(UiBuilder::Button(*pausePanel, "VibrationBtn", "", kCentre,
                                                {0.0f, -560.0f}, {200.0f, 120.0f}, c.button),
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
    resultShade->gameObject().AddComponent<engine::Image>()->color = c.shade;
    ui.WinTxt = Caption(*result, "WinTxt", "YOU WIN!", c.win, sizes.resultCaption);
    ui.DrawTxt = Caption(*result, "DrawTxt", "DRAW", c.coin, sizes.resultCaption);
    ui.LoseTxt = Caption(*result, "LoseTxt", "YOU LOSE", c.alert, sizes.resultCaption);
    ui.Player1WinTxt =
        Caption(*result, "Player1WinTxt", "PLAYER 1 WINS", c.alert, sizes.resultCaption);
    ui.Player2WinTxt =
        Caption(*result, "Player2WinTxt", "PLAYER 2 WINS", c.main, sizes.resultCaption);
    // This line and the next one share the height of 400, below the main caption at 520, so only
    // one of them can be read at a time.
    ui.CupLoseTxt =
        &PhraseLabel(*result, "CupLoseTxt", "OUT OF THE CUP", {0.0f, 400.0f}, 56, c.alert)
             ->gameObject();
    ui.WatchVideoTxt = &PhraseLabel(*result, "WatchVideoTxt", "WATCH A VIDEO TO PLAY AGAIN",
                                    {0.0f, 400.0f}, 40, c.coin)
                            ->gameObject();
    // The list holds copies of the references, but they lead to the same objects. A caption added
    // above must be added here too, or it will show together with the others.
    for (const engine::ObjectRef& caption : {ui.WinTxt, ui.DrawTxt, ui.LoseTxt, ui.Player1WinTxt,
                                             ui.Player2WinTxt, ui.CupLoseTxt, ui.WatchVideoTxt}) {
        caption->SetActive(false);
    }
    ui.finalScoreTxt = UiBuilder::Label(*result, "FinalScore", "", kCentre, {0.0f, 660.0f},
                                        sizes.finalScore, c.finalScore);
    // The names "BonusCoin" and "CoinAmount" are also used by the cup's result panel to find and
    // hide these two, so they must change in both places.
    engine::Image* coin = UiBuilder::Panel(
        *result, "BonusCoin", kCentre, {-120.0f, 260.0f}, {90.0f, 90.0f}, c.coin,
        engine::Sprite::Create(engine::TextureFactory::Circle(128), 100.0f, "coin"));
    ui.bonuscoinimage = coin;
    ui.coinAmountAfterLevelWin =
        UiBuilder::Label(*result, "CoinAmount", "0", kCentre, {40.0f, 260.0f}, 64, c.coin);
    ui.RestartBtn = Wire(Phrase(UiBuilder::Button(*result, "RestartBtn", "RESTART", kCentre,
                                                  {0.0f, 60.0f}, {560.0f, 140.0f}, c.highlight)),
                         &ui, "RestartGame");
    engine::Button* next =
        Phrase(UiBuilder::Button(*result, "LevelNextBtn", "NEXT LEVEL", kCentre, {0.0f, -110.0f},
                                 {560.0f, 140.0f}, c.nextButton));
    // The button carries its own StageButton, so a tap starts or offers a level just as in the
    // level panel. Its id stays 0 here and must be set to the wanted level before the button is
    // shown, otherwise a tap opens the first level.
    StageButton* stage = next->gameObject().AddComponent<StageButton>();
    next->onClick.AddOperation(stage, "OnTap");
    ui.LevelNextBtn = stage;
    // This button and the NEXT button occupy the same place at -110. Both start hidden, and only
    // one should be shown at a time.
    next->gameObject().SetActive(false);
    // The match screen sets this label through the translator: the cup's next step names it.
    ui.NextBtn = Wire(UiBuilder::Button(*result, "NextBtn", "NEXT", kCentre, {0.0f, -110.0f},
                                        {560.0f, 140.0f}, c.nextButton),
                      &ui, "OnNext");
    // The size matches what Phrase would give a button 560 wide, 560 - 40 = 520, but no phrase is
    // attached that could overwrite the label at a change of language.
    FitToRect(ButtonLabel(ui.NextBtn.get()), 520.0f, 140.0f);
    ui.NextBtn->gameObject().SetActive(false);
    ui.MenuBtn = Wire(Phrase(UiBuilder::Button(*result, "MenuBtn", "MENU", kCentre, {0.0f, -280.0f},
                                               {560.0f, 140.0f}, c.button)),
                      &ui, "ShowMenu");
    ui.rewardedAdButton = Phrase(
        UiBuilder::Button(*result, "RewardedAdButton", "2x COINS", kCentre, {0.0f, -450.0f},
                          {400.0f, 110.0f}, Translucent(c.coin, 0.8f), engine::Color::black(), 40));
    // The offer starts hidden and has to be activated when a video can be offered.
    ui.rewardedAdButton->gameObject().SetActive(false);

    engine::Image* popup =
        UiBuilder::Panel(*result, "CoinPopupPanel", kCentre, {0.0f, 0.0f}, {760.0f, 520.0f},
                         c.coinPopup, UiBuilder::RoundedSprite(760, 520, 60));
    engine::RectTransform* holder =
        UiBuilder::Rect(popup->gameObject(), "Holder", kCentre, {0.0f, 0.0f}, {700.0f, 460.0f});
    engine::RectTransform* inner =
        UiBuilder::Rect(holder->gameObject(), "Inner", kCentre, {0.0f, 0.0f}, {700.0f, 460.0f});
    // The amount is written once, from the tuning at build time; a later change of the tuning does
    // not reach this text. PopUpAnim scales the popup itself, and the amount follows as its
    // descendant.
    engine::Text* amount = UiBuilder::Label(inner->gameObject(), "CoinAmount",
                                            std::to_string(tuning.rewards.ladderOpenCoinAmount),
                                            kCentre, {0.0f, 0.0f}, sizes.coinPopup, c.coin);
    // A passing announcement: taps go through it to the buttons beneath.
    popup->raycastTarget = false;
    amount->raycastTarget = false;
    auto* popupAnim = popup->gameObject().AddComponent<engine::Animator>();
    // Unscaled time lets the popup play to its end even while the game's time is slowed or
    // stopped.
    popupAnim->useUnscaledTime = true;
    popupAnim->AddState("CoinPopupAnim", PopUpAnim(tuning.screens.coinPopup));
    // The clip hides the popup after each run, so it must be activated for every showing, just as
    // after this first hiding.
    popup->gameObject().SetActive(false);
    ui.coinPopupPanel = &popup->gameObject();
    result->SetActive(false);
    ui.CanvasRestart = result;

    // Shown by the advertisement provider while a video loads, or when none could be had.
    engine::GameObject* adLoading = UiBuilder::Canvas("AdLoadingPanel", {1080.0f, 2340.0f}, 5);
    UiBuilder::Fill(*adLoading, "Shade")->gameObject().AddComponent<engine::Image>()->color =
        c.shade;
    engine::Image* spinner = UiBuilder::Panel(
        *adLoading, "LoadingHalfCircle", kCentre, {0.0f, 0.0f}, {220.0f, 220.0f}, c.main,
        engine::Sprite::Create(engine::TextureFactory::Ring(220, 22), 100.0f, "spinner"));
    // Half of the ring is drawn, which makes the turning visible; a full ring would look still.
    spinner->type = engine::Image::Type::Filled;
    spinner->fillMethod = engine::Image::FillMethod::Radial360;
    spinner->fillAmount = 0.5f;
    auto* spin = spinner->gameObject().AddComponent<engine::Animator>();
    spin->AddState("Spin", engine::AnimationClip{
                               1.0f, true, [](engine::GameObject& o, float t) {
                                   // One run takes the spinner from 0 to -360 degrees, which is
                                   // the same position, so the repeat shows no jump.
                                   o.transform().SetLocalEulerAngles({0.0f, 0.0f, -360.0f * t});
                               }});
    spin->defaultState = "Spin";
    spin->useUnscaledTime = true;
    // The message and the BACK button start hidden, so at first the panel shows only the spinner
    // on its shade.
    PhraseLabel(*adLoading, "ErrorObj", "NO VIDEO RIGHT NOW", {0.0f, 80.0f}, 60, c.alert)
        ->gameObject()
        .SetActive(false);
    engine::Button* back = Phrase(UiBuilder::Button(*adLoading, "Back", "BACK", kCentre,
                                                    {0.0f, -140.0f}, {400.0f, 130.0f}, c.button));
    // The value false is fixed with the binding, so each press of BACK calls onSetLoadingPanel
    // with false.
    back->onClick.AddOperation(&ui, "onSetLoadingPanel", false);
    back->gameObject().SetActive(false);
    adLoading->SetActive(false);
    ui.adLoadingPanel = adLoading;

    engine::GameObject* cup = UiBuilder::Canvas("CanvasCup", {1080.0f, 2340.0f}, 4);
    PhraseLabel(*cup, "CupWon", "CUP WON!", {0.0f, 300.0f}, sizes.cupWon, c.coin);
    cup->SetActive(false);
    out.canvasCup = cup;
    // Needs ui.CanvasGame from the start of this function. The banner's kind is read from
    // GameValues at this moment; changing the power-up later does not build another banner.
    out.powerupEffectScreen = BuildPowerUpBanners(*ui.CanvasGame, c.highlight);
    return out;
}

}  // namespace game
