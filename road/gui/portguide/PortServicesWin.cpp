// Window 13, the port services guide strip with its Photos and Info tabs,
// and window 14, the photo list of the Photos tab.
#include "road/core/lang_string.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/ListWindowParts.h"
#include "road/gui/portguide/PortGuide.h"
#include "road/gui/portguide/PortGuideParts.h"
#include "road/gui/wm_windows.h"

#include <algorithm>
#include <string>

namespace {

using namespace listwin;

// Shows one port object's name, telephone, tabs and numbered photo buttons, and turns keys into
// tab changes, moves into a tab's content and photo openings. wm_PortServicesOpen stores the
// object first, because the photo count, the header and later photo openings read it from the
// strip window. The strip's key handler then switches tabs or hands the keys on with
// wm_SetCurrentWindow, and leaving the photo buttons comes back through wm_PortServicesReopen.
// Both windows are single static objects over the buffers below, so tab, selection and count last
// from one call to the next.
constexpr int32_t kWidth = 240;
constexpr int32_t kStripHeight = 65;
constexpr int16_t kStripBottom = 255;
constexpr int32_t kListHeight = 25;
// 230 plus the list's height of 25 is 255, the strip's bottom, so these three values belong
// together.
constexpr int16_t kListBottom = 230;
constexpr int32_t kHeader = 0;
constexpr int32_t kTabsArea = 1;
constexpr int32_t kPhotosTab = 0;
constexpr int32_t kInfoTab = 1;
constexpr int32_t kTabBoxHeight = 17;
constexpr int32_t kMenuFont = 2;
constexpr int32_t kSmallFont = 1;
constexpr int32_t kMenuCharWidth = 9;
// A button's label is the single character '1' + i, so nine is the most that digits can number.
constexpr int32_t kMaxButtons = 9;
constexpr int32_t kButtonStep = 19;
constexpr int32_t kNoPhotoText = 261;
constexpr uint16_t kYellow = 0xFFE0;

struct Tab {
    int32_t text;
    int32_t labelX;
    int32_t boxX;
    int32_t boxWidth;
};
// Each label starts 3 to the right of its box: 0 gives 3 and 57 gives 60. The first box is 60 wide
// and the second starts at 57, but only the current tab's box is drawn.
constexpr Tab kTabs[2] = {{251, 3, 0, 60}, {252, 60, 57, 42}};

// Two 16-bit pixels share one word, so 240 by 65 pixels take 7800 words.
uint32_t stripPixels[kWidth * kStripHeight / 2];
const WnInit stripWindow = panel_Window(0, 0, kWidth, kStripHeight, kPanel);
const DrawAreaInit stripAreas[2] = {listArea(5, 32, 230, 28, kWhite), listArea(5, 5, 230, 17, kWhite)};
Widget stripAreaWidgets[2];
DrawAreaControl stripAreaControls[2];
WinInitInfo stripInfo;
WD stripFrame;

uint32_t listPixels[kWidth * kListHeight / 2];
const WnInit listWindow = panel_Window(0, 0, kWidth, kListHeight, kPanel);
const DrawAreaInit listAreaInit = listArea(6, 4, 228, 17, kWhite);
Widget listAreaWidget;
DrawAreaControl listAreaControl;
WinInitInfo listInfo;
WD listFrame;

class CPortServicesWin : public CWin {
public:
    CPortServicesWin()
    {
        Init(&stripFrame, portguide_Describe(&stripInfo, stripPixels, &stripWindow, 2, stripAreas, stripAreaWidgets,
                                   stripAreaControls),
             0, kStripBottom, &scrfull);
        Create();
    }
    int32_t currentTab = kPhotosTab;
    // Borrowed, not owned: drawing and photo opening read it long after wm_PortServicesOpen
    // returns, and hiding the strip does not clear it, so the object must outlive that use.
    const OBJECTINFO* object = nullptr;
};

class CPhotoListWin : public CWin {
public:
    CPhotoListWin()
    {
        Init(&listFrame, portguide_Describe(&listInfo, listPixels, &listWindow, 1, &listAreaInit, &listAreaWidget,
                                  &listAreaControl),
             0, kListBottom, &scrfull);
        Create();
    }
    // Zero-based index of the highlighted button; -1 while the keys are not on the buttons.
    int32_t selected = -1;
    uint32_t count = 0;
};

CPortServicesWin& strip()
{
    static CPortServicesWin object;
    return object;
}

CPhotoListWin& photoList()
{
    static CPhotoListWin object;
    return object;
}

// The object's full number of photos, 0 without an object. The limit of nine is applied later, in
// wm_PhotoListShow.
uint32_t photoCount()
{
    const OBJECTINFO* object = strip().object;
    return object ? static_cast<uint32_t>(object->imageNames.size()) : 0;
}

int32_t leftOf(int32_t x) { return std::max(x, 0); }

uint32_t drawHeader()
{
    AreaSteps paint(&stripFrame, kHeader);
    paint.clear(kWhite);
    paint.colour(10, kBlack);
    const OBJECTINFO* object = strip().object;
    if (!object) {
        return paint.done();
    }
    const int32_t nameLength = static_cast<int32_t>(object->name.size());
    // Centred in the 230 wide area at 9 per character: 10 characters start at (230 - 90) / 2 = 70.
    // From 26 characters on the result would be negative, and leftOf holds it at 0.
    paint.print(kMenuFont, leftOf((230 - kMenuCharWidth * nameLength) / 2), 13, object->name.c_str());
    if (!object->telephone.empty()) {
        const std::string text = "Tel:" + object->telephone;
        // This centres the label and n characters at 8 each: 115 - 4 * (n + 4) is 99 - 4 * n, so
        // 10 characters start at 59.
        paint.print(kSmallFont, leftOf(99 - 4 * static_cast<int32_t>(object->telephone.size())), 0, text.c_str());
    }
    return paint.done();
}

// With entered set, the current tab gets a grey box and a white label one pixel lower in y, which
// marks that the keys now go to the tab's content.
uint32_t drawTabs(bool entered)
{
    AreaSteps paint(&stripFrame, kTabsArea);
    paint.clear(kWhite);
    paint.colour(10, kNavy);
    for (int32_t i = 0; i < 2 && !paint.failed(); ++i) {
        const Tab& tab = kTabs[i];
        const char* label = get_lang_string(tab.text);
        if (i != strip().currentTab) {
            paint.colour(10, kNavy);
            paint.print(kMenuFont, tab.labelX, 1, label);
            continue;
        }
        paint.colour(10, entered ? kGrey : kNavy);
        paint.rectangle(tab.boxX, 0, tab.boxWidth, kTabBoxHeight);
        paint.colour(10, entered ? kWhite : kYellow);
        paint.print(kMenuFont, tab.labelX, entered ? 0 : 1, label);
    }
    return paint.done();
}

uint32_t drawPhotoList()
{
    CPhotoListWin& list = photoList();
    AreaSteps paint(&listFrame, 0);
    paint.clear(kWhite);
    paint.colour(10, kNavy);
    if (list.count == 0) {
        paint.print(kMenuFont, 3, 1, get_lang_string(kNoPhotoText));
        return paint.done();
    }
    for (int32_t i = 0; i < static_cast<int32_t>(list.count) && !paint.failed(); ++i) {
        // Buttons are 19 apart and the highlight is 15 wide, which leaves 4 between neighbours:
        // the third button has x = 41 and its box runs from 38.
        const int32_t x = 3 + kButtonStep * i;
        const char digit[2] = {static_cast<char>('1' + i), '\0'};
        if (i == list.selected) {
            paint.colour(10, kNavy);
            paint.rectangle(x - 3, 0, 15, kTabBoxHeight);
            paint.colour(10, kYellow);
        } else {
            paint.colour(10, kNavy);
        }
        paint.print(kMenuFont, x, 1, digit);
    }
    return paint.done();
}

// The drawing is bracketed by Refresh(0) and Refresh(1), and the second call is made even when
// drawing failed.
uint32_t redrawPhotoList()
{
    CPhotoListWin& list = photoList();
    list.Refresh(0);
    const uint32_t drawn = drawPhotoList();
    list.Refresh(1);
    return drawn;
}

// LEFT and RIGHT on the buttons; the callers make sure there is one.
void stepSelection(bool forward)
{
    CPhotoListWin& list = photoList();
    const int32_t count = static_cast<int32_t>(list.count);
    // Has to come before the modulo below, which would divide by zero on an empty list.
    if (count == 0) {
        return;
    }
    if (forward) {
        list.selected = (list.selected + 1) % count;
    } else {
        // Wraps at both ends: with three buttons, back from 0 gives 2 and forward from 2 gives 0.
        // Back from -1 also lands on the last button.
        list.selected = list.selected <= 0 ? count - 1 : (list.selected - 1) % count;
    }
}

uint32_t showTab(int32_t tab)
{
    return tab == kPhotosTab ? wm_PhotoListShow(photoCount()) : wm_PilotBookShow();
}

uint32_t hideTab(int32_t tab) { return tab == kPhotosTab ? wm_PhotoListHide() : wm_PilotBookHide(); }

uint32_t moveTab(int32_t tab)
{
    CPortServicesWin& s = strip();
    const int32_t old = s.currentTab;
    // Set before drawTabs, which reads it to choose the highlighted tab. The old index is kept
    // because its window is hidden only after the new one is shown.
    s.currentTab = tab;
    const uint32_t drawn = drawTabs(false);
    const uint32_t shown = showTab(tab);
    const uint32_t hidden = hideTab(old);
    return portguide_FirstFailure({drawn, shown, hidden});
}

// A tab without content does not take the keys: the function returns success and the strip stays
// current and unchanged.
uint32_t enterTab()
{
    CPortServicesWin& s = strip();
    uint32_t result = KTX_SUCCESS;
    if (s.currentTab == kPhotosTab) {
        if (photoCount() == 0) {
            return KTX_SUCCESS;
        }
        result = wm_PhotoListEnter();
    } else {
        if (!wm_PilotBookHasContent()) {
            return KTX_SUCCESS;
        }
        result = wm_PilotBarEnter();
    }
    const uint32_t drawn = drawTabs(true);
    return portguide_FirstFailure({result, drawn});
}

} // namespace

