// Window 19 and popup 54: one static toolkit window, described again when
// the help-bar setting differs from the one it was laid out for, over the
// recent points of interest of the travel mode's store.
#include "road/gui/RecentPoiWin.h"

#include "road/core/SELECTEDLOCATION.h"
#include "road/core/app/road_bitmaps.h"
#include "road/gui/AddressEntryWin.h"
#include "road/gui/CCountryWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/GotoMenu.h"
#include "road/gui/ListWindowParts.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/PoiSearchCalls.h"
#include "road/gui/SearchFrames.h"
#include "road/gui/StreetOrPoiMenu.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/MapDataReader.h"
#include "road/userdata/CAddressSearch.h"
#include "road/userdata/CRecentLocations.h"
#include "road/userdata/SetupDisplay.h"

#include <algorithm>

namespace {

using namespace listwin;

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 320;
constexpr int32_t kTitleArea = 0;
constexpr int32_t kHeaderElement = 0;
constexpr int32_t kIconElement = 1;
constexpr int32_t kRowsElement = 2;
constexpr int32_t kListHeight = 200;
constexpr int32_t kDrawingSlot = 10;
constexpr uint16_t kYellow = 0xFFE0;
// Arrives in place of a key and closes the delete question just as cancel does.
constexpr int32_t kTimeOutCode = 413;
constexpr int32_t kKeyGoto = 71;
// In the order that OnConfirm tests the rows: the first goes to the point, the second asks about
// deleting it.
constexpr int32_t kPopupRows[2] = {343, 344};

// The header icons: key pictures of bitmap table 1.
constexpr uint8_t kIconImages[3] = {rvxbmp::kKeyUpDown, rvxbmp::kKeyLeftRight, rvxbmp::kKeyEnter};

// Sized for the full screen, 240 * 320 / 2 = 38400 words of two pixels each, which also covers the
// shorter layout above the help bar setting.
uint32_t pixels[kWidth * kHeight / 2];
// Unlike fixed descriptions these are not const: describe fills them again for each layout, and
// the window goes on pointing at them.
WnInit windowInit{};
TextAreaInit titleInit{};
Widget titleWidget;
TextAreaControl titleControl;
DrawAreaInit areaInits[3];
Widget areaWidgets[3];
DrawAreaControl areaControls[3];
RectangleInit rectangleInits[kBarRectangles];
Widget rectangleWidgets[kBarRectangles];
RectangleControl rectangleControls[kBarRectangles];
BitmapInit arrowInits[kBarArrows];
Widget arrowWidgets[kBarArrows];
BitmapControl arrowControls[kBarArrows];
WinInitInfo info{};
WD frame{};
// The window's whole state, shared by all steps below. Its entries are (category, name) pairs, and
// the rows refer to them by index, so a change of the entries needs resetRows before the next
// drawing.
RECENTPOIWIN w;
// Height of the rows area in the present layout. layout keeps it equal to what describe gives that
// area, and drawRows places the rows by it.
int32_t listHeight = kListHeight;

// h is the height left free at the top. The window starts h lower and is h shorter, so it still
// ends at the screen's lower edge. Inner positions count from the bottom, so the upper parts move
// down by h while the rows area stays at 20 and loses height: h = 20 puts the title at 263 and
// makes the list 180 high.
const WinInitInfo* describe(int32_t h)
{
    windowInit = panel_Window(0, h, kWidth, kHeight - h, kPanel);
    titleInit = panel_TextArea(5, 283 - h, 230, 25, 0x02200011u);
    areaInits[kHeaderElement] = listArea(5, 243 - h, 190, 26, kWhite);
    areaInits[kIconElement] = listArea(206, 227 - h, 32, 32, kPanel);
    areaInits[kRowsElement] = listArea(5, 20, RECENTPOI_ROW_WIDTH, kListHeight - h, kWhite);
    describeLowBars(220 - h, rectangleInits, arrowInits);
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &windowInit;
    panel_Place(&info, WK_TEXT_AREA, 1, &titleInit, &titleWidget, &titleControl);
    panel_Place(&info, WK_DRAW_AREA, 3, areaInits, areaWidgets, areaControls);
    panel_Place(&info, WK_RECTANGLE, kBarRectangles, rectangleInits, rectangleWidgets, rectangleControls);
    panel_Place(&info, WK_GBITMAP, kBarArrows, arrowInits, arrowWidgets, arrowControls);
    return &info;
}

CWin& window()
{
    static CWin win;
    return win;
}

uint8_t helpBar() { return g_SetupDisplay.HelpBars() == 1 ? 1 : 0; }

int32_t rowsPerPage() { return helpBar() ? RECENTPOI_HELP_BAR_ROWS : RECENTPOI_ROWS; }

int32_t mode() { return wm_GetSetupMode(); }

// These two modes keep their recent points in the address store, show the place name uncut and go
// back to window 10; the others use the mode's recent list and the city window.
bool addressModes() { return mode() == 3 || mode() == 4; }

int32_t count() { return static_cast<int32_t>(w.entries.size()); }

// Rows count from 1, and 0 means that none is highlighted. The upper bound keeps currentRow - 1
// within the page's rows.
bool rowSelected() { return w.rows.currentRow >= 1 && w.rows.currentRow <= std::min(w.rows.visibleRows, PAGELIST_MAX_ROWS); }

// The entry of the selected row; -1 with none.
int32_t selectedEntry()
{
    if (!rowSelected()) {
        return -1;
    }
    // The row is a place on the page, not an entry: on a page that starts at entry 9, row 3 is
    // read from itemIndex[2], entry 11.
    const int32_t item = w.rows.itemIndex[w.rows.currentRow - 1];
    return item >= 0 && item < count() ? item : -1;
}

std::string rowLine(const std::pair<std::string, std::string>& entry) { return entry.first + " - " + entry.second; }

int32_t longestVisibleLine()
{
    int32_t longest = 0;
    // Only the rows of the present page count, so how far the text can scroll sideways differs
    // from page to page.
    const int32_t rows = std::clamp(w.rows.visibleRows, 0, PAGELIST_MAX_ROWS);
    for (int32_t row = 0; row < rows; ++row) {
        const int32_t item = w.rows.itemIndex[row];
        if (item >= 0 && item < count()) {
            longest = std::max(longest, static_cast<int32_t>(rowLine(w.entries[static_cast<size_t>(item)]).size()));
        }
    }
    return longest;
}

// The help-bar setting's layout; the window is created again when it
// changed.
uint32_t layout()
{
    const uint8_t bar = helpBar();
    // Creating the window again is needed only when the setting differs from the one it was laid
    // out for.
    if (bar == w.laidOutHelpBar) {
        return KTX_SUCCESS;
    }
    w.laidOutHelpBar = bar;
    const int32_t h = bar ? RECENTPOI_HELP_BAR : 0;
    listHeight = kListHeight - h;
    window().Init(&frame, describe(h), 0, static_cast<int16_t>(h), &scrfull);
    return window().Create();
}

uint32_t initBars()
{
    const int32_t rows = std::max(w.rows.rowsPerPage, 1);
    // The ranges are kept at 1 or more, so an empty list still gives the bars a valid range.
    w.rowRange = {std::max(count(), 1), rows, 0, 0, 0, 1};
    w.columnRange = {std::max(longestVisibleLine(), 1), std::max(w.rows.visibleChars, 1), 0, 0, 0, 1};
    return attachBars(&frame, &w.rowBar, &w.rowRange, &w.columnBar, &w.columnRange);
}

uint32_t moveBars()
{
    PanelSteps steps;
    // The row bar follows the first entry of the page, not the highlighted row, so moving the
    // highlight within a page needs no bar update.
    steps.step([] { return scrollbar_SetPos(w.rows.itemIndex[0], &w.rowBar, &w.rowRange); });
    steps.step([] { return scrollbar_SetPosChecked(w.rows.textOffset, &w.columnBar, &w.columnRange); });
    return steps.result;
}

void resetRows(int32_t currentRow)
{
    // Starts over at the first entry with the text unscrolled, for the present number of entries.
    pagelist_Init(rowsPerPage(), count(), RECENTPOI_VISIBLE_CHARS, 0, 0, RECENTPOI_ROW_WIDTH, RECENTPOI_ROW_STEP,
                  &w.rows);
    // The wanted row is cut to what the page holds: row 5 with 4 visible rows becomes 4, and an
    // empty list gives 0, no highlight.
    w.rows.currentRow = std::clamp(currentRow, 0, w.rows.visibleRows);
}

uint32_t drawTitle()
{
    std::string title = wm_SelectedCityName();
    if (!addressModes()) {
        // Keeps the part before the first underscore: "Aville_North" is shown as "Aville". Without
        // an underscore find returns npos and the whole name stays.
        title = title.substr(0, title.find('_'));
    }
    PanelSteps steps;
    steps.step([] { return panel_ClearText(&frame, kTitleArea); });
    steps.step([&] { return panel_Print(&frame, kTitleArea, panel_Font(2, 0x0101), 5, 5, title.c_str()); });
    return steps.result;
}

uint32_t drawIcon()
{
    // The value is also the index into kIconImages, so the order of the pictures there has to
    // match the RECENTPOIICON values.
    w.icon = count() == 0 ? RECENTPOIICON_EMPTY
                          : (w.focus == RECENTPOI_FOCUS_LIST ? RECENTPOIICON_LIST : RECENTPOIICON_HEADER);
    PanelSteps steps;
    steps.step([] { return WN_DAClearAll(&frame, kIconElement, &scrfull); });
    DaBitmap bitmap{rvxbmp::kKeyTable, kIconImages[w.icon], 1, 1};
    steps.step([&] { return WN_DADrawBitmap(&frame, kIconElement, 8, 8, &bitmap, &scrfull); });
    return steps.result;
}

uint32_t drawHeader()
{
    AreaSteps paint(&frame, kHeaderElement);
    paint.clear(kWhite);
    paint.colour(kDrawingSlot, kNavy);
    paint.print(2, 3, 3, "NEW");
    return paint.done();
}

uint32_t drawRows()
{
    const PAGELIST& page = w.rows;
    AreaSteps paint(&frame, kRowsElement);
    paint.clear(kWhite);
    const int32_t rows = std::clamp(page.visibleRows, 0, PAGELIST_MAX_ROWS);
    for (int32_t i = 0; i < rows; ++i) {
        const int32_t item = page.itemIndex[i];
        if (item < 0 || item >= count()) {
            continue;
        }
        // Positions count from the bottom, so the first row gets the highest one: with a list
        // height of 200 and rows of 20, rows 0 and 1 lie at 179 and 159.
        const int32_t y = listHeight - page.rowHeight - 1 - i * page.rowHeight;
        const bool selected = i + 1 == page.currentRow;
        // The bar is painted before the text, which would otherwise be covered. The same drawing
        // slot is then given the text's colour.
        if (selected) {
            paint.colour(kDrawingSlot, kNavy);
            paint.rectangle(1, y, page.rowWidth, page.rowHeight);
        }
        paint.colour(kDrawingSlot, selected ? kYellow : kNavy);
        const std::string text = wm_Win19RowText(w.entries[static_cast<size_t>(item)], page.textOffset);
        paint.print(2, 0, y + 3, text.c_str());
    }
    return paint.done();
}

uint32_t redraw()
{
    PanelSteps steps;
    steps.step([] { return drawTitle(); });
    steps.step([] { return drawIcon(); });
    steps.step([] { return drawHeader(); });
    steps.step([] { return drawRows(); });
    return steps.result;
}

// For changes of the page or the text offset, which also move the bars. A highlight that stays on
// the page needs drawRows alone.
uint32_t showRows()
{
    PanelSteps steps;
    steps.step([] { return drawRows(); });
    steps.step([] { return moveBars(); });
    return steps.result;
}

uint32_t hideWindowAndBar()
{
    PanelSteps steps;
    steps.step([] { return wm_LegendBar(LEGENDBAR_LIST)->Hide(); });
    steps.step([] { return window().Hide(); });
    return steps.result;
}

// Shown, drawn, the help bar when on, current.
uint32_t showWindow()
{
    PanelSteps steps;
    steps.step([] { return window().Show(); });
    // Refresh(0) and Refresh(1) enclose the drawing here, as they do around the key handling in
    // wm_Win19ProcessKey.
    steps.step([] { return window().Refresh(0); });
    steps.step([] { return redraw(); });
    steps.step([] { return window().Refresh(1); });
    if (helpBar()) {
        steps.step([] { return wm_ShowReset(); });
    }
    // The window becomes current only when every step worked, so after a failure the keys do not
    // come here.
    if (!steps.failed()) {
        wm_SetCurrentWindow(WINID_RECENT_POI);
    }
    return steps.result;
}

// The recent points of the selected place from the travel mode's store.
void loadEntries()
{
    // Without a store the list simply stays empty, and wm_Win19Open then goes on to window 20.
    w.entries.clear();
    const std::string& city = wm_SelectedCityName();
    std::vector<std::pair<std::string, std::string>> pairs;
    if (addressModes()) {
        if (CAddressSearch* store = wm_AddressStore()) {
            store->GetRecentPois(pairs, city);
        }
    } else if (CRecentLocations* list = wm_ModeRecentList()) {
        list->GetSecondTexts(city, pairs);
    }
    // The stores give (name, category).
    for (auto& [name, category] : pairs) {
        // Turned round to (category, name), the order in which a row shows them; buildEntry and
        // wm_Win19GotoPoi rely on the name being second. Moving the strings is fine, since pairs
        // is dropped right after.
        w.entries.emplace_back(std::move(category), std::move(name));
    }
}

uint32_t goBack()
{
    PanelSteps steps;
    // The earlier window opens before this one is hidden.
    steps.step([] { return addressModes() ? wm_Win10Open() : wm_CityWinOpen(); });
    steps.step([] { return hideWindowAndBar(); });
    return steps.result;
}

// The entry being built for the row's point.
RecentLocation* buildEntry(int32_t item)
{
    const auto& [category, name] = w.entries[static_cast<size_t>(item)];
    // This fills the shared entry of the selected point and returns a pointer to it, so the next
    // call overwrites the result. The list holds no coordinates, which is why both are set to 0.
    RecentLocation* entry = wm_GetSelectedPoiEntry();
    entry->x = 0;
    entry->y = 0;
    entry->text0 = wm_CountryWinGet()->m_chosenName;
    entry->text1 = wm_SelectedCityName();
    entry->text2 = name;
    entry->text3 = category;
    return entry;
}

uint32_t keyOnNotice(int32_t key)
{
    PanelSteps steps;
    // Confirm takes the question away before deleting, so the list is redrawn without it. Keys
    // other than confirm, cancel and the time-out leave it standing.
    if (key == kKeyConfirm) {
        steps.step([] { return wm_NoticeShowHide(1); });
        steps.step([] { return wm_Win19DeleteNow(); });
    } else if (key == kKeyCancel || key == kTimeOutCode) {
        steps.step([] { return wm_NoticeShowHide(1); });
    }
    return steps.result;
}

uint32_t keyOnHeader(int32_t key)
{
    switch (key) {
    case kKeyDown:
        // An empty list cannot take the focus, since there would be no row 1 to highlight.
        if (count() == 0) {
            return KTX_SUCCESS;
        }
        w.focus = RECENTPOI_FOCUS_LIST;
        w.rows.currentRow = 1;
        {
            PanelSteps steps;
            steps.step([] { return drawRows(); });
            steps.step([] { return drawIcon(); });
            return steps.result;
        }
    case kKeyRight: {
        PanelSteps steps;
        steps.step([] { return wm_Win20Open(); });
        steps.step([] { return hideWindowAndBar(); });
        return steps.result;
    }
    case kKeyCancel:
    case kKeyMenu:
        return goBack();
    default:
        return KTX_SUCCESS;
    }
}

uint32_t keyUp()
{
    PAGELIST& page = w.rows;
    if (page.currentRow > 1) {
        --page.currentRow;
        return drawRows();
    }
    // Above the first entry lies the header: the highlight goes off and the focus moves there. On
    // a later page, row 1 leads to the page before instead.
    if (page.itemIndex[0] == 0) {
        page.currentRow = 0;
        w.focus = RECENTPOI_FOCUS_HEADER;
        PanelSteps steps;
        steps.step([] { return drawRows(); });
        steps.step([] { return drawIcon(); });
        return steps.result;
    }
    pagelist_PrevPage(&page, count());
    return showRows();
}

uint32_t keyDown()
{
    PAGELIST& page = w.rows;
    if (page.currentRow < page.visibleRows) {
        ++page.currentRow;
        return drawRows();
    }
    // With no further page the list settles on its last one, so the down key does not wrap round
    // to the start.
    if (!pagelist_NextPage(&page, count())) {
        pagelist_LastPage(&page, count());
    }
    return showRows();
}

uint32_t keyPage(int32_t direction)
{
    PAGELIST& page = w.rows;
    if (direction < 0) {
        // Paging back from the first page ends at entry 0, as paging on from the last ends at the
        // last page.
        if (!pagelist_PrevPage(&page, count())) {
            pagelist_PageAt(&page, count(), 0);
        }
    } else if (!pagelist_NextPage(&page, count())) {
        pagelist_LastPage(&page, count());
    }
    return showRows();
}

uint32_t keyOnList(int32_t key)
{
    PAGELIST& page = w.rows;
    switch (key) {
    case kKeyDown:
        return keyDown();
    case kKeyUp:
        return keyUp();
    case kKeyRight:
        // The text moves one character a key until the longest line of the page ends at the right
        // edge. If 30 characters fit and that line has 40, the offset stops at 10.
        if (page.textOffset < longestVisibleLine() - RECENTPOI_VISIBLE_CHARS) {
            ++page.textOffset;
            return showRows();
        }
        return KTX_SUCCESS;
    case kKeyLeft:
        if (page.textOffset > 0) {
            --page.textOffset;
            return showRows();
        }
        return KTX_SUCCESS;
    case kKeyPreviousPage:
        return keyPage(-1);
    case kKeyNextPage:
        return keyPage(1);
    case kKeyConfirm:
    case kKeyGoto: {
        const uint32_t opened = wm_RecentPoiPopup()->Open();
        // From here the keys belong to the popup, until its OnCancel makes window 19 current
        // again.
        wm_SetCurrentWindow(WINID_POPUP_MENU_5);
        return opened;
    }
    case kKeyMenu:
        return wm_Win19AskDelete();
    case kKeyCancel:
        return goBack();
    default:
        return KTX_SUCCESS;
    }
}

} // namespace

