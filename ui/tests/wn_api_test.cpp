// The window API: the common form of its calls, the calls with results of
// their own, and the chart areas read directly.
#include "ui/ui_neighbours.h"
#include "ui/win_textlist.h"
#include "ui/wn_api.h"
#include "ui/wn_internal.h"
#include "toolkit.h"

#include <cstring>

namespace {

// Gives each test a created but unshown 60 by 40 window at (40, 50), with a rectangle and, over
// it, a blue drawing area that begins at (10, 10) in the window.
class WindowApi : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        // The controls are listed before Build, because WN_WinCreate receives nothing but the
        // frame and the info.
        w.rectangles.inits.push_back(Rectangle(Head(2, 2, 56, 36, 0x02000410, 0, kWhite)));
        w.drawAreas.inits.push_back(DrawArea(Head(10, 10, 30, 20, 0x02000004, kBlue, 0), kBlue, kRed));
        ASSERT_EQ(w.Build(), KTX_SUCCESS);
        ASSERT_EQ(WN_WinCreate(&w.frame, &w.info), KTX_SUCCESS);
    }
    // The chart test fills these two global frames with pointers to widgets local to its body.
    // Emptying them keeps later tests from following dead pointers, and lets the chart test start
    // from frames that are not built.
    void TearDown() override
    {
        ChRotWin = WD{};
        MergedChAreaWD = WD{};
        ToolkitTest::TearDown();
    }

    TestWindow w{Window(40, 50, 60, 40, 2)};
};

// Position -1, -1 opens the window where it is; other values move it first. Closing takes a
// position too, so the window can be moved while off the screen.
TEST_F(WindowApi, OpenShowsTheWindowWhereItIsOrWhereItIsSent)
{
    // Black everywhere first, so the blue read below must come from the window.
    FillFb(kBlack);
    ASSERT_EQ(WN_WinOpen(&w.frame, -1, -1, &screen), KTX_SUCCESS);
    EXPECT_EQ(w.control().state, WST_SHOWN_GC);
    // Window point (20, 20) lies inside the drawing area, which covers x 10 to 39 and y 10 to 29.
    EXPECT_EQ(Fb(40 + 20, 50 + 20), kBlue);
    // Opened again: the frame already owns its area, and Show refuses a shown window.
    EXPECT_EQ(WN_WinOpen(&w.frame, -1, -1, &screen), WIN_ERR_STATE);
    EXPECT_EQ(w.frame.owner, 1);
    ASSERT_EQ(WN_WinClose(&w.frame, 100, 120, &screen), KTX_SUCCESS);
    EXPECT_EQ(w.control().state, WST_ALONE_GC);
    EXPECT_EQ(w.control().x, 100);
    EXPECT_EQ(w.control().y, 120);
    ASSERT_EQ(WN_WinOpen(&w.frame, 0, 10, &screen), KTX_SUCCESS);
    // Start values that differ from the expected 0 and 10, so that an unwritten output is noticed.
    int32_t x = -1, y = -1;
    ASSERT_EQ(WN_WinGetPos(&w.frame, &x, &y, &screen), KTX_SUCCESS);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 10);
    EXPECT_EQ(Fb(20, 30), kBlue);
    WinDimension size{};
    ASSERT_EQ(WN_WinGetDim(&w.frame, &size), KTX_SUCCESS);
    EXPECT_EQ(size.width, 60);
}

