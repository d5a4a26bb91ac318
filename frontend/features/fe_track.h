// The user's track: a FIFO track of at most 3998 points in the track page
// (page 10) fed through the distance filter, with one altitude word a point
// in the track-information page (page 11, 4000 words, RTM_NO_HEIGHT for
// none). Tracking on and off (pending while there is no fix), the points
// offered on each new position, the track and its begin icon drawn on the
// chart in exclusive or with the moving leg to the ship, the delete, the
// automatic save of a nearly full track, the track windows (sub-menu,
// saved tracks, save, auto-save name) and the track graph. Every function
// takes the front-end record and returns a result code unless it says
// otherwise; pages 10 and 11 are locked in pairs around every access, 10
// before 11, and never while a backup is asked for.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "frontend/core/fe_windows.h"
#include "frontend/features/fe_savedfiles.h"
#include "ui/win_types.h"

#include <cstdint>

// Tracking states (settings page PC_TRACKING); any other value is off.
constexpr int32_t FE_TRACKING_ON = 2;
constexpr int32_t FE_TRACKING_OFF = 3;
constexpr int32_t FE_TRACKING_PENDING = 4;
// Automatic save (PC_TRACK_AUTOSAVE).
constexpr int32_t FE_AUTOSAVE_OFF = 0;
constexpr int32_t FE_AUTOSAVE_ON = 1;
constexpr int32_t FE_AUTOSAVE_SUSPENDED = 2;
constexpr int32_t FE_AUTOSAVE_BASE_CHARS = 6;
// The track is saved automatically before a point when it holds more.
constexpr int32_t FE_TRACK_AUTOSAVE_POINTS = 3990;
// A pixel coordinate of the drawing records that is none.
constexpr int32_t FE_TRACK_NO_PIXEL = 40076600;
// Rubber band states.
constexpr int32_t FE_TRACK_BAND_OFF = 1;
constexpr int32_t FE_TRACK_BAND_DRAWN = 2;
// Leg modes of fe_SUB_DisplayTrackLeg and the line styles.
constexpr int32_t FE_TRACK_LEG_DIRECT = 0;
constexpr int32_t FE_TRACK_LEG_ACCUMULATE = 1;
constexpr int32_t FE_TRACK_LEG_BAND = 2;
constexpr uint8_t FE_TRACK_STYLE_SOLID = 0;
constexpr uint8_t FE_TRACK_STYLE_DASHED = 4;

// Dialogs and warnings of the track windows.
constexpr int32_t FE_DIALOG_TRACK_SUB_MENU = 82;
constexpr int32_t FE_DIALOG_TRACK_OLD = 83;
constexpr int32_t FE_DIALOG_TRACK_SAVE = 84;
constexpr int32_t FE_DIALOG_TRACK_AUTOSAVE_NAME = 85;
constexpr int32_t FE_DIALOG_TRACK_GRAPH = 86;
constexpr int32_t FE_WARNING_TRACK_STORED = 28;      // "Track Stored !"
constexpr int32_t FE_WARNING_NO_TRACK_FILES = 29;    // "No Old" / "Tracks Present!"
constexpr int32_t FE_QUESTION_REPLACE_TRACK = 48;
constexpr int32_t FE_QUESTION_DELETE_TRACK_FILE = 64;
constexpr int32_t FE_QUESTION_OVERWRITE_TRACK = 67;
constexpr int32_t FE_QUESTION_ENABLE_AUTOSAVE = 89;
constexpr int32_t FE_WARNING_STOP_TRACKING = 90;     // "Track acquisition" / "shall be stopped before" / ...

// The colours the track is drawn with, refreshed from the settings page
// before drawing.
extern uint32_t SeaColor;
extern uint32_t TrackColor;

