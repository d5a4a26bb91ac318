// The chart-draw task's own state, shared by its modules (drchtask,
// drch_ap, dyncnt, the station reading): the last request, the task's
// contexts, the fast-zoom entry with its drawing state, the chart areas,
// the private station tables and the port-database context.
#pragma once

#include "chart/bp_context.h"
#include "chart/cha.h"
#include "chart/drch.h"
#include "chart/drch_request.h"
#include "chart/gp_ap.h"
#include "chart/plot/pl_plot.h"
#include "ui/graphics.h"
#include "ui/win_types.h"

#include <cstdint>

// Task phases.
constexpr int32_t DRCH_PHASE_NEW = 0;
constexpr int32_t DRCH_PHASE_CONTINUE = 2;
constexpr int32_t DRCH_PHASE_IDLE = 3;

// Validity of the fast-zoom entry.
constexpr uint8_t DRCH_ENTRY_EMPTY = 0;
constexpr uint8_t DRCH_ENTRY_PARTIAL = 1;
constexpr uint8_t DRCH_ENTRY_COMPLETE = 2;

// Interruption bytes of the station reading.
constexpr uint8_t DRCH_TC_INTERRUPTED = 0;
constexpr uint8_t DRCH_TC_DONE = 1;
constexpr uint8_t DRCH_TC_FRESH = 2;

constexpr int DRCH_TIDES = 0;
constexpr int DRCH_CURRENTS = 1;

// Ranges above which no station is computed and no photo drawn.
constexpr double DRCH_STATION_RANGE = 8.0;
constexpr double DRCH_PHOTO_RANGE = 4.0;

// What one picture has drawn so far.
struct DrchDrawingState {
    int32_t family;              // 0..2, 3 all done
    int32_t familyStarted;       // the family's first layer has been read
    uint8_t lastType;            // geometry type the plotting last reported
    KtxStatus lastPlot;          // the last plotting result
    int32_t photoSearchPending;
    int32_t photoActive;
    int32_t photoDrawn;
    int32_t firstRedrawDone;
    int32_t dredgedFound;
    int32_t contentReported;     // a chart-content code was reported on the console
    TopdownSearchState section;
    TopdownPhotoList photos;
};

struct FastZoomEntry {
    MapContext maps[CHA_CONTEXT_FAMILIES];
    ResourceContext resources[CHA_CONTEXT_FAMILIES];
    WD window;
    uint8_t valid;
    DrchDrawingState drawing;
};

// The task's flags and what it keeps of the requests.
struct DrchTaskState {
    int32_t phase;
    int32_t drawAgain;
    int32_t drawCurrentView;
    int32_t refreshPending;
    int32_t refreshLevel;
    double refreshRange;
    uint32_t refreshNumber;
    uint32_t number;             // of the request being served
    int32_t level;
    double range;                // of the view being drawn
    double maxRotationRange;
    NvMeterPos reference;
    double angle;
    int32_t firstDrawingDone;
    char chartCode[16];
    PackedDate date;
    PackedTime time;
    int32_t timeOffset;
    char stationsStoppedBy;      // the command that stopped the last station reading, or DRCH_NOTHING
};

extern DrwData pDrwData;   // its command byte is the pending command
extern DrchTaskState drch;
extern MapContext CurrentMapContext2[CHA_CONTEXT_FAMILIES];
extern ResourceContext CurrentResourceContext2[CHA_CONTEXT_FAMILIES];
extern MapDirectory CurrentMapDirectory2[CHA_CONTEXT_FAMILIES];
extern PlotSettings pltConstDB;
extern GrRotContext drch_ChRotContext;

extern uint32_t PrivateChartAreaVS[DRCH_AREA_SIDE * DRCH_AREA_SIDE / 2];
extern GrContext PrivateChartAreaGC;
extern uint8_t PublicChartAreaStatus;
extern PolyFillContext PolyFillDescr;
extern uint32_t PolyFillMem[DRCH_AREA_SIDE / 32 * DRCH_AREA_SIDE];

