// Window 46, the route options of the travel modes other than car: instance
// 0 for walking ("Roads": all or no toll roads), instance 1 for hiking, ski
// and cycling (the trail level). Row 0, "Path", always reads "Shortest".
#include "road/core/CNewRVXController.h"
#include "road/core/app/gui_thread.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/NavigationPages.h"
#include "road/gui/setup/SetupMenu.h"
#include "road/gui/setup/SetupPageParts.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "road/userdata/SetupValues.h"
#include "ui/win_choicelist.h"
#include "ui/win_drawarea.h"
#include "ui/win_label.h"
#include "ui/win_simple.h"
#include "ui/win_textlist.h"

namespace {

using namespace setuppage;

constexpr int32_t kInstances = 2;
constexpr int32_t kWalking = 0;
constexpr int32_t kOutdoor = 1;
constexpr int16_t kPageX = 0;
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 60;
constexpr int32_t kRows = 2;
// Sent to the controller after key 28 has confirmed the change and the new values have been
// applied.
constexpr int32_t kRecalculate = 518;

// Language texts.
constexpr int32_t kPathText = 8;
constexpr int32_t kShortestText = 7;
constexpr int32_t kRoadsText = 9;
constexpr int32_t kAllText = 10;
constexpr int32_t kNoTollText = 11;
constexpr int32_t kTrailText = 240;
constexpr int32_t kSkiTrailText = 241;
constexpr int32_t kLevelTexts[3] = {242, 243, 244};
// The code-table string ">" beside the levels.
constexpr int32_t kArrowCode = 65;

// The roads choice of the walking page: text list 1 or 2.
constexpr int32_t kRoadsAll = 1;
constexpr int32_t kRoadsNoToll = 2;
constexpr int32_t kLevels = 3;

WnInit window()
{
    WnInit wn = panel_FramedWindow(kWidth, kHeight, kPanelColours);
    wn.borderType = 2;
    return wn;
}
const WnInit kWindow = window();
const DrawAreaInit kArea{{8, 8, 224, 44, 0x01000001u, kBackground, kNavy}, kBackground, kBackground, kBackground,
                         kBackground, kBackground, kNavy};
const RectangleInit kFrame = panel_Outline(6, 6, 228, 48, kNavy, kBackground);

constexpr LabelInit label(int32_t x, int32_t y, int32_t width, int32_t height, int32_t code)
{
    return LabelInit{{x, y, width, height, WIN_LABEL_DEFAULT_ATTRIB, kBackground, kNavy}, {kFont, 1, 1, {0, 0}, 0},
                     code};
}
// Positions count up from the bottom of the window, so this word at y 30 stands beside row 0, and
// the choice at y 10 beside row 1 below it.
const LabelInit kWalkingShortest = label(132, 30, 95, 20, kShortestText);
const LabelInit kOutdoorShortest = label(132, 30, 90, 19, kShortestText);
const LabelInit kArrow{{222, 12, 10, 19, 0x01000001u, kBackground, kNavy}, {kFont, 1, 1, {0, 0}, 0}, kArrowCode};

// A one-row list 19 pixels high.
constexpr TextListInit choiceRow(int32_t text)
{
    TextListInit list = TextList(132, 10, 95, 1, &text);
    list.head.height = 19;
    list.stringHeight = 19;
    return list;
}
// Both lists cover the same rectangle, since only one of the two words is meant to be seen at a
// time.
const TextListInit kRoadsLists[2] = {choiceRow(kAllText), choiceRow(kNoTollText)};

// The levels, one shown at a time.
constexpr ChoiceListInit levels()
{
    // The layout bits are cleared from the default attributes before the single layout is put in,
    // so that no default layout bit is left mixed with it.
    ChoiceListInit list{{132, 10, 90, 19, (WIN_CL_DEFAULT_ATTRIB & ~WIN_CL_LAYOUT_MASK) | WIN_CL_SINGLE, kBackground,
                         kNavy},
                        {kFont, 1, 1, {0, 0}, 0},
                        0,
                        kLevels,
                        90,
                        19,
                        0,
                        {kLevelTexts[0], kLevelTexts[1], kLevelTexts[2]},
                        {kNavy, kNavy, kYellow},
                        {}};
    return list;
}
const ChoiceListInit kLevels3 = levels();

// Everything one instance needs for its window. The descriptor in `info` points at the pixels,
// widgets and controls beside it, so a page has to stay at its address once described; that is why
// the pages are static. The pixel buffer holds two pixels a word: 240 * 60 / 2 = 7200 words.
struct RoutePage {
    TextListInit lists[3];
    uint32_t pixels[kWidth * kHeight / 2];
    Widget listWidgets[3];
    TextListControl listControls[3];
    Widget areaWidget;
    DrawAreaControl areaControl;
    Widget frameWidget;
    RectangleControl frameControl;
    Widget shortestWidget;
    LabelControl shortestControl;
    Widget arrowWidget;
    LabelControl arrowControl;
    Widget levelWidget;
    ChoiceListControl levelControl;
    WinInitInfo info;
    WD frame;
    CWin win;
    int16_t y = 230;
    // The marked row, 0 or 1; only row 1 has a choice that can be changed.
    int32_t row = 0;
    // Doubles as the number of the text list that shows the choice, so it can be handed straight
    // to WN_TXSelect.
    int32_t roads = kRoadsAll;
    // Holds the level as read from the setup values, so it may lie outside 0 to 2 until a key
    // changes it.
    int32_t trail = 0;
};
RoutePage pages[kInstances];

// Callers have to test for null, which stands for an instance number outside 0 and 1.
RoutePage* instanceOf(int instance) { return instance >= 0 && instance < kInstances ? &pages[instance] : nullptr; }

// The instance of the current travel mode, or null in car mode.
RoutePage* current()
{
    const int32_t mode = wm_GetSetupMode();
    if (mode == TRAVEL_MODE_WALKING) {
        return &pages[kWalking];
    }
    // The range test counts on the ski mode lying between hiking and cycling. A change to the
    // order of the modes would have to be carried over here.
    return mode >= TRAVEL_MODE_HIKING && mode <= TRAVEL_MODE_CYCLING ? &pages[kOutdoor] : nullptr;
}

bool helpBars() { return g_SetupDisplay.HelpBars() == 1; }

// Mode 0 brings the key bar up and 1 takes it away, as the open and close functions use it. It is
// placed by its own height below the page, so it follows the y given at init.
KtxStatus legend(const RoutePage& page, int32_t mode)
{
    return wm_SetupKeyBarShowHide(mode, kPageX, static_cast<int16_t>(page.y - kLegendHeight));
}

// The page's description; instance 1 names row 1 after `mode`.
void describe(int instance, int32_t mode)
{
    RoutePage& page = pages[instance];
    const int32_t rowNames[kRows] = {kPathText, instance == kWalking ? kRoadsText
                                                : mode == TRAVEL_MODE_SKI ? kSkiTrailText
                                                                           : kTrailText};
    // Filled at run time because the name of row 1 depends on the mode; the constant descriptors
    // cover the rest.
    page.lists[0] = TextList(9, 10, 120, kRows, rowNames);
    // Emptied first, because the page may be described many times and widgets placed earlier must
    // not remain in the descriptor.
    page.info = WinInitInfo{};
    page.info.pixelArea = page.pixels;
    page.info.windowInit = &kWindow;
    panel_Place(&page.info, WK_DRAW_AREA, 1, &kArea, &page.areaWidget, &page.areaControl);
    panel_Place(&page.info, WK_RECTANGLE, 1, &kFrame, &page.frameWidget, &page.frameControl);
    if (instance == kWalking) {
        page.lists[1] = kRoadsLists[0];
        page.lists[2] = kRoadsLists[1];
        panel_Place(&page.info, WK_LANG_LABEL, 1, &kWalkingShortest, &page.shortestWidget, &page.shortestControl);
        // The order in `lists` fixes the list numbers used later: 0 for the row names, 1 for all
        // roads and 2 for no toll roads, equal to kRoadsAll and kRoadsNoToll.
        panel_Place(&page.info, WK_TEXT_LIST, 3, page.lists, page.listWidgets, page.listControls);
    } else {
        panel_Place(&page.info, WK_LANG_LABEL, 1, &kOutdoorShortest, &page.shortestWidget, &page.shortestControl);
        panel_Place(&page.info, WK_TEXT_LABEL, 1, &kArrow, &page.arrowWidget, &page.arrowControl);
        panel_Place(&page.info, WK_TEXT_LIST, 1, page.lists, page.listWidgets, page.listControls);
        panel_Place(&page.info, WK_CHOICE_LIST, 1, &kLevels3, &page.levelWidget, &page.levelControl);
    }
    page.win.Init(&page.frame, &page.info, kPageX, page.y, &scrfull);
}

// The trail level word of an outdoor mode.
int32_t trailLevelOf(int32_t mode)
{
    // Any mode that is neither hiking nor ski gets the cycling level, so the caller has to rule
    // out car and walking first.
    return mode == TRAVEL_MODE_HIKING ? g_SetupValues.HikingRouteLevel()
           : mode == TRAVEL_MODE_SKI  ? g_SetupValues.SkiRouteLevel()
                                      : g_SetupValues.CyclingRouteLevel();
}

} // namespace

