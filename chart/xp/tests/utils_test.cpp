// Shaping the popup texts, placing popups, and their decorations drawn in a
// drawing area.
#include "chart/xp/xp_utils.h"

#include "ui/tests/toolkit.h"
#include "ui/wn_api.h"

#include <cstring>
#include <string>

namespace {

std::string shaped(const char* text, KtxStatus (*shape)(char*))
{
    char buffer[32];
    std::strcpy(buffer, text);
    shape(buffer);
    return buffer;
}

} // namespace

TEST(XpTexts, BlanksAndTheFirstLetter)
{
    char text[16] = "abc";
    EXPECT_EQ(xp_InsertSpaces(text, 5), 3);
    EXPECT_STREQ(text, "abc  ");
    std::strcpy(text, "abcdef");
    EXPECT_EQ(xp_InsertSpaces(text, 5), 6);
    EXPECT_STREQ(text, "abcdef");
    std::strcpy(text, "");
    EXPECT_EQ(xp_InsertSpaces(text, 2), 0);
    EXPECT_STREQ(text, "  ");

    EXPECT_EQ(shaped("north", xp_FormatTextString), "North");
    EXPECT_EQ(shaped("\xE9t\xE9", xp_FormatTextString), "\xE9t\xE9");
    EXPECT_EQ(shaped("1st", xp_FormatTextString), "1st");
    EXPECT_EQ(shaped("North", xp_FormatTextString), "North");
    EXPECT_EQ(shaped("Red", xp_MakeStringLowerCase), "red");
    EXPECT_EQ(shaped("\xC9t\xE9", xp_MakeStringLowerCase), "\xC9t\xE9");
    EXPECT_EQ(shaped("", xp_MakeStringLowerCase), "");
}

TEST(XpTexts, OneLabelAndValueLine)
{
    struct Case {
        const char* label;
        std::string value;
        int32_t indent;
        int32_t maximum;
        std::string line;
    } cases[] = {
        {"Colour", "red", 1, 256, "  Colour: red"},
        {nullptr, "red", 1, 256, " red"},
        {nullptr, "red", 0, 256, "red"},
        {nullptr, std::string(253, 'v'), 0, 256, ""},              // 0 + 253 + 3 reaches 256
        {nullptr, std::string(252, 'v'), 0, 256, std::string(252, 'v')},
        {nullptr, "abcd", 2, 9, ""},
        {nullptr, "abcd", 2, 10, "  abcd"},
        {"Name", "abcd", 2, 10, "   Name: "},                       // the value is cut to fit the room
        {"Name", "value", 0, 8, ""},
    };
    for (const Case& c : cases) {
        char out[300];
        std::memset(out, '#', sizeof out);
        EXPECT_EQ(xp_FormatLineString(c.label, c.value.c_str(), c.indent, out, c.maximum), KTX_SUCCESS);
        EXPECT_EQ(std::string(out), c.line) << c.value.size() << " " << c.maximum;
        EXPECT_LT(std::strlen(out), static_cast<size_t>(c.maximum));
        EXPECT_EQ(out[c.maximum], '#');
    }
}

TEST(XpPlacing, BesideTheSpotWithinTheBounds)
{
    struct Case {
        XpPoint spot;
        XpSize size;
        XpBounds bounds;
        int32_t gap;
        XpPoint placed;
    } cases[] = {
        // Wider than high: above the spot, centred.
        {{100, 100}, {60, 20}, {0, 0, 240, 320}, 40, {70, 140}},
        // No room above: below it.
        {{100, 300}, {60, 20}, {0, 0, 240, 320}, 40, {70, 240}},
        // Higher than wide: to the right, centred; pushed in from the right edge.
        {{230, 100}, {20, 60}, {0, 0, 240, 320}, 40, {220, 70}},
        {{100, 100}, {20, 60}, {0, 0, 240, 320}, 40, {140, 70}},
        // Pushed in from the left, and up from the bottom.
        {{5, 5}, {60, 20}, {0, 0, 240, 320}, 10, {0, 15}},
        {{100, 10}, {20, 60}, {0, 0, 240, 320}, 10, {110, 0}},
        // A spot above the bounds: against the top; too tall for either side:
        // against the bottom.
        {{100, 400}, {60, 20}, {0, 0, 240, 320}, 10, {70, 300}},
        {{100, 160}, {200, 150}, {0, 0, 240, 320}, 40, {0, 0}},
        // Odd halves are truncated towards zero.
        {{100, 100}, {61, 21}, {0, 0, 240, 320}, 0, {70, 100}},
        // Chart pixels near the 32-bit limits stay within them.
        {{INT32_MAX - 5, 0}, {20, 60}, {0, 0, INT32_MAX, 320}, 40, {INT32_MAX - 20, 0}},
    };
    for (const Case& c : cases) {
        XpPoint out{};
        EXPECT_EQ(xp_ComputeSpotPosition(&c.spot, &c.size, &c.bounds, &out, c.gap), KTX_SUCCESS);
        EXPECT_EQ(out.x, c.placed.x) << c.spot.x << "," << c.spot.y;
        EXPECT_EQ(out.y, c.placed.y) << c.spot.x << "," << c.spot.y;
    }
}