CWin* wm_Win13Get() { return &strip(); }

CWin* wm_Win14Get() { return &photoList(); }

uint32_t wm_PortServicesOpen(const OBJECTINFO* object)
{
    CPortServicesWin& s = strip();
    s.currentTab = kPhotosTab;
    s.object = object;
    // Needs the object stored above, since photoCount reads it from the strip.
    const uint32_t listed = wm_PhotoListShow(photoCount());
    const uint32_t loaded = wm_PilotBookLoad(object);
    wm_SetCurrentWindow(WINID_PORT_SERVICES);
    stripFrame.owner = 0;
    // Opening a window clears its areas: drawn once it is shown.
    const uint32_t shown = s.Show();
    s.Refresh(0);
    const uint32_t header = drawHeader();
    const uint32_t tabs = drawTabs(false);
    s.Refresh(1);
    // Shows and redraws the list a second time, now that the strip itself has been shown and
    // drawn.
    const uint32_t again = wm_PhotoListShow(photoCount());
    // The position in this list, not the order of execution, decides which fatal result is
    // reported: header and tabs are looked at before shown.
    return portguide_FirstFailure({listed, loaded, header, tabs, shown, again});
}

// Takes the keys back from a tab's content. Only the tabs are redrawn, in their unentered look;
// the object, the header and the current tab stay as they were.
uint32_t wm_PortServicesReopen()
{
    CPortServicesWin& s = strip();
    s.Refresh(0);
    const uint32_t drawn = drawTabs(false);
    s.Refresh(1);
    wm_SetCurrentWindow(WINID_PORT_SERVICES);
    return drawn;
}