uint32_t wm_Win46Init(int instance, int32_t y)
{
    RoutePage* page = instanceOf(instance);
    if (page == nullptr) {
        return WIN_ERR_RANGE;
    }
    // Has to be set before describe(), which passes page.y on to the window.
    page->y = static_cast<int16_t>(y);
    describe(instance, instance == kWalking ? TRAVEL_MODE_WALKING : TRAVEL_MODE_HIKING);
    page->row = 0;
    return KTX_SUCCESS;
}

uint32_t wm_Win46Create(int instance)
{
    RoutePage* page = instanceOf(instance);
    return page != nullptr ? page->win.Create() : WIN_ERR_RANGE;
}

CWin* wm_Win46Get(int instance)
{
    RoutePage* page = instanceOf(instance);
    return page != nullptr ? &page->win : nullptr;
}

int32_t wm_Win46Row(int instance)
{
    RoutePage* page = instanceOf(instance);
    return page != nullptr ? page->row : 0;
}

// Loads the stored values into the page of the current travel mode and draws them, without showing
// the window. The page comes from the mode, not from an argument; in car mode nothing is done and
// success is returned.
uint32_t wm_Win46Prepare()
{
    const int32_t mode = wm_GetSetupMode();
    RoutePage* page = current();
    if (page == nullptr) {
        return KTX_SUCCESS;
    }
    PanelSteps steps;
    if (mode == TRAVEL_MODE_WALKING) {
        // Both choices are turned off first, as either may still be on from the last time the page
        // was open.
        steps.step([page] { return WN_TXSelect(&page->frame, 1, 0, &scrfull); });
        steps.step([page] { return WN_TXSelect(&page->frame, 2, 0, &scrfull); });
        steps.step([page] { return MarkRow(&page->frame, 0, 0, 1); });
        // Only a stored 1 means no toll roads; any other value shows as all roads.
        page->roads = g_SetupValues.WalkRouteLevel() == 1 ? kRoadsNoToll : kRoadsAll;
        steps.step([page] { return WN_TXSelect(&page->frame, page->roads, 1, &scrfull); });
        return steps.result;
    }
    // One window for three modes: described again so that row 1 is named
    // after the mode.
    describe(kOutdoor, mode);
    steps.step([page] { return page->win.Create(); });
    page->trail = trailLevelOf(mode);
    // A level outside the three shows as "Easy" and is kept until changed.
    steps.step([page] {
        return WN_CLSetElem(&page->frame, 0, page->trail >= 0 && page->trail < kLevels ? page->trail : 0, &scrfull);
    });
    return steps.result;
}

