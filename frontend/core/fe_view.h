// The chart view's zoom, pan and view following: the range ladder, the
// navigation view mode with the screen amplifier and auto zoom, the view
// requests to the chart manager, and the placing of the shuttle.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "platform/nv.h"

#include <cstdint>

// Results of the view operations.
constexpr KtxStatus FE_VIEW_NEW = 0x1400009Fu;        // a new view was chosen and drawn
constexpr KtxStatus FE_VIEW_UNCHANGED = 0x140000A0u;  // the chart manager keeps the view
constexpr KtxStatus FE_VIEW_NONE = 0x140000A1u;       // no view for the request
// FE_VIEW_FULL_REDRAW (0x140000A2, fe_redraw.h): a full redraw is needed.
constexpr KtxStatus FE_VIEW_CLIPPED = 0x140000A3u;    // the shuttle met the chart area's edge
// An amplifier state or centre mode that cannot be.
constexpr KtxStatus FE_ERR_VIEW_STATE = 0x04000012u;

// The range ladder (nautical miles) and its clamps.
constexpr double FE_SMALLEST_RANGE = 0.03125;
constexpr double FE_LARGEST_RANGE = 4096.0;
constexpr double FE_RANGE_TOLERANCE = 0.0005;

// Navigation view modes.
constexpr int32_t FE_NAVMODE_AUTO_ZOOM = 1;
constexpr int32_t FE_NAVMODE_AMPLIFIER = 2;
constexpr int32_t FE_NAVMODE_NEAREST = 3;
constexpr int32_t FE_NAVMODE_SHIP = 4;
constexpr int32_t FE_NAVMODE_GOTO = 5;

// Centre modes of the view request.
constexpr int32_t FE_CENTRE_KEEP = 1;
constexpr int32_t FE_CENTRE_SHIP = 2;
constexpr int32_t FE_CENTRE_CURSOR = 3;
constexpr int32_t FE_CENTRE_FIT = 4;
constexpr int32_t FE_CENTRE_NEAREST_ITEM = 5;
constexpr int32_t FE_CENTRE_AMPLIFIER = 6;
constexpr int32_t FE_CENTRE_NONE = 7;

// Screen-amplifier states.
constexpr int32_t FE_AMPLIFIER_START = 1;
constexpr int32_t FE_AMPLIFIER_ON = 2;
constexpr int32_t FE_AMPLIFIER_OFF = 3;
constexpr int32_t FE_AMPLIFIER_DISABLED = 4;

// Zoom directions of a view request.
constexpr int32_t FE_ZOOM_IN = 0;
constexpr int32_t FE_ZOOM_OUT = 1;
constexpr int32_t FE_ZOOM_PAN = 2;


// State kept between view requests.
extern double OldRange;         // the last wanted fit range, 0 when none
extern int32_t OldMinScrSize;   // the free screen side used with it
extern int32_t BadAutoZoomView; // the chart manager held only NrViewPoints points
extern int32_t BadScreenAmpView;
extern int32_t NrViewPoints;
extern int32_t PanScrollFlg;    // 1 while a pan asks the chart manager for a view

double fe_RoundActualRange(double range);
int32_t fe_SUB_GetCenterMode(const FrontEndDBase* db, int32_t mode);
KtxStatus fe_GetCurrentNavMode(FrontEndDBase* db, int32_t* mode);
KtxStatus fe_SUB_SetScrAmpProjections(FrontEndDBase* db);
int32_t fe_SUB_ComputeFreeScreenSide(const FrontEndDBase* db, int32_t mode);
void fe_EnableAutoZoom(FePointingDevice* ship);
void fe_DisableAutoZoom(FePointingDevice* ship);

// Point lists of a fit and of the screen amplifier: appended from *count on.
KtxStatus fe_SUB_LoadAutoZoomArgs(FrontEndDBase* db, int32_t mode, NvMeterPos* points, int32_t* count);
KtxStatus fe_SUB_LoadScrAmpArgs(FrontEndDBase* db, NvMeterPos* points, int32_t* count);

KtxStatus fe_ChooseNewView(FrontEndDBase* db, int32_t mode, double range, int32_t zoomDirection);
KtxStatus fe_FindNewView(FrontEndDBase* db, int32_t mode, double range, int32_t zoomDirection, int32_t force,
                         char* command);
KtxStatus fe_ZoomUpDownRequest(FrontEndDBase* db, int32_t mode, double range);
KtxStatus fe_ProcessZoomRangeEvent(FrontEndDBase* db);
KtxStatus fe_PanScrollRequest(FrontEndDBase* db, int32_t mode, int32_t noCentring);

// Conversions and tests on the current view (family 0). A position beyond
// the Mercator limits is outside the view, never a failure.
KtxStatus fe_MeterToViewPixel(FrontEndDBase* db, int32_t x, int32_t y, int32_t* px, int32_t* py);
KtxStatus fe_IsInsideCurrentView(const NvMeterPos* position, int32_t* inside);
KtxStatus fe_CalcsShipPosition(FePointingDevice* ship, int32_t* inside);

KtxStatus fe_CenterViewPoints(FrontEndDBase* db, int32_t mode);
KtxStatus fe_ShuttleCentering(FrontEndDBase* db, int32_t x, int32_t y);
KtxStatus fe_ShuttleRescaling(FrontEndDBase* db, int32_t lowerBand, int32_t upperBand);
KtxStatus fe_MoveCursorOnPoint(FrontEndDBase* db, int32_t mode, int32_t flag);
// Whether fe_MoveCursorOnPoint acts in this mode with flag 0.
int32_t fe_CursorOnGotoTarget(const FrontEndDBase* db, int32_t mode);
