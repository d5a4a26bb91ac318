// Paging, sideways scrolling, row drawing and scroll-bar positions of the
// list windows.
#include "road/gui/PageList.h"

#include "road/core/app/road_bitmaps.h"
#include "road/gui/PoiCategoriesWin.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/userdata/Favourite.h"
#include "ui/wgl_screen.h"
#include "ui/win_drawarea.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cstring>

// Draws the page held in a PAGELIST into a window's DrawArea and moves its sideways offset by one
// character at a time. Both drawing functions first clear and set up the area, then take each row
// in turn: its colours and bar, then its text from textOffset on. Scrolling changes only
// textOffset, so the new position shows after the next draw. The rows' itemIndex values must be
// filled beforehand; they are checked against the list sizes before use. A fatal status ends the
// drawing and is returned.
PAGELIST g_SharedPageList{};

namespace {

constexpr int32_t kBackgroundSlot = 9;
constexpr int32_t kDrawingSlot = 10;
constexpr uint16_t kRowText = 0x0010;
constexpr uint16_t kHighlightedText = 0xFFE0;
constexpr uint16_t kIconKey = 0xFFFF;
constexpr int32_t kIconColumn = 22;
constexpr int32_t kIconRowTrim = 2;
constexpr uint8_t kIconTable = rvxbmp::kSymbolTable;


// Lengths are capped at 32767, so the later sums with the offset stay well inside int32_t.
int32_t lengthOf(const std::string& text) { return static_cast<int32_t>(std::min<size_t>(text.size(), 0x7FFF)); }

// The remaining length of row i's text that sideways scrolling compares
// with the row's width.
int32_t remaining(const PAGELIST* list, int32_t row, const std::vector<std::string>* texts, int32_t kind,
                  const std::vector<FAVOURITE>* markers)
{
    const int32_t item = list->itemIndex[row];
    // A negative item marks a row without an entry; 0 gives it no say in scrolling.
    if (item < 0) {
        return 0;
    }
    switch (kind) {
    case PAGELIST_TEXTS:
        if (!texts || static_cast<size_t>(item) >= texts->size()) {
            return 0;
        }
        // With 25 characters and 20 visible, offset 0 gives 26 and scrolling goes on until offset
        // 6, where 25 - 6 + 1 = 20 is no longer greater. A category name of the same length stops
        // at offset 5, as it has no extra 1.
        return lengthOf((*texts)[item]) - list->textOffset + 1;
    case PAGELIST_CATEGORIES: {
        const char* name = wm_PoiCategoryNameAt(item);
        return name ? static_cast<int32_t>(std::strlen(name)) - list->textOffset : 0;
    }
    case PAGELIST_MARKERS:
        if (!markers || static_cast<size_t>(item) >= markers->size()) {
            return 0;
        }
        return lengthOf((*markers)[item].description) - list->textOffset + 1;
    default:
        return 0;
    }
}

KtxStatus setKey(WD* window, int32_t area, uint16_t colour)
{
    WinTransparency transparency{1, colour};
    return WN_DASetTransparency(window, area, &transparency);
}

// Colours, a cleared area, transparency keyed on the highlight colour,
// graphics mode 0.
KtxStatus prepare(WD* window, int32_t area, uint16_t background, uint16_t highlight)
{
    AreaSteps paint(window, area);
    paint.colour(kBackgroundSlot, background);
    paint.colour(kDrawingSlot, highlight);
    paint.clear(highlight);
    paint.step([&] { return WN_DASetGMode(window, area, 0, &scrfull); });
    return paint.result;
}

// The bar of a highlighted row; the text colour of the row.
KtxStatus rowColours(WD* window, int32_t area, bool highlighted, uint16_t highlight, WglRect bar)
{
    // The drawing slot serves the bar first and the text afterwards, so the bar has to be filled
    // before the text colour is set. The text colour is set for plain rows too; otherwise the
    // highlighted row's colour would carry over to the row after it.
    AreaSteps paint(window, area);
    if (highlighted) {
        paint.colour(kDrawingSlot, highlight);
        paint.rectangle(bar.x, bar.y, bar.width, bar.height);
    }
    paint.colour(kDrawingSlot, highlighted ? kHighlightedText : kRowText);
    return paint.result;
}

} // namespace

int32_t pagelist_LongestText(const std::vector<std::string>* texts)
{
    int32_t longest = 0;
    if (texts) {
        for (const std::string& text : *texts) {
            longest = std::max(longest, lengthOf(text));
        }
    }
    return longest;
}