// The instance has to fit the current travel mode: the values are loaded into the page of the
// mode, while the window shown is that of the instance.
uint32_t wm_Win46Open(int32_t instance)
{
    RoutePage* page = instanceOf(instance);
    if (page == nullptr) {
        return WIN_ERR_RANGE;
    }
    page->frame.owner = 0;
    // Loaded before the window is shown, so that it comes up with the stored values. After a fatal
    // failure the current window is left as it was.
    const KtxStatus prepared = wm_Win46Prepare();
    if (ktx_IsFatal(prepared)) {
        return prepared;
    }
    const KtxStatus shown = page->win.Show();
    if (ktx_IsFatal(shown)) {
        return shown;
    }
    wm_SetCurrentWindow(WINID_ROUTE_OPTIONS);
    return helpBars() ? legend(*page, 0) : KTX_SUCCESS;
}

// Leaves the current window and the page's values alone; nothing is stored here.
uint32_t wm_Win46Close(int32_t instance)
{
    RoutePage* page = instanceOf(instance);
    if (page == nullptr) {
        return WIN_ERR_RANGE;
    }
    PanelSteps steps;
    steps.step([page] { return page->win.IsShown() ? page->win.Hide() : KTX_SUCCESS; });
    if (helpBars()) {
        steps.step([page] { return legend(*page, 1); });
    }
    return steps.result;
}

