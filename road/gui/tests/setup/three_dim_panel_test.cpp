// Window 49 on the real toolkit with a recording 3D view: created over the
// view's window with the view's start-up, shown it starts the view from the
// cursor with the options page's word, the display mode and whether the
// position is followed; hidden it gives the map screen back unless the
// daily log is current; keys go to the view first and only PAGE and GOTO
// that it does not take stop it.
#include "road/gui/CWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/InstrumentWindows.h"
#include "road/gui/ThreeDimPanel.h"
#include "road/gui/setup/MapLayers.h"
#include "road/gui/tests/gui_calls.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/SetupDisplay.h"
#include "road/userdata/SetupValues.h"
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/i3d_window.h"
#include "terrain/view3d/road3d.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct ViewCalls {
    std::vector<std::string> calls;
    uint32_t keyAnswer = ROAD3D_KEY_NOT_TAKEN;
    uint8_t fixQuality = 0;
    int32_t cursorX = 0;
    int32_t cursorY = 0;
};
ViewCalls view;

uint32_t record(const std::string& call)
{
    view.calls.push_back(call);
    return ROAD3D_DONE;
}

// The 3D view's window: a plain full screen.
const WnInit kScreen = [] {
    WnInit wn{};
    wn.width = 240;
    wn.height = 320;
    wn.plain[0] = 257;
    wn.usePattern = 1;
    wn.background = 0x07E0;
    wn.second = 0x07E0;
    return wn;
}();
uint32_t screenPixels[240 * 320 / 2];
WinInitInfo screenInfo;

} // namespace

// ---- The 3D view and its window, recorded ----
WD Win3D;
int32_t Create3DWindows()
{
    record("Create3DWindows");
    screenInfo = WinInitInfo{};
    screenInfo.pixelArea = screenPixels;
    screenInfo.windowInit = &kScreen;
    return 0;
}
const WinInitInfo* Win3DDescription() { return &screenInfo; }
int32_t I3D_StartUp(const char* card)
{
    record(std::string("I3D_StartUp ") + card);
    return 0;
}
uint32_t road3d_Start(int32_t night, int32_t unused, int32_t photo, int32_t names, int32_t poi, int32_t x, int32_t y,
                      int32_t navigating)
{
    std::string call = "road3d_Start";
    for (int32_t value : {night, unused, photo, names, poi, x, y, navigating}) {
        call += " " + std::to_string(value);
    }
    return record(call);
}
uint32_t road3d_ProcessKey(int32_t key)
{
    record("road3d_ProcessKey " + std::to_string(key));
    return view.keyAnswer;
}
uint32_t road3d_Stop() { return record("road3d_Stop"); }

// ---- What the panel asks of the controller ----
uint8_t CNewRVXController::GetGpsFixQuality() { return view.fixQuality; }
void CNewRVXController::getCurrentCursorPosition(int32_t* x, int32_t* y)
{
    *x = view.cursorX;
    *y = view.cursorY;
}
uint32_t CNewRVXController::PagePressedHandler()
{
    record("PagePressedHandler");
    return 0x80000010u;
}
uint32_t CNewRVXController::ResetActiveView()
{
    record("ResetActiveView");
    return 0x80000020u;
}

namespace {

class ThreeDimPanel : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        view = ViewCalls{};
        g_SetupDisplay = SetupDisplay{};
        *wm_Win44Options() = ThreeDimOptions();
        ASSERT_EQ(wm_Win49Create(), KTX_SUCCESS);
    }
    void TearDown() override
    {
        wm_ThreeDimPanelHide();
        *wm_Win49Get() = CWin{};
        *wm_Win44Options() = ThreeDimOptions();
        g_SetupDisplay = SetupDisplay{};
        PanelTest::TearDown();
    }
};

TEST_F(ThreeDimPanel, CreatedOverTheViewsWindowWithTheViewsStartUp)
{
    EXPECT_EQ(view.calls, (std::vector<std::string>{"Create3DWindows", "I3D_StartUp /mnt/SD/"}));
    EXPECT_FALSE(wm_Win49Get()->IsShown());
    EXPECT_EQ(wm_ThreeDimPanelIsActive(), 0);
}

