/*
 * Checks the table layouts: those in the build's data file for playability and variety, and the
 * loader for what it does with files it cannot use. The loader is expected to degrade in steps: a
 * bad field gets its default, an unplayable layout is replaced by the built-in one in the same
 * place, and an unusable file leaves a library holding just the built-in layout, with a log line
 * at each step. Shapes are judged through ArenaGeometry, from the outline of the left side between
 * goal line and centre line.
 */
#include "game/arena/MapDataLibrary.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/storage/JsonUtility.h"
#include "game/arena/ArenaGeometry.h"

namespace game {
namespace {

using engine::Vector2;
using Points = ArenaGeometry::Points;

constexpr float kPi = 3.14159265358979323846f;

// Ends of a bar's centre line in the world: its image stands along local y.
struct BarEnds {
    Vector2 top, bottom;
};
BarEnds Ends(const Bars& b, float length) {
    const float r = b.barRotation * kPi / 180.0f;
    const Vector2 up{-std::sin(r) * length * 0.5f, std::cos(r) * length * 0.5f};
    const Vector2 centre{b.barPosition.x, b.barPosition.y};
    return {centre + up, centre - up};
}

// Projects p onto the line through a and b and clamps the result to the segment, so beyond an end
// the distance is measured to that end. The ends must differ, since t is divided by the squared
// length.
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float t = std::clamp(Vector2::Dot(p - a, ab) / ab.sqrMagnitude(), 0.0f, 1.0f);
    return Vector2::Distance(p, a + ab * t);
}

class ShippedLayoutsTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetDataDirectory(std::string(NEONHOCKEY_BINARY_DIR) + "/data");
    }
    void TearDown() override { engine::Resources::SetDataDirectory({}); }
};

TEST_F(ShippedLayoutsTest, FifteenLayoutsLoadWithoutComplaint) {
    engine::LogCapture log;
    const MapDataLibrary library = MapDataLibrary::Load();
    EXPECT_FALSE(library.usingFallback());
    EXPECT_EQ(library.count(), 15);
    // The message is evaluated only when the check fails, and then the log holds at least one
    // line, so front() is valid there.
    EXPECT_FALSE(log.Contains("MapDataLibrary")) << log.lines().front().text;
    EXPECT_GT(library.barSprite().width, 0.0f);
    EXPECT_GT(library.barSprite().length(), 0.0f);
}