// ---- Tracking ----
KtxStatus fe_ToggleTracking(FrontEndDBase* db);
KtxStatus fe_ActivateTrackPending(FrontEndDBase* db);
KtxStatus fe_ContinueTracking(FrontEndDBase* db);
// Offers the ship's position to the track (also the 3D view's updates).
KtxStatus fe_GenerateTrack(FrontEndDBase* db);
// The track after a chart redraw, with the rubber band while tracking.
KtxStatus fe_DisplayTrack(FrontEndDBase* db);
KtxStatus fe_DrawTrack(FrontEndDBase* db);
// The band is removed when drawn; state FE_TRACK_BAND_DRAWN draws it to
// the ship's position.
KtxStatus fe_DrawTrackRubberBand(FrontEndDBase* db, int32_t state);
// The band counts as not drawn (the chart under it was redrawn).
KtxStatus fe_DisableTrackRubberBand(FrontEndDBase* db);
KtxStatus fe_DeleteTrack(FrontEndDBase* db);
// Formats a track page as the FIFO track; page 10 also clears page 11.
KtxStatus fe_RTMInitializeTrack(void* page);
// The distance filter's coefficients on page 10.
KtxStatus fe_InitializeTrack();
// The edition's distance filter: the scale word and the minimum step
// (metres), then four turn angles (degrees) and the distances (metres)
// within which a point that turns by at most the angle replaces the
// pending one. The ski values live in fe_trackfilter.cpp.
constexpr int FE_TRACK_FILTER_STEPS = 4;
struct FeTrackFilter {
    int32_t scale;
    int32_t minimumStep;
    int32_t distances[FE_TRACK_FILTER_STEPS];
    double angles[FE_TRACK_FILTER_STEPS];
};
extern const FeTrackFilter fe_TrackFilter;
KtxStatus fe_InitializeTrackVolatile(FrontEndDBase* db);
// *empty = 1 when page 10 holds no point, else 0.
KtxStatus fe_CheckTrackPresence(int32_t* empty);
// Segment 0's length in nautical miles, 0 for an empty track.
KtxStatus fe_GetTrackLength(double* length);

// The steps tracking shares.
KtxStatus fe_SUB_ActivateTracking(FrontEndDBase* db);
KtxStatus fe_SUB_DeactivateTracking(FrontEndDBase* db);
// 1 when the fix's HDOP and filtered speed let a position into the track.
int32_t fe_SUB_TrackFixAccepted(const FrontEndDBase* db);
// After a store of the point with sequential index `index` (result and the
// number of oldest points the FIFO dropped): page 11 moves down by the
// dropped points and the point's word takes the fix's altitude, or none.
// The caller holds page 10's lock; page 11's is taken inside.
KtxStatus fe_SUB_StoreTrackAltitude(FrontEndDBase* db, KtxStatus stored, int16_t index, int32_t dropped);
// The legs and begin points a store reported, drawn.
KtxStatus fe_SUB_HandleTrackGraphics(FrontEndDBase* db, KtxStatus stored, int32_t storedCount,
                                     const NvMeterPos* storedPositions, int32_t droppedCount,
                                     const NvMeterPos* droppedPositions);
KtxStatus fe_SUB_DisplayTrackLeg(FrontEndDBase* db, FeTrackGraphics* record, int32_t x, int32_t y, int32_t mode);
KtxStatus fe_SUB_DrawTrackLeg(FrontEndDBase* db, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t style);
KtxStatus fe_SUB_DrawTrackBeginIcon(FrontEndDBase* db, int32_t x, int32_t y);
// The icon at a pixel; both drawing records start there.
KtxStatus fe_SUB_DisplayTrackBeginIcon(FrontEndDBase* db, int32_t x, int32_t y);

// ---- Track windows ----
KtxStatus fe_OpenTrackSubMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseTrackSubMenuWin(FrontEndDBase* db);
KtxStatus fe_ShowTrackSubMenuWin(FrontEndDBase* db);
KtxStatus fe_HideTrackSubMenuWin(FrontEndDBase* db);
KtxStatus fe_GetIntoTrackSubMenuWin(FrontEndDBase* db);
KtxStatus fe_OpenSubWinsOnTrackSubMenuWin(FrontEndDBase* db);
KtxStatus fe_CloseSubWinsOnTrackSubMenuWin(FrontEndDBase* db);
KtxStatus fe_ChageHilightOnTrackSubMenuWin(FrontEndDBase* db, uint16_t background, uint16_t text);
// Closes the sub-menu and the main menu and leaves the menu.
KtxStatus fe_CloseAllOnTrackSubMenuWin(FrontEndDBase* db);
// The sub-menu's highlighted row: 0 "Graph", 1 "Save All", 2 "Delete".
int32_t fe_TrackSubMenuRow();