// A window at (0, 0) whose drawing area 0 lies at (10, 20), 60 x 40, with a
// black background.
class XpDrawing : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        w.drawAreas.inits.push_back(DrawArea(Head(10, 20, 60, 40, 0x02000004, kBlack), kBlack, kWhite));
        ASSERT_EQ(w.Create(), KTX_SUCCESS);
        // A 4 x 4 red bitmap with two pixels of the popups' transparent grey.
        for (int i = 0; i < 16; ++i) {
            const uint16_t c = i == 5 || i == 10 ? XP_COLOR_LIGHT_GREY : kRed;
            bitmap_.push_back(static_cast<uint8_t>(c >> 8));
            bitmap_.push_back(static_cast<uint8_t>(c));
        }
        WinAddBitmap table = {kTable, bitmap_.data(), 4, 4, 32, 8};
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_AddGBitmapTable, &table, nullptr, nullptr), KTX_SUCCESS);
        ASSERT_EQ(gr_SetBmpColorDepth(kTable, 16), KTX_SUCCESS);
    }
    void TearDown() override
    {
        BitmapInfo[kTable] = {};
        ToolkitTest::TearDown();
    }

    // Pixel at (x, y) of the drawing area.
    uint16_t At(int x, int y) const { return w.At(10 + x, 20 + y); }
    DrawAreaControl& area() { return w.drawAreas.controls[0]; }
    // The rows of the area painted in a colour over x 0-29.
    std::vector<int> Rows(uint16_t colour)
    {
        std::vector<int> rows;
        for (int y = 0; y < 40; ++y) {
            bool all = true;
            for (int x = 0; x < 30; ++x) {
                all = all && At(x, y) == colour;
            }
            if (all) {
                rows.push_back(y);
            }
        }
        return rows;
    }

    static constexpr int32_t kTable = 3;
    TestWindow w{Window(0, 0, 120, 80, 0, kGrey)};
    std::vector<uint8_t> bitmap_;
};

TEST_F(XpDrawing, PositionSizeAndFilledRectangles)
{
    WinPosition position{};
    WinDimension size{};
    EXPECT_EQ(xp_GetPosDimOfDrawArea(&w.frame, &position, &size), KTX_SUCCESS);
    EXPECT_EQ(position.x, 10);
    EXPECT_EQ(position.y, 20);
    EXPECT_EQ(size.width, 60);
    EXPECT_EQ(size.height, 40);

    area().rasterMode = GR_MODE_XOR;
    EXPECT_EQ(xp_DrawActiveRect(&w.frame, nullptr, 5, 6, 10, 4, kRed), KTX_SUCCESS);
    EXPECT_EQ(area().rasterMode, GR_MODE_REPLACE);
    EXPECT_EQ(area().drawingColor, kRed);
    EXPECT_EQ(At(5, 6), kRed);
    EXPECT_EQ(At(14, 9), kRed);
    EXPECT_EQ(At(15, 6), kBlack);
    EXPECT_EQ(At(5, 10), kBlack);
    EXPECT_EQ(At(4, 6), kBlack);
}

