// Window 21: its description for the help-bar setting, the category lists
// of the chosen place, the rows with their icons and the keys.
#include "road/gui/CPoiCategoryWin.h"

#include "road/core/app/road_bitmaps.h"
#include "road/gui/CityWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/ListWindowParts.h"
#include "road/gui/NameLists.h"
#include "road/gui/PoiCategoriesWin.h"
#include "road/gui/PoiSearchCalls.h"
#include "road/gui/PoiSearchMenu.h"
#include "road/gui/SearchFrames.h"
#include "road/gui/StreetOrPoiMenu.h"
#include "road/gui/search/Keyboard.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/MapDataReader.h"
#include "road/userdata/CRecentLocations.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/win_label.h"

#include <algorithm>
#include <cstdlib>

namespace {

using namespace listwin;

// Runs the list in which a category of points of interest is picked for the selected city.
// wm_Win21Show builds the window and its parallel lists of names and ids, or keeps them when
// returning from the POI name window. The page list in m_rows says which items are visible, which
// row is current and how far the text is shifted; wm_Win21ProcessKey changes it and the draw
// functions read it. Confirming opens the name window, cancelling goes back to window 20. Layout,
// pixels and widgets are file-level storage shared by the single window object.
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 320;
constexpr int32_t kTitleArea = 0;
constexpr int32_t kListArea = 0;
constexpr int32_t kLabelText = 207;
constexpr int32_t kListFont = 2;
constexpr int32_t kFirstRowY = 200;
constexpr int32_t kBarX = 1;
constexpr int32_t kBarWidth = 230;
constexpr int32_t kIconX = 5;
constexpr int32_t kNameX = 30;
constexpr int32_t kDrawingSlot = 10;
constexpr int32_t kBackgroundSlot = 9;
constexpr uint16_t kYellow = 0xFFE0;
constexpr int32_t kPocketSlot = 2;
// The message box of an empty list.
constexpr int32_t kBoxX = 35;
constexpr int32_t kBoxY = 150;
constexpr int32_t kBoxWidth = 170;
// Category icons are the map symbols: bitmap code 0x01010000 + icon * 256,
// table 0 at zoom 1.
constexpr uint8_t kIconTable = rvxbmp::kSymbolTable;

// The height given up to the help bar, 0 without it. wm_Win21Create sets it together with the
// layout, and wm_Win21DrawList starts its rows from it, so both must come from the same value.
int16_t layoutOffset = 0;

// 240 * 320 / 2 = 38400 words of 32 bits, which is 16 bits for each pixel. The size covers the
// full height, so the shorter window with the help bar fits as well.
uint32_t windowPixels[kWidth * kHeight / 2];
WnInit windowInit{};
TextAreaInit titleInit{};
Widget titleWidget;
TextAreaControl titleControl;
LabelInit labelInit{};
Widget labelWidget;
LabelControl labelControl;
ListWidgets widgets;
WD windowFrame;

// Describes the window with its lower edge raised by a. Heights count upward, so parts tied to the
// top subtract a and stay where they were on the screen: with a = 20 the title lies at 265 in a
// window starting at 20, again 285. The bottom bar moves up with the window and the list area
// loses a in height. The result points to static storage that the next call overwrites.
const WinInitInfo* describe(int32_t a)
{
    windowInit = panel_FramedWindow(kWidth, kHeight - a, kPanelColours);
    windowInit.y = a;
    titleInit = panel_TextArea(10, 285 - a, 220, 25, 0x02200011u);
    labelInit = LabelInit{{10, 257 - a, 116, 18, WIN_LABEL_DEFAULT_ATTRIB, kPanel, kBlack}, {2, 1, 1, {0, 0}, 0},
                          kLabelText};
    widgets.areaInit[0] = listArea(5, 20, POICATWIN_ROW_WIDTH, 220 - a, kWhite);
    // Vertical: frame, upper and lower button, track, thumb.
    widgets.rectangleInits[0] = barPart(222, 34, 14, 192 - a);
    widgets.rectangleInits[1] = barPart(222, 226 - a, 14, 14);
    widgets.rectangleInits[2] = barPart(222, 20, 14, 14);
    widgets.rectangleInits[3] = barPart(222, 34, 14, 192 - a);
    widgets.rectangleInits[4] = barPart(222, 198 - a, 14, 28, true);
    // Horizontal: frame, left and right button, track, thumb.
    widgets.rectangleInits[5] = barPart(19, 4, 187, 14);
    widgets.rectangleInits[6] = barPart(5, 4, 14, 14);
    widgets.rectangleInits[7] = barPart(206, 4, 14, 14);
    widgets.rectangleInits[8] = barPart(19, 4, 187, 14);
    widgets.rectangleInits[9] = barPart(19, 4, 28, 14, true);
    // The order matters: the scroll bar set-up takes arrows 0 and 1 for the vertical bar and
    // starts at arrow 2 for the horizontal one.
    widgets.arrowInits[0] = arrow(224, 228 - a, 0);
    widgets.arrowInits[1] = arrow(224, 22, 1);
    widgets.arrowInits[2] = arrow(7, 6, 2);
    widgets.arrowInits[3] = arrow(208, 6, 3);
    widgets.Describe(&windowInit, windowPixels);
    panel_Place(&widgets.info, WK_TEXT_AREA, 1, &titleInit, &titleWidget, &titleControl);
    panel_Place(&widgets.info, WK_LANG_LABEL, 1, &labelInit, &labelWidget, &labelControl);
    return &widgets.info;
}

bool helpBarOn() { return g_SetupDisplay.HelpBars() == 1; }

// Counts the names only, so the ids must be equally long wherever a row number is used for both;
// wm_Win21Build cuts them to match.
int32_t count() { return static_cast<int32_t>(wm_Win21Get()->m_names.size()); }

bool addressModes()
{
    const int32_t mode = wm_GetSetupMode();
    return mode == 3 || mode == 4;
}

// The icon of the category: the low byte of its entry in the icon table, 0
// beyond it.
uint8_t iconOf(int32_t categoryId)
{
    const std::vector<int32_t>& icons = wm_CategoryIconList();
    if (categoryId < 0 || static_cast<size_t>(categoryId) >= icons.size()) {
        return 0;
    }
    return rvxbmp::CategorySymbol(icons[static_cast<size_t>(categoryId)]);
}

// A failing result passes; any other becomes success.
uint32_t passed(uint32_t result) { return ktx_IsFatal(result) ? result : KTX_SUCCESS; }

uint32_t closeLegendBar() { return wm_ListLegendBarShowHide(1); }

// For a new page. The text bar is set up afresh because the longest visible name, and so its
// range, can differ from page to page.
uint32_t redrawPage()
{
    PanelSteps steps;
    steps.step([] { return wm_Win21SetListScrollPos(); });
    steps.step([] { return wm_Win21InitTextScrollBar(); });
    steps.step([] { return wm_Win21DrawTitle(); });
    steps.step([] { return wm_Win21DrawList(); });
    return steps.result;
}

// For a shift of the text on the same page: the range still holds, so only the position in the
// text bar is set.
uint32_t redrawShifted()
{
    PanelSteps steps;
    steps.step([] { return wm_Win21SetTextScrollPos(); });
    steps.step([] { return wm_Win21DrawTitle(); });
    steps.step([] { return wm_Win21DrawList(); });
    return steps.result;
}

} // namespace

CPoiCategoryWin::CPoiCategoryWin() { Init(&windowFrame, describe(0), 0, 0, &scrfull); }

CPoiCategoryWin* wm_Win21Get()
{
    static CPoiCategoryWin window;
    return &window;
}

// Swapping with empty temporaries gives the memory back, which clear() need not do.
void wm_Win21Destroy()
{
    CPoiCategoryWin* w = wm_Win21Get();
    std::vector<std::string>().swap(w->m_names);
    std::vector<int32_t>().swap(w->m_ids);
    std::string().swap(w->m_chosenName);
}

void wm_Win21Construct()
{
    // The window can be constructed again, but the exit handler must be registered just once.
    static bool registered = false;
    CPoiCategoryWin* w = wm_Win21Get();
    *w = CPoiCategoryWin();
    wm_Win21Clear();
    if (!registered) {
        registered = true;
        // wm_Win21Get has already built the static window at this point, so the handler runs
        // before that window's destructor.
        std::atexit(wm_Win21Destroy);
    }
}

int16_t wm_Win21LayoutOffset() { return layoutOffset; }

const char* wm_Win21ChosenName() { return wm_Win21Get()->m_chosenName.c_str(); }

int32_t wm_Win21ChosenId() { return wm_Win21Get()->m_nChosenId; }