uint32_t wm_Win13ProcessKey(int32_t key)
{
    CPortServicesWin& s = strip();
    s.Refresh(0);
    uint32_t result = KTX_SUCCESS;
    switch (key) {
    case kKeyRight:
        // With two tabs, left and right both lead to the other one, so moveTab never gets the tab
        // that is already current, which it would show and then hide.
        result = moveTab((s.currentTab + 1) % 2);
        break;
    case kKeyLeft:
        result = moveTab(s.currentTab == 0 ? 1 : s.currentTab - 1);
        break;
    case kKeyDown:
        result = enterTab();
        break;
    case kKeyCancel:
    case kKeyMenu:
        // A braced list is evaluated left to right, so the tab's window is hidden before the
        // strip.
        result = portguide_FirstFailure({hideTab(s.currentTab), s.Hide()});
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        break;
    default:
        break;
    }
    s.Refresh(1);
    return result;
}

int32_t wm_PortServicesTab() { return strip().currentTab; }

const OBJECTINFO* wm_PortServicesObject() { return strip().object; }

uint32_t wm_PhotoListShow(uint32_t photos)
{
    CPhotoListWin& list = photoList();
    // Capped before drawing, which makes one button per count: 12 photos give 9 buttons.
    list.count = std::min<uint32_t>(photos, kMaxButtons);
    listFrame.owner = 0;
    const uint32_t shown = list.Show();
    const uint32_t drawn = redrawPhotoList();
    return portguide_FirstFailure({shown, drawn});
}

