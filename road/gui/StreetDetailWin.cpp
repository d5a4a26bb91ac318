// Window 18: the crossings of the chosen street under "Anywhere", its house
// numbers through the picker, the focus between them, and the point the
// choice gives the address before window 43 opens.
#include "road/gui/StreetDetailWin.h"

#include "road/core/RVX_MAP_VARIABLES.h"
#include "road/core/lang_string.h"
#include "road/gui/AddressEntryWin.h"
#include "road/gui/CityWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/GotoMenu.h"
#include "road/gui/ListWindowParts.h"
#include "road/gui/NameLists.h"
#include "road/gui/PagedListWin.h"
#include "road/gui/PoiCategoriesWin.h"
#include "road/gui/SearchFrames.h"
#include "road/gui/StreetOrPoiMenu.h"
#include "road/gui/StreetWin.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/MapDataReader.h"
#include "road/userdata/CAddressSearch.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

using namespace listwin;

// Lets the user pick a house number or a crossing and turns the choice into a point for the
// address. wm_Win18Show builds the lists and paints them; after that wm_Win18ProcessKey sends each
// key to an action that depends on the focus: none, the number picker or the crossings. The rows,
// focus, picker and lists are kept in one window object shared by these functions. A confirmed
// choice looks up its point first, then writes the address and ends in wm_Win18Finish, while
// cancelling goes back to the street window.
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 320;
// These numbers index areaInits and are also passed to the drawing calls, so the order in describe
// must match them.
constexpr int32_t kListElement = 0;
constexpr int32_t kIconElement = 1;
constexpr int32_t kNumberElement = 2;
constexpr int32_t kHeaderElement = 3;
constexpr int32_t kNumberLabelElement = 4;
constexpr int32_t kCrossingLabelElement = 5;
constexpr int32_t kAreas = 6;
constexpr int32_t kListHeight = 145;
constexpr int32_t kRowWidth = 215;
constexpr int32_t kRowStep = 20;
constexpr int32_t kCellWidth = 9;
constexpr int32_t kNumberText = 209;
constexpr int32_t kCrossingText = 210;
constexpr int32_t kAddressLocation = 1;
constexpr uint16_t kYellow = 0xFFE0;
constexpr int32_t kGotoKey = 71;
constexpr int32_t kDeleteReleased = 211;
constexpr int32_t kDrawingColour = 10;

uint32_t pixels[kWidth * kHeight / 2];
WnInit windowInit{};
DrawAreaInit areaInits[kAreas];
Widget areaWidgets[kAreas];
DrawAreaControl areaControls[kAreas];
RectangleInit rectangleInits[kBarRectangles];
Widget rectangleWidgets[kBarRectangles];
RectangleControl rectangleControls[kBarRectangles];
BitmapInit arrowInits[kBarArrows];
Widget arrowWidgets[kBarArrows];
BitmapControl arrowControls[kBarArrows];
WinInitInfo info{};
WD detailFrame{};

const WinInitInfo* describe()
{
    windowInit = panel_Window(0, 0, kWidth, kHeight, kPanel);
    constexpr int32_t listY = 20;
    areaInits[kListElement] = listArea(5, listY, kRowWidth, kListHeight, kWhite);
    areaInits[kIconElement] = listArea(20, 195, 38, 40, kPanel);
    areaInits[kNumberElement] = listArea(143, 213, 75, 20, kWhite);
    areaInits[kHeaderElement] = listArea(7, 245, 225, 65, kPanel);
    areaInits[kNumberLabelElement] = listArea(68, 212, 72, 18, kPanel);
    areaInits[kCrossingLabelElement] = listArea(5, 174, 94, 18, kPanel);
    describeBars(listY, kListHeight, rectangleInits, arrowInits);
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &windowInit;
    panel_Place(&info, WK_DRAW_AREA, kAreas, areaInits, areaWidgets, areaControls);
    panel_Place(&info, WK_RECTANGLE, kBarRectangles, rectangleInits, rectangleWidgets, rectangleControls);
    panel_Place(&info, WK_GBITMAP, kBarArrows, arrowInits, arrowWidgets, arrowControls);
    return &info;
}

