#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in one row or one column, `spacing` apart. With childControl the group sets the
// children's sizes (from their min / preferred / flexible sizes), otherwise it keeps them; with
// childForceExpand every child's cell shares the space left over.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void SetLayout() override;
    float minSize(int axis) const override;
    float preferredSize(int axis) const override;
    float flexibleSize(int axis) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : isVertical_(isVertical) {}

private:
    struct Totals {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    struct ChildSizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    Totals CalcAlongAxis(int axis) const;
    ChildSizes GetChildSizes(const RectTransform& child, int axis) const;
    void SetChildrenAlongAxis(int axis);

    bool isVertical_;
};

}  // namespace engine
