/*
 * Turns a sprite and a rectangle into triangles. Render builds a fresh mesh on each call: DrawRect
 * settles the area, BuildMesh picks a plain quad, a partial fill or nine slices, and SpriteUV maps
 * fractions of the sprite to texture coordinates. Positions and texture coordinates come from the
 * same fractions when filling, so a partial fill crops the picture instead of squeezing it. The
 * preferred sizes also serve layout, through LayoutUtility.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Where a ray from the centre of `r` at `angle` (radians) leaves the rectangle.
Vector2 OnBoundary(Rect r, float angle) {
    const Vector2 c = r.center();
    const float hw = r.width * 0.5f;
    const float hh = r.height * 0.5f;
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    // The nearer of the vertical and horizontal edges wins. A direction almost parallel to an edge
    // pair skips that pair, which avoids dividing by nearly zero; sine and cosine are never both
    // that small, so t always gets a real value.
    float t = 1e30f;
    if (std::fabs(dx) > 1e-6f) t = std::min(t, hw / std::fabs(dx));
    if (std::fabs(dy) > 1e-6f) t = std::min(t, hh / std::fabs(dy));
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

float Image::preferredWidth() const {
    // A sprite 64 pixels wide at 50 pixels per unit prefers 128 canvas units.
    return sprite ? sprite->rect().width * kReferencePixelsPerUnit / sprite->pixelsPerUnit() : 0.0f;
}

float Image::preferredHeight() const {
    return sprite ? sprite->rect().height * kReferencePixelsPerUnit / sprite->pixelsPerUnit()
                  : 0.0f;
}

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& rt = rectTransform();
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferredWidth());
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferredHeight());
}

Rect Image::DrawRect() const {
    const RectTransform& rt = rectTransform();
    Rect r = rt.rect();
    // Slicing stretches the middle on purpose, so it ignores preserveAspect.
    if (!preserveAspect || !sprite || type == Type::Sliced) return r;
    const Rect s = sprite->rect();
    if (s.width <= 0.0f || s.height <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
    const float spriteAspect = s.width / s.height;
    // The rectangle is too wide for the sprite, so the height stays and the width shrinks. A 100
    // by 50 sprite in a 300 by 100 rectangle becomes 200 wide, and a pivot of 0.5 moves it 50 to
    // the right.
    if (r.width / r.height > spriteAspect) {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * rt.pivot.x;
        r.width = w;
    } else {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * rt.pivot.y;
        r.height = h;
    }
    return r;
}

Vector2 Image::SpriteUV(Vector2 n) const {
    // Without a usable texture the fractions pass through unchanged.
    if (!sprite || !sprite->texture()) return n;
    const Rect s = sprite->rect();
    const float tw = static_cast<float>(sprite->texture()->width());
    const float th = static_cast<float>(sprite->texture()->height());
    if (tw <= 0.0f || th <= 0.0f) return n;
    // Sprite rectangles count rows from the bottom, texture coordinates from the top.
    return {(s.x + n.x * s.width) / tw, 1.0f - (s.y + n.y * s.height) / th};
}

Graphic::Mesh Image::BuildMesh() const {
    Mesh mesh;
    const Rect r = DrawRect();
    // Filling needs no sprite. Slicing needs one with some border; otherwise the image falls
    // through to the single quad.
    if (type == Type::Filled) {
        AddFilled(mesh, r);
    } else if (type == Type::Sliced && sprite && border.horizontal() + border.vertical() > 0) {
        AddSliced(mesh, r);
    } else {
        mesh.AddQuad(r.min(), r.max(), SpriteUV({0.0f, 0.0f}), SpriteUV({1.0f, 1.0f}));
    }
    return mesh;
}

void Image::AddFilled(Mesh& mesh, Rect r) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        AddRadial(mesh, r);
        return;
    }
    Vector2 n0{0.0f, 0.0f};
    Vector2 n1{1.0f, 1.0f};
    // References let one branch serve both axes: only the chosen coordinate of n0 or n1 changes,
    // the other still spans 0 to 1.
    float& from = fillMethod == FillMethod::Horizontal ? n0.x : n0.y;
    float& to = fillMethod == FillMethod::Horizontal ? n1.x : n1.y;
    if (fillOrigin == 1) {
        // An amount of 0.25 from the far end covers 0.75 to 1; from the near end it covers 0 to
        // 0.25.
        from = 1.0f - amount;
    } else {
        to = amount;
    }
    const Vector2 p0{r.x + n0.x * r.width, r.y + n0.y * r.height};
    const Vector2 p1{r.x + n1.x * r.width, r.y + n1.y * r.height};
    mesh.AddQuad(p0, p1, SpriteUV(n0), SpriteUV(n1));
}

void Image::AddRadial(Mesh& mesh, Rect r) const {
    // The uv lambda below divides by both sizes.
    if (r.width == 0.0f || r.height == 0.0f) return;
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // Start angles for origins 0 to 3, counted counterclockwise from the right with y upwards.
    static constexpr float kStart[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
    const float start = kStart[std::clamp(fillOrigin, 0, 3)];
    const float direction = fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2.0f * kPi;

    // Along the sweep: its two ends and every corner between them, so edges stay straight.
    std::vector<float> stops{0.0f, sweep};
    const float hw = r.width * 0.5f;
    const float hh = r.height * 0.5f;
    for (const Vector2 corner :
         {Vector2{hw, hh}, Vector2{-hw, hh}, Vector2{-hw, -hh}, Vector2{hw, -hh}}) {
        // Turns each corner into its distance along the sweep, from 0 up to a full turn. In a
        // square filled clockwise from the bottom, the bottom-left corner lies at -135 degrees and
        // the start at -90, which gives 45; the top-right corner gives -135, wrapped to 225.
        float s = (std::atan2(corner.y, corner.x) - start) * direction;
        s = std::fmod(s, 2.0f * kPi);
        if (s < 0.0f) s += 2.0f * kPi;
        // Corners that coincide with an end of the sweep are dropped, as they would add triangles
        // without area.
        if (s > 1e-5f && s < sweep - 1e-5f) stops.push_back(s);
    }
    std::sort(stops.begin(), stops.end());

    auto uv = [&](Vector2 p) { return SpriteUV({(p.x - r.x) / r.width, (p.y - r.y) / r.height}); };
    // Taken from the current size, so the indices stay right if the mesh already holds vertices.
    const int centre = static_cast<int>(mesh.positions.size());
    mesh.positions.push_back(r.center());
    mesh.uvs.push_back(uv(r.center()));
    for (size_t i = 0; i < stops.size(); ++i) {
        const Vector2 p = OnBoundary(r, start + direction * stops[i]);
        mesh.positions.push_back(p);
        mesh.uvs.push_back(uv(p));
        // The first stop only opens the fan; each later one closes a triangle with the stop before
        // it.
        if (i == 0) continue;
        const int index = static_cast<int>(mesh.positions.size()) - 1;
        mesh.indices.insert(mesh.indices.end(), {centre, index - 1, index});
    }
}

void Image::AddSliced(Mesh& mesh, Rect r) const {
    const Rect s = sprite->rect();
    // A 20-pixel border at 200 pixels per unit is 10 canvas units wide.
    const float toCanvas = kReferencePixelsPerUnit / sprite->pixelsPerUnit();
    float left = static_cast<float>(border.left) * toCanvas;
    float right = static_cast<float>(border.right) * toCanvas;
    float bottom = static_cast<float>(border.bottom) * toCanvas;
    float top = static_cast<float>(border.top) * toCanvas;
    // A rectangle smaller than its borders shrinks them in proportion.
    if (left + right > std::fabs(r.width) && left + right > 0.0f) {
        // Borders of 30 and 10 in a width of 20 are halved to 15 and 5, so they meet without
        // overlapping.
        const float k = std::fabs(r.width) / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > std::fabs(r.height) && bottom + top > 0.0f) {
        const float k = std::fabs(r.height) / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // Texture cuts use the unshrunk borders, so squeezed corners still show their whole picture.
    const float us[4] = {0.0f, border.left / s.width, 1.0f - border.right / s.width, 1.0f};
    const float vs[4] = {0.0f, border.bottom / s.height, 1.0f - border.top / s.height, 1.0f};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            // Columns and rows without extent are skipped, such as the middle one when the borders
            // use up the space.
            if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f) continue;
            mesh.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, SpriteUV({us[x], vs[y]}),
                         SpriteUV({us[x + 1], vs[y + 1]}));
        }
    }
}

void Image::Render() {
    DrawMesh(sprite ? sprite->texture().get() : nullptr, BuildMesh());
}

}  // namespace engine
