// The key help bars, the start-up warning, the GPS status bar, the EXIT
// key bar and the mode title bar on the real toolkit with the program's fonts and key bitmaps.
#include "road/core/app/road_startup.h"
#include "road/gui/KeyHelpBars.h"
#include "road/gui/ModeBars.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/UseAsMenu.h"
#include "road/gui/gui_neighbours.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/SetupDisplay.h"
#include "road/userdata/tests/userdata_calls.h"
#include "ui/tests/reference_compare.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The result expected of the create, show and hide calls below, also when a call finds nothing to
// do, such as closing a bar that is already closed. It therefore never tells whether a window is
// open, and the tests ask that separately.
constexpr uint32_t kDone = 0x80000000u;
// Pixels are RGB565, with five bits of red, six of green and five of blue. 0xBDD7 splits into 23,
// 46 and 23, a light grey; 0x0010 has blue 16 of 31 and nothing else.
constexpr uint16_t kFace = 0xBDD7;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kNavy = 0x0010;

// A rectangle given by its lower left corner, since y counts upwards from the bottom of the
// screen: y 290 with height 30 ends at the top edge, 320.
struct Place {
    int x, y, width, height;
};

class Bars : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_EQ(install_fonts(), KTX_SUCCESS);
        ASSERT_EQ(install_bitmaps(), KTX_SUCCESS);
        ud_Calls().travelMode = 3;
        // The modes' names as the warning measures them.
        ud_Calls().texts[12] = "Car";
        ud_Calls().texts[13] = "Walk";
        // Default settings leave the help bars off, which the first test relies on; tests that
        // need them switch them on themselves.
        g_SetupDisplay = SetupDisplay{};
        ASSERT_EQ(wm_KeyHelpBarCreate(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win25KeyBarCreate(), KTX_SUCCESS);
        ASSERT_EQ(wm_SetupKeyBarCreate(), KTX_SUCCESS);
        ASSERT_EQ(wm_NoFixMsgCreate(), KTX_SUCCESS);
    }
    void TearDown() override
    {
        // The settings are global and outlive the fixture. A failed ASSERT may also end a test
        // with the warning still open, so both are put back here before the base class tears down.
        g_SetupDisplay = SetupDisplay{};
        wm_StartPanelHide();
        PanelTest::TearDown();
    }
    static void ExpectReference(const Place& p, const std::string& name)
    {
        scr_CompareWithReference(Cut(p.x, p.y, p.width, p.height),
                                 std::string(K5_TEST_SOURCE_DIR) + "/reference/" + name + ".png", name);
    }
    // Drawn inside both corners of the place (framed windows have a black
    // outer edge) and nothing drawn just above and below it.
    static bool DrawnAt(const Place& p)
    {
        // Samples single pixels, so the surroundings must have been black beforehand. For {0, 155,
        // 240, 20} it wants ink at (2, 157) and (237, 172), and black at (0, 175) and (0, 154).
        const bool inside = Fb(p.x + 2, p.y + 2) != kBlack && Fb(p.x + p.width - 3, p.y + p.height - 3) != kBlack;
        // A place that touches the top or bottom edge has no row beyond it to read, so that side
        // counts as clear.
        const bool above = p.y + p.height >= kScreenHeight || Fb(p.x, p.y + p.height) == kBlack;
        const bool below = p.y == 0 || Fb(p.x, p.y - 1) == kBlack;
        return inside && above && below;
    }
    static int Count(const Place& p, uint16_t colour)
    {
        int n = 0;
        for (int y = p.y; y < p.y + p.height; ++y) {
            for (int x = p.x; x < p.x + p.width; ++x) {
                n += Fb(x, y) == colour;
            }
        }
        return n;
    }
    // The columns of the row holding the mode's name (font 2, y 70) that are
    // not white.
    static std::pair<int, int> InkedColumns(int y, int height)
    {
        // Starts from an empty range turned inside out: with no ink in the rows the result is
        // {kScreenWidth, -1}, so the caller's check that left is less than right fails for a
        // missing name.
        int first = kScreenWidth;
        int last = -1;
        for (int x = 0; x < kScreenWidth; ++x) {
            for (int row = y; row < y + height; ++row) {
                if (Fb(x, row) != kWhite) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return {first, last};
    }
    // Means something only if the screen was black before the call under test, so most callers
    // fill it first.
    static bool Untouched() { return Count({0, 0, kScreenWidth, kScreenHeight}, kBlack) == kScreenWidth * kScreenHeight; }
};

// ---- Key help bars ----

struct HelpBar {
    const char* name;
    // Operation 0 opens the bar and 1 closes it; other values are expected to change nothing.
    std::function<uint32_t(int32_t)> showHide;
    std::function<bool()> shown;
    Place place;
};

// Windows 27 and 43 ask the same function whether they are shown because they share one bar, and
// differ only in where they open it.
const HelpBar kHelpBars[] = {
    {"window 27", wm_Win27PanelShowHide, wm_KeyHelpBarIsShown, {0, 155, 240, 20}},
    {"window 43", wm_Win43PanelShowHide, wm_KeyHelpBarIsShown, {0, 190, 240, 20}},
    {"window 25", wm_Win25PanelShowHide, wm_Win25KeyBarIsShown, {0, 45, 240, 35}},
};

TEST_F(Bars, WithTheHelpBarsOffTheWindowsOpenNoBar)
{
    for (const HelpBar& bar : kHelpBars) {
        SCOPED_TRACE(bar.name);
        EXPECT_EQ(bar.showHide(0), kDone);
        EXPECT_FALSE(bar.shown());
        EXPECT_TRUE(Untouched());
        EXPECT_EQ(bar.showHide(1), kDone);
    }
}

TEST_F(Bars, WithTheHelpBarsOnEachOpensOnceAtItsPlace)
{
    g_SetupDisplay.SetHelpBars(1);
    for (const HelpBar& bar : kHelpBars) {
        SCOPED_TRACE(bar.name);
        // Cleared in each round so that the pixels checked next come from this bar and not from
        // the one before.
        FillFb(kBlack);
        ASSERT_EQ(bar.showHide(0), kDone);
        EXPECT_TRUE(bar.shown());
        EXPECT_TRUE(DrawnAt(bar.place));
        // More than half of the area must be the plain face colour: for window 27 that is over
        // 2400 of 4800 pixels.
        EXPECT_GT(Count(bar.place, kFace), bar.place.width * bar.place.height / 2);
        // Wiping the pixels behind a bar that is still open makes a second drawing visible, which
        // its return value would not reveal.
        FillFb(kBlack);
        EXPECT_EQ(bar.showHide(0), kDone) << "opened again";
        EXPECT_TRUE(Untouched()) << "an open bar is not drawn again";
        EXPECT_EQ(bar.showHide(7), kDone);
        EXPECT_TRUE(bar.shown()) << "other operations do nothing";
        EXPECT_EQ(bar.showHide(1), kDone);
        EXPECT_FALSE(bar.shown());
        EXPECT_EQ(bar.showHide(1), kDone) << "closed again";
    }
}

TEST_F(Bars, WindowsTwentySevenAndFortyThreeShareOneBar)
{
    g_SetupDisplay.SetHelpBars(1);
    ASSERT_EQ(wm_Win27PanelShowHide(0), kDone);
    FillFb(kBlack);
    EXPECT_EQ(wm_Win43PanelShowHide(0), kDone);
    EXPECT_TRUE(Untouched()) << "already open under window 27";
    // Window 43 closes the bar that window 27 opened, although the two windows use different
    // heights, 190 and 155.
    ASSERT_EQ(wm_Win43PanelShowHide(1), kDone);
    EXPECT_FALSE(wm_KeyHelpBarIsShown());
    EXPECT_EQ(wm_Win27PanelShowHide(1), kDone) << "closed once for both";
    ASSERT_EQ(wm_Win43PanelShowHide(0), kDone);
    ExpectReference({0, 190, 240, 20}, "key_help_bar_a");
    EXPECT_EQ(wm_Win43PanelShowHide(1), kDone);
    EXPECT_FALSE(wm_KeyHelpBarIsShown());
    ASSERT_EQ(wm_Win25PanelShowHide(0), kDone);
    ExpectReference({0, 45, 240, 35}, "key_help_bar_b");
    EXPECT_EQ(wm_Win25PanelShowHide(1), kDone);
}

TEST_F(Bars, TheSetupKeyBarOpensBelowThePageWhateverTheHelpBars)
{
    // The second number is the bottom of the page, and the bar, 35 high, goes directly under it:
    // 210 gives y 175, 135 gives 100, and 35 gives 0, the lowest that fits.
    const struct {
        uint8_t helpBars;
        int32_t x, pageY;
    } cases[] = {{0, 0, 210}, {1, 0, 135}, {0, 0, 35}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pageY);
        g_SetupDisplay.SetHelpBars(c.helpBars);
        FillFb(kBlack);
        ASSERT_EQ(wm_SetupPanelShowHide(0, c.x, c.pageY), kDone);
        EXPECT_TRUE(wm_SetupKeyBarIsShown());
        EXPECT_TRUE(DrawnAt({c.x, c.pageY - 35, 240, 35}));
        EXPECT_EQ(wm_SetupPanelShowHide(0, c.x, c.pageY), kDone);
        EXPECT_EQ(wm_SetupPanelShowHide(1, c.x, c.pageY), kDone);
        EXPECT_FALSE(wm_SetupKeyBarIsShown());
    }
    // The pages that name the bar's own place.
    FillFb(kBlack);
    // This call takes the bar's own y, not the page's, so 100 here is the same place as page y 135
    // above.
    ASSERT_EQ(wm_SetupKeyBarShowHide(0, 0, 100), kDone);
    EXPECT_TRUE(DrawnAt({0, 100, 240, 35}));
    ExpectReference({0, 100, 240, 35}, "setup_key_bar");
    ASSERT_EQ(wm_SetupKeyBarShowHide(1, 0, 100), kDone);
    EXPECT_FALSE(wm_SetupKeyBarIsShown());
}

