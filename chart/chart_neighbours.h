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

// Image toolkit: closes every image file it holds open (the card went away);
// the JPEG close result, which the chart ignores.
int iitForceFileClose();

// Front end: the user's depth unit from the settings page: 1 metres, 2 feet,
// 3 fathoms.
int32_t fe_GetDepthUnitsFromConstDB();

// Object-information box (the chart engine's popups, not built yet): the
// box's width in characters, to which an abbreviation is padded.
int32_t ObjInfo_GetHorzViewSize();

// ---- Image records of the image toolkit ----
// The chart passes its chart areas to the toolkit as they are: RGB565 pixels
// in 16-bit little-endian words (the graphics surface's layout), 2 bytes a
// pixel, rows packed top first. The toolkit (terrain/image/itl.h) also
// holds 3-byte R, G, B images in the same record.
struct itlImage {
    void* pixels;
    int32_t width;
    int32_t height;
    int32_t bytesPerPixel;
    int32_t size;  // width x height x bytes per pixel
};

// A rectangle in pixels.
struct itlRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};
