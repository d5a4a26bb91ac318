// Markers on the chart: the current group (page 9, at most 99 points, the
// home marker first, the others sorted by name), its bookkeeping record in
// the settings page (MarkerInfo), the marker window that inserts or edits
// one, the marker spot window (EDIT, DELETE) and the drawing of markers in
// exclusive-or mode. Every function takes the front-end record first unless
// it says otherwise.
#pragma once

#include "chart/chart_frontend.h"
#include "frontend/core/fe_settings.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstddef>
#include <cstdint>

constexpr int32_t FE_MARKERS_MAX = 99;
constexpr int32_t FE_MARKER_SYMBOLS = 8;
constexpr int32_t FE_MARKER_HOME = 0;
constexpr int32_t FE_MARKER_NAME_CHARS = 8;       // the windows' name field
constexpr int32_t FE_MARKER_RECENT = 8;
constexpr uint8_t FE_MARKER_KIND = 13;            // kind byte of every marker inserted or edited here
constexpr uint16_t FE_MARKER_PROPERTIES = 0xD000; // bits 12, 14 and 15 of its property word
constexpr uint8_t FE_MARKER_NO_FIX = 'N';         // the time and date bytes without a fix
constexpr const char* FE_MARKER_HOME_NAME = "HOME    ";

// Edit phases of the name.
constexpr int32_t FE_MARKER_NAME_DEFAULT = 1;
constexpr int32_t FE_MARKER_NAME_ENTERED = 2;
constexpr int32_t FE_MARKER_NAME_CHANGED = 3;

// Controls of the marker window (the event record's item kind) and its
// dialog ids.
constexpr int32_t FE_MARKER_SYMBOL_BOX = 5;
constexpr int32_t FE_MARKER_NAME_FIELD = 6;
constexpr int32_t FE_DIALOG_MARKER_SPOT = 104;

// Warnings.
constexpr int FE_WARNING_MARKER_PRESENT = 14;     // "Mrk Already" / "Present !"
constexpr int FE_WARNING_NO_MARKERS = 15;         // "No Marker" / "present !"
constexpr int FE_WARNING_NO_MORE_MARKERS = 16;    // "No More Mrk" / "Available"

// ---- MarkerInfo: 98 bytes of the 100-byte slot at PC_MARKER_INFO ----
namespace fe_markerinfo {
constexpr size_t kName = 0;          // 12 bytes, NUL-terminated
constexpr size_t kNameBytes = 12;
constexpr size_t kPhase = 12;        // int32
constexpr size_t kSymbol = 16;       // u16
constexpr size_t kLastSymbol = 18;   // u16
constexpr size_t kHome = 20;         // uint32 point handle
constexpr size_t kRecent = 24;       // 8 x uint32 point handles, most recent first
constexpr size_t kRecentPos = 56;    // 8 x int32 line positions, -1 empty
constexpr size_t kRecentCount = 88;  // int32
constexpr size_t kTime = 92;         // 3 bytes
constexpr size_t kDate = 95;         // 3 bytes
constexpr size_t kBytes = 98;
static_assert(kPhase == kName + kNameBytes && kRecentPos == kRecent + 4 * FE_MARKER_RECENT);
static_assert(kRecentCount == kRecentPos + 4 * FE_MARKER_RECENT && kDate == kTime + 3);
static_assert(kBytes <= PC_MARKER_INFO_SIZE);

inline uint8_t* of(FrontEndDBase* db) { return db->settings + PC_MARKER_INFO; }

int32_t phase(const uint8_t* info);
void setPhase(uint8_t* info, int32_t value);
int32_t symbol(const uint8_t* info);
void setSymbol(uint8_t* info, int32_t value);
int32_t lastSymbol(const uint8_t* info);
void setLastSymbol(uint8_t* info, int32_t value);
uint32_t home(const uint8_t* info);
void setHome(uint8_t* info, uint32_t handle);
int32_t recentCount(const uint8_t* info);
void setRecentCount(uint8_t* info, int32_t count);
uint32_t recent(const uint8_t* info, int32_t i);
void setRecent(uint8_t* info, int32_t i, uint32_t handle);
int32_t recentPos(const uint8_t* info, int32_t i);
void setRecentPos(uint8_t* info, int32_t i, int32_t position);
// The name buffer: copied out with its terminator (room for 12 bytes).
void name(const uint8_t* info, char* out);
void setName(uint8_t* info, const char* text);
const uint8_t* time(const uint8_t* info);
const uint8_t* date(const uint8_t* info);
void setTimeDate(uint8_t* info, const uint8_t* time, const uint8_t* date);
} // namespace fe_markerinfo

