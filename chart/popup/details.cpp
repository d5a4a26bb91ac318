// The object-details box: one row per attribute of the highlighted object,
// a label and its value in two fonts, one row highlighted, the text shifted
// sideways by steps.
#include "chart/popup/obj_info.h"

#include "chart/xp/xp_utils.h"
#include "ui/graphics.h"
#include "ui/ui_neighbours.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cstring>

namespace {

// Fills a scrolled text box with the attribute rows of the object under the list box's cursor, and
// handles the keys while it is in front. Details_Open has the rows written into DetailsTBox,
// resets the scroll state, draws and then opens the window. Details_KeyProcess moves either
// DetailsHighlight or the horizontal offset, and both paths redraw through Details_Update. The
// rows, their count and the offsets are shared through DetailsTBox, whose window Details_Init must
// have created before its area can be measured.
constexpr int32_t kBitmapTable = 0;
constexpr uint32_t kInitFlags = DATBOX_FLAG_31 | DATBOX_FROM_START;
constexpr int32_t kRowSpace = 6;
constexpr int32_t kTextX = 5;

// Two 16-bit pixels share a word, so an odd width rounds up: 5 pixels take 3 words a line.
uint32_t DetailsTBoxMem[DETAILS_HEIGHT * ((DETAILS_WIDTH + 1) / 2)];

FontSpec fontOf(int32_t font) { return FontSpec{font, 1, 1, {0, 0}, 0}; }

WinDimension areaSize()
{
    WinPosition position{};
    WinDimension size{};
    xp_GetPosDimOfDrawArea(&DetailsTBox.frame, &position, &size);
    return size;
}

int32_t rowHeight() { return gr_GetFontHeight(OBJINFO_TEXT_FONT) + kRowSpace; }

int32_t visibleColumns()
{
    const int32_t width = gr_GetFontWidth(OBJINFO_TEXT_FONT);
    // At least one column is reported, and a font without a width skips the division.
    return width > 0 ? std::max((areaSize().width - DETAILS_SIDE_MARGIN) / width, 1) : 1;
}

int32_t visibleRows()
{
    const int32_t h = rowHeight();
    return h > 0 ? std::max(areaSize().height / h, 1) : 1;
}

// The clamp keeps a row index below this count inside the text array.
int32_t rowCount() { return std::clamp(DetailsTBox.vertical.list.count, 0, DATBOX_ROWS); }

// The row's text from the first shown column.
const char* shifted(int32_t row)
{
    const char* text = DetailsTBox.text[row];
    const size_t length = strnlen(text, DATBOX_ROW_CHARS - 1);
    const size_t first = static_cast<size_t>(std::max(DetailsTBox.horizontal.list.first, 0));
    // An offset at or past the end gives an empty row: with first at 12, a 10-character row shows
    // nothing.
    return first < length ? text + first : "";
}

} // namespace

DATBox DetailsTBox;
int32_t DetailsHighlight = 0;

KtxStatus Details_Init()
{
    // Creation comes first because visibleColumns and visibleRows below measure the window it
    // makes.
    KtxStatus result = DATBox_Create(&DetailsTBox, DetailsTBoxMem, &scrfull, DETAILS_TITLE, OBJINFO_TITLE_FONT,
                                     kBitmapTable, DETAILS_WIDTH, DETAILS_HEIGHT);
    if (ktx_IsFatal(result)) {
        return result;
    }
    FontSpec font = fontOf(OBJINFO_TEXT_FONT);
    return DATBox_Init(&DetailsTBox, kInitFlags, &font, visibleColumns(), visibleRows(), 1, 1, 1, 1, 0, 0);
}

