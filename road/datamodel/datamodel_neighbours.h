// Calls up of the data utility: what it uses of the road libraries above it
// (the controller, the map display engine, the router's interface, the user
// data and the windows), with the records they pass. Their owners define
// them; the data utility's tests define their own, which record what they
// get. The travel mode, the drawing flag and the language texts come from
// the road core (core_neighbours.h, lang_string.h), the current window from
// the road windows (road/gui/CurrentWindow.h).
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/MYSTRING.h"
#include "road/core/SELECTEDLOCATION.h"
#include "road/gui/wm_windows.h"
#include "road/render/MAPDE.h"
#include "road/router/RouterTypes.h"
#include "road/userdata/Favourite.h"

#include <cstdint>
#include <vector>

struct RVX_MAP_VARIABLES;
struct RVX_CAT_NAMES_VAIABLES;

// ---- The controller (CNewRVXController, the program's one controller) ----

// Its map variables (GetMapVariables): the routing and point-of-interest
// theme names and the favourite display scale.
RVX_MAP_VARIABLES* controller_GetMapVariables();
// Its category names (GetCatNamesObj), or null.
RVX_CAT_NAMES_VAIABLES* controller_GetCatNamesObj();
// The handle of the loaded road network (getRoadNetworkID), 0 for none.
int32_t controller_getRoadNetworkID();
// The map position of the cursor (getCurrentCursorPosition).
void controller_getCurrentCursorPosition(int32_t* x, int32_t* y);
// Clears the vector and fills it with copies of the navigator's route
// points, in route order (RemoveRoutePoints).
void controller_RemoveRoutePoints(std::vector<ROUTEPOINT>* points);
// Builds and shows the information of the object under the cursor
// (ShowObjectAtCursor).
void controller_ShowObjectAtCursor();
// Shows the roads on the map as avoided roads (ShowRoadsAvoided); the data
// utility passes mode 0.
void controller_ShowRoadsAvoided(const std::vector<int32_t>& ids, int32_t mode);
// Stores the road class of the road last described in the controller's
// selection-class field, which its selection queries test.
void controller_SetSelectionClass(int32_t roadClass);

// ---- The map display engine ----

// MAPDE_GetVisibleLayerCount, MAPDE_IsLayerEnabled, MAPDE_ScreenToMap,
// MAPDE_GetScale, MAPDE_IsLayerCodeVisible, MAPDE_GetScaleFactor,
// MAPDE_GetZoomScaleFactors and MAPDE_SetVehicleHeading are the map display
// engine's (road/render/MAPDE.h).

// ---- The router's interface ----

// Places the position on the road network: the reserved word and the link
// are cleared first; 1 when attached (the link is the road's object id in
// the routing theme), -50 when not, -1 for a handle that is not the open
// router's.
int16_t ROUTERLIB_LocatePoint(int32_t handle, int32_t x, int32_t y, int32_t* reserved, POINT* attachment,
                              int32_t* link);

// ---- The user data ----

// The marker store of the user-data manager (GetMarkerStore): replaces the
// vector's content with copies of all its records, in store order
// (CMarkerStore::GetFavouriteList).
void userdata_GetFavouriteList(std::vector<FAVOURITE>* favourites);
// The road-avoid store of the current profile (GetRoadAvoid): adds the road
// under its name and town, hands the avoided roads to the router and stores
// them (CRoadAvoid::AddAvoidedRoad).
int32_t userdata_AddAvoidedRoad(int32_t id, const MYSTRING& name, const MYSTRING& city);
// The route storage (GetRouteStorage): writes the route file of that name
// (CRouteStorage::SaveRoute): 1, -10 for an empty name or no point, -20
// when it cannot be written.
int32_t userdata_SaveRoute(const MYSTRING& name, const std::vector<tagVERTEX>& points);
// Removes the route file (CRouteStorage::DeleteRoute): 1, 0 when it is not
// removed, -10 for an empty name.
int32_t userdata_DeleteRoute(const MYSTRING& name);
// The route-information store and its one current record: zero-fills the
// record and fills it with the town of the position and the road name
// (CRouteInfoStore::MakeRecord).
void routeinfo_MakeRecord(int32_t x, int32_t y, const MYSTRING& name);
// Makes the current record the start (role 3) or destination (role 0)
// record (CRouteInfoStore::SetEndRecord).
int32_t routeinfo_SetEndRecord(int32_t role);
// Writes the store's file (CRouteInfoStore::Save): 1, or -1.
int32_t routeinfo_Save();
// The setup record of the user-data manager (GetSetupInfo) passes its
// road-class speeds and route settings to the router of the handle, with the
// first companion settings record its load filled (CSetupInfo::ApplyToRouter):
// 0 when not loaded, 1 when nothing changed, else the last router call's
// result.
int16_t userdata_ApplySetupToRouter(int32_t routerHandle);

// ---- The windows ----

// The message box, the travel mode, the goto menu and the marker panel's
// show and hide are the road windows' (road/gui/wm_windows.h).
// Shows the confirm box (window 32) at the position; its result.
uint32_t wm_ConfirmShowRequestAt(const MSGBOXREQUEST* request, int32_t x, int32_t y);
// Window 31, the via-point popup: the route point and its index become its
// subject; mode 0 shows the popup, 1 hides it.
void wm_ViaPointStore(const ROUTEPOINT& point, uint16_t index);
uint32_t wm_Win31ShowHide(int32_t mode);
// Window 34, the marker panel: the favourite becomes its subject and its
// name is drawn (0 when the panel refuses it, else 1 or a failure of the
// drawing).
uint32_t wm_Win34SetFavourite(const FAVOURITE& favourite);
// Window 26, the paged list: whether it is pending, the list it has pending
// (1 the navigation list) and its close (wm_Win26Close, road/gui).
bool wm_Win26IsPending();
int32_t wm_Win26GetList();
// Copies the two-letter code of the current language ("En", "It", "Fr",
// "De", "Es", "Dk", "Nl", "Su", "Sv", "No") into the buffer, at most size
// characters with the terminator.
void wm_GetLanguageCode(char* buffer, int32_t size);
