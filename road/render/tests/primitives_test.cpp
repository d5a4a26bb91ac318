// The drawing primitives, pixel by pixel on small surfaces against what the
// graphics library draws for the expected screen points: the tests before
// drawing and their clip flags, areas (filled by their stored bounds in the
// stored order, also when larger than the view), point symbols and their
// centring, arrow heads and the rows of arrows along lines and polylines.
#include "road/render/tests/draw_support.h"

#include "road/core/app/road_bitmaps.h"
#include "road/render/DrawPrimitives.h"

namespace rendertest {
namespace {

constexpr uint16_t kInk = 0x07E0;
constexpr uint16_t kFill = 0x001F;
// One map unit a pixel.
constexpr int32_t kUnitPixels = 10000;

TEST(Primitives, TurnedRectanglesAreBoundedByTheirTurnedCorners)
{
    const struct {
        const char* what;
        tagMAPRECT rect;
        int32_t angle;
        POINT centre;
        tagMAPRECT extent;
    } cases[] = {
        {"no turn", {3, 9, 7, 1}, 0, {100, 100}, {3, 9, 7, 1}},
        {"a quarter turn", {0, 10, 20, 0}, 90, {0, 0}, {-10, 20, 0, 0}},
        {"a half turn about the middle", {0, 10, 20, 0}, 180, {10, 5}, {0, 10, 20, 0}},
        // 8192 x sin 45 is 5793: 100 x 5793 / 8192 truncates to 70.
        {"45 degrees", {-50, 50, 50, -50}, 45, {0, 0}, {-70, 70, 70, -70}},
        {"back 45 degrees", {-50, 50, 50, -50}, -45, {0, 0}, {-70, 70, 70, -70}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const tagMAPRECT e = GetRotatedRectExtent(c.rect, c.angle, c.centre.x, c.centre.y);
        EXPECT_EQ(e.left, c.extent.left);
        EXPECT_EQ(e.top, c.extent.top);
        EXPECT_EQ(e.right, c.extent.right);
        EXPECT_EQ(e.bottom, c.extent.bottom);
    }
}

TEST(Primitives, LinesAreTestedBeforeTheyAreDrawnAndTellTheirClipFlag)
{
    // A 40 x 40 picture, one unit a pixel, clipped to x 10 to 39.
    const struct {
        const char* what;
        std::vector<Points> parts;
        int16_t mode;
        int32_t factor;
        tagMAPRECT extents;
        int16_t result;
        std::vector<Points> drawn;  // what the library draws with the flag
    } cases[] = {
        {"inside the clip box", {{{15, 5}, {25, 30}}}, -1, kUnitPixels, {0, 39, 39, 0}, 0, {{{15, 5}, {25, 30}}}},
        {"across its edge", {{{2, 5}, {25, 30}}}, -1, kUnitPixels, {0, 39, 39, 0}, 1, {{{2, 5}, {25, 30}}}},
        {"wholly left of it", {{{2, 5}, {8, 30}}}, -1, kUnitPixels, {0, 39, 39, 0}, -1, {}},
        {"outside the draw extents", {{{15, 5}, {25, 30}}}, -1, kUnitPixels, {100, 200, 200, 100}, -1, {}},
        // At 0.01 pixels a unit both corners fall on one pixel.
        {"below a pixel", {{{1500, 1500}, {1540, 1590}}}, -1, 100, {0, 3900, 3900, 0}, -1, {}},
        {"mode 0 tests nothing", {{{15, 5}, {25, 30}}}, 0, kUnitPixels, {100, 200, 200, 100}, 0,
         {{{15, 5}, {25, 30}}}},
        {"mode 1 clips untested", {{{2, 5}, {25, 30}}}, 1, kUnitPixels, {100, 200, 200, 100}, 1,
         {{{2, 5}, {25, 30}}}},
        {"two parts, no segment between them", {{{12, 5}, {20, 5}}, {{30, 30}, {36, 12}}}, -1, kUnitPixels,
         {0, 39, 39, 0}, 0, {{{12, 5}, {20, 5}}, {{30, 30}, {36, 12}}}},
        // Points on the pixel of the one before are dropped; a part left
        // with one point is not drawn.
        {"a part of one pixel", {{{24, 5}, {40, 5}}, {{50, 50}, {51, 51}}}, -1, kUnitPixels / 2, {0, 100, 100, 0}, 0,
         {{{12, 2}, {20, 2}}}},
        {"no points", {{}}, -1, kUnitPixels, {0, 39, 39, 0}, -1, {}},
        {"a negative part length", {{{15, 5}, {25, 30}}}, -1, kUnitPixels, {0, 39, 39, 0}, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto engine = ViewEngine({0, 39, 39, 0}, c.factor);
        engine->m_rcDrawExtents = c.extents;
        Surface actual(40, 40);
        Surface expected(40, 40);
        for (Surface* s : {&actual, &expected}) {
            gr_SetClipArea(&s->gc, 10, 0, 30, 40);
            gr_SetColor(&s->gc, kInk);
        }
        Shape shape = LineShape(c.parts);
        if (std::string(c.what) == "a negative part length") {
            Shape broken;
            broken.Word(1);
            broken.Word(-2);
            shape = broken;
        }
        EXPECT_EQ(DrawShapeLine(&actual.gc, shape.Bytes(), engine.get(), c.mode), c.result);
        for (const Points& part : c.drawn) {
            DrawPolyline(&expected.gc, part, c.result);
        }
        EXPECT_EQ(actual.Differences(expected), "");
    }
    Surface s(8, 8);
    const Shape line = LineShape({{{1, 1}, {5, 5}}});
    auto engine = ViewEngine({0, 7, 7, 0}, kUnitPixels);
    EXPECT_EQ(DrawShapeLine(nullptr, line.Bytes(), engine.get(), -1), -1);
    EXPECT_EQ(DrawShapeLine(&s.gc, nullptr, engine.get(), -1), -1);
    EXPECT_EQ(DrawShapeLine(&s.gc, line.Bytes(), nullptr, -1), -1);
}

TEST(Primitives, TurnedLinesAreDrawnThroughTheirTurnedPoints)
{
    auto engine = ViewEngine({0, 39, 39, 0}, kUnitPixels, 90, {20, 20});
    Surface actual(40, 40);
    Surface expected(40, 40);
    gr_SetColor(&actual.gc, kInk);
    gr_SetColor(&expected.gc, kInk);
    const Shape line = LineShape({{{22, 10}, {30, 12}, {34, 30}}});
    EXPECT_EQ(DrawShapeLine(&actual.gc, line.Bytes(), engine.get(), -1), 0);
    // A quarter turn about (20, 20): (x, y) to (40 - y, x).
    DrawPolyline(&expected.gc, {{30, 22}, {28, 30}, {10, 34}}, 0);
    EXPECT_EQ(actual.Differences(expected), "");
}

TEST(Primitives, AreasAreFilledWithinTheirStoredBounds)
{
    const Points square = {{5, 5}, {30, 5}, {30, 25}, {5, 25}, {5, 5}};
    const struct {
        const char* what;
        std::vector<Points> parts;
        int32_t outline;
        int32_t fill;
        int16_t result;
        int32_t filled;  // pixels of the fill colour
    } cases[] = {
        {"filled and outlined", {square}, kInk, kFill, 0, -1},
        {"neither colour", {square}, -1, -1, 0, 0},
        // A lake around the whole view (its stored bounds reach beyond it
        // on every side) fills every pixel.
        {"larger than the view", {{{-500, -500}, {900, -500}, {900, 900}, {-500, 900}, {-500, -500}}}, -1, kFill,
         1, 40 * 40},
        {"a negative part count", {}, kInk, kFill, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto engine = ViewEngine({0, 39, 39, 0}, kUnitPixels);
        Surface actual(40, 40);
        actual.BindFill(*engine);
        Shape shape = AreaShape(c.parts);
        if (c.parts.empty()) {
            shape = Shape();
            shape.Word(1);
            shape.Word(-1);
            for (int i = 0; i < 4; ++i) {
                shape.Word(0);
            }
        }
        EXPECT_EQ(DrawShapeArea(&actual.gc, shape.Bytes(), engine.get(), c.outline, c.fill), c.result);
        if (c.filled >= 0) {
            EXPECT_EQ(actual.Count(kFill), c.filled);
        }
        if (c.filled == -1) {
            Surface expected(40, 40);
            PolyFillContext fill{};
            std::vector<uint32_t> mask(40 * 2);
            gr_PolyFillInit(&fill, 40, 40, mask.data());
            FillRing(&expected.gc, &fill, square, kFill);
            gr_SetColor(&expected.gc, kInk);
            DrawPolyline(&expected.gc, square, 0);
            EXPECT_EQ(actual.Differences(expected), "");
            EXPECT_EQ(gr_GetColor(&actual.gc), kInk);
        }
    }
}

TEST(Primitives, AnAreaPartTooLongForTheFillStaysUnfilledAndTheOthersAreFilled)
{
    // 10001 points that step between two pixels: more edges than a fill
    // holds.
    Points zigzag;
    for (int i = 0; i < 10001; ++i) {
        zigzag.push_back({30 + i % 2, 30});
    }
    const Points square = {{2, 2}, {12, 2}, {12, 12}, {2, 12}, {2, 2}};
    auto engine = ViewEngine({0, 39, 39, 0}, kUnitPixels);
    Surface s(40, 40);
    s.BindFill(*engine);
    const Shape shape = AreaShape({zigzag, square});
    EXPECT_EQ(DrawShapeArea(&s.gc, shape.Bytes(), engine.get(), -1, kFill), 0);
    EXPECT_EQ(s.At(7, 7), kFill);
    EXPECT_EQ(s.At(30, 30), 0);
}

TEST(Primitives, PointSymbolsAreCentredByTheirTableSize)
{
    // Tables 2 and 17 hold one image of one red pixel: it marks the pen.
    static const uint8_t red[2] = {0xF8, 0x00};
    Surface s(64, 64);
    for (const int table : {2, 17}) {
        gr_SetBmpColorDepth(table, 16);
        gr_InitBitmap(&s.gc, red, table, 1, 1, 2);
    }
    const struct {
        const char* what;
        uint8_t table;
        uint8_t centre;
        uint8_t large;
        int32_t rotation;
        POINT at;
        int16_t result;
        POINT pixel;
    } cases[] = {
        {"table 2, centred", 2, 1, 0, 0, {40, 40}, 1, {32, 32}},
        {"table 2, centred, large", 2, 1, 1, 0, {40, 40}, 1, {24, 24}},
        {"table 17, centred", 17, 1, 0, 0, {40, 40}, 1, {28, 28}},
        {"table 17, centred, large", 17, 1, 1, 0, {40, 40}, 1, {17, 17}},
        {"not centred", 17, 0, 1, 0, {40, 40}, 1, {40, 40}},
        {"turned", 2, 0, 0, 90, {40, 40}, 1, {24, 40}},
        {"on the extents' edge", 2, 0, 0, 0, {63, 0}, 1, {63, 0}},
        {"outside the extents", 2, 0, 0, 0, {64, 40}, -1, {-1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto engine = ViewEngine({0, 63, 63, 0}, kUnitPixels, c.rotation, {32, 32});
        gr_SetColor(&s.gc, 0);
        gr_DrawRectangle(&s.gc, 0, 0, 64, 64);
        const SYMBOLPOINT point = {c.at.x, c.at.y, 0};
        EXPECT_EQ(DrawPointSymbol(&s.gc, &point, engine.get(), c.centre, c.table, c.large), c.result);
        EXPECT_EQ(s.Count(0xF800), c.result == 1 ? 1 : 0);
        if (c.result == 1) {
            EXPECT_EQ(s.At(c.pixel.x, c.pixel.y), 0xF800);
        }
    }
    // A symbol past what the program's table holds (the map symbols' 87,
    // the favourites' 8) is not drawn.
    auto engine = ViewEngine({0, 63, 63, 0}, kUnitPixels);
    for (const uint8_t table : {rvxbmp::kSymbolTable, rvxbmp::kFavouriteTable}) {
        SCOPED_TRACE(int(table));
        const SYMBOLPOINT past = {40, 40, static_cast<uint8_t>(rvxbmp::Count(table))};
        const SYMBOLPOINT last = {40, 40, static_cast<uint8_t>(rvxbmp::Count(table) - 1)};
        EXPECT_EQ(DrawPointSymbol(&s.gc, &past, engine.get(), 1, table, 0), -1);
        EXPECT_EQ(DrawPointSymbol(&s.gc, &last, engine.get(), 1, table, 0), 1);
    }
}

// The arrows along a line or polyline and the arrow heads they are made of,
// against the library's fill of the rings worked out by hand.
struct ArrowCase {
    const char* what;
    std::vector<Points> parts;
    int32_t direction;
    std::vector<Points> rings;
};

void ExpectArrows(const ArrowCase& c, bool polyline)
{
    SCOPED_TRACE(c.what);
    // The view's corner at (-5, -20): a map point (x, y) is the pixel
    // (x + 5, y + 20).
    auto engine = ViewEngine({-5, 43, 58, -20}, kUnitPixels);
    Surface actual(64, 64);
    Surface expected(64, 64);
    actual.BindFill(*engine);
    gr_SetColor(&actual.gc, 0x1234);
    gr_SetPixelSize(&actual.gc, 3);
    if (polyline) {
        DYNSEGPOLYLINE line;
        for (const Points& p : c.parts) {
            line.vecPoints.insert(line.vecPoints.end(), p.begin(), p.end());
            line.vecPartCounts.push_back(static_cast<int32_t>(p.size()));
        }
        line.byPartCount = static_cast<uint8_t>(c.parts.size());
        DrawRouteArrows(&actual.gc, &line, c.direction, 3, engine.get(), kInk);
    } else {
        const Shape shape = LineShape(c.parts);
        DrawLineArrows(&actual.gc, shape.Bytes(), c.direction, 3, engine.get(), kInk);
    }
    PolyFillContext fill{};
    std::vector<uint32_t> mask(64 * 2);
    gr_PolyFillInit(&fill, 64, 64, mask.data());
    for (const Points& ring : c.rings) {
        FillRing(&expected.gc, &fill, ring, kInk);
    }
    EXPECT_EQ(actual.Differences(expected), "");
    EXPECT_EQ(gr_GetColor(&actual.gc), 0x1234);
    EXPECT_EQ(actual.gc.pixelSize, 3);
}

TEST(Primitives, ArrowsFollowTheLineEveryFortyUnits)
{
    // Size 3: the base runs 3 pixels either side of the segment's middle,
    // the tip lies 6 on along it.
    const ArrowCase cases[] = {
        {"41 units: one arrow from the start to the middle", {{{0, 0}, {41, 0}}}, 1,
         {{{25, 23}, {25, 17}, {31, 20}, {25, 23}}}},
        {"40 units: none", {{{0, 0}, {40, 0}}}, 1, {}},
        {"the length carries into the next part", {{{0, 0}, {30, 0}}, {{0, 10}, {30, 10}}}, 1,
         {{{20, 33}, {20, 27}, {26, 30}, {20, 33}}}},
        // Backwards: the second part from its end first, then the first;
        // the gap between the parts is not walked.
        {"direction 2", {{{0, 0}, {30, 0}}, {{0, 10}, {30, 10}}}, 2, {{{20, 23}, {20, 17}, {14, 20}, {20, 23}}}},
        {"another direction draws nothing", {{{0, 0}, {100, 0}}}, 3, {}},
        // Straight up: the base across, the tip 6 above the middle.
        {"a vertical segment", {{{10, 0}, {10, 41}}}, 1, {{{12, 40}, {18, 40}, {15, 46}, {12, 40}}}},
        {"a vertical segment downwards", {{{10, 41}, {10, 0}}}, 1, {{{18, 40}, {12, 40}, {15, 34}, {18, 40}}}},
    };
    for (const ArrowCase& c : cases) {
        ExpectArrows(c, false);
        ExpectArrows(c, true);
    }
}

TEST(Primitives, ArrowHeadsPointAlongTheirSegment)
{
    const struct {
        const char* what;
        Points segment;
        int16_t size;
        Points ring;
    } cases[] = {
        {"to the right", {{0, 10}, {10, 10}}, 3, {{10, 13}, {10, 7}, {16, 10}, {10, 13}}},
        {"to the left", {{20, 10}, {10, 10}}, 3, {{10, 13}, {10, 7}, {4, 10}, {10, 13}}},
        {"up", {{10, 0}, {10, 10}}, 3, {{7, 10}, {13, 10}, {10, 16}, {7, 10}}},
        {"down", {{10, 20}, {10, 10}}, 3, {{13, 10}, {7, 10}, {10, 4}, {13, 10}}},
        // atan 1 / 0.0175 truncates to 44 degrees: 8192 sin 44 = 5691,
        // 8192 cos 44 = 5893.
        {"up and right", {{0, 0}, {10, 10}}, 4, {{8, 12}, {12, 8}, {15, 15}, {8, 12}}},
        {"down and left", {{20, 20}, {10, 10}}, 4, {{8, 12}, {12, 8}, {5, 5}, {8, 12}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto engine = ViewEngine({0, 31, 31, 0}, kUnitPixels);
        Surface actual(32, 32);
        Surface expected(32, 32);
        actual.BindFill(*engine);
        DrawArrowHead(&actual.gc, c.segment[0].x, c.segment[0].y, c.segment[1].x, c.segment[1].y, c.size,
                      engine.get(), kInk);
        PolyFillContext fill{};
        std::vector<uint32_t> mask(32);
        gr_PolyFillInit(&fill, 32, 32, mask.data());
        FillRing(&expected.gc, &fill, c.ring, kInk);
        EXPECT_EQ(actual.Differences(expected), "");
        EXPECT_GT(actual.Count(kInk), 0);
    }
    // No colour, no arrow head.
    auto engine = ViewEngine({0, 31, 31, 0}, kUnitPixels);
    Surface s(32, 32);
    DrawArrowHead(&s.gc, 0, 10, 10, 10, 3, engine.get(), -1);
    EXPECT_EQ(s.Count(0), 32 * 32);
}

}  // namespace
}  // namespace rendertest
