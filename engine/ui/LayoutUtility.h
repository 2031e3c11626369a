#pragma once

namespace engine {

class RectTransform;

// The sizes a layout group reads from a child along an axis (0 horizontal, 1 vertical), in
// canvas units: a LayoutElement's values where set, else the largest of what its layout group
// and graphics ask for. Preferred is never below min; flexible is a share of leftover space.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine
