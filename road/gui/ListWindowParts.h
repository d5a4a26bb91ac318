// The widgets that the road program's list windows share: the list's
// DrawArea, the two scroll bars (frame, two buttons, track and thumb, two
// arrow bitmaps each) and attaching and sizing the bars from their ranges.
#pragma once

#include "road/core/app/road_bitmaps.h"
#include "road/gui/PageList.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "ui/wgl_border.h"
#include "ui/win_drawarea.h"
#include "ui/win_simple.h"

namespace listwin {

constexpr uint16_t kPanel = 0xBDD7;
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kGrey = 0x8410;
// The arrows: the program's 8 x 8 bitmaps.
constexpr uint8_t kArrowTable = rvxbmp::kArrowTable;

// A scroll bar's frame, buttons and track (outlined, filled light grey) and
// its thumb (raised, filled navy).
constexpr RectangleInit barPart(int32_t x, int32_t y, int32_t width, int32_t height, bool thumb = false)
{
    return RectangleInit{{x, y, width, height,
                          WIN_RECT_DEFAULT_ATTRIB | (thumb ? WGL_BORDER_BEVEL2_RAISED : WGL_BORDER_OUTLINE), kBlack,
                          thumb ? kNavy : kPanel},
                         0, {1, 1}, 0, 0, {1, 1}, 0, kGrey, kGrey, kPanel, kWhite};
}

constexpr BitmapInit arrow(int32_t x, int32_t y, uint8_t image)
{
    return BitmapInit{{x, y, 10, 10, WIN_BITMAP_DEFAULT_ATTRIB, kPanel, kBlack}, kArrowTable, image, {0, 0}, 1, kPanel};
}

constexpr DrawAreaInit listArea(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t background)
{
    return DrawAreaInit{{x, y, width, height, 0x01000001u, background, kNavy}, background, background, background,
                        background, background, kNavy};
}

// The rectangles of a window with both bars: 0 the vertical frame, 1-4 its
// upper and lower buttons, track and thumb, 5 the horizontal frame, 6-9
// its left and right buttons, track and thumb; bitmaps 0-1 the vertical
// bar's arrows, 2-3 the horizontal bar's.
constexpr int32_t kVerticalParts = 1;
constexpr int32_t kHorizontalParts = 6;
constexpr int32_t kBarRectangles = 10;
constexpr int32_t kBarArrows = 4;

// The keys of the list windows; a release arrives as the key + 128.
constexpr int32_t kKeyConfirm = 28;
constexpr int32_t kKeyCancel = 47;
constexpr int32_t kKeyUp = 72;
constexpr int32_t kKeyDown = 80;
constexpr int32_t kKeyLeft = 75;
constexpr int32_t kKeyRight = 77;
constexpr int32_t kKeyPreviousPage = 74;
constexpr int32_t kKeyNextPage = 78;
constexpr int32_t kKeyMenu = 83;
constexpr int32_t kReleaseOffset = 128;

// Attaches both bars to the frame's widgets and sizes their thumbs from the
// ranges.
inline KtxStatus attachBars(WD* frame, ScrollBar* vertical, ScrollRange* verticalRange, ScrollBar* horizontal,
                            ScrollRange* horizontalRange)
{
    Widget* rectangles = frame->widgetArrays[win_PositionOf(WK_RECTANGLE)];
    Widget* arrows = frame->widgetArrays[win_PositionOf(WK_GBITMAP)];
    wex_SBAttachWidgets(vertical, &rectangles[kVerticalParts], &arrows[0]);
    wex_SBAttachWidgets(horizontal, &rectangles[kHorizontalParts], &arrows[2]);
    const KtxStatus result = ScrollBar_Init(vertical, PAGELIST_VERTICAL_BAR, verticalRange);
    return ktx_IsFatal(result) ? result : ScrollBar_Init(horizontal, PAGELIST_HORIZONTAL_BAR, horizontalRange);
}

// The rectangles and arrows of both bars around a list area at x 5, y
// listY: the vertical bar at x 222 beside it, the horizontal one below.
inline void describeBars(int32_t listY, int32_t listHeight, RectangleInit* rectangles, BitmapInit* arrows)
{
    const int32_t barY = listY + 14;
    const int32_t barHeight = listHeight - 28;
    rectangles[0] = barPart(222, barY, 14, barHeight);
    rectangles[1] = barPart(222, listY + listHeight - 14, 14, 14);
    rectangles[2] = barPart(222, listY, 14, 14);
    rectangles[3] = barPart(222, barY, 14, barHeight);
    rectangles[4] = barPart(222, barY + barHeight - 28, 14, 28, true);
    rectangles[5] = barPart(19, listY - 15, 192, 14);
    rectangles[6] = barPart(5, listY - 15, 14, 14);
    rectangles[7] = barPart(211, listY - 15, 14, 14);
    rectangles[8] = barPart(19, listY - 15, 192, 14);
    rectangles[9] = barPart(19, listY - 15, 28, 14, true);
    arrows[0] = arrow(224, listY + listHeight - 12, rvxbmp::kArrowUp);
    arrows[1] = arrow(224, listY + 2, rvxbmp::kArrowDown);
    arrows[2] = arrow(7, listY - 13, rvxbmp::kArrowLeft);
    arrows[3] = arrow(213, listY - 13, rvxbmp::kArrowRight);
}

// The bars of a list over the horizontal bar at y 4 whose vertical bar, at
// x 220, reaches up to y top: the address entry's and the recent points of
// interest's windows.
inline void describeLowBars(int32_t top, RectangleInit* rectangles, BitmapInit* arrows)
{
    rectangles[0] = barPart(220, 34, 15, top - 48);
    rectangles[1] = barPart(220, top - 14, 15, 14);
    rectangles[2] = barPart(220, 20, 15, 14);
    rectangles[3] = barPart(220, 34, 15, top - 48);
    rectangles[4] = barPart(220, top - 42, 15, 28, true);
    rectangles[5] = barPart(19, 4, 187, 14);
    rectangles[6] = barPart(5, 4, 14, 14);
    rectangles[7] = barPart(206, 4, 14, 14);
    rectangles[8] = barPart(19, 4, 187, 14);
    rectangles[9] = barPart(19, 4, 28, 14, true);
    arrows[0] = arrow(222, top - 12, rvxbmp::kArrowUp);
    arrows[1] = arrow(222, 22, rvxbmp::kArrowDown);
    arrows[2] = arrow(7, 6, rvxbmp::kArrowLeft);
    arrows[3] = arrow(208, 6, rvxbmp::kArrowRight);
}

// One bar attached to the frame's widgets (the vertical or the horizontal
// one) and sized from its range.
inline KtxStatus initBar(WD* frame, bool vertical, ScrollBar* bar, ScrollRange* range)
{
    Widget* rectangles = frame->widgetArrays[win_PositionOf(WK_RECTANGLE)];
    Widget* arrows = frame->widgetArrays[win_PositionOf(WK_GBITMAP)];
    wex_SBAttachWidgets(bar, &rectangles[vertical ? kVerticalParts : kHorizontalParts], &arrows[vertical ? 0 : 2]);
    return wex_SBarInit(bar, vertical ? PAGELIST_VERTICAL_BAR : PAGELIST_HORIZONTAL_BAR, range);
}

// A list window's widgets: its list's DrawArea and both bars with their
// ranges. The window fills the init records, then describes itself over
// them.
struct ListWidgets {
    ScrollRange verticalRange;
    ScrollRange horizontalRange;
    ScrollBar verticalBar;
    ScrollBar horizontalBar;
    DrawAreaInit areaInit[1];
    RectangleInit rectangleInits[kBarRectangles];
    BitmapInit arrowInits[kBarArrows];
    Widget areaWidgets[1];
    DrawAreaControl areaControls[1];
    Widget rectangleWidgets[kBarRectangles];
    RectangleControl rectangleControls[kBarRectangles];
    Widget arrowWidgets[kBarArrows];
    BitmapControl arrowControls[kBarArrows];
    WinInitInfo info;

    const WinInitInfo* Describe(const WnInit* window, uint32_t* pixels)
    {
        info = WinInitInfo{};
        info.pixelArea = pixels;
        info.windowInit = window;
        panel_Place(&info, WK_DRAW_AREA, 1, areaInit, areaWidgets, areaControls);
        panel_Place(&info, WK_RECTANGLE, kBarRectangles, rectangleInits, rectangleWidgets, rectangleControls);
        panel_Place(&info, WK_GBITMAP, kBarArrows, arrowInits, arrowWidgets, arrowControls);
        return &info;
    }
    KtxStatus AttachBars(WD* frame)
    {
        return attachBars(frame, &verticalBar, &verticalRange, &horizontalBar, &horizontalRange);
    }
};

} // namespace listwin
