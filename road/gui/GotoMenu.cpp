// The goto menu's tab strip and the windows of its tabs.
#include "road/gui/GotoMenu.h"

#include "road/core/CNewRVXController.h"
#include "road/core/devices.h"
#include "road/core/lang_string.h"
#include "road/gui/CWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/PagedListWin.h"
#include "road/gui/PoiCategoriesWin.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/SetupMenu.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/CUserDataManager.h"
#include "ui/win_drawarea.h"

#include <vector>

namespace {

// Runs a strip of tabs in which moving left or right swaps the window shown with it and DOWN hands
// the keys to that window. The current tab is shared state: drawing boxes it, selecting opens its
// window and unselecting closes it. A navy box means the strip has the focus, a grey one that the
// tab's window has it. The frames must be created before the strip is opened, and closing restores
// the normal key repeat and the map as current window.
constexpr int16_t kLeft = 0;
constexpr int16_t kBottom = 290;
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 30;
constexpr int32_t kArea = 0;
constexpr int32_t kTabs = 4;
constexpr int32_t kMarkerTab = 0;
constexpr int32_t kAddressTab = 1;
constexpr int32_t kNearTab = 2;
constexpr int32_t kSetupTab = 3;
constexpr int32_t kBoxHeight = 20;
constexpr int32_t kLabelY = 3;
constexpr int32_t kDrawingSlot = 10;
constexpr uint16_t kFace = 0xBDD7;
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kYellow = 0xFFE0;
constexpr uint16_t kGrey = 0x8410;
constexpr uint16_t kWhite = 0xFFFF;

// The label's language code, its left edge and the width of the box drawn behind it when the tab
// is marked.
struct Tab {
    int32_t text;
    int32_t x;
    int32_t width;
};
// A box starts four pixels left of its label, so the first covers 0 to 63 and the last 176 to 233,
// which just fits the area's width of 234.
constexpr Tab kStripTabs[kTabs] = {{76, 4, 63}, {1, 65, 70}, {3, 135, 47}, {4, 180, 57}};
// The setup pages' table: the first tab further left and wider.
constexpr Tab kSetupTabs[kTabs] = {{76, 2, 67}, {1, 65, 70}, {3, 135, 47}, {4, 180, 57}};

constexpr int32_t kNoCategoriesText = 81;
constexpr int32_t kNoCategoriesX = 100;
constexpr int32_t kNoCategoriesY = 265;
constexpr int32_t kNoCategoriesWidth = 140;

constexpr int32_t kKeyPage = 47;
constexpr int32_t kKeyLeft = 75;
constexpr int32_t kKeyRight = 77;
constexpr int32_t kKeyDown = 80;
constexpr int32_t kKeyFurther = 83;
// The tab windows' open functions take 0 to open, 1 to close and 2 to take the focus.
constexpr int32_t kMarkerFocus = 2;
constexpr int32_t kCategoriesFocus = 2;

// Key repeat while the strip is open, and the normal one.
const int kRepeatKeys[] = {78, 74, 77, 75, 72, 80, 28, 45, 45, 49, 50, 22, 23, -1};
constexpr unsigned kRepeatDelay = 300;
constexpr unsigned kStripRepeat = 240;
constexpr unsigned kNormalRepeat = 60;

const WnInit kWindow = panel_FramedWindow(kWidth, kHeight, kPanelColours);
const DrawAreaInit kAreaInit{{3, 6, 234, kBoxHeight, 0x01000001u, kFace, kNavy}, kFace, kFace, kFace, kFace, kFace,
                             kNavy};
// Two 16-bit pixels per word: 240 * 30 / 2 = 3600 words.
uint32_t pixels[kWidth * kHeight / 2];
Widget areaWidget;
DrawAreaControl areaControl;
WinInitInfo stripInfo;
WD stripFrame;

class CGotoMenuWin : public CWin {
public:
    int32_t currentTab = kAddressTab;
    uint16_t savedView = 0;
};
CGotoMenuWin strip;

const WinInitInfo* describe()
{
    // Fills a static description, so the pointer handed to the strip stays valid after this
    // returns.
    stripInfo = WinInitInfo{};
    stripInfo.pixelArea = pixels;
    stripInfo.windowInit = &kWindow;
    panel_Place(&stripInfo, WK_DRAW_AREA, 1, &kAreaInit, &areaWidget, &areaControl);
    return &stripInfo;
}

// A tab plain, or on a box of the colour with its label in the other.
void drawTab(AreaSteps& paint, const Tab& t, bool boxed, uint16_t box, uint16_t label)
{
    // The box goes first and the label over it. Both use the same colour slot, so it is reloaded
    // between them; a plain label is navy.
    if (boxed) {
        paint.colour(kDrawingSlot, box);
        paint.rectangle(t.x - 4, 0, t.width, kBoxHeight);
    }
    paint.colour(kDrawingSlot, boxed ? label : kNavy);
    paint.print(2, t.x, kLabelY, get_lang_string(t.text));
}

uint16_t activeViewIndex()
{
    CNewRVXController* controller = GetController();
    // Without a controller the index is 0, which closing treats as nothing to set.
    return controller ? controller->m_activeViewIndex : 0;
}

bool markerStoreEmpty()
{
    // Without user data the list stays empty and counts as an empty store.
    std::vector<FAVOURITE> markers;
    if (CUserDataManager* data = GetUserDataManager()) {
        data->GetMarkerStore()->GetFavouriteList(markers);
    }
    return markers.empty();
}

// DOWN: the tab's window takes the focus.
uint32_t enterTab()
{
    uint32_t result = KTX_SUCCESS;
    switch (strip.currentTab) {
    case kMarkerTab:
        // With no markers there is nothing to focus: the strip keeps the keys and its navy box,
        // because this returns before the grey fill.
        if (markerStoreEmpty()) {
            return KTX_SUCCESS;
        }
        result = wm_MarkerListOpen(kMarkerFocus);
        break;
    case kAddressTab:
        result = wm_GotoAddrProcessKey(kKeyDown);
        // The address and setup tabs have their current window set here; the marker and category
        // windows are opened with the focus value instead.
        wm_SetCurrentWindow(WINID_GOTO_ADDRESS);
        break;
    case kNearTab:
        result = wm_PoiCategoriesOpen(kCategoriesFocus);
        break;
    case kSetupTab:
        result = wm_Win3Reset();
        wm_SetCurrentWindow(WINID_SETUP_MENU);
        break;
    default:
        return KTX_SUCCESS;
    }
    // The tab turns grey to show that the focus has left the strip. A fatal status from the tab's
    // window outranks the drawing's.
    const uint32_t filled = wm_GotoMenuFill();
    return ktx_IsFatal(result) ? result : filled;
}

uint32_t moveTo(int32_t tab)
{
    const int32_t old = strip.currentTab;
    // The new tab is stored before drawing, which reads it to place the box. The new window is
    // opened before the old one is closed.
    strip.currentTab = tab;
    uint32_t result = wm_GotoMenuDraw();
    const uint32_t opened = wm_GotoMenuSelect(strip.currentTab);
    const uint32_t closed = wm_GotoMenuUnselect(old);
    // The steps above have all run by now; this only picks the status to return, the first fatal
    // one or else the last.
    for (uint32_t step : {opened, closed}) {
        if (!ktx_IsFatal(result)) {
            result = step;
        }
    }
    return result;
}

} // namespace

