/*
 * Gives drawn interface elements their tint, hit test and mesh drawing. A fade moves tint_ a
 * little in each Update, and drawColor multiplies it with the graphic's own color. DrawMesh takes
 * local geometry to the drawing target in that colour and hands it to the material, as a quad
 * where QuadOf recognises one and as triangles otherwise.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    return rectTransform().canvas();
}

// Starts from the tint as it is now, so interrupting a running fade causes no jump. With no
// duration the target applies at once and Update has nothing to do.
void Graphic::CrossFadeColor(Color target, float duration) {
    fadeFrom_ = tint_;
    fadeTo_ = target;
    fadeElapsed_ = 0.0f;
    fadeDuration_ = duration;
    if (duration <= 0.0f) tint_ = target;
}

void Graphic::CrossFadeAlpha(float alpha, float duration) {
    // During a fade, red, green and blue are taken from its goal, so changing the alpha does not
    // freeze a colour change halfway.
    Color target = fadeDuration_ > fadeElapsed_ ? fadeTo_ : tint_;
    target.a = alpha;
    CrossFadeColor(target, duration);
}

void Graphic::Update() {
    if (fadeElapsed_ >= fadeDuration_) return;
    fadeElapsed_ += Time::unscaledDeltaTime();
    tint_ = Color::Lerp(fadeFrom_, fadeTo_, fadeElapsed_ / fadeDuration_);
    // The last step usually overshoots the duration, so the goal is set exactly.
    if (fadeElapsed_ >= fadeDuration_) tint_ = fadeTo_;
}

Color Graphic::drawColor() const {
    return Multiply(color, tint_);
}

BlendMode Graphic::blendMode() const {
    return material.blendMode();
}

bool Graphic::Raycast(Vector2 screen) const {
    return rectTransform().ContainsScreenPoint(screen);
}

// Corners go bottom-left, top-left, top-right, bottom-right, an order QuadOf relies on. uvMin
// belongs to the bottom-left corner, so an upright full texture has uvMin (0, 1) and uvMax (1, 0).
// Indices start at the existing vertex count: a second quad uses 4, 5, 6 and 4, 6, 7.
void Graphic::Mesh::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax) {
    const int base = static_cast<int>(positions.size());
    positions.insert(positions.end(),
                     {{min.x, min.y}, {min.x, max.y}, {max.x, max.y}, {max.x, min.y}});
    uvs.insert(uvs.end(),
               {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Graphic::DrawMesh(const Texture* texture, const Mesh& mesh) const {
    if (mesh.positions.empty() || mesh.indices.empty()) return;
    const Color c = drawColor();
    if (c.a <= 0.0f) return;
    std::vector<Vector2> screen(mesh.positions.size());
    rectTransform().LocalToScreen(mesh.positions.data(), screen.data(),
                                  static_cast<int>(screen.size()));
    std::vector<Vertex2D> vertices(screen.size());
    for (size_t i = 0; i < screen.size(); ++i) {
        vertices[i].position = Graphics::ScreenToTarget(screen[i]);
        vertices[i].color = c;
        vertices[i].uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{};
    }
    // A lone textured quad goes through the look's quad path, which alone draws casings and
    // blurs (an untextured one has neither, and the software target would drop its blending).
    Vector2 corners[4];
    Rect uv;
    if (texture != nullptr && QuadOf(mesh, corners, uv)) {
        material.DrawQuad(texture, corners, uv, c);
        return;
    }
    material.DrawGeometry(texture, vertices, mesh.indices);
}

// Judges by the counts alone, so a mesh of this size must have AddQuad's corner order.
bool Graphic::QuadOf(const Mesh& mesh, Vector2 corners[4], Rect& uv) const {
    if (mesh.positions.size() != 4 || mesh.indices.size() != 6 || mesh.uvs.size() != 4) {
        return false;
    }
    Vector2 screen[4];
    rectTransform().LocalToScreen(mesh.positions.data(), screen, 4);
    // The quad path takes top-left, top-right, bottom-right, bottom-left.
    const int order[4] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i) corners[i] = Graphics::ScreenToTarget(screen[order[i]]);
    const Vector2 uvTopLeft = mesh.uvs[1];
    const Vector2 uvBottomRight = mesh.uvs[3];
    // For an upright full texture, corner 1 has (0, 0) and corner 3 has (1, 1), giving the
    // rectangle 0, 0, 1, 1. A flipped one gives a negative size.
    uv = {uvTopLeft.x, uvTopLeft.y, uvBottomRight.x - uvTopLeft.x, uvBottomRight.y - uvTopLeft.y};
    return true;
}

}  // namespace engine