TEST_F(ShippedLayoutsTest, EveryLayoutIsAPlayableClosedTable) {
    const MapDataLibrary library = MapDataLibrary::Load();
    ASSERT_EQ(library.count(), 15);
    const BarSpriteMetrics& bar = library.barSprite();
    bool anyVertical = false;
    for (int index = 0; index < library.count(); ++index) {
        SCOPED_TRACE(testing::Message() << "layout " << index);
        const MapData& layout = library.Get(index);
        ASSERT_GE(layout.topLeftBars.size(), 1u);
        ASSERT_GE(layout.bars.size(), 1u);
        ASSERT_EQ(layout.goalAndPlayerPos.size(), 4u);
        EXPECT_EQ(ArenaGeometry::CheckLayout(layout, bar), "");

        const Points points = ArenaGeometry::Outline(layout, bar);
        // Each side bar adds one point to the outline and the goal end adds the first. The last
        // point lies exactly on the centre line.
        ASSERT_EQ(points.size(), layout.bars.size() + 1);
        EXPECT_EQ(points.back().y, 0.0f);
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i > 0) {
                // Heights must fall strictly: two points at one height would leave the outline
                // without a single x there.
                EXPECT_LT(points[i].y, points[i - 1].y) << "point " << i;
            }
            // The outline is the left half, so x is negative, and -2.5 means a table at least 5
            // units wide everywhere.
            EXPECT_LE(points[i].x, -2.5f) << "point " << i;
        }
        for (const Vector2& m : ArenaGeometry::LineCoefficients(points)) {
            // A vertical stretch of wall has an infinite slope, which the coefficients carry as
            // such in x.
            anyVertical = anyVertical || std::isinf(m.x);
        }

        // The goal line, the paddles in their own halves, a mouth the puck fits through.
        const float goalLine = ArenaGeometry::GoalLineY(layout);
        EXPECT_GE(goalLine, 7.0f);
        EXPECT_LE(goalLine, 9.0f);
        // Compared exactly: all goal-end bars must share one height.
        for (const Bars& t : layout.topLeftBars) EXPECT_EQ(t.barPosition.y, goalLine);
        // Slot 0 is the lower half and slot 1 the upper. Each paddle starts between its goal line
        // and 1 unit short of the centre line, and each goal lies on or behind its line.
        EXPECT_GT(layout.goalAndPlayerPos[0].playerPos, -goalLine);
        EXPECT_LT(layout.goalAndPlayerPos[0].playerPos, -1.0f);
        EXPECT_LT(layout.goalAndPlayerPos[1].playerPos, goalLine);
        EXPECT_GT(layout.goalAndPlayerPos[1].playerPos, 1.0f);
        EXPECT_LE(layout.goalAndPlayerPos[0].goalPos, -goalLine);
        EXPECT_GE(layout.goalAndPlayerPos[1].goalPos, goalLine);
        const float mouth = ArenaGeometry::GoalMouthHalfWidth(layout, bar);
        EXPECT_GE(mouth, 1.0f);
        // -points[0].x is the half-width at the goal line, so at least 0.5 of wall remains on each
        // side of the mouth.
        EXPECT_LT(mouth, -points[0].x - 0.5f);

        // Goal-end bars run without a gap from the corner to the mouth.
        std::vector<float> starts;
        // Goal-end bars lie across the table, so their scaled length runs along x and half of it
        // leads from the centre to the left end.
        const float goalBarHalf = bar.length() * layout.topLeftBarSize.y * 0.5f;
        for (const Bars& t : layout.topLeftBars) starts.push_back(t.barPosition.x - goalBarHalf);
        std::sort(starts.begin(), starts.end());
        EXPECT_LE(starts.front(), points[0].x + 1e-3f);
        for (std::size_t k = 1; k < starts.size(); ++k) {
            // Neighbouring left ends may be at most one bar length apart. With bars 1.2 long, one
            // starting at -4.0 needs the next to start at -2.8 or further left.
            EXPECT_LE(starts[k], starts[k - 1] + 2.0f * goalBarHalf + 1e-3f);
        }

        // Side bars meet the goal line, each other and the centre line.
        const float length = bar.length();
        // Side bars are measured at their unscaled length, unlike the goal-end bars above.
        EXPECT_NEAR(Ends(layout.bars.front(), length).top.y, goalLine, 0.05f);
        EXPECT_NEAR(Ends(layout.bars.back(), length).bottom.y, 0.0f, 0.05f);
        for (std::size_t i = 0; i + 1 < layout.bars.size(); ++i) {
            const BarEnds next = Ends(layout.bars[i + 1], length);
            // Measured to the nearest point of the next bar and not to its top end, because a bar
            // may meet the next one part of the way down.
            EXPECT_LE(DistanceToSegment(Ends(layout.bars[i], length).bottom, next.top, next.bottom),
                      0.15f)
                << "gap below bar " << i;
        }
    }
    // At least one shipped layout must have a vertical stretch, so that the infinite slope is
    // covered by real data.
    EXPECT_TRUE(anyVertical);
}

TEST_F(ShippedLayoutsTest, NoTwoLayoutsAreTheSameTable) {
    const MapDataLibrary library = MapDataLibrary::Load();
    ASSERT_EQ(library.count(), 15);
    // The table's width at every half unit of height, its goal line and its mouth.
    std::vector<std::vector<float>> shapes;
    for (int index = 0; index < library.count(); ++index) {
        const MapData& layout = library.Get(index);
        const Points points = ArenaGeometry::Outline(layout, library.barSprite());
        const Points mc = ArenaGeometry::LineCoefficients(points);
        std::vector<float> shape;
        // 19 samples from y = 0 to y = 9, the highest goal line the playability test allows. With
        // the goal line and the mouth, each shape has 21 numbers, in the same order for every
        // layout.
        for (int k = 0; k <= 18; ++k) {
            shape.push_back(ArenaGeometry::OutlineX(0.5f * static_cast<float>(k), points, mc));
        }
        shape.push_back(ArenaGeometry::GoalLineY(layout));
        shape.push_back(ArenaGeometry::GoalMouthHalfWidth(layout, library.barSprite()));
        shapes.push_back(shape);
    }
    for (std::size_t a = 0; a < shapes.size(); ++a) {
        for (std::size_t b = a + 1; b < shapes.size(); ++b) {
            float largest = 0.0f;
            for (std::size_t k = 0; k < shapes[a].size(); ++k) {
                largest = std::max(largest, std::fabs(shapes[a][k] - shapes[b][k]));
            }
            // One clear difference is enough: the largest gap between matching numbers has to
            // reach 0.2 units.
            EXPECT_GE(largest, 0.2f) << "layouts " << a << " and " << b;
        }
    }
}