uint32_t wm_GotoMenuCreate()
{
    // Each frame is created only if the one before it did not fail. The strip itself is created in
    // either case, and its status is the one returned.
    if (!ktx_IsFatal(wm_LocNameCreateFrame(0)) && !ktx_IsFatal(wm_LocNameCreateFrame(1)) &&
        !ktx_IsFatal(wm_Win34CreateFrame(0))) {
        wm_Win34CreateFrame(1);
    }
    strip.Init(&stripFrame, describe(), kLeft, kBottom, &scrfull);
    return strip.Create();
}

uint32_t wm_GotoMenuOpen()
{
    stripFrame.owner = 0;
    g_nPagedListReleaseGuard = 0;
    const int32_t from = wm_GetCurrentWindow();
    // Coming from the map or the automatic log starts afresh on the address tab. From any other
    // window the strip returns with the tab it had.
    if (from == WINID_MAP_SCREEN || from == WINID_AUTO_LOG) {
        strip.currentTab = kAddressTab;
        wm_GotoMenuSelect(kAddressTab);
        wm_SetCurrentWindow(WINID_GOTO_MENU);
        strip.savedView = activeViewIndex();
    }
    uint32_t result = strip.Show();
    if (ktx_IsFatal(result)) {
        return result;
    }
    strip.Refresh(0);
    result = wm_GotoMenuDraw();
    keypad_set_keymap(kStripRepeat, kRepeatDelay, kRepeatKeys);
    // Coming back from the city search, the focus lies below the strip, so the tab is drawn grey
    // at once.
    if (!ktx_IsFatal(result) && wm_GetCurrentWindow() == WINID_CITY_SEARCH) {
        result = wm_GotoMenuFill();
    }
    strip.Refresh(1);
    strip.Refresh(0);
    return result;
}