uint32_t wm_PhotoListHide() { return photoList().Hide(); }

// Does not check for an empty list; enterTab calls it only when there is at least one photo.
uint32_t wm_PhotoListEnter()
{
    photoList().selected = 0;
    wm_SetCurrentWindow(WINID_PORT_INFO);
    return redrawPhotoList();
}

namespace {

// Moves from an open photo to its neighbour. With fewer than two photos nothing is touched;
// otherwise the selection is stepped first, because the drawing and wm_PhotoOpen both use the new
// index.
uint32_t stepFromPhoto(bool forward)
{
    CPhotoListWin& list = photoList();
    if (list.count < 2) {
        return KTX_SUCCESS;
    }
    list.Refresh(0);
    wm_SetCurrentWindow(WINID_PORT_INFO);
    stepSelection(forward);
    const uint32_t drawn = drawPhotoList();
    const uint32_t opened = wm_PhotoOpen(strip().object, list.selected);
    list.Refresh(1);
    return portguide_FirstFailure({drawn, opened});
}

} // namespace

uint32_t wm_PhotoListSelectPrevious() { return stepFromPhoto(false); }

uint32_t wm_PhotoListSelectNext() { return stepFromPhoto(true); }

int32_t wm_PhotoListSelected() { return photoList().selected; }

uint32_t wm_PhotoListCount() { return photoList().count; }

uint32_t wm_PortInfoProcessKey(int32_t key)
{
    CPhotoListWin& list = photoList();
    list.Refresh(0);
    uint32_t result = KTX_SUCCESS;
    switch (key) {
    case kKeyConfirm:
        result = wm_PhotoOpen(strip().object, list.selected);
        break;
    case kKeyRight:
    case kKeyLeft:
        stepSelection(key == kKeyRight);
        result = drawPhotoList();
        break;
    case kKeyCancel:
    case kKeyUp:
    case kKeyMenu:
        // Cleared before drawing so that no button stays highlighted once the strip has the keys
        // again.
        list.selected = -1;
        result = drawPhotoList();
        result = portguide_FirstFailure({result, wm_PortServicesReopen()});
        break;
    default:
        break;
    }
    list.Refresh(1);
    return result;
}