// In mode 0 a drawing call changes the window's context and sets a request on the control; the
// screen follows when the window is refreshed at once.
TEST_F(WindowApi, RefreshModeZeroOnlyMarks)
{
    ASSERT_EQ(WN_WinOpen(&w.frame, -1, -1, &screen), KTX_SUCCESS);
    ASSERT_EQ(WN_WinRefresh(&w.frame, 0, &screen), KTX_SUCCESS);
    // Measured from the drawing area's corner, so the window point (20, 20) checked below is (10,
    // 10) in the area.
    WglRect box = {5, 5, 10, 10};
    WinColorInput green = {10, kGreen};
    ASSERT_EQ(WN_DASetColor(&w.frame, 0, &green, &screen), KTX_SUCCESS);
    ASSERT_EQ(WN_DADrawRectangle(&w.frame, 0, &box, &screen), KTX_SUCCESS);
    EXPECT_EQ(w.At(20, 20), kGreen) << "drawn in the window";
    EXPECT_EQ(Fb(40 + 20, 50 + 20), kBlue) << "not copied on";
    EXPECT_EQ(w.drawAreas.controls[0].core.refreshRequest, 1);
    ASSERT_EQ(WN_WinRefresh(&w.frame, 0, &screen), KTX_SUCCESS);
    EXPECT_EQ(Fb(40 + 20, 50 + 20), kBlue) << "mode 0 does not refresh";
    ASSERT_EQ(WN_WinRefresh(&w.frame, WIN_REFRESH_AT_ONCE, &screen), KTX_SUCCESS);
    EXPECT_EQ(Fb(40 + 20, 50 + 20), kGreen);
    // The window's refresh settles the requests of its controls too, not just its own picture.
    EXPECT_EQ(w.drawAreas.controls[0].core.refreshRequest, 0);
    // The drawing area's own refresh leaves it marking changes.
    ASSERT_EQ(WN_DARefresh(&w.frame, 0, &screen), KTX_SUCCESS);
    EXPECT_EQ(w.drawAreas.controls[0].core.refreshMode, 0);
}

TEST_F(WindowApi, CallsStopAtAFatalFocusOrEvent)
{
    EXPECT_EQ(WN_DAClearAll(&w.frame, 1, nullptr), WIN_ERR_RANGE) << "no second drawing area";
    // Even index 0 is out of range when the window has no control of the kind.
    EXPECT_EQ(WN_TLDraw(&w.frame, 0, nullptr), WIN_ERR_RANGE) << "no text label";
    // A class that lacks the event answers as the dispatch does.
    EXPECT_EQ(WN_DASetPos(&w.frame, 0, 10, 10, nullptr), KTX_SUCCESS);
    WinValue value{};
    // ClearAll waits behind an event the drawing area does not know; the answer is the first
    // event's error.
    EXPECT_EQ(wn_Send(&w.frame, WK_DRAW_AREA, 0, nullptr, {{WEV_UpdateField, &value}, {WEV_ClearAll}}),
              WIN_ERR_UNSUPPORTED);
    WinPosition at{};
    ASSERT_EQ(WN_DAGetPos(&w.frame, 0, &at), KTX_SUCCESS);
    EXPECT_EQ(at.x, 10);
}

TEST_F(WindowApi, TextListKeysAlwaysSucceedPastTheFocus)
{
    // A text list that is not selected: its key events fail.
    TextListControl control{};
    // A hand-made frame suffices here: the focus finds the list through the count and the widget
    // array at the position of its kind.
    Widget list[1] = {{WK_TEXT_LIST, &control, nullptr}};
    WD frame{};
    frame.counts[win_PositionOf(WK_TEXT_LIST)] = 1;
    frame.widgetArrays[win_PositionOf(WK_TEXT_LIST)] = list;
    int32_t element = 7;
    // The failing key event is not reported. The caller gets success with element 0 in place of
    // the 7 it passed.
    EXPECT_EQ(WN_TXKbdDown(&frame, 0, &element, nullptr), KTX_SUCCESS);
    EXPECT_EQ(element, 0);
    element = 7;
    EXPECT_EQ(WN_TXKbdUp(&frame, 1, &element, nullptr), WIN_ERR_RANGE) << "a failed focus is returned";
    // When the focus fails the output is left alone, unlike in the call before.
    EXPECT_EQ(element, 7);
}