TEST_F(ShippedLayoutsTest, AnIndexOutOfRangeIsClampedAndLogged) {
    const MapDataLibrary library = MapDataLibrary::Load();
    ASSERT_EQ(library.count(), 15);
    struct Case {
        int index, used;
    };
    for (const Case c : {Case{-1, 0}, Case{15, 14}, Case{99, 14}, Case{7, 7}}) {
        engine::LogCapture log;
        // Compares addresses, so an equal layout at another index would not pass and Get has to
        // return a reference into the library.
        EXPECT_EQ(&library.Get(c.index), &library.Get(c.used));
        // A line is expected exactly when the index was changed; index 7 is valid and must stay
        // silent.
        EXPECT_EQ(log.Contains("no layout " + std::to_string(c.index)), c.index != c.used);
    }
}

TEST_F(ShippedLayoutsTest, AMissingFileLeavesTheBuiltInLayout) {
    engine::LogCapture log;
    const MapDataLibrary library = MapDataLibrary::Load("maps/no-such-layouts.json");
    EXPECT_TRUE(library.usingFallback());
    ASSERT_EQ(library.count(), 1);
    EXPECT_EQ(library.Get(0), MapDataLibrary::FallbackLayout());
    // With a single layout, index 14 is clamped to 0, so a match can still ask for any map.
    EXPECT_EQ(library.Get(14), MapDataLibrary::FallbackLayout());
    bool error = false;
    for (const auto& line : log.lines()) {
        // Level and file name must be on the same line; an unrelated error does not count.
        error = error || (line.level == engine::LogLevel::Error &&
                          line.text.find("no-such-layouts.json") != std::string::npos);
    }
    EXPECT_TRUE(error);
}

TEST(MapDataLibraryTest, UnreadableTextLeavesTheBuiltInLayout) {
    // In turn: no text, JSON cut short, an array at the top, no layouts, an empty list of layouts,
    // and an object where the list should be.
    const char* texts[] = {
        "",
        "{\"layouts\": [",
        "[]",
        "{\"barSprite\": {\"width\": 20, \"height\": 120, \"pixelsPerUnit\": 100}}",
        "{\"layouts\": []}",
        "{\"layouts\": {\"0\": {}}}",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        const MapDataLibrary library = MapDataLibrary::FromText(text, "test layouts");
        EXPECT_TRUE(library.usingFallback());
        ASSERT_EQ(library.count(), 1);
        EXPECT_EQ(library.Get(0), MapDataLibrary::FallbackLayout());
        // ASSERT, because back() on an empty log is undefined.
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines().back().level, engine::LogLevel::Error);
        EXPECT_TRUE(log.Contains("test layouts"));
    }
}

TEST(MapDataLibraryTest, TheBuiltInLayoutIsPlayableWithAnyBarImageTheLibraryAccepts) {
    // The extremes of the accepted bar images: shortest, longest, thickest.
    for (const BarSpriteMetrics bar : {BarSpriteMetrics{}, BarSpriteMetrics{20, 400, 100},
                                       BarSpriteMetrics{8, 30, 100}, BarSpriteMetrics{8, 64, 16}}) {
        const MapData layout = MapDataLibrary::FallbackLayout(bar);
        EXPECT_EQ(ArenaGeometry::CheckLayout(layout, bar), "")
            << bar.height << " px at " << bar.pixelsPerUnit;
        // The mouth keeps its half-width of 1.6 whatever the bar, so the goal-end bars must be
        // placed according to the bar's size.
        EXPECT_FLOAT_EQ(ArenaGeometry::GoalMouthHalfWidth(layout, bar), 1.6f);
    }
}

// A file with one good layout followed by a broken one: the good one stays where it is.
class BrokenLayoutTest : public testing::Test {
protected:
    // Moves the side bars to x = -3.8, which keeps the layout playable but makes it differ from
    // the built-in one. Without that, a kept layout could not be told from a replaced one.
    static MapData Good() {
        MapData layout = MapDataLibrary::FallbackLayout();
        for (Bars& b : layout.bars) b.barPosition.x = -3.8f;
        return layout;
    }
    // `second` is pasted in as raw JSON, so a test can pass text that no MapData could produce. It
    // becomes layout 1, after the good layout 0.
    static std::string File(const std::string& second) {
        return "{\"barSprite\": {\"width\": 20, \"height\": 120, \"pixelsPerUnit\": 100}, "
               "\"layouts\": [" +
               engine::JsonUtility::ToJson(Good()) + ", " + second + "]}";
    }
};

