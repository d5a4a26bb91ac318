// The map display engine's interface to the rest of the road program: plain
// functions over the one engine, which MAPDE_Load creates from the map
// project and the last MAPDE_Unload destroys. While no engine exists every
// function answers a fixed value (below) and touches nothing: a view drawn
// before the map is ready draws nothing and reports success. Strings are
// the functions' own copies; results are 1 for success and 0 for refusal
// unless stated. No lock: the interface must not be entered from two
// threads at once.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/MYSTRING.h"
#include "road/render/SCHJUNINFO.h"
#include "road/router/RouterTypes.h"

#include <cstdint>
#include <vector>

class CIniFile;
class CMapDisplayEngine;
struct DYNSEGPOLYLINE;
struct FAVOURITE;
struct GrContext;
struct VIEWSETTINGS;

// The key-peek function that the program's start-up hands to the engine:
// given the step flag, whether a key is waiting (0 none, 1 movement, 2
// zoom).
typedef int (*MAPDE_CALLBACK)(int stepFlag);

// The one engine and the loads not yet balanced by an unload.
extern CMapDisplayEngine* g_pMapDisplayEngine;
extern int32_t g_nMapDisplayEngineRefs;

// The index of the theme at which the last map draw stopped, 0 after a draw
// that ran to its end (the drawing flag g_bKeepDrawing is the road core's,
// road/core/core_neighbours.h).
extern int32_t g_nResumeTheme;

// Opens the map data of the project file, registers the engine's use case
// and builds the engine from the project's settings; with an engine only
// counts. 0 when the map data cannot be opened.
int32_t MAPDE_Load(MYSTRING path);
// Releases one load; the last gives the engine's use case back, closes the
// map data and destroys the engine. 1.
int32_t MAPDE_Unload();

// ---- Forwarders; the value without an engine in brackets ----

// Draws the map rectangle (fitted in place onto the zoom levels and the
// screen rectangle) into the picture: a new picture from the first theme,
// else over the existing picture from the theme the last draw stopped at;
// the vehicle (overlay mode 1) or the cursor shown after each refresh theme
// when asked. 1 complete, 0 stopped by the drawing flag [1].
int32_t MAPDE_DrawMap(GrContext* gc, const tagMAPRECT* screen, tagMAPRECT* map, int32_t overlayMode,
                      int32_t showProgress, int32_t newPicture, int32_t cursorX, int32_t cursorY);
// Hands the polyline of the route's dynamic segment, and its ownership, to
// the route object of that 1-based id; 0 for a bad id, the caller then
// still owning it [0].
int32_t MAPDE_SetPolyLineForDynSeg(uint8_t routeId, DYNSEGPOLYLINE* polyline);
// Places a flag (1 start, 2 destination, 3 via) on the route object of
// *routeId, or with 0 on a new one whose id is written back, then draws the
// routes; 1 when placed [1].
int32_t MAPDE_SetRouteFlags(GrContext* gc, uint8_t kind, POINT* position, uint8_t* routeId);
// Hands the route object the ids of the roads its route runs over [1].
int32_t MAPDE_HighlightRoute(GrContext* gc, uint8_t routeId, int32_t count, int32_t* ids);
// Removes the flags of the kind (0 all) from the route object [1].
int32_t MAPDE_RemoveRouteFlag(uint8_t routeId, uint8_t kind);
// Clears and deletes the route object; 1 when it held a route [1].
int32_t MAPDE_ClearRoute(uint8_t routeId);
// Deletes every route object [1].
int32_t MAPDE_ClearAllRoutes();
// Replaces the junctions of the schematic view; 0 for a null list [1].
int32_t MAPDE_ShowSchJunInfo(std::vector<SCHJUNINFO>* junctions);
// Stores the start-up's key-peek function in the engine, which never calls
// it [0].
int32_t MAPDE_SetCallback(MAPDE_CALLBACK callback);

