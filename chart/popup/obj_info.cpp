// The object-information box: collecting the objects at the cursor under
// the chart card's semaphore, their rows, the highlight and the keys.
#include "chart/popup/obj_info.h"

#include "chart/cha.h"
#include "chart/chart_frontend.h"
#include "chart/chart_neighbours.h"
#include "chart/popup/chart_popups.h"
#include "chart/xp/xp_mlang.h"
#include "chart/xp/xp_s57cd.h"
#include "chart/xp/xp_utils.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "ui/graphics.h"
#include "ui/ui_neighbours.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cstring>

namespace {

// Runs the object-information box from opening to closing. ObjInfo_Init creates the box and has to
// come first. ObjInfo_Open takes the chart semaphore and calls ObjInfo_DisplayOnScreen, which
// searches the objects at a position, has ObjInfo_Fill turn them into wrapped rows, draws them and
// opens the box. Keys enter through ObjInfo_KeyProcess, which moves the highlight, opens the
// details or closes the box. The functions share ObjectInfoTBox with its row table, the list
// ObjectInfoListCtx, the highlighted object's number and the tops of the drawn blocks.
constexpr int32_t kWaitForever = -1;
constexpr int32_t kBitmapTable = 0;
constexpr uint32_t kInitFlags = DATBOX_FLAG_31 | DATBOX_FROM_START;   // 0xA0000000
constexpr int32_t kOpenDelay = 300;
constexpr int32_t kOpenRate = 200;
constexpr int32_t kClosedRate = 60;
constexpr int32_t kBoxX = 0;
// Only an upper limit: the 175-high box must end at 320, so ObjInfo_DisplayOnScreen places it at
// 320 - 175 = 145.
constexpr int32_t kBoxY = 160;
constexpr int32_t kScreenHeight = 320;
constexpr uint8_t kPurposeClass = 212;
constexpr int kPurposeChars = 50;

// Two pixels share a 32-bit word and an odd width is rounded up: 241 pixels take 121 words a line.
uint32_t ObjInfoGCMem[OBJINFO_HEIGHT * ((OBJINFO_WIDTH + 1) / 2)];

FontSpec fontOf(int32_t font) { return FontSpec{font, 1, 1, {0, 0}, 0}; }

int32_t drawAreaWidth(DATBox* box)
{
    WinPosition position{};
    WinDimension size{};
    xp_GetPosDimOfDrawArea(&box->frame, &position, &size);
    return size.width;
}

// Never less than one column, even when the font reports no width or the margin exceeds the draw
// area.
int32_t columnsFor(DATBox* box, int32_t font)
{
    const int32_t width = gr_GetFontWidth(font);
    return width > 0 ? std::max((drawAreaWidth(box) - OBJINFO_SIDE_MARGIN) / width, 1) : 1;
}

int32_t rowsUsed(const DATBox* box) { return std::clamp(box->vertical.list.count, 0, DATBOX_ROWS); }

// n excludes the terminator, which is written at index n, so the row needs room for n + 1
// characters.
void setRow(int32_t row, const char* text, size_t n, const RowRecord& record)
{
    std::memcpy(ObjectInfoTBox.text[row], text, n);
    ObjectInfoTBox.text[row][n] = '\0';
    ObjectInfoTBox.rows[row] = record;
}

// What a key answer may be: a chart-content code is never fatal here.
KtxStatus keyAnswer(KtxStatus result, KtxStatus answer)
{
    // Anything but a true failure, success included, is replaced by the answer the key handler
    // wants to give.
    return ktx_IsFatal(result) && !xp_IsChartContentCode(result) ? result : answer;
}

} // namespace

DATBox ObjectInfoTBox;
// The gate of ObjInfo_Open: a box is opened only from TBOX_NONE. ObjInfo_KeyProcess also checks it
// before opening the details.
int32_t WhichTBox = TBOX_NONE;
// Counts objects, not rows: when the first object takes three rows, the value 1 stands for the
// block that starts at row 3.
int32_t ObjectInfoHighlightStatus = 0;
// Indexed by object: the y of a block's upper edge, written by ObjInfo_DrawAndHighlight and read
// by ObjInfo_HighlightRow.
int32_t ObjectInfoRowStartPos[DATBOX_ROWS];

int32_t ObjInfo_GetHorzViewSize() { return ObjectInfoTBox.horizontal.list.visible; }

