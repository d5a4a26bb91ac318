// The widget core: control states, attach and detach, drawing by state,
// refresh modes, attributes, show, hide and move inside a window, and the
// widget utilities.
#include "toolkit.h"

#include <cmath>

namespace {

constexpr uint32_t kSolidRect = 0x02000410;     // style 16, square corners, no patterns

// The window is created but not yet shown. Its white rectangle spans 2 to 97 by 2 to 57 and lies
// under the line (x 10 to 69 at y 30) and the area (70 to 89 by 10 to 29), so white appears where
// one of them is taken away. A window pixel x, y is on the screen at 20 + x, 100 + y: the line's
// 20, 30 is read there as 40, 130.
class Controls : public ToolkitTest {
protected:
    // A window with a background rectangle, a line and a drawing area.
    void SetUp() override
    {
        ToolkitTest::SetUp();
        w.rectangles.inits.push_back(Rectangle(Head(2, 2, 96, 56, kSolidRect, 0, kWhite)));
        w.lines.inits.push_back({Head(10, 30, 60, 0, WIN_LINE_SINGLE, 0, kRed), {0, 0, 0, 0}});
        w.drawAreas.inits.push_back(DrawArea(Head(70, 10, 20, 20, 0x01000004, kGreen), kGreen, kBlue));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on the
        // controls being there.
        ASSERT_EQ(w.Create(), KTX_SUCCESS);
    }

    ControlCore& line() { return *w.core(WK_LINE, 0); }
    ControlCore& area() { return *w.core(WK_DRAW_AREA, 0); }

