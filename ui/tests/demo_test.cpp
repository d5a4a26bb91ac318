// The toolkit's demonstration: a window of rectangles, lines, bitmaps and a
// drawing area built from static descriptor tables, shown on the video
// surface; a second window shown over it and hidden again. The frame buffer
// is written as PNGs to toolkit-demo/ in the test's build folder and
// compared with the references in reference/ (K5_UPDATE_REFERENCES=1
// rewrites them).
#include "toolkit.h"

namespace {

constexpr uint16_t kSea = 0x9EDF;
constexpr uint16_t kLand = 0xEF2C;
constexpr uint16_t kPanel = 0xDEFB;
constexpr uint16_t kNavy = 0x0010;
// Fills the background of the icons, and is named as the transparent colour wherever that
// background should not show.
constexpr uint16_t kTransparent = 0x8410;
// The slot of the bitmap table that the icons are registered in. The bitmap descriptors, SetUp and
// TearDown must all use the same one.
constexpr int32_t kDemoIcons = 3;
constexpr int32_t kIconSize = 16;

// ---- The demonstration window ----

uint32_t DemoScreenArea[220 * 220 / 2];

// Covers screen columns 10 to 229 and rows 70 to 289. The pixel area above must match the 220 x
// 220 size at two pixels to a word; an odd width would need its rows rounded up to whole words.
const WnInit DemoWnInit = {10, 70, 220, 220, 3, 2, 1, 4, {257, 0}, 1,
                           kGrey, kWhite, kBlack, kGrey, kBlack, kDarkGrey, kGrey, kWhite};

// Positions are relative to the window. The number of entries must agree with the count in
// DemoWinInitInfo, where rectangles are the ninth position.
const RectangleInit DemoRTi[] = {
    // Background panel: sunken bevel.
    {{4, 4, 212, 192, 0x02000410, 0, kPanel}, 0, {1, 1}, 0, 0, {1, 1}, 0, kBlack, kDarkGrey, kGrey, kWhite},
    // Rounded panel with a diagonal fill pattern.
    {{14, 122, 84, 64, 0x010003C8, 0, kNavy}, 0, {1, 1}, 0, 13, {1, 1}, 0, kBlack, kDarkGrey, kNavy, kWhite},
    // A bar with a three-pixel bevel.
    {{110, 170, 96, 16, 0x02000414, 0, kGreen}, 0, {1, 1}, 0, 0, {1, 1}, 0, kBlack, kDarkGrey, kGrey, kWhite},
};
// The widget and control arrays need one element for each descriptor, as the same count goes with
// all three.
Widget DemoRTsWids[3];
RectangleControl DemoRTs[3];

const LineInit DemoLNi[] = {
    {{110, 160, 96, 0, WIN_LINE_SINGLE, 0, kBlack}, {0, 1, 1, 0}},
    {{110, 150, 96, 2, WIN_LINE_DOUBLE_HORIZONTAL, kWhite, kDarkGrey}, {0, 1, 1, 0}},
    {{110, 140, 96, 0, WIN_LINE_SINGLE | WIN_ATTR_USE_PATTERN, 0, kRed}, {1, 1, 1, 0}},
    {{206, 12, 2, 120, WIN_LINE_DOUBLE_VERTICAL, kDarkGrey, kWhite}, {0, 1, 1, 0}},
};
Widget DemoLNsWids[4];
LineControl DemoLNs[4];

// The first two show the same disc, once with its grey background and once with the grey left out.
const BitmapInit DemoBMi[] = {
    {{112, 116, 16, 16, 0x01000001, 0, 0}, kDemoIcons, 0, {0, 0}, 0, 0},
    {{140, 116, 16, 16, 0x01000001, 0, 0}, kDemoIcons, 0, {0, 0}, 1, kTransparent},
    {{168, 116, 16, 16, 0x01000002, 0, kWhite}, kDemoIcons, 1, {0, 0}, 1, kTransparent},
};
Widget DemoBMsWids[3];
BitmapControl DemoBMs[3];

const DrawAreaInit DemoDAi[] = {
    {{12, 12, 188, 100, 0x0200000C, kSea, 0}, kBlack, kDarkGrey, kGrey, kWhite, kSea, kNavy},
};
Widget DemoDAsWids[1];
DrawAreaControl DemoDAs[1];

// Positions: TL LL TA DA CA TX BM LN RT UF PB TF CL ML.
const WinInitInfo DemoWinInitInfo = {
    {0, 0, 0, 1, 0, 0, 3, 4, 3, 0, 0, 0, 0, 0},
    DemoScreenArea,
    &DemoWnInit,
    {nullptr, nullptr, nullptr, DemoDAi, nullptr, nullptr, DemoBMi, DemoLNi, DemoRTi},
    {nullptr, nullptr, nullptr, DemoDAsWids, nullptr, nullptr, DemoBMsWids, DemoLNsWids, DemoRTsWids},
    {nullptr, nullptr, nullptr, DemoDAs, nullptr, nullptr, DemoBMs, DemoLNs, DemoRTs},
};
// The screen's show list links to the window inside this object, so it has to stay in place while
// the window is shown.
WD DemoWD;

// ---- The window shown over it ----

uint32_t OverlapScreenArea[150 * 110 / 2];

// Covers columns 60 to 209 and rows 30 to 139. Rows 70 and up lie over the first window, rows 30
// to 69 over bare screen, and the test needs both parts.
const WnInit OverlapWnInit = {60, 30, 150, 110, 2, 1, 2, 4, {257, 0}, 1,
                              kWhite, kWhite, kNavy, kWhite, kBlack, kDarkGrey, kGrey, kWhite};

const RectangleInit OverlapRTi[] = {
    {{8, 8, 134, 70, 0x02000410, 0, 0xFFE0}, 0, {1, 1}, 0, 0, {1, 1}, 0, kBlack, kDarkGrey, kGrey, kWhite},
};
Widget OverlapRTsWids[1];
RectangleControl OverlapRTs[1];

const LineInit OverlapLNi[] = {
    {{16, 40, 118, 0, WIN_LINE_SINGLE, 0, kRed}, {0, 1, 1, 0}},
};
Widget OverlapLNsWids[1];
LineControl OverlapLNs[1];

// Centred across the window: 67 + 8 = 75, half of 150.
const BitmapInit OverlapBMi[] = {
    {{67, 50, 16, 16, 0x01000001, 0, 0}, kDemoIcons, 2, {0, 0}, 1, kTransparent},
};
Widget OverlapBMsWids[1];
BitmapControl OverlapBMs[1];

const WinInitInfo OverlapWinInitInfo = {
    {0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0},
    OverlapScreenArea,
    &OverlapWnInit,
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, OverlapBMi, OverlapLNi, OverlapRTi},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, OverlapBMsWids, OverlapLNsWids, OverlapRTsWids},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, OverlapBMs, OverlapLNs, OverlapRTs},
};
WD OverlapWD;

