/*
 * Walks the global screen through a table of sizes and records each resize event the listener
 * hears. The rows build on each other: each starts from the size the row before it left behind, so
 * their order matters.
 */
#include "engine/core/Screen.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace engine {
namespace {

// Only a real change of size is news: a repeated size, a full-screen switch alone or an
// impossible size say nothing and leave the screen as it was.
TEST(ScreenTest, ResizedIsRaisedOnlyWhenTheSizeReallyChanges) {
    const int savedWidth = Screen::width();
    const int savedHeight = Screen::height();
    Screen::SetResolution(1080, 2340);
    std::vector<std::pair<int, int>> heard;
    // Only the address of this variable matters: it is the owner key by which the listener is
    // removed at the end.
    int listener = 0;
    Screen::resized().Subscribe(&listener, [&](int w, int h) {
        EXPECT_EQ(Screen::width(), w) << "the new size is in place when the news arrives";
        EXPECT_EQ(Screen::height(), h);
        heard.emplace_back(w, h);
    });

    struct Case {
        const char* what;
        int width, height;
        bool fullScreen;
        std::vector<std::pair<int, int>> heard;
        int widthAfter, heightAfter;
    };
    const Case cases[] = {
        {"the same size", 1080, 2340, false, {}, 1080, 2340},
        {"full screen alone", 1080, 2340, true, {}, 1080, 2340},
        {"a taller phone", 1170, 2532, false, {{1170, 2532}}, 1170, 2532},
        {"turned to landscape", 2532, 1170, false, {{2532, 1170}}, 2532, 1170},
        {"one pixel narrower", 2531, 1170, false, {{2531, 1170}}, 2531, 1170},
        {"no width", 0, 1170, false, {}, 2531, 1170},
        {"a negative height", 800, -1, false, {}, 2531, 1170},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        Screen::SetResolution(c.width, c.height, c.fullScreen);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(Screen::width(), c.widthAfter);
        EXPECT_EQ(Screen::height(), c.heightAfter);
    }

    // The listener refers to locals of this test, so it has to go before they do.
    Screen::resized().UnsubscribeOwner(&listener);
    Screen::SetResolution(savedWidth, savedHeight);
}

}  // namespace
}  // namespace engine