KtxStatus ObjInfo_Init()
{
    KtxStatus result = DATBox_Create(&ObjectInfoTBox, ObjInfoGCMem, &scrfull, OBJINFO_TITLE, OBJINFO_TITLE_FONT,
                                     kBitmapTable, OBJINFO_WIDTH, OBJINFO_HEIGHT);
    if (ktx_IsFatal(result)) {
        return result;
    }
    FontSpec font = fontOf(OBJINFO_TEXT_FONT);
    // The columns are measured from the draw area, so the box must be created before this. Content
    // counts are still 0; ObjInfo_DisplayOnScreen sets the box up again with the real ones.
    result = DATBox_Init(&ObjectInfoTBox, kInitFlags, &font, columnsFor(&ObjectInfoTBox, OBJINFO_TITLE_FONT),
                         OBJINFO_VISIBLE_ROWS, 0, 0, 1, 1, 0, 0);
    ObjectInfoListCtx.owner = &ChRotWin;
    return result;
}

// x and y are Mercator metres. The answer is that of the alarm window's refresh, so a caller
// cannot tell from it whether a box appeared.
KtxStatus ObjInfo_Open(int32_t x, int32_t y)
{
    if (WhichTBox == TBOX_NONE) {
        // Claimed before the wait for the semaphore, so a call arriving meanwhile does not open a
        // second box; given back if the semaphore is not obtained.
        WhichTBox = TBOX_OBJECT_INFO;
        AbbrvStingWin_Close();
        fe_CheckBatteryPresence();
        if (ktx_IsFatal(Obtain_Semaphore(KTX_SEM_CF_SEM, kWaitForever))) {
            WhichTBox = TBOX_NONE;
            return fe_RefreshAlarmWindow();
        }
        fe_SetArrowKeyRate(kOpenDelay, kOpenRate);
        MapContext* charts = nullptr;
        // Stays at zero when there is no chart context, and the progress window is then opened for
        // that point.
        XpPoint spot = {};
        if (fe_GetMapContext(&charts, CHA_FAMILY_CHART) == KTX_SUCCESS && charts != nullptr) {
            const NvMeterPos metres = {x, y};
            ChPixel relative = {};
            xp_convertMercMeterPointToRelPoint(charts, fe_GetSymbolSize(), &metres, &relative, &spot);
        }
        OperationInProgress_OpenAtBestPos(&spot);
        metPos = NvMeterPos{x, y};
        // The display's result is not the box's: the card is always released.
        ObjInfo_DisplayOnScreen(x, y, OBJINFO_SIDE_MARGIN);
        Release_Semaphore(KTX_SEM_CF_SEM);
        OperationInProgress_Close();
    }
    return fe_RefreshAlarmWindow();
}

KtxStatus ObjInfo_Close()
{
    // Cleared first, so ObjInfo_Open can run again even when the close command fails.
    WhichTBox = TBOX_NONE;
    fe_SetArrowKeyRate(kOpenDelay, kClosedRate);
    return DATBox_Command(&ObjectInfoTBox, DATBOX_CLOSE);
}

KtxStatus ObjInfo_DisplayOnScreen(int32_t x, int32_t y, int32_t margin)
{
    ObjectInfoList* list = &ObjectInfoListCtx;
    // For a hidden box the list is kept and shown again; in other states the objects are searched
    // anew. A chart-content code does not stop the display, which goes on with the list as the
    // search left it.
    if (ObjectInfoTBox.state != DATBOX_HIDDEN) {
        const KtxStatus found = xp_search_objects(list, x, y, XP_SEARCH_POPUP);
        if (ktx_IsFatal(found) && !xp_IsChartContentCode(found)) {
            return found;
        }
    }
    // An empty list is not an error in itself: unless the zoom is too fine, ObjInfo_Fill makes one
    // row saying that there is no object.
    if (list->count == 0) {
        int32_t available = 0;
        IsNextRangeAvailable(fe_GetFrontendDB(), &available);
        MapContext* charts = nullptr;
        if (fe_GetMapContext(&charts, CHA_FAMILY_CHART) == KTX_SUCCESS && charts != nullptr &&
            charts->zoom.zoom < CH2_STORED_PIXEL_SHIFT) {
            // Finer than the stored pixels: the warning, and no box.
            WhichTBox = TBOX_NONE;
            return fe_SetAlarmToShow(OBJINFO_ZOOM_WARNING);
        }
    }
    // The rows are wrapped at the columns the box shows them in.
    FontSpec font = fontOf(OBJINFO_TEXT_FONT);
    const int32_t width = gr_GetFontWidth(OBJINFO_TEXT_FONT);
    const int32_t visibleColumns = width > 0 ? std::max((drawAreaWidth(&ObjectInfoTBox) - margin) / width, 1) : 1;
    // Must be set before ObjInfo_Fill, which reads it through ObjInfo_GetHorzViewSize as its
    // wrapping width.
    ObjectInfoTBox.horizontal.list.visible = visibleColumns;
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t fits = 0;
    KtxStatus result = ObjInfo_Fill(&columns, &rows, &fits);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = DATBox_Init(&ObjectInfoTBox, kInitFlags, &font, visibleColumns, OBJINFO_VISIBLE_ROWS, 0, 0, 1,
                         fits ? 0 : 1, columns, rows);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Reset before drawing, because the number left from an earlier list could lie past the end of
    // this one.
    ObjectInfoHighlightStatus = 0;
    result = ObjInfo_DrawAndHighlight(0);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // At (0, 160) the 175-high box would pass the top of the screen by 15
    // pixels and hide its title: it is moved down to fit.
    result = WN_WinSetPos(&ObjectInfoTBox.frame, kBoxX, std::min(kBoxY, kScreenHeight - OBJINFO_HEIGHT),
                          ObjectInfoTBox.screen);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return DATBox_Command(&ObjectInfoTBox, DATBOX_OPEN_FOCUSED);
}