// Three 16 x 16 icons on the transparent grey: a disc, a diamond, a flag.
std::vector<uint8_t> DemoIcons()
{
    std::vector<uint8_t> bytes;
    for (int image = 0; image < 3; ++image) {
        for (int y = 0; y < kIconSize; ++y) {
            for (int x = 0; x < kIconSize; ++x) {
                // Doubled distances from the centre. The middle of 16 pixels is 7.5, so 2 * x - 15
                // keeps it in whole numbers, running from -15 to 15 in odd steps.
                const int dx = 2 * x - 15, dy = 2 * y - 15;
                uint16_t c = kTransparent;
                // In doubled units 196 is 14 squared, a radius of 7 pixels, and 64 is 8 squared, a
                // white core of radius 4.
                if (image == 0 && dx * dx + dy * dy <= 196) {
                    c = dx * dx + dy * dy <= 64 ? kWhite : kRed;
                } else if (image == 1 && std::abs(dx) + std::abs(dy) <= 15) {
                    c = kBlue;
                } else if (image == 2 && x >= 3 && x <= 4 && y >= 1) {
                    c = kBlack;
                } else if (image == 2 && x > 4 && x < 14 && y >= 8 && y < 14) {
                    c = kRed;
                }
                // High byte first. A pixel takes 2 bytes, so an image is 512 bytes and a row 32,
                // the sizes given to the toolkit in SetUp.
                bytes.push_back(static_cast<uint8_t>(c >> 8));
                bytes.push_back(static_cast<uint8_t>(c));
            }
        }
    }
    return bytes;
}

