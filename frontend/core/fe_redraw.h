// Redraw state of the chart view and the full redraw.
#pragma once

#include "chart/cdt_stages.h"
#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstdint>

// Redraw phases other modules test; those of the draw-all's stages are the
// edition's numbers (chart/cdt_stages.h).
constexpr int32_t REDRAW_PHASE_REQUESTED = 0;
constexpr int32_t REDRAW_PHASE_OUTLINES = 3;     // chart outlines only above
constexpr int32_t REDRAW_PHASE_ICONS = 6;        // service icons blink only above
inline const int32_t& REDRAW_PHASE_NORTH_ARROW = cdt_Stages.northArrowAbove; // north arrow only above
inline const int32_t& REDRAW_PHASE_SHIP = cdt_Stages.northArrow;             // ship cursor from here
inline const int32_t& REDRAW_PHASE_ROUTE = cdt_Stages.route;
inline const int32_t& REDRAW_PHASE_MARKERS = cdt_Stages.markers;
inline const int32_t& REDRAW_PHASE_TRACK = cdt_Stages.track;

// Request bits of the front-end record.
constexpr uint8_t REDRAW_REQ_ABOVE_2 = 0x01;
constexpr uint8_t REDRAW_REQ_ABOVE_1 = 0x02;
constexpr uint8_t REDRAW_REQ_ALWAYS = 0x10;

struct RedrawInfoRecord {
    int32_t phase;
    int32_t pending;
    int32_t cursorMoving;
    int32_t rubberBand;
    int32_t refreshLocked;
};
extern RedrawInfoRecord RedrawInfo;

void fe_Init_RedrawStatus();
void REDRAW_SetPending();
void REDRAW_SetFinished();
int32_t REDRAW_IsPending();
void REDRAW_SetStatus(int32_t phase);
int32_t REDRAW_GetStatus();
void REDRAW_SetCursorMoving(int32_t flag);
int32_t REDRAW_GetCursorMoving();
void REDRAW_SetRubberBand(int32_t flag);
int32_t REDRAW_GetRubberBand();
void REDRAW_SetLockRefreshFlag(int32_t flag);
int32_t REDRAW_IsRefreshLocked();
void fe_SetMergeRequired(int32_t flag);
int32_t fe_GetMergeRequired();

// Starts a full redraw: command 'A' draw all, 'N' keep the chart and redraw
// the overlays, 'Z' zoom from the fast-zoom cache.
KtxStatus fe_Redraw(FrontEndDBase* db, int32_t mode, char command, int32_t newView);

// The view placing's answer that the view does not fit the chart drawn last.
constexpr KtxStatus FE_VIEW_FULL_REDRAW = 0x140000A2u;
