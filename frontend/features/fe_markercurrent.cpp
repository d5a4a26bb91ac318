// The current markers list (dialog 78): the home marker and the recently
// visited ones pinned on page 0, then the line's other markers, ten rows a
// page with symbol, name, date and time; its counters and help strip; the
// moves, the delete of the highlighted marker and the leave back to the
// sub-menu.
#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

#include "frontend/features/fe_marker.h"
#include "frontend/features/fe_marker_internal.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_tables.h"
#include "frontend/core/fe_utils.h"
#include "frontend/info/fe_gotoconfirm.h"

#include "backend/rtm.h"
#include "platform/ut_date.h"
#include "ui/cl_lang.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using namespace fe_menuwin;

// Draws and drives a paged list of markers from shared state: page, pages and row say where the
// user is, highlighted how the current row looks. Opening rebuilds the marker record, counts the
// pages and paints the first one; a move then changes row or page and repaints two rows or the
// whole page. Row drawing and delete both turn a list index into a handle through
// fe_MarkerOfCurrentListRow, so the row seen is the row deleted. The list has to be open before
// the focus enters it, because a row repaint on a closed window only records the mode.
constexpr int32_t kArea = 0;
constexpr int32_t kUsed = 0, kAvailable = 1;
constexpr int32_t kFont = 3;  // 25 characters in the 199 pixels after the symbol
constexpr int32_t kCounterFont = 4;
// Rows are placed by their lower edge and y grows upwards: row 0 covers y 164 to 181, and row 9
// starts at 164 - 9 * 18 = 2.
constexpr int32_t kRowWidth = 224, kRowHeight = 18, kTopRowY = 164;
constexpr int32_t kSymbolX = 5, kTextX = 25;
constexpr int32_t kInkSlot = 10;
constexpr int32_t kListSymbolInk = 13;
constexpr uint8_t kScratch16Slot = 2;
constexpr int32_t kFirstMonthCode = 18;
// Two spellings of one pattern: 0x4E is 78, so three such bytes read as decimal pairs give 787878
// and read as one packed number give 0x4E4E4E.
constexpr double kMissingBytes = 787878.0, kMissingPacked = 0x4E4E4E;

// Open while its frame is shown.
bool bglMarkerCurrentListWinOpen() { return shown(MarkerCurrentListWD); }
// page and row count from 0, and the list index is page * FE_MARKER_LIST_ROWS + row: with ten rows
// a page, page 2 and row 3 is entry 23.
int32_t page = 0, pages = 1, row = 0;
// How the current row is drawn: 0 unhighlighted, 1 the list has the focus,
// 2 the focus is in the confirmation opened from it.
int32_t highlighted = 0;

// A recently visited marker counts twice, once pinned and once at its place in the line. The home
// marker counts once, since it is already among the line's markers.
int32_t rowCount(FrontEndDBase* db) { return markerCount() + fe_markerinfo::recentCount(fe_markerinfo::of(db)); }

// Unlike rowCount, this has to add the home marker itself, because it counts only the rows at the
// top of page 0.
int32_t pinnedCount(FrontEndDBase* db)
{
    const uint8_t* info = fe_markerinfo::of(db);
    return (fe_markerinfo::home(info) != RTM_NO_HANDLE ? 1 : 0) + fe_markerinfo::recentCount(info);
}

// Rows on the shown page.
int32_t rowsOnPage(FrontEndDBase* db)
{
    // With 23 rows, page 2 has 23 - 20 = 3 left, while page 0 has 23 left and is cut to a full
    // page.
    const int32_t left = rowCount(db) - page * FE_MARKER_LIST_ROWS;
    return left < FE_MARKER_LIST_ROWS ? left : FE_MARKER_LIST_ROWS;
}

// Sets the one ink entry that boxes, lines and text share, so it must be called again before each
// drawing that needs another colour.
KtxStatus ink(uint16_t colour)
{
    WinColorInput input{kInkSlot, colour};
    return WN_DASetColor(&MarkerCurrentListWD, kArea, &input, &scrfull);
}

// The language strings are counted: byte 0 holds the length and the text follows, so the length
// bounds the copy. The twelve names have consecutive codes from 18, which makes March code 20. A
// missing string gives dashes of the same width.
std::string monthName(int32_t month)
{
    const uint8_t* counted = cl_GetLangString(kFirstMonthCode + month - 1);
    return counted ? std::string(reinterpret_cast<const char*>(counted + 1), counted[0]).substr(0, 3) : "---";
}

bool missing(double value) { return value == kMissingBytes || value == kMissingPacked; }

