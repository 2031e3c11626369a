/*
 * Draws a texture as one quad and takes its preferred size from the part shown.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

float RawImage::preferredWidth() const {
    return texture ? static_cast<float>(texture->width()) * uvRect.width : 0.0f;
}

float RawImage::preferredHeight() const {
    return texture ? static_cast<float>(texture->height()) * uvRect.height : 0.0f;
}

Graphic::Mesh RawImage::BuildMesh() const {
    Mesh mesh;
    const Rect r = rectTransform().rect();
    // V is flipped against y: a uvRect from y 0 to 0.25 gives 1 at the lower edge and 0.75 at the
    // upper.
    mesh.AddQuad(r.min(), r.max(), {uvRect.xMin(), 1.0f - uvRect.yMin()},
                 {uvRect.xMax(), 1.0f - uvRect.yMax()});
    return mesh;
}

void RawImage::Render() {
    DrawMesh(texture.get(), BuildMesh());
}

}  // namespace engine
