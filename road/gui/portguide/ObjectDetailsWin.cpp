// Window 12: one object's attributes, a row each as its name and value,
// paged by row and page and shifted sideways by character.
#include "road/core/app/road_bitmaps.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/ListWindowParts.h"
#include "road/gui/portguide/PortGuide.h"
#include "road/gui/wm_windows.h"
#include "ui/win_label.h"

#include <algorithm>

namespace {

using namespace listwin;

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 160;
constexpr int32_t kTitleText = 372;
constexpr int32_t kRows = 6;
// Characters counted as visible at once. It is the page size of the horizontal bar and the limit
// for shifting to the right.
constexpr int32_t kVisibleChars = 20;
constexpr int32_t kRowWidth = 215;
constexpr int32_t kRowStep = 20;
// y grows upwards, so rows count down from here in steps of 20: six rows stand at 100, 80, 60, 40,
// 20 and 0. Changing kRows or kRowStep means checking that the last one is still inside the area.
constexpr int32_t kFirstRowY = 100;
constexpr int32_t kCharWidth = 9;
constexpr int32_t kNameFont = 1;
constexpr int32_t kValueFont = 2;
constexpr uint16_t kYellow = 0xFFE0;
// The frame comes right after the parts of the two bars in rectangleInits, so its position equals
// their number.
constexpr int32_t kFrameRectangle = kBarRectangles;

// Two bytes a pixel: 240 × 160 pixels make 19200 words.
uint32_t windowPixels[kWidth * kHeight / 2];
const WnInit windowInit = panel_Window(0, 0, kWidth, kHeight, kPanel);
const LabelInit titleInit{{3, 140, 234, 17, WIN_LABEL_DEFAULT_ATTRIB, kPanel, kBlack}, {2, 1, 1, {0, 0}, 0},
                          kTitleText};
const DrawAreaInit areaInit = listArea(5, 20, kRowWidth, 118, kWhite);
// 0-4 the vertical bar (outer, upper and lower button, inner, thumb), 5-9
// the horizontal one, 10 the frame.
const RectangleInit rectangleInits[kBarRectangles + 1] = {
    barPart(220, 5, 15, 133),  barPart(220, 123, 15, 15), barPart(220, 5, 15, 15),
    barPart(220, 20, 15, 103), barPart(220, 95, 15, 28, true),
    barPart(5, 5, 215, 15),    barPart(5, 5, 15, 15),     barPart(205, 5, 15, 15),
    barPart(20, 5, 185, 15),   barPart(20, 5, 28, 15, true),
    panel_Outline(3, 3, 234, 137, kBlack, kPanel)};
constexpr BitmapInit arrow8(int32_t x, int32_t y, uint8_t image)
{
    return BitmapInit{{x, y, 8, 8, WIN_BITMAP_DEFAULT_ATTRIB, kPanel, kBlack}, kArrowTable, image, {0, 0}, 1, kPanel};
}
// Up, down, left, right: initBars gives the first pair to the vertical bar and the pair from index
// 2 to the horizontal one.
const BitmapInit arrowInits[kBarArrows] = {arrow8(224, 127, rvxbmp::kArrowUp), arrow8(224, 7, rvxbmp::kArrowDown),
                                           arrow8(8, 9, rvxbmp::kArrowLeft), arrow8(209, 9, rvxbmp::kArrowRight)};
Widget titleWidget;
LabelControl titleControl;
Widget areaWidget;
DrawAreaControl areaControl;
Widget rectangleWidgets[kBarRectangles + 1];
RectangleControl rectangleControls[kBarRectangles + 1];
Widget arrowWidgets[kBarArrows];
BitmapControl arrowControls[kBarArrows];
WinInitInfo info;
WD windowFrame;

// Collects the tables into a static description; the widget and control arrays it refers to are
// static too and outlive the call.
const WinInitInfo* describe()
{
    info = WinInitInfo{};
    info.pixelArea = windowPixels;
    info.windowInit = &windowInit;
    panel_Place(&info, WK_LANG_LABEL, 1, &titleInit, &titleWidget, &titleControl);
    panel_Place(&info, WK_DRAW_AREA, 1, &areaInit, &areaWidget, &areaControl);
    panel_Place(&info, WK_RECTANGLE, kFrameRectangle + 1, rectangleInits, rectangleWidgets, rectangleControls);
    panel_Place(&info, WK_GBITMAP, kBarArrows, arrowInits, arrowWidgets, arrowControls);
    return &info;
}

// Holds the attributes of one object and the view on them. The page list says which attribute
// stands in which row, which row is selected and how far the text is shifted; the two bars mirror
// that state, and draw() paints from it. A change to the page list therefore has to be followed by
// paged(), shifted() or draw(), depending on what it moved.
class CObjectDetailsWin : public CWin {
public:
    CObjectDetailsWin()
    {
        Init(&windowFrame, describe(), 0, 0, &scrfull);
        Create();
    }