    TestWindow w{Window(20, 100, 100, 60, 0, kGrey)};
};

// The window has a context but is on no screen yet, so the probes read its own pixels. Row 31 is
// just beside the line and shows the rectangle; 1, 1 lies outside the rectangle, which starts at
// 2.
TEST_F(Controls, CreationDrawsEveryControlIntoTheWindow)
{
    EXPECT_EQ(w.control().state, WST_ALONE_GC);
    EXPECT_EQ(line().state, WST_DRAWN);
    EXPECT_EQ(w.At(20, 30), kRed);
    EXPECT_EQ(w.At(20, 31), kWhite);
    EXPECT_EQ(w.At(80, 20), kGreen);
    EXPECT_EQ(w.At(1, 1), kGrey);
}

// A control's own context and its window are attached separately. The line goes from in-window to
// in-window with context and back, then to alone and into the window again. A request that does
// not fit the present state answers WIN_ERR_STATE.
TEST_F(Controls, AttachAndDetachFollowTheStates)
{
    TestWindow other(Window(0, 0, 40, 40));
    other.lines.inits.push_back({Head(1, 1, 10, 0, WIN_LINE_SINGLE), {0, 0, 0, 0}});
    other.lines.inits.push_back({Head(1, 3, 10, 0, WIN_LINE_SINGLE), {0, 0, 0, 0}});
    other.lines.inits.push_back({Head(1, 5, 10, 0, WIN_LINE_SINGLE), {0, 0, 0, 0}});
    // Build leaves the controls in the window but undrawn, unlike Create in SetUp, and that is the
    // state this test starts from.
    ASSERT_EQ(other.Build(), KTX_SUCCESS);
    Widget* middle = other.widget(WK_LINE, 1);
    ControlCore& core = *other.core(WK_LINE, 1);
    // Not set up with gr_InitGC: only its address goes in and comes back, and nothing is drawn
    // through it.
    GrContext own{};
    GrContext* out = nullptr;
    EXPECT_EQ(core.state, WST_IN_WINDOW);
    EXPECT_EQ(other.Send(WK_LINE, 1, WEV_DetachGC, nullptr, &out), WIN_ERR_STATE);
    ASSERT_EQ(other.Send(WK_LINE, 1, WEV_AttachGC, &own), KTX_SUCCESS);
    EXPECT_EQ(core.state, WST_IN_WINDOW_GC);
    EXPECT_EQ(other.Send(WK_LINE, 1, WEV_AttachGC, &own), WIN_ERR_STATE);
    ASSERT_EQ(other.Send(WK_LINE, 1, WEV_DetachGC, nullptr, &out), KTX_SUCCESS);
    EXPECT_EQ(out, &own);
    EXPECT_EQ(core.state, WST_IN_WINDOW);
    EXPECT_EQ(core.context, nullptr);
    // Out of the middle of the window's list, and back at its end.
    ASSERT_EQ(other.Send(WK_LINE, 1, WEV_DetachWin), KTX_SUCCESS);
    EXPECT_EQ(core.state, WST_ALONE);
    EXPECT_EQ(core.window, nullptr);
    EXPECT_EQ(other.control().firstChild, other.widget(WK_LINE, 0));
    // Three lines are needed for this: the first must now link past the removed one to the third.
    EXPECT_EQ(other.widget(WK_LINE, 0)->next, other.widget(WK_LINE, 2));
    EXPECT_EQ(other.Send(WK_LINE, 1, WEV_DetachWin), WIN_ERR_STATE);
    // Only the kind matters here. The refusal leaves the line alone, so the attach right after it
    // still succeeds.
    Widget label = {WK_TEXT_LABEL, nullptr, nullptr};
    EXPECT_EQ(other.Send(WK_LINE, 1, WEV_AttachWin, &label), WIN_ERR_KIND);
    ASSERT_EQ(other.Send(WK_LINE, 1, WEV_AttachWin, other.window()), KTX_SUCCESS);
    EXPECT_EQ(core.state, WST_IN_WINDOW);
    // The line does not get its old place back; the list now runs 0, 2, 1.
    EXPECT_EQ(other.widget(WK_LINE, 2)->next, middle);
    EXPECT_EQ(middle->next, nullptr);
    EXPECT_EQ(other.Send(WK_LINE, 1, WEV_AttachWin, other.window()), WIN_ERR_STATE);
}

// A control outside any window can be shown through a context of its own. Show and Hide then both
// need the screen as an argument, since there is no window to lead to one.
TEST_F(Controls, AControlShownAloneIsHiddenFromItsScreenOnly)
{
    TestWindow other(Window(0, 0, 40, 40));
    other.lines.inits.push_back({Head(1, 1, 10, 0, WIN_LINE_SINGLE), {0, 0, 0, 0}});
    ASSERT_EQ(other.Build(), KTX_SUCCESS);
    // 10 x 2 pixels at two to a word take 10 words. The line is shown through this context, so it
    // needs real storage.
    std::vector<uint32_t> pixels(10);
    GrContext own{};
    ASSERT_EQ(gr_InitGC(&own, 10, 2, pixels.data()), KTX_SUCCESS);
    ASSERT_EQ(other.Send(WK_LINE, 0, WEV_DetachWin), KTX_SUCCESS);
    ASSERT_EQ(other.Send(WK_LINE, 0, WEV_AttachGC, &own), KTX_SUCCESS);
    ASSERT_EQ(other.Send(WK_LINE, 0, WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    ControlCore& core = *other.core(WK_LINE, 0);
    ASSERT_EQ(core.state, WST_SHOWN_GC);
    EXPECT_EQ(other.Send(WK_LINE, 0, WEV_Hide), WIN_ERR_STATE) << "no screen to hide it from";
    // A refused hide must keep the state, or the proper hide below would be refused as well.
    EXPECT_EQ(core.state, WST_SHOWN_GC);
    EXPECT_EQ(other.Send(WK_LINE, 0, WEV_Hide, nullptr, nullptr, &screen), KTX_SUCCESS);
    EXPECT_EQ(core.state, WST_ALONE_GC);
}

TEST_F(Controls, DrawingDependsOnTheWindowsState)
{
    // In a window that has no context and is not shown: not allowed.
    TestWindow bare(Window(0, 0, 40, 40));
    bare.lines.inits.push_back({Head(1, 1, 10, 0, WIN_LINE_SINGLE), {0, 0, 0, 0}});
    ASSERT_EQ(bare.Build(), KTX_SUCCESS);
    // The window had a context from Build; without it and without a screen the line has nothing to
    // draw into.
    ASSERT_EQ(bare.SendWindow(WEV_DetachGC), KTX_SUCCESS);
    EXPECT_EQ(bare.Send(WK_LINE, 0, WEV_Draw), WIN_ERR_STATE);
    EXPECT_EQ(bare.core(WK_LINE, 0)->state, WST_IN_WINDOW);
    // Drawn in a shown window: Draw does nothing more.
    ASSERT_EQ(w.SendWindow(WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    const std::vector<uint32_t> before = w.pixels;
    // Changed in the core without an event, so that a repaint by Draw would alter the pixels and
    // be noticed.
    line().color2 = kBlue;
    EXPECT_EQ(w.Send(WK_LINE, 0, WEV_Draw, nullptr, nullptr, &screen), KTX_SUCCESS);
    EXPECT_EQ(w.pixels, before);
    EXPECT_EQ(Fb(40, 130), kRed);
}

// The refresh mode does not hold back the drawing into the window's pixels, only the copy to the
// screen. With mode 0 the copy stays pending and RefreshReq answers 1.
TEST_F(Controls, ChangesAreOnlyMarkedUntilTheRefreshModeIsOne)
{
    ASSERT_EQ(w.SendWindow(WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    int32_t mode = 0;
    ASSERT_EQ(w.Send(WK_DRAW_AREA, 0, WEV_SetRefreshMode, &mode), KTX_SUCCESS);
    // Given relative to the area: 2, 5 is window pixel 72, 15, and the length of 15 covers the
    // probed 75, 15, which is 95, 115 on the screen.
    DaLine stroke = {2, 5, 15, 0};
    ASSERT_EQ(w.Send(WK_DRAW_AREA, 0, WEV_DrawLine, &stroke, nullptr, &screen), KTX_SUCCESS);
    int32_t request = 0;
    ASSERT_EQ(w.Send(WK_DRAW_AREA, 0, WEV_RefreshReq, nullptr, &request), KTX_SUCCESS);
    EXPECT_EQ(request, 1);
    EXPECT_EQ(w.At(75, 15), kBlue) << "drawn into the window";
    EXPECT_EQ(Fb(20 + 75, 100 + 15), kGreen) << "not yet on the screen";
    // Mode 1 also turns the answer of RefreshReq to 0 while the screen is still behind, so a
    // caller that switches modes has to send Refresh itself.
    mode = 1;
    ASSERT_EQ(w.Send(WK_DRAW_AREA, 0, WEV_SetRefreshMode, &mode), KTX_SUCCESS);
    ASSERT_EQ(w.Send(WK_DRAW_AREA, 0, WEV_RefreshReq, nullptr, &request), KTX_SUCCESS);
    EXPECT_EQ(request, 0);
    EXPECT_EQ(Fb(95, 115), kGreen) << "setting the mode redraws nothing";
    ASSERT_EQ(w.Send(WK_DRAW_AREA, 0, WEV_Refresh, nullptr, nullptr, &screen), KTX_SUCCESS);
    EXPECT_EQ(Fb(95, 115), kBlue);
}

TEST_F(Controls, AttributesAreMaskedByKind)
{
    // A value of 0 sent as an event is ignored; it does not clear the attributes.
    uint32_t none = 0;
    const uint32_t before = line().attributes;
    EXPECT_EQ(w.Send(WK_LINE, 0, WEV_SetAttrib, &none), KTX_SUCCESS);
    EXPECT_EQ(line().attributes, before);
    uint32_t wide = 0xFFFFFFFF;
    EXPECT_EQ(w.Send(WK_LINE, 0, WEV_SetAttrib, &wide), KTX_SUCCESS) << "the masked status is not passed on";
    EXPECT_EQ(line().attributes, 0x0F000000u);
    // One core serves the whole table, so each row also shows that the attributes of the row
    // before are replaced. The window row, with mask 0, ends at 0.
    ControlCore scratch{};
    struct Case {
        int32_t kind;
        uint32_t mask;
    };
    const Case masks[] = {{WK_TEXT_LABEL, 0x03300003}, {WK_LANG_LABEL, 0x03300003}, {WK_UPD_FIELD, 0x03300003},
                          {WK_TEXT_AREA, 0x0300003F},  {WK_DRAW_AREA, 0x0300003F},  {WK_CHART_AREA, 0x0300003F},
                          {WK_TEXT_LIST, 0xC3CC07FC},  {WK_GBITMAP, 0x03000003},    {WK_LINE, 0x0F000000},
                          {WK_RECTANGLE, 0x030007FC},  {WK_PROG_BAR, 0x0300383C},   {WK_TEXT_FIELD, 0x3300C000},
                          {WK_CHOICE_LIST, 0x3303003C}, {WK_MENU_LIST, 0x33F0003C}, {WK_WINDOW, 0}};
    for (const Case& c : masks) {
        // Called directly, the function does report that bits were cut. Setting exactly the mask
        // cuts nothing and answers success.
        EXPECT_EQ(win_CtrlCoreSetAttrib(&scratch, c.kind, 0xFFFFFFFF), WIN_ATTRIB_MASKED) << c.kind;
        EXPECT_EQ(scratch.attributes, c.mask) << c.kind;
        EXPECT_EQ(win_CtrlCoreSetAttrib(&scratch, c.kind, c.mask), KTX_SUCCESS) << c.kind;
    }
    int32_t flag = 1;
    ASSERT_EQ(w.Send(WK_LINE, 0, WEV_SetUsePttrnFlag, &flag), KTX_SUCCESS);
    EXPECT_EQ(line().attributes & WIN_ATTR_PATTERN_MASK, WIN_ATTR_USE_PATTERN);
    // 5 is not read as true: it selects no pattern.
    flag = 5;
    ASSERT_EQ(w.Send(WK_LINE, 0, WEV_SetUsePttrnFlag, &flag), KTX_SUCCESS);
    EXPECT_EQ(line().attributes & WIN_ATTR_PATTERN_MASK, WIN_ATTR_NO_PATTERN);
}

// Hiding puts the line back to in-window, from where another hide is refused but a show works. The
// remaining controls are painted again, so the area stays drawn and the rectangle's white fills
// the gap in the window and on the screen.
TEST_F(Controls, HidingAControlRedrawsTheOthersOverIt)
{
    ASSERT_EQ(w.SendWindow(WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    ASSERT_EQ(Fb(40, 130), kRed);
    ASSERT_EQ(w.Send(WK_LINE, 0, WEV_Hide, nullptr, nullptr, &screen), KTX_SUCCESS);
    EXPECT_EQ(line().state, WST_IN_WINDOW);
    EXPECT_EQ(area().state, WST_DRAWN);
    EXPECT_EQ(w.At(20, 30), kWhite) << "the background rectangle covers the line again";
    EXPECT_EQ(Fb(40, 130), kWhite);
    EXPECT_EQ(w.Send(WK_LINE, 0, WEV_Hide, nullptr, nullptr, &screen), WIN_ERR_STATE);
    // Shown again: drawn, with the controls after it drawn over it.
    ASSERT_EQ(w.Send(WK_LINE, 0, WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    EXPECT_EQ(line().state, WST_DRAWN);
    EXPECT_EQ(Fb(40, 130), kRed);
}

// The line moves from window row 30 to 45, which is screen row 145 and still over the rectangle.
// Its size is not touched by the move.
TEST_F(Controls, MovingAControlInAShownWindow)
{
    ASSERT_EQ(w.SendWindow(WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    WinPosition to = {10, 45};
    ASSERT_EQ(w.Send(WK_LINE, 0, WEV_SetPosition, &to, nullptr, &screen), KTX_SUCCESS);
    WinPosition at{};
    ASSERT_EQ(w.Send(WK_LINE, 0, WEV_GetPosition, nullptr, &at), KTX_SUCCESS);
    EXPECT_EQ(at.y, 45);
    EXPECT_EQ(Fb(40, 145), kRed);
    EXPECT_EQ(Fb(40, 130), kWhite) << "the background was drawn over the old place";
    WinDimension size{};
    ASSERT_EQ(w.Send(WK_LINE, 0, WEV_GetDimension, nullptr, &size), KTX_SUCCESS);
    EXPECT_EQ(size.width, 60);
}

// The width counts characters, including the decimal point and the sign. Width 5 with 2 decimals
// leaves 2 digits before the point, so the limit is 99.99; width 3 with a sign gives -99 to 99.
// Where no place is left for a digit, as with width 2 and 2 decimals or width 1 and a sign, the
// value becomes 0. Without a sign, negative values are raised to 0.
TEST(WidgetUtilities, NumericBounds)
{
    struct Case {
        int32_t width, decimals, isSigned;
        double value, bounded;
        KtxStatus result;
    };
    const Case cases[] = {
        {5, 2, 0, 123.0, 99.99, WIN_BOUNDED}, {5, 2, 0, 12.5, 12.5, KTX_SUCCESS}, {5, 2, 0, -1.0, 0.0, WIN_BOUNDED},
        {3, 0, 1, -150, -99, WIN_BOUNDED},    {3, 0, 1, 99, 99, KTX_SUCCESS},     {6, 2, 0, 1000, 999.99, WIN_BOUNDED},
        {2, 2, 0, 5, 0, WIN_BOUNDED},         {1, 0, 1, -3, 0, WIN_BOUNDED},
    };
    for (const Case& c : cases) {
        double v = c.value;
        EXPECT_EQ(win_BoundNumericValue(c.width, c.decimals, c.isSigned, &v), c.result) << c.width << "," << c.value;
        EXPECT_NEAR(v, c.bounded, 1e-9) << c.width << "," << c.value;
    }
}

TEST(WidgetUtilities, AnglesAndDegreeMinutes)
{
    // One added turn is not enough for -721: -721 + 3 * 360 = 359. Whole turns such as 720 give 0.
    for (auto [in, out] : {std::pair{-1, 359}, {720, 0}, {359, 359}, {-721, 359}, {45, 45}}) {
        int32_t angle = in;
        win_CondAngle0To359(&angle);
        EXPECT_EQ(angle, out) << in;
    }
    // Half a unit of the last decimal is added and the rest is cut. 59.9996 + 0.0005 = 60.0001
    // becomes 60, which turns into one more degree and minute 0; 12.3449 + 0.0005 = 12.3454 is cut
    // to 12.345.
    struct Case {
        double degrees, minutes;
        int32_t decimals;
        double outDegrees, outMinutes;
    };
    const Case cases[] = {
        {45, 59.9996, 3, 46, 0},   // carries into the degrees
        {45, 12.9996, 3, 45, 13},  // carries into the minutes
        {45, 12.3449, 3, 45, 12.345},
        {-8, 30.25, 1, 8, 30.3},   // absolute values; half a unit of the last decimal added
    };
    for (const Case& c : cases) {
        double d = 0, m = 0;
        // The rounded minutes are both returned and stored through the last pointer, so both are
        // compared.
        EXPECT_NEAR(win_RoundsDegMin(c.degrees, c.minutes, c.decimals, &d, &m), c.outMinutes, 1e-9) << c.minutes;
        EXPECT_NEAR(d, c.outDegrees, 1e-9) << c.minutes;
        EXPECT_NEAR(m, c.outMinutes, 1e-9) << c.minutes;
    }
}

TEST(WidgetUtilities, PointsAndCornersThroughARotation)
{
    const WglRect area = {0, 0, 100, 100};
    GrPoint q{};
    int32_t inside = 0;
    EXPECT_EQ(win_CheckPoint(&area, nullptr, 0, {100, 0}, &q, &inside), KTX_SUCCESS) << "both ends included";
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(win_CheckPoint(&area, nullptr, 0, {101, 0}, &q, &inside), WIN_OUTSIDE);
    EXPECT_EQ(inside, 0);
    GrRotContext half{};
    gr_ResetRotationContext(&half);
    gr_SetCenterOfRotation(&half, 50, 50);
    // Half a turn about 50, 50 takes 70, 50 to 30, 50, inside the area, and 160, 50 to -60, 50,
    // outside it. Turning either way gives the same point at 180 degrees. The tolerance of 1
    // leaves room for rounding.
    gr_SetRotationAngle(&half, 180.0);
    EXPECT_EQ(win_CheckPoint(&area, &half, 1, {70, 50}, &q, &inside), KTX_SUCCESS);
    EXPECT_NEAR(q.x, 30, 1);
    EXPECT_NEAR(q.y, 50, 1);
    EXPECT_EQ(win_CheckPoint(&area, &half, 0, {160, 50}, &q, &inside), WIN_OUTSIDE);
    EXPECT_NEAR(q.x, -60, 1);
    // Corners: the far sides are tested strictly before any rotation.
    int32_t flags[4] = {};
    // flush ends at x 100, where a single point still counted as inside. As corners those two
    // fail, and only the two at x 80 pass. past reaches 110 both ways, which leaves only its
    // corner at 90, 90 inside.
    const WglRect inner = {10, 10, 20, 20}, flush = {80, 0, 20, 20}, past = {90, 90, 20, 20};
    EXPECT_EQ(win_CheckRectArea(&area, nullptr, 0, &inner, flags), KTX_SUCCESS);
    EXPECT_EQ(win_CheckRectArea(&area, nullptr, 0, &flush, flags), WIN_OUTSIDE);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 1);
    EXPECT_EQ(flags[2], 0);
    EXPECT_EQ(flags[3], 0);
    EXPECT_EQ(win_CheckRectArea(&area, nullptr, 0, &past, flags), WIN_OUTSIDE);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1] + flags[2] + flags[3], 0);
}

} // namespace