// Empties the lists and the chosen name; m_nChosenId keeps its last value.
uint32_t wm_Win21Clear()
{
    CPoiCategoryWin* w = wm_Win21Get();
    w->m_names.clear();
    w->m_ids.clear();
    w->m_chosenName.clear();
    return KTX_SUCCESS;
}

// Returns 1 if the city has categories and 0 if not, which is a flag and no result code; window 10
// is told the same. It writes to the lists the window itself shows.
uint32_t wm_Win21PreloadForCity(int32_t cityIndex)
{
    CPoiCategoryWin* w = wm_Win21Get();
    wm_PoiCatNamesForList(cityIndex, &w->m_names, &w->m_ids);
    const uint8_t found = w->m_names.empty() ? 0 : 1;
    wm_Win10SetHasCategories(found);
    return found;
}

uint32_t wm_Win21Create()
{
    // The setting is read once here, so the layout, the window position and layoutOffset agree
    // with each other.
    const int32_t a = helpBarOn() ? POICATWIN_HELP_BAR : 0;
    layoutOffset = static_cast<int16_t>(a);
    CPoiCategoryWin* w = wm_Win21Get();
    w->Init(&windowFrame, describe(a), 0, static_cast<int16_t>(a), &scrfull);
    return w->Create();
}

// Fills the lists when no city was found, passing -1 in place of the city index. A category is
// kept only if the search finds at least one entry for it; the entries themselves are dropped.
// Rows are appended, so the lists must be empty beforehand.
void wm_Win21FillWithoutCity()
{
    CPoiCategoryWin* w = wm_Win21Get();
    std::vector<MYSTRING> names;
    std::vector<int32_t> ids;
    wm_PoiCatNamesForList(-1, &names, &ids);
    // The shorter length bounds the loop, since both lists are read with the same index.
    const size_t both = std::min(names.size(), ids.size());
    for (size_t i = 0; i < both; ++i) {
        std::vector<MYSTRING> entries;
        std::vector<int32_t> entryIds;
        if (wm_PoiCatNamesForNameWin(-1, ids[i], &entries, &entryIds) > 0) {
            w->m_names.push_back(names[i]);
            w->m_ids.push_back(ids[i]);
        }
    }
}

uint32_t wm_Win21Build()
{
    CPoiCategoryWin* w = wm_Win21Get();
    PanelSteps steps;
    steps.step([] { return wm_Win21Create(); });
    if (steps.failed()) {
        return steps.result;
    }
    // Must come before the filling, because wm_Win21FillWithoutCity appends and would otherwise
    // add to the rows of the previous place.
    wm_Win21Clear();
    wm_Win21DrawTitle();
    const int32_t city = MAPDATAREADER_FindCityByName(wm_SelectedCityName());
    if (city != -1) {
        wm_PoiCatNamesForList(city, &w->m_names, &w->m_ids);
    } else {
        wm_Win21FillWithoutCity();
    }
    // The two lists go together row by row.
    const size_t both = std::min(w->m_names.size(), w->m_ids.size());
    w->m_names.resize(both);
    w->m_ids.resize(both);
    // An empty list ends in a message box. Its result is returned, and wm_Win21Show recognises the
    // case by the empty names, not by that result.
    if (w->m_names.empty()) {
        return wm_MsgBoxShowText(POICATWIN_NO_POINTS_TEXT, kBoxX, kBoxY, kBoxWidth, 1);
    }
    // Has to precede both scroll bars: they read the rows per page, the visible characters and the
    // visible items from m_rows.
    pagelist_Init(helpBarOn() ? POICATWIN_HELP_BAR_ROWS : POICATWIN_ROWS, count(), POICATWIN_VISIBLE_CHARS, 1, 0,
                  POICATWIN_ROW_WIDTH, POICATWIN_ROW_STEP, &w->m_rows);
    steps.step([] { return wm_Win21InitListScrollBar(); });
    steps.step([] { return wm_Win21InitTextScrollBar(); });
    steps.step([] { return wm_Win21DrawTitle(); });
    return steps.failed() ? steps.result : KTX_SUCCESS;
}

