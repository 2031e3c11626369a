/*
 * Gives the concrete groups their shared steps: which children take part, where content starts and
 * how a child is put in place. Subclasses work with distances from the starting edge, and only the
 * final placing step knows whether that edge is left or right. Mirroring therefore needs no change
 * in their arithmetic.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& LayoutGroup::rectTransform() const {
    return RectTransform::Of(gameObject());
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform().children()) {
        GameObject& o = child->gameObject();
        if (!o.activeSelf() || o.isDestroyed()) continue;
        RectTransform* rt = o.GetComponent<RectTransform>();
        if (rt != nullptr && !LayoutUtility::IgnoresLayout(*rt)) out.push_back(rt);
    }
    return out;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorColumn(childAlignment) : AnchorRow(childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding +
        static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const Rect r = rectTransform().rect();
    const float available = axis == 0 ? r.width : r.height;
    // In a width of 300 with padding 10 on both sides, content of 180 leaves 100; an alignment of
    // 0.5 starts it at 10 + 50 = 60. Content that is too large makes the surplus negative, so
    // centred content overflows on both sides.
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) +
           surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
    using Edge = RectTransform::Edge;
    // Measuring from the right also turns the alignment round: a fraction of 0 then means the
    // right side.
    const Edge start = rectTransform().mirrored ? Edge::Right : Edge::Left;
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? start : Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) const {
    const Rect r = child.rect();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? r.width : r.height);
}

}  // namespace engine