// k is the position on screen, counted from 1 at the top, not the row in the box. Text up to and
// including the first colon goes out in the label font and the rest in the value font. Text
// without a colon, as when the offset has passed it, is printed whole in the value font. A colon
// must lie within the first 255 characters for the label to fit; rows stored by Details_FillOneRow
// are no longer than that.
KtxStatus Details_PrintSingleRow(int32_t k, const char* text, int32_t x, uint16_t colour)
{
    DATBox* box = &DetailsTBox;
    // y grows upwards, so later rows get smaller values: with a height of 100 and rows of 20, row
    // 1 prints at 83 and row 2 at 63.
    const int32_t y = areaSize().height - k * rowHeight() + 3;
    const char* colon = std::strchr(text, ':');
    FontSpec value = fontOf(OBJINFO_TEXT_FONT);
    if (colon == nullptr) {
        return xp_PrintStringOnDrawArea(&box->frame, box->screen, &value, x + kTextX, y, colour,
                                        OBJINFO_COLOR_TRANSPARENT, text);
    }
    char label[DATBOX_ROW_CHARS];
    // The count includes the colon: "Name: Bob" gives 5, the label "Name:" and the value "Bob".
    const size_t n = static_cast<size_t>(colon - text) + 1;
    std::memcpy(label, text, n);
    label[n] = '\0';
    FontSpec labelFont = fontOf(OBJINFO_LABEL_FONT);
    KtxStatus result = xp_PrintStringOnDrawArea(&box->frame, box->screen, &labelFont, x + kTextX, y, colour,
                                                OBJINFO_COLOR_TRANSPARENT, label);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The value from the second character after the colon.
    const char* rest = colon[1] != '\0' ? colon + 2 : colon + 1;
    // Leaves 5 pixels after the label: 5 characters of width 8 end at x + 45 and the value starts
    // at x + 50.
    const int32_t at = x + 10 + static_cast<int32_t>(n) * gr_GetFontWidth(OBJINFO_LABEL_FONT);
    return xp_PrintStringOnDrawArea(&box->frame, box->screen, &value, at, y, colour, OBJINFO_COLOR_TRANSPARENT, rest);
}

