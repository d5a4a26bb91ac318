// Window 34: the marker panel, which shows the favourite under the resting
// map cursor (its symbol and name), and under it the choice bar "EDIT" /
// "CLEAR" that takes the keys. ENTER edits the favourite in the favourite
// name window, the delete key asks "Delete Marker?", PAGE closes the panel.
// wm_Win34ShowHide, wm_Win34IsShown, wm_Win34Get and wm_Win34Open are
// declared in wm_windows.h, wm_Win34SetFavourite in
// road/datamodel/datamodel_neighbours.h.
#pragma once

#include "road/gui/CWin.h"
#include "road/userdata/Favourite.h"

#include <cstdint>

// The favourite the panel last showed, shared with the favourite name
// window; an empty name: none selected.
FAVOURITE& wm_SelectedFavourite();
// The panel's frame (the goto menu's window set-up creates it).
uint32_t wm_Win34CreatePanelFrame();
uint32_t wm_Win34KeyAction(int32_t key);
// 1 when the favourite went to the name window (a symbol of 0 or more and
// a name), else 0.
int32_t wm_Win34EditFavourite(const FAVOURITE& favourite);
uint32_t wm_Win34DeleteCallback(int32_t key);

// The choice bar. wm_Win34Init describes the bar object (at 30, 129) and
// makes it the one the key handler acts on; wm_Win34Get creates it so on
// first use.
void wm_Win34Init(CWin* bar);
// -1 none, 0 "EDIT", 1 "CLEAR".
int16_t wm_Win34Selected();
uint32_t wm_Win34ShowUnselected(CWin* bar);
uint32_t wm_Win34Draw(CWin* bar);
uint32_t wm_Win34DrawSeparator(CWin* bar);
uint32_t wm_Win34SelectNext(CWin* bar);
uint32_t wm_Win34SelectPrevious(CWin* bar);
uint32_t wm_Win34Confirm(CWin* bar);
