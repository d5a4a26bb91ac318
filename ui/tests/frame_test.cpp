// Window frames built from descriptors, and the toolkit's start-up.
#include "toolkit.h"

namespace {

class Frames : public ToolkitTest {};

// Without children the window itself takes the focus. The chain and owner fields are given other
// values before Build, so the checks show that building clears them.
TEST_F(Frames, AnEmptyWindowIsReadyToDraw)
{
    TestWindow w(Window(140, 197, 100, 66, 2));
    w.frame.chain1 = &w.frame;
    w.frame.owner = 1;
    ASSERT_EQ(w.Build(), KTX_SUCCESS);
    EXPECT_EQ(w.control().state, WST_ALONE_GC);
    EXPECT_EQ(w.control().context, &w.frame.context);
    EXPECT_EQ(w.control().firstChild, nullptr);
    EXPECT_EQ(w.frame.chain1, nullptr);
    EXPECT_EQ(w.frame.owner, 0);
    EXPECT_EQ(w.frame.context.width, 100);
    EXPECT_EQ(w.frame.context.height, 66);
    EXPECT_EQ(w.frame.context.pixels, w.pixels.data());
    EXPECT_EQ(w.frame.focusKind, WK_WINDOW);
    EXPECT_EQ(w.frame.focusIndex, 0);
    EXPECT_EQ(w.frame.focusWidget, w.window());
    EXPECT_EQ(w.control().plain[0], 257);
}

TEST_F(Frames, StartingTheToolkitResetsTheTablesAndInstallsThePatterns)
{
    // A counted string: the length byte 3, then the three characters.
    static const uint8_t strings[] = {3, 'O', 'N', 'E'};
    ASSERT_EQ(cl_AddLanguage(strings, 1), KTX_SUCCESS);
    ASSERT_EQ(cl_SetLanguage(0), KTX_SUCCESS);
    ASSERT_EQ(cl_SetCodePointer(strings, 1), KTX_SUCCESS);
    PatternInfo[0] = {};
    // The start-up event is sent with null for all its pointers, so it needs no window. The
    // language, the code strings and the first pattern entry were changed just before, which makes
    // the reset visible.
    ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr), KTX_SUCCESS);
    EXPECT_EQ(cl_GetInstalledLangs(), 0);
    EXPECT_EQ(cl_GetLangString(1), nullptr);
    EXPECT_EQ(cl_GetCodeString(1), nullptr);
    EXPECT_EQ(PatternInfo[0].data, pattern8x8.data());
    EXPECT_EQ(PatternInfo[0].width, 8);
    EXPECT_EQ(PatternInfo[0].height, 8);
    EXPECT_EQ(PatternInfo[0].bytesPerPattern, 8);
    // The rows are listed with bit 7 leftmost; here bit 0 is.
    EXPECT_EQ(pattern8x8[4 * 8], 0x1F) << "f8: the five leftmost pixels";
    // Pattern n starts at byte 8 * n with one byte a row, so this is row 0 of pattern 13 and the
    // next check reads its row 1. Mirroring turns 10001000 into 00010001, which is 0x11.
    EXPECT_EQ(pattern8x8[13 * 8], 0x11) << "88";
    EXPECT_EQ(pattern8x8[13 * 8 + 1], 0x22) << "44";
    EXPECT_EQ(pattern8x8[14 * 8], 0xAA) << "55";
    EXPECT_EQ(pattern8x8[14 * 8 + 1], 0x55) << "aa";
    // Pattern 5 fills the four leftmost pixels of its first row only.
    std::vector<uint32_t> pixels(8 * 4, 0);
    // The rectangle is as large as one pattern cell, so the pattern appears exactly once. The
    // buffer starts at zero, so a white pixel can only come from this drawing.
    GrContext ctx{};
    ASSERT_EQ(wtk_InitGC(&ctx, 8, 8, pixels.data()), KTX_SUCCESS);
    gr_SetPatternIndex(&ctx, 5);
    gr_SetPatternStatus(&ctx, 1);
    gr_SetColor(&ctx, kWhite);
    ASSERT_EQ(gr_DrawRectWithPttrn(&ctx, 0, 0, 8, 8), KTX_SUCCESS);
    int painted = 0;
    for (int row = 0; row < 8; ++row) {
        for (int x = 0; x < 8; ++x) {
            const bool on = gf_GetPixel(&ctx, x, row) == kWhite;
            painted += on;
            if (on) {
                EXPECT_LT(x, 4);
            }
        }
    }
    // Together with the limit on x this gives one run's worth of pixels; a second row with the
    // same bits would bring the count to 8.
    EXPECT_EQ(painted, 4);
}

