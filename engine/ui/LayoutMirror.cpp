/*
 * Walks the object tree and turns each rectangle whose stored direction differs from the wanted
 * one. The walk goes on below rectangles that already match, which is how newly added children get
 * turned. The flag handed down decides whether a rectangle's own placement turns, while its text
 * and fill turn either way.
 */
#include "engine/ui/LayoutMirror.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

void Flip(RectTransform& r) {
    // Saved because the next line overwrites it. Anchors 0 to 0.25 become 0.75 to 1, so their span
    // is kept.
    const float minX = r.anchorMin.x;
    r.anchorMin.x = 1.0f - r.anchorMax.x;
    r.anchorMax.x = 1.0f - minX;
    r.pivot.x = 1.0f - r.pivot.x;
    r.anchoredPosition.x = -r.anchoredPosition.x;
}

// Left and right columns swap; centred stays.
TextAnchor Flip(TextAnchor anchor) {
    const int value = static_cast<int>(anchor);
    // The remainder by 3 is the column: 3 becomes 5 and 5 becomes 3, within the same row.
    switch (value % 3) {
        case 0:
            return static_cast<TextAnchor>(value + 2);
        case 2:
            return static_cast<TextAnchor>(value - 2);
        default:
            return anchor;
    }
}

// `placed`: whether this rectangle's own placement turns (not the root's, not one a layout
// group places).
void Visit(GameObject& object, bool rightToLeft, bool placed) {
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect != nullptr && rect->mirrored != rightToLeft) {
        if (placed) Flip(*rect);
        if (Text* text = object.GetComponent<Text>()) text->alignment = Flip(text->alignment);
        // A bar that fills from the left fills from the right.
        Image* image = object.GetComponent<Image>();
        if (image != nullptr && image->type == Image::Type::Filled &&
            image->fillMethod == Image::FillMethod::Horizontal) {
            image->fillOrigin = 1 - image->fillOrigin;
        }
        // Set last as the mark that this object is done; without it a second call would flip
        // everything back. LayoutGroup also reads it to choose its starting edge.
        rect->mirrored = rightToLeft;
    }
    // The control itself has been turned by now; only its children are left alone.
    if (object.GetComponent<Slider>() != nullptr || object.GetComponent<Scrollbar>() != nullptr) {
        return;
    }
    const bool grouped = object.GetComponent<LayoutGroup>() != nullptr;
    for (Transform* child : object.transform().children()) {
        Visit(child->gameObject(), rightToLeft, !grouped);
    }
}

}  // namespace

void LayoutMirror::Apply(GameObject& root, bool rightToLeft) {
    Visit(root, rightToLeft, false);
}

}  // namespace engine
