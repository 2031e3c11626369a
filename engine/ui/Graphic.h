#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture;

// Something drawn by a canvas in its rectangle: an image, a text. It takes the event system's
// raycasts when raycastTarget is set, wherever it is drawn or not (a clear panel blocks too).
class Graphic : public UIBehaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // The look it is drawn in (additive glow, flag with casing...); its "_Color" tints on top.
    Material material;

    RectTransform& rectTransform() const;
    Canvas* canvas() const;

    // The tint a transition puts over color (a button's state), fading over `duration` seconds
    // of real time.
    Color tint() const { return tint_; }
    void CrossFadeColor(Color target, float duration);
    void CrossFadeAlpha(float alpha, float duration);
    // color x tint: the vertex colour the material's look receives.
    Color drawColor() const;
    BlendMode blendMode() const;

    // Whether a screen point hits this graphic (its rectangle, scale and rotation included).
    virtual bool Raycast(Vector2 screen) const;
    // The size the graphic's content wants, in canvas units; 0 when it has no opinion.
    virtual float preferredWidth() const { return 0.0f; }
    virtual float preferredHeight() const { return 0.0f; }

    // Triangles in local canvas units (relative to the pivot) with texture coordinates (v = 0 at
    // the texture's top row).
    struct Mesh {
        std::vector<Vector2> positions;
        std::vector<Vector2> uvs;
        std::vector<int> indices;
        void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax);
    };

    // Draws through Graphics; called by the canvas only while a target exists.
    virtual void Render() = 0;

    void Update() override;

protected:
    // In drawColor(), through the material's look.
    void DrawMesh(const Texture* texture, const Mesh& mesh) const;
    // A mesh of one quad as the look's quad path takes it: drawing-target corners (top-left
    // first, clockwise) and its texture rectangle; false for any other mesh.
    bool QuadOf(const Mesh& mesh, Vector2 corners[4], Rect& uv) const;

private:
    Color tint_ = Color::white();
    Color fadeFrom_ = Color::white();
    Color fadeTo_ = Color::white();
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;
};

}  // namespace engine
