// Calls up: what the chart engine's card access uses of the libraries above
// it. The front end, the point store and the image toolkit define these; a
// program links them, and the chart library's tests link small definitions
// of their own. The card check dc_Check_File is declared in
// platform/neighbours.h.
#pragma once

#include "platform/ktx_status.h"

#include <cstdint>

// Front end: marks alarm number `alarm` to be shown by the alarm manager.
KtxStatus fe_SetAlarmToShow(int alarm);

// Front end: copies the text ("CHART" or "DEDAZ") into the current chart code.
KtxStatus fe_SetChartCode(const char* text);

// Navigation features: *empty = 1 when no track is in memory, else 0; the
// point store's status.
KtxStatus fe_CheckTrackPresence(int32_t* empty);

// Point store: checks an RTM page (its data, as KtxPage holds it; a fatal
// code is returned) and gives the number of points of its line.
KtxStatus rtm_GetCountOfLine(void* page, int16_t* count);

// Image toolkit: closes every image file it holds open (the card went away).
void iitForceFileClose();

// Front end: the user's depth unit from the settings page: 1 metres, 2 feet,
// 3 fathoms.
int32_t fe_GetDepthUnitsFromConstDB();

// Object-information box (the chart engine's popups, not built yet): the
// box's width in characters, to which an abbreviation is padded.
int32_t ObjInfo_GetHorzViewSize();