TEST_F(Frames, WidgetsAreCreatedAndDrawnInTheFixedOrder)
{
    TestWindow w(Window(0, 0, 100, 60));
    // The records are filled in the reverse of the expected order, which shows that the order of
    // creation follows the kind of widget and not the order of these lines.
    w.lines.inits.push_back({Head(0, 30, 100, 0, WIN_LINE_SINGLE, 0, kRed), {0, 0, 0, 0}});
    w.bitmaps.inits.push_back({Head(5, 5, 4, 4, 0x01000001), kIconTable, 1, {0, 0}, 0, 0});
    w.chartAreas.inits.push_back(DrawArea(Head(60, 5, 10, 10, 0x01000004, kBlue)));
    w.drawAreas.inits.push_back(DrawArea(Head(40, 5, 10, 10, 0x01000004, kGreen)));
    w.rectangles.inits.push_back(Rectangle(Head(0, 0, 100, 60, 0x02000410, 0, kWhite)));
    ASSERT_EQ(w.Create(), KTX_SUCCESS);
    std::vector<const Widget*> order;
    // The window's children form a list linked through next, with the first one created at its
    // head.
    for (const Widget* c = w.control().firstChild; c; c = c->next) {
        order.push_back(c);
    }
    const std::vector<const Widget*> expected = {w.widget(WK_RECTANGLE, 0), w.widget(WK_DRAW_AREA, 0),
                                                 w.widget(WK_CHART_AREA, 0), w.widget(WK_GBITMAP, 0),
                                                 w.widget(WK_LINE, 0)};
    EXPECT_EQ(order, expected);
    for (const Widget* c : order) {
        EXPECT_EQ(win_WidgetGetCtrlCore(c)->window, w.window());
        EXPECT_EQ(win_WidgetGetCtrlCore(c)->state, WST_DRAWN);
    }
    // The rectangle came first, so the line lies over it.
    EXPECT_EQ(w.At(50, 30), kRed);
    // The line has height 0 and colours row 30 only, so the white rectangle shows again one row
    // below.
    EXPECT_EQ(w.At(50, 31), kWhite);
    EXPECT_EQ(w.At(45, 10), kGreen);
    // A chart area is created showing all of itself.
    const auto* chart = static_cast<const ChartAreaControl*>(w.widget(WK_CHART_AREA, 0)->control);
    // The shuttle takes the 10 by 10 size of the area's own record.
    EXPECT_EQ(chart->shuttleWidth, 10);
    EXPECT_EQ(chart->shuttleHeight, 10);
    EXPECT_EQ(chart->showInverted, 1);
}

TEST_F(Frames, InitAnswersTheLastWidgetsResult)
{
    TestWindow w(Window(0, 0, 50, 50));
    w.rectangles.inits.push_back(Rectangle(Head(0, 0, 50, 50, 0x02000410)));
    // The line is created after the rectangle, so its result is the one Build returns. It differs
    // from the line in the test above by the extra attribute bit 0x1, and that one was created
    // with success. The focus check below shows that the frame is still set up despite this
    // answer.
    w.lines.inits.push_back({Head(1, 1, 10, 0, WIN_LINE_SINGLE | 0x1), {0, 0, 0, 0}});
    EXPECT_EQ(w.Build(), WIN_ATTRIB_MASKED);
    EXPECT_EQ(w.frame.focusKind, WK_WINDOW);
}

TEST_F(Frames, AControlGoesOnlyIntoAWindow)
{
    RectangleInit init = Rectangle(Head(0, 0, 10, 10, 0x02000410));
    Widget widget{};
    RectangleControl control{};
    Widget line = {WK_LINE, nullptr, nullptr};
    // A parent that is not a window is refused by its kind, yet the control reads WST_ALONE
    // afterwards.
    EXPECT_EQ(win_RectangleInit(&widget, &line, &control, &init), WIN_ERR_KIND);
    EXPECT_EQ(control.core.state, WST_ALONE);
    // A null parent is accepted, unlike one of the wrong kind: the control then belongs to no
    // window, but widget and control are still tied together. The same two objects serve again
    // here, so the refusal before does not block a later init.
    EXPECT_EQ(win_RectangleInit(&widget, nullptr, &control, &init), KTX_SUCCESS);
    EXPECT_EQ(control.core.window, nullptr);
    EXPECT_EQ(widget.kind, WK_RECTANGLE);
    EXPECT_EQ(widget.control, &control);
}

} // namespace
