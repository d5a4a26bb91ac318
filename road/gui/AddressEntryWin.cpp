// Window 42 and popup 51: one static toolkit window (described again for
// the help bar setting on each opening), the entries of the travel mode's
// store and the keys between the goto strip, the header and the rows.
#include "road/gui/AddressEntryWin.h"

#include "road/core/CNewRVXController.h"
#include "road/core/app/road_bitmaps.h"
#include "road/core/lang_string.h"
#include "road/datamodel/PositionNames.h"
#include "road/gui/CCountryWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/GotoMenu.h"
#include "road/gui/ListWindowParts.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/SearchFrames.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/MapDataReader.h"
#include "road/userdata/CAddressSearch.h"
#include "road/userdata/CRecentLocations.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/win_textarea.h"

#include <algorithm>
#include <cstdio>

namespace {

using namespace listwin;

// The window is described in these sizes for the setting without a help bar. With the bar,
// describe() takes 38 off the height and off the positions above the rows. y grows upwards
// throughout, so a larger y is higher on the screen.
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 290;
// These two numbers are the positions in areaInits. The drawing calls address an area by them, so
// describe() has to fill the array in this order.
constexpr int32_t kListElement = 0;
constexpr int32_t kIconElement = 1;
constexpr int32_t kVisibleChars = 20;
constexpr int32_t kRowWidth = 215;
constexpr int32_t kRowStep = 20;
constexpr int32_t kRowPitch = 40;
// Multiplied by the rows of a page, this gives the y of the topmost first line: 5 * 36 = 180
// without the help bar, 4 * 36 = 144 with it.
constexpr int32_t kFirstLineBase = 36;
constexpr int32_t kSelectionHeight = 38;
constexpr int32_t kSeparatorDrop = 22;
constexpr int32_t kSeparatorLength = 220;
constexpr int32_t kDrawingSlot = 10;
constexpr uint16_t kYellow = 0xFFE0;
constexpr int32_t kDeleteText = 161;
constexpr int32_t kTimeOutCode = 413;
// The order is a contract with CGotoAddrPopupMenuWin::OnConfirm(), which takes row 0 as using the
// entry and row 1 as deleting it.
constexpr int32_t kPopupRows[2] = {333, 334};

// The icons: up to two key pictures of bitmap table 1, the upper one first
// (image 0: none).
struct IconPictures {
    uint8_t upper;
    uint8_t lower;
};
constexpr uint8_t kLeftRight = rvxbmp::kKeyLeftRight;
constexpr uint8_t kUpDown = rvxbmp::kKeyUpDown;
constexpr uint8_t kEnterKey = rvxbmp::kKeyEnter;
constexpr uint8_t kExitKey = rvxbmp::kKeyExit;
// Indexed directly by enumGOTOADDRICON, so the lines have to stay in the order of that enum.
constexpr IconPictures kIcons[GOTOADDRICON_COUNT] = {
    {kLeftRight, kUpDown},  // header
    {kLeftRight, 0},        // header, no country
    {kLeftRight, kUpDown},  // list, countries
    {kLeftRight, kExitKey}, // list, one country
    {kLeftRight, 0},        // empty list, a country
    {kExitKey, 0},          // empty list, no country
    {kEnterKey, kUpDown},   // a row selected
    {kEnterKey, kExitKey},  // a row selected, no country
};

// ---- The description: every y and height above the rows lowered by h ----
WnInit windowInit{};
// info points into this static storage and is handed to the toolkit, so these arrays have to
// outlive describe(). Each opening overwrites them in place.
DrawAreaInit areaInits[2];
Widget areaWidgets[2];
DrawAreaControl areaControls[2];
RectangleInit rectangleInits[kBarRectangles];
Widget rectangleWidgets[kBarRectangles];
RectangleControl rectangleControls[kBarRectangles];
BitmapInit arrowInits[kBarArrows];
Widget arrowWidgets[kBarArrows];
BitmapControl arrowControls[kBarArrows];
TextAreaInit headerInits[2];
Widget headerWidgets[2];
TextAreaControl headerControls[2];
WinInitInfo info{};
WD frame{};
// Half a 32-bit word per pixel, sized for the full 240 by 290. The window with the help bar is 38
// lower and fits in the same buffer.
uint32_t pixels[kWidth * kHeight / 2];

// The state shared by the functions below. rows holds positions in entries, so whoever reloads
// entries has to call resetRows() and then initBars() before the rows are drawn again. It outlives
// closeWindow(), which resets just open and listTop.
struct Window42 {
    // currentRow counts from 1 within the page and is 0 when no row is selected. itemIndex counts
    // from 0 within entries.
    PAGELIST rows{};
    uint8_t listFocus = 0;
    // The two display lines of an entry, in the order of the store they were read from. A position
    // here is therefore also the index used for deleting or using the record.
    std::vector<std::pair<std::string, std::string>> entries;
    uint8_t open = 0;
    // The upper edge from which the selection rectangles are measured: 200, or 164 with the help
    // bar, and 0 while the window is closed.
    int16_t listTop = 0;
    // The y the window was opened at. closeWindow() passes the same value, even if the help bar
    // setting has changed since.
    int16_t y = 0;
    ScrollBar rowBar{};
    ScrollBar columnBar{};
    ScrollRange rowRange{};
    ScrollRange columnRange{};
    int32_t icon = GOTOADDRICON_HEADER;
} w;

// The lower edge of the window rises by h while the upper one stays at 290, so whatever sits above
// the rows must drop by h inside the window to keep its place on the screen. For h = 38 the window
// is 252 high, the list 162 instead of 200, and the icon area moves from y 225 to 187.
void describe(int32_t h)
{
    windowInit = panel_Window(0, h, kWidth, kHeight - h, kPanel);
    areaInits[kListElement] = listArea(5, 20, kRowWidth, 200 - h, kWhite);
    areaInits[kIconElement] = listArea(206, 225 - h, 32, 32, kPanel);
    headerInits[0] = panel_TextArea(5, 243 - h, 90, 22, 0x02200011u);
    headerInits[1] = panel_TextArea(100, 243 - h, 100, 22, 0x02200011u);
    describeLowBars(220 - h, rectangleInits, arrowInits);
    // Starts from an empty description, so that nothing placed for the previous opening is carried
    // into this one.
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &windowInit;
    panel_Place(&info, WK_DRAW_AREA, 2, areaInits, areaWidgets, areaControls);
    panel_Place(&info, WK_RECTANGLE, kBarRectangles, rectangleInits, rectangleWidgets, rectangleControls);
    panel_Place(&info, WK_GBITMAP, kBarArrows, arrowInits, arrowWidgets, arrowControls);
    panel_Place(&info, WK_TEXT_AREA, 2, headerInits, headerWidgets, headerControls);
}

bool helpBarOn() { return g_SetupDisplay.HelpBars() == 1; }

int32_t rowsPerPage() { return helpBarOn() ? GOTOADDR_ROWS_WITH_HELP_BAR : GOTOADDR_ROWS; }

int32_t travelMode() { return wm_GetSetupMode(); }

// Decides which store the entries come from: the address store in modes 3 and 4, the recent
// locations in the others. Loading, deleting and using an entry all ask here, because an index has
// a meaning only within the store of the mode.
bool addressModes()
{
    const int32_t mode = travelMode();
    return mode == 3 || mode == 4;
}

int32_t count() { return static_cast<int32_t>(w.entries.size()); }

// The guard for itemIndex[currentRow - 1]: row 0 would read before the array, and a row beyond
// visibleRows holds no entry of this page.
bool rowSelected() { return w.rows.currentRow >= 1 && w.rows.currentRow <= w.rows.visibleRows; }

// The list position of the selected row; -1 with none.
int32_t selectedEntry() { return rowSelected() ? w.rows.itemIndex[w.rows.currentRow - 1] : -1; }

int32_t countryCount() { return wm_CountryWinGet()->GetCount(); }

bool noCountry() { return countryCount() == 0; }

// Outside the address modes the line ends before its first underscore: "LYON_12" shows as "LYON".
// Without an underscore find() gives npos, and substr() then returns the whole line.
std::string firstLine(const std::string& line)
{
    return addressModes() ? line : line.substr(0, line.find('_'));
}

// Measures all entries and not just the visible page, so the range for sideways scrolling stays
// the same while paging. Second lines are shifted along with the first ones but do not widen the
// range. An empty list gives 0.
int32_t longestFirstLine()
{
    int32_t longest = 0;
    for (const auto& entry : w.entries) {
        longest = std::max(longest, static_cast<int32_t>(firstLine(entry.first).size()));
    }
    return longest;
}

// Remembers the icon for wm_GotoAddrIcon() and repaints the icon area. icon indexes kIcons
// unchecked, so it must be below GOTOADDRICON_COUNT.
uint32_t drawIcon(int32_t icon)
{
    w.icon = icon;
    const IconPictures& pictures = kIcons[icon];
    PanelSteps steps;
    steps.step([] { return WN_DAClearAll(&frame, kIconElement, &scrfull); });
    for (const auto& [image, y] : {std::pair{pictures.upper, 16}, std::pair{pictures.lower, 0}}) {
        if (image != 0) {
            DaBitmap bitmap{rvxbmp::kKeyTable, image, 1, 1};
            // A structured binding cannot be captured by a lambda in C++17, hence the plain copy
            // of y.
            const int32_t at = y;
            steps.step([&] { return WN_DADrawBitmap(&frame, kIconElement, 0, at, &bitmap, &scrfull); });
        }
    }
    return steps.result;
}

uint32_t headerIcon() { return drawIcon(noCountry() ? GOTOADDRICON_HEADER_NO_COUNTRY : GOTOADDRICON_HEADER); }

// Picks the icon for the focus being on the list without a selected row. Entries with no country
// at all also get the one-country icon, since the test there is for two or more.
uint32_t listIcon()
{
    if (count() > 0) {
        return drawIcon(countryCount() >= 2 ? GOTOADDRICON_LIST_COUNTRIES : GOTOADDRICON_LIST_ONE_COUNTRY);
    }
    return drawIcon(countryCount() >= 1 ? GOTOADDRICON_EMPTY_LIST_COUNTRY : GOTOADDRICON_EMPTY_LIST_NO_COUNTRY);
}

uint32_t selectionIcon()
{
    return drawIcon(noCountry() ? GOTOADDRICON_SELECTION_NO_COUNTRY : GOTOADDRICON_SELECTION);
}

// Repaints the whole list area from w.rows and w.entries, without touching the scroll bars. Calls
// that change the page or the text offset go through showRows() so that the thumbs follow.
uint32_t drawRows()
{
    const PAGELIST& page = w.rows;
    AreaSteps paint(&frame, kListElement);
    paint.clear(kWhite);
    // Keeps the loop inside itemIndex, whatever visibleRows says.
    const int32_t rows = std::clamp(page.visibleRows, 0, PAGELIST_MAX_ROWS);
    for (int32_t i = 0; i < rows; ++i) {
        const int32_t item = page.itemIndex[i];
        // wm_GotoAddrClearEntries() empties the entries but leaves the page as it was, so an index
        // can point past the end. Such a row stays blank.
        if (item < 0 || item >= count()) {
            continue;
        }
        // Five rows give first lines at 180, 140, 100, 60 and 20, four rows 144, 104, 64 and 24.
        // The second line lies 20 lower.
        const int32_t y1 = page.rowsPerPage * kFirstLineBase - kRowPitch * i;
        const bool selected = i + 1 == page.currentRow;
        // The rectangle is painted before the text, which would otherwise be covered. Its lower
        // edge meets the second line: for the top row 200 - 40 = 160 = 180 - 20, and with the help
        // bar 164 - 40 = 124 = 144 - 20.
        if (selected) {
            paint.colour(kDrawingSlot, kNavy);
            paint.rectangle(1, w.listTop - kRowPitch * (i + 1), page.rowWidth + 2, kSelectionHeight);
        }
        paint.colour(kDrawingSlot, selected ? kYellow : kNavy);
        const auto& entry = w.entries[static_cast<size_t>(item)];
        const std::string line1 = firstLine(entry.first);
        paint.print(2, 5, y1, pagelist_TextFrom(line1, page.textOffset));
        paint.print(2, 5, y1 - kRowStep, pagelist_TextFrom(entry.second, page.textOffset));
        // The one drawing slot is shared, so it goes back to navy here. Otherwise the separator
        // under the selected row would take the yellow of its text.
        paint.colour(kDrawingSlot, kNavy);
        DaLine line{0, y1 - kSeparatorDrop, kSeparatorLength, 0};
        paint.step([&] { return WN_DADrawLine(&frame, kListElement, &line, &scrfull); });
    }
    return paint.done();
}

// Sets both ranges from the current entries and page and attaches the bars to their widgets. It
// reads the widget arrays from the frame, so layout() has to come first, and resetRows() too,
// because the page sizes are taken from w.rows.
uint32_t initBars()
{
    // A thumb is never longer than its track: the totals are at least what
    // a page shows.
    const int32_t rows = std::max(w.rows.rowsPerPage, 1);
    const int32_t chars = std::max(w.rows.visibleChars, 1);
    // Three entries on a page of five give a total of max(3, 5) = 5, so the thumb fills the track.
    // Twelve entries give a total of 12 with 5 shown.
    w.rowRange = {std::max(count(), rows), rows, 0, 0, 0, 1};
    w.columnRange = {std::max(longestFirstLine(), chars), chars, 0, 0, 0, 1};
    Widget* rectangles = frame.widgetArrays[win_PositionOf(WK_RECTANGLE)];
    Widget* arrows = frame.widgetArrays[win_PositionOf(WK_GBITMAP)];
    // The vertical bar takes the arrows from position 0, the horizontal one those from position 2,
    // so the order in arrowInits matters.
    wex_SBAttachWidgets(&w.rowBar, &rectangles[kVerticalParts], &arrows[0]);
    wex_SBAttachWidgets(&w.columnBar, &rectangles[kHorizontalParts], &arrows[2]);
    PanelSteps steps;
    steps.step([] { return wex_SBarInit(&w.rowBar, PAGELIST_VERTICAL_BAR, &w.rowRange); });
    steps.step([] { return wex_SBarInit(&w.columnBar, PAGELIST_HORIZONTAL_BAR, &w.columnRange); });
    return steps.result;
}

// The row thumb follows the first entry of the page, not the selected row. Moving the selection
// within a page therefore needs no call here.
uint32_t moveBars()
{
    PanelSteps steps;
    steps.step([] { return scrollbar_SetPos(w.rows.itemIndex[0], &w.rowBar, &w.rowRange); });
    steps.step([] { return scrollbar_SetPosChecked(w.rows.textOffset, &w.columnBar, &w.columnRange); });
    return steps.result;
}

// Builds the page anew for the current count. currentRow is the row to select: 0 for none, 1 after
// a deletion. An empty list forces 0, so rowSelected() stays false there.
void resetRows(int32_t currentRow)
{
    pagelist_Init(rowsPerPage(), count(), kVisibleChars, 0, 0, kRowWidth, kRowStep, &w.rows);
    w.rows.currentRow = count() > 0 ? currentRow : 0;
}

// The layout of the help bar setting: position, description and list top;
// the second list bar under the window with the help bar.
uint32_t layout()
{
    const int32_t h = helpBarOn() ? GOTOADDR_HELP_BAR : 0;
    // The description must be complete before WN_WinCreate(), which is given info.
    describe(h);
    w.y = static_cast<int16_t>(h);
    PanelSteps steps;
    steps.step([] { return WN_WinCreate(&frame, &info); });
    // 202 - 38 = 164 and not 162: four rows start their text at 144, and the rectangle of the
    // first row has to begin at 124, where its second line is.
    w.listTop = static_cast<int16_t>(h > 0 ? 202 - h : 200);
    if (h > 0) {
        steps.step([] { return wm_Win36ShowReset(); });
    }
    return steps.result;
}

uint32_t printHeader(int32_t area, const char* text)
{
    PanelSteps steps;
    steps.step([&] { return panel_ClearText(&frame, area); });
    steps.step([&] { return panel_Print(&frame, area, panel_Font(2, 0x0101), 5, 5, text); });
    return steps.result;
}

// The current country: kept when set, else the map cursor's, else the
// list's first; the empty name without countries.
void chooseCountry()
{
    CCountryWin* country = wm_CountryWinGet();
    if (country->GetCount() == 0) {
        country->SelectCountry("");
        return;
    }
    if (!country->m_chosenName.empty()) {
        return;
    }
    MYSTRING atCursor;
    // Without a controller atCursor stays empty, and the choice falls through to the first country
    // of the list. The city found along the way is not used.
    if (CNewRVXController* controller = GetController()) {
        int32_t x = 0;
        int32_t y = 0;
        controller->getCurrentCursorPosition(&x, &y);
        MYSTRING city;
        GetCityAndCountryAt(x, y, &atCursor, &city);
    }
    country->SelectCountry(atCursor.empty() ? country->m_countryNames.front() : atCursor);
}

// Opens the window unless it is open already. The order matters: entries and country first, since
// the icons and bars depend on their counts, then layout(), the page, the bars, and the drawing
// once the window is open.
uint32_t openWindow()
{
    if (w.open) {
        return KTX_SUCCESS;
    }
    frame.owner = 0;
    w.open = 1;
    w.entries.clear();
    CAddressSearch::InitAddress(*wm_GetCurrentAddress());
    wm_GotoAddrLoadEntries();
    wm_CountryListLoad();
    chooseCountry();
    PanelSteps steps;
    steps.step([] { return layout(); });
    resetRows(0);
    steps.step([] { return initBars(); });
    steps.step([] { return WN_WinOpen(&frame, 0, w.y, &scrfull); });
    steps.step([] { return WN_WinRefresh(&frame, 0, &scrfull); });
    const int32_t current = wm_GetCurrentWindow();
    // Coming from the city or country window, the focus is on the list and the icon shows the
    // list's keys. From elsewhere, such as the goto strip, it is on the header.
    steps.step([current] {
        return current == WINID_CITY_SEARCH || current == WINID_COUNTRY_LIST ? listIcon() : headerIcon();
    });
    steps.step([] { return printHeader(0, "CITY"); });
    steps.step([] { return printHeader(1, "COUNTRY"); });
    if (count() > 0) {
        steps.step([] { return drawRows(); });
    }
    steps.step([] { return WN_WinRefresh(&frame, 1, &scrfull); });
    return steps.result;
}

// Safe to call twice in a row: the flag is cleared first and a closed window returns at once. The
// entries and the page are kept, so the getters still answer with the last state.
uint32_t closeWindow()
{
    if (!w.open) {
        return KTX_SUCCESS;
    }
    w.open = 0;
    w.listTop = 0;
    PanelSteps steps;
    steps.step([] { return WN_WinClose(&frame, 0, w.y, &scrfull); });
    // Hidden whatever the help bar setting is now, so the second bar does not stay behind if the
    // setting changed while the window was open.
    steps.step([] { return wm_LegendBar(LEGENDBAR_LIST2)->Hide(); });
    return steps.result;
}

// For changes of the page or the text offset. A selection that moves within its page is served by
// drawRows() alone.
uint32_t showRows()
{
    PanelSteps steps;
    steps.step([] { return drawRows(); });
    steps.step([] { return moveBars(); });
    return steps.result;
}

// Hands the location on: window 42 and the goto menu closed, the map
// screen current, window 43 opened.
uint32_t useLocation(int32_t type)
{
    // The caller must already have filled the selected point or the selected address, because the
    // type passed on tells which of the two counts.
    PanelSteps steps;
    steps.step([] { return wm_AddressSearchRun(1); });
    wm_SetCurrentWindow(WINID_MAP_SCREEN);
    wm_SetLocSelType(type);
    steps.step([] { return wm_GotoMenuClose(); });
    wm_GotoMenuNoop(0);
    steps.step([] { return wm_Win43ShowHide(0); });
    return steps.result;
}

// The arguments are city, category and name, in that order, while the selected entry stores them
// as text1, text3 and text2. The country is the one chosen in the country window, not one from the
// saved record.
uint32_t usePoi(const std::string& city, const std::string& category, const std::string& name)
{
    SELECTEDPOI* poi = wm_GetSelectedPoi();
    poi->name = name;
    // The city index comes first, because the object id is looked up within that city.
    poi->cityIndex = MAPDATAREADER_FindCityByName(city);
    poi->objectId = wm_PoiCatCollect(poi->cityIndex, name);
    // A saved point carries no position of its own: the use-as menu's zoom
    // must not take the previous selection's.
    RecentLocation* entry = wm_GetSelectedPoiEntry();
    entry->x = 0;
    entry->y = 0;
    entry->text0 = wm_CountryWinGet()->m_chosenName;
    entry->text1 = city;
    entry->text2 = name;
    entry->text3 = category;
    return useLocation(SEL_POI_BY_NAME);
}

// Handles keys while the delete question is up. Confirm deletes, cancel and the timeout just hide
// the question, and other keys leave it standing. The rows receive no keys meanwhile, so the
// selected row is still the one the question was asked about.
uint32_t keyOnNotice(int32_t key)
{
    PanelSteps steps;
    if (key == kKeyConfirm) {
        steps.step([] { return wm_NoticeShowHide(1); });
        steps.step([] { return wm_GotoAddrDeleteNow(); });
        wm_SetCurrentWindow(WINID_GOTO_ADDRESS);
    } else if (key == kKeyCancel || key == kTimeOutCode) {
        steps.step([] { return wm_NoticeShowHide(1); });
    }
    return steps.result;
}

// Goes up one step: within the page, from the first entry to no selection, from there to the goto
// strip. At the top of a later page it turns back a page.
uint32_t keyUp()
{
    PAGELIST& page = w.rows;
    if (!rowSelected()) {
        PanelSteps steps;
        steps.step([] { return headerIcon(); });
        steps.step([] { return wm_GotoMenuReopen(); });
        return steps.result;
    }
    if (page.currentRow > 1) {
        --page.currentRow;
        return drawRows();
    }
    // The page starts with the first entry of the list, so there is nothing above but the header.
    // The selection is dropped instead of wrapping.
    if (page.itemIndex[0] == 0) {
        page.currentRow = 0;
        PanelSteps steps;
        steps.step([] { return drawRows(); });
        steps.step([] { return listIcon(); });
        return steps.result;
    }
    if (!pagelist_PrevPage(&page, count())) {
        pagelist_LastPage(&page, count());
    }
    return showRows();
}

// Goes down one step and wraps from the end of the list to its beginning. With no row selected the
// first press selects row 1.
uint32_t keyDown()
{
    PAGELIST& page = w.rows;
    // The key still belongs to the goto strip: the focus enters the list, which changes the icon
    // but selects no row yet.
    if (wm_GetCurrentWindow() == WINID_GOTO_MENU) {
        return listIcon();
    }
    if (count() == 0) {
        return KTX_SUCCESS;
    }
    if (!rowSelected()) {
        page.currentRow = 1;
        PanelSteps steps;
        steps.step([] { return drawRows(); });
        steps.step([] { return selectionIcon(); });
        return steps.result;
    }
    if (page.currentRow < page.visibleRows) {
        ++page.currentRow;
        return drawRows();
    }
    if (!pagelist_NextPage(&page, count())) {
        pagelist_PageAt(&page, count(), 0);
    }
    return showRows();
}

// A negative direction pages back, any other forward, and both wrap around at the ends of the
// list.
uint32_t keyPage(int32_t direction)
{
    PAGELIST& page = w.rows;
    if (count() == 0) {
        return KTX_SUCCESS;
    }
    // Read before paging, since the page functions may change the selection. The icon needs
    // redrawing just when no row was selected before.
    const bool wasSelected = rowSelected();
    if (direction < 0) {
        if (!pagelist_PrevPage(&page, count())) {
            pagelist_LastPage(&page, count());
        }
    } else if (!pagelist_NextPage(&page, count())) {
        pagelist_PageAt(&page, count(), 0);
    }
    PanelSteps steps;
    steps.step([] { return showRows(); });
    if (!wasSelected) {
        steps.step([] { return selectionIcon(); });
    }
    return steps.result;
}

// Has two meanings. With a row selected, or without any country to choose, it scrolls the text
// back by one character and stops at offset 0. Otherwise it leaves for the country window.
uint32_t keyLeft()
{
    PAGELIST& page = w.rows;
    if (rowSelected() || noCountry()) {
        if (page.textOffset > 0) {
            --page.textOffset;
            return showRows();
        }
        return KTX_SUCCESS;
    }
    PanelSteps steps;
    steps.step([] { return wm_CountryWinOpen(); });
    steps.step([] { return wm_AddressSearchRun(1); });
    steps.step([] { return wm_CountryWinProcessKey(kKeyDown); });
    // Set last, after this window has closed. When openWindow() runs with this window current, it
    // shows the list icon.
    wm_SetCurrentWindow(WINID_COUNTRY_LIST);
    return steps.result;
}

uint32_t keyRight()
{
    PAGELIST& page = w.rows;
    if (rowSelected()) {
        // The last offset shows the end of the longest first line: 26 characters allow offsets up
        // to 26 - 20 = 6. A longest line of 12 gives -8, so nothing scrolls.
        if (page.textOffset < longestFirstLine() - kVisibleChars) {
            ++page.textOffset;
            return showRows();
        }
        return KTX_SUCCESS;
    }
    PanelSteps steps;
    steps.step([] { return wm_CityWinOpen(); });
    steps.step([] { return wm_AddressSearchRun(1); });
    return steps.result;
}

// Dispatches a key when no question is shown. Key 71 acts like confirm, and keys without a case
// are ignored as a success.
uint32_t keyOnWindow(int32_t key)
{
    switch (key) {
    case kKeyConfirm:
    case 71:
        if (rowSelected()) {
            const uint32_t opened = wm_GotoAddrPopup()->Open();
            wm_SetCurrentWindow(WINID_POPUP_MENU_2);
            return opened;
        }
        return KTX_SUCCESS;
    case kKeyCancel: {
        // Cancel leaves the window open but drops the selection and rebuilds the page before the
        // focus returns to the goto strip.
        resetRows(0);
        PanelSteps steps;
        steps.step([] { return showRows(); });
        steps.step([] { return headerIcon(); });
        steps.step([] { return wm_GotoMenuReopen(); });
        return steps.result;
    }
    case kKeyUp:
        return keyUp();
    case kKeyDown:
        return keyDown();
    case kKeyPreviousPage:
        return keyPage(-1);
    case kKeyNextPage:
        return keyPage(1);
    case kKeyLeft:
        return keyLeft();
    case kKeyRight:
        return keyRight();
    case kKeyMenu:
        return rowSelected() ? wm_GotoAddrDelete() : KTX_SUCCESS;
    default:
        return KTX_SUCCESS;
    }
}

} // namespace

