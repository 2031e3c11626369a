/*
 * Turns one quarter of the table's wall into a filled white sprite. FullOutline tidies the
 * quarter, cuts it at the goal line and mirrors it into a closed polygon; MakeTableMask scales
 * that polygon to pixels and fills it. Make adds the wanted sprite name, and Recipe writes the
 * same outline as text so that a changed outline can be told from a cached one.
 */
#include "game/art/TableMaskArt.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "game/art/ArtCache.h"
#include "game/art/Canvas2D.h"

namespace game {

using engine::Vector2;

std::vector<Vector2> TableMaskArt::FullOutline(const std::vector<Vector2>& quarterOutline,
                                               float goalLineY) {
    const float goal = std::abs(goalLineY);
    // The quarter as the arena reads it: x <= 0, heights from the goal end to the centre line.
    std::vector<Vector2> q;
    for (const Vector2& p : quarterOutline) q.push_back({-std::abs(p.x), std::abs(p.y)});
    // A stable sort keeps points of equal height in their given order, so a level stretch of wall
    // is not reversed.
    std::stable_sort(q.begin(), q.end(),
                     [](const Vector2& a, const Vector2& b) { return a.y > b.y; });
    if (q.empty() || goal <= 0.0f) return {};
    // Cut at the goal line: above the first point the wall keeps the first point's x.
    std::vector<Vector2> cut;
    if (q.front().y < goal) cut.push_back({q.front().x, goal});
    for (size_t i = 0; i < q.size(); ++i) {
        if (q[i].y <= goal) {
            if (cut.empty() && i > 0) {  // the wall crosses the goal line between i-1 and i
                const Vector2 a = q[i - 1], b = q[i];
                // With a = (-4, 10), b = (-2, 6) and goal 8, t is 2 / 4 = 0.5 and the cut point is
                // (-3, 8).
                const float t = (a.y - goal) / std::max(1e-6f, a.y - b.y);
                cut.push_back({a.x + (b.x - a.x) * t, goal});
            }
            cut.push_back(q[i]);
        }
    }
    // Every point lies above the goal line, so the wall runs straight down at the lowest point's
    // x.
    if (cut.empty()) cut.push_back({q.back().x, goal});
    // From here on the cut starts at goal height, ends on the centre line and has at least two
    // points, which the mirroring below relies on.
    if (cut.back().y > 0.0f) cut.push_back({cut.back().x, 0.0f});
    // Upper-left wall, lower-left, lower-right, upper-right; the centre-line point once per side.
    const size_t n = cut.size();
    std::vector<Vector2> out;
    out.push_back({0.0f, goal});
    for (size_t i = 0; i < n; ++i) out.push_back(cut[i]);
    // Starting at n - 2 leaves out the centre-line point already added. For a cut of (-4, 8), (-4,
    // 0) the four passes and two goal centres give eight points.
    for (size_t i = n - 1; i-- > 0;) out.push_back({cut[i].x, -cut[i].y});
    out.push_back({0.0f, -goal});
    for (size_t i = 0; i < n; ++i) out.push_back({-cut[i].x, -cut[i].y});
    for (size_t i = n - 1; i-- > 0;) out.push_back({-cut[i].x, cut[i].y});
    return out;
}

std::shared_ptr<engine::Sprite> TableMaskArt::MakeTableMask(
    const std::vector<Vector2>& quarterOutline, float goalLineY, float pixelsPerUnit) {
    const std::vector<Vector2> outline = FullOutline(quarterOutline, goalLineY);
    if (outline.size() < 3 || pixelsPerUnit <= 0.0f) {
        engine::Log::Error("table mask: the outline has no area; an empty mask is used");
        // The caller still gets a sprite, and the scale is raised to at least 1 so that a zero or
        // negative value never reaches it.
        return engine::Sprite::Create(engine::Texture::Create(2, 2, "mask"),
                                      std::max(1.0f, pixelsPerUnit), "mask");
    }
    float halfWidth = 0;
    for (const Vector2& p : outline) halfWidth = std::max(halfWidth, std::abs(p.x));
    const float halfHeight = std::abs(goalLineY);
    const int w = std::max(2, static_cast<int>(std::lround(2.0f * halfWidth * pixelsPerUnit)));
    const int h = std::max(2, static_cast<int>(std::lround(2.0f * halfHeight * pixelsPerUnit)));
    // World to image pixels: the table centre is the image centre, row 0 the top.
    std::vector<Vector2> px;
    for (const Vector2& p : outline) {
        px.push_back({static_cast<float>(w) * 0.5f + p.x * pixelsPerUnit,
                      static_cast<float>(h) * 0.5f - p.y * pixelsPerUnit});
    }
    Canvas2D cv(w, h);
    cv.FillPolygon({px}, engine::Color::white());
    return engine::Sprite::Create(cv.ToTexture("mask"), pixelsPerUnit, "mask");
}

std::string TableMaskArt::Path(int layout) {
    return "Maps/mask-" + std::to_string(layout);
}

std::shared_ptr<engine::Sprite> TableMaskArt::Make(const TableOutline& outline,
                                                   const std::string& name) {
    auto sprite = MakeTableMask(outline.quarter, outline.goalLineY);
    // The second sprite shares the first one's texture, so renaming draws nothing again.
    return engine::Sprite::Create(sprite->texture(), sprite->rect(), sprite->pivot(),
                                  sprite->pixelsPerUnit(), name);
}

std::string TableMaskArt::Recipe(const TableOutline& outline) {
    std::ostringstream recipe;
    // Nine significant digits tell any two different finite floats apart, so even the smallest
    // change to a point changes the text.
    recipe.precision(9);
    for (const Vector2& p : outline.quarter) recipe << p.x << ',' << p.y << ';';
    recipe << outline.goalLineY;
    return recipe.str();
}

}  // namespace game