uint32_t wm_Win21Show()
{
    CPoiCategoryWin* w = wm_Win21Get();
    windowFrame.owner = 0;
    uint32_t result = KTX_SUCCESS;
    // Coming back from the POI name window, the build is skipped so that the lists, the page and
    // the current row are still those the user left.
    if (wm_GetCurrentWindow() != WINID_POI_NAME) {
        result = wm_Win21Build();
    }
    // With no rows or a fatal result the window is not shown, and the current window id stays
    // unchanged.
    if (w->m_names.empty() || ktx_IsFatal(result)) {
        return result;
    }
    PanelSteps steps;
    steps.step([w] { return w->Show(); });
    steps.step([w] { return w->Refresh(0); });
    steps.step([] { return wm_Win21DrawTitle(); });
    steps.step([] { return wm_Win21DrawList(); });
    steps.step([w] { return w->Refresh(1); });
    if (helpBarOn()) {
        steps.step([] { return wm_ListLegendBarShowHide(0); });
    }
    steps.step([w] { return w->Refresh(0); });
    steps.step([] { return wm_Win20Get()->Hide(); });
    if (steps.failed()) {
        return steps.result;
    }
    // Recorded only after the steps have succeeded, so a failed opening does not make this the
    // current window.
    wm_SetCurrentWindow(WINID_POI_CATEGORY);
    return KTX_SUCCESS;
}

uint32_t wm_Win21DrawTitle()
{
    std::string title = wm_SelectedCityName();
    // Setup modes 3 and 4 show the city name untrimmed. The trimming works on a local copy and
    // leaves the selected name alone.
    if (!addressModes()) {
        str_TrimAfterChar(title);
    }
    PanelSteps steps;
    steps.step([] { return panel_ClearText(&windowFrame, kTitleArea); });
    steps.step([&] { return panel_Print(&windowFrame, kTitleArea, panel_Font(2, 0x0101), 5, 5, title.c_str()); });
    return steps.result;
}

uint32_t wm_Win21DrawList()
{
    const CPoiCategoryWin* w = wm_Win21Get();
    const PAGELIST& page = w->m_rows;
    AreaSteps paint(&windowFrame, kListArea);
    paint.colour(kBackgroundSlot, kWhite);
    paint.colour(kDrawingSlot, kNavy);
    paint.clear(kNavy);
    paint.step([] { return WN_DASetGMode(&windowFrame, kListArea, 0, &scrfull); });
    // Heights count upward, so the first row is the highest and each following one lies a row
    // height lower: with a height of 20 and no help bar, 200, 180, 160.
    int32_t y = kFirstRowY - layoutOffset;
    // Keeps the loop inside the itemIndex array whatever the page list reports.
    const int32_t rows = std::clamp(page.visibleRows, 0, PAGELIST_MAX_ROWS);
    for (int32_t row = 0; row < rows; ++row, y -= page.rowHeight) {
        const int32_t item = page.itemIndex[row];
        // A row without a valid item is left blank but keeps its place, since y moves on in the
        // loop header.
        if (item < 0 || item >= count()) {
            continue;
        }
        // currentRow counts from 1 and the loop from 0, so currentRow 1 selects row 0.
        const bool selected = row + 1 == page.currentRow;
        // Reset for each row; otherwise the yellow of a selected row would carry over to the rows
        // below it.
        paint.colour(kDrawingSlot, kNavy);
        if (selected) {
            // The bar is drawn while the slot is still navy, and only then does the slot turn
            // yellow for the text. Two pixels of the row height stay free between rows.
            paint.rectangle(kBarX, y, kBarWidth, page.rowHeight - 2);
            paint.colour(kDrawingSlot, kYellow);
        }
        // Grey is the transparent colour just for the icon, so its grey pixels let the page or the
        // selection bar show through; navy takes over again before the name is printed.
        WinTransparency grey{1, kGrey};
        paint.step([&] { return WN_DASetTransparency(&windowFrame, kListArea, &grey); });
        DaBitmap icon{kIconTable, iconOf(w->m_ids[static_cast<size_t>(item)]), 1, 1};
        paint.step([&] { return WN_DADrawBitmap(&windowFrame, kListArea, kIconX, y + 1, &icon, &scrfull); });
        WinTransparency navy{1, kNavy};
        paint.step([&] { return WN_DASetTransparency(&windowFrame, kListArea, &navy); });
        paint.print(kListFont, kNameX, y + 1,
                    pagelist_TextFrom(w->m_names[static_cast<size_t>(item)], page.textOffset));
    }
    return paint.done();
}