// Registers the strings and icons that the descriptor tables refer to, then drives the windows by
// events. Tables go in before a window is created, since creation already draws the bitmaps.
class Demonstration : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        WinStringTable titles = {strings.data(), 2};
        // Sent without a frame: the tables belong to no single window, and both windows use the
        // icons.
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_AddLangTable, &titles, nullptr, nullptr), KTX_SUCCESS);
        WinAddBitmap table = {kDemoIcons, icons.data(), kIconSize, kIconSize, kIconSize * kIconSize * 2,
                              kIconSize * 2};
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_AddGBitmapTable, &table, nullptr, nullptr), KTX_SUCCESS);
        // The descriptor above carries no colour depth, so it is set separately for the slot.
        ASSERT_EQ(gr_SetBmpColorDepth(kDemoIcons, 16), KTX_SUCCESS);
    }
    void TearDown() override
    {
        // The icon bytes belong to the fixture and end with it, so the slot in the global table is
        // emptied first.
        BitmapInfo[kDemoIcons] = {};
        ToolkitTest::TearDown();
    }

    // As the window API creates a window: Init, then the window draws itself
    // and its controls into its pixel area.
    static KtxStatus Create(WD* frame, const WinInitInfo* info)
    {
        const KtxStatus made = wfr_ProcessEvent(frame, WEV_Init, const_cast<WinInitInfo*>(info), nullptr, nullptr);
        // Only fatal statuses stop the creation; a warning lets it go on.
        if (ktx_IsFatal(made)) {
            return made;
        }
        // Events go to whatever has the focus in the frame. It stays on the window after this,
        // which is why the test can send Show without setting it again.
        const KtxStatus focused = WN_SetFocus(frame, WFR_FOCUS_WINDOW, WK_WINDOW, 0);
        return ktx_IsFatal(focused) ? focused : wfr_ProcessEvent(frame, WEV_GetGCControl, nullptr, nullptr, nullptr);
    }
    KtxStatus SendArea(int32_t code, void* input)
    {
        // Moves the frame's focus to the drawing area and leaves it there. An event meant for the
        // window itself would need the focus set back first.
        const KtxStatus focused = WN_SetFocus(&DemoWD, WFR_FOCUS_WIDGET, WK_DRAW_AREA, 0);
        return ktx_IsFatal(focused) ? focused : wfr_ProcessEvent(&DemoWD, code, input, nullptr, &screen);
    }

    // A little chart in the drawing area, drawn while the window is shown.
    void DrawChart()
    {
        WinColorInput land = {10, kLand};
        ASSERT_EQ(SendArea(WEV_SetColor, &land), KTX_SUCCESS);
        WinPolygonCommand island{};
        // Empties the vertex list before points are added. Fill and border below then work on the
        // same stored points, so the outline needs no second pass over them.
        island.command = WIN_POLYGON_RESET;
        ASSERT_EQ(SendArea(WEV_PolygonOp, &island), KTX_SUCCESS);
        island.command = WIN_POLYGON_ADD_VERTEX;
        for (GrPoint p : {GrPoint{20, 10}, GrPoint{70, 6}, GrPoint{96, 30}, GrPoint{80, 70}, GrPoint{40, 80},
                          GrPoint{14, 52}}) {
            island.vertex = p;
            ASSERT_EQ(SendArea(WEV_PolygonOp, &island), KTX_SUCCESS);
        }
        island.command = WIN_POLYGON_FILL;
        ASSERT_EQ(SendArea(WEV_PolygonOp, &island), KTX_SUCCESS);
        WinColorInput ink = {10, kNavy};
        ASSERT_EQ(SendArea(WEV_SetColor, &ink), KTX_SUCCESS);
        island.command = WIN_POLYGON_BORDER;
        ASSERT_EQ(SendArea(WEV_PolygonOp, &island), KTX_SUCCESS);
        // A route as a polyline block in the window's coordinates.
        const int32_t route[] = {0, 0, 0, 12 + 110, 12 + 20, 20, 25, 25, 10, 20, -15};
        // 11 is the number of values in route and has to change with it.
        DaPolyline block = {11, route, 0, 0};
        WinColorInput red = {10, kRed};
        ASSERT_EQ(SendArea(WEV_SetColor, &red), KTX_SUCCESS);
        ASSERT_EQ(SendArea(WEV_DrawPolyline, &block), KTX_SUCCESS);
        DaCircle buoy = {150, 70, 8};
        ASSERT_EQ(SendArea(WEV_DrawCircle, &buoy), KTX_SUCCESS);
        WinColorInput navy = {10, kNavy};
        ASSERT_EQ(SendArea(WEV_SetColor, &navy), KTX_SUCCESS);
        DaArrow north = {172, 10, 172, 44, 8, 8, GR_ARROW_SHAFT_FILLED};
        ASSERT_EQ(SendArea(WEV_DrawArrow, &north), KTX_SUCCESS);
        FontSpec font = {kSmallFont, 1, 1, {0, 0}, 0};
        WinPosition at = {106, 84};
        // The text leaves out the sea colour, the area's background. The flag icon further down
        // has a grey background instead, so the transparent colour is set again before it is
        // drawn.
        WinTransparency on = {1, kSea};
        ASSERT_EQ(SendArea(WEV_SetFont, &font), KTX_SUCCESS);
        ASSERT_EQ(SendArea(WEV_SetCurPos, &at), KTX_SUCCESS);
        ASSERT_EQ(SendArea(WEV_SetTransparency, &on), KTX_SUCCESS);
        ASSERT_EQ(SendArea(WEV_PrintString, const_cast<char*>("N 46 30.5")), KTX_SUCCESS);
        DaBitmap flag = {kDemoIcons, 2, 1, 1};
        at = {60, 40};
        ASSERT_EQ(SendArea(WEV_SetCurPos, &at), KTX_SUCCESS);
        WinTransparency grey = {1, kTransparent};
        ASSERT_EQ(SendArea(WEV_SetTransparency, &grey), KTX_SUCCESS);
        ASSERT_EQ(SendArea(WEV_DrawBitmap, &flag), KTX_SUCCESS);
    }

    void Screenshot(const std::string& name) { FrameBufferScreenshot(Path("/dev/fb"), name); }

    // Members rather than locals of SetUp, so the bytes handed over by pointer stay valid
    // throughout the test.
    const std::vector<uint8_t> strings = CountedStrings({"K5 TOOLKIT", "ROUTE"});
    const std::vector<uint8_t> icons = DemoIcons();
};