// The first call from anywhere creates the window object. describe must therefore not use win() or
// frame(): it runs while that object is being initialised and would enter the same initialisation
// again.
CStreetDetailWin& win() { return *wm_Win18Get(); }
WD* frame() { return win().Frame(); }

std::string routingTheme() { return wm_StreetRoutingTheme(); }

std::string anywhere() { return get_lang_string(STREETWIN_ANYWHERE_TEXT); }

void storePosition(const tagVERTEX& point) { wm_StreetStorePosition(point.x, point.y); }

// Without a position found by this search the address would reach the
// route at the previous search's place: the user is told and stays.
uint32_t noPointsFound() { return wm_MsgBoxShowText(STREETWIN_NO_POINTS_TEXT, 20, 150, 200, 1); }

// Includes the "Anywhere" entry that wm_Win18Fill puts in front, so a street without crossings
// still counts 1.
int32_t crossingCount() { return static_cast<int32_t>(win().crossings.size()); }

bool hasNumbers() { return !win().houseNumbers.empty(); }

// The crossing on the selected row, "" for none.
int32_t selectedItem()
{
    const PAGELIST& rows = win().rows;
    // currentRow counts from 1 and 0 means that no row is selected, so row 1 reads itemIndex[0].
    // Both the row and the item found there are checked, and -1 stands for no selection.
    if (rows.currentRow < 1 || rows.currentRow > std::clamp(rows.visibleRows, 0, PAGELIST_MAX_ROWS)) {
        return -1;
    }
    const int32_t item = rows.itemIndex[rows.currentRow - 1];
    return item >= 0 && item < crossingCount() ? item : -1;
}

uint32_t redrawNumber() { return wm_Win18DrawNumber(); }

} // namespace

CStreetDetailWin* wm_Win18Get()
{
    static CStreetDetailWin* window = [] {
        static CStreetDetailWin object;
        object.Init(&detailFrame, describe(), 0, 0, &scrfull);
        object.picker.Reset();
        // Registered after the object has been constructed. Exit handlers and static destructors
        // run in reverse order, so wm_Win18Destroy still finds a live object.
        std::atexit(wm_Win18Destroy);
        return &object;
    }();
    return window;
}

void wm_Win18Construct() { wm_Win18Get(); }

void wm_Win18Destroy()
{
    // Empties the lists and the picker but leaves the window object itself in place.
    CStreetDetailWin& w = win();
    w.crossings = {};
    w.crossingIds = {};
    w.houseNumbers = {};
    w.headerCity = {};
    w.headerStreet = {};
    w.picker.Reset();
}

uint32_t wm_Win18Fill()
{
    CStreetDetailWin& w = win();
    w.crossingIds.clear();
    const int32_t cityIndex = MAPDATAREADER_FindCityByName(wm_GetSelectedAddress()->city);
    std::vector<MYSTRING> names;
    namelist_BuildCrossStreets(cityIndex, routingTheme(), names, w.crossingIds);
    w.crossings.assign(names.begin(), names.end());
    // Both lists get an entry in front so that one index serves both. Crossings A and B with ids 7
    // and 9 become "Anywhere", A, B with 0, 7, 9, and item 2 still leads to id 9. Changing one
    // list without the other breaks the lookup in wm_Win18ChooseCrossing.
    w.crossings.insert(w.crossings.begin(), anywhere());
    w.crossingIds.insert(w.crossingIds.begin(), 0);
    return KTX_SUCCESS;
}

int32_t wm_Win18LongestVisibleName()
{
    const CStreetDetailWin& w = win();
    int32_t longest = 0;
    // Looks at the rows of the current page alone, so the result changes with the page. The clamp
    // keeps the index below PAGELIST_MAX_ROWS whatever visibleRows holds.
    for (int32_t i = 0; i < std::clamp(w.rows.visibleRows, 0, PAGELIST_MAX_ROWS); ++i) {
        const int32_t item = w.rows.itemIndex[i];
        if (item >= 0 && item < crossingCount()) {
            longest = std::max(longest, static_cast<int32_t>(w.crossings[static_cast<size_t>(item)].size()));
        }
    }
    return longest;
}

uint32_t wm_Win18InitListScrollBar()
{
    CStreetDetailWin& w = win();
    // At least 1, so that the bar gets a usable range from an empty list too.
    w.rowRange = {std::max(crossingCount(), 1), WIN18_ROWS, 0, 0, 0, 1};
    return initBar(frame(), true, &w.rowBar, &w.rowRange);
}