// Wraps a text at its spaces into rows from first on. In 10 columns "Light buoy red" gives "Light
// buoy" and "red"; in 8 it gives "Light", "buoy" and "red". rows returns the next free row, or
// first again when the text did not fit.
KtxStatus ObjInfo_SplitInWord(const char* text, int32_t first, int32_t object, int32_t emphasis, int32_t* rows)
{
    const int32_t c = std::max(ObjInfo_GetHorzViewSize(), 1);
    const char* rest = text;
    int32_t row = first;
    bool done = false;
    for (; row < DATBOX_ROWS; ++row) {
        const size_t left = std::strlen(rest);
        // Strictly less: a rest of exactly c characters goes through the wrapping below, so "buoy
        // red" is split in 8 columns, and a rest without spaces fills its row and is followed by
        // an empty one.
        if (left < static_cast<size_t>(c)) {
            setRow(row, rest, left, RowRecord{});
            done = true;
            break;
        }
        size_t cut = static_cast<size_t>(c);
        size_t next = cut;
        // A space in the last column stays in the row, and one just behind it is skipped.
        // Otherwise the row ends at its last space, and a word longer than the row is cut at c.
        if (rest[c - 1] == ' ') {
            next = cut;
        } else if (rest[c] == ' ') {
            next = cut + 1;
        } else {
            size_t space = cut - 1;
            while (space > 0 && rest[space] != ' ') {
                --space;
            }
            // A space at index 0 does not count, as breaking there would give an empty row.
            if (space > 0) {
                cut = space;
                next = space + 1;
            }
        }
        setRow(row, rest, cut, RowRecord{});
        rest += next;
    }
    if (!done) {
        *rows = first;   // the object does not fit: dropped
        return XP_ENTRY_FULL;
    }
    // The number of rows is known only now, so the blank records are replaced: rows 4 to 6 each
    // get extraRows 2, and only row 4 can carry the emphasis.
    for (int32_t r = first; r <= row; ++r) {
        ObjectInfoTBox.rows[r] = RowRecord{1, row - first, object, r == first ? emphasis : 0};
    }
    *rows = row + 1;
    // Here the full answer keeps the object and only tells ObjInfo_Fill that no row is left for
    // another.
    return *rows > DATBOX_ROWS - 1 ? XP_ENTRY_FULL : KTX_SUCCESS;
}