// Key 80 goes to the next row and any other key to the previous one, both wrapping. With two rows
// each key simply swaps them: from row 0 either one leads to row 1.
uint32_t wm_Win46MoveRow(int32_t key)
{
    RoutePage* page = current();
    if (page == nullptr) {
        return KTX_SUCCESS;
    }
    if (key == 80) {
        page->row = (page->row + 1) % kRows;
    } else {
        page->row = page->row > 0 ? (page->row - 1) % kRows : 1;
    }
    PanelSteps steps;
    // The whole name list is unmarked first, so that the row left behind does not stay
    // highlighted.
    steps.step([page] { return WN_TXSelect(&page->frame, 0, 0, &scrfull); });
    steps.step([page] { return MarkRow(&page->frame, 0, page->row, 1); });
    return steps.result;
}

// Changes the choice on the page only; the setup values follow in wm_Win46StoreValues. Row 0 has
// nothing to choose, so keys are ignored there.
uint32_t wm_Win46ChangeChoice(int32_t key)
{
    RoutePage* page = current();
    if (page == nullptr || page->row != 1) {
        return KTX_SUCCESS;
    }
    PanelSteps steps;
    if (wm_GetSetupMode() == TRAVEL_MODE_WALKING) {
        // The step reads page->roads when it runs, so the old list has to be turned off before the
        // field changes.
        steps.step([page] { return WN_TXSelect(&page->frame, page->roads, 0, &scrfull); });
        page->roads = page->roads == kRoadsAll ? kRoadsNoToll : kRoadsAll;
        steps.step([page] { return WN_TXSelect(&page->frame, page->roads, 1, &scrfull); });
        return steps.result;
    }
    // A level outside the range counts as 0, just as it is shown. Adding kLevels keeps the step
    // back from going negative: from 0, key 75 gives (0 + 3 - 1) % 3 = 2, and from 2 the other
    // direction gives 0.
    const int32_t level = page->trail >= 0 && page->trail < kLevels ? page->trail : 0;
    page->trail = key == 75 ? (level + kLevels - 1) % kLevels : (level + 1) % kLevels;
    steps.step([page] { return WN_CLSetElem(&page->frame, 0, page->trail, &scrfull); });
    return steps.result;
}