uint32_t wm_Win18InitTextScrollBar()
{
    CStreetDetailWin& w = win();
    w.columnRange = {std::max(wm_Win18LongestVisibleName(), 1), WIN18_VISIBLE_CHARS, 0, 0, 0, 1};
    return initBar(frame(), false, &w.columnBar, &w.columnRange);
}

// The position is the index of the page's first item, not a page number, which fits the range
// counted in items.
uint32_t wm_Win18SetListScrollPos() { return scrollbar_SetPos(win().rows.itemIndex[0], &win().rowBar, &win().rowRange); }

uint32_t wm_Win18SetTextScrollPos()
{
    return scrollbar_SetPosChecked(win().rows.textOffset, &win().columnBar, &win().columnRange);
}

uint32_t wm_Win18Create()
{
    CStreetDetailWin& w = win();
    // The list is paged before the bars are set up, because the text bar's range is measured on
    // the visible rows. crossingCount must be final by now, so wm_Win18Fill has to run earlier.
    pagelist_Init(WIN18_ROWS, crossingCount(), WIN18_VISIBLE_CHARS, 0, 0, kRowWidth, kRowStep, &w.rows);
    PanelSteps steps;
    steps.step([&w] { return w.Create(); });
    steps.step([] { return wm_Win18InitListScrollBar(); });
    steps.step([] { return wm_Win18InitTextScrollBar(); });
    return steps.result;
}

DaBitmap wm_Win18FocusIcon()
{
    // Image 1 is for no focus. The picker gives 3 and the crossings give 2, but each falls to 0
    // when the other side has nothing to offer.
    int32_t n = 1;
    if (win().focus == WIN18_FOCUS_PICKER) {
        n = crossingCount() > 0 ? 3 : 0;
    } else if (win().focus == WIN18_FOCUS_CROSSINGS) {
        n = hasNumbers() ? 2 : 0;
    }
    // Bitmap code 0x01010009 + 256 n: table 9, image n, unzoomed.
    const uint32_t code = 0x01010009u + 256u * static_cast<uint32_t>(n);
    // The code is split from its lowest byte up: n = 2 gives 0x01010209 and so the bytes 9, 2, 1
    // and 1.
    return DaBitmap{static_cast<uint8_t>(code & 0xFFu), static_cast<uint8_t>((code >> 8) & 0xFFu),
                    static_cast<uint8_t>((code >> 16) & 0xFFu), static_cast<uint8_t>(code >> 24)};
}

uint32_t wm_Win18DrawIcon()
{
    DaBitmap icon = wm_Win18FocusIcon();
    PanelSteps steps;
    steps.step([] { return WN_DAClearAll(frame(), kIconElement, &scrfull); });
    steps.step([&] { return WN_DADrawBitmap(frame(), kIconElement, 0, 0, &icon, &scrfull); });
    return steps.result;
}

uint32_t wm_Win18DrawHeader()
{
    CStreetDetailWin& w = win();
    AreaSteps header(frame(), kHeaderElement);
    header.clear(kPanel);
    header.colour(kDrawingColour, kNavy);
    // y counts from the bottom of the area, so the city at 45 stands above the street at 5.
    header.print(2, 5, 45, w.headerCity.c_str());
    header.print(2, 5, 5, w.headerStreet.c_str());
    AreaSteps number(frame(), kNumberLabelElement);
    number.clear(kPanel);
    // Grey while the street has no house numbers.
    number.colour(kDrawingColour, hasNumbers() ? kNavy : kGrey);
    number.print(2, 0, 0, get_lang_string(kNumberText));
    AreaSteps crossing(frame(), kCrossingLabelElement);
    crossing.clear(kPanel);
    crossing.colour(kDrawingColour, kNavy);
    crossing.print(2, 0, 0, get_lang_string(kCrossingText));
    PanelSteps steps;
    steps.step([&] { return header.done(); });
    steps.step([&] { return number.done(); });
    steps.step([&] { return crossing.done(); });
    return steps.result;
}

