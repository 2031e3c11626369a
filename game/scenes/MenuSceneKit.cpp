/*
 * Builds the standard pieces of the menu panels from UiBuilder calls: hidden full-canvas panels,
 * labels, pictures, coin counters and buttons. Larger pieces rest on smaller ones, so ColumnButton
 * and BackButton both go through NeonButton, and IconButton's caption goes through Label. Button
 * faces made by NeonButton and header glows go through SetPicture, which looks at a file-wide
 * count of living DrawLater objects to choose between fetching the picture at once and handing the
 * image over for later. Callers get the created piece back to finish wiring it.
 */
#include "game/scenes/MenuSceneKit.h"

#include <memory>
#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/art/LevelArt.h"
#include "game/art/MenuArt.h"
#include "game/progression/EarnedCoinAmount.h"
#include "game/scenes/SceneKit.h"
#include "game/screens/EnableTextUI.h"
#include "game/screens/MenuManager.h"
#include "game/screens/MenuPhrase.h"

namespace game::menukit {

using engine::Color;
using engine::UiBuilder;
using engine::Vector2;

// The header's extern declarations give these two external linkage; without them a namespace-level
// const would be private to this file.
const Vector2 kCentre{0.5f, 0.5f};
const Vector2 kTop{0.5f, 1.0f};

namespace {

// How many DrawLater objects are alive. It is a count and not a flag, so when one builder calls
// another that has its own, the inner destructor takes 2 down to 1 and the outer one stays in
// force.
int laterDepth = 0;

}  // namespace

DrawLater::DrawLater() {
    ++laterDepth;
}

DrawLater::~DrawLater() {
    --laterDepth;
}

bool DrawLater::active() {
    return laterDepth > 0 && kit::LateArtAllowed();
}

void SetPicture(engine::Image& image, const std::string& path) {
    // In the late case the image may still have no picture when this returns, so a builder must
    // not read its sprite back.
    if (DrawLater::active()) {
        kit::LateArt(image, path);
    } else {
        image.sprite = kit::Art(path);
    }
}

// One picture per button size: the menu has a handful of sizes and dozens of buttons.
std::shared_ptr<engine::Sprite> ButtonPicture(int width, int height) {
    return MenuArt::Button(width, height);
}

engine::GameObject* Panel(engine::GameObject& canvas, const std::string& name) {
    // The panel is hidden while still empty, so what its builder adds afterwards starts out of
    // sight too.
    engine::GameObject* panel = &UiBuilder::Fill(canvas, name)->gameObject();
    panel->SetActive(false);
    return panel;
}

engine::Text* Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                    Vector2 position, int size, Color color, Vector2 box) {
    engine::Text* label = UiBuilder::Label(parent, name, text, kCentre, position, size, color);
    // A box height of 0, the default, means one line of text: 1.6 times the size, so size 50 gets
    // 80 units. A positive height is taken as it is.
    engine::RectTransform::Of(label->gameObject()).sizeDelta = {
        box.x, box.y > 0.0f ? box.y : static_cast<float>(size) * 1.6f};
    return label;
}

engine::Text* PhraseLabel(engine::GameObject& parent, const std::string& name,
                          const std::string& phrase, Vector2 position, int size, Color color,
                          Vector2 box) {
    engine::Text* label = Label(parent, name, phrase, position, size, color, box);
    label->gameObject().AddComponent<MenuPhrase>()->phrase = phrase;
    return label;
}

engine::GameObject& Area(engine::GameObject& parent, const std::string& name, Vector2 position,
                         Vector2 size) {
    return UiBuilder::Rect(parent, name, kCentre, position, size)->gameObject();
}

engine::Image* Picture(engine::GameObject& parent, const std::string& name, Vector2 position,
                       Vector2 size, Color color, std::shared_ptr<engine::Sprite> sprite) {
    engine::Image* image =
        UiBuilder::Panel(parent, name, kCentre, position, size, color, std::move(sprite));
    image->raycastTarget = false;
    return image;
}

engine::Text* CoinCounter(engine::GameObject& panel, const MenuSceneTuning& tuning) {
    // Placed from the panel's top right corner, so it stays there at any canvas width. Inside, the
    // icon covers 8 to 72 from the left edge and the number's box starts at 80.
    engine::GameObject* coins =
        &UiBuilder::Rect(panel, "Coins", {1.0f, 1.0f}, {-200.0f, -110.0f}, {300.0f, 90.0f})
             ->gameObject();
    UiBuilder::Panel(*coins, "CoinIcon", {0.0f, 0.5f}, {40.0f, 0.0f}, {64.0f, 64.0f},
                     tuning.colors.coin, kit::Art("Pucks/puck-0"))
        ->raycastTarget = false;
    engine::Text* count = UiBuilder::Label(*coins, "earnedCoinAmountText", "0", {0.0f, 0.5f},
                                           {180.0f, 0.0f}, tuning.labelSize, tuning.colors.coin);
    engine::RectTransform::Of(count->gameObject()).sizeDelta = {200.0f, 80.0f};
    count->alignment = engine::TextAnchor::MiddleLeft;
    count->gameObject().AddComponent<EarnedCoinAmount>();
    return count;
}