TEST(WindowApiText, TextIsCopiedWithinTheBuffer)
{
    // The size includes the closing zero: "MARKER01" has 8 characters, so 9 just holds it, 5
    // leaves "MARK", and 1 leaves room for the zero alone. A null text counts as empty.
    struct Case {
        const char* text;
        int32_t size;
        std::string expected;
    };
    const Case cases[] = {
        {"MARKER01", 16, "MARKER01"},
        {"MARKER01", 9, "MARKER01"},
        {"MARKER01", 5, "MARK"},
        {"MARKER01", 1, ""},
        {nullptr, 8, ""},
    };
    for (const Case& c : cases) {
        // Larger than the biggest size in the table, 16, so the byte just past each tested size
        // can be read.
        char buffer[20];
        std::memset(buffer, 'x', sizeof buffer);
        wn_CopyText(c.text, buffer, c.size);
        EXPECT_EQ(std::string(buffer), c.expected) << c.size;
        EXPECT_EQ(buffer[c.size], 'x') << "nothing written past the buffer";
    }
    char untouched = 'x';
    // With size 0 there is no room even for the closing zero, so nothing may be written.
    wn_CopyText("MARKER01", &untouched, 0);
    EXPECT_EQ(untouched, 'x');
}

TEST_F(WindowApi, ChartAreasReadDirectly)
{
    EXPECT_EQ(WN_CHGetChartAreaDimX(&w.frame), 0) << "a frame without a chart area";
    EXPECT_EQ(WN_CHGetNeedsRefresh(), 0) << "front-end frames not built";
    TestWindow rotated(Window(0, 0, 100, 80)), merged(Window(0, 0, 100, 80));
    // The two areas differ in position and size, so a getter that read the wrong window would show
    // it.
    rotated.chartAreas.inits.push_back(DrawArea(Head(4, 6, 50, 40, 0x02000004)));
    merged.chartAreas.inits.push_back(DrawArea(Head(2, 2, 90, 70, 0x02000004)));
    ASSERT_EQ(rotated.Build(), KTX_SUCCESS);
    ASSERT_EQ(merged.Build(), KTX_SUCCESS);
    ASSERT_EQ(WN_WinInit(&ChRotWin, &rotated.info), KTX_SUCCESS);
    ASSERT_EQ(WN_WinInit(&MergedChAreaWD, &merged.info), KTX_SUCCESS);
    EXPECT_EQ(WN_CHGetChartAreaPosX(&ChRotWin), 4);
    EXPECT_EQ(WN_CHGetChartAreaPosY(&ChRotWin), 6);
    EXPECT_EQ(WN_CHGetChartAreaDimX(&ChRotWin), 50);
    EXPECT_EQ(WN_CHGetChartAreaDimY(&ChRotWin), 40);
    ChartAreaControl& chart = rotated.chartAreas.controls[0];
    // Set directly in the control, since the getters below read these fields and no drawing is
    // needed.
    chart.shuttleX = 3;
    chart.shuttleY = 5;
    chart.shuttleWidth = 20;
    chart.shuttleHeight = 10;
    WinDimension dim{};
    EXPECT_EQ(WN_CHGetShuttleDim(&dim, &ChRotWin), &dim);
    EXPECT_EQ(dim.width, 20);
    EXPECT_EQ(dim.height, 10);
    EXPECT_EQ(WN_CHGetShuttleOrigX(&ChRotWin), 3);
    EXPECT_EQ(WN_CHGetShuttleOrigY(&ChRotWin), 5);

    EXPECT_EQ(WN_CHGetNeedsRefresh(), 0);
    // The rotated window's request is still 0, so one request from either window is enough for the
    // getter to answer 1.
    merged.chartAreas.controls[0].area.core.refreshRequest = 1;
    EXPECT_EQ(WN_CHGetNeedsRefresh(), 1) << "the merged window asks";
    merged.chartAreas.controls[0].area.core.refreshRequest = 0;
    WN_CHSetNeedsRefresh(1);
    EXPECT_EQ(chart.area.core.refreshRequest, 1);
    EXPECT_EQ(merged.chartAreas.controls[0].area.core.refreshRequest, 0) << "the setter sets the rotated window's";
    EXPECT_EQ(WN_CHGetNeedsRefresh(), 1);
    WN_CHSetNeedsRefresh(0);
    // Zero because the merged window's request was cleared by hand above; the setter would not
    // have cleared it.
    EXPECT_EQ(WN_CHGetNeedsRefresh(), 0);
}

} // namespace
