// The spot search: what lies under the cursor (a marker, a route waypoint
// or leg, a port-services icon, a tide or current station, a road, a navaid
// or an aerial photo) becomes the spotted item (spotSearchKind and
// selectedItem of the front-end record) and opens its spot window beside
// the cursor; the route speed and fuel window. Every function takes the
// front-end record first; the searches answer found (0 or 1).
#pragma once

#include "chart/chart_frontend.h"
#include "frontend/core/fe_calls.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

// Spotted item kinds.
constexpr int32_t FE_SPOT_NONE = 1;
constexpr int32_t FE_SPOT_NAVAID = 2;
constexpr int32_t FE_SPOT_ROAD = 3;
constexpr int32_t FE_SPOT_LEG = 4;
constexpr int32_t FE_SPOT_WAYPOINT = 5;
constexpr int32_t FE_SPOT_MARKER = 6;
constexpr int32_t FE_SPOT_PORT = 7;
constexpr int32_t FE_SPOT_TIDE = 8;
constexpr int32_t FE_SPOT_CURRENT = 9;
constexpr int32_t FE_SPOT_PHOTO = 12;
constexpr int32_t FE_SPOT_ICONS_1 = 13;
constexpr int32_t FE_SPOT_ICONS_2 = 15;
constexpr int32_t FE_SPOT_ICONS_3 = 16;

constexpr KtxStatus FE_ERR_SPOT_STATUS = 0x04000012u;

// Spot modes 1 and 2 (route edit phases): a search spots what it finds.
inline bool fe_SUB_SpotMode(const FrontEndDBase* db) { return db->routeEditPhase == 1 || db->routeEditPhase == 2; }

KtxStatus fe_SearchingForItems(FrontEndDBase* db);
KtxStatus fe_SearchingForMarker(FrontEndDBase* db, int32_t* found);
KtxStatus fe_SearchingForWaypoint(FrontEndDBase* db, int32_t* found);
KtxStatus fe_SearchingForRouteLeg(FrontEndDBase* db, int32_t* found);
KtxStatus fe_SearchingForNavaid(FrontEndDBase* db, int32_t* found);
KtxStatus fe_SearchingForRoads(FrontEndDBase* db, int32_t* found);
KtxStatus fe_SearchingForTide(FrontEndDBase* db, int32_t* found);
KtxStatus fe_SearchingForCurrent(FrontEndDBase* db, int32_t* found);
KtxStatus fe_SearchingForPort(FrontEndDBase* db, int32_t* found);
// The on-screen port list (port icons of list 0) from its last entry: an
// icon whose corner lies 1 to box pixels left of and above the cursor is
// selected; in spot modes 1 and 2 it is spotted as a port, a miss spots
// nothing.
KtxStatus fe_SUB_SearchPortIcons(FrontEndDBase* db, int32_t box, int32_t* found);
// The port and station step of the full search (an edition's choice: the
// chart modes it runs in, the port-services icon lists the edition draws,
// then in spot modes 1 and 2 the ports popup, then the stations).
KtxStatus fe_SUB_SearchPortStep(FrontEndDBase* db, int32_t* found);
// The tide stations, then, when none is found, the current stations.
KtxStatus fe_SUB_SearchStations(FrontEndDBase* db, int32_t* found);
// The ports popup at the cursor: opened with the name found there (the
// abbreviation window closed first), else closed.
KtxStatus fe_SUB_SearchPortsPopup(FrontEndDBase* db, int32_t* found);
// The help-line kind of fe_OpenHlpPortServWindow for a spotted kind, 0 when
// the kind has none (an edition's choice).
int32_t fe_SUB_SpotHelpKind(int32_t kind);
// The port-services icon list of stage 0-2 (kinds 13, 15, 16).
KtxStatus fe_SUB_SearchPorts(FrontEndDBase* db, int32_t stage, int32_t* found);
// The tide (kind FE_SPOT_TIDE) or current station list: the station whose
// box holds the cursor nearest its corner.
KtxStatus fe_SUB_SearchTCPorts(FrontEndDBase* db, int32_t kind, int32_t* found);
// Clears the waypoint hold flag when the plan cursor is on a waypoint.
KtxStatus fe_UpdateSearchStatusForWp(FrontEndDBase* db);
void fe_ClearSearchRestartFlags(FrontEndDBase* db);
// The count of the chart objects under the spot search (a redraw empties them).
void fe_SetSpotNavaidCount(int32_t count);

// ---- Spot windows ----
KtxStatus fe_DisableItemSelection(FrontEndDBase* db);
// Closes the window of the spotted item (the abbreviation window and the
// ports popup first); fe_SUB_CloseSpotWindowOf that of a given kind.
KtxStatus fe_CloseSpotWindow(FrontEndDBase* db);
KtxStatus fe_SUB_CloseSpotWindowOf(FrontEndDBase* db, int32_t kind);
KtxStatus fe_SUB_OpenSpotWindow(FrontEndDBase* db);
KtxStatus fe_CloseEditSpotWindow(FrontEndDBase* db);
// The screen position (window-toolkit coordinates) of a window of the given
// extra height below it next to the cursor of status 6 (PLAN) or 7 (NAV);
// any other status: FE_ERR_SPOT_STATUS.
KtxStatus fe_GetSpotWindowPosition(FrontEndDBase* db, WD* window, int32_t extraHeight, int32_t status,
                                   WinPosition* point);
// The object's name on two lines of at most 10 characters each (room for
// 21 bytes each).
void fe_SUB_SplitObjectName(const char* name, char* first, char* second);
// The live tide (kind 8) or current (kind 9) window.
KtxStatus fe_DrawSpotTCIcons(FrontEndDBase* db, int32_t kind);
// The current's sector 0-15 for a direction on a chart rotated by angle.
int32_t fe_SUB_CurrentSector(double direction, double angle);
// The tide's level 0-3 between low and high water.
int32_t fe_SUB_TideLevel(double now, double high, double low);

// ---- Route speed and fuel window ----
KtxStatus fe_OpenRouteSpeedFuelWin(FrontEndDBase* db);
KtxStatus fe_UpdateRouteSpeedFuelWin(FrontEndDBase* db);
KtxStatus fe_CloseRouteSpeedFuelWin(FrontEndDBase* db);

extern WD NavaidRoadWD;
extern WD DynamicTCSpotWD;
extern WD RouteSpeedFuelWD;
extern const WinInitInfo NavaidRoadInfo;
extern const WinInitInfo DynamicTCSpotInfo;
extern const WinInitInfo RouteSpeedFuelInfo;
// 1 while the live tide or current window is open.
extern int32_t fe_DynamicTCSpotOpen;
