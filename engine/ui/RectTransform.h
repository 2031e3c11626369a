#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;

// The rectangle of an interface object, placed by anchors in its parent's rectangle (canvas
// units) rather than by the Transform's position. The Transform's local scale (about the pivot)
// and z rotation still apply to drawing and hit tests, so scale tweens make panels grow. The
// rectangle of a root canvas is the whole screen; a rectangle with no rectangle above it sits
// in the screen at scale 1.
class RectTransform : public UIBehaviour {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    // Laid out for a right-to-left reader (LayoutMirror keeps it; layout groups read it).
    bool mirrored = false;

    // The object's rectangle, added when it has none.
    static RectTransform& Of(GameObject& object);

    // The local rectangle relative to the pivot, in canvas units.
    Rect rect() const;
    // The parent's local rectangle, the one the anchors refer to.
    Rect parentRect() const;
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, `inset` from it, with this size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Fills the parent exactly.
    void Stretch();

    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector2 corners[4]) const;
    // The corners' bounds in screen pixels (the world of a screen overlay is the screen).
    Rect worldRect() const;
    Rect screenRect() const { return worldRect(); }
    // Local points (relative to the pivot) to screen pixels, scale and rotation included.
    void LocalToScreen(const Vector2* local, Vector2* screen, int count) const;
    Vector2 LocalToScreen(Vector2 local) const;
    // False when the rectangle is scaled to nothing.
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // The root canvas above (or on) this object; null when none.
    Canvas* canvas() const;
    RectTransform* parentRectTransform() const;

private:
    // Local to screen as a 2 x 3 matrix (a c tx / b d ty).
    void ScreenMatrix(float m[6]) const;
    void Resolve(float m[6], Rect& own) const;
    const Canvas* DrivingCanvas() const;
};

}  // namespace engine
