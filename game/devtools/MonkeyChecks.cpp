/*
 * Judges whether the running game and its save are still sound. Trouble looks at the live scenes
 * and hands the first fault back as text without printing it, while StoreReadsBack looks at a
 * database on disk, prints each fault as it meets it and returns only the verdict. StoreReadsBack
 * works through the shared PlayerPrefs and leaves it closed once it has opened it, so call it when
 * nothing else needs that store open.
 */
#include "game/devtools/MonkeyChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/ShopInventory.h"
#include "game/scenes/SceneRegistry.h"

namespace game::MonkeyChecks {
namespace {

// The flush pushes each line out at once, so it is not left in the buffer if the process dies
// right after.
void Say(const std::string& line) {
    std::printf("monkey: %s\n", line.c_str());
    std::fflush(stdout);
}

bool Finite(engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(engine::Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Goes depth first, a parent before its children, and stops at the first bad value, so the object
// named is the topmost bad one on its branch. Empty means the whole subtree is finite.
std::string Walk(const engine::Transform& t) {
    if (!Finite(t.localPosition()) || !Finite(t.localEulerAngles()) || !Finite(t.localScale()))
        return "the transform of '" + t.gameObject().name() + "' is not finite";
    if (const auto* rect = t.gameObject().GetComponent<engine::RectTransform>();
        rect != nullptr && (!Finite(rect->anchoredPosition) || !Finite(rect->sizeDelta)))
        return "the rect of '" + t.gameObject().name() + "' is not finite";
    for (const engine::Transform* child : t.children()) {
        if (std::string trouble = Walk(*child); !trouble.empty()) return trouble;
    }
    return {};
}

}  // namespace

std::string Trouble() {
    const int scene = engine::SceneManager::GetActiveScene().buildIndex();
    // The range test relies on the four scenes having consecutive indices between these two
    // constants; a scene numbered outside them is reported as trouble.
    if (scene < kStartScene || scene > kCupMatchScene)
        return "the scene is " + std::to_string(scene) + ", none of the four";
    for (engine::Scene* s :
         {&engine::Runtime::PersistentScene(), &engine::SceneManager::GetActiveScene()}) {
        for (const engine::Transform* root : s->roots()) {
            if (std::string trouble = Walk(*root); !trouble.empty()) return trouble;
        }
    }
    return {};
}

bool StoreReadsBack(const std::string& databasePath) {
    if (!engine::PlayerPrefs::Open(databasePath, engine::PlayerPrefs::Access::ReadOnly)) {
        Say("the store " + databasePath + " does not open");
        return false;
    }
    // From here a fault only clears ok, so one run prints every bad entry instead of stopping at
    // the first.
    bool ok = engine::PlayerPrefs::IntegrityOk();
    if (!ok) Say("the store fails its integrity check");
    std::vector<std::string> json{"profile", "leagueData", "UnplayedLevelsIndex",
                                  "isLevelAchievementClaimed"};
    for (const std::string& container : ShopInventory::Containers()) json.push_back(container);
    for (const engine::PlayerPrefs::Entry& entry : engine::PlayerPrefs::All()) {
        const bool named = std::find(json.begin(), json.end(), entry.key) != json.end();
        const std::string& text = entry.stringValue;
        // Keys outside the list are parsed only when they look like JSON: a plain hello passes
        // there but fails under profile, and so does an empty text. A listed key that is not
        // stored at all is no fault.
        const bool looksLikeJson = !text.empty() && (text.front() == '{' || text.front() == '[');
        if (named && entry.type != engine::PlayerPrefs::Type::String) {
            Say("the stored '" + entry.key + "' is no text");
            ok = false;
        } else if ((named || looksLikeJson) &&
                   nlohmann::json::parse(text, nullptr, false).is_discarded()) {
            Say("the stored '" + entry.key + "' does not parse: " + text.substr(0, 80));
            ok = false;
        }
    }
    engine::PlayerPrefs::Close();
    if (ok) Say("the store reads back valid");
    return ok;
}

}  // namespace game::MonkeyChecks