std::string wm_Win19RowText(const std::pair<std::string, std::string>& entry, int32_t offset)
{
    const std::string line = rowLine(entry);
    if (offset <= 0) {
        return line;
    }
    // A line scrolled out completely becomes one blank: "A - B" has 5 characters, so offset 4
    // leaves "B" and offset 5 gives " ". Shorter rows reach this while a longer one still scrolls.
    return static_cast<size_t>(offset) < line.size() ? line.substr(static_cast<size_t>(offset)) : " ";
}

const RECENTPOIWIN& wm_Win19State() { return w; }

CWin* wm_Win19Get() { return &window(); }

uint32_t wm_Win19Create()
{
    // Matches neither 0 nor 1, the values of helpBar, so layout is sure to describe and create the
    // window.
    w.laidOutHelpBar = 0xFF;
    return layout();
}

uint32_t wm_Win19Open()
{
    frame.owner = 0;
    // Window 20 still being current means that the user is coming back from it. The entries, focus
    // and highlight are then shown as they were left. With no entries window 19 was passed over on
    // the way in, so it is passed over again; loading here would only open window 20 once more.
    if (wm_GetCurrentWindow() == WINID_POI_NAME_LIST) {
        if (w.entries.empty()) {
            return addressModes() ? wm_Win10Open() : wm_CityWinOpen();
        }
        return showWindow();
    }
    loadEntries();
    if (w.entries.empty()) {
        return wm_Win20Open();
    }
    w.focus = RECENTPOI_FOCUS_HEADER;
    resetRows(0);
    PanelSteps steps;
    // The layout comes before the bars, because it may create the window anew and the bars have to
    // be attached to that one.
    steps.step([] { return layout(); });
    steps.step([] { return initBars(); });
    steps.step([] { return showWindow(); });
    return steps.result;
}

