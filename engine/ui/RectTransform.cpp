/*
 * Turns anchors, pivot and offsets into a local rectangle and a matrix to screen pixels. Nothing
 * is cached: a query walks up the parents to a root canvas, or to an object whose parent has no
 * rectangle, and computes back down from there. The setters just rewrite the layout fields, so a
 * change shows in the next query. Resolve does the walk for the screen conversions, while rect and
 * parentRect recurse for sizes alone; the two paths have to keep the same size formula.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

Vector2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// m = m * (a c tx / b d ty)
void Compose(float m[6], float a, float b, float c, float d, float tx, float ty) {
    // The product is built aside because every entry reads the old m. The new step goes on the
    // right, so points pass through it before the steps already in m.
    const float r[6] = {m[0] * a + m[2] * b,          m[1] * a + m[3] * b,
                        m[0] * c + m[2] * d,          m[1] * c + m[3] * d,
                        m[0] * tx + m[2] * ty + m[4], m[1] * tx + m[3] * ty + m[5]};
    std::copy(r, r + 6, m);
}

Vector2 Apply(const float m[6], Vector2 p) {
    return {m[0] * p.x + m[2] * p.y + m[4], m[1] * p.x + m[3] * p.y + m[5]};
}

// False when the matrix squashes everything to a line or a point (a scale of 0).
bool Invert(const float m[6], Vector2 p, Vector2& out) {
    const float det = m[0] * m[3] - m[2] * m[1];
    if (std::fabs(det) < 1e-12f) return false;
    const float x = p.x - m[4];
    const float y = p.y - m[5];
    out = {(m[3] * x - m[2] * y) / det, (-m[1] * x + m[0] * y) / det};
    return true;
}

}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (RectTransform* existing = object.GetComponent<RectTransform>()) return *existing;
    return *object.AddComponent<RectTransform>();
}

// Null for a nested canvas, which is therefore laid out by its anchors like any other rectangle.
const Canvas* RectTransform::DrivingCanvas() const {
    const Canvas* c = gameObject().GetComponent<Canvas>();
    return c != nullptr && c->isRootCanvas() ? c : nullptr;
}

RectTransform* RectTransform::parentRectTransform() const {
    Transform* parent = transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    Canvas* root = nullptr;
    for (Transform* t = &transform(); t != nullptr; t = t->parent()) {
        // The walk goes on past a match, so the topmost canvas wins over nested ones.
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
    }
    return root;
}

Rect RectTransform::parentRect() const {
    if (const RectTransform* parent = parentRectTransform()) return parent->rect();
    const Vector2 screen = ScreenSize();
    return {-screen.x * 0.5f, -screen.y * 0.5f, screen.x, screen.y};
}

Rect RectTransform::rect() const {
    if (const Canvas* c = DrivingCanvas()) {
        const Vector2 size = ScreenSize() / c->scaleFactor();
        return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    }
    // The anchors give a share of the parent and sizeDelta is added: anchors 0 to 1 in a parent
    // 800 wide with sizeDelta -20 give 780.
    const Vector2 size = Mul(anchorMax - anchorMin, parentRect().size()) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition - Mul(sizeDelta, pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + Mul(sizeDelta, Vector2::one() - pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 change = value - offsetMin();
    sizeDelta -= change;
    // Moving by the share beyond the pivot keeps the upper-right corner still. With pivot 0.5,
    // size 100 and position 0, taking the minimum from -50 to -30 gives size 80 and position 10,
    // so the maximum stays at 50.
    anchoredPosition += Mul(change, Vector2::one() - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 change = value - offsetMax();
    sizeDelta += change;
    anchoredPosition += Mul(change, pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vector2 parent = parentRect().size();
    if (axis == Axis::Horizontal) {
        // The size formula of rect() solved for sizeDelta: a width of 300 with anchors 0 to 0.5 in
        // a parent 800 wide gives -100.
        sizeDelta.x = size - parent.x * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = size - parent.y * (anchorMax.y - anchorMin.y);
    }
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool fromMax = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromMax ? 1.0f : 0.0f;
    float& aMin = horizontal ? anchorMin.x : anchorMin.y;
    float& aMax = horizontal ? anchorMax.x : anchorMax.y;
    float& delta = horizontal ? sizeDelta.x : sizeDelta.y;
    float& position = horizontal ? anchoredPosition.x : anchoredPosition.y;
    const float p = horizontal ? pivot.x : pivot.y;
    aMin = anchor;
    aMax = anchor;
    delta = size;
    // This places the pivot, not the edge. For the right edge with inset 10, size 100 and pivot
    // 0.5 it gives -60, so the right side ends at -10.
    position = fromMax ? -inset - size * (1.0f - p) : inset + size * p;
}

void RectTransform::Stretch() {
    anchorMin = Vector2::zero();
    anchorMax = Vector2::one();
    sizeDelta = Vector2::zero();
    anchoredPosition = Vector2::zero();
}

void RectTransform::ScreenMatrix(float m[6]) const {
    Rect unused;
    Resolve(m, unused);
}

// One walk up the chain gives both the local rectangle and the matrix to the screen.
void RectTransform::Resolve(float m[6], Rect& own) const {
    const Vector2 screen = ScreenSize();
    if (const Canvas* c = DrivingCanvas()) {
        const float s = c->scaleFactor();
        // A root canvas takes its place from the screen; its own anchors, pivot, local scale and
        // rotation play no part.
        const float r[6] = {s, 0.0f, 0.0f, s, screen.x * 0.5f, screen.y * 0.5f};
        std::copy(r, r + 6, m);
        own = rect();
        return;
    }
    Rect pr;
    if (const RectTransform* parent = parentRectTransform()) {
        // The parent's matrix has to be in m before Compose adds this object's step to it.
        parent->Resolve(m, pr);
    } else {
        const float r[6] = {1.0f, 0.0f, 0.0f, 1.0f, screen.x * 0.5f, screen.y * 0.5f};
        std::copy(r, r + 6, m);
        pr = {-screen.x * 0.5f, -screen.y * 0.5f, screen.x, screen.y};
    }
    const Vector2 size = Mul(anchorMax - anchorMin, pr.size()) + sizeDelta;
    own = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // When the anchors are apart, the reference point lies between them at the pivot's share:
    // anchors 0.2 and 0.6 with pivot 0.5 give 0.4.
    const Vector2 anchorPoint = anchorMin + Mul(anchorMax - anchorMin, pivot);
    const Vector2 position = pr.min() + Mul(pr.size(), anchorPoint) + anchoredPosition;
    const Vector3 scale = transform().localScale();
    const float radians = transform().localEulerAngles().z * 3.14159265358979f / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    // Points are scaled first, then rotated, then moved to where the pivot sits in the parent's
    // rectangle.
    Compose(m, cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y);
}

void RectTransform::LocalToScreen(const Vector2* local, Vector2* screen, int count) const {
    float m[6];
    ScreenMatrix(m);
    for (int i = 0; i < count; ++i) screen[i] = Apply(m, local[i]);
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
    Vector2 out;
    LocalToScreen(&local, &out, 1);
    return out;
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
    float m[6];
    ScreenMatrix(m);
    return Invert(m, screen, local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    float m[6];
    Rect own;
    Resolve(m, own);
    Vector2 local;
    // A rectangle scaled to nothing has no inverse and so contains no point.
    return Invert(m, screen, local) && own.Contains(local);
}

void RectTransform::GetWorldCorners(Vector2 corners[4]) const {
    float m[6];
    Rect r;
    Resolve(m, r);
    const Vector2 local[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) corners[i] = Apply(m, local[i]);
}

Rect RectTransform::worldRect() const {
    Vector2 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // A rotated rectangle gets bounds larger than itself: a square of 100 pixels turned by 45
    // degrees gives about 141 each way.
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