CGotoAddrPopupMenuWin::CGotoAddrPopupMenuWin()
{
    m_nRowText[0] = kPopupRows[0];
    m_nRowText[1] = kPopupRows[1];
}

uint32_t CGotoAddrPopupMenuWin::OnCancel()
{
    wm_SetCurrentWindow(WINID_GOTO_ADDRESS);
    Hide();
    return KTX_SUCCESS;
}

uint32_t CGotoAddrPopupMenuWin::OnConfirm()
{
    // Hides itself directly and does not go through OnCancel(): using an entry ends with the map
    // screen current, and OnCancel() would make window 42 current again.
    if (m_nSelected == 0) {
        Hide();
        if (rowSelected()) {
            wm_GotoAddrGoto(selectedEntry());
        }
    } else if (m_nSelected == 1) {
        if (rowSelected()) {
            // This just puts up the question. The entry is removed later, when keyOnNotice() gets
            // the confirm key, which is why OnCancel() can hide the popup and return to window 42
            // right away.
            wm_GotoAddrDelete();
        }
        OnCancel();
    }
    return KTX_SUCCESS;
}

// The popup is built on the first call and is the same object from then on.
CGotoAddrPopupMenuWin* wm_GotoAddrPopup()
{
    static CGotoAddrPopupMenuWin popup;
    return &popup;
}