TEST_F(ThreeDimPanel, ShowStartsTheViewWithTheOptionsAndTheCursor)
{
    struct Case {
        const char* name;
        uint8_t night;
        ThreeDimOptions options;
        uint8_t fixQuality;  // the sentence's digit
        enumAPPMODE appMode;
        const char* start;
    } cases[] = {
        {"day, all on, navigating", 0, {1, 1, 1}, '2', APPMODE_NAVIGATION, "road3d_Start 0 75 1 1 1 1200 3400 1"},
        {"night, photo off", 1, {0, 1, 1}, '3', APPMODE_SIMULATION, "road3d_Start 1 75 0 1 1 1200 3400 1"},
        {"names and POI off", 0, {1, 0, 0}, '2', APPMODE_NAVIGATION, "road3d_Start 0 75 1 0 0 1200 3400 1"},
        {"no fix", 0, {1, 1, 1}, '1', APPMODE_NAVIGATION, "road3d_Start 0 75 1 1 1 1200 3400 0"},
        {"no fix yet", 0, {1, 1, 1}, '0', APPMODE_NAVIGATION, "road3d_Start 0 75 1 1 1 1200 3400 0"},
        {"planning", 0, {1, 1, 1}, '2', APPMODE_PLANNING, "road3d_Start 0 75 1 1 1 1200 3400 0"},
    };
    g_SetupValues.SetViewValue(75);  // handed on, not read by the view
    for (const Case& c : cases) {
        view.calls.clear();
        view.cursorX = 1200;
        view.cursorY = 3400;
        view.fixQuality = c.fixQuality;
        Gui().appMode = c.appMode;
        g_SetupDisplay.SetNight(c.night);
        *wm_Win44Options() = c.options;
        ASSERT_EQ(wm_ThreeDimPanelShow(), KTX_SUCCESS) << c.name;
        EXPECT_EQ(view.calls, std::vector<std::string>{c.start}) << c.name;
        EXPECT_TRUE(wm_Win49Get()->IsShown()) << c.name;
        EXPECT_EQ(wm_ThreeDimPanelIsActive(), 1) << c.name;
        EXPECT_EQ(Fb(120, 160), 0x07E0) << c.name << ": the view's window on the screen";
        wm_SetCurrentWindow(WINID_3D_VIEW);
        ASSERT_EQ(wm_ThreeDimPanelHide(), KTX_SUCCESS) << c.name;
        EXPECT_FALSE(wm_Win49Get()->IsShown()) << c.name;
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN) << c.name;
    }
    EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "road3d_Stop"), 0) << "hiding does not stop the view";
}

TEST_F(ThreeDimPanel, HidingLeavesTheDailyLogCurrentAndActsOnlyOnce)
{
    ASSERT_EQ(wm_ThreeDimPanelShow(), KTX_SUCCESS);
    wm_SetCurrentWindow(WINID_AUTO_LOG);
    ASSERT_EQ(wm_ThreeDimPanelHide(), KTX_SUCCESS);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_AUTO_LOG);
    EXPECT_EQ(wm_ThreeDimPanelIsActive(), 0);
    // Not active: a second hide leaves the current window alone.
    wm_SetCurrentWindow(WINID_SETUP_MENU);
    ASSERT_EQ(wm_ThreeDimPanelHide(), KTX_SUCCESS);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_SETUP_MENU);
}

TEST_F(ThreeDimPanel, KeysGoToTheViewFirstAndOnlyPageAndGotoLeaveIt)
{
    struct Case {
        int32_t key;
        uint32_t viewAnswer;
        uint32_t result;
        std::vector<std::string> after;  // what follows the view's key handling
    } cases[] = {
        {47, ROAD3D_DONE, ROAD3D_DONE, {}},  // the view takes PAGE: nothing stops
        {47, ROAD3D_KEY_NOT_TAKEN, 0x80000010u, {"road3d_Stop", "PagePressedHandler"}},
        {71, ROAD3D_KEY_NOT_TAKEN, 0x80000020u, {"road3d_Stop", "ResetActiveView"}},
        {72, 0x00000005u, 0x00000005u, {}},  // the view's failure passed on
        {45, ROAD3D_KEY_NOT_TAKEN, ROAD3D_KEY_NOT_TAKEN, {}},
        {28, ROAD3D_KEY_NOT_TAKEN, ROAD3D_KEY_NOT_TAKEN, {}},
    };
    ASSERT_EQ(wm_ThreeDimPanelShow(), KTX_SUCCESS);
    for (const Case& c : cases) {
        view.calls.clear();
        view.keyAnswer = c.viewAnswer;
        EXPECT_EQ(wm_Win49ProcessKey(c.key), c.result) << c.key;
        std::vector<std::string> expected{"road3d_ProcessKey " + std::to_string(c.key)};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(view.calls, expected) << c.key;
    }
}

} // namespace
