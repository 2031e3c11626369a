#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class Texture;

enum class BlendMode { Alpha, Additive, Multiply, Opaque };

// One vertex of drawn geometry. Positions are TARGET pixels: (0, 0) is the top-left corner of
// the drawing target, y grows downwards (the back end's convention, unlike screen space).
struct Vertex2D {
    Vector2 position;
    Color color = Color::white();
    Vector2 uv;  // 0..1 over the texture, v = 0 at its top row
};

// Immediate drawing into the current target (window, or offscreen for screenshots). Renderers
// and canvases call this from the Render stage only. With no target (headless) every call
// returns at once, so components must not depend on drawing for their behaviour.
class Graphics {
public:
    static bool active();
    static int targetWidth();
    static int targetHeight();

    // Triangles (indices in threes); a null texture draws vertex colours only.
    static void DrawGeometry(const Texture* texture, const Vertex2D* vertices, int vertexCount,
                             const int* indices, int indexCount,
                             BlendMode blend = BlendMode::Alpha);
    // A textured quad; corners in target pixels in the order top-left, top-right, bottom-right,
    // bottom-left; uv is the sub-rectangle of the texture (0..1, v = 0 at the top).
    static void DrawQuad(const Texture* texture, const Vector2 corners[4], Rect uv, Color tint,
                         BlendMode blend = BlendMode::Alpha);
    static void FillRect(Rect targetPixels, Color color, BlendMode blend = BlendMode::Alpha);
    // Limits drawing to a rectangle in target pixels; nests by intersection.
    static void PushClip(Rect targetPixels);
    static void PopClip();

    // Conversions used by every renderer. The whole screen maps onto the whole target, each
    // axis scaled on its own (the same aspect keeps shapes round).
    static Vector2 WorldToTarget(const Camera& camera, Vector3 world);
    static Vector2 ScreenToTarget(Vector2 screen);  // screen: lower-left origin, Screen's pixels
    static Vector2 TargetToScreen(Vector2 target);
    static float TargetPixelsPerScreenPixel();  // the target may differ in size from the screen
    // A length in world units as target pixels (line widths, particle sizes).
    static float WorldToTargetLength(const Camera& camera, float worldUnits);
};

}  // namespace engine