TEST_F(XpDrawing, BitmapsLeaveTransparencyOnAndTextsTurnItOff)
{
    DaBitmap image = {kTable, 0, 1, 1};
    WinPosition at = {20, 10};
    EXPECT_EQ(xp_DrawBitMapAtCursor(&w.frame, nullptr, &at, &image), KTX_SUCCESS);
    EXPECT_EQ(area().transparency, 1);
    EXPECT_EQ(area().transparentColor, XP_COLOR_LIGHT_GREY);
    int red = 0, kept = 0;
    for (int y = 10; y < 14; ++y) {
        for (int x = 20; x < 24; ++x) {
            red += At(x, y) == kRed;
            kept += At(x, y) == kBlack;
        }
    }
    EXPECT_EQ(red, 14);
    EXPECT_EQ(kept, 2);

    FontSpec font = {kSmallFont, 1, 1, {0, 0}, 0};
    EXPECT_EQ(xp_PrintStringOnDrawArea(&w.frame, nullptr, &font, 2, 25, kYellow, kBlue, "Ab"), KTX_SUCCESS);
    EXPECT_EQ(area().transparency, 0);
    EXPECT_EQ(area().transparentColor, kBlue);
    EXPECT_EQ(area().drawingColor, kYellow);
    int ink = 0;
    for (int y = 20; y < 40; ++y) {
        for (int x = 0; x < 20; ++x) {
            ink += At(x, y) == kYellow;
        }
    }
    EXPECT_GT(ink, 8);
}

TEST_F(XpDrawing, BandsAndEngravedSeparators)
{
    // A horizontal band starts at the area's left edge whatever x is, and
    // grows downwards.
    EXPECT_EQ(xp_DrawMultipleLines(&w.frame, nullptr, 25, 30, 30, 0, 3, kGreen), KTX_SUCCESS);
    EXPECT_EQ(Rows(kGreen), (std::vector<int>{28, 29, 30}));
    EXPECT_EQ(At(30, 30), kBlack);  // lines end before their last pixel

    // Thickness 4: two dark lines, then two light ones on the side of greater y.
    EXPECT_EQ(xp_Draw3DTypeLines(&w.frame, nullptr, 0, 10, 30, 0, 4), KTX_SUCCESS);
    EXPECT_EQ(Rows(XP_COLOR_MID_GREY), (std::vector<int>{9, 10}));
    EXPECT_EQ(Rows(XP_COLOR_LIGHT_GREY), (std::vector<int>{11, 12}));
    // Thickness 1: one of each.
    EXPECT_EQ(xp_Draw3DTypeLines(&w.frame, nullptr, 0, 20, 30, 0, 1), KTX_SUCCESS);
    EXPECT_EQ(Rows(XP_COLOR_MID_GREY), (std::vector<int>{9, 10, 20}));
    EXPECT_EQ(Rows(XP_COLOR_LIGHT_GREY), (std::vector<int>{11, 12, 21}));

    // Vertical: columns x and x + 1 dark, x + 2 and x + 3 light, from y + 1.
    EXPECT_EQ(xp_Draw3DTypeLines(&w.frame, nullptr, 40, 0, 8, 1, 4), KTX_SUCCESS);
    for (int y = 1; y <= 8; ++y) {
        EXPECT_EQ(At(40, y), XP_COLOR_MID_GREY) << y;
        EXPECT_EQ(At(41, y), XP_COLOR_MID_GREY) << y;
        EXPECT_EQ(At(42, y), XP_COLOR_LIGHT_GREY) << y;
        EXPECT_EQ(At(43, y), XP_COLOR_LIGHT_GREY) << y;
        EXPECT_EQ(At(44, y), kBlack) << y;
    }
    EXPECT_EQ(At(40, 0), kBlack);
}

