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

// Shipped phrases drawn through the Text component into a software frame a fifth of the
// screen's size, the way a screen builds "Rank: 3" and sets the direction from the language.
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
        ASSERT_TRUE(RenderSystem::CreateOffscreenTarget(216, 384));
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

// In Arabic and Hebrew "Rank: 12" reads from the right: the word stands right, the number
// left. So a label holding only the number starts with the same columns of ink as the
// whole label (both left-aligned); with the direction wrongly left to right the word would
// come first there.
TEST_F(RightToLeftTextTest, TheNumberAfterAPhraseStandsToItsLeft) {
    struct Case {
        const char* language;
        bool rightToLeft;
    };
    const Case cases[] = {{"Arabic", true}, {"Hebrew", true}, {"English", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(Localization::SetLanguage(c.language));
        ASSERT_EQ(Localization::IsRightToLeft(), c.rightToLeft);
        engine::Text* whole = Label("Whole", 1400, Localization::Translate("Rank") + ": 12");
        engine::Text* number = Label("Number", 500, "12");
        ASSERT_TRUE(whole->rightToLeft == c.rightToLeft && number->rightToLeft == c.rightToLeft);
        const auto frame = Draw();
        ASSERT_NE(frame, nullptr);
        // Rows 84..140 hold the upper label, 264..320 the lower one (1920 - y, a fifth).
        const std::vector<int> wholeInk = InkColumns(*frame, 84, 140);
        const std::vector<int> numberInk = InkColumns(*frame, 264, 320);
        const int start = First(numberInk);
        const int end = Last(numberInk);
        ASSERT_GE(start, 0);
        ASSERT_EQ(First(wholeInk), start) << "both start at the label's left edge";
        ASSERT_GT(Last(wholeInk), end + 20) << "the phrase is drawn too";
        // Column by column, the start of the whole label is the number's ink, or is not.
        int difference = 0;
        int area = 0;
        for (int x = start; x <= end; ++x) {
            difference +=
                std::abs(wholeInk[static_cast<size_t>(x)] - numberInk[static_cast<size_t>(x)]);
            area += numberInk[static_cast<size_t>(x)];
        }
        // About a sixth apart when the number comes first (edge pixels), all of it otherwise.
        EXPECT_EQ(difference * 3 < area, c.rightToLeft) << difference << " of " << area;
        const char* shots = std::getenv("NEONHOCKEY_SHOT_DIR");
        if (shots != nullptr) {
            RenderSystem::Screenshot(std::string(shots) + "/rtl-" + c.language + ".png");
        }
        Destroy(&whole->gameObject());
        Destroy(&number->gameObject());
        Frames();
    }
}

}  // namespace
}  // namespace engine::uitest
