// The chart view as the front end draws it (cdm_main, dam_main, goi_main,
// on the front-end task): the draw request built from the front end's view
// and settings, sent to the chart-draw task and its reply awaited; the
// overlays drawn in stages over the picture with a suspend check between
// them, so that an interrupted redraw resumes at the stage it reached; the
// map outlines; the key routing to the object-information boxes.
#pragma once

#include "chart/cdt_stages.h"
#include "chart/chart_frontend.h"
#include "chart/dam_icons.h"
#include "chart/drch_request.h"
#include "platform/ktx_status.h"

#include <array>
#include <cstdint>

// ---- Redraw statuses: 0 nothing drawn, 1 cursor created, then the stages ----
constexpr int32_t CDT_STATUS_NONE = 0;
constexpr int32_t CDT_STATUS_CURSOR = 1;
// The stage numbers are the edition's (chart/cdt_stages.h).
inline const int32_t& CDT_STAGE_PORTS = cdt_Stages.ports;   // ski 9, 10 and 11: three port kinds
inline const int32_t& CDT_STAGE_TIDES = cdt_Stages.tides;
inline const int32_t& CDT_STAGE_CURRENTS = cdt_Stages.currents;
inline const int32_t& CDT_STAGE_NORTH_ARROW = cdt_Stages.northArrow;
inline const int32_t& CDT_STAGE_ROUTE = cdt_Stages.route;
inline const int32_t& CDT_STAGE_MARKERS = cdt_Stages.markers;
inline const int32_t& CDT_STAGE_TRACK = cdt_Stages.track;
// Keys reach the object-information boxes of a pending redraw only past
// this status.
inline const int32_t& CDT_KEYS_FROM_STATUS = cdt_Stages.keysAbove;

// ---- Answers ----
constexpr KtxStatus CDT_KEY_CONSUMED = 0x80000000u;
constexpr KtxStatus CDT_KEY_NOT_CONSUMED = 0x14000092u;

// ---- Chart-details modes of the request ----
constexpr int32_t CDT_DETAILS_STANDARD = 1;
constexpr int32_t CDT_DETAILS_FULL = 2;
constexpr int32_t CDT_DETAILS_CUSTOM = 3;

// The source icons of the three port stages (their lists: the record's
// portIcons): 21 x 21 pixels, 4 bits a pixel, 12 bytes a row; marker colour
// 5 is recoloured into bitmap table 12 before drawing.
extern const std::array<std::array<uint8_t, DAM_MARK_BYTES>, FE_PORT_STAGES> cdt_PortIcons;

// 1 when the release that follows a consumed key press must be swallowed.
extern int32_t ConsumeReleasedKey;

// ---- The draw ----

// send 1 sends a draw request with the command ('A' and 'Z' wait for its
// reply); send 0 only redraws the overlays ('N' then starts them afresh).
// *event ends as 1 when every stage ran, else as the interrupting event.
KtxStatus cdt_DrawAll(FrontEndDBase* db, int32_t* event, int32_t send, char command);
// The map outlines of family 0 in XOR on the rotated chart area.
KtxStatus cdt_DrawMapContours();
// Keys of the object-information and details boxes in plan status.
KtxStatus cdt_GOI_KeyProcess(FrontEndDBase* db, const FeKeyEvent* key);
// The details box's state (DATBOX_OPEN and DATBOX_FOCUSED while shown).
int32_t Details_GetState();

// The chart-details mode of the settings page: 1 custom, 2 full, other
// settings standard.
int32_t fe_GetPLTKChartDetail(const uint8_t* settings);
// The date, time and time offset of a draw request: local or UTC by the
// settings; 01 01 01 (and time 0) without a fix or outside the years the
// stations are predicted for.
void cdt_RequestDateTime(const FrontEndDBase* db, int32_t* date, int32_t* time, int32_t* offset);
// The request of the front end's view and settings with the command.
void cdt_FillDrawRequest(const FrontEndDBase* db, char command, DrwData* request);
// The layers of the front end's own three family contexts switched as the
// draw task switches its copies (under the plotting layer's semaphore).
KtxStatus cdt_SwitchLayers(const FrontEndDBase* db);
// The number the last request sent carried (bytes 5-7).
uint32_t cdt_LastRequestNumber();

// The suspend check between stages: *code 1 lets the redraw go on, any
// other value is the event that stops it.
KtxStatus fe_SUB_DrawSuspend(int32_t* code, FrontEndDBase* db);
// REDRAW_CancelShipAndCursor and REDRAW_PlaceShipAndCursor (dam_main):
// chart/dam_icons.h.