KtxStatus ObjInfo_Fill(int32_t* columns, int32_t* rows, int32_t* fits)
{
    ObjectInfoList* list = &ObjectInfoListCtx;
    const int32_t c = std::max(ObjInfo_GetHorzViewSize(), 1);
    *columns = c;
    *rows = 0;
    *fits = 0;
    if (list->count == 0) {
        const char* text = xp_GetLangSystemTextResourcesTerminatedString(OBJINFO_NO_OBJECT_TEXT);
        setRow(0, text, strnlen(text, DATBOX_ROW_CHARS - 1), RowRecord{0, 0, 0, 0});
        // The message row is drawn as object 0, so that entry gets a border-only area style;
        // otherwise the symbol of an earlier search could appear beside the text.
        list->legends[0].slots[0].kind = XP_KIND_AREA;
        list->areas[0] = AreaStyle{};
        list->areas[0].kind = PL_AREA_BORDER;
        *rows = 1;
        *fits = 1;
        return KTX_SUCCESS;
    }
    int32_t used = 0;
    int32_t firstThree = 0;
    const int32_t count = std::min(list->count, XP_MAX_OBJECTS);
    for (int32_t i = 0; i < count && used < DATBOX_ROWS; ++i) {
        char text[XP_DESCRIPTION_ROOM] = "";
        int32_t emphasis = 0;
        if (list->entries[i].codes[0] == kPurposeClass && list->entries[i].count > 0) {
            const uint8_t* purpose = xp_GetLangString(OBJINFO_PURPOSE_TEXT);
            if (purpose != nullptr) {
                // The first byte of the string is its length. Without a string the text stays
                // empty, but the object still gets a row.
                const size_t n = std::min<size_t>(purpose[0], kPurposeChars);
                std::memcpy(text, purpose + 1, n);
                text[n] = '\0';
            }
        } else {
            const KtxStatus described = xp_GetNaturalLanguageString(&list->entries[i], text, &emphasis);
            if (ktx_IsFatal(described) && !xp_IsChartContentCode(described)) {
                return described;
            }
        }
        // The same strict comparison as in ObjInfo_SplitInWord, so a text of exactly c characters
        // goes there.
        if (static_cast<int32_t>(std::strlen(text)) < c) {
            setRow(used, text, std::strlen(text), RowRecord{0, 0, i, emphasis});
            ++used;
        } else if (ObjInfo_SplitInWord(text, used, i, emphasis, &used) == XP_ENTRY_FULL) {
            // used counts whole objects only, because an object that did not fit has set it back
            // to its first row.
            break;
        }
        // Kept for the fit test below. Its row limits fall as objects are added, since each block
        // brings its own margin: one object in 7 rows is 13 * 7 + 22 = 113 high, three in 4 rows
        // are 44 + 44 + 48 = 136.
        if (i < OBJINFO_VISIBLE_ROWS) {
            firstThree = used;
        }
    }
    *rows = used;
    // No scrolling: at most three objects in 7, 5 or 4 rows.
    static const int32_t kFitRows[OBJINFO_VISIBLE_ROWS] = {7, 5, 4};
    *fits = count <= OBJINFO_VISIBLE_ROWS && firstThree <= kFitRows[count - 1] ? 1 : 0;
    return KTX_SUCCESS;
}

KtxStatus ObjInfo_DrawAndHighlight(int32_t firstRow)
{
    DATBox* box = &ObjectInfoTBox;
    WinPosition position{};
    WinDimension size{};
    KtxStatus result = xp_GetPosDimOfDrawArea(&box->frame, &position, &size);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = xp_DrawActiveRect(&box->frame, box->screen, 0, 0, size.width, size.height, OBJINFO_COLOR_WHITE);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const int32_t count = rowsUsed(box);
    int32_t top = size.height;
    // row steps over the extra rows to land on the next object's first row. In an area 136 high,
    // one-row objects get the tops 136, 92 and 48. A block cut off by the lower edge is still
    // drawn.
    for (int32_t row = std::max(firstRow, 0); row < count && row < DATBOX_ROWS && top >= 0;) {
        const RowRecord& r = box->rows[row];
        const int32_t extra = std::max(r.extraRows, 0);
        const int32_t height = r.multiRow ? 13 * (extra + 1) + 22 : 44;
        if (r.objectIndex >= 0 && r.objectIndex < DATBOX_ROWS) {
            ObjectInfoRowStartPos[r.objectIndex] = top;
        }
        result = ObjInfo_PrintRow(row, top, 0);
        if (ktx_IsFatal(result)) {
            return result;
        }
        row += extra + 1;
        top -= height;
    }
    // The highlight comes last because it reads the tops stored above and paints over a finished
    // block.
    return ObjInfo_HighlightRow();
}

KtxStatus ObjInfo_HighlightRow()
{
    DATBox* box = &ObjectInfoTBox;
    const int32_t row = DATBox_GetElementIndex(box, ObjectInfoHighlightStatus);
    if (row >= rowsUsed(box)) {
        return KTX_SUCCESS;
    }
    WinPosition position{};
    WinDimension size{};
    xp_GetPosDimOfDrawArea(&box->frame, &position, &size);
    const int32_t top = ObjectInfoRowStartPos[std::clamp(ObjectInfoHighlightStatus, 0, DATBOX_ROWS - 1)];
    const RowRecord& r = box->rows[row];
    const int32_t height = r.multiRow ? 13 * (std::max(r.extraRows, 0) + 1) + 22 : 44;
    if (top - height > size.height || top < 0) {
        return KTX_SUCCESS;   // not on view
    }
    // The bar wipes the block, so ObjInfo_PrintRow prints it again on top. With top 92 and height
    // 44 the bar starts at 49 and is 40 high.
    const KtxStatus result =
        xp_DrawActiveRect(&box->frame, box->screen, 0, top - height + 1, size.width, height - 4, OBJINFO_COLOR_HIGHLIGHT);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return ObjInfo_PrintRow(row, top, 1);
}

// Moves the highlight by one object without wrapping round; at either end nothing is redrawn. A
// direction other than DATBOX_DOWN counts as up.
KtxStatus ObjInfo_FlashHighlight(int32_t direction)
{
    DATBox* box = &ObjectInfoTBox;
    const int32_t last = std::max(ObjectInfoListCtx.count, 1) - 1;
    if (direction == DATBOX_DOWN) {
        if (ObjectInfoHighlightStatus >= last) {
            return KTX_SUCCESS;
        }
        ++ObjectInfoHighlightStatus;
    } else {
        if (ObjectInfoHighlightStatus <= 0) {
            return KTX_SUCCESS;
        }
        --ObjectInfoHighlightStatus;
    }
    const int32_t h = ObjectInfoHighlightStatus;
    const int32_t first = DATBox_GetElementIndex(box, h);
    const int32_t lastRow = first + std::max(box->rows[std::min(first, DATBOX_ROWS - 1)].extraRows, 0);
    int32_t start = 0;
    // Scrolls so that the highlighted object comes last on view, with up to two objects before it
    // if all their rows fit in three. With one-row objects and h 3, k goes back to 1 and drawing
    // starts at row 1. If object 3 takes rows 3 and 4, object 1 would make four rows, so drawing
    // starts at row 2.
    if (box->vertical.list.barNeeded && lastRow > OBJINFO_VISIBLE_ROWS - 1) {
        int32_t k = h;
        while (k > 0 && k > h - 2) {
            const int32_t earlier = DATBox_GetElementIndex(box, k - 1);
            if (lastRow - earlier + 1 > OBJINFO_VISIBLE_ROWS) {
                break;
            }
            --k;
        }
        start = DATBox_GetElementIndex(box, k);
    }
    return ObjInfo_DrawAndHighlight(start);
}

KtxStatus ObjInfo_MoveHighlight(int32_t direction)
{
    DATBox* box = &ObjectInfoTBox;
    if (!DATBox_WithFocus(box)) {
        return OBJINFO_NO_FOCUS;
    }
    // Refreshing is set to 0 during the redraw and back to 1 afterwards even on failure, whose
    // code takes precedence over the refresh's own.
    WN_WinRefresh(&box->frame, 0, box->screen);
    KtxStatus result = DATBox_VertMoveLine(box, direction);
    if (!ktx_IsFatal(result)) {
        result = ObjInfo_FlashHighlight(direction);
    }
    const KtxStatus refreshed = WN_WinRefresh(&box->frame, 1, box->screen);
    return ktx_IsFatal(result) ? result : refreshed;
}

// Without focus no key is consumed. With focus, keys that are not listed close the box.
KtxStatus ObjInfo_KeyProcess(int32_t, int32_t, int32_t key)
{
    const bool focused = DATBox_WithFocus(&ObjectInfoTBox) != 0;
    switch (key) {
    case OBJINFO_KEY_SELECT:
        if (!focused) {
            return OBJINFO_NOT_CONSUMED;
        }
        return WhichTBox == TBOX_OBJECT_INFO ? keyAnswer(Details_Open(), KTX_SUCCESS) : KTX_SUCCESS;
    case OBJINFO_KEY_10:
        return OBJINFO_NOT_CONSUMED;
    case OBJINFO_KEY_LEFT:
    case OBJINFO_KEY_RIGHT:
    case 11:
    case 12:
    case 13:
    case 14:
        return focused ? KTX_SUCCESS : OBJINFO_NOT_CONSUMED;
    case OBJINFO_KEY_UP:
    case OBJINFO_KEY_DOWN: {
        // Without focus the move returns before changing anything, so calling it ahead of the
        // focus test has no effect.
        const KtxStatus moved = ObjInfo_MoveHighlight(key == OBJINFO_KEY_UP ? DATBOX_UP : DATBOX_DOWN);
        return focused ? keyAnswer(moved, KTX_SUCCESS) : OBJINFO_NOT_CONSUMED;
    }
    default:
        if (!focused) {
            return OBJINFO_NOT_CONSUMED;
        }
        return keyAnswer(ObjInfo_Close(), OBJINFO_CLOSED);
    }
}
