/*
 * Keeps a list of enabled canvases and uses it twice per frame: the layout stage sizes and
 * arranges their rectangles, and an overlay draws their graphics. Both go through RootCanvases,
 * which picks the topmost canvases and sorts them back to front. Drawing flattens each hierarchy
 * into a list of items that carry their clip rectangle, then renders them in order.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Holds raw pointers that stay valid because OnEnable adds a canvas and OnDisable removes it.
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

void EnsureHooked() {
    // The static initializer runs once, when the first canvas is enabled, so layout and drawing
    // are each registered a single time.
    static const bool hooked = [] {
        Runtime::AddSystem(Runtime::Stage::Layout, [] { Canvas::ForceUpdateCanvases(); });
        RenderSystem::AddOverlay(Canvas::kOverlayOrder, [] { Canvas::RenderAll(); });
        return true;
    }();
    (void)hooked;
}

Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.xMin(), b.xMin());
    const float y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax());
    const float y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that don't overlap give size 0 instead of a negative one: x ranges 0..10 and
    // 20..30 give x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

template <class T>
bool HasEnabled(const GameObject& o) {
    for (T* c : o.GetComponents<T>()) {
        if (c->enabled()) return true;
    }
    return false;
}

// Walks parents before children and siblings in order, so later items draw on top. The clip is
// passed by value, so a mask narrows it for its own subtree and not for its siblings. Nested
// canvases are not treated specially: their graphics join the list of the root above them.
void Collect(const Transform& t, bool clipped, Rect clip, std::vector<Canvas::Item>& out) {
    const GameObject& o = t.gameObject();
    // Testing activeSelf is enough, because the walk never gets below an inactive parent.
    if (!o.activeSelf() || o.isDestroyed()) return;
    const Mask* mask = o.GetComponent<Mask>();
    const bool masks = (mask != nullptr && mask->enabled()) || HasEnabled<RectMask2D>(o);
    const bool hideOwn = mask != nullptr && mask->enabled() && !mask->showMaskGraphic;
    for (Graphic* g : o.GetComponents<Graphic>()) {
        // Added before this object's own mask is applied, so the mask's graphic is clipped only by
        // its ancestors. A hidden mask graphic is still listed, marked as not visible.
        if (g->enabled()) out.push_back({g, clipped, clip, !hideOwn});
    }
    if (masks) {
        const RectTransform* rt = o.GetComponent<RectTransform>();
        if (rt != nullptr) {
            const Rect own = rt->screenRect();
            // The first mask sets the clip; deeper ones can only shrink it.
            clip = clipped ? Intersect(clip, own) : own;
            clipped = true;
        }
    }
    for (const Transform* child : t.children()) Collect(*child, clipped, clip, out);
}

// Sibling indices from the scene root down, after the scene's own place (loaded, then kept).
std::vector<int> HierarchyKey(const Transform& t) {
    // Collected from the node upwards and reversed at the end. The second child of the third root
    // in a loaded scene gives {0, 2, 1}; compared element by element, this is the order of the
    // hierarchy from top to bottom.
    std::vector<int> key;
    const Transform* node = &t;
    for (; node->parent() != nullptr; node = node->parent()) key.push_back(node->GetSiblingIndex());
    const GameObject& root = node->gameObject();
    const auto& roots = root.scene().roots();
    const auto it = std::find(roots.begin(), roots.end(), node);
    key.push_back(static_cast<int>(it - roots.begin()));
    key.push_back(&root.scene() == &Runtime::PersistentScene() ? 1 : 0);
    std::reverse(key.begin(), key.end());
    return key;
}

// Goes from the top down, so what a parent's layout group sets is in place before the child lays
// out its own children.
void LayoutPass(const Transform& t) {
    GameObject& o = t.gameObject();
    if (!o.activeSelf() || o.isDestroyed()) return;
    // Sizes first, so the object's own layout group arranges its children in the final size.
    for (ContentSizeFitter* f : o.GetComponents<ContentSizeFitter>()) {
        if (f->enabled()) f->SetLayout();
    }
    for (LayoutGroup* g : o.GetComponents<LayoutGroup>()) {
        if (g->enabled()) g->SetLayout();
    }
    for (const Transform* child : t.children()) LayoutPass(*child);
}

}  // namespace

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    return scaler != nullptr && scaler->enabled() ? scaler->scaleFactor() : 1.0f;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        // The component alone counts, so a disabled Canvas above also makes this one nested.
        if (t->gameObject().GetComponent<Canvas>() != nullptr) return false;
    }
    return true;
}

std::vector<Canvas::Item> Canvas::CollectGraphics() const {
    std::vector<Item> out;
    if (isActiveAndEnabled()) Collect(transform(), false, Rect{}, out);
    return out;
}

std::vector<Canvas*> Canvas::RootCanvases() {
    struct Entry {
        Canvas* canvas;
        std::vector<int> key;
    };
    // Each key is built once here, since the sort compares entries many times and a key means
    // walking up to the root.
    std::vector<Entry> entries;
    for (Canvas* c : Enabled()) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) {
            entries.push_back({c, HierarchyKey(c->transform())});
        }
    }
    // Lowest sortingOrder first, so higher ones are drawn later and end up on top; equal orders
    // fall back to the hierarchy.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) {
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        }
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.canvas);
    return out;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : RootCanvases()) LayoutPass(c->transform());
}

void Canvas::RenderAll() {
    if (!Graphics::active()) return;
    for (Canvas* c : RootCanvases()) c->Render();
}

void Canvas::Render() const {
    for (const Item& item : CollectGraphics()) {
        if (!item.visible) continue;
        if (item.clipped) {
            // An empty clip hides the item completely. Skipping before PushClip keeps pushes and
            // pops paired.
            if (item.clip.width <= 0.0f || item.clip.height <= 0.0f) continue;
            // The conversion may flip an axis, so the rectangle is rebuilt from both corners: (0,
            // 100) and (50, 20) become x 0, y 20, width 50, height 80.
            const Vector2 a = Graphics::ScreenToTarget(item.clip.min());
            const Vector2 b = Graphics::ScreenToTarget(item.clip.max());
            Graphics::PushClip(
                {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
        }
        item.graphic->Render();
        // Each item's clip already includes all masks above it, so one push and one pop per item
        // are enough.
        if (item.clipped) Graphics::PopClip();
    }
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());  // the screen-sized root every child rectangle refers to
}

void Canvas::OnEnable() {
    EnsureHooked();
    Enabled().push_back(this);
}

void Canvas::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace engine
