/*
 * Shows the setup menu with a small preview beside the highlighted entry, and turns keys into
 * moves between entries or into opening an entry's page. wm_Win3Create has to run first, because
 * it makes the helper windows, the previews and the menu frame that the rest draws on. The
 * highlighted entry is kept in menu.row, which marking, previews and page opening all go by. The
 * navigation entry's preview depends on the travel mode, so wm_Win3Open picks it anew. Opening a
 * page or leaving the menu goes through wm_Win3CloseSub, which keeps the row so that the menu can
 * come back on the same entry.
 */
#include "road/gui/setup/SetupMenu.h"

#include "road/core/lang_string.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/OperatingMode.h"
#include "road/gui/setup/SetupPageParts.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/wgl_border.h"
#include "ui/wgl_screen.h"
#include "ui/win_drawarea.h"
#include "ui/win_label.h"
#include "ui/win_simple.h"
#include "ui/win_textlist.h"
#include "ui/wn_api.h"

#include <initializer_list>

namespace {

constexpr int16_t kMenuX = 0;
constexpr int16_t kMenuY = 133;
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 157;
constexpr uint16_t kBackground = 0xBDD7;
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kYellow = 0xFFE0;
constexpr int32_t kFont = 1;
constexpr int32_t kRowHeight = 19;
constexpr int32_t kEntryWidth = 105;
constexpr int32_t kModesWidth = 150;

constexpr int32_t kTextOperatingModes = 232;
constexpr int32_t kTextDisplay = 184;
constexpr int32_t kTextNavigation = 185;
constexpr int32_t kTextUnits = 186;
constexpr int32_t kTextLanguage = 15;
constexpr int32_t kTextWindows = 187;
constexpr int32_t kTextOther = 188;

// Text lists, drawing areas.
constexpr int32_t kModesList = 0;
constexpr int32_t kPagesList = 1;   // entries 0, 1
constexpr int32_t kMoreList = 2;    // entries 3, 4
// The area numbers are positions in kAreas, as the list numbers above are positions in kLists.
// Reordering either table means changing these too.
constexpr int32_t kBackgroundArea = 0;
constexpr int32_t kUnitsArea = 1;
constexpr int32_t kArrowsArea = 2;
constexpr int32_t kModesArrowArea = 3;
constexpr int32_t kUnitsWidth = 107;
// Two text lines of 19 pixels, as the units entry is named by two words, one above the other.
constexpr int32_t kUnitsHeight = 38;

// The arrows beside entries 4 (bottom) to 0 (top), in the arrow column that
// starts at y 12; the one of "Operating Modes" in its own area.
constexpr int32_t kArrowWidth = 8;
constexpr int32_t kArrowColumnY = 12;
constexpr int32_t kArrowColumnHeight = 115;
// Measured down from the top of the area, whereas widget positions count up from the bottom of the
// window. The top of the area is at 12 + 115 = 127, so centre 9 lies at height 118, in the middle
// of entry 0's row from 108 to 127.
constexpr int32_t kArrowCentres[] = {105, 86, 57, 28, 9};
constexpr int32_t kModesArrowCentre = 9;

constexpr uint32_t kListAttributes = 0x01000001u | WIN_TX_NO_FRAME | WIN_TX_NO_GAP | WIN_TX_HIGHLIGHT_COLORS;

// A second text of 0 makes a list of one row 19 pixels high; otherwise there are two rows and 38
// pixels.
constexpr TextListInit textList(int32_t x, int32_t y, int32_t width, int32_t first, int32_t second)
{
    const int32_t rows = second != 0 ? 2 : 1;
    return {{x, y, width, kRowHeight * rows, kListAttributes, kBackground, kNavy},
            {kFont, 1, 1, {0, 0}, 0},
            {0, 0, 0, 0},
            rows,
            rows,
            1,
            width,
            kRowHeight,
            0,
            0,
            0,
            {},
            {},
            {first, second},
            kBackground,
            kNavy,
            kYellow,
            {}};
}

constexpr DrawAreaInit drawArea(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return {{x, y, width, height, 0x01000001u, kBackground, kNavy}, kBackground, kBackground, kBackground,
            kBackground, kBackground, kNavy};
}

const WnInit kMenuWindow = panel_Window(0, 0, kWidth, kHeight, kBackground);
// Positions count up from the bottom: the modes list starts at 127, entries 0 and 1 fill 89 to
// 127, and entries 3 and 4 fill 12 to 50. The gap between the last two belongs to the units area.
const TextListInit kLists[] = {textList(10, 127, kModesWidth, kTextOperatingModes, 0),
                               textList(10, 89, kEntryWidth, kTextDisplay, kTextNavigation),
                               textList(10, 12, kEntryWidth, kTextWindows, kTextOther)};
const DrawAreaInit kAreas[] = {drawArea(9, 9, 222, 121), drawArea(10, 50, kUnitsWidth, kUnitsHeight),
                               drawArea(115, kArrowColumnY, kArrowWidth, kArrowColumnHeight),
                               drawArea(162, 127, kArrowWidth, kRowHeight)};
const RectangleInit kFrame = panel_Outline(6, 6, 228, 145, kNavy, kBackground);

// Two pixels a word: 240 * 157 / 2 = 18840 words, and one to spare.
uint32_t menuPixels[kWidth * kHeight / 2 + 1];
Widget listWidgets[3];
TextListControl listControls[3];
Widget areaWidgets[4];
DrawAreaControl areaControls[4];
Widget frameWidget;
RectangleControl frameControl;
WinInitInfo menuInfo;
WD menuFrame;
CSetupMenuWin menu;

// Only fills in the descriptor and draws nothing. What it points to is static, so it outlives this
// call.
const WinInitInfo* describeMenu()
{
    menuInfo = WinInitInfo{};
    menuInfo.pixelArea = menuPixels;
    menuInfo.windowInit = &kMenuWindow;
    panel_Place(&menuInfo, WK_TEXT_LIST, 3, kLists, listWidgets, listControls);
    panel_Place(&menuInfo, WK_DRAW_AREA, 4, kAreas, areaWidgets, areaControls);
    panel_Place(&menuInfo, WK_RECTANGLE, 1, &kFrame, &frameWidget, &frameControl);
    return &menuInfo;
}

// ---- The previews: one language text a row, 17 pixels a row ----

constexpr int16_t kPreviewX = 128;
constexpr int32_t kPreviewWidth = 105;
constexpr int32_t kPreviewRow = 17;
constexpr int32_t kPreviewMargin = 8;
// Sizes the arrays and the pixel buffer of every preview, so a text table with more rows has to
// raise it.
constexpr int kMaxPreviewRows = 5;

// The texts run from top to bottom; y is the lower edge of the window on the screen.
struct PreviewText {
    int16_t y;
    int rows;
    int32_t texts[kMaxPreviewRows];
};

// Entries 0, 2, 3, 4, then the navigation entry in car mode and in the
// other modes.
constexpr PreviewText kDisplayRows{159, 5, {34, 35, 36, 17, 189}};
constexpr PreviewText kUnitsRows{134, 4, {128, 192, 347, 15}};
constexpr PreviewText kWindowsRows{99, 4, {185, 164, 193, 182}};
constexpr PreviewText kOtherRows{97, 3, {130, 90, 197}};
constexpr PreviewText kCarRows{174, 3, {8, 9, 14}};
// Starts 17 pixels higher than the car preview because it has one row less. Both end at the same
// top edge: 174 + 67 = 241 and 191 + 50 = 241.
constexpr PreviewText kRouteRows{191, 2, {8, 9}};

// One preview window with all its storage, sized for the tallest one: 53 words a row for 105
// pixels, times 8 * 2 + 17 * 5 = 101 rows. The descriptor points into the record, so a record must
// not be moved or copied once described.
struct Preview {
    WnInit window;
    LabelInit labels[kMaxPreviewRows];
    Widget widgets[kMaxPreviewRows];
    LabelControl controls[kMaxPreviewRows];
    // Two pixels a word in rows of whole words: an odd width takes a half
    // word more each row.
    uint32_t pixels[(kPreviewWidth + 1) / 2 * (kPreviewMargin * 2 + kPreviewRow * kMaxPreviewRows)];
    WinInitInfo info;
    WD frame;
};

// Entries 0-4 and the navigation entry's records of the car, walking,
// hiking-or-cycling and alpine-ski modes (slots 5-8; slot 1 is unused).
constexpr int kNavigationRecords = 5;
Preview previews[kNavigationRecords + 4];

const WinInitInfo* describePreview(Preview& preview, const PreviewText& text)
{
    const int32_t height = kPreviewMargin * 2 + kPreviewRow * text.rows;
    preview.window = panel_Window(0, 0, kPreviewWidth, height, kBackground);
    for (int i = 0; i < text.rows; ++i) {
        // Counted from the bottom so that the first text comes out on top: with five rows, text 0
        // is at 8 + 17 * 4 = 76 and text 4 at 8.
        const int32_t y = kPreviewMargin + kPreviewRow * (text.rows - 1 - i);
        preview.labels[i] = LabelInit{{4, y, kPreviewWidth - 8, kPreviewRow, 0x01000001u, kBackground, kNavy},
                                      {kFont, 1, 1, {0, 0}, 0},
                                      text.texts[i]};
    }
    preview.info = WinInitInfo{};
    preview.info.pixelArea = preview.pixels;
    preview.info.windowInit = &preview.window;
    panel_Place(&preview.info, WK_LANG_LABEL, text.rows, preview.labels, preview.widgets, preview.controls);
    return &preview.info;
}

// Describes the record and ties it to the entry's sub page; the window still has to be created
// with wm_SetupSubCreate.
void initPreview(int entry, Preview& preview, const PreviewText& text)
{
    wm_SetupSubInit(wm_SetupSubPage(entry), &preview.frame, describePreview(preview, text), kPreviewX, text.y,
                    &scrfull);
}

// The navigation entry's record of the travel mode.
int navigationRecord()
{
    // Gives slot 5 for the car, 6 for walking, 7 for hiking or cycling and 8 for ski. A mode not
    // listed falls back to the car's record.
    switch (wm_GetSetupMode()) {
    case TRAVEL_MODE_WALKING:
        return kNavigationRecords + 1;
    case TRAVEL_MODE_HIKING:
    case TRAVEL_MODE_CYCLING:
        return kNavigationRecords + 2;
    case TRAVEL_MODE_SKI:
        return kNavigationRecords + 3;
    default:
        return kNavigationRecords;
    }
}

// "Operating Modes" and the state with no entry have no preview, so showing or hiding one for them
// succeeds without doing anything.
bool hasPreview(int32_t row) { return row >= SETUP_ROW_DISPLAY && row <= SETUP_ROW_OTHER; }

KtxStatus showPreview(int32_t row) { return hasPreview(row) ? wm_SetupSubShow(wm_SetupSubPage(row)) : KTX_SUCCESS; }
KtxStatus hidePreview(int32_t row) { return hasPreview(row) ? wm_SetupSubHide(wm_SetupSubPage(row)) : KTX_SUCCESS; }

bool helpBars() { return g_SetupDisplay.HelpBars() == 1; }

// Highlights (1) or unhighlights (0) an entry.
KtxStatus markEntry(int32_t row, int32_t on)
{
    switch (row) {
    case SETUP_ROW_MODES:
        return WN_TXSelect(&menuFrame, kModesList, on, &scrfull);
    case SETUP_ROW_DISPLAY:
    case SETUP_ROW_NAVIGATION:
        return setuppage::MarkRow(&menuFrame, kPagesList, row, on);
    case SETUP_ROW_UNITS:
        return wm_Win3DrawUnits(on);
    case SETUP_ROW_WINDOWS:
    case SETUP_ROW_OTHER:
        // Turns the entry into a row of its own list: entry 3 is row 0 and entry 4 is row 1.
        return setuppage::MarkRow(&menuFrame, kMoreList, row - SETUP_ROW_WINDOWS, on);
    default:
        // Reached when no entry is highlighted, so callers need not test for that.
        return KTX_SUCCESS;
    }
}

// Moves the highlight and the preview from `row` to the entry given.
KtxStatus moveTo(int32_t next)
{
    // The old entry is cleaned up while menu.row still names it. If hiding or unmarking fails, the
    // row is not changed and goes on naming the old entry.
    KtxStatus result = hidePreview(menu.row);
    if (!ktx_IsFatal(result)) {
        result = markEntry(menu.row, 0);
    }
    if (!ktx_IsFatal(result)) {
        menu.row = next;
        result = markEntry(next, 1);
    }
    return ktx_IsFatal(result) ? result : showPreview(next);
}

// Draws a filled triangle pointing right from four upright lines, each shorter than the last. With
// centre 9, the first line starts at x 2 and goes from y 6 to 12, and the last is a single point
// at x 5, y 9.
KtxStatus drawArrow(int32_t area, int32_t centre)
{
    for (int32_t column = 0; column < 4; ++column) {
        const int32_t half = 3 - column;
        DaLine line{column + 2, centre - half, 0, 2 * half};
        const KtxStatus result = WN_DADrawLine(&menuFrame, area, &line, &scrfull);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return KTX_SUCCESS;
}

// Opens the page of `row`; the pages of entries 3 and 5 after the menu is
// hidden, the others before.
KtxStatus openPage()
{
    switch (menu.row) {
    case SETUP_ROW_MODES: {
        const KtxStatus result = wm_Win3CloseSub();
        return ktx_IsFatal(result) ? result : wm_Win45Open();
    }
    case SETUP_ROW_WINDOWS: {
        const KtxStatus result = wm_Win3CloseSub();
        return ktx_IsFatal(result) ? result : wm_Win7Open();
    }
    case SETUP_ROW_DISPLAY: {
        KtxStatus result = wm_Win5ShowHide(0);
        if (!ktx_IsFatal(result)) {
            result = wm_Win3CloseSub();
        }
        // Window 46 makes itself the current window when it opens; for this page it is done here,
        // even if a step before failed.
        wm_SetCurrentWindow(WINID_DISPLAY);
        return result;
    }
    case SETUP_ROW_NAVIGATION:
    case SETUP_ROW_UNITS:
    case SETUP_ROW_OTHER: {
        KtxStatus result = KTX_SUCCESS;
        if (menu.row == SETUP_ROW_UNITS) {
            result = wm_Win6Open();
        } else if (menu.row == SETUP_ROW_OTHER) {
            result = wm_Win8Open();
        } else if (wm_GetSetupMode() == TRAVEL_MODE_CAR) {
            result = wm_Win4ShowHide(1);
        } else {
            // The instance has to follow the travel mode, because window 46 also looks up its page
            // by the mode.
            result = wm_Win46Open(wm_GetSetupMode() == TRAVEL_MODE_WALKING ? 0 : 1);
        }
        // The menu is hidden only once the page has opened, so a failure leaves the menu on the
        // screen.
        return ktx_IsFatal(result) ? result : wm_Win3CloseSub();
    }
    default:
        return KTX_SUCCESS;
    }
}

} // namespace

CSetupMenuWin* wm_Win3Get() { return &menu; }

// Builds everything in order and stops at the first fatal failure, leaving what was made before it
// in place.
uint32_t wm_Win3Create()
{
    for (uint32_t (*create)() : {wm_Win37Create, wm_Win38Create, wm_LocalTimeCreate, wm_Win3HelpBarCreate,
                                 wm_SetupKeyBarCreate, wm_KeyHelpBarCreate}) {
        const KtxStatus result = create();
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    // The gap at index 1 is the navigation entry, whose preview is chosen by travel mode further
    // down.
    const PreviewText* const fixed[] = {&kDisplayRows, nullptr, &kUnitsRows, &kWindowsRows, &kOtherRows};
    for (int entry = 0; entry < 5; ++entry) {
        if (fixed[entry] != nullptr) {
            initPreview(entry, previews[entry], *fixed[entry]);
            const KtxStatus result = wm_SetupSubCreate(wm_SetupSubPage(entry));
            if (ktx_IsFatal(result)) {
                return result;
            }
        }
    }
    // The navigation entry's records are described once; the travel mode
    // picks one when the menu opens.
    describePreview(previews[kNavigationRecords], kCarRows);
    for (int record = 1; record < 4; ++record) {
        describePreview(previews[kNavigationRecords + record], kRouteRows);
    }
    // Needs the records described just above, since it only picks one of them and creates its
    // window.
    KtxStatus result = wm_Win3BuildPreview();
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Back to a fresh object before Init, so that no row is carried over from an earlier creation.
    menu = CSetupMenuWin{};
    menu.Init(&menuFrame, describeMenu(), kMenuX, kMenuY, &scrfull);
    result = menu.Create();
    // All lists start unhighlighted; after a failure the remaining ones are skipped.
    for (int32_t list : {kModesList, kPagesList, kMoreList}) {
        if (!ktx_IsFatal(result)) {
            result = WN_TXSelect(&menuFrame, list, 0, &scrfull);
        }
    }
    // The units text and the arrows are painted by hand, so they are not part of what the window
    // description provides.
    if (!ktx_IsFatal(result)) {
        result = wm_Win3DrawUnits(0);
    }
    return ktx_IsFatal(result) ? result : wm_Win3DrawArrows();
}

// Brings the menu up on the entry in menu.row. It is also the way back from a page, as that row
// survives wm_Win3CloseSub.
uint32_t wm_Win3Open()
{
    KtxStatus result = menu.Show();
    if (!ktx_IsFatal(result)) {
        result = menu.Refresh(0);
    }
    if (!ktx_IsFatal(result)) {
        // Painted without highlight first; if the units entry is the current one, markEntry paints
        // it again in yellow below.
        result = wm_Win3DrawUnits(0);
    }
    if (!ktx_IsFatal(result)) {
        result = wm_Win3DrawArrows();
    }
    // Runs even after a failure above, so that refreshing is not left turned off.
    const KtxStatus refreshed = menu.Refresh(1);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (ktx_IsFatal(refreshed)) {
        return refreshed;
    }
    // The travel mode may have changed since the menu was last open, and with it the navigation
    // preview.
    result = wm_Win3BuildPreview();
    if (!ktx_IsFatal(result) && helpBars()) {
        result = wm_Win3PanelShowHide(0);
    }
    // While the goto menu is the current window, the setup menu is only shown: no entry is marked,
    // no preview appears and the current window stays the same.
    if (ktx_IsFatal(result) || wm_GetCurrentWindow() == WINID_GOTO_MENU) {
        return result;
    }
    result = markEntry(menu.row, 1);
    if (!ktx_IsFatal(result)) {
        result = showPreview(menu.row);
    }
    wm_SetCurrentWindow(WINID_SETUP_MENU);
    return result;
}

// Makes "Operating Modes" the highlighted entry. The entry in menu.row is not unmarked here, so an
// earlier highlight has to be cleared before, as wm_Win3Unselect does.
uint32_t wm_Win3Reset()
{
    const KtxStatus result = WN_TXSelect(&menuFrame, kModesList, 1, &scrfull);
    menu.row = SETUP_ROW_MODES;
    wm_SetCurrentWindow(WINID_SETUP_MENU);
    return result;
}

// Handles one key with refreshing turned off, then turns it on again. If turning it off fails, the
// key is dropped.
uint32_t wm_Win3ProcessKey(int32_t key)
{
    KtxStatus result = menu.Refresh(0);
    if (ktx_IsFatal(result)) {
        return result;
    }
    switch (key) {
    case 80:
        // "Operating Modes" stands above entry 0, so the way down leads from it to entry 0 and
        // then row by row. The last entry stops there and does not wrap.
        if (menu.row == SETUP_ROW_MODES) {
            result = moveTo(SETUP_ROW_DISPLAY);
        } else if (menu.row >= SETUP_ROW_DISPLAY && menu.row < SETUP_ROW_OTHER) {
            result = moveTo(menu.row + 1);
        }
        break;
    case 72:
        // Going up from the top entry hands over to the goto menu. The setup menu is not hidden,
        // but no entry is current any more, even if the other menu failed to reopen.
        if (menu.row == SETUP_ROW_MODES) {
            result = WN_TXSelect(&menuFrame, kModesList, 0, &scrfull);
            if (!ktx_IsFatal(result)) {
                result = wm_GotoMenuReopen();
            }
            menu.row = SETUP_ROW_NONE;
        } else if (menu.row == SETUP_ROW_DISPLAY) {
            result = moveTo(SETUP_ROW_MODES);
        } else if (menu.row > SETUP_ROW_DISPLAY && menu.row <= SETUP_ROW_OTHER) {
            result = moveTo(menu.row - 1);
        }
        break;
    case 28:
    case 77:
        result = openPage();
        break;
    case 47:
    case 83:
        // The order matters: closing needs menu.row to find the preview to hide, and
        // wm_Win3Unselect forgets that row.
        result = wm_Win3CloseSub();
        if (!ktx_IsFatal(result)) {
            result = wm_GotoMenuClose();
        }
        if (!ktx_IsFatal(result)) {
            result = wm_Win3Unselect();
            wm_SetCurrentWindow(WINID_MAP_SCREEN);
        }
        break;
    default:
        break;
    }
    const KtxStatus refreshed = menu.Refresh(1);
    // The key's own fatal failure is reported before one from the refresh.
    return ktx_IsFatal(result) ? result : refreshed;
}

uint32_t wm_Win3CloseSub()
{
    KtxStatus result = hidePreview(menu.row);
    if (!ktx_IsFatal(result) && helpBars()) {
        result = wm_Win3PanelShowHide(1);
    }
    return ktx_IsFatal(result) ? result : menu.Hide();
}

uint32_t wm_Win3Unselect()
{
    const KtxStatus result = markEntry(menu.row, 0);
    // Forgotten even if the drawing failed; from here on marking and previews do nothing until a
    // row is set again.
    menu.row = SETUP_ROW_NONE;
    return result;
}

// Paints the units entry by hand; any value other than 0 highlights it. The area has one drawing
// colour, so it is set to the background for clearing and then to the text colour for the two
// lines.
uint32_t wm_Win3DrawUnits(int32_t highlighted)
{
    // The entry's area cleared; a highlighted entry differs by its text colour.
    WinColorInput fill{10, kBackground};
    KtxStatus result = WN_DASetColor(&menuFrame, kUnitsArea, &fill, &scrfull);
    WglRect box{0, 0, kUnitsWidth, kUnitsHeight};
    if (!ktx_IsFatal(result)) {
        // Clears the old text before the new one is printed over it, since the two lines are
        // repainted with each change of highlight.
        result = WN_DADrawRectangle(&menuFrame, kUnitsArea, &box, &scrfull);
    }
    WinTransparency clear{1, kBackground};
    if (!ktx_IsFatal(result)) {
        result = WN_DASetTransparency(&menuFrame, kUnitsArea, &clear);
    }
    WinColorInput text{10, highlighted ? kYellow : kNavy};
    if (!ktx_IsFatal(result)) {
        result = WN_DASetColor(&menuFrame, kUnitsArea, &text, &scrfull);
    }
    FontSpec font{kFont, 1, 1, {0, 0}, 0};
    if (!ktx_IsFatal(result)) {
        result = WN_DAPrintString(&menuFrame, kUnitsArea, &font, 3, 0, get_lang_string(kTextLanguage), &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        // One row height below the first line: drawing areas count down from their top, so y 19 is
        // the lower half of the 38 pixels.
        result = WN_DAPrintString(&menuFrame, kUnitsArea, &font, 3, kRowHeight, get_lang_string(kTextUnits),
                                  &scrfull);
    }
    return result;
}

uint32_t wm_Win3DrawArrows()
{
    WinColorInput colour{10, kNavy};
    KtxStatus result = KTX_SUCCESS;
    // Each area keeps its own colour, so both are set before any arrow is drawn.
    for (int32_t area : {kArrowsArea, kModesArrowArea}) {
        if (!ktx_IsFatal(result)) {
            result = WN_DASetColor(&menuFrame, area, &colour, &scrfull);
        }
    }
    for (int32_t centre : kArrowCentres) {
        if (!ktx_IsFatal(result)) {
            result = drawArrow(kArrowsArea, centre);
        }
    }
    return ktx_IsFatal(result) ? result : drawArrow(kModesArrowArea, kModesArrowCentre);
}

// Ties the navigation sub page to the record of the current travel mode and creates its window.
// The record has to be described already, as only its position is passed anew. hidePreview reaches
// a window through its sub page, so a navigation preview still on the screen should be hidden
// before another record takes its place.
uint32_t wm_Win3BuildPreview()
{
    const int record = navigationRecord();
    // Needed here just for the height on the screen; the texts themselves are already in the
    // record.
    const PreviewText& text = record == kNavigationRecords ? kCarRows : kRouteRows;
    Preview& preview = previews[record];
    wm_SetupSubInit(wm_SetupSubPage(SETUP_ROW_NAVIGATION), &preview.frame, &preview.info, kPreviewX, text.y,
                    &scrfull);
    return wm_SetupSubCreate(wm_SetupSubPage(SETUP_ROW_NAVIGATION));
}
