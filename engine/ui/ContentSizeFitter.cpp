/*
 * Resizes a rectangle, axis by axis, to the minimum or preferred size LayoutUtility reports for
 * it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetLayout() {
    RectTransform& rt = RectTransform::Of(gameObject());
    const FitMode modes[2] = {horizontalFit, verticalFit};
    // Width is set before height is asked for, because a height can depend on it, as in a flexible
    // GridLayoutGroup.
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        const float size = modes[axis] == FitMode::MinSize
                               ? LayoutUtility::GetMinSize(rt, axis)
                               : LayoutUtility::GetPreferredSize(rt, axis);
        rt.SetSizeWithCurrentAnchors(
            axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

}  // namespace engine
