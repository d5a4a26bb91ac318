// The scroll bar of a scrolled list: four rectangles (two pieces of the
// bar, the track and the thumb) and two arrow bitmaps of a window. The
// thumb is sized from the list's counts and moved as the list scrolls.
#pragma once

#include "ui/win_dispatch.h"

// What the bar reads of the scrolled list's state.
struct SbListState {
    int32_t count;              // items; 0 is taken as 1
    int32_t visible;            // items shown at once
    int32_t first;              // first visible item
    int32_t cursor;             // the list's own, not read by the bar
    int32_t step;               // the list's own, not read by the bar
    int32_t barNeeded;          // 0: the bar is hidden
};

// Init flags: bits 0-1 the orientation; bit 31 a list that starts at the
// upper (vertical) or left (horizontal) end, bit 30 (with bit 31 clear) one
// that starts at the lower or right end.
constexpr uint32_t WEX_SB_ORIENTATION_MASK = 0x3u;
constexpr int32_t WEX_SB_HORIZONTAL = 1;
constexpr int32_t WEX_SB_VERTICAL = 2;
constexpr uint32_t WEX_SB_FROM_UPPER_LEFT = 0x80000000u;
constexpr uint32_t WEX_SB_FROM_LOWER_RIGHT = 0x40000000u;
constexpr int32_t WEX_SB_MIN_THUMB = 8;

// Key masks of the scrolls: bits 4-7 move a vertical bar, 8-11 a horizontal one.
constexpr uint32_t WEX_SB_VERTICAL_KEYS = 0xF0u;
constexpr uint32_t WEX_SB_HORIZONTAL_KEYS = 0xF00u;

constexpr int WEX_SB_TRACK = 2;
constexpr int WEX_SB_THUMB = 3;

struct ScrollBar {
    int32_t orientation;        // WEX_SB_HORIZONTAL or WEX_SB_VERTICAL
    Widget* rectangles[4];      // the first three end to end along the bar
    Widget* arrows[2];
    int32_t trackStart;         // along the axis (x, or y counted upwards)
    int32_t trackEnd;
    int32_t thumbLength;        // at least WEX_SB_MIN_THUMB
    int32_t fullThumb;          // 1: ScrollBar_Init makes the thumb fill the track
    SbListState* list;
};

// The given rectangle and the next three of its window's list, the given
// bitmap and the next widget. KTX_SUCCESS.
KtxStatus wex_SBAttachWidgets(ScrollBar* bar, Widget* firstRectangle, Widget* firstBitmap);
// Sizes and places the thumb; WIN_ERR_KIND for flags that name no starting
// end or an orientation that does not fit.
KtxStatus wex_SBarInit(ScrollBar* bar, uint32_t flags, SbListState* list);
KtxStatus ScrollBar_Init(ScrollBar* bar, uint32_t flags, SbListState* list);
// Hides the six widgets. KTX_SUCCESS.
KtxStatus ScrollBar_Close(ScrollBar* bar);
// Move the thumb to the list's first visible item.
KtxStatus wex_SBVScroll(ScrollBar* bar, uint32_t keyMask);
KtxStatus wex_SBHScroll(ScrollBar* bar, uint32_t keyMask);
// Moves the whole bar along its axis.
KtxStatus wex_SBChangePos(ScrollBar* bar, int32_t delta);
KtxStatus wex_SBGetPos(const ScrollBar* bar, WinPosition* out);
// The first three rectangles end to end: their lengths added along the
// axis, the track's thickness across it.
KtxStatus wex_SBGetDim(const ScrollBar* bar, WinDimension* out);

// Both initialisers: second selects ScrollBar_Init's differences (closing an
// unneeded bar, the full thumb, sizing before placing).
KtxStatus wex_SBSizeThumb(ScrollBar* bar, uint32_t flags, SbListState* list, bool second);
// The six widgets hidden without a screen.
void wex_SBHideAll(ScrollBar* bar);