uint32_t wm_Win18DrawList()
{
    CStreetDetailWin& w = win();
    PanelSteps steps;
    steps.step([&w] { return w.Refresh(0); });
    AreaSteps paint(frame(), kListElement);
    paint.clear(kWhite);
    paint.step([] { return WN_DASetGMode(frame(), kListElement, 0, &scrfull); });
    for (int32_t i = 0; i < std::clamp(w.rows.visibleRows, 0, PAGELIST_MAX_ROWS); ++i) {
        // The first row lies at 145 - 20 = 125 and each further row 20 lower, so a seventh row
        // would start at y 5.
        const int32_t y = kListHeight - kRowStep - i * kRowStep;
        const int32_t item = w.rows.itemIndex[i];
        const std::string name = item >= 0 && item < crossingCount() ? w.crossings[static_cast<size_t>(item)] : "";
        const char* text = pagelist_TextFrom(name, w.rows.textOffset);
        // Set for each row again, because the selected row leaves the drawing colour yellow. That
        // row is first filled in navy and then written over in yellow.
        paint.colour(kDrawingColour, kNavy);
        if (i + 1 == w.rows.currentRow) {
            paint.rectangle(1, y, kRowWidth, kRowStep);
            paint.colour(kDrawingColour, kYellow);
        }
        paint.print(2, 5, y + 3, text);
    }
    steps.step([&] { return paint.done(); });
    // Refresh is on again when this returns, so a caller that wants it off has to switch it off
    // afterwards, as wm_Win18Show does.
    steps.step([&w] { return w.Refresh(1); });
    return steps.result;
}

uint32_t wm_Win18DrawNumber()
{
    const HouseNumberPicker& picker = win().picker;
    const std::string text = picker.PickedText();
    AreaSteps paint(frame(), kNumberElement);
    paint.clear(kNavy);
    paint.step([] { return WN_DASetGMode(frame(), kNumberElement, 0, &scrfull); });
    for (size_t i = 0; i < text.size(); ++i) {
        // Characters are printed one to a cell so that the one under the cursor can be marked:
        // index 2 stands at 2 + 18 = 20. The area is 75 pixels wide and holds eight whole cells.
        const int32_t x = 2 + kCellWidth * static_cast<int32_t>(i);
        const char cell[2] = {text[i], '\0'};
        paint.colour(kDrawingColour, kNavy);
        if (static_cast<int32_t>(i) == picker.Cursor()) {
            paint.rectangle(x, 2, kCellWidth, 17);
            paint.colour(kDrawingColour, kYellow);
        }
        paint.print(2, x, 2, cell);
    }
    return paint.done();
}

// Leaves out the number area, which wm_Win18DrawNumber paints separately when the picker changes.
uint32_t wm_Win18Redraw()
{
    PanelSteps steps;
    steps.step([] { return wm_Win18DrawHeader(); });
    steps.step([] { return wm_Win18DrawIcon(); });
    steps.step([] { return wm_Win18DrawList(); });
    return steps.result;
}

uint32_t wm_Win18Build()
{
    CStreetDetailWin& w = win();
    w.listFocus = 0;
    w.rows.currentRow = 0;
    // Copied from the windows before this one, so the city and the street must have been chosen
    // before window 18 is built.
    w.headerCity = wm_SelectedCityName();
    w.headerStreet = wm_StreetWinGet()->m_chosenStreet;
    // Filled before wm_Win18Create, which pages the list by the number of crossings. A fatal
    // result ends the build before anything is created.
    const uint32_t filled = wm_Win18Fill();
    if (ktx_IsFatal(filled)) {
        return filled;
    }
    std::vector<MYSTRING> numbers;
    namelist_BuildHouseNumbers(numbers);
    w.houseNumbers.assign(numbers.begin(), numbers.end());
    PanelSteps steps;
    steps.step([] { return wm_Win18Create(); });
    // The user starts between the two parts only when there are house numbers to go to. Otherwise
    // the focus goes straight to the first crossing, so that the confirm key works at once.
    if (!hasNumbers() || w.crossings.empty()) {
        w.focus = WIN18_FOCUS_CROSSINGS;
        w.rows.currentRow = 1;
    } else {
        w.focus = WIN18_FOCUS_NONE;
    }
    steps.step([] { return wm_Win18DrawIcon(); });
    steps.step([] {
        WinTransparency transparency{1, kWhite};
        return WN_DASetTransparency(frame(), kListElement, &transparency);
    });
    steps.step([] { return wm_Win18DrawHeader(); });
    steps.step([] { return wm_Win18DrawList(); });
    return steps.result;
}

