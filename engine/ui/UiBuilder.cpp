/*
 * Puts together ready-made interface pieces for scene builders: a call creates the game objects,
 * adds their components, fills in the fields and returns the part the caller goes on with.
 * Whatever goes under a parent starts in Rect, which makes the child and its RectTransform; Label
 * and Panel add one graphic to it, and Button and Slider combine these steps. Rounded pictures
 * come from RoundedSprite, whose cache is the only state kept between calls.
 */
#include "engine/ui/UiBuilder.h"

#include <map>
#include <tuple>

#include "engine/render/TextureFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"

namespace engine {

GameObject* UiBuilder::Canvas(const std::string& name, Vector2 referenceResolution,
                              int sortingOrder) {
    GameObject* o = GameObject::Create(name);
    // Inside this class the plain name Canvas means the method, so component types that share a
    // method's name are written with engine:: in front.
    o->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    RectTransform::Of(*o);
    auto* scaler = o->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = referenceResolution;
    scaler->matchWidthOrHeight = 0.5f;
    return o;
}

GameObject* UiBuilder::EventSystem() {
    GameObject* o = GameObject::Create("EventSystem");
    o->AddComponent<engine::EventSystem>();
    return o;
}

RectTransform* UiBuilder::Rect(GameObject& parent, const std::string& name, Vector2 anchor,
                               Vector2 position, Vector2 size) {
    GameObject* o = parent.CreateChild(name);
    RectTransform* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

RectTransform* UiBuilder::Fill(GameObject& parent, const std::string& name) {
    // The centre anchor and zero size are only a start; Stretch comes after Rect so that its
    // result stays.
    RectTransform* rt = Rect(parent, name, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    rt->Stretch();
    return rt;
}

engine::Text* UiBuilder::Label(GameObject& parent, const std::string& name, const std::string& text,
                               Vector2 anchor, Vector2 position, int fontSize, Color color,
                               FontStyle style, bool rightToLeft) {
    // The text is not measured: the rect is 1000 wide whatever it says, and a font size of 48
    // makes it 76.8 high.
    RectTransform* rt =
        Rect(parent, name, anchor, position, {1000.0f, static_cast<float>(fontSize) * 1.6f});
    auto* label = rt->gameObject().AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->fontStyle = style;
    label->color = color;
    label->alignment = TextAnchor::MiddleCenter;
    label->rightToLeft = rightToLeft;
    label->raycastTarget = false;
    return label;
}

engine::Image* UiBuilder::Panel(GameObject& parent, const std::string& name, Vector2 anchor,
                                Vector2 position, Vector2 size, Color color,
                                std::shared_ptr<Sprite> sprite) {
    RectTransform* rt = Rect(parent, name, anchor, position, size);
    auto* image = rt->gameObject().AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    return image;
}

std::shared_ptr<Sprite> UiBuilder::RoundedSprite(int width, int height, int radius) {
    // One picture per shape while any image shows it: a panel has dozens of equal badges.
    static std::map<std::tuple<int, int, int>, std::weak_ptr<Sprite>> made;
    // A new key makes an empty slot, and a slot whose sprite has died also locks to null, so both
    // cases go on to make the picture. The weak pointers keep no sprite alive; callers with equal
    // shapes share one.
    std::weak_ptr<Sprite>& slot = made[{width, height, radius}];
    if (auto sprite = slot.lock()) return sprite;
    auto sprite =
        Sprite::Create(TextureFactory::RoundedRect(width, height, radius), 100.0f, "rounded");
    slot = sprite;
    return sprite;
}

engine::Button* UiBuilder::Button(GameObject& parent, const std::string& name,
                                  const std::string& label, Vector2 anchor, Vector2 position,
                                  Vector2 size, Color face, Color text, int fontSize) {
    // Fractions are cut off, so widths 300.2 and 300.9 share one picture. Half the height as
    // radius gives round ends: 48 for a height of 96 or 97.
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    engine::Image* image =
        Panel(parent, name, anchor, position, size, face, RoundedSprite(w, h, h / 2));
    auto* button = image->gameObject().AddComponent<engine::Button>();
    button->targetGraphic = image;
    Label(image->gameObject(), "Label", label, {0.5f, 0.5f}, {0.0f, 0.0f}, fontSize, text);
    return button;
}

engine::Slider* UiBuilder::Slider(GameObject& parent, const std::string& name, Vector2 anchor,
                                  Vector2 position, Vector2 size, Color color, float value) {
    const auto track = RoundedSprite(static_cast<int>(size.x), static_cast<int>(size.y),
                                     static_cast<int>(size.y) / 2);
    // The track takes a fixed alpha of 0.3 whatever alpha the caller passed; the fill keeps the
    // colour as given.
    engine::Image* trackImage =
        Panel(parent, name, anchor, position, size, {color.r, color.g, color.b, 0.3f}, track);
    GameObject& root = trackImage->gameObject();
    auto* slider = root.AddComponent<engine::Slider>();
    RectTransform* fillArea = Fill(root, "Fill Area");
    RectTransform* fill = Fill(fillArea->gameObject(), "Fill");
    auto* fillImage = fill->gameObject().AddComponent<engine::Image>();
    fillImage->sprite = track;
    fillImage->color = color;
    RectTransform* handleArea = Fill(root, "Handle Slide Area");
    // The handle is half as high again as the track: 40 gives 60, standing out 10 above and below.
    const float knob = size.y * 1.5f;
    RectTransform* handle =
        Rect(handleArea->gameObject(), "Handle", {0.5f, 0.5f}, {0.0f, 0.0f}, {knob, knob});
    auto* handleImage = handle->gameObject().AddComponent<engine::Image>();
    handleImage->sprite = Sprite::Create(TextureFactory::Circle(128), 100.0f, "handle");
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->targetGraphic = handleImage;
    // The value goes in last, once the slider has its fill and handle, and without notice, so
    // building a slider does not count as a change.
    slider->SetValueWithoutNotify(value);
    return slider;
}

}  // namespace engine
