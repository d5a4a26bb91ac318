// The window handle over the real toolkit: create, show, hide and refresh,
// the calls it leaves out in the wrong state, and fatal toolkit codes.
#include "road/gui/CWin.h"
#include "ui/tests/toolkit.h"
#include "ui/ui_status.h"
#include "ui/wn_api.h"

#include <vector>

namespace {

constexpr int32_t kWidth = 60;
constexpr int32_t kHeight = 40;

// A road window's static tables: the window record and one draw area (and,
// for a window that cannot be created, a progress bar without a range).
struct SmallWindow {
    explicit SmallWindow(bool brokenBar = false)
        : wn(Window(0, 0, kWidth, kHeight)), pixels(static_cast<size_t>(kHeight) * ((kWidth + 1) / 2))
    {
        info.pixelArea = pixels.data();
        info.windowInit = &wn;
        place(WK_DRAW_AREA, &area, &areaWidget, &areaControl);
        if (brokenBar) {
            place(WK_PROG_BAR, &bar, &barWidget, &barControl);
        }
    }
    SmallWindow(const SmallWindow&) = delete;
    SmallWindow& operator=(const SmallWindow&) = delete;

    void place(int32_t kind, const void* init, Widget* widget, void* control)
    {
        const int p = win_PositionOf(kind);
        info.counts[p] = 1;
        info.initArrays[p] = init;
        info.widgetArrays[p] = widget;
        info.controlArrays[p] = control;
    }

    WnInit wn;
    std::vector<uint32_t> pixels;
    DrawAreaInit area = DrawArea(Head(10, 10, 30, 20, 0x02000004, kBlue, 0), kBlue, kRed);
    Widget areaWidget{};
    DrawAreaControl areaControl{};
    ProgBarInit bar = ProgBar(Head(2, 2, 20, 4, 0), 5, 5);
    Widget barWidget{};
    ProgBarControl barControl{};
    WinInitInfo info{};
    WD frame{};
};

class WindowHandle : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        FillFb(kBlack);
        win.Init(&window.frame, &window.info, 40, 50, &screen);
    }

    // Whether the window's background covers the screen at its lower-left
    // corner (x, y), and its draw area in blue.
    static bool ShownAt(int x, int y) { return Fb(x + 2, y + 2) == kGrey && Fb(x + 20, y + 20) == kBlue; }
    static bool Empty(int x, int y) { return Fb(x + 2, y + 2) == kBlack && Fb(x + 20, y + 20) == kBlack; }
    // Whether the toolkit has the window on the screen (a hidden window
    // leaves its pixels where nothing lies under it).
    bool Open() const { return window.frame.windowControl.state == WST_SHOWN_GC; }

    SmallWindow window;
    CWin win;
};

TEST_F(WindowHandle, ShowsAndHidesAtItsPosition)
{
    EXPECT_EQ(win.Show(), KTX_SUCCESS) << "not created: nothing to show";
    EXPECT_FALSE(win.IsShown());
    EXPECT_TRUE(Empty(40, 50));
    ASSERT_EQ(win.Create(), KTX_SUCCESS);
    ASSERT_EQ(win.Show(), KTX_SUCCESS);
    EXPECT_TRUE(win.IsShown());
    EXPECT_TRUE(Open());
    EXPECT_TRUE(ShownAt(40, 50));
    ASSERT_EQ(win.Hide(), KTX_SUCCESS);
    EXPECT_FALSE(win.IsShown());
    EXPECT_FALSE(Open());
    EXPECT_EQ(win.GetX(), 40);
    EXPECT_EQ(win.GetY(), 50);
}

TEST_F(WindowHandle, CallsInTheWrongStateReachNoToolkit)
{
    ASSERT_EQ(win.Create(), KTX_SUCCESS);
    // The toolkit refuses to close a hidden window; the handle does not ask.
    EXPECT_EQ(WN_WinClose(&window.frame, -1, -1, &screen), WIN_ERR_STATE);
    EXPECT_EQ(win.Hide(), KTX_SUCCESS);
    ASSERT_EQ(win.Show(), KTX_SUCCESS);
    // Nor does it open a shown one again, which the toolkit would refuse too.
    EXPECT_EQ(WN_WinOpen(&window.frame, -1, -1, &screen), WIN_ERR_STATE);
    EXPECT_EQ(win.Show(), KTX_SUCCESS);
    EXPECT_TRUE(win.IsShown());
    EXPECT_TRUE(Open());
    EXPECT_TRUE(ShownAt(40, 50));
}

