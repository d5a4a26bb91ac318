// Window 57: its description, the rows, the highlight and the scroll bars.
#include "road/gui/CCountryWin.h"

#include "road/core/app/road_bitmaps.h"
#include "road/gui/ListWindowParts.h"
#include "ui/wgl_screen.h"
#include "ui/win_label.h"
#include "ui/wn_api.h"

#include <algorithm>

namespace {

using namespace listwin;

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 320;
constexpr int32_t kAreaHeight = 240;
constexpr int32_t kTitleText = 395;
constexpr int32_t kTitleFont = 3;
constexpr int32_t kListFont = 1;
constexpr int32_t kTextX = 5;
constexpr int32_t kTextDrop = 17;
constexpr int32_t kLineX = 2;
constexpr int32_t kLineLength = 220;
constexpr int32_t kBarHeight = 18;
constexpr int32_t kDrawingSlot = 10;
constexpr uint16_t kYellow = 0xFFE0;

// Two 16-bit pixels to a word, sized for the full 240 by 320 window, so the shorter layouts above
// a help bar fit as well.
uint32_t windowPixels[kWidth * kHeight / 2];
// Not constant, because describe rewrites y and height for each layout.
WnInit windowInit = panel_Window(0, 0, kWidth, kHeight, kPanel);
LabelInit titleInit{};
Widget titleWidget;
LabelControl titleControl;
// The list and bar widgets; the window keeps its own bars and ranges.
ListWidgets widgets;
WD windowFrame;

// The help bar height of the last layout.
int32_t layoutHeight = 0;

// DrawList and HighlightRow measure rows down from this height, so it must equal the list area
// height given in describe.
int32_t areaHeight() { return kAreaHeight - layoutHeight; }

BitmapInit arrow8(int32_t x, int32_t y, uint8_t image)
{
    return BitmapInit{{x, y, 8, 8, WIN_BITMAP_DEFAULT_ATTRIB, kPanel, kBlack}, kArrowTable, image, {0, 0}, 1, kPanel};
}

// The description for a help bar of height h (0 without): y counts from
// the bottom of the window.
const WinInitInfo* describe(int32_t h)
{
    // Raises the window by h and shortens it by the same amount, keeping its top edge in place.
    // Parts tied to the top lose h from their y, parts at the bottom keep theirs: with h = 20 the
    // title moves from 280 to 260 and the list shrinks from 240 to 220.
    windowInit.y = h;
    windowInit.height = kHeight - h;
    titleInit = LabelInit{{20, 280 - h, 150, 20, WIN_LABEL_DEFAULT_ATTRIB, kPanel, kBlack},
                          {kTitleFont, 1, 1, {0, 0}, 0},
                          kTitleText};
    widgets.areaInit[0] = listArea(5, 20, 220, kAreaHeight - h, kWhite);
    // Vertical: frame, upper and lower button, track, thumb.
    widgets.rectangleInits[0] = barPart(225, 19, 14, 227 - h);
    // The parts have to meet: the track ends at 19 + 227 - h = 246 - h, where the upper button
    // begins, and that button ends at 260 - h, level with the top of the list.
    widgets.rectangleInits[1] = barPart(225, 246 - h, 14, 14);
    widgets.rectangleInits[2] = barPart(225, 5, 14, 14);
    widgets.rectangleInits[3] = barPart(225, 19, 14, 227 - h);
    // The thumb starts at the top of its track: 218 - h + 28 = 246 - h.
    widgets.rectangleInits[4] = barPart(225, 218 - h, 14, 28, true);
    // Horizontal: frame, left and right button, track, thumb.
    widgets.rectangleInits[5] = barPart(19, 5, 192, 14);
    widgets.rectangleInits[6] = barPart(5, 5, 14, 14);
    widgets.rectangleInits[7] = barPart(211, 5, 14, 14);
    widgets.rectangleInits[8] = barPart(19, 5, 192, 14);
    // The horizontal thumb starts at the left end of its track, which runs from 19 to 211, where
    // the right button begins.
    widgets.rectangleInits[9] = barPart(19, 5, 28, 14, true);
    widgets.arrowInits[0] = arrow8(229, 250 - h, rvxbmp::kArrowUp);
    widgets.arrowInits[1] = arrow8(229, 7, rvxbmp::kArrowDown);
    widgets.arrowInits[2] = arrow8(8, 9, rvxbmp::kArrowLeft);
    widgets.arrowInits[3] = arrow8(214, 9, rvxbmp::kArrowRight);
    widgets.Describe(&windowInit, windowPixels);
    panel_Place(&widgets.info, WK_LANG_LABEL, 1, &titleInit, &titleWidget, &titleControl);
    return &widgets.info;
}

const char* visibleText(const std::vector<std::string>& names, const PAGELIST& page, int32_t row)
{
    // row counts from 0. A row without a valid item gives an empty string, which the callers do
    // not print; otherwise the text starts at the horizontal scroll offset.
    const int32_t item = page.itemIndex[row];
    if (item < 0 || static_cast<size_t>(item) >= names.size()) {
        return "";
    }
    return pagelist_TextFrom(names[item], page.textOffset);
}

} // namespace