uint32_t wm_Win21InitListScrollBar()
{
    CPoiCategoryWin* w = wm_Win21Get();
    // The range is at least 1, so that the bar is never set up over nothing.
    w->m_rowRange = {std::max(count(), 1), w->m_rows.rowsPerPage, 0, 0, 0, 1};
    Widget* rectangles = windowFrame.widgetArrays[win_PositionOf(WK_RECTANGLE)];
    Widget* arrows = windowFrame.widgetArrays[win_PositionOf(WK_GBITMAP)];
    wex_SBAttachWidgets(&w->m_rowBar, &rectangles[kVerticalParts], &arrows[0]);
    return wex_SBarInit(&w->m_rowBar, PAGELIST_VERTICAL_BAR, &w->m_rowRange);
}

// Also stores the longest visible name, which wm_Win21ShiftRight uses as its limit; after a change
// of page this has to run before the text can be shifted correctly.
uint32_t wm_Win21InitTextScrollBar()
{
    CPoiCategoryWin* w = wm_Win21Get();
    w->m_nLongestVisible = wm_Win21LongestVisibleName();
    w->m_columnRange = {std::max(w->m_nLongestVisible, 1), std::max(w->m_rows.visibleChars, 1), 0, 0, 0, 1};
    Widget* rectangles = windowFrame.widgetArrays[win_PositionOf(WK_RECTANGLE)];
    Widget* arrows = windowFrame.widgetArrays[win_PositionOf(WK_GBITMAP)];
    wex_SBAttachWidgets(&w->m_columnBar, &rectangles[kHorizontalParts], &arrows[2]);
    return wex_SBarInit(&w->m_columnBar, PAGELIST_HORIZONTAL_BAR, &w->m_columnRange);
}

uint32_t wm_Win21SetListScrollPos()
{
    CPoiCategoryWin* w = wm_Win21Get();
    // The bar follows the first item of the page, not the selected row, so moving within a page
    // leaves it alone.
    return passed(scrollbar_SetPos(w->m_rows.itemIndex[0], &w->m_rowBar, &w->m_rowRange));
}

uint32_t wm_Win21SetTextScrollPos()
{
    CPoiCategoryWin* w = wm_Win21Get();
    return passed(scrollbar_SetPosChecked(w->m_rows.textOffset, &w->m_columnBar, &w->m_columnRange));
}

// Looks only at the rows on the page, not at the whole list. Gives 0 while the page has no current
// row or no visible rows, and skips invalid items.
int32_t wm_Win21LongestVisibleName()
{
    const CPoiCategoryWin* w = wm_Win21Get();
    const PAGELIST& page = w->m_rows;
    if (page.currentRow == 0 || page.visibleRows <= 0) {
        return 0;
    }
    int32_t longest = 0;
    const int32_t rows = std::min(page.visibleRows, PAGELIST_MAX_ROWS);
    for (int32_t row = 0; row < rows; ++row) {
        const int32_t item = page.itemIndex[row];
        if (item >= 0 && item < count()) {
            longest = std::max(longest, static_cast<int32_t>(w->m_names[static_cast<size_t>(item)].size()));
        }
    }
    return longest;
}

// Within the page only the list is redrawn; from the first row it passes on to the previous page,
// which also updates the bars and the title.
uint32_t wm_Win21RowUp()
{
    PAGELIST& page = wm_Win21Get()->m_rows;
    if (page.currentRow > 1) {
        --page.currentRow;
        return wm_Win21DrawList();
    }
    return wm_Win21PrevPage();
}

uint32_t wm_Win21RowDown()
{
    PAGELIST& page = wm_Win21Get()->m_rows;
    if (page.currentRow < page.visibleRows) {
        ++page.currentRow;
        return wm_Win21DrawList();
    }
    return wm_Win21NextPage();
}

uint32_t wm_Win21PrevPage()
{
    PAGELIST& page = wm_Win21Get()->m_rows;
    // When the page list cannot step back, the page is laid out from position 0 instead, and the
    // redraw follows in either case.
    if (!pagelist_PrevPage(&page, count())) {
        pagelist_PageAt(&page, count(), 0);
    }
    return redrawPage();
}