uint32_t wm_Win18Show()
{
    CStreetDetailWin& w = win();
    PanelSteps steps;
    steps.step([] { return wm_Win18Build(); });
    steps.step([&w] { return w.Show(); });
    // The drawing of the build reaches the screen with the show.
    steps.step([] { return wm_Win18Redraw(); });
    steps.step([&w] { return w.Refresh(0); });
    // Runs whatever the steps returned, so window 18 counts as current even when a step reported
    // an error.
    wm_SetCurrentWindow(WINID_HOUSE_NUMBER);
    return steps.result;
}

uint32_t wm_Win18Finish()
{
    // Expects the address and its position to be stored already; both callers do that just before.
    // Here the callback and the selection type are set before window 43 opens.
    g_nPagedListReleaseGuard = 0;
    wm_ConfirmSetCallback(wm_StoreAddressOnConfirm);
    wm_SetLocSelType(kAddressLocation);
    PanelSteps steps;
    steps.step([] { return win().Hide(); });
    steps.step([] { return wm_LegendBar(LEGENDBAR_CONFIRM_MOVE)->Hide(); });
    steps.step([] { return wm_LegendBar(LEGENDBAR_LIST)->Hide(); });
    wm_GotoMenuNoop(0);
    steps.step([] { return wm_GotoMenuClose(); });
    // Window 43 opens only when the hiding and closing went through without a fatal status.
    if (ktx_IsFatal(steps.result)) {
        return steps.result;
    }
    const uint32_t opened = wm_Win43ShowHide(0);
    if (ktx_IsFatal(opened)) {
        return opened;
    }
    // The picker and the results of the city and street windows are dropped only once window 43 is
    // open. After a failed opening they are still there.
    win().picker.Reset();
    wm_CityWinClearResults();
    wm_StreetWinClearResults();
    return opened;
}

uint32_t wm_Win18ChooseCrossing()
{
    CStreetDetailWin& w = win();
    const int32_t item = selectedItem();
    if (item < 0) {
        return KTX_SUCCESS;
    }
    tagVERTEX point{-1, -1};
    const std::string crossing = w.crossings[static_cast<size_t>(item)];
    // The entry is recognised by its text, not by its index or its id 0.
    const bool whole = crossing == anywhere();
    // The address takes the choice only with its point: a choice that finds
    // none leaves the address as it was.
    const bool found = whole ? namelist_LocateHouseNumber(routingTheme(), "", &point)
                             : namelist_FindCrossingPoint(routingTheme(), w.crossingIds[static_cast<size_t>(item)], &point);
    if (!found) {
        return noPointsFound();
    }
    ADDRESS* current = wm_GetCurrentAddress();
    current->crossing = crossing;
    if (whole) {
        // The whole street was chosen, so a house number from an earlier choice must not stay in
        // the address.
        current->houseNumber.clear();
    } else {
        w.crossingIds.clear();
    }
    storePosition(point);
    return wm_Win18Finish();
}

uint32_t wm_Win18Enter()
{
    CStreetDetailWin& w = win();
    if (w.focus == WIN18_FOCUS_CROSSINGS) {
        return wm_Win18ChooseCrossing();
    }
    if (w.focus != WIN18_FOCUS_PICKER) {
        return KTX_SUCCESS;
    }
    // A nonzero answer means that the picker has taken the key itself, so the number is only
    // repainted. The lookup below starts when it returns 0.
    if (w.picker.Complete() != 0) {
        return redrawNumber();
    }
    char buffer[WIN18_NUMBER_BUFFER] = {};
    const std::string whole = w.picker.GroupFirst();
    // Cut to WIN18_NUMBER_BUFFER - 1 characters; the buffer starts as zeros, so the text is always
    // terminated.
    std::memcpy(buffer, whole.data(), std::min(whole.size(), sizeof buffer - 1));
    const std::string number = buffer;
    tagVERTEX point{-1, -1};
    // A number whose point is not found stays out of the address.
    if (!namelist_LocateHouseNumber(routingTheme(), number, &point)) {
        return noPointsFound();
    }
    wm_GetCurrentAddress()->houseNumber = number;
    storePosition(point);
    return wm_Win18Finish();
}