// The symbol numbers, indexed by feature code, of the named theme's point
// symbols; 0 for a null or empty list or a theme without style [0].
int32_t MAPDE_SetThemeSymbols(MYSTRING theme, const std::vector<int32_t>* symbols);
// Stores the map rotation the next map draw takes [1].
int32_t MAPDE_SetRotationAngle(int32_t angle);
// Draws the north indicator of the current rotation at the screen position;
// 0 when the rotation falls outside its 18 sectors [1].
int32_t MAPDE_DrawRotationIndicator(GrContext* gc, const POINT* position);
// A map position to screen pixels in place. Always 1 [1].
int32_t MAPDE_MapToScreen(int32_t* x, int32_t* y);
// A screen point to map coordinates in place, the map rotation turned back
// first when asked. Always 1 [1].
int32_t MAPDE_ScreenToMap(int32_t* x, int32_t* y, bool undoRotation);
// The distance of the two points times 10000 [1].
int32_t MAPDE_GetDistance(POINT first, POINT second, int32_t* distance);
// A copy of the engine's view settings [1, record untouched].
int32_t MAPDE_GetViewSettings(VIEWSETTINGS* settings);
// The map extents of the view settings [0, rectangle untouched].
int32_t MAPDE_GetMapExtents(tagMAPRECT* extents);
// The current display scale into *scale; 1, or 0 (untouched) for a null
// pointer [0].
int32_t MAPDE_GetScale(int32_t* scale);
// The current scale factor (screen pixels per 10000 map units) into
// *factor; 1, or 0 (untouched) for a null pointer [0].
int32_t MAPDE_GetScaleFactor(int32_t* factor);
// Copies of the zoom levels' scale factors (ascending) and scale values
// [empty].
std::vector<int32_t> MAPDE_GetZoomScaleFactors();
std::vector<int32_t> MAPDE_GetZoomScales();
// The one-shot request that the next snap between two zoom levels take the
// nearer one [0].
int32_t MAPDE_SetSnapToNearest(uint8_t value);
// The visible map rectangle [0, rectangle untouched].
int32_t MAPDE_GetViewRect(tagMAPRECT* rect);
// Whether the road-class table admits objects of the theme and feature code
// by the theme's kind (routing, point-of-interest or contour theme); 1 for
// any other theme [1].
uint8_t MAPDE_IsLayerEnabled(const MYSTRING& theme, int32_t code);

// ---- Layer queries (the engine's layer-query operations) ----

// The number of the theme's layers visible at the current scale into
// *count; 1, or 0 (count untouched) when the engine has no style of that
// theme [0].
int32_t MAPDE_GetVisibleLayerCount(const MYSTRING& theme, uint8_t* count);
// Whether the named theme's layer scale record at that position (the
// feature code of a point of interest) holds the current display scale in
// its range [0].
uint8_t MAPDE_IsLayerCodeVisible(int32_t position, const MYSTRING* theme);

// ---- The vehicle, a marked position, entities, overlays and favourites ----

// Stores the heading the next vehicle move draws the symbol with [1].
int32_t MAPDE_SetVehicleHeading(int32_t heading);
// Takes the vehicle symbol out of the picture and draws it at the map
// position: 0x80000000, 0x10000401 when it did not fit the picture,
// 0x1000100e when it lies outside the visible window, or a fatal code [1].
uint32_t MAPDE_SetVehiclePos(GrContext* gc, int32_t x, int32_t y);
// Stores the map position and draws the marker symbol there [1].
int32_t MAPDE_MarkPosition(GrContext* gc, int32_t x, int32_t y);
// Removes the id from the named list, or with -1 the whole list [true].
bool MAPDE_ClearEntitiesOnTop(const MYSTRING& name, int32_t id);
// Appends the ids to the named list, creating it; they appear at the next
// map draw [true].
bool MAPDE_ShowEntitiesOnTop(const MYSTRING& name, std::vector<int32_t>* ids);
// Adds the objects with their colour and pattern bytes (either list may be
// null or shorter) to the named overlay set, creating it; 0 for no ids [1].
int32_t MAPDE_AddOverlayObjects(MYSTRING name, std::vector<int32_t>* ids, std::vector<uint8_t>* colours,
                                std::vector<uint8_t>* patterns);
// Removes one object with its colour and pattern, or with -1 the whole set
// [1].
int32_t MAPDE_RemoveOverlayObject(MYSTRING name, int32_t id);
// Appends copies of the favourites; 0 for a null list [0].
int32_t MAPDE_ShowFavouriteList(std::vector<FAVOURITE>* favourites);
// Removes the first favourite of that name: 1 when one was found [0].
int32_t MAPDE_RemoveFavourite(FAVOURITE* favourite);
// Overwrites the first favourite at the old one's position with the new
// one: 1 when one was found [0].
int32_t MAPDE_EditFavourite(FAVOURITE* previous, FAVOURITE* replacement);

// ---- Presentation, night view and theme flags ----

// Makes the settings (the caller's, kept alive while they are the engine's)
// the engine's and reads the styles, view settings and route style again
// [1].
int32_t MAPDE_SwitchPresentation(CIniFile* settings);
// The night flag, which the readers take at the next presentation switch
// [1].
int32_t MAPDE_ShowMapMode(bool night);
// Whether the named theme is drawn [1].
int32_t MAPDE_ShowTheme(MYSTRING theme, uint8_t value);
// Whether the named theme's names are drawn [1].
int32_t MAPDE_ShowRoadNames(MYSTRING theme, uint8_t on);