    std::vector<OBJECT_ATTRIBUTE> attributes;
    // Its currentRow counts from 1, with 0 meaning that no row is selected, while itemIndex is
    // read here with rows counted from 0.
    PAGELIST rows{};
    ScrollBar verticalBar{};
    ScrollBar horizontalBar{};
    ScrollRange verticalRange{};
    ScrollRange horizontalRange{};
    // Length in characters of the longest name and value together on the current page. It is the
    // extent of the horizontal bar and limits the shift to the right.
    int32_t longestRow = 0;

    int32_t count() const { return static_cast<int32_t>(attributes.size()); }
    // Gives null for a row whose item number lies outside the attributes, so callers can walk the
    // rows of a partly filled page.
    const OBJECT_ATTRIBUTE* rowAttribute(int32_t row) const
    {
        const int32_t item = rows.itemIndex[row];
        return item >= 0 && item < count() ? &attributes[static_cast<size_t>(item)] : nullptr;
    }
    // Clamped because the result bounds loops that index the page list's rows.
    int32_t rowsInUse() const { return std::clamp(rows.visibleRows, 0, PAGELIST_MAX_ROWS); }

    // Looks at the rows of the current page only, so the result has to be renewed after a page
    // move. With no selected row it stays 0.
    void measure()
    {
        longestRow = 0;
        if (rows.currentRow == 0) {
            return;
        }
        for (int32_t row = 0; row < rowsInUse(); ++row) {
            if (const OBJECT_ATTRIBUTE* a = rowAttribute(row)) {
                longestRow = std::max<int32_t>(longestRow, static_cast<uint16_t>(a->label.size() + a->value.size()));
            }
        }
    }
    uint32_t initBars()
    {
        measure();
        // The lower limit of 1 keeps the extent and the page size from becoming 0 when there is
        // nothing to show.
        verticalRange = {std::max(count(), 1), std::max(rows.rowsPerPage, 1), 0, 0, 0, 1};
        horizontalRange = {std::max(longestRow, 1), kVisibleChars, 0, 0, 0, 1};
        Widget* rectangles = frame->widgetArrays[win_PositionOf(WK_RECTANGLE)];
        Widget* arrows = frame->widgetArrays[win_PositionOf(WK_GBITMAP)];
        // Each bar gets its own run of rectangles and arrows before it is initialised. The offsets
        // rely on the order of rectangleInits and arrowInits.
        wex_SBAttachWidgets(&verticalBar, &rectangles[kVerticalParts], &arrows[0]);
        wex_SBAttachWidgets(&horizontalBar, &rectangles[kHorizontalParts], &arrows[2]);
        const KtxStatus result = wex_SBarInit(&verticalBar, PAGELIST_VERTICAL_BAR, &verticalRange);
        return ktx_IsFatal(result) ? result : wex_SBarInit(&horizontalBar, PAGELIST_HORIZONTAL_BAR, &horizontalRange);
    }
    // Sets the horizontal bar up anew instead of just moving its thumb, because another page can
    // have another longest row and so another range.
    uint32_t initHorizontal()
    {
        measure();
        horizontalRange = {std::max(longestRow, 1), kVisibleChars, 0, 0, 0, 1};
        return wex_SBarInit(&horizontalBar, PAGELIST_HORIZONTAL_BAR, &horizontalRange);
    }

    // Repaints the whole area: cleared first, then row by row from the top, until a step fails.
    uint32_t draw()
    {
        AreaSteps paint(frame, 0);
        paint.step([&] { return WN_DAClearAll(frame, 0, screen); });
        WinTransparency transparency{1, kNavy};
        paint.step([&] { return WN_DASetTransparency(frame, 0, &transparency); });
        paint.step([&] { return WN_DASetGMode(frame, 0, 0, screen); });
        for (int32_t row = 0; row < rowsInUse() && !paint.failed(); ++row) {
            const int32_t y = kFirstRowY - kRowStep * row;
            // Set again for each row, since a selected row leaves the colour yellow.
            paint.colour(10, kNavy);
            const bool selected = row + 1 == rows.currentRow;
            if (selected) {
                // The bar is 18 pixels high in a row of 20, which leaves a gap to the next row. It
                // is drawn first so that the text lies on top of it.
                paint.rectangle(1, y, 230, kRowStep - 2);
                paint.colour(10, kYellow);
            }
            const OBJECT_ATTRIBUTE* a = rowAttribute(row);
            if (!a) {
                continue;
            }
            // Each shifted character moves the text nine pixels left: an offset of 3 starts it at
            // 5 - 27 = -22, outside the area.
            const int32_t x = 5 - kCharWidth * rows.textOffset;
            paint.print(kNameFont, x, y + 1, a->label.c_str());
            // The value follows the name directly, at nine pixels a character: after a name of
            // eight characters it starts 72 pixels further right. Changing the name's font means
            // checking kCharWidth.
            paint.print(kValueFont, x + kCharWidth * static_cast<int32_t>(a->label.size()), y + 1, a->value.c_str());
        }
        return paint.done();
    }