uint32_t wm_Win18Cancel()
{
    // Hidden first (the toolkit closes the topmost window only); window 18
    // stays current so that the street window does not reload.
    const uint32_t hidden = win().Hide();
    if (ktx_IsFatal(hidden)) {
        return hidden;
    }
    const uint32_t opened = wm_StreetWinOpen();
    if (ktx_IsFatal(opened)) {
        return opened;
    }
    // Reset only after the street window has opened; on the error returns above the picker keeps
    // its state.
    win().picker.Reset();
    return opened;
}

uint32_t wm_Win18Right()
{
    CStreetDetailWin& w = win();
    if (w.focus == WIN18_FOCUS_NONE) {
        // Without house numbers the picker is never entered, and the key has no effect.
        if (!hasNumbers()) {
            return KTX_SUCCESS;
        }
        w.picker.Start(&w.houseNumbers);
        w.focus = WIN18_FOCUS_PICKER;
        PanelSteps steps;
        steps.step([] { return wm_Win18DrawIcon(); });
        steps.step([] { return redrawNumber(); });
        return steps.result;
    }
    if (w.focus == WIN18_FOCUS_PICKER) {
        return w.picker.StepRight() != 0 ? redrawNumber() : KTX_SUCCESS;
    }
    // The offset stops where the longest visible name ends at the right edge: a name four
    // characters longer than WIN18_VISIBLE_CHARS allows offsets 0 to 4, and a shorter one allows
    // no scrolling.
    if (w.rows.textOffset < wm_Win18LongestVisibleName() - WIN18_VISIBLE_CHARS) {
        ++w.rows.textOffset;
        PanelSteps steps;
        steps.step([] { return wm_Win18SetTextScrollPos(); });
        steps.step([] { return wm_Win18Redraw(); });
        return steps.result;
    }
    return KTX_SUCCESS;
}

uint32_t wm_Win18Left()
{
    CStreetDetailWin& w = win();
    if (w.focus == WIN18_FOCUS_PICKER) {
        // When the picker cannot go back any further, its area is cleared and the focus returns to
        // none. wm_Win18Delete uses the same way out.
        if (w.picker.Back() != 0) {
            return redrawNumber();
        }
        const uint32_t cleared = WN_DAClearAll(frame(), kNumberElement, &scrfull);
        if (ktx_IsFatal(cleared)) {
            return cleared;
        }
        w.focus = WIN18_FOCUS_NONE;
        return wm_Win18DrawIcon();
    }
    if (w.focus == WIN18_FOCUS_CROSSINGS && w.rows.textOffset > 0) {
        --w.rows.textOffset;
        PanelSteps steps;
        steps.step([] { return wm_Win18SetTextScrollPos(); });
        steps.step([] { return wm_Win18Redraw(); });
        return steps.result;
    }
    return KTX_SUCCESS;
}

uint32_t wm_Win18Up()
{
    CStreetDetailWin& w = win();
    if (w.focus == WIN18_FOCUS_PICKER) {
        return w.picker.Next() == 1 ? redrawNumber() : KTX_SUCCESS;
    }
    if (w.focus != WIN18_FOCUS_CROSSINGS) {
        return KTX_SUCCESS;
    }
    if (w.rows.currentRow > 1) {
        --w.rows.currentRow;
        return wm_Win18DrawList();
    }
    // Row 1 of a later page turns back a page. The list is left only from its very first item, so
    // coming back with the down key finds the first page and can select row 1.
    if (w.rows.itemIndex[0] != 0) {
        return wm_Win18PrevPage();
    }
    if (!hasNumbers()) {
        return KTX_SUCCESS;
    }
    // currentRow goes to 0 along with the focus, so that the list is repainted without a marked
    // row and selectedItem finds none.
    w.focus = WIN18_FOCUS_NONE;
    w.rows.currentRow = 0;
    PanelSteps steps;
    steps.step([] { return wm_Win18DrawIcon(); });
    steps.step([] { return wm_Win18DrawList(); });
    return steps.result;
}