// ---- The start-up warning ----

TEST_F(Bars, TheWarningByTravelMode)
{
    // "Car" takes 3 * 9 = 27 of the 240 columns, leaving 106 to its left, so it covers 106 to 132;
    // "Walk" takes 36 and covers 102 to 137. A left bound of -1 means the name is not looked for.
    const struct {
        int32_t mode;
        bool shown;
        int nameLeft, nameRight;  // the name's label: 9 pixels a character, centred
        const char* reference;
    } cases[] = {
        {3, true, 106, 132, "start_warning_car"},
        {4, true, 102, 137, nullptr},
        {5, true, -1, -1, "start_warning_outdoor"},
        {6, true, -1, -1, nullptr},
        {7, true, -1, -1, nullptr},
        {2, false, -1, -1, nullptr},
        {8, false, -1, -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ud_Calls().travelMode = c.mode;
        FillFb(kBlack);
        ASSERT_EQ(wm_StartPanelCreate(), kDone);
        ASSERT_EQ(wm_StartPanelShow(), kDone);
        EXPECT_EQ(wm_StartPanelIsShown(), c.shown);
        // Showing succeeds even for a mode that has no warning, so only the shown state and the
        // black screen tell the cases apart.
        if (!c.shown) {
            EXPECT_TRUE(Untouched()) << "no warning for the mode";
            EXPECT_EQ(wm_StartPanelHide(), kDone);
            continue;
        }
        // Two opposite corners in white show that the warning covers the whole screen.
        EXPECT_EQ(Fb(0, 0), kWhite);
        EXPECT_EQ(Fb(239, 319), kWhite);
        const auto [left, right] = InkedColumns(70, 17);
        if (c.nameLeft >= 0) {
            EXPECT_GE(left, c.nameLeft);
            EXPECT_LE(right, c.nameRight);
            EXPECT_LT(left, right) << "the name is printed";
        } else {
            EXPECT_GT(Count({0, 40, 240, 60}, kNavy), 100) << "the outdoor notice runs further down";
        }
        if (c.reference != nullptr) {
            ExpectReference({0, 0, 240, 320}, c.reference);
        }
        FillFb(kBlack);
        EXPECT_EQ(wm_StartPanelShow(), kDone);
        EXPECT_TRUE(Untouched()) << "shown once";
        EXPECT_EQ(wm_StartPanelHide(), kDone);
        EXPECT_FALSE(wm_StartPanelIsShown());
        EXPECT_EQ(wm_StartPanelHide(), kDone);
    }
}

// ---- The GPS status bar ----

TEST_F(Bars, TheStatusBarChangesItsTextInPlace)
{
    const Place bottom{0, 0, 240, 25};
    ASSERT_EQ(wm_NoFixMsgUpdate(83, 0, 0), kDone);
    EXPECT_TRUE(wm_NoFixMsgIsShown()) << "opened by its first text";
    EXPECT_TRUE(DrawnAt(bottom));
    // Kept to compare twice: the next text must differ from it, and the same text at another
    // height must match it pixel for pixel.
    const Rgb565Image noInput = Cut(0, 0, 240, 25);
    ExpectReference(bottom, "gps_status_no_input");
    ASSERT_EQ(wm_NoFixMsgUpdate(174, 0, 0), kDone);
    EXPECT_TRUE(wm_NoFixMsgIsShown());
    EXPECT_NE(Cut(0, 0, 240, 25).pixels, noInput.pixels) << "the new text drawn";
    ExpectReference(bottom, "gps_status_no_fix");
    ASSERT_EQ(wm_NoFixMsgShowHide(1), kDone);
    EXPECT_FALSE(wm_NoFixMsgIsShown());
    EXPECT_EQ(wm_NoFixMsgShowHide(1), kDone);
    FillFb(kBlack);
    // Showing takes no position, so the bar has to come back where the last update placed it, at
    // 0, 0.
    ASSERT_EQ(wm_NoFixMsgShowHide(0), kDone);
    EXPECT_TRUE(DrawnAt(bottom)) << "at the stored place";
    EXPECT_EQ(wm_NoFixMsgShowHide(0), kDone);
    ASSERT_EQ(wm_NoFixMsgShowHide(1), kDone);
    FillFb(kBlack);
    ASSERT_EQ(wm_NoFixMsgUpdate(83, 0, 40), kDone);
    EXPECT_TRUE(DrawnAt({0, 40, 240, 25})) << "a closed bar opens at the new place";
    EXPECT_EQ(Cut(0, 40, 240, 25).pixels, noInput.pixels);
    ASSERT_EQ(wm_NoFixMsgShowHide(1), kDone);
}

// The EXIT key bar: the exit key's image and "= EXIT", looked at.
TEST_F(Bars, TheExitKeyBar)
{
    ASSERT_EQ(wm_ExitKeyBarCreate(), kDone);
    // This bar is opened through the toolkit itself, so the caller chooses the place and passes
    // the same one again when closing.
    ASSERT_EQ(WN_WinOpen(wm_ExitKeyBarFrame(), 30, 110, &scrfull), kDone);
    EXPECT_TRUE(DrawnAt({30, 110, 180, 20}));
    ExpectReference({30, 110, 180, 20}, "exit_key_bar");
    ASSERT_EQ(WN_WinClose(wm_ExitKeyBarFrame(), 30, 110, &scrfull), kDone);
}

// The mode title bar at the top of the screen; showing always succeeds,
// hiding a hidden bar too.
TEST_F(Bars, TheModeTitleBarAtTheTop)
{
    CWin* bar = wm_ModeTitleBar();
    ASSERT_EQ(wm_ModeTitleBarCreate(bar), kDone);
    EXPECT_EQ(wm_ModeTitleBarShow(bar), kDone);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(wm_ModeTitleBarShow(bar), kDone);
    ExpectReference({0, 290, 240, 30}, "mode_title_bar");
    EXPECT_EQ(wm_ModeTitleBarHide(bar), kDone);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_EQ(wm_ModeTitleBarHide(bar), kDone);
}

// The window set-up's and the start-up configuration's calls drive the two
// bars: the EXIT key bar made, the title bar made, shown and hidden.
TEST_F(Bars, TheSetUpNamesOfTheBars)
{
    ASSERT_EQ(wm_Win34Create(), kDone);
    ASSERT_EQ(WN_WinOpen(wm_ExitKeyBarFrame(), 30, 110, &scrfull), kDone);
    EXPECT_TRUE(DrawnAt({30, 110, 180, 20}));
    ASSERT_EQ(WN_WinClose(wm_ExitKeyBarFrame(), 30, 110, &scrfull), kDone);

    ASSERT_EQ(wm_Win34CreatePanel(), kDone);
    EXPECT_EQ(wm_Win34Show(), kDone);
    EXPECT_TRUE(wm_ModeTitleBar()->IsShown());
    // The bar reaches the top edge, so besides the bar itself only the pixel at (0, 289) is
    // checked.
    EXPECT_TRUE(DrawnAt({0, 290, 240, 30}));
    EXPECT_EQ(wm_Win34Hide(), kDone);
    EXPECT_FALSE(wm_ModeTitleBar()->IsShown());
}

} // namespace
