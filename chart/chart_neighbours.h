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
// ---- Chart popups and chart loading ----

// Front end: the chart symbol size of the settings (2 large symbols, other
// values normal ones), which the popups' placement beside a point takes.
int32_t fe_GetSymbolSize();

// Front end: redraws the alarm window, so that a pending alarm stays on top
// of a popup.
KtxStatus fe_RefreshAlarmWindow();

// The front end's record; the front end defines it.
struct FrontEndDBase;

// What fe_InitBluePages leaves in the front-end record: the port-services
// binding state (2 when bound) and two service indications (1 or 2).
struct FeBluePagesIndications {
    int32_t bindingState;
    int32_t portFlags;
    int32_t portItems;
};
FeBluePagesIndications* fe_GetBluePagesIndications(FrontEndDBase* frontEnd);

// Front end: binds the port-services database of the chart in the slot
// (slot -1 resets the binding); success or a fatal code.
KtxStatus fe_InitBluePages(FrontEndDBase* frontEnd, int32_t slot);

// Navigation features: empties the goto-nearest services list; success.
KtxStatus GN_InitServicesList();
// Navigation features: builds the goto-nearest window from the services of
// the loaded charts; success or a fatal code.
KtxStatus GN_CreateGNWindow(FrontEndDBase* frontEnd);

// ---- Object-information boxes ----

// Front end: fills the 16-byte layer record the legends plot with (word 0
// the photo overlay, byte 4 depth contour, byte 5 safety contour, word 8
// the depth unit, word 12 the colour mode).
KtxStatus fe_xp_FillPLTKLayerInfo(uint8_t* info);
// Front end: closes the battery icon when it is shown; success or a fatal code.
KtxStatus fe_CheckBatteryPresence();
// Front end: the display mode of the settings (2 night).
int32_t fe_GetDispModeFromConstDB();
// Front end: the repeat delay and rate of the arrow keys.
KtxStatus fe_SetArrowKeyRate(uint32_t delay, uint32_t period);
// Range window: *available 1 when one more zoom-in step stays within the
// chart's own detail at the cursor.
KtxStatus IsNextRangeAvailable(FrontEndDBase* frontEnd, int32_t* available);