void CCountryWin::Layout(int32_t h)
{
    // The stored height, the description and the window's own y must change together, or rows
    // would be drawn for a different area than the one described.
    layoutHeight = h;
    describe(h);
    y = static_cast<int16_t>(h);
}

CCountryWin::CCountryWin()
{
    // Frame, widgets and pixels belong to the file and not to the object, so two instances would
    // share them.
    Init(&windowFrame, describe(0), 0, 0, &scrfull);
}

void CCountryWin::SelectCountry(const std::string& name)
{
    // The comparison is exact and the first match wins. If nothing matches, the choice is cleared
    // and the index becomes -1.
    for (size_t i = 0; i < m_countryNames.size(); ++i) {
        if (m_countryNames[i] == name) {
            m_chosenName = name;
            m_chosenIndex = static_cast<int32_t>(i);
            return;
        }
    }
    m_chosenName.clear();
    m_chosenIndex = -1;
}

int32_t CCountryWin::LongestVisibleName() const
{
    // Counts the bytes of whole names on the current page, ignoring the scroll offset, as the
    // range of the horizontal bar needs.
    const PAGELIST& page = m_list.rows;
    int32_t longest = 0;
    // The clamp keeps the loop inside itemIndex whatever visibleRows holds.
    const int32_t rows = std::clamp(page.visibleRows, 0, PAGELIST_MAX_ROWS);
    for (int32_t row = 0; row < rows; ++row) {
        const int32_t item = page.itemIndex[row];
        if (item >= 0 && static_cast<size_t>(item) < m_countryNames.size()) {
            longest = std::max(longest, static_cast<int32_t>(m_countryNames[item].size()));
        }
    }
    return longest;
}

uint32_t CCountryWin::DrawList()
{
    const PAGELIST& page = m_list.rows;
    const int32_t height = areaHeight();
    AreaSteps paint(frame, 0);
    WinTransparency transparency{1, kWhite};
    paint.step([&] { return WN_DASetTransparency(frame, 0, &transparency); });
    paint.step([&] { return WN_DAClearAll(frame, 0, screen); });
    const int32_t rows = std::clamp(page.visibleRows, 0, PAGELIST_MAX_ROWS);
    for (int32_t row = 0; row < rows; ++row) {
        // Text positions are measured up from the bottom of the area: at height 240 the first
        // row's text is at 223, and each later row is one step lower.
        const int32_t y = height - COUNTRYWIN_ROW_STEP * row - kTextDrop;
        paint.colour(kDrawingSlot, kNavy);
        const char* text = visibleText(m_countryNames, page, row);
        if (*text != '\0') {
            paint.print(kListFont, kTextX, y, text);
        }
        // The rule lies 3 pixels below the text position and is drawn for rows without text too.
        DaLine line{kLineX, y - 3, kLineLength, 0};
        paint.step([&] { return WN_DADrawLine(frame, 0, &line, screen); });
    }
    return paint.done();
}