void wm_Win46StoreValues()
{
    const int32_t mode = wm_GetSetupMode();
    // Every route option is set to 1 whatever the mode, before the choice of the mode is written.
    for (int option = 1; option <= SetupValues::ROUTE_OPTIONS; ++option) {
        g_SetupValues.SetOption(option, 1);
    }
    if (mode == TRAVEL_MODE_WALKING) {
        g_SetupValues.SetWalkRouteLevel(pages[kWalking].roads != kRoadsAll ? 1 : 0);
        return;
    }
    const int32_t level = pages[kOutdoor].trail;
    // An unknown level that was never changed is not written back, so the setup values keep it.
    if (level < 0 || level >= kLevels) {
        return;
    }
    if (mode == TRAVEL_MODE_HIKING) {
        g_SetupValues.SetHikingRouteLevel(level);
    } else if (mode == TRAVEL_MODE_CYCLING) {
        g_SetupValues.SetCyclingRouteLevel(level);
    } else if (mode == TRAVEL_MODE_SKI) {
        g_SetupValues.SetSkiRouteLevel(level);
    }
}

// Leaves the page for the setup menu and takes over its choices. The result is 1 when the question
// was put or the values were applied, otherwise 0; it is not a status to test for failure.
uint32_t wm_Win46Commit()
{
    RoutePage* page = current();
    if (page == nullptr) {
        return KTX_SUCCESS;
    }
    page->row = 0;
    const KtxStatus hidden = page->win.IsShown() ? page->win.Hide() : KTX_SUCCESS;
    if (!ktx_IsFatal(hidden) && helpBars()) {
        legend(*page, 1);
    }
    wm_Win3Open();
    wm_SetCurrentWindow(WINID_SETUP_MENU);
    // Has to come before the comparison below, which sets these values against the setup record.
    wm_Win46StoreValues();
    // The question is put only while the navigator state is not 0 and something really changed.
    // Otherwise the values are applied at once.
    if (GetController()->GetNavigatorState() != 0 &&
        GetUserDataManager()->GetSetupInfo()->IsDifferent(g_SetupValues) != 0) {
        const MSGBOXREQUEST question{2, {175, 72, 0, 0, 0}, 170};
        wm_ConfirmSetCallback(wm_RoadNetworkConfirm);
        wm_ConfirmShowRequest(&question);
        return 1;
    }
    return wm_ApplyRoadNetwork() ? 1 : 0;
}

// Receives the key pressed in the question put by wm_Win46Commit. The question is closed first,
// whatever the key.
uint32_t wm_RoadNetworkConfirm(int32_t key)
{
    const uint32_t closed = wm_ConfirmClose();
    switch (key) {
    case 28:
        wm_ApplyRoadNetwork();
        // The values are applied even if closing failed, but the controller is told only when it
        // did not.
        return ktx_IsFatal(closed) ? closed : dispatch_key_to_controller(kRecalculate);
    case 47:
    case 71:
    case 83:
        // Not recalculated: the values in force stay those of the record.
        wm_Win4Revert();
        wm_SetCurrentWindow(WINID_SETUP_MENU);
        return closed;
    default:
        return closed;
    }
}

// The row and choice functions find their page by the travel mode, so the instance passed here has
// to be the one of that mode.
uint32_t wm_Win46ProcessKey(int instance, int32_t key)
{
    RoutePage* page = instanceOf(instance);
    if (page == nullptr) {
        return KTX_SUCCESS;
    }
    // Refreshing is off while the key is handled and is turned on again below, so several drawing
    // steps appear as one change.
    page->win.Refresh(0);
    uint32_t result = KTX_SUCCESS;
    switch (key) {
    case 28:
    case 47:
        // The commit answers whether it asked or saved, not a failure.
        wm_Win46Commit();
        break;
    case 72:
    case 80:
        result = wm_Win46MoveRow(key);
        break;
    case 75:
    case 77:
        result = wm_Win46ChangeChoice(key);
        break;
    default:
        break;
    }
    const KtxStatus refreshed = page->win.Refresh(1);
    // A fatal failure of the key itself outranks the status of the refresh.
    return ktx_IsFatal(result) ? result : refreshed;
}
