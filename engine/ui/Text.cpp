/*
 * Draws a label as a single quad, textured with an icon picture when the whole string names one,
 * otherwise with laid-out text. For text, layout() picks the font size, builds the settings and
 * asks TextCache for a layout measured in pixels at Scale(). MeshFor divides by that same scale to
 * return to canvas units, so the two must agree within a draw. Best-fit sizing sits in between and
 * remembers its last answer in fitKey_ and fitSize_.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteGlow.h"
#include "engine/render/Texture.h"
#include "engine/text/IconGlyphs.h"
#include "engine/text/TextCache.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

TextAlignment Across(TextAnchor anchor) {
    // The remainder is the anchor's column: MiddleRight is 5, and 5 % 3 = 2 gives Right.
    switch (static_cast<int>(anchor) % 3) {
        case 1:
            return TextAlignment::Center;
        case 2:
            return TextAlignment::Right;
        default:
            return TextAlignment::Left;
    }
}

int Pixels(float v) {
    return std::max(0, static_cast<int>(std::lround(v)));
}

}  // namespace

float Text::Scale() const {
    const Canvas* c = canvas();
    const float canvasScale = c != nullptr ? c->scaleFactor() : 1.0f;
    // A label its transform scales up (a count-down number growing) is drawn at the size it is
    // shown, so it stays sharp; quarter-octave steps keep a scale tween from drawing anew each
    // frame.
    const Vector3 own = transform().lossyScale();
    const Vector3 base = c != nullptr ? c->transform().lossyScale() : Vector3{1.0f, 1.0f, 1.0f};
    // Growth is measured against the canvas, whose own scale is already in canvasScale. The small
    // floor avoids dividing by zero when the canvas is scaled to nothing.
    const float grown = std::max(std::fabs(own.x), std::fabs(own.y)) /
                        std::max(std::max(std::fabs(base.x), std::fabs(base.y)), 1e-6f);
    // Written as a negation so that NaN also takes this exit; a shrunken label keeps the plain
    // canvas scale.
    if (!(grown > 1.0f)) return canvasScale;
    // Rounds up to a quarter power of two: growth 1.5 has log2 0.585, times 4 is 2.34, up to 3, so
    // 0.75 and a factor of about 1.68. The cap of 16 limits how large the glyphs are drawn.
    const float steps = std::ceil(std::log2(std::min(grown, 16.0f)) * 4.0f) / 4.0f;
    return canvasScale * std::exp2(steps);
}

TextSettings Text::Settings(int size, float scale, float wrapWidth) const {
    TextSettings s;
    s.family = font;
    s.style = fontStyle;
    s.pixelSize = std::max(1, Pixels(static_cast<float>(size) * scale));
    s.rightToLeft = rightToLeft;
    s.alignment = Across(alignment);
    // A width of 0 stands for no wrapping, so wrapped text gets at least 1 pixel; otherwise a
    // collapsed rectangle would switch wrapping off.
    s.wrapWidth =
        horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(1, Pixels(wrapWidth * scale)) : 0;
    s.lineSpacing = lineSpacing;
    return s;
}

int Text::drawnFontSize() {
    if (!resizeTextForBestFit || text.empty()) return fontSize;
    const Rect r = rectTransform().rect();
    const float scale = Scale();
    FitKey key{text,    Settings(0, scale, r.width), resizeTextMinSize, resizeTextMaxSize, r.width,
               r.height};
    // The size is what the search is looking for, so the key holds a fixed 0 in its place.
    key.settings.pixelSize = 0;
    if (key == fitKey_) return fitSize_;
    // The largest size whose layout fits: sizes that fit form a prefix, so halve the range.
    int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
    int hi = std::max(lo, resizeTextMaxSize);
    // Starts at the smallest size, which is the answer when nothing fits. From 10 to 40 the first
    // try is 25; if it fits, the search goes on in 26 to 40, else in 10 to 24.
    int best = lo;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const TextLayout candidate = TextRenderer::Layout(text, Settings(mid, scale, r.width));
        // Width is tested only for unwrapped text; wrapped lines are laid out to the width
        // already, so height decides.
        const bool fits = candidate.height <= Pixels(r.height * scale) &&
                          (horizontalOverflow == HorizontalWrapMode::Wrap ||
                           candidate.width <= Pixels(r.width * scale));
        if (fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    fitKey_ = std::move(key);
    fitSize_ = best;
    return best;
}

std::shared_ptr<const TextLayout> Text::layout() {
    if (text.empty()) return nullptr;
    const int size = drawnFontSize();
    const Rect r = rectTransform().rect();
    auto result = TextCache::Get(text, Settings(size, Scale(), r.width));
    // A layout with nothing in it becomes null too, so callers have one case to test.
    return result && !result->empty() ? result : nullptr;
}

float Text::preferredWidth() const {
    if (text.empty()) return 0.0f;
    TextSettings s = Settings(fontSize, 1.0f, 0.0f);
    // In Wrap mode Settings turns the width of 0 into 1 pixel, which would break the text as
    // narrowly as possible; 0 asks for the unwrapped width.
    s.wrapWidth = 0;
    const auto l = TextCache::Get(text, s);
    return l ? static_cast<float>(l->width) : 0.0f;
}

float Text::preferredHeight() const {
    if (text.empty()) return 0.0f;
    // Scale 1 makes pixels equal canvas units. The height is that of fontSize wrapped at the
    // present width, not of the best fit.
    const auto l = TextCache::Get(text, Settings(fontSize, 1.0f, rectTransform().rect().width));
    return l ? static_cast<float>(l->height) : 0.0f;
}

Graphic::Mesh Text::BuildMesh() {
    if (const auto icon = IconGlyphs::Find(text)) return IconMesh(*icon);
    const auto l = layout();
    return l ? MeshFor(*l) : Mesh{};
}

Graphic::Mesh Text::IconMesh(const Texture& picture) const {
    // One em tall, as wide as the picture's proportions make it.
    Mesh mesh;
    if (picture.height() <= 0) return mesh;
    const float h = static_cast<float>(fontSize);
    const float w = h * static_cast<float>(picture.width()) / static_cast<float>(picture.height());
    const Rect r = rectTransform().rect();
    // The anchor shares out the spare room: a picture 20 wide in a rectangle 100 wide, centred,
    // starts 80 * 0.5 = 40 from the left.
    const float x = r.xMin() + (r.width - w) * AnchorColumn(alignment);
    const float top = r.yMax() - (r.height - h) * AnchorRow(alignment);
    mesh.AddQuad({x, top - h}, {x + w, top}, {0.0f, 1.0f}, {1.0f, 0.0f});
    return mesh;
}

Graphic::Mesh Text::MeshFor(const TextLayout& layout) {
    Mesh mesh;
    const TextLayout* l = &layout;
    if (l->width <= 0 || l->height <= 0 || !l->texture) return mesh;
    const float scale = Scale();
    const Rect r = rectTransform().rect();

    // Whole lines that fit, when truncating.
    int shownHeight = l->height;
    const int lines = static_cast<int>(l->lines.size());
    if (verticalOverflow == VerticalWrapMode::Truncate && lines > 1 && l->lineHeight > 0) {
        const int fit = std::clamp(Pixels(r.height * scale) / l->lineHeight, 1, lines);
        if (fit < lines) shownHeight = std::min(l->height, fit * l->lineHeight);
    }
    const float w = static_cast<float>(l->width) / scale;
    const float h = static_cast<float>(shownHeight) / scale;
    const float column = AnchorColumn(alignment);
    const float row = AnchorRow(alignment);
    const float x = r.xMin() + (r.width - w) * column;
    const float top = r.yMax() - (r.height - h) * row;
    // The texture may be larger than the layout, so only the used part is sampled; the shortened
    // height in v is what cuts off the truncated lines.
    const float u = static_cast<float>(l->width) / static_cast<float>(l->texture->width());
    const float v = static_cast<float>(shownHeight) / static_cast<float>(l->texture->height());
    mesh.AddQuad({x, top - h}, {x + w, top}, {0.0f, v}, {u, 0.0f});
    return mesh;
}

void Text::Render() {
    if (const auto icon = IconGlyphs::Find(text)) {
        DrawMesh(icon.get(), IconMesh(*icon));
        return;
    }
    const auto l = layout();
    if (!l) return;
    const Mesh mesh = MeshFor(*l);
    // A SpriteGlow beside a label makes it a neon sign: its halo goes just behind the glyphs.
    const SpriteGlow* glow = gameObject().GetComponent<SpriteGlow>();
    Vector2 corners[4];
    Rect uv;
    // The halo uses the quad and texture of the glyphs, so it lines up with them, and the label's
    // alpha, so both fade together.
    if (glow != nullptr && glow->isActiveAndEnabled() && QuadOf(mesh, corners, uv)) {
        glow->DrawHalo(*l->texture, uv, corners, drawColor().a);
    }
    DrawMesh(l->texture.get(), mesh);
}

}  // namespace engine
