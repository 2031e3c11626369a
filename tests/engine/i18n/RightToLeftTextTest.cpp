#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/i18n/Localization.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

namespace fs = std::filesystem;

// Shipped phrases drawn through the Text component into a software frame half the screen's
// size, the way a screen builds "Rank: 3" and sets the direction from the language.
class RightToLeftTextTest : public UiTest {
protected:
    void SetUp() override {
        const fs::path data = fs::path(NEONHOCKEY_BINARY_DIR) / "data";
        if (!fs::exists(data / "fonts/DejaVuSans.ttf")) GTEST_SKIP() << "no fonts";
        UiTest::SetUp();
        std::string pattern = testing::TempDir() + "neoni18n-rtl-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        prefsDir_ = pattern;
        ASSERT_TRUE(PlayerPrefs::Open((prefsDir_ / "prefs.db").string()));
        FontLibrary::SetFontDirectory((data / "fonts").string());
        Localization::SetDataDirectory(data.string());
        ASSERT_TRUE(RenderSystem::CreateOffscreenTarget(540, 960));
        Image* back = MakeRect("Background", {0, 0}, {0, 0})->gameObject().AddComponent<Image>();
        back->rectTransform().Stretch();
        back->color = Color::black();
    }
    void TearDown() override {
        RenderSystem::DetachTarget();
        UiTest::TearDown();
        PlayerPrefs::Close();
        std::error_code ignored;
        if (!prefsDir_.empty()) fs::remove_all(prefsDir_, ignored);
    }
    fs::path prefsDir_;
    engine::Text* Label(const std::string& name, float y, const std::string& text) {
        auto* label =
            MakeRect(name, {540, y}, {1000, 160})->gameObject().AddComponent<engine::Text>();
        label->text = text;
        label->fontSize = 90;
        label->alignment = TextAnchor::MiddleLeft;
        label->rightToLeft = Localization::IsRightToLeft();
        return label;
    }
    std::shared_ptr<Texture> Draw() {
        Frames();
        RenderSystem::RenderFrame();
        return RenderSystem::CaptureFrame();
    }
    // The frame rows of a label centred at canvas height y (labels are 160 high).
    static constexpr int kRows = 80;
    static int Top(int y) { return (1920 - y - 80) / 2; }
    // How many lit pixels each column of the frame rows [top, bottom) holds.
    static std::vector<int> InkColumns(const Texture& frame, int top, int bottom) {
        std::vector<int> ink(static_cast<size_t>(frame.width()), 0);
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                if (frame.GetPixel(x, y).r > 0.35f) ++ink[static_cast<size_t>(x)];
            }
        }
        return ink;
    }
    static int First(const std::vector<int>& ink) {
        for (size_t x = 0; x < ink.size(); ++x) {
            if (ink[x] > 0) return static_cast<int>(x);
        }
        return -1;
    }
    static int Last(const std::vector<int>& ink) {
        for (size_t x = ink.size(); x-- > 0;) {
            if (ink[x] > 0) return static_cast<int>(x);
        }
        return -1;
    }
};

// Arabic and Hebrew read from the right: a label of the whole text and a label of only its
// probe (both left-aligned) start with the same columns of ink exactly when the probe is
// drawn leftmost. A closing "!" goes there only when the label is laid out right to left; a
// number after "Rank: " goes there in either direction, by the order of the runs.
TEST_F(RightToLeftTextTest, ShippedPhrasesReadFromTheRight) {
    struct Case {
        const char* language;
        const char* phrase;
        const char* suffix;
        const char* probe;
        bool probeLeads;
    };
    const Case cases[] = {
        {"Arabic", "YOU WIN!", "", "!", true},     {"Hebrew", "YOU WIN!", "", "!", true},
        {"English", "YOU WIN!", "", "!", false},   {"Arabic", "Rank", ": 12", "12", true},
        {"Hebrew", "Rank", ": 12", "12", true},    {"English", "Rank", ": 12", "12", false},
        {"Hebrew", "Loading...", "", "...", true}, {"Arabic", "CUP WON!", "", "!", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.phrase);
        ASSERT_TRUE(Localization::SetLanguage(c.language));
        const std::string text = Localization::Translate(c.phrase) + c.suffix;
        engine::Text* whole = Label("Whole", 1400, text);
        engine::Text* probe = Label("Probe", 500, c.probe);
        ASSERT_EQ(whole->rightToLeft, std::string(c.language) != "English");
        const auto frame = Draw();
        ASSERT_NE(frame, nullptr);
        const std::vector<int> wholeInk = InkColumns(*frame, Top(1400), Top(1400) + kRows);
        const std::vector<int> probeInk = InkColumns(*frame, Top(500), Top(500) + kRows);
        const int start = First(probeInk);
        const int end = Last(probeInk);
        ASSERT_GE(start, 0);
        ASSERT_GT(Last(wholeInk), end + 40) << "the phrase is drawn too";
        // Column by column, the start of the whole label is the probe's ink, or is not.
        int difference = 0;
        int area = 0;
        for (int x = start; x <= end; ++x) {
            difference +=
                std::abs(wholeInk[static_cast<size_t>(x)] - probeInk[static_cast<size_t>(x)]);
            area += probeInk[static_cast<size_t>(x)];
        }
        // Edge pixels apart when the probe leads; most of it otherwise.
        const bool leads = std::abs(First(wholeInk) - start) <= 1 && difference * 3 < area;
        EXPECT_EQ(leads, c.probeLeads) << difference << " of " << area;
        if (const char* shots = std::getenv("NEONHOCKEY_SHOT_DIR")) {
            RenderSystem::Screenshot(std::string(shots) + "/rtl-" + c.language + "-" +
                                     std::to_string(&c - cases) + ".png");
        }
        Destroy(&whole->gameObject());
        Destroy(&probe->gameObject());
        Frames();
    }
}

}  // namespace
}  // namespace engine::uitest
