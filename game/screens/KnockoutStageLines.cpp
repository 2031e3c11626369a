#include "game/screens/KnockoutStageLines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/BracketLine.h"
#include "game/screens/LeagueFixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

GameObject* Half(GameObject& flags, const char* column, const char* half) {
    engine::Transform* c = flags.transform().Find(column);
    engine::Transform* h = c != nullptr ? c->Find(half) : nullptr;
    return h != nullptr ? &h->gameObject() : nullptr;
}

// How far along `along` a line from a rectangle's centre runs before it leaves the rectangle.
float Exit(Vector2 along, Vector2 halfSize) {
    const float inf = std::numeric_limits<float>::infinity();
    const float tx = std::fabs(along.x) > 1e-4f ? halfSize.x / std::fabs(along.x) : inf;
    const float ty = std::fabs(along.y) > 1e-4f ? halfSize.y / std::fabs(along.y) : inf;
    return std::min(tx, ty);
}

// Line `line` starts at its slot and runs to `target`, both ends cut at the slots' edges, so
// the line shows between the flags and never over them.
void Place(GameObject& line, GameObject& slot, GameObject& target) {
    auto* graphic = line.GetComponent<BracketLine>();
    if (graphic == nullptr) return;
    RectTransform& own = RectTransform::Of(line);
    const RectTransform& from = RectTransform::Of(slot);
    own.anchoredPosition = from.anchoredPosition;
    Vector2 to;
    if (!own.ScreenToLocal(RectTransform::Of(target).worldRect().center(), to)) return;
    const float start = Exit(to, from.sizeDelta * 0.5f);
    const float end = 1.0f - Exit(to, RectTransform::Of(target).sizeDelta * 0.5f);
    if (start >= end) {
        graphic->from = graphic->to = Vector2{};
        return;
    }
    graphic->from = to * start;
    graphic->to = to * end;
}

// Every line of a half to the next round's slot of its pair; `next` holds those slots in order.
void PlaceHalf(GameObject* half, const std::vector<GameObject*>& next) {
    if (half == nullptr || next.empty() || half->transform().childCount() < 2) return;
    const std::vector<GameObject*> slots = LeagueFixture::Slots(*half);
    engine::Transform& lines = half->transform().GetChild(1)->gameObject().transform();
    const size_t count = std::min(slots.size(), static_cast<size_t>(lines.childCount()));
    for (size_t l = 0; l < count; ++l) {
        GameObject* target = next[std::min(l / 2, next.size() - 1)];
        Place(lines.GetChild(static_cast<int>(l))->gameObject(), *slots[l], *target);
    }
}

}  // namespace

void KnockoutStageLines::Awake() {
    FindHalves();
}

void KnockoutStageLines::FindHalves() {
    GameObject& flags = gameObject();
    roundOf16Top = Half(flags, "Round Of 16", "Top");
    roundOf16Bottom = Half(flags, "Round Of 16", "Bottom");
    quarterFinalTop = Half(flags, "Quarter Final", "Top");
    quarterFinalBottom = Half(flags, "Quarter Final", "Bottom");
    semiFinalTop = Half(flags, "Semi Final", "Top");
    semiFinalBottom = Half(flags, "Semi Final", "Bottom");
    finalTop = Half(flags, "Final", "Top");
    finalBottom = Half(flags, "Final", "Bottom");
}

void KnockoutStageLines::LateUpdate() {
    FindHalves();
    const engine::ObjectRef halves[3][2] = {{roundOf16Top, roundOf16Bottom},
                                            {quarterFinalTop, quarterFinalBottom},
                                            {semiFinalTop, semiFinalBottom}};
    const engine::ObjectRef finals[2] = {finalTop, finalBottom};
    for (int side = 0; side < 2; ++side) {
        for (int column = 0; column < 3; ++column) {
            GameObject* half = halves[column][side].get();
            if (half == nullptr) continue;
            // The semi-finals lead to the final's slot; the other columns to the next column.
            std::vector<GameObject*> next;
            if (column == 2) {
                if (GameObject* final = finals[side].get()) next.push_back(final);
            } else if (GameObject* following = halves[column + 1][side].get()) {
                next = LeagueFixture::Slots(*following);
            }
            PlaceHalf(half, next);
        }
    }
}

}  // namespace game
