#pragma once

#include <memory>
#include <string>

#include "engine/text/FontLibrary.h"
#include "engine/text/FontStyle.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextSettings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A label drawn in its rectangle by the text module (shaped, bidi-ordered, cached: a text
// that did not change is not shaped again). Glyphs are drawn at the canvas's scale so they
// stay sharp; the Transform's scale stretches the drawn text without shaping it again. A
// SpriteGlow on the same object draws a neon halo around the glyphs.
class Text : public Graphic {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    // Truncate drops the lines below the rectangle (the first line always shows).
    enum class VerticalWrapMode { Truncate, Overflow };

    std::string text;
    std::string font = FontLibrary::kDefaultFamily;
    int fontSize = 14;  // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool rightToLeft = false;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // The largest size in min..max that fits the rectangle replaces fontSize.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The size drawn now, in canvas units (fontSize, or the best fit).
    int drawnFontSize();
    // The layout drawn now, at the canvas's scale; null for an empty text.
    std::shared_ptr<const TextLayout> layout();
    float preferredWidth() const override;
    float preferredHeight() const override;

    Mesh BuildMesh();
    void Render() override;

private:
    TextSettings Settings(int sizeInCanvasUnits, float scale, float wrapWidth) const;
    float Scale() const;
    Mesh MeshFor(const TextLayout& layout);
    Mesh IconMesh(const Texture& picture) const;

    // The best fit is searched once per change of what it depends on.
    struct FitKey {
        std::string text;
        TextSettings settings;
        int minSize = 0;
        int maxSize = 0;
        float width = 0.0f;
        float height = 0.0f;
        bool operator==(const FitKey&) const = default;
    };
    FitKey fitKey_;
    int fitSize_ = 0;
};

}  // namespace engine
