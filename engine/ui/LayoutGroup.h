#pragma once

#include <vector>

#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

// Arranges the rectangles of its active children in the layout pass (every frame, before
// drawing). Children are placed from the top-left corner (the top-right one when its rectangle
// is laid out right to left); alignment places what does not fill the group.
class LayoutGroup : public UIBehaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Sets the children's rectangles.
    virtual void SetLayout() = 0;
    // What the group asks of its own parent along an axis (0 horizontal, 1 vertical).
    virtual float minSize(int axis) const = 0;
    virtual float preferredSize(int axis) const = 0;
    virtual float flexibleSize(int axis) const {
        (void)axis;
        return -1.0f;
    }

    // The children it arranges: active, with a rectangle, not ignoring layout.
    std::vector<RectTransform*> rectChildren() const;

protected:
    RectTransform& rectTransform() const;
    // Where content of this size (padding excluded) starts along an axis, from the left or top.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child `pos` from the left (axis 0; the right one, mirrored) or top (axis 1) edge,
    // with that size.
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float pos) const;
};

}  // namespace engine