TEST_F(XpDrawing, PatternedFramesPutTheirToolsBack)
{
    EXPECT_EQ(xp_DrawPatternBorder(&w.frame, nullptr, 5, 5, 40, 20, kRed, GR_PATTERN_DASHED_CROSS, 1), KTX_SUCCESS);
    EXPECT_EQ(area().drawingTool, 0);
    EXPECT_EQ(area().pixelSize, 1);
    EXPECT_EQ(area().lineType[0], GR_PATTERN_DASHED_CROSS);
    EXPECT_EQ(area().core.attributes & WIN_ATTR_PATTERN_MASK, WIN_ATTR_NO_PATTERN);
    int bottom = 0, top = 0, left = 0, right = 0, inside = 0;
    for (int x = 5; x < 45; ++x) {
        bottom += At(x, 5) == kRed;
        top += At(x, 25) == kRed;
    }
    for (int y = 5; y < 25; ++y) {
        left += At(5, y) == kRed;
        right += At(45, y) == kRed;
        for (int x = 8; x < 42; ++x) {
            inside += y > 8 && y < 22 && At(x, y) == kRed;
        }
    }
    EXPECT_GT(bottom, 0);
    EXPECT_GT(top, 0);
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    EXPECT_EQ(inside, 0);

    // A pixel size above 1 draws with the brush and keeps the size.
    EXPECT_EQ(xp_DrawPatternBorder(&w.frame, nullptr, 5, 5, 40, 20, kBlue, 0, 3), KTX_SUCCESS);
    EXPECT_EQ(area().drawingTool, 0);
    EXPECT_EQ(area().pixelSize, 3);
}

// A frame without a drawing area: the first call's failure is returned and
// nothing is drawn.
TEST_F(XpDrawing, TheFirstFailureEndsTheDrawing)
{
    TestWindow empty{Window(0, 0, 40, 40, 0, kGrey)};
    ASSERT_EQ(empty.Create(), KTX_SUCCESS);
    WinPosition position{};
    WinDimension size{};
    DaBitmap image = {kTable, 0, 1, 1};
    FontSpec font = {kSmallFont, 1, 1, {0, 0}, 0};
    for (KtxStatus result : {xp_GetPosDimOfDrawArea(&empty.frame, &position, &size),
                             xp_DrawActiveRect(&empty.frame, nullptr, 0, 0, 5, 5, kRed),
                             xp_DrawBitMapAtCursor(&empty.frame, nullptr, &position, &image),
                             xp_PrintStringOnDrawArea(&empty.frame, nullptr, &font, 0, 0, kRed, kBlue, "x"),
                             xp_DrawMultipleLines(&empty.frame, nullptr, 0, 0, 5, 0, 2, kRed),
                             xp_Draw3DTypeLines(&empty.frame, nullptr, 0, 0, 5, 0, 2),
                             xp_DrawPatternBorder(&empty.frame, nullptr, 0, 0, 5, 5, kRed, 0, 1)}) {
        EXPECT_TRUE(ktx_IsFatal(result)) << std::hex << result;
    }
    EXPECT_EQ(empty.At(2, 2), kGrey);
}

// A popup window beside a point of the chart area: the spot is taken in
// the shown part (the shuttle) and the result is placed on the screen.
TEST_F(XpDrawing, PopupWindowsGoBesideTheirSpot)
{
    TestWindow popup{Window(0, 0, 60, 20, 0, kGrey)};
    ASSERT_EQ(popup.Create(), KTX_SUCCESS);
    TestWindow chart{Window(0, 0, 240, 320, 0, kGrey)};
    chart.chartAreas.inits.push_back(DrawArea(Head(0, 30, 240, 260, 0x02000004, kBlack)));
    ASSERT_EQ(chart.Build(), KTX_SUCCESS);
    ChartAreaControl& area = chart.chartAreas.controls[0];
    area.shuttleX = 100;
    area.shuttleY = 200;
    area.shuttleWidth = 240;
    area.shuttleHeight = 260;

    struct Case {
        XpPoint spot;
        XpPoint placed;
    } cases[] = {
        {{200, 300}, {70, 170}},   // (100, 100) in the shuttle: above it, at y 140 + 30
        {{200, 440}, {70, 210}},   // (100, 240): no room above, below at 180 + 30
        {{105, 205}, {0, 75}},     // pushed in from the left edge
    };
    for (const Case& c : cases) {
        XpPoint spot = c.spot, out{};
        EXPECT_EQ(xp_GetBestWinPixelPos(nullptr, 1, &popup.frame, &chart.frame, &spot, nullptr, 0, 40, &out),
                  KTX_SUCCESS);
        EXPECT_EQ(out.x, c.placed.x) << c.spot.x << "," << c.spot.y;
        EXPECT_EQ(out.y, c.placed.y) << c.spot.x << "," << c.spot.y;
        EXPECT_EQ(spot.x, c.spot.x);
    }
}