uint32_t wm_Win21NextPage()
{
    PAGELIST& page = wm_Win21Get()->m_rows;
    // When there is no further page to step to, the last page is laid out, so the key never leaves
    // the list.
    if (!pagelist_NextPage(&page, count())) {
        pagelist_LastPage(&page, count());
    }
    return redrawPage();
}

uint32_t wm_Win21ShiftLeft()
{
    PAGELIST& page = wm_Win21Get()->m_rows;
    if (page.textOffset <= 0) {
        return KTX_SUCCESS;
    }
    --page.textOffset;
    return redrawShifted();
}

uint32_t wm_Win21ShiftRight()
{
    CPoiCategoryWin* w = wm_Win21Get();
    PAGELIST& page = w->m_rows;
    // Stops once the end of the longest visible name is in view: if 30 characters fit and that
    // name has 34, the offset ends at 4. If all names fit, the limit is 0 or less and nothing
    // moves.
    if (page.textOffset >= w->m_nLongestVisible - POICATWIN_VISIBLE_CHARS) {
        return KTX_SUCCESS;
    }
    ++page.textOffset;
    return redrawShifted();
}

uint32_t wm_Win21Confirm()
{
    CPoiCategoryWin* w = wm_Win21Get();
    const PAGELIST& page = w->m_rows;
    // Checked before the row is used as an index: row 0, meaning no current row, would read in
    // front of itemIndex.
    if (page.currentRow < 1 || page.currentRow > std::min(page.visibleRows, PAGELIST_MAX_ROWS)) {
        return KTX_SUCCESS;
    }
    const int32_t item = page.itemIndex[page.currentRow - 1];
    if (item < 0 || item >= count()) {
        return KTX_SUCCESS;
    }
    w->m_chosenName = w->m_names[static_cast<size_t>(item)];
    w->m_nChosenId = w->m_ids[static_cast<size_t>(item)];
    // The choice goes to the shared POI entry as well as to this window, and must be stored before
    // the name window is opened.
    wm_GetSelectedPoiEntry()->text3 = w->m_chosenName;
    // Text and length of the typed input are reset together so that they agree.
    g_KbdTypedText[kPocketSlot][0] = '\0';
    g_KbdTypedLength[kPocketSlot] = 0;
    wm_PoiNameWinOpen();
    // The lists are kept, unlike on cancelling, because wm_Win21Show reuses them on return from
    // the name window.
    const uint32_t hidden = w->Hide();
    return helpBarOn() ? closeLegendBar() : hidden;
}

// Opens window 20 before hiding this one, then drops the lists. The result is that of the hiding;
// the legend bar's is not passed on.
uint32_t wm_Win21Cancel()
{
    CPoiCategoryWin* w = wm_Win21Get();
    wm_Win20Open();
    if (helpBarOn()) {
        closeLegendBar();
    }
    const uint32_t hidden = w->Hide();
    w->m_names.clear();
    w->m_ids.clear();
    return hidden;
}

// Each key is handled between Refresh(0) and Refresh(1), and the second call follows even when the
// action failed. Key 71 confirms like the confirm key, the menu key cancels, and an unknown key
// returns success without a change.
uint32_t wm_Win21ProcessKey(int32_t key)
{
    CPoiCategoryWin* w = wm_Win21Get();
    w->Refresh(0);
    uint32_t result = KTX_SUCCESS;
    switch (key) {
    case kKeyConfirm:
    case 71:
        result = wm_Win21Confirm();
        break;
    case kKeyCancel:
    case kKeyMenu:
        result = wm_Win21Cancel();
        break;
    case kKeyUp:
        result = wm_Win21RowUp();
        break;
    case kKeyDown:
        result = wm_Win21RowDown();
        break;
    case kKeyPreviousPage:
        result = wm_Win21PrevPage();
        break;
    case kKeyNextPage:
        result = wm_Win21NextPage();
        break;
    case kKeyLeft:
        result = wm_Win21ShiftLeft();
        break;
    case kKeyRight:
        result = wm_Win21ShiftRight();
        break;
    default:
        break;
    }
    w->Refresh(1);
    return result;
}
