// What the marker list and the marker panel ask outside their windows in
// the list tests, recorded in Lists().calls: the notice ("wm_NoticeShowHide
// 0", its label's text kept), the confirm box ("wm_ConfirmShowRequest 79 72
// 140", the callback kept; "wm_ConfirmShowHide 1"), window 43, the
// location-selection type, the cursor information's mark and the map's
// favourite layer ("ShowFavouriteList Lake 0 1": the names, show, redraw;
// "EditFavourite Lake Pond 1": old, new name and symbol).
#pragma once

#include "road/gui/wm_windows.h"

struct MarkerCalls {
    bool noticeShown = false;
    CONFIRMCALLBACK callback = nullptr;
};
MarkerCalls& MarkerStandIns();
// Clears the record and creates the notice's frame.
void ResetMarkerCalls();
// The language text of the notice's label 0.
int32_t NoticeLabelText();