uint32_t wm_GotoMenuProcessKey(int32_t key)
{
    strip.Refresh(0);
    uint32_t result = KTX_SUCCESS;
    switch (key) {
    case kKeyRight:
        // Both directions wrap: right from tab 3 gives (3 + 1) % 4 = 0, left from 0 gives 3.
        result = moveTo((strip.currentTab + 1) % kTabs);
        break;
    case kKeyLeft:
        result = moveTo(strip.currentTab > 0 ? strip.currentTab - 1 : kTabs - 1);
        break;
    case kKeyDown:
        result = enterTab();
        break;
    case kKeyPage:
    case kKeyFurther:
        // The tab's window is closed first, since closing the strip does not do that.
        wm_GotoMenuUnselect(strip.currentTab);
        result = wm_GotoMenuClose();
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        break;
    default:
        break;
    }
    strip.Refresh(1);
    return result;
}

uint32_t wm_GotoMenuDraw()
{
    AreaSteps paint(&stripFrame, kArea);
    paint.clear(kWhite);
    for (int32_t tab = 0; tab < kTabs && !paint.failed(); ++tab) {
        drawTab(paint, kStripTabs[tab], tab == strip.currentTab, kNavy, kYellow);
    }
    return paint.done();
}

uint32_t wm_GotoMenuFill()
{
    AreaSteps paint(&stripFrame, kArea);
    // Paints over the strip as it stands: the grey box has the same position and size as the navy
    // one and covers it.
    drawTab(paint, kStripTabs[strip.currentTab], true, kGrey, kWhite);
    return paint.done();
}

uint32_t wm_Win2Draw()
{
    strip.Refresh(0);
    AreaSteps paint(&stripFrame, kArea);
    paint.clear(kWhite);
    for (int32_t tab = 0; tab < kTabs && !paint.failed(); ++tab) {
        // Marks the setup tab whatever the current tab is, so the first tab, whose box would start
        // at -2 in this table, is drawn plain.
        drawTab(paint, kSetupTabs[tab], tab == kSetupTab, kGrey, kWhite);
    }
    strip.Refresh(1);
    return paint.done();
}

uint32_t wm_GotoMenuSelect(int32_t tab)
{
    switch (tab) {
    case kMarkerTab:
        return wm_MarkerListOpen(0);
    case kAddressTab:
        return wm_AddressSearchRun(0);
    case kNearTab:
        // With no categories a message takes the place of the list; the tab still counts as
        // current.
        if (wm_CategoryCount() == 0) {
            return wm_MsgBoxShowText(kNoCategoriesText, kNoCategoriesX, kNoCategoriesY, kNoCategoriesWidth, 1);
        }
        return wm_PoiCategoriesOpen(0);
    case kSetupTab:
        return wm_Win3Open();
    default:
        return KTX_SUCCESS;
    }
}

uint32_t wm_GotoMenuUnselect(int32_t tab)
{
    switch (tab) {
    case kMarkerTab:
        return wm_MarkerListOpen(1);
    case kAddressTab:
        return wm_AddressSearchRun(1);
    case kNearTab:
        return wm_PoiCategoriesOpen(1);
    case kSetupTab:
        return wm_Win3CloseSub();
    default:
        return KTX_SUCCESS;
    }
}

uint32_t wm_GotoMenuClose()
{
    // Replaces the index stored at opening with the one active now. It is set again only when it
    // is not 0 and one of the listed windows is current.
    strip.savedView = activeViewIndex();
    g_nPagedListReleaseGuard = -1;
    const int32_t current = wm_GetCurrentWindow();
    const bool tabWindow = current == WINID_MARKER_LIST || current == WINID_GOTO_MENU ||
                           current == WINID_SETUP_MENU || current == WINID_GOTO_ADDRESS;
    if (strip.savedView != 0 && tabWindow) {
        if (CNewRVXController* controller = GetController()) {
            controller->SetActiveViewIndex(strip.savedView);
        }
    }
    const uint32_t hidden = strip.Hide();
    keypad_set_keymap(kNormalRepeat, kRepeatDelay, kRepeatKeys);
    wm_SetCurrentWindow(WINID_MAP_SCREEN);
    return hidden;
}

uint32_t wm_GotoMenuReopen()
{
    // Expects the strip to be open already: it redraws the navy box and takes the keys back
    // without showing the window anew.
    strip.Refresh(0);
    const uint32_t drawn = wm_GotoMenuDraw();
    strip.Refresh(1);
    wm_SetCurrentWindow(WINID_GOTO_MENU);
    return drawn;
}

int32_t wm_GotoMenuNoop(int32_t x) { return x; }

int32_t wm_GotoMenuGetTab() { return strip.currentTab; }

bool wm_GotoMenuIsShown() { return strip.IsShown(); }