engine::Button* IconButton(engine::GameObject& parent, const std::string& name,
                           const std::string& caption, std::shared_ptr<engine::Sprite> icon,
                           Vector2 position, float size, Color color,
                           const MenuSceneTuning& tuning) {
    // The round frame's picture carries its halo: 192 pixels for a disc of 140.
    const float frame = size * 192.0f / 140.0f;
    engine::Image* face = UiBuilder::Panel(parent, name, kCentre, position, {frame, frame}, color,
                                           LevelArt::RoundFrame());
    auto* button = face->gameObject().AddComponent<engine::Button>();
    button->targetGraphic = face;
    UiBuilder::Panel(face->gameObject(), "Icon", kCentre, {0.0f, 0.0f},
                     {size * 0.55f, size * 0.55f}, Color::white(), std::move(icon))
        ->raycastTarget = false;
    // The caption is centred 6 units below the frame's lower edge. Its size multiplies before it
    // divides, as 3 / 5 alone is 0 in whole numbers: a text size of 40 gives 24.
    engine::Text* text = Label(face->gameObject(), "Label", caption, {0.0f, -frame * 0.5f - 6.0f},
                               tuning.smallButton.textSize * 3 / 5, color, {size * 1.25f, 0.0f});
    text->resizeTextForBestFit = true;
    text->resizeTextMaxSize = text->fontSize;
    text->resizeTextMinSize = text->fontSize / 2;
    text->gameObject().AddComponent<MenuPhrase>()->phrase = caption;
    text->gameObject().AddComponent<EnableTextUI>();
    return button;
}

engine::Text* Header(engine::GameObject& panel, const std::string& text,
                     const MenuSceneTuning& tuning, Color color, bool translate) {
    const Vector2 at{0.0f, -250.0f};
    // The glow is created before the text so that it lies behind it. Its picture is asked for at
    // 490 x 150, half the 980 x 300 it covers.
    engine::Image* glow = UiBuilder::Panel(panel, "HeaderGlow", kTop, at, {980.0f, 300.0f},
                                           {color.r, color.g, color.b, 0.55f}, nullptr);
    glow->raycastTarget = false;
    SetPicture(*glow, MenuArt::TitleGlowPath(490, 150));
    engine::Text* header =
        UiBuilder::Label(panel, "Header", text, kTop, at, tuning.headerSize, color);
    // Text set at run time must not get a MenuPhrase, or a change of language would put the phrase
    // back over it.
    if (translate) header->gameObject().AddComponent<MenuPhrase>()->phrase = text;
    engine::RectTransform::Of(header->gameObject()).sizeDelta = {1000.0f, tuning.headerSize * 1.6f};
    return header;
}

engine::Button* NeonButton(engine::GameObject& parent, const std::string& name,
                           const std::string& label, Vector2 anchor, Vector2 position, Vector2 size,
                           Color color, int fontSize, bool translate) {
    // The picture's path takes whole numbers, so fractions are cut: a width of 317.5 asks for the
    // picture of 317 while the rectangle keeps 317.5.
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    const float halo = static_cast<float>(MenuArt::kButtonHalo);
    // The halo lies outside the frame, so the image grows by it on both sides. Buttons spaced by
    // their frame size alone may therefore overlap in their halos.
    engine::Image* face =
        UiBuilder::Panel(parent, name, anchor, position,
                         {size.x + 2.0f * halo, size.y + 2.0f * halo}, color, nullptr);
    SetPicture(*face, MenuArt::ButtonPath(w, h));
    auto* button = face->gameObject().AddComponent<engine::Button>();
    button->targetGraphic = face;
    engine::Text* text = UiBuilder::Label(face->gameObject(), "Label", label, kCentre, {0.0f, 0.0f},
                                          fontSize, Color::white());
    engine::RectTransform::Of(text->gameObject()).sizeDelta = {size.x - 40.0f, size.y};
    // A long translation shrinks to fit its button instead of spilling over the frame.
    text->resizeTextForBestFit = true;
    text->resizeTextMaxSize = fontSize;
    text->resizeTextMinSize = fontSize / 2;
    if (translate) text->gameObject().AddComponent<MenuPhrase>()->phrase = label;
    return button;
}

engine::Button* ColumnButton(engine::GameObject& panel, const std::string& name,
                             const std::string& label, float y, Color color,
                             const MenuSceneTuning& tuning, MenuManager& menu,
                             const char* operation, engine::OperationArg arg) {
    engine::Button* button = NeonButton(
        panel, name, label, kCentre, {0.0f, y},
        {static_cast<float>(tuning.button.width), static_cast<float>(tuning.button.height)}, color,
        tuning.button.textSize);
    // Without an operation the button stays unwired, and the caller can add its own to the
    // returned button.
    if (operation != nullptr) button->onClick.AddOperation(&menu, operation, std::move(arg));
    return button;
}

engine::Button* BackButton(engine::GameObject& panel, const MenuSceneTuning& tuning,
                           MenuManager& menu) {
    engine::Button* back = NeonButton(panel, "BackBtn", "Back", {0.5f, 0.0f}, {0.0f, 260.0f},
                                      {static_cast<float>(tuning.smallButton.width),
                                       static_cast<float>(tuning.smallButton.height)},
                                      tuning.colors.button, tuning.smallButton.textSize);
    back->onClick.AddOperation(&menu, "OnBackButton");
    return back;
}

}  // namespace game::menukit