// Replaces the entries with those of the mode's store; without a store the list is empty. The page
// and the bars still describe the old list afterwards, so a caller that shows rows follows up with
// resetRows() and initBars().
int32_t wm_GotoAddrLoadEntries()
{
    w.entries.clear();
    std::vector<std::string> lines;
    if (addressModes()) {
        if (CAddressSearch* store = wm_AddressStore()) {
            store->GetDisplayLines(lines);
        }
    } else if (CRecentLocations* list = wm_ModeRecentList()) {
        list->GetEntries(lines);
    }
    // Two lines make an entry, and a last line without a partner is dropped: five lines give two
    // entries. Writing i + 1 < size() also holds for an empty vector, where size() - 1 would wrap
    // around.
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        w.entries.emplace_back(lines[i], lines[i + 1]);
    }
    return count();
}

// Mode 0 opens, mode 1 closes, and other values do nothing.
uint32_t wm_AddressSearchRun(int32_t mode)
{
    if (mode == 0) {
        return openWindow();
    }
    return mode == 1 ? closeWindow() : KTX_SUCCESS;
}

uint32_t wm_GotoAddrProcessKey(int32_t key)
{
    // The question takes the keys before the window does, otherwise the selection could move away
    // from the entry being asked about.
    if (wm_NoticeIsShown()) {
        return keyOnNotice(key);
    }
    const uint32_t result = keyOnWindow(key);
    // The key may have closed the window, for example by using an entry or by opening the country
    // window, and then there is nothing to refresh.
    if (w.open) {
        const KtxStatus refreshed = WN_WinRefresh(&frame, 1, &scrfull);
        if (!ktx_IsFatal(result) && ktx_IsFatal(refreshed)) {
            return refreshed;
        }
    }
    // A fatal result of the key wins over one of the refresh. Lesser results are reported as
    // success.
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

uint32_t wm_GotoAddrDelete()
{
    const char* question = get_lang_string(kDeleteText);
    // A null pointer for %s is undefined behaviour, so a missing text is printed as empty.
    std::printf("LL21DELADDR              :%s\n", question ? question : "");
    std::fflush(stdout);
    PanelSteps steps;
    steps.step([] { return WN_LLSetLangCode(wm_NoticeFrame(), 0, kDeleteText, &scrfull); });
    steps.step([] { return wm_NoticeShowHide(0); });
    return steps.result;
}

// Removes the selected entry from the store and shows the list again. The index is taken before
// the reload, which would make the page stale.
uint32_t wm_GotoAddrDeleteNow()
{
    const int32_t index = selectedEntry();
    if (addressModes()) {
        CAddressSearch* store = wm_AddressStore();
        if (store != nullptr && index >= 0 && static_cast<size_t>(index) < store->GetRecords().size()) {
            store->RemoveAt(static_cast<int16_t>(index));
        }
    } else if (CRecentLocations* list = wm_ModeRecentList()) {
        std::vector<RecentLocation>& entries = list->GetList();
        if (index >= 0 && static_cast<size_t>(index) < entries.size()) {
            entries.erase(entries.begin() + index);
            list->Save();
        }
    }
    wm_GotoAddrLoadEntries();
    // Selects the first row, so the next entry can be dealt with at once. If that was the last
    // entry, the count of 0 leaves no selection and the list icon is drawn.
    resetRows(1);
    PanelSteps steps;
    steps.step([] { return initBars(); });
    steps.step([] { return drawRows(); });
    steps.step([] { return count() > 0 ? selectionIcon() : listIcon(); });
    return steps.result;
}

// Uses the record at this position of the mode's store. The -1 of selectedEntry() and positions
// past the end are ignored as a success, and the window then stays open.
uint32_t wm_GotoAddrGoto(int32_t index)
{
    if (index < 0) {
        return KTX_SUCCESS;
    }
    if (!addressModes()) {
        CRecentLocations* list = wm_ModeRecentList();
        if (list == nullptr || static_cast<size_t>(index) >= list->GetList().size()) {
            return KTX_SUCCESS;
        }
        // A copy, so the strings handed on by reference do not depend on the list while the
        // windows are switched.
        const RecentLocation entry = list->GetList()[static_cast<size_t>(index)];
        return usePoi(entry.text1, entry.text3, entry.text2);
    }
    CAddressSearch* store = wm_AddressStore();
    if (store == nullptr || static_cast<size_t>(index) >= store->GetRecords().size()) {
        return KTX_SUCCESS;
    }
    const ADDRESS record = store->GetRecords()[static_cast<size_t>(index)];
    if (record.type == "POI") {
        // The store keeps a point's category in the street and its name in
        // the crossing.
        return usePoi(record.city, record.street, record.crossing);
    }
    SELECTEDADDRESS* selected = wm_GetSelectedAddress();
    // Unlike a saved point, an address record carries its own position, which is passed on
    // together with the names.
    selected->x = record.x;
    selected->y = record.y;
    selected->street = record.street;
    selected->city = record.city;
    *wm_GetCurrentAddress() = record;
    return useLocation(SEL_ADDRESS);
}

bool wm_GotoAddrIsOpen() { return w.open != 0; }

// A reference to the live state: its contents change with the next key or reload.
const PAGELIST& wm_GotoAddrRows() { return w.rows; }

const std::vector<std::pair<std::string, std::string>>& wm_GotoAddrEntries() { return w.entries; }

// The page keeps its old positions, and drawRows() skips those that no longer have an entry.
void wm_GotoAddrClearEntries() { w.entries.clear(); }

int32_t wm_GotoAddrIcon() { return w.icon; }

int16_t wm_GotoAddrListTop() { return w.listTop; }

CRecentLocations* wm_ModeRecentList()
{
    CUserDataManager* data = GetUserDataManager();
    if (data == nullptr) {
        return nullptr;
    }
    return wm_GetSetupMode() == 6 ? data->GetRecentList1() : data->GetRecentList2();
}

CAddressSearch* wm_AddressStore()
{
    CUserDataManager* data = GetUserDataManager();
    return data ? data->GetAddressSearch() : nullptr;
}