uint32_t wm_Win18Down()
{
    CStreetDetailWin& w = win();
    if (w.focus == WIN18_FOCUS_PICKER) {
        return w.picker.Prev() == 1 ? redrawNumber() : KTX_SUCCESS;
    }
    if (w.focus == WIN18_FOCUS_NONE) {
        if (w.crossings.empty()) {
            return KTX_SUCCESS;
        }
        w.focus = WIN18_FOCUS_CROSSINGS;
        w.rows.currentRow = 1;
        PanelSteps steps;
        steps.step([] { return wm_Win18DrawIcon(); });
        steps.step([] { return wm_Win18DrawList(); });
        return steps.result;
    }
    // Below the last visible row the key turns the page instead of moving the mark.
    if (w.rows.currentRow < w.rows.visibleRows) {
        ++w.rows.currentRow;
        return wm_Win18DrawList();
    }
    return wm_Win18NextPage();
}

namespace {
uint32_t showPage()
{
    PanelSteps steps;
    // A new page shows other names, so the text bar's range is measured again before everything is
    // redrawn.
    steps.step([] { return wm_Win18SetListScrollPos(); });
    steps.step([] { return wm_Win18InitTextScrollBar(); });
    steps.step([] { return wm_Win18Redraw(); });
    return steps.result;
}
} // namespace

uint32_t wm_Win18NextPage()
{
    PAGELIST& rows = win().rows;
    // When there is no further page, the list is set to its last page, and the repaint follows in
    // either case. wm_Win18PrevPage mirrors this with the page at item 0.
    if (!pagelist_NextPage(&rows, crossingCount())) {
        pagelist_LastPage(&rows, crossingCount());
    }
    return showPage();
}

uint32_t wm_Win18PrevPage()
{
    PAGELIST& rows = win().rows;
    if (!pagelist_PrevPage(&rows, crossingCount())) {
        pagelist_PageAt(&rows, crossingCount(), 0);
    }
    return showPage();
}

uint32_t wm_Win18Delete()
{
    CStreetDetailWin& w = win();
    // Outside the picker the key works as cancel. Inside it removes one level, and the answer 1
    // hands over to wm_Win18Left, which steps back or leaves the picker.
    if (w.focus != WIN18_FOCUS_PICKER) {
        return wm_Win18Cancel();
    }
    return w.picker.DeleteLevel() == 1 ? wm_Win18Left() : redrawNumber();
}

uint32_t wm_Win18ProcessKey(int32_t key)
{
    CStreetDetailWin& w = win();
    // Cancel and delete are handled ahead of the refresh bracket below, since both can hide window
    // 18 and open the street window.
    if (key == kKeyCancel) {
        return wm_Win18Cancel();
    }
    if (key == kDeleteReleased) {
        return wm_Win18Delete();
    }
    uint32_t (*action)() = nullptr;
    switch (key) {
    case kKeyConfirm:
    case kGotoKey: action = wm_Win18Enter; break;
    case kKeyRight: action = wm_Win18Right; break;
    case kKeyLeft: action = wm_Win18Left; break;
    case kKeyUp: action = wm_Win18Up; break;
    case kKeyDown: action = wm_Win18Down; break;
    case kKeyNextPage:
    case kKeyPreviousPage:
        // The page keys act on the crossings only; with another focus they return before refresh
        // is touched.
        if (w.focus != WIN18_FOCUS_CROSSINGS) {
            return KTX_SUCCESS;
        }
        action = key == kKeyNextPage ? wm_Win18NextPage : wm_Win18PrevPage;
        break;
    default: return KTX_SUCCESS;
    }
    // Refresh is switched off so that an action's separate drawing steps do not appear one by one.
    const KtxStatus off = w.Refresh(0);
    if (ktx_IsFatal(off)) {
        return off;
    }
    const uint32_t result = action();
    // The action may have hidden the window, as a confirmed choice does, so refresh is switched on
    // again only while it is shown. A fatal result of the action is reported ahead of one from
    // this call.
    const KtxStatus on = w.IsShown() ? w.Refresh(1) : KTX_SUCCESS;
    if (ktx_IsFatal(result)) {
        return result;
    }
    return ktx_IsFatal(on) ? on : result;
}
