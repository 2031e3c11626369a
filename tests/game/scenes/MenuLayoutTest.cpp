#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/MenuManager.h"
#include "game/tournament/Tournament.h"
#include "support/GameHarness.h"
#include "tests/game/screens/MenuTestSupport.h"

namespace game {
namespace {

struct Screen {
    int width;
    int height;
    const char* name;
};

bool Inside(const engine::Rect& r, const Screen& s) {
    return r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= static_cast<float>(s.width) &&
           r.y + r.height <= static_cast<float>(s.height);
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// What is left of r inside every scroll view's viewport above the object; empty when scrolled
// out of sight (such a button can be neither seen nor tapped until scrolled in).
engine::Rect Clipped(engine::GameObject& object, engine::Rect r) {
    for (engine::Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
        if (t->gameObject().GetComponent<engine::RectMask2D>() == nullptr) continue;
        const engine::Rect m = engine::RectTransform::Of(t->gameObject()).worldRect();
        const float x0 = std::max(r.x, m.x), y0 = std::max(r.y, m.y);
        const float x1 = std::min(r.x + r.width, m.x + m.width);
        const float y1 = std::min(r.y + r.height, m.y + m.height);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return r;
}

// The frame a player sees and taps: the button's picture less its halo, within its viewport.
engine::Rect Frame(engine::GameObject& button) {
    engine::Rect r = engine::RectTransform::Of(button).worldRect();
    const float inset = r.height * 0.12f;
    return Clipped(button,
                   {r.x + inset, r.y + inset, r.width - 2.0f * inset, r.height - 2.0f * inset});
}

// On a tall phone, a 16:9 one and a 4:3 tablet, every panel keeps each button and caption on
// the screen and no two buttons on top of each other, so each can be tapped.
TEST(MenuLayoutTest, EveryPanelFitsPhonesAndTabletsWithoutOverlaps) {
    const Screen screens[] = {{1080, 2340, "phone 19.5:9"},
                              {1080, 2520, "phone 21:9"},
                              {1080, 1920, "phone 16:9"},
                              {1536, 2048, "tablet 4:3"},
                              {720, 1280, "small 16:9"}};
    // A panel, and for the shop the tab opened on it.
    const struct {
        const char* panel;
        const char* tab;
    } panels[] = {{"mainVLG", nullptr},
                  {"playerVLG", nullptr},
                  {"difficultyVLG", nullptr},
                  {"settingsVLG", nullptr},
                  {"languageVLG", nullptr},
                  {"environmentsPanel", nullptr},
                  {"playerProfilePanel", nullptr},
                  {"shopPanel", "PowerupBtn"},
                  {"shopPanel", "PuckBtn"},
                  {"shopPanel", "EnvBtn"},
                  {"shopPanel", "ObstacleBtn"},
                  {"shopPanel", "PaddleBtn"},
                  {"shopPanel", "MapBtn"},
                  {"shopPanel", "DailyBonusBtn"},
                  // Free play shows the shop's item tabs with its next button.
                  {"freeplayPanel", "MapBtn"},
                  {"levelPanel", nullptr},
                  {"achievementsPanel", nullptr},
                  // The cups, with a run of the world cup: its 32 teams fill the team choice.
                  {"leagueVLG", nullptr},
                  {"chooseTeamPanel", nullptr},
                  {"leagueStatus", nullptr},
                  {"groupTable", nullptr}};
    for (const Screen& s : screens) {
        support::GameHarness harness(s.width, s.height);
        ASSERT_TRUE(harness.Boot());
        harness.Frames(2);
        MenuManager* menu = menutest::Menu();
        ASSERT_NE(menu, nullptr);
        Tournament::LoadCups();
        menu->OnChooseCup("4|World Cup");
        menu->OnBtnOk();  // the message that the cup is still locked
        ASSERT_TRUE(Tournament::CreateRun(0));
        for (const auto& [panel, tab] : panels) {
            SCOPED_TRACE(std::string(s.name) + ", " + panel + (tab != nullptr ? tab : ""));
            if (std::string(panel) == "freeplayPanel") {
                menu->CallOperation("OnFreeplayPanelLoad");
            } else if (std::string(panel) != "mainVLG") {
                menu->CallOperation("OpenVLG", std::string(panel));
            }
            if (tab != nullptr) {
                engine::GameObject* button = engine::GameObject::Find(tab);
                ASSERT_NE(button, nullptr) << tab;
                button->GetComponent<engine::Button>()->onClick.Invoke();
            }
            harness.Frames(2);
            std::vector<engine::Rect> frames;
            for (engine::Button* b : engine::GameObject::FindObjectsOfType<engine::Button>()) {
                if (!b->gameObject().activeInHierarchy()) continue;
                const engine::Rect r = Frame(b->gameObject());
                if (r.width <= 0.0f || r.height <= 0.0f) continue;  // scrolled out of sight
                EXPECT_TRUE(Inside(r, s)) << b->gameObject().name();
                for (const engine::Rect& other : frames)
                    EXPECT_FALSE(Overlap(r, other)) << b->gameObject().name();
                frames.push_back(r);
            }
            EXPECT_GE(frames.size(), 2u);
            for (engine::Text* t : engine::GameObject::FindObjectsOfType<engine::Text>()) {
                if (!t->gameObject().activeInHierarchy() || t->text.empty()) continue;
                const engine::Rect r = Clipped(
                    t->gameObject(), engine::RectTransform::Of(t->gameObject()).worldRect());
                if (r.width <= 0.0f || r.height <= 0.0f) continue;
                EXPECT_TRUE(Inside(r, s)) << t->gameObject().name() << " \"" << t->text << "\"";
            }
            if (std::string(panel) != "mainVLG") menu->PreviousVLG();
        }
    }
}

}  // namespace
}  // namespace game