uint32_t CCountryWin::HighlightRow(bool on)
{
    const PAGELIST& page = m_list.rows;
    // currentRow counts from 1, with 0 for no highlight, while visibleText counts from 0; hence
    // the row - 1 below.
    const int32_t row = page.currentRow;
    if (row < 1 || row > std::clamp(page.visibleRows, 0, PAGELIST_MAX_ROWS)) {
        return KTX_SUCCESS;
    }
    const int32_t height = areaHeight();
    AreaSteps paint(frame, 0);
    WinTransparency transparency{1, kWhite};
    paint.step([&] { return WN_DASetTransparency(frame, 0, &transparency); });
    // Switching off paints the bar white and the text navy, restoring the look DrawList gives the
    // row without redrawing the list.
    paint.colour(kDrawingSlot, on ? kNavy : kWhite);
    paint.rectangle(kLineX, height - COUNTRYWIN_ROW_STEP * row + 1, page.rowWidth + 2, kBarHeight);
    paint.colour(kDrawingSlot, on ? kYellow : kNavy);
    const char* text = visibleText(m_countryNames, page, row - 1);
    if (*text != '\0') {
        // The text lands exactly on DrawList's text only when COUNTRYWIN_ROW_STEP - kTextDrop is
        // 3, so change the step, the drop and this offset together.
        paint.print(kListFont, kTextX, height - COUNTRYWIN_ROW_STEP * row + 3, text);
    }
    return paint.done();
}

uint32_t CCountryWin::InitRowScrollBar()
{
    // Count and page size are raised to at least 1, so an empty list still gives the bar a usable
    // range.
    m_verticalRange = {std::max(m_nCountryCount, 1), std::max(m_list.rows.rowsPerPage, 1), 0, 0, 0, 1};
    Widget* rectangles = frame->widgetArrays[win_PositionOf(WK_RECTANGLE)];
    Widget* arrows = frame->widgetArrays[win_PositionOf(WK_GBITMAP)];
    // The bar takes its widgets by position, so the order in describe is binding: rectangles 0 to
    // 4 and arrows 0 and 1 are the vertical bar's.
    wex_SBAttachWidgets(&m_verticalBar, &rectangles[kVerticalParts], &arrows[0]);
    return wex_SBarInit(&m_verticalBar, PAGELIST_VERTICAL_BAR, &m_verticalRange);
}

uint32_t CCountryWin::SetRowScrollPos()
{
    // The item in the top row is the scroll position.
    return scrollbar_SetPos(m_list.rows.itemIndex[0], &m_verticalBar, &m_verticalRange);
}

uint32_t CCountryWin::InitColumnScrollBar()
{
    // The range covers only the names now on the page, so it goes out of date when other rows come
    // into view.
    m_horizontalRange = {std::max(LongestVisibleName(), 1), std::max(m_list.rows.visibleChars, 1), 0, 0, 0, 1};
    Widget* rectangles = frame->widgetArrays[win_PositionOf(WK_RECTANGLE)];
    Widget* arrows = frame->widgetArrays[win_PositionOf(WK_GBITMAP)];
    // Arrows 2 and 3 are the left and right ones, after the vertical pair.
    wex_SBAttachWidgets(&m_horizontalBar, &rectangles[kHorizontalParts], &arrows[2]);
    return wex_SBarInit(&m_horizontalBar, PAGELIST_HORIZONTAL_BAR, &m_horizontalRange);
}

uint32_t CCountryWin::SetColumnScrollPos()
{
    return scrollbar_SetPosChecked(m_list.rows.textOffset, &m_horizontalBar, &m_horizontalRange);
}

// Gives the index in the whole list, not the row on the page. Without a highlight it returns 0,
// which is also the first item's index.
int32_t CCountryWin::SelectedPosition() const
{
    const PAGELIST& page = m_list.rows;
    if (page.currentRow < 1 || page.currentRow > std::clamp(page.visibleRows, 0, PAGELIST_MAX_ROWS)) {
        return 0;
    }
    return page.itemIndex[page.currentRow - 1];
}

uint32_t CCountryWin::ShowRows(bool pageMoved)
{
    PanelSteps steps;
    // DrawList clears the area, so the highlight has to follow it. Only one bar is then moved: the
    // vertical one after a page move, otherwise the horizontal one.
    steps.step([this] { return DrawList(); });
    steps.step([this] { return HighlightRow(true); });
    steps.step([this, pageMoved] { return pageMoved ? SetRowScrollPos() : SetColumnScrollPos(); });
    return steps.result;
}