// Builds the seven-character date; out needs 16 bytes. The double modulo keeps the year within 0
// to 99 for negative input too, and turns a years-since-1900 value such as 124 into 24.
void dateText(int32_t day, int32_t month, int32_t year, char* out)
{
    std::snprintf(out, 16, "%2d%.3s%02d", day % 100, monthName(month).c_str(), (year % 100 + 100) % 100);
}

// Paints one row completely, background first, so it can replace whatever the row showed before.
// It neither refreshes the window nor restores the frame around the pinned rows; the callers do
// both after their last row. A row without a marker is left untouched and counts as success.
KtxStatus printRow(FrontEndDBase* db, int32_t r, int32_t mode)
{
    const int32_t i = page * FE_MARKER_LIST_ROWS + r;
    const uint32_t handle = fe_MarkerOfCurrentListRow(db, i);
    if (handle == RTM_NO_HANDLE) {
        return KTX_SUCCESS;
    }
    // The pinned background is only the default: either highlight mode below replaces it.
    const bool pinned = page == 0 && r < pinnedCount(db);
    uint16_t back = pinned ? FE_ROW_PINNED_BACK : FE_ROW_BACK, text = FE_ROW_TEXT;
    if (mode == 1) {
        back = FE_ROW_FOCUS_BACK, text = FE_ROW_FOCUS_TEXT;
    } else if (mode == 2) {
        back = FE_ROW_PARENT_BACK, text = FE_ROW_PARENT_TEXT;
    }
    void* markers = fe_MarkerPage();
    char name[RTM_POINT_NAME_CHARS + 1] = {};
    uint8_t time[3] = {}, date[3] = {};
    KtxStatus result = fe_Chain([&] { return rtm_SHPH_GetComment(markers, handle, name); },
                                [&] { return rtm_SHPH_GetTimeDate(markers, handle, time, date); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The buffer takes the store's longest name, but the row has room for fewer characters, so the
    // name is cut here to leave space for date and time.
    name[FE_MARKER_NAME_CHARS] = '\0';
    char when[FE_DATE_TIME_TEXT_BYTES] = {};
    // The store fills time before date, while this function takes date first; both are three-byte
    // arrays, so the compiler would not notice a swap.
    fe_SUB_MarkerDateTimeText(db, date, time, when);
    const std::string line = std::string(name) + " " + when;
    const int32_t y = kTopRowY - kRowHeight * r;
    WglRect box{0, y, kRowWidth, kRowHeight};
    DaBitmap bitmap{kScratch16Slot, 0, 1, 1};
    FontSpec font{kFont, 1, 1, {0, 0}, 0};
    WinTransparency transparency{1, 0};
    const int32_t symbol = fe_MarkerSymbolOf(markers, handle);
    // The order matters: the box would cover symbol and text if it came later, the symbol is
    // rendered into the scratch bitmap just before that bitmap is drawn, and the ink changes from
    // background to text colour in between.
    return fe_Chain([&] { return ink(back); },
                    [&] { return WN_DADrawRectangle(&MarkerCurrentListWD, kArea, &box, &scrfull); },
                    [&] {
                        return fe_SUB_MarkerPicture(symbol, false, kListSymbolInk,
                                                    fe_BitmapSlots[kScratch16Slot].data);
                    },
                    [&] { return WN_DASetTransparency(&MarkerCurrentListWD, kArea, &transparency); },
                    [&] { return WN_DADrawBitmap(&MarkerCurrentListWD, kArea, kSymbolX, y + 1, &bitmap, &scrfull); },
                    [&] { return ink(text); },
                    [&] {
                        return WN_DAPrintString(&MarkerCurrentListWD, kArea, &font, kTextX, y + 1, line.c_str(),
                                                &scrfull);
                    });
}

// Draws the border around the pinned rows. Its lines lie inside the row boxes, so painting a
// pinned row wipes part of it and it has to be drawn again afterwards.
KtxStatus pinnedFrame(FrontEndDBase* db)
{
    const int32_t n = pinnedCount(db);
    if (page != 0 || n == 0) {
        return KTX_SUCCESS;
    }
    const int32_t bottom = kTopRowY - kRowHeight * (n - 1);
    const int32_t top = kTopRowY + kRowHeight - 1;
    // Each line is a start point and an extent. With three pinned rows bottom is 164 - 36 = 128
    // and top is 181, so the upright lines extend by 53.
    DaLine lines[] = {{0, bottom, kRowWidth - 1, 0},
                      {0, top, kRowWidth - 1, 0},
                      {0, bottom, 0, top - bottom},
                      {kRowWidth - 1, bottom, 0, top - bottom}};
    KtxStatus result = ink(0x0000);
    for (DaLine& line : lines) {
        if (ktx_IsFatal(result)) {
            break;
        }
        result = WN_DADrawLine(&MarkerCurrentListWD, kArea, &line, &scrfull);
    }
    return result;
}

// Records the mode even when the window is closed, then repaints the current row, the pinned frame
// and the screen. It works on row as it stands, so row must be set before the call.
KtxStatus redrawRow(FrontEndDBase* db, int32_t mode)
{
    highlighted = mode;
    if (!bglMarkerCurrentListWinOpen()) {
        return KTX_SUCCESS;
    }
    return fe_Chain([&] { return printRow(db, row, mode); }, [&] { return pinnedFrame(db); },
                    [] { return WN_WinRefresh(&MarkerCurrentListWD, 1, &scrfull); });
}

// Used comes from markerCount and not from rowCount, as the pinned repeats take no room in the
// store. Available is what remains up to FE_MARKERS_MAX.
KtxStatus updateCounters()
{
    WinValue used{}, available{};
    used.integer = markerCount();
    available.integer = FE_MARKERS_MAX - used.integer;
    FontSpec font{kCounterFont, 1, 1, {0, 0}, 0};
    WinColorInput navy{kInkSlot, FE_ROW_TEXT};
    WinTransparency transparency{1, 0};
    return fe_Chain([] { return WN_DAClearAll(&MarkersUsedAvailableWD, 0, &scrfull); },
                    [&] { return WN_DASetColor(&MarkersUsedAvailableWD, 0, &navy, &scrfull); },
                    [&] { return WN_DASetTransparency(&MarkersUsedAvailableWD, 0, &transparency); },
                    [&] { return WN_DAPrintString(&MarkersUsedAvailableWD, 0, &font, 0, 1, "Used", &scrfull); },
                    [&] { return WN_UFUpdate(&MarkersUsedAvailableWD, kUsed, &used, &scrfull); },
                    [&] { return WN_UFUpdate(&MarkersUsedAvailableWD, kAvailable, &available, &scrfull); });
}

// Both variables must be set before the repaint, which reads page to choose the markers and row to
// place the highlight.
KtxStatus showPage(FrontEndDBase* db, int32_t newPage, int32_t newRow)
{
    page = newPage;
    row = newRow;
    return fe_PrintPageOnMarkerCurrentListWin(db);
}

} // namespace

int32_t fe_MarkerCurrentListPage() { return page; }
int32_t fe_MarkerCurrentListPages() { return pages; }
int32_t fe_MarkerCurrentListRow() { return row; }

// Maps a list index to a handle: home first if there is one, then the recently visited markers,
// then the line. An index outside the list gives RTM_NO_HANDLE.
uint32_t fe_MarkerOfCurrentListRow(FrontEndDBase* db, int32_t i)
{
    const uint8_t* info = fe_markerinfo::of(db);
    const int32_t h = fe_markerinfo::home(info) != RTM_NO_HANDLE ? 1 : 0;
    const int32_t m = fe_markerinfo::recentCount(info);
    if (i < 0 || i >= rowCount(db)) {
        return RTM_NO_HANDLE;
    }
    if (i == 0 && h == 1) {
        return fe_markerinfo::home(info);
    }
    if (i - h >= 0 && i - h < m) {
        return fe_markerinfo::recent(info, i - h);
    }
    // Only the recent rows are subtracted, because home is the first point of the line and was
    // already shown. With home and three recent markers, row 4 is point 1; without home, row 3 is
    // point 0.
    uint32_t handle = RTM_NO_HANDLE;
    return rtm_SHSI_GetPointHandle(fe_MarkerPage(), i - m, &handle) == KTX_SUCCESS ? handle : RTM_NO_HANDLE;
}

// Writes date and time in fixed columns, with dashes for a missing half; out must hold
// FE_DATE_TIME_TEXT_BYTES.
void fe_SUB_MarkerDateTimeText(FrontEndDBase* db, const uint8_t* dateBytes, const uint8_t* timeBytes, char* out)
{
    double date = 0, time = 0;
    fe_DateToFloat(dateBytes, &date);
    fe_TimeToFloat(timeBytes, &time);
    const bool noDate = missing(date), noTime = missing(time);
    const double offset = pc_GetDouble(db->settings, PC_TIME_OFFSET);
    // The offset can carry the time past midnight and change the date, so it is applied only when
    // both halves are known.
    if (!noDate && !noTime && offset != 0.0) {
        fe_TD_CalcLocalTimeAndDate(date, time, offset, &date, &time);
    }
    char dateText7[16] = "-------", timeText[16] = "--:--:--";
    if (!noDate) {
        const auto d = static_cast<int32_t>(std::trunc(date));
        // The date is a number in day, month, year pairs: 50324 splits into day 5, month 3 and
        // year 24. The time below splits the same way, 93007 into 09:30:07.
        dateText(d / 10000, d / 100 % 100, d % 100, dateText7);
    }
    if (!noTime) {
        const auto t = static_cast<int32_t>(std::trunc(time));
        std::snprintf(timeText, sizeof timeText, "%02d:%02d:%02d", t / 10000 % 100, t / 100 % 100, t % 100);
    }
    std::snprintf(out, FE_DATE_TIME_TEXT_BYTES, "%.7s %.8s", dateText7, timeText);
}

// Gives a seconds count the same column layout as a marker's date and time, without applying the
// time offset. Zero or a failed conversion gives dashes.
void fe_SUB_FileDateTimeText(uint32_t seconds, char* out)
{
    struct tm broken {};
    if (seconds == 0 || ut_gmtime(seconds, &broken) != 0) {
        std::strcpy(out, "------- --:--:--");
        return;
    }
    char date[16] = {};
    // tm_mon counts from 0 and so needs the added 1; tm_year counts from 1900, which dateText
    // reduces to two digits.
    dateText(broken.tm_mday, broken.tm_mon + 1, broken.tm_year, date);
    std::snprintf(out, FE_DATE_TIME_TEXT_BYTES, "%.7s %02d:%02d:%02d", date, broken.tm_hour % 100,
                  broken.tm_min % 100, broken.tm_sec % 100);
}

// Repaints the whole page from page, row and highlighted. The pinned frame follows the rows that
// would cover it, and the single refresh comes last.
KtxStatus fe_PrintPageOnMarkerCurrentListWin(FrontEndDBase* db)
{
    KtxStatus result = WN_DAClearAll(&MarkerCurrentListWD, kArea, &scrfull);
    const int32_t n = rowsOnPage(db);
    for (int32_t r = 0; r < n && !ktx_IsFatal(result); ++r) {
        result = printRow(db, r, r == row ? highlighted : 0);
    }
    return fe_Chain([result] { return result; }, [db] { return pinnedFrame(db); },
                    [] { return WN_WinRefresh(&MarkerCurrentListWD, 1, &scrfull); });
}

// Opens the list with its counters and help strip, without a highlight;
// fe_GetIntoMarkerCurrentListWin adds that. An open list or an empty store is a success that
// changes nothing.
KtxStatus fe_OpenMarkerCurrentListWin(FrontEndDBase* db)
{
    if (bglMarkerCurrentListWinOpen() || markerCount() == 0) {
        return KTX_SUCCESS;
    }
    // Must run before the rows are counted, since it can drop recently visited markers and so
    // shorten the list.
    fe_MarkerInfoRebuild(fe_markerinfo::of(db));
    page = row = highlighted = 0;
    // Rounds up, so 23 rows give (23 + 9) / 10 = 3 pages and 20 rows give 2.
    pages = (rowCount(db) + FE_MARKER_LIST_ROWS - 1) / FE_MARKER_LIST_ROWS;
    const KtxStatus result =
        fe_Chain([] { return openAtItsPlace(&MarkerCurrentListWD, MarkerCurrentListInfo); },
                 [] { return openAtItsPlace(&MarkersUsedAvailableWD, MarkersUsedAvailableInfo); },
                 [] { return updateCounters(); },
                 [] { return openAtItsPlace(&MarkerCurrentHelpWD, MarkerCurrentHelpInfo); },
                 [db] { return fe_PrintPageOnMarkerCurrentListWin(db); });
    return result;
}

// Closes the list last, because the test above looks at its frame alone. page and row keep their
// values, which fe_ClearOptOnMarkerCurrenListWin relies on.
KtxStatus fe_CloseMarkerCurrentListWin(FrontEndDBase*)
{
    if (!bglMarkerCurrentListWinOpen()) {
        return KTX_SUCCESS;
    }
    highlighted = 0;
    return fe_Chain([] { return closeIfShown(&MarkerCurrentHelpWD); },
                    [] { return closeIfShown(&MarkersUsedAvailableWD); },
                    [] { return closeIfShown(&MarkerCurrentListWD); });
}

// Moves the focus from the menus into the open list: events go to this dialog, both menus close
// and the current row takes the focus colours.
KtxStatus fe_GetIntoMarkerCurrentListWin(FrontEndDBase* db)
{
    db->optEvent.dialogId = FE_DIALOG_MARKER_CURRENT;
    return fe_Chain([db] { return fe_CloseMarkerSubMenuWin(db); }, [db] { return fe_CloseMarkerMenuWin(db); },
                    [db] { return redrawRow(db, 1); });
}

// Up and down step by row and wrap from one end of the list to the other; the zoom keys turn whole
// pages, also wrapping, and land on row 0. A direction not handled here just repaints the current
// row.
KtxStatus fe_MoveOptOnMarkerCurrentListWin(FrontEndDBase* db, FeOptEvent* option)
{
    const int32_t lastPage = pages - 1;
    const int32_t n = rowsOnPage(db);
    switch (option->direction) {
    case kUp:
        if (row > 0) {
            break;
        }
        if (page == 0) {
            // The last page may be short: 23 rows on 3 pages leave 23 - 20 = 3, so moving up from
            // the very first row lands on row 2.
            const int32_t lastRows = rowCount(db) - lastPage * FE_MARKER_LIST_ROWS;
            return showPage(db, lastPage, lastRows - 1);
        }
        return showPage(db, page - 1, FE_MARKER_LIST_ROWS - 1);
    case kDown:
        if (row < n - 1) {
            break;
        }
        return showPage(db, page == lastPage ? 0 : page + 1, 0);
    case kZoomIn: return showPage(db, page == lastPage ? 0 : page + 1, 0);
    case kZoomOut: return showPage(db, page == 0 ? lastPage : page - 1, 0);
    default: return redrawRow(db, 1);
    }
    const int32_t old = row;
    row += option->direction == kUp ? -1 : 1;
    // Within a page only two rows change. The old one is painted plain first, and the refresh
    // inside redrawRow then shows both together.
    return fe_Chain([&] { return printRow(db, old, 0); }, [db] { return redrawRow(db, 1); });
}

// The row changes to the parent colours before the confirmation opens, so it stays marked while
// the focus is there.
KtxStatus fe_SelectOptOnMarkerCurrentListWin(FrontEndDBase* db, FeOptEvent*)
{
    return fe_Chain([db] { return redrawRow(db, 2); },
                    [db] { return fe_OpenGotoConfirmWin(db, FE_CONFIRM_MARKERS); });
}

// Hands the focus back to the sub-menu and leaves the list window open. If the list is not shown,
// only the dialog id is set.
KtxStatus fe_LeaveOptOnMarkerCurrentListWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!bglMarkerCurrentListWinOpen()) {
        db->optEvent.dialogId = FE_DIALOG_MARKER_SUB_MENU;
        return KTX_SUCCESS;
    }
    return fe_Chain([db] { return redrawRow(db, 0); },
                    [] {
                        // Reset only after the repaint above, which needs the old row to remove
                        // its highlight.
                        row = 0;
                        return KTX_SUCCESS;
                    },
                    [db] { return fe_OpenMarkerMenuWin(db); },
                    [db] { return fe_ChageHilightOnMarkerMenuWin(db, FE_ROW_PARENT_BACK, FE_ROW_PARENT_TEXT); },
                    [] { return select(&MarkerMenuWD, 0, true); }, [db] { return fe_OpenMarkerSubMenuWin(db); },
                    [db] { return fe_GetIntoMarkerSubMenuWin(db); });
}

// Closes the list and leaves to the chart before deleting. The delete still finds its marker
// because closing does not reset page or row.
KtxStatus fe_ClearOptOnMarkerCurrenListWin(FrontEndDBase* db)
{
    return fe_Chain([db] { return fe_CloseMarkerCurrentListWin(db); }, [db] { return leaveToChart(db); },
                    [db] { return fe_DeleteOnMarkerCurrentListWin(db); });
}

// Deletes the marker at the current page and row, whether or not the window is still shown; a row
// without a marker is a quiet success.
KtxStatus fe_DeleteOnMarkerCurrentListWin(FrontEndDBase* db)
{
    const uint32_t marker = fe_MarkerOfCurrentListRow(db, page * FE_MARKER_LIST_ROWS + row);
    if (marker == RTM_NO_HANDLE) {
        return KTX_SUCCESS;
    }
    // The waypoint link is released while the marker still exists, as the handle has no marker
    // behind it after the delete.
    return fe_Chain([db, marker] { return fe_SUB_ReleaseWaypointLink(db, marker); },
                    [db, marker] { return fe_DeleteMarker(db, marker, fe_markerinfo::of(db)); },
                    [db] { return fe_CheckForNoFixReceived(db); });
}
