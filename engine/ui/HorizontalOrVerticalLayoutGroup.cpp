/*
 * Measures and places children with the same routines for rows and columns, deciding per axis
 * whether it runs along the children or across them. Measuring adds sizes up along the row and
 * takes the largest across it; placing reads the same per-child sizes, so both agree. Nothing is
 * cached: each query asks the children afresh, and for controlled children LayoutUtility may in
 * turn ask nested groups. Totals include the padding.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(
    const RectTransform& child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    ChildSizes s;
    if (!control) {
        const Rect r = child.rect();
        // With min equal to preferred, a child that keeps its size is never given a cell smaller
        // than itself.
        s.min = s.preferred = axis == 0 ? r.width : r.height;
        s.flexible = 0.0f;
    } else {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Raises the weight to at least 1 but keeps a larger one: a child asking for 3 still gets
    // three times the share of one asking for 0.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

HorizontalOrVerticalLayoutGroup::Totals HorizontalOrVerticalLayoutGroup::CalcAlongAxis(
    int axis) const {
    const float padding =
        static_cast<float>(axis == 0 ? this->padding.horizontal() : this->padding.vertical());
    const bool acrossRow = isVertical_ != (axis == 1);  // the axis the children do not follow
    Totals t{padding, padding, 0.0f};
    const auto children = rectChildren();
    for (const RectTransform* child : children) {
        const ChildSizes s = GetChildSizes(*child, axis);
        if (acrossRow) {
            t.min = std::max(s.min + padding, t.min);
            t.preferred = std::max(s.preferred + padding, t.preferred);
            t.flexible = std::max(s.flexible, t.flexible);
        } else {
            t.min += s.min + spacing;
            t.preferred += s.preferred + spacing;
            t.flexible += s.flexible;
        }
    }
    if (!acrossRow && !children.empty()) {
        // The loop adds a gap after each child, one too many: three children of 50 with spacing 10
        // reach 180, and the row needs 170.
        t.min -= spacing;
        t.preferred -= spacing;
    }
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

float HorizontalOrVerticalLayoutGroup::minSize(int axis) const {
    return CalcAlongAxis(axis).min;
}
float HorizontalOrVerticalLayoutGroup::preferredSize(int axis) const {
    return CalcAlongAxis(axis).preferred;
}
float HorizontalOrVerticalLayoutGroup::flexibleSize(int axis) const {
    return CalcAlongAxis(axis).flexible;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    // Widths go first, so the vertical pass reads children that already have them.
    SetChildrenAlongAxis(0);
    SetChildrenAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const Rect r = rectTransform().rect();
    const float size = axis == 0 ? r.width : r.height;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const float padding =
        static_cast<float>(axis == 0 ? this->padding.horizontal() : this->padding.vertical());
    const bool acrossRow = isVertical_ != (axis == 1);
    const auto children = rectChildren();

    if (acrossRow) {
        const float inner = size - padding;
        for (RectTransform* child : children) {
            const ChildSizes s = GetChildSizes(*child, axis);
            // With inner 180, min 50 and preferred 100, an inflexible child gets 100 and a
            // flexible one 180. The inner max keeps the upper bound from dropping below the lower,
            // which std::clamp requires.
            const float required =
                std::clamp(inner, s.min, std::max(s.min, s.flexible > 0.0f ? size : s.preferred));
            const float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float own = axis == 0 ? child->rect().width : child->rect().height;
                SetChildAlongAxis(*child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }

    const Totals t = CalcAlongAxis(axis);
    float pos = static_cast<float>(axis == 0 ? this->padding.left : this->padding.top);
    float perFlexible = 0.0f;
    const float surplus = size - t.preferred;
    if (surplus > 0.0f) {
        if (t.flexible == 0.0f) {
            // GetStartOffset adds the padding itself, so it is taken off the total here.
            pos = GetStartOffset(axis, t.preferred - padding);
        } else {
            // A size of 300 with preferred 200 and weights totalling 2 gives 50 per unit of
            // weight.
            perFlexible = surplus / t.flexible;
        }
    }
    float minToPreferred = 0.0f;
    if (t.min != t.preferred) {
        // Children grow from min to preferred by one common fraction: min 100, preferred 200 and
        // size 150 give 0.5. Below min the fraction stays 0 and the children overflow.
        minToPreferred = std::clamp((size - t.min) / (t.preferred - t.min), 0.0f, 1.0f);
    }
    for (RectTransform* child : children) {
        const ChildSizes s = GetChildSizes(*child, axis);
        float childSize = s.min + (s.preferred - s.min) * minToPreferred;
        childSize += s.flexible * perFlexible;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float own = axis == 0 ? child->rect().width : child->rect().height;
            SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the cell, not by the child's own size.
        pos += childSize + spacing;
    }
}

}  // namespace engine