TEST_F(BrokenLayoutTest, ABrokenLayoutIsReplacedAndTheOthersKept) {
    struct Case {
        const char* what;
        std::string json;
        const char* logged;
    };
    MapData rising = Good();
    // The second bar is at 6.2, so a fourth one at 7.0 breaks the order from top to bottom.
    rising.bars[3].barPosition.y = 7.0f;
    MapData narrow = Good();
    // Leaves a half-width of about 2.2 at this bar.
    narrow.bars[2].barPosition.x = -2.2f;
    MapData noGoalEnd = Good();
    noGoalEnd.topLeftBars.clear();
    MapData threeSlots = Good();
    threeSlots.goalAndPlayerPos.pop_back();
    MapData noBars = Good();
    noBars.bars.clear();
    MapData belowCentre = Good();
    for (Bars& t : belowCentre.topLeftBars) t.barPosition.y = -1.0f;
    const Case cases[] = {
        {"rising heights", engine::JsonUtility::ToJson(rising), "does not lie below"},
        {"too narrow", engine::JsonUtility::ToJson(narrow), "half-width"},
        {"no goal-end bars", engine::JsonUtility::ToJson(noGoalEnd), "no goal-end bars"},
        {"three slots", engine::JsonUtility::ToJson(threeSlots), "not 4"},
        {"no side bars", engine::JsonUtility::ToJson(noBars), "no side bars"},
        {"goal line below the centre", engine::JsonUtility::ToJson(belowCentre), "goal line"},
        {"a bar that is not an object", R"({"bars": [3, {"barPosition": {"x": -4, "y": 1}}]})",
         "no side bars"},
        {"not an object", "17", "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        const MapDataLibrary library = MapDataLibrary::FromText(File(c.json), "test layouts");
        // The flag speaks of the library as a whole; one replaced layout does not set it.
        EXPECT_FALSE(library.usingFallback());
        ASSERT_EQ(library.count(), 2);
        EXPECT_EQ(library.Get(0), Good());
        // The replacement takes the broken layout's place, so the indexes of the others do not
        // shift.
        EXPECT_EQ(library.Get(1), MapDataLibrary::FallbackLayout());
        EXPECT_TRUE(log.Contains("layout 1 of test layouts")) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        // Only the broken layout may be reported.
        EXPECT_FALSE(log.Contains("layout 0 of"));
        EXPECT_TRUE(log.Contains("holds 2 layouts"));
    }
}

TEST(MapDataLibraryTest, TheBarImageComesFromTheFileWhenItIsUsable) {
    // The second half of a file: it closes the object that each sprite text below opens and leaves
    // open.
    const std::string layouts =
        ", \"layouts\": [" + engine::JsonUtility::ToJson(MapDataLibrary::FallbackLayout()) + "]}";
    {
        engine::LogCapture log;
        const auto library = MapDataLibrary::FromText(
            "{\"barSprite\": {\"width\": 10, \"height\": 200, \"pixelsPerUnit\": 50}" + layouts,
            "t");
        EXPECT_EQ(library.barSprite(), (BarSpriteMetrics{10.0f, 200.0f, 50.0f}));
        // Half the bar's length: 200 / 50 / 2 = 2.
        EXPECT_FLOAT_EQ(library.barSprite().upperBoundY(), 2.0f);
        EXPECT_FALSE(log.Contains("bar image"));
    }
    // A bar image has to be complete, numeric, positive and of sensible size. The last one is 2
    // units wide but only 1.2 long.
    for (const char* sprite :
         {"{\"barSprite\": {\"width\": 10, \"height\": 0, \"pixelsPerUnit\": 50}",
          "{\"barSprite\": {\"width\": 10, \"height\": 100, \"pixelsPerUnit\": -1}",
          "{\"barSprite\": 5", "{\"other\": 1",
          "{\"barSprite\": {\"width\": 20, \"height\": 1e19, \"pixelsPerUnit\": 100}",
          "{\"barSprite\": {\"width\": \"20\", \"height\": 120, \"pixelsPerUnit\": 100}",
          "{\"barSprite\": {\"width\": 20, \"height\": 120}",
          "{\"barSprite\": {\"width\": 200, \"height\": 120, \"pixelsPerUnit\": 100}"}) {
        engine::LogCapture log;
        const auto library = MapDataLibrary::FromText(sprite + layouts, "t");
        // One bad field discards the whole image description in favour of the defaults; the
        // layouts of the same file are kept.
        EXPECT_EQ(library.barSprite(), BarSpriteMetrics{}) << sprite;
        EXPECT_TRUE(log.Contains("bar image")) << sprite;
        EXPECT_EQ(library.count(), 1);
        EXPECT_FALSE(library.usingFallback());
    }
}

// Each bad value names the file and the field; a layout that stays playable keeps its place
// with the built-in value of that field, one that does not is replaced by the built-in layout.
TEST_F(BrokenLayoutTest, ABadValueIsLoggedWithItsFieldAndNeverReachesAMatch) {
    using Json = nlohmann::ordered_json;
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*change)(Json& layout);
        const char* logged;
        bool replaced;
    };
    // Whether a layout survives depends on the default that steps in. A bar coordinate falls back
    // to 0, which ruins the outline, so that layout is replaced; the default rotation and collider
    // offset are the ones Good() already has, so it comes out unchanged. 1e39 fits a double but
    // exceeds the largest float, about 3.4e38, while -1e19 fits a float and is caught as a
    // position.
    const Case cases[] = {
        {"a string for a number", [](Json& l) { l["bars"][2]["barPosition"]["x"] = "far"; },
         "\"layouts[1].bars[2].barPosition.x\" is a string, not a number", true},
        {"an object for an array", [](Json& l) { l["bars"] = Json::object(); },
         "\"layouts[1].bars\" is an object, not an array", true},
        {"a missing field", [](Json& l) { l.erase("borderColliderOffset"); },
         "\"layouts[1].borderColliderOffset\" is missing", false},
        {"a number too large for a float", [](Json& l) { l["bars"][1]["barRotation"] = 1e39; },
         "\"layouts[1].bars[1].barRotation\" is 1e+39, too large for a float", false},
        // JSON has no infinity or NaN (a number beyond double fails the whole file): null is
        // the nearest a file gets.
        {"null for a number", [](Json& l) { l["bars"][1]["barPosition"]["y"] = nullptr; },
         "\"layouts[1].bars[1].barPosition.y\" is null, not a number", true},
        {"a bar far outside the table", [](Json& l) { l["bars"][0]["barPosition"]["x"] = -1e19; },
         "leaves the table", true},
        {"a goal-mouth bar moved into the mouth",
         [](Json& l) { l["topLeftBars"][2]["barPosition"]["x"] = -0.6; }, "goal mouth", true},
        {"goal-end bars scaled to nothing", [](Json& l) { l["topLeftBarSize"]["y"] = 0; },
         "scaled by 0", true},
        {"a goal line out of reach",
         [](Json& l) {
             // Lifts all the bars together, since they share one goal line.
             for (auto& bar : l["topLeftBars"]) bar["barPosition"]["y"] = 30;
         },
         "goal line", true},
        {"a paddle in the other half", [](Json& l) { l["goalAndPlayerPos"][0]["playerPos"] = 3; },
         "slot 0", true},
        {"a goal in the middle of the table",
         [](Json& l) { l["goalAndPlayerPos"][1]["goalPos"] = 2; }, "slot 1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Goes through JSON so that a change can put in what a MapData cannot hold, such as a
        // string, a null or a missing field.
        Json layout = Json::parse(engine::JsonUtility::ToJson(Good()));
        c.change(layout);
        engine::LogCapture log;
        const MapDataLibrary library =
            MapDataLibrary::FromText(File(layout.dump()), "test layouts");
        ASSERT_EQ(library.count(), 2);
        EXPECT_EQ(library.Get(0), Good());
        EXPECT_EQ(library.Get(1), c.replaced ? MapDataLibrary::FallbackLayout() : Good());
        // Shows the first log line on failure, with a guard because the log may be empty in that
        // case.
        EXPECT_TRUE(log.Contains(c.logged)) << (log.lines().empty() ? "" : log.lines()[0].text);
        EXPECT_TRUE(log.Contains("test layouts"));
        // Holds for kept and replaced layouts alike: no infinity or NaN may get into the outline
        // that a match is built from.
        for (const Vector2& p : ArenaGeometry::Outline(library.Get(1), library.barSprite())) {
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
    }
}

// A data file that cannot be read at all, or not as JSON, never stops the game.
TEST(MapDataLibraryTest, AnUnreadableFileLeavesTheBuiltInLayout) {
    namespace fs = std::filesystem;
    // mkdtemp overwrites the six X characters in place, so it needs a writable string, and the
    // path may be read only after the call.
    std::string pattern = testing::TempDir() + "neonmaps-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    // Also creates "maps", which the link and the files below need.
    fs::create_directories(dir / "maps" / "directory.json");
    // The target does not exist, so the link is there but opening it fails as for a missing file.
    fs::create_symlink(dir / "maps" / "nowhere.json", dir / "maps" / "dangling.json");
    // The byte E9 is a letter in Latin-1, but in UTF-8 it opens a three-byte sequence that the
    // quote breaks off. The temporary stream closes at the end of the statement, so the file is
    // complete before it is loaded.
    std::ofstream(dir / "maps" / "latin1.json", std::ios::binary) << "{\"layouts\": [\"\xE9\"]}";
    std::ofstream(dir / "maps" / "cut.json", std::ios::binary) << "{\"layouts\": [{\"bars\": [";
    engine::Resources::SetDataDirectory(dir.string());
    const std::pair<const char*, const char*> cases[] = {
        {"maps/directory.json", "it is a directory"},
        {"maps/dangling.json", "No such file"},
        {"maps/latin1.json", "not valid JSON"},
        {"maps/cut.json", "not valid JSON"},
    };
    for (const auto& [file, logged] : cases) {
        SCOPED_TRACE(file);
        engine::LogCapture log;
        const MapDataLibrary library = MapDataLibrary::Load(file);
        EXPECT_TRUE(library.usingFallback());
        EXPECT_EQ(library.Get(3), MapDataLibrary::FallbackLayout());
        // The log must give the full path, not just the name passed to Load; the space marks where
        // the path ends.
        EXPECT_TRUE(log.Contains((dir / file).string() + " "));
        EXPECT_TRUE(log.Contains(logged));
    }
    // The loop uses only EXPECT, so this clean-up is reached after a failed check too. remove_all
    // deletes the dangling link itself and does not follow it.
    engine::Resources::SetDataDirectory({});
    fs::remove_all(dir);
}

TEST(MapDataRecordTest, LayoutsTravelAsJsonWithTheirVectorsByComponent) {
    MapData layout = MapDataLibrary::FallbackLayout();
    // -22.5, 0.25 and -0.125 are exact in binary, so they come back from text without rounding.
    layout.bars[1].barRotation = -22.5f;
    layout.borderColliderOffset = {0.25f, -0.125f};
    const std::string text = engine::JsonUtility::ToJson(layout);
    // Also pins how floats are written: as -4.2, not as the longer decimal that the nearest float
    // stands for.
    EXPECT_NE(text.find("\"barPosition\":{\"x\":-4.2,\"y\":6.2,\"z\":0.0}"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\"borderColliderOffset\":{\"x\":0.25,\"y\":-0.125}"), std::string::npos);
    // FromJson returns an optional; an empty one compares unequal to the layout, so a failed parse
    // fails here as well.
    EXPECT_EQ(engine::JsonUtility::FromJson<MapData>(text), layout);
}

TEST(MapDataRecordTest, MissingFieldsKeepTheirDefaults) {
    const auto empty = engine::JsonUtility::FromJson<MapData>("{}");
    ASSERT_TRUE(empty.has_value());
    // A missing size means a scale of 1, not 0, which would shrink the goal-end bars to nothing.
    EXPECT_EQ(empty->topLeftBarSize, engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(empty->goalAndPlayerPos.size(), 4u);
    EXPECT_TRUE(empty->bars.empty());

    const auto partial = engine::JsonUtility::FromJson<MapData>(
        R"({"topLeftBarSize": {"y": 0.5}, "borderColliderOffset": {"x": "wide", "y": 2},
            "bars": [{"barPosition": {"x": -4}, "barRotation": 10}], "unknown": true})");
    ASSERT_TRUE(partial.has_value());
    // Defaults work for each component: only y is given, so x and z stay 1.
    EXPECT_EQ(partial->topLeftBarSize, engine::Vector3(1.0f, 0.5f, 1.0f));
    // A value of the wrong type counts as missing, so x stays 0, while the valid y beside it is
    // still read. The unknown field at the end is ignored.
    EXPECT_EQ(partial->borderColliderOffset, Vector2(0.0f, 2.0f));
    ASSERT_EQ(partial->bars.size(), 1u);
    EXPECT_EQ(partial->bars[0], (Bars{{-4.0f, 0.0f, 0.0f}, 10.0f}));
}

}  // namespace
}  // namespace game
