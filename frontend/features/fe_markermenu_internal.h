// What the menu windows of markers, routes and tracks share: the window
// tests, the list selection and highlight colours, and the state that one
// window's functions read of another's.
#pragma once

#include "frontend/features/fe_markermenu.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_windows.h"

#include "ui/wgl_screen.h"
#include "ui/win_textlist.h"
#include "ui/wn_api.h"

#include <cstdint>

namespace fe_menuwin {

constexpr int32_t kUp = 1, kDown = 2, kLeft = 3, kRight = 4, kZoomIn = 5, kZoomOut = 6;
constexpr int32_t kBackupRoute = 1;

inline bool shown(const WD& frame)
{
    return frame.windowControl.state == WST_SHOWN || frame.windowControl.state == WST_SHOWN_GC;
}
// Closes a shown window; a hidden one is not shown again.
KtxStatus closeIfShown(WD* frame);
KtxStatus openAtItsPlace(WD* frame, const WinInitInfo& info);
inline KtxStatus select(WD* frame, int32_t list, bool on)
{
    return WN_TXSelect(frame, list, on ? 1 : 0, &scrfull);
}
inline KtxStatus setRow(WD* frame, int32_t list, int32_t row)
{
    return WN_TXSetElem(frame, list, row, &scrfull);
}
// The highlight colours of a list; a selected list shows them at once.
inline KtxStatus highlight(WD* frame, int32_t list, uint16_t background, uint16_t text)
{
    WinColorInput back{WIN_TX_SLOT_HIGHLIGHT, background};
    WinColorInput ink{WIN_TX_SLOT_HIGHLIGHT_TEXT, text};
    const int position = win_PositionOf(WK_TEXT_LIST);
    const Widget* widget = list < frame->counts[position] && frame->widgetArrays[position]
                               ? &frame->widgetArrays[position][list]
                               : nullptr;
    const bool selected = widget && widget->control && static_cast<TextListControl*>(widget->control)->selected == 1;
    return fe_Chain([&] { return WN_TXSetColor(frame, list, &back, &scrfull); },
                    [&] { return WN_TXSetColor(frame, list, &ink, &scrfull); },
                    [&] { return selected ? select(frame, list, false) : KTX_SUCCESS; },
                    [&] { return selected ? select(frame, list, true) : KTX_SUCCESS; });
}
// Hides a shown window, and shows again one that hide took off the screen
// (a window never opened, or closed since, stays as it is).
KtxStatus show(WD* frame);
KtxStatus hide(WD* frame);

// The card is ready for a file operation.
bool cardPresent();
// The number of markers (0 for a page the store refuses) and of route
// points; a track with points in memory.
int32_t markerCount();
int32_t routePointCount();
bool trackPresent();

// The track menu's focus: the tracking row or the list, and the list's row.
extern bool bglTrackMenuDaFlag;
extern bool bglTrackMenuTxFlag;
extern int32_t iglTrackMenuRow;
KtxStatus enterTrackMenuRow(FrontEndDBase* db);

// Two-row menus ("Current", "Old..."): the marker and route menus.
struct TwoRowMenu {
    WD* frame;
    int32_t dialogId;
    int32_t row;
    KtxStatus (*openRow[2])(FrontEndDBase*);
    KtxStatus (*closeRow[2])(FrontEndDBase*);
    KtxStatus (*enterRow[2])(FrontEndDBase*);
    // Entering row 0 needs at least minimum items, else the warning.
    int32_t (*items)();
    int32_t minimum;
    int32_t warning;
};
KtxStatus openMenu(TwoRowMenu& menu, const WinInitInfo& info);
KtxStatus closeMenu(TwoRowMenu& menu);
KtxStatus getIntoMenu(TwoRowMenu& menu, FrontEndDBase* db);
KtxStatus moveOnMenu(TwoRowMenu& menu, FrontEndDBase* db, int32_t direction);
KtxStatus selectOnMenu(TwoRowMenu& menu, FrontEndDBase* db);
KtxStatus leaveMenu(TwoRowMenu& menu, FrontEndDBase* db);

// Closes the main menu with its item's windows (its item set to 1 for next
// time) and leaves the menu for the chart.
KtxStatus leaveToChart(FrontEndDBase* db);
// Erases or draws again every marker of the line (exclusive or).
KtxStatus drawMarkers(FrontEndDBase* db);

} // namespace fe_menuwin
