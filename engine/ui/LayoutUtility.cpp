/*
 * Answers size queries by looking at an object's components in order of authority. The first
 * enabled LayoutElement decides each value it sets, and a value left negative falls through to the
 * layout groups and graphics. Asking a group can lead back here for its own children, so a query
 * may descend through nested groups.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

enum class Kind { Min, Preferred, Flexible };

const LayoutElement* ElementOf(const GameObject& o) {
    for (LayoutElement* e : o.GetComponents<LayoutElement>()) {
        // A disabled element neither overrides sizes nor takes its object out of the layout.
        if (e->enabled()) return e;
    }
    return nullptr;
}

float Override(const LayoutElement& e, Kind kind, int axis) {
    switch (kind) {
        case Kind::Min:
            return axis == 0 ? e.minWidth : e.minHeight;
        case Kind::Preferred:
            return axis == 0 ? e.preferredWidth : e.preferredHeight;
        case Kind::Flexible:
        default:
            return axis == 0 ? e.flexibleWidth : e.flexibleHeight;
    }
}

float Computed(const GameObject& o, Kind kind, int axis) {
    // Starting from 0 hides the -1 that a group without a flexible size returns.
    float value = 0.0f;
    for (LayoutGroup* g : o.GetComponents<LayoutGroup>()) {
        if (!g->enabled()) continue;
        const float v = kind == Kind::Min         ? g->minSize(axis)
                        : kind == Kind::Preferred ? g->preferredSize(axis)
                                                  : g->flexibleSize(axis);
        value = std::max(value, v);
    }
    // Graphics count only towards the preferred size, so a lone image has min and flexible sizes
    // of 0 and can be squeezed away unless a LayoutElement says otherwise.
    if (kind == Kind::Preferred) {
        for (Graphic* g : o.GetComponents<Graphic>()) {
            if (!g->enabled()) continue;
            value = std::max(value, axis == 0 ? g->preferredWidth() : g->preferredHeight());
        }
    }
    return value;
}

float Get(const RectTransform& rect, Kind kind, int axis) {
    const GameObject& o = rect.gameObject();
    if (const LayoutElement* e = ElementOf(o)) {
        const float v = Override(*e, kind, axis);
        // Zero counts as set, so it can suppress what the components ask for.
        if (v >= 0.0f) return v;
    }
    return Computed(o, kind, axis);
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return Get(rect, Kind::Min, axis);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    // A LayoutElement with min 80 and preferred 50 yields 80, so callers can interpolate from min
    // to preferred without going backwards.
    return std::max(Get(rect, Kind::Min, axis), Get(rect, Kind::Preferred, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return Get(rect, Kind::Flexible, axis);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    const LayoutElement* e = ElementOf(rect.gameObject());
    return e != nullptr && e->ignoreLayout;
}

}  // namespace engine