KtxStatus fe_OpenTrackOldListWin(FrontEndDBase* db);
KtxStatus fe_CloseTrackOldListWin(FrontEndDBase* db);
KtxStatus fe_GetIntoTrackOldListWin(FrontEndDBase* db);
KtxStatus fe_ClearOptOnTrackOldListWin(FrontEndDBase* db);
KtxStatus fe_RecallSelectedTrack(FrontEndDBase* db);
KtxStatus fe_RecallOnTrackOldListWin(FrontEndDBase* db);
KtxStatus fe_DeleteOnTrackOldListWin(FrontEndDBase* db);
// The highlighted file's name ("" when none).
const char* fe_SelectedTrackFile();
// The saved tracks' state: open, and the highlighted row.
bool bglTrackOldListWinOpen();
extern int32_t iglCurrTrackOldLisItem;

KtxStatus fe_OpenTrackSaveWin(FrontEndDBase* db);
KtxStatus fe_CloseTrackSaveWin(FrontEndDBase* db);
KtxStatus fe_GetIntoTrackSaveWin(FrontEndDBase* db);
KtxStatus fe_OverWriteAlarmOnTrackSaveWin(FrontEndDBase* db);
KtxStatus fe_ProcessTrackStore(FrontEndDBase* db, const char* name);
// The name as edited and its cursor.
const char* fe_TrackSaveName();
// The save window's state: open, and the first key still to come.
bool bglIsTrackSaveWinOpen();
extern bool bwkTrackSaveDownKey;
int32_t fe_TrackSaveCursor();

KtxStatus fe_OpenTrackAutoSaveNameWin(FrontEndDBase* db);
KtxStatus fe_CloseTrackAutoSaveNameWin(FrontEndDBase* db);
KtxStatus fe_GetIntoTrackAutoSaveNameWin(FrontEndDBase* db);
const char* fe_TrackAutoSaveName();
// The auto-save name window's state: open, and the first key still to come.
bool bglIsTrackAutoSaveNameWinOpen();
extern bool bwkTrackAutoSaveNameDownKey;
// The first free name of base + "%02.0f" that fits 8 characters, compared
// without case with the track files; 0x1800011C when none is free, the
// card list's failure (no card, no list, 1024 files) otherwise.
KtxStatus fe_GetTrackAutoSaveName(const char* base, char* name);
KtxStatus fe_TrackAutoSave(FrontEndDBase* db);

// ---- Track graph (dialog 86) ----
KtxStatus fe_OpenTrackGraphWin(FrontEndDBase* db);
KtxStatus fe_CloseTrackGraphWin(FrontEndDBase* db);
KtxStatus fe_GetIntoTrackGraphWin(FrontEndDBase* db);
// Redraws when forced or when the track-information flag is set.
KtxStatus fe_UpdateTrackGraphWin(FrontEndDBase* db, int32_t force);
// The dialog status's refresh of an open graph.
KtxStatus fe_UpdateTrackGraph(FrontEndDBase* db);

// The scaling of the graph, as the last redraw left it.
struct FeTrackGraphScale {
    double maximumAltitude;  // in the height unit; 65535 none
    double minimumAltitude;
    double firstAltitude;
    double trackLength;      // in the distance unit
    double altitudeSpan;
    double distanceSpan;
    double distanceStep;
    double distanceScale;    // per pixel
    double altitudeStep;
    double altitudeScale;
    double altitudeBase;
    int32_t unit;            // the distance-unit setting
    double ascent;           // metres
    double descent;
};
extern FeTrackGraphScale TrackElevGraphInfo;
// The edition's distance axis of the track graph: its divisions and their
// width in pixels, the first distance per division, the x of the length
// label, and the elevation rounding in metres and in feet. The ski values
// live in fe_trackgraphaxis.cpp.
struct FeTrackGraphAxis {
    int32_t divisions;
    int32_t column;
    double firstStep;
    int32_t lengthLabelX;
    double metresStep;
    double feetStep;
};
extern const FeTrackGraphAxis fe_TrackGraphAxis;
void fe_TrackGraphCalcPixelPosition(const FeTrackGraphScale* graph, double altitude, double distance, int32_t* x,
                                    int32_t* y);