int32_t pagelist_ScrollText(PAGELIST* list, const std::vector<std::string>* texts, int32_t right, int32_t kind,
                            const std::vector<FAVOURITE>* markers)
{
    if (!right) {
        if (list->textOffset > 0) {
            --list->textOffset;
            return 1;
        }
        return 0;
    }
    // The clamp keeps the row index inside itemIndex, whatever visibleRows holds.
    const int32_t rows = std::clamp(list->visibleRows, 0, PAGELIST_MAX_ROWS);
    for (int32_t i = 0; i < rows; ++i) {
        // One row with text left over is enough: the offset is shared, so all rows shift together.
        if (remaining(list, i, texts, kind, markers) > list->visibleChars) {
            ++list->textOffset;
            return 1;
        }
    }
    return 0;
}

uint32_t pagelist_DrawRows(WD* window, int32_t area, const WglRect* rectangle, FontSpec* font, uint16_t background,
                           uint16_t highlight, const PAGELIST* list, const std::vector<std::string>* texts,
                           int32_t vertical)
{
    KtxStatus result = prepare(window, area, background, highlight);
    // Without texts the count is 0, and the area is still cleared but gets no rows.
    const int32_t count = texts ? static_cast<int32_t>(std::min<size_t>(texts->size(), INT32_MAX)) : 0;
    const int32_t rows = std::clamp(list->visibleRows, 0, PAGELIST_MAX_ROWS);
    WglRect row = *rectangle;
    for (int32_t i = 0; i < rows && i < count && !ktx_IsFatal(result); ++i) {
        // currentRow counts from 1 and i from 0, so currentRow 0 matches no row.
        result = rowColours(window, area, i == list->currentRow - 1, highlight, row);
        const int32_t item = list->itemIndex[i];
        if (!ktx_IsFatal(result) && item >= 0 && item < count) {
            result = WN_DAPrintString(window, area, font, row.x, row.y,
                                      pagelist_TextFrom((*texts)[item], list->textOffset), &scrfull);
        }
        if (vertical == 1) {
            // y grows upwards, so the next row down has a smaller y: from 200 with a row height of
            // 20 come 180, 160 and so on.
            row.y -= list->rowHeight;
        } else {
            row.x += rectangle->width;
        }
    }
    return result;
}

uint32_t pagelist_DrawIconRows(WD* window, int32_t area, const WglRect* rectangle, FontSpec* font,
                               uint16_t background, uint16_t highlight, const PAGELIST* list,
                               const std::vector<std::string>* texts, const std::vector<int32_t>* rowItems,
                               const std::vector<int32_t>* iconKinds)
{
    KtxStatus result = prepare(window, area, background, highlight);
    const size_t items = rowItems ? rowItems->size() : 0;
    const int32_t rows = std::clamp(list->visibleRows, 0, PAGELIST_MAX_ROWS);
    // The text and the highlight bar both start right of the icon column, so a 215 wide rectangle
    // leaves a bar of 193. Without iconKinds they use the full width.
    const int32_t textX = rectangle->x + (iconKinds ? kIconColumn : 0);
    const std::vector<int32_t>& icons = wm_CategoryIconList();
    int32_t y = rectangle->y;
    // y moves in the loop header so that a row skipped by continue still takes up its place.
    for (int32_t i = 0; static_cast<size_t>(i) < items && i < rows && !ktx_IsFatal(result); ++i, y -= list->rowHeight) {
        const WglRect bar{textX, y, rectangle->width - (textX - rectangle->x), rectangle->height - kIconRowTrim};
        result = rowColours(window, area, i == list->currentRow - 1, highlight, bar);
        const int32_t item = list->itemIndex[i];
        if (ktx_IsFatal(result) || item < 0 || static_cast<size_t>(item) >= items) {
            continue;
        }
        // Two lookups lead to the text: itemIndex[i] = 4 and rowItems[4] = 9 show texts[9], with
        // the icon chosen by iconKinds[9].
        const int32_t t = (*rowItems)[item];
        if (iconKinds) {
            const int32_t kind = t >= 0 && static_cast<size_t>(t) < iconKinds->size() ? (*iconKinds)[t] : -1;
            // A kind outside the icon list falls back to icon 0, so the row still gets a symbol.
            const int32_t icon = kind >= 0 && static_cast<size_t>(kind) < icons.size() ? icons[kind] : 0;
            DaBitmap bitmap{kIconTable, rvxbmp::CategorySymbol(icon), 1, 1};
            // The bitmap needs its own transparent colour; the highlight key is put back before
            // the text and the next row's bar are drawn.
            result = setKey(window, area, kIconKey);
            if (!ktx_IsFatal(result)) {
                result = WN_DADrawBitmap(window, area, rectangle->x, y + 1, &bitmap, &scrfull);
            }
            if (!ktx_IsFatal(result)) {
                result = setKey(window, area, highlight);
            }
        }
        if (!ktx_IsFatal(result) && texts && t >= 0 && static_cast<size_t>(t) < texts->size()) {
            result = WN_DAPrintString(window, area, font, textX, y,
                                      pagelist_TextFrom((*texts)[t], list->textOffset), &scrfull);
        }
    }
    return result;
}