uint32_t wm_Win19ProcessKey(int32_t key)
{
    // While the delete question is up it gets all keys, so the list beneath cannot move away from
    // the entry in question.
    if (wm_NoticeIsShown()) {
        return keyOnNotice(key);
    }
    window().Refresh(0);
    const uint32_t result = w.focus == RECENTPOI_FOCUS_LIST ? keyOnList(key) : keyOnHeader(key);
    window().Refresh(1);
    // Only fatal results are passed on; other ones become plain success.
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

uint32_t wm_Win19GotoPoi()
{
    const int32_t item = selectedEntry();
    if (item < 0) {
        return KTX_SUCCESS;
    }
    SELECTEDPOI* poi = wm_GetSelectedPoi();
    // An entry holds only texts, so the city's index and the point's object id are looked up in
    // the map by name.
    poi->cityIndex = MAPDATAREADER_FindCityByName(wm_SelectedCityName());
    poi->name = w.entries[static_cast<size_t>(item)].second;
    poi->objectId = wm_PoiCatCollect(poi->cityIndex, poi->name);
    PanelSteps steps;
    steps.step([] { return hideWindowAndBar(); });
    // The shared entry and the selection type are set before window 43 opens, as the menu works on
    // the selected point.
    buildEntry(item);
    wm_SetLocSelType(SEL_POI_BY_NAME);
    wm_GotoMenuNoop(0);
    steps.step([] { return wm_GotoMenuClose(); });
    steps.step([] { return wm_Win43ShowHide(0); });
    return steps.result;
}

uint32_t wm_Win19AskDelete()
{
    PanelSteps steps;
    // The text is set before the question appears. Nothing is deleted here: keyOnNotice calls
    // wm_Win19DeleteNow once the user confirms.
    steps.step([] { return WN_LLSetLangCode(wm_NoticeFrame(), 0, RECENTPOI_DELETE_TEXT, &scrfull); });
    steps.step([] { return wm_NoticeShowHide(0); });
    return steps.result;
}

uint32_t wm_Win19DeleteNow()
{
    const int32_t item = selectedEntry();
    if (item < 0) {
        return KTX_SUCCESS;
    }
    // A copy, because buildEntry returns the shared entry, which other code can change.
    const RecentLocation entry = *buildEntry(item);
    if (addressModes()) {
        if (CAddressSearch* store = wm_AddressStore()) {
            store->RemovePoi(entry);
        }
    } else if (CRecentLocations* list = wm_ModeRecentList()) {
        std::vector<RecentLocation>& entries = list->GetList();
        const int32_t found = list->Find(entry);
        // An entry that is not found leaves the stored list as it is, and nothing is saved.
        if (found >= 0 && static_cast<size_t>(found) < entries.size()) {
            entries.erase(entries.begin() + found);
            list->Save();
        }
    }
    // Both are read before resetRows, which sets up w.rows again. With four rows, deleting row 4
    // highlights row 3, while deleting row 2 keeps row 2, now the entry that followed.
    const int32_t row = w.rows.currentRow;
    const bool lastRow = row == w.rows.visibleRows;
    w.entries.erase(w.entries.begin() + item);
    resetRows(lastRow ? row - 1 : row);
    // No row is left to highlight, so the focus returns to the header, where the keys still work.
    if (w.rows.currentRow == 0) {
        w.focus = RECENTPOI_FOCUS_HEADER;
    }
    PanelSteps steps;
    // The number of entries has changed, so the ranges of the bars are built anew before the
    // redraw.
    steps.step([] { return initBars(); });
    steps.step([] { return redraw(); });
    return steps.result;
}

CRecentPoiPopupMenuWin::CRecentPoiPopupMenuWin()
{
    m_nRowText[0] = kPopupRows[0];
    m_nRowText[1] = kPopupRows[1];
}

uint32_t CRecentPoiPopupMenuWin::OnCancel()
{
    // Gives the keys back to window 19, both when the popup is cancelled and, through OnConfirm,
    // before an action starts.
    wm_SetCurrentWindow(WINID_RECENT_POI);
    Hide();
    return KTX_SUCCESS;
}

uint32_t CRecentPoiPopupMenuWin::OnConfirm()
{
    // The row is noted before the popup closes, so that closing cannot affect which action runs.
    const int16_t row = m_nSelected;
    OnCancel();
    if (row == 0) {
        wm_Win19GotoPoi();
    } else if (row == 1) {
        wm_Win19AskDelete();
    }
    return KTX_SUCCESS;
}

CRecentPoiPopupMenuWin* wm_RecentPoiPopup()
{
    static CRecentPoiPopupMenuWin popup;
    return &popup;
}