TEST_F(Demonstration, WindowsFromDescriptorTables)
{
    // A known background, so that pixels outside the windows can be checked.
    FillFb(kBlack);
    ASSERT_EQ(Create(&DemoWD, &DemoWinInitInfo), KTX_SUCCESS);
    ASSERT_EQ(wfr_ProcessEvent(&DemoWD, WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    DrawChart();
    Screenshot("window");
    // The window's own pixels reach the frame buffer only through copies.
    EXPECT_EQ(Fb(10 + 120, 70 + 118), kRed);
    EXPECT_EQ(Fb(5, 5), kBlack);
    // Taken after the chart is drawn and before the second window appears, as the picture that
    // hiding must bring back.
    const std::vector<uint16_t> alone = FbCopy();

    ASSERT_EQ(Create(&OverlapWD, &OverlapWinInitInfo), KTX_SUCCESS);
    ASSERT_EQ(wfr_ProcessEvent(&OverlapWD, WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    Screenshot("overlap");
    ASSERT_EQ(wfr_ProcessEvent(&OverlapWD, WEV_Hide, nullptr, nullptr, &screen), KTX_SUCCESS);
    Screenshot("restored");
    // Where the first window lies, its pixels are back exactly; the part of
    // the second window that covered nothing keeps its pixels.
    int differing = 0;
    for (int y = 70; y < 290; ++y) {
        for (int x = 10; x < 230; ++x) {
            // Fb counts rows from the bottom and the copy starts with the top row, hence
            // kScreenHeight - 1 - y. The loops cover exactly the first window.
            differing += Fb(x, y) != alone[static_cast<size_t>((kScreenHeight - 1 - y) * kScreenWidth + x)];
        }
    }
    EXPECT_EQ(differing, 0);
    // Pixel 40, 20 of the second window, in its yellow rectangle. Screen row 50 is below the first
    // window's row 70, so nothing was there to be drawn again.
    EXPECT_EQ(Fb(100, 50), 0xFFE0);
    // Hiding also unlinked the second window, which leaves the first as the only entry.
    EXPECT_EQ(screen.showList, &DemoWD.window);
    EXPECT_EQ(screen.showList->next, nullptr);
}

} // namespace