TEST_F(WindowHandle, ShowAtMovesOnlyAHiddenWindow)
{
    ASSERT_EQ(win.Create(), KTX_SUCCESS);
    ASSERT_EQ(win.Show(), KTX_SUCCESS);
    EXPECT_EQ(win.ShowAt(120, 200), KTX_SUCCESS);
    EXPECT_EQ(win.GetX(), 40);
    EXPECT_EQ(win.GetY(), 50);
    EXPECT_TRUE(ShownAt(40, 50));
    EXPECT_TRUE(Empty(120, 200));
    ASSERT_EQ(win.Hide(), KTX_SUCCESS);
    ASSERT_EQ(win.ShowAt(120, 200), KTX_SUCCESS);
    EXPECT_EQ(win.GetX(), 120);
    EXPECT_EQ(win.GetY(), 200);
    EXPECT_TRUE(ShownAt(120, 200));
    EXPECT_EQ(window.frame.windowControl.x, 120);
    // Hidden and shown again: where it was last shown.
    FillFb(kBlack);
    ASSERT_EQ(win.Hide(), KTX_SUCCESS);
    ASSERT_EQ(win.Show(), KTX_SUCCESS);
    EXPECT_TRUE(ShownAt(120, 200));
    EXPECT_TRUE(Empty(40, 50));
}

TEST_F(WindowHandle, RefreshBracketsDrawing)
{
    ASSERT_EQ(win.Create(), KTX_SUCCESS);
    ASSERT_EQ(win.Show(), KTX_SUCCESS);
    ASSERT_EQ(win.Refresh(0), KTX_SUCCESS);
    WglRect box = {5, 5, 10, 10};
    WinColorInput green = {10, kGreen};
    ASSERT_EQ(WN_DASetColor(&window.frame, 0, &green, &screen), KTX_SUCCESS);
    ASSERT_EQ(WN_DADrawRectangle(&window.frame, 0, &box, &screen), KTX_SUCCESS);
    EXPECT_EQ(Fb(40 + 20, 50 + 20), kBlue) << "held back";
    ASSERT_EQ(win.Refresh(1), KTX_SUCCESS);
    EXPECT_EQ(Fb(40 + 20, 50 + 20), kGreen);
    // A hidden window's refresh mode is left alone.
    ASSERT_EQ(win.Hide(), KTX_SUCCESS);
    EXPECT_EQ(win.Refresh(0), KTX_SUCCESS);
    EXPECT_EQ(window.frame.windowControl.refreshMode, 1);
}

TEST_F(WindowHandle, WithoutAFrameNothingIsCreated)
{
    CWin none;
    none.Init(nullptr, &window.info, 40, 50, &screen);
    EXPECT_EQ(none.Create(), KTX_SUCCESS);
    EXPECT_EQ(none.Show(), KTX_SUCCESS);
    EXPECT_FALSE(none.IsShown());
    EXPECT_EQ(none.Refresh(1), KTX_SUCCESS);
    EXPECT_EQ(none.Hide(), KTX_SUCCESS);
    EXPECT_TRUE(Empty(40, 50));
}

TEST_F(WindowHandle, AFatalCreateLeavesEveryLaterCallANoOp)
{
    SmallWindow broken(true);
    CWin bad;
    bad.Init(&broken.frame, &broken.info, 40, 50, &screen);
    EXPECT_EQ(bad.Create(), WIN_ERR_RANGE);
    EXPECT_EQ(bad.Show(), KTX_SUCCESS);
    EXPECT_FALSE(bad.IsShown());
    EXPECT_EQ(bad.ShowAt(100, 100), KTX_SUCCESS);
    EXPECT_EQ(bad.GetX(), 40);
    EXPECT_EQ(bad.Refresh(1), KTX_SUCCESS);
    EXPECT_EQ(bad.Hide(), KTX_SUCCESS);
    EXPECT_TRUE(Empty(40, 50));
}

TEST_F(WindowHandle, FatalOpenAndCloseKeepTheFlag)
{
    ASSERT_EQ(win.Create(), KTX_SUCCESS);
    // Opened behind the handle's back: its own open fails and it stays hidden.
    ASSERT_EQ(WN_WinOpen(&window.frame, -1, -1, &screen), KTX_SUCCESS);
    EXPECT_EQ(win.Show(), WIN_ERR_STATE);
    EXPECT_FALSE(win.IsShown());
    ASSERT_EQ(WN_WinHide(&window.frame, &screen), KTX_SUCCESS);
    ASSERT_EQ(win.Show(), KTX_SUCCESS);
    // Hidden behind its back: the close fails, the handle stays shown and
    // the next hide tries again.
    ASSERT_EQ(WN_WinHide(&window.frame, &screen), KTX_SUCCESS);
    EXPECT_EQ(win.Hide(), WIN_ERR_STATE);
    EXPECT_TRUE(win.IsShown());
    ASSERT_EQ(WN_WinShow(&window.frame, &screen), KTX_SUCCESS);
    EXPECT_EQ(win.Hide(), KTX_SUCCESS);
    EXPECT_FALSE(win.IsShown());
    EXPECT_FALSE(Open());
}

} // namespace