    // After a page move: the thumbs follow and the page is drawn.
    uint32_t paged()
    {
        // The vertical bar follows the item in the top row, not the selected one. The bars come
        // before the drawing, and a fatal status skips what remains.
        uint32_t result = scrollbar_SetPos(rows.itemIndex[0], &verticalBar, &verticalRange);
        if (!ktx_IsFatal(result)) {
            result = initHorizontal();
        }
        return ktx_IsFatal(result) ? result : draw();
    }
    // When pagelist_PrevPage returns 0 the list is put on the page at item 0. The bars are set and
    // the page drawn in either case.
    uint32_t previousPage()
    {
        if (pagelist_PrevPage(&rows, count()) == 0) {
            pagelist_PageAt(&rows, count(), 0);
        }
        return paged();
    }
    // The counterpart at the other end: a 0 from pagelist_NextPage puts the list on its last page.
    uint32_t nextPage()
    {
        if (pagelist_NextPage(&rows, count()) == 0) {
            pagelist_LastPage(&rows, count());
        }
        return paged();
    }
    // For a sideways move the page and its longest row stay the same, so the horizontal thumb is
    // moved without a new measurement.
    uint32_t shifted()
    {
        const uint32_t moved = scrollbar_SetPosChecked(rows.textOffset, &horizontalBar, &horizontalRange);
        return ktx_IsFatal(moved) ? moved : draw();
    }
};

// The window is built on the first call rather than at program start, and later calls return the
// same object. There can be just one, as its frame and widgets are the static ones above.
CObjectDetailsWin* details()
{
    static CObjectDetailsWin object;
    return &object;
}

} // namespace

CWin* wm_Win12Get() { return details(); }

// An object without attributes opens nothing: the call returns success and the current window
// stays. Otherwise the order matters: the page list needs the attribute count, the bars need the
// page list, and the drawing follows Show. The first parameter is ignored.
uint32_t wm_Win12Open(CWin*, int32_t objectId)
{
    CObjectDetailsWin* w = details();
    GetObjectDetails(objectId, &w->attributes);
    if (w->attributes.empty()) {
        return KTX_SUCCESS;
    }
    pagelist_Init(kRows, w->count(), kVisibleChars, 1, 0, kRowWidth, kRowStep, &w->rows);
    windowFrame.owner = 0;
    uint32_t result = w->initBars();
    const uint32_t shown = w->Show();
    w->Refresh(0);
    if (!ktx_IsFatal(result)) {
        result = w->draw();
    }
    w->Refresh(1);
    wm_SetCurrentWindow(WINID_OBJECT_DETAILS);
    // A fatal status from the bars or the drawing is reported before one from Show.
    return ktx_IsFatal(result) ? result : (ktx_IsFatal(shown) ? shown : KTX_SUCCESS);
}

// Handles one key between Refresh(0) and Refresh(1); keys not listed change nothing and return
// success.
uint32_t wm_Win12ProcessKey(int32_t key)
{
    CObjectDetailsWin* w = details();
    PAGELIST& rows = w->rows;
    w->Refresh(0);
    uint32_t result = KTX_SUCCESS;
    switch (key) {
    case kKeyCancel:
        result = w->Hide();
        // Drops the object's attributes and hands the keys back to window 11, whose confirm key
        // opens this one.
        w->attributes.clear();
        wm_SetCurrentWindow(WINID_OBJECT_INFO);
        break;
    case kKeyUp:
        // Within the page just the selection moves, so a redraw is enough; from the top row the
        // key turns the page back.
        if (rows.currentRow > 1) {
            --rows.currentRow;
            result = w->draw();
        } else {
            result = w->previousPage();
        }
        break;
    case kKeyDown:
        // currentRow counts from 1, so equality with the rows in use means the last row, and the
        // key turns the page.
        if (rows.currentRow < w->rowsInUse()) {
            ++rows.currentRow;
            result = w->draw();
        } else {
            result = w->nextPage();
        }
        break;
    case kKeyPreviousPage:
        result = w->previousPage();
        break;
    case kKeyNextPage:
        result = w->nextPage();
        break;
    case kKeyLeft:
        if (rows.textOffset > 0) {
            --rows.textOffset;
            result = w->shifted();
        }
        break;
    case kKeyRight:
        // Ends the shift once the last 20 characters are in view: a longest row of 32 allows
        // offsets up to 12, one of 20 or fewer allows none.
        if (rows.textOffset < w->longestRow - kVisibleChars) {
            ++rows.textOffset;
            result = w->shifted();
        }
        break;
    default:
        break;
    }
    w->Refresh(1);
    return result;
}

const PAGELIST& wm_Win12Rows() { return details()->rows; }

size_t wm_Win12AttributeCount() { return details()->attributes.size(); }