extern TCTideStationTable PrivateTideStations;
extern TCCurrentStationTable PrivateCurrentStations;
extern uint8_t TcDataAvailable[2];
extern uint8_t drch_TcInterruption[2];
// The draw task's own port-services context: only the draw task writes it.
extern BPContext bluepageCtx;
// The copy of the front end's tide context that the fix-loss transition
// leaves for the draw task (written by the front end only).
extern BPContext bpTableContext;

// ---- drchtask ----

KtxStatus drch_TaskStartUp();
// One pass of the loop: a pending command, the newest request, a drawing
// step, the refresh or a blocking wait.
KtxStatus drch_TaskLoopPass();
KtxStatus drch_DrawLayerEnd(int32_t level, int32_t phase, int32_t* next);

// ---- The edition's steps (each edition's source) ----

// The refresh 'R' recorded, run while the task is idle (refreshPending
// is 1 and nothing is pending).
KtxStatus drch_RunRefresh();
// The terrain contours of the map context while its layers are drawn:
// drawn once a picture (*contoursDone), from the middle layer on or when
// the layers are done; *publish set when they were drawn.
void drch_DrawContourStep(const MapContext* map, bool layersDone, bool* contoursDone, bool* publish);
// A view drawn to its end (every family's layers, or none to draw at its
// scale), before the fast-zoom entry records it.
KtxStatus drch_ViewDrawn();

// ---- Shared steps (drch_steps, drch_area) ----

KtxStatus drch_InitPrivateChartAreaWin();

// Polls the DRAWCH queue once without waiting. An 'R' is recorded as a
// refresh and answered 'R'; another request becomes the pending command
// (pDrwData). DRCH_NOTHING when none came.
char drch_PollRequest();
// A refresh request recorded: its range and level, number, date and time,
// pending.
void drch_RecordRefresh(const DrwData* request);
// The reply 85 to the recorded refresh, with its level and number.
KtxStatus drch_AnswerRefresh();
void drch_UpdateDateTime(const DrwData* request);
KtxStatus drch_MergeAndSendtoFE(int32_t level, uint8_t code);
KtxStatus drch_CopyPrivateToPublicCA();
KtxStatus drch_ClearChartRotateWin();
KtxStatus drch_InitTCDataAvailableStructure();
KtxStatus drch_SetViewArea(BPRect* rect);
KtxStatus drch_initTCBpageCtx(BPContext* ctx, int32_t slot);
// Semaphore steps through the error check.
void drch_Obtain(int semaphore);
void drch_Release(int semaphore);
// A code the chart on the card caused (reader, port database and
// predictions, photo index, navigation maths, polygon filler): it ends the
// layer or the list, never the task.
bool drch_IsChartContentCode(KtxStatus code);
// Passes a code the task met: a chart-content code is printed once per
// picture (when *reported is 0) and becomes success; any other goes
// through the error check.
KtxStatus drch_CheckContent(KtxStatus code, const char* what, int32_t* reported);

// ---- Stations (the station reading) ----

// The private tide and current tables of the view, each read like the
// other (site filters 5 and 6). Nothing is read while the pending command
// is 'A', 'S' or 'Z' or above range 8.0; a newer request stops the reading
// (drch_StationsStopped), a 'Z' so that the next reading resumes with the
// stations not yet computed. The current reader reads nothing when its
// table is complete for the view.
KtxStatus drch_ReadTideInformation(double range, PackedDate date, PackedTime time);
KtxStatus drch_ReadCurrentInformation(double range, PackedDate date, PackedTime time);
// True when a request stopped the last reading or is pending.
bool drch_StationsStopped();
// Copies the private tables into the public ones under semaphore 23 (the
// tables exist once: the index is not used).
KtxStatus drch_UpdateDTCFromPrivateToPublic(int32_t index);
// Both station lists of the cached view on 'Z' (the tides unless their
// table is complete): published and answered 85, or, when a request
// stopped them, the picture marked partly drawn and the request
// dispatched next.
KtxStatus drch_ReadStations(double range);
bool drch_SUB_IsPortVisible(uint16_t flags, double range);
// The minutes since midnight of a time HHMMSS (held to the day).
int32_t drch_FETimeMins(PackedTime time);