// Resets MarkerInfo: "MARKER01", phase 1, symbol 0, last symbol 1, no home,
// no recently visited marker, time and date 'N'.
void fe_MarkerInfoInit(uint8_t* markerInfo);
// After the start-up restore: the home handle from the first point (when
// its symbol is 0) and the recently visited handles from their stored
// positions; an entry the point store refuses is dropped.
void fe_MarkerInfoRebuild(uint8_t* markerInfo);
// The positions of the recently visited markers from their handles.
KtxStatus fe_SUB_UpdateRecentPositions(uint8_t* markerInfo);

// ---- Marker page (page 9) ----
void* fe_MarkerPage();
// Runs change(page) under the page's lock.
KtxStatus fe_MarkerPageWrite(KtxStatus (*change)(void* page, void* context), void* context);
// The symbol of a marker (low byte of its property word).
int32_t fe_MarkerSymbolOf(void* page, uint32_t handle);

// ---- Drawing ----
// Draws one marker in exclusive-or mode (a second drawing erases it).
KtxStatus fe_SUB_DrawMarker(FrontEndDBase* db, uint32_t handle);
KtxStatus fe_RedrawMarkers(FrontEndDBase* db);
// Erases (or draws again) every marker of the line.
KtxStatus fe_SUB_DrawAllMarkers(FrontEndDBase* db);
// The symbol's picture, colour 15 replaced by newIndex, into scratch
// (FE_SHIP_ICON_BYTES): large 24 x 24 (Bitmap_24x24CS), else 16 x 16.
KtxStatus fe_SUB_MarkerPicture(int32_t symbol, bool large, int32_t newIndex, uint8_t* scratch);
extern const int32_t Marker24x24_ShapeId[FE_MARKER_SYMBOLS];
extern const int32_t Marker16x16_ShapeId[FE_MARKER_SYMBOLS];

// ---- Insertion, editing and deletion ----
KtxStatus fe_CheckInsertMark(FrontEndDBase* db, int32_t* allowed);
KtxStatus fe_SUB_InitDefaultMarkName(FrontEndDBase* db);
KtxStatus fe_ProcessNewMarkerEvent(FrontEndDBase* db);
KtxStatus fe_ProcessEditMarkerEvent(FrontEndDBase* db);
KtxStatus fe_ProcessMarkerMoveOptEvent(FrontEndDBase* db);
KtxStatus fe_NewMarkerSelectOptEvent(FrontEndDBase* db);
KtxStatus fe_EditMarkerSelectOptEvent(FrontEndDBase* db);
KtxStatus fe_ProcessMarkerLeaveEvent(FrontEndDBase* db);
// State 1 nothing changed, 2 changed, 3 the marker would become a second
// home marker.
KtxStatus fe_EditMarkerChanged(FrontEndDBase* db, const uint8_t* markerInfo, int32_t* state);
// 1 when a new marker is to be home while a home marker exists.
int32_t fe_HomeMarkerChosen(FrontEndDBase* db);
KtxStatus fe_SUB_InsertMarker(FrontEndDBase* db, int32_t position, int32_t x, int32_t y, uint32_t* handle);
KtxStatus fe_DeleteMarker(FrontEndDBase* db, uint32_t handle, uint8_t* markerInfo);
KtxStatus fe_EditMarkerClearOptEvent(FrontEndDBase* db);
// The first route point on the marker with kind byte 1 becomes an
// ordinary numbered waypoint.
KtxStatus fe_SUB_ReleaseWaypointLink(FrontEndDBase* db, uint32_t marker);

// ---- Marker window ----
KtxStatus fe_OpenMarkerWindow(FrontEndDBase* db);
KtxStatus fe_SUB_CloseMarkerWindow(FrontEndDBase* db);
// The symbol box picture and the focus frame.
KtxStatus fe_SUB_DrawMarkerSymbolBox(int32_t symbol, bool frame);

// ---- Marker spot window (dialog 104) ----
KtxStatus fe_SetFocusOnMarkSpotWindow(FrontEndDBase* db);
KtxStatus fe_MoveOptOnMarkSpotWindow(FrontEndDBase* db);
KtxStatus fe_SelectOptOnMarkSpotWindow(FrontEndDBase* db);
KtxStatus fe_LeaveOptOnMarkSpotWindow(FrontEndDBase* db);
// Shows the marker's symbol and name in MarkSpotWD.
KtxStatus fe_SUB_PrintMarkSpot(uint32_t handle);

extern WD MarkerWD;
extern WD HelpSetMarkWinWD;
extern WD MarkSpotWD;
extern const WinInitInfo MarkerWinInfo;
extern const WinInitInfo HelpSetmarkWinInfo;
extern const WinInitInfo MarkSpotInfo;