// Repaints the whole area from the scroll state and DetailsHighlight, so callers change those
// first and then call this.
KtxStatus Details_Update()
{
    DATBox* box = &DetailsTBox;
    const WinDimension size = areaSize();
    KtxStatus result = xp_DrawActiveRect(&box->frame, box->screen, 0, 0, size.width, size.height, OBJINFO_COLOR_WHITE);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const SbListState& v = box->vertical.list;
    const int32_t count = rowCount();
    // Stops at the last visible position or the last filled row: first 2, visible 5 and count 4
    // draw rows 2 and 3.
    for (int32_t k = 1; k <= v.visible && v.first + k - 1 < count; ++k) {
        const int32_t row = v.first + k - 1;
        const bool highlighted = row == DetailsHighlight;
        // The bar is painted before the text, which would otherwise be covered by it.
        if (highlighted) {
            const int32_t y = size.height - k * rowHeight();
            result = xp_DrawActiveRect(&box->frame, box->screen, 0, y, size.width, rowHeight(), OBJINFO_COLOR_HIGHLIGHT);
            if (ktx_IsFatal(result)) {
                return result;
            }
        }
        result = Details_PrintSingleRow(k, shifted(row), 0,
                                        highlighted ? OBJINFO_COLOR_HIGHLIGHT_TEXT : OBJINFO_COLOR_TEXT);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return KTX_SUCCESS;
}

// An empty object list leaves both boxes as they are and still reports success.
KtxStatus Details_Open()
{
    ObjectInfoList* list = &ObjectInfoListCtx;
    if (list->count == 0) {
        return KTX_SUCCESS;
    }
    WhichTBox = TBOX_DETAILS;
    // The list box stays open behind this one, with its title drawn as unfocused.
    KtxStatus result = DATBox_SetTitle(&ObjectInfoTBox, 0, 0, DATBOX_OPEN);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const SbListState& cursor = ObjectInfoTBox.vertical.list;
    // The cursor is relative to the first shown row, so first 3 and cursor 2 mean row 5. That
    // row's record then names the object, since one object can take several rows.
    const int32_t row = std::clamp(cursor.first + cursor.cursor, 0, DATBOX_ROWS - 1);
    const int32_t object = std::clamp(ObjectInfoTBox.rows[row].objectIndex, 0, list->count - 1);
    int32_t columns = 0;
    int32_t rows = 0;
    // Must run before DATBox_Init below, which takes the totals counted here.
    result = Details_Fill(&list->entries[object], &columns, &rows);
    if (ktx_IsFatal(result)) {
        return result;
    }
    FontSpec font = fontOf(OBJINFO_TEXT_FONT);
    result = DATBox_Init(&DetailsTBox, kInitFlags, &font, visibleColumns(), visibleRows(), 1, 1, 1, 1, columns, rows);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Matches the start flag in kInitFlags, which puts offset and cursor at 0.
    DetailsHighlight = 0;
    result = Details_Update();
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = WN_WinSetPos(&DetailsTBox.frame, 0, 0, DetailsTBox.screen);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return DATBox_Command(&DetailsTBox, DATBOX_OPEN_FOCUSED);
}

KtxStatus Details_Close() { return DATBox_Command(&DetailsTBox, DATBOX_CLOSE); }

// Moves the highlight one row; a direction other than DATBOX_DOWN counts as up. A step past the
// first or last row does nothing and reports success.
KtxStatus Details_FlashHighlight(int32_t direction)
{
    const int32_t count = rowCount();
    const int32_t next = DetailsHighlight + (direction == DATBOX_DOWN ? 1 : -1);
    if (next < 0 || next >= count) {
        return KTX_SUCCESS;
    }
    const KtxStatus moved = DATBox_VertMoveLine(&DetailsTBox, direction);
    if (ktx_IsFatal(moved)) {
        return moved;
    }
    DetailsHighlight = next;
    SbListState& v = DetailsTBox.vertical.list;
    // Shifts the shown rows just enough to contain the highlight: with first 0 and 5 visible,
    // moving to row 5 makes first 1 and the cursor 4. If DATBox_VertMoveLine has already shifted
    // them that far, nothing more changes here.
    if (DetailsHighlight < v.first) {
        v.first = DetailsHighlight;
    } else if (DetailsHighlight >= v.first + v.visible) {
        v.first = DetailsHighlight - v.visible + 1;
    }
    v.cursor = DetailsHighlight - v.first;
    return Details_Update();
}

// Shifts all rows by one step, judged by the length of the highlighted row. A direction other than
// OBJINFO_KEY_RIGHT counts as left.
KtxStatus Details_HorzMovePage(int32_t direction)
{
    SbListState& h = DetailsTBox.horizontal.list;
    if (h.count <= h.visible) {
        return KTX_SUCCESS;
    }
    const int32_t row = std::clamp(DetailsHighlight, 0, DATBOX_ROWS - 1);
    const int32_t length = static_cast<int32_t>(strnlen(DetailsTBox.text[row], DATBOX_ROW_CHARS));
    int32_t first = h.first;
    if (direction == OBJINFO_KEY_RIGHT) {
        // Stops once the end of the highlighted row is in view, even if other rows run further: 40
        // characters with 30 visible allow a step from 0 to 12, but no further, as 40 < 42.
        if (length < h.first + h.visible) {
            return KTX_SUCCESS;
        }
        // The last offset puts the final column at the right edge: with 60 columns and 30 visible,
        // 24 moves to 30, not 36.
        first = std::min(h.first + h.step, h.count - h.visible);
    } else {
        if (h.first == 0 && h.cursor == 0) {
            return KTX_SUCCESS;
        }
        first = std::max(h.first - h.step, 0);
    }
    if (first == h.first) {
        return KTX_SUCCESS;
    }
    h.first = first;
    KtxStatus result = Details_Update();
    // The scroll bar follows only after the rows were redrawn without a fatal result.
    if (!ktx_IsFatal(result)) {
        result = wex_SBHScroll(&DetailsTBox.horizontalBar, WEX_SB_HORIZONTAL_KEYS);
    }
    return result;
}

KtxStatus Details_KeyProcess(int32_t key, int32_t)
{
    KtxStatus result = KTX_SUCCESS;
    switch (key) {
    // These keys are swallowed and leave the box open, unlike the unlisted keys that reach the
    // default case.
    case OBJINFO_KEY_SELECT:
    case 11:
    case 12:
    case 13:
    case 14:
        return KTX_SUCCESS;
    case OBJINFO_KEY_LEFT:
    case OBJINFO_KEY_RIGHT:
        result = Details_HorzMovePage(key);
        break;
    case OBJINFO_KEY_UP:
        result = Details_FlashHighlight(DATBOX_UP);
        break;
    case OBJINFO_KEY_DOWN:
        result = Details_FlashHighlight(DATBOX_DOWN);
        break;
    default:
        // Keys go back to the list box, which regains the focus once this box has closed.
        WhichTBox = TBOX_OBJECT_INFO;
        result = Details_Close();
        if (!ktx_IsFatal(result)) {
            result = DATBox_Command(&ObjectInfoTBox, DATBOX_OPEN_FOCUSED);
        }
        break;
    }
    // Chart content codes are turned into success even when fatal, so callers see just the other
    // fatal results.
    return ktx_IsFatal(result) && !xp_IsChartContentCode(result) ? result : KTX_SUCCESS;
}
