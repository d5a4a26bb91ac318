// Choosing the map and the view: the map that shows a set of positions best
// at a wanted range, the view around them, auto zoom, the screen
// amplifier, the outlines of a directory's maps, and the chart manager's
// selection across the three chart families.
#pragma once

#include "chart/ch2_map.h"
#include "chart/ch2_resource.h"
#include "platform/ktx_status.h"
#include "platform/nv.h"

#include <cstdint>

constexpr double CH2_SMALLEST_RANGE = 0.03125;

// Preferences of ch2_ChooseTheMap: which partial maps count.
constexpr int32_t CH2_PREFER_WHOLE_MAP = 0;   // a map smaller than the range
constexpr int32_t CH2_PREFER_UNMAGNIFIED = 1; // a map shown at its stored pixels
constexpr int32_t CH2_PREFER_NO_PARTIAL = 2;

// Magnification rules and over-zoom types.
constexpr int32_t CH2_MAGNIFY_FREELY = 1;
constexpr int32_t CH2_MAGNIFY_BY_AREA = 2;

// Doublings of the range before a choice gives up: from the smallest range
// far past the largest range of any map.
constexpr int CH2_MAX_RANGE_DOUBLINGS = 48;

int ch2_IsInsideMap(const MapContext* context, int32_t x, int32_t y);
KtxStatus ch2_DistanceFromBoundary(const MapContext* context, const NvMeterPos* point, double* distance);
KtxStatus ch2_ChooseTheMap(const MapDirectory* directory, const NvMeterPos* points, int32_t count, double range,
                           int32_t preference, int32_t currentZoom, int32_t* mapIndex, double* chosenRange);
KtxStatus ctk2r_ChooseView(MapContext* context, const MapDirectory* directory, const NvMeterPos* points,
                           int32_t count, double range, int32_t preference, int32_t rule, int32_t* centred);
KtxStatus ctk2_ChooseView(const NvMeterPos* points, int32_t count, double range, int32_t preference, int32_t rule,
                          int32_t* centred);

// ---- Auto zoom, screen amplifier and map outlines ----

KtxStatus ctk2r_AutoZoom(MapContext* context, const MapDirectory* directory, const NvMeterPos* points,
                         int32_t count, double minimumRange, int32_t type, int32_t freeSide, int32_t* centred);
KtxStatus ctk2_AutoZoom(const NvMeterPos* points, int32_t count, double minimumRange, int32_t type,
                        int32_t freeSide, int32_t* centred);
KtxStatus ctk2r_ScreenAmplifier(MapContext* context, const MapDirectory* directory, int32_t x, int32_t y,
                                int32_t distance, double direction, int32_t type, int32_t* centred);
KtxStatus ctk2_ScreenAmplifier(int32_t x, int32_t y, int32_t distance, double direction, int32_t type,
                               int32_t* centred);

constexpr int CH2_OUTLINES_PER_CALL = 31;
constexpr int CH2_OUTLINE_WORDS = 1 + 4 * CH2_OUTLINES_PER_CALL;
// words[0] counts the words that follow: x1, y1, x2, y2 per map, view pixels.
KtxStatus ctk2r_GetMapCorners(const MapContext* context, const MapDirectory* directory, int32_t first,
                              int32_t* words);
KtxStatus ctk2_GetMapCorners(int32_t first, int32_t* words);

// The map choice of auto zoom and the screen amplifier for two positions at
// the working range: the accepted map is put into the context with its
// zoom. On return the range is the one used; the result is the last map
// choice's.
struct MapChoice {
    int32_t bothIndex;    // the map for both positions
    int32_t firstIndex;   // for the first alone
    double bothRange;
};
KtxStatus ctk2_ChooseMapForPair(MapContext* context, const MapDirectory* directory, const NvMeterPos* first,
                                const NvMeterPos* second, double* range, int32_t type, int32_t pass,
                                MapChoice* choice);
// Whether a choice changed nothing: slot, map, zoom, view origin and extent.
bool ctk2_SameView(const MapContext* a, const MapContext* b);
// Both corners inside the context's view (margin 0).
KtxStatus ctk2_CornersInView(const MapContext* context, const NvMeterPos* low, const NvMeterPos* high, bool* inside);
// Centres the context's view on the position.
KtxStatus ctk2_CentreOn(MapContext* context, const NvMeterPos* point, int32_t* centred);
// The range a magnified map is shown at, by the rule (1 the wanted range,
// 2 limited by the chart area's width in units of 256 pixels, other rules
// the chosen range, the result becoming 0x10008106).
double ctk2_MagnifiedRange(int32_t rule, double chosen, double wanted, int32_t areaWidth, KtxStatus* result);
// Puts the map into the context at the zoom of the range (zoom 0 and the
// map's own range when the range would need a negative zoom).
KtxStatus ctk2_PutMap(MapContext* context, const MapHeader* map, double* range, int32_t width, int32_t height);
// Writes the chosen copy into the context with its chart view: 0x10008109
// when nothing changed, else the choice's result once the layers are
// counted.
KtxStatus ctk2_StoreChoice(MapContext* context, const MapContext* copy, KtxStatus choice);

// ---- The chart manager's selection ----

constexpr int CDT_VIEW_POINTS = 16;

// View types (the front end's centre modes).
constexpr int32_t CDT_VIEW_KEEP_CENTRE = 1;
constexpr int32_t CDT_VIEW_SHIP = 2;
constexpr int32_t CDT_VIEW_CURSOR = 3;
constexpr int32_t CDT_VIEW_AUTO_ZOOM = 4;
constexpr int32_t CDT_VIEW_NEAREST_ITEM = 5;
constexpr int32_t CDT_VIEW_AMPLIFIER = 6;
constexpr int32_t CDT_AMPLIFIER_DISTANCE = 80;   // pixels ahead
constexpr int32_t CDT_SELECTOR_AMPLIFIER = 2;    // selectors 0 and 1 take the plain choice

// The front end's view request.
struct CdtViewRequest {
    NvMeterPos points[CDT_VIEW_POINTS];   // the reference point first
    int32_t pointCount;                   // the "zoom level" of the selection
    double minimumRange;                  // auto zoom
    int32_t overZoom;                     // request word: type of the over-zoom
    int32_t freeSide;                     // auto zoom: free screen side in pixels
    int32_t viewType;                     // the centre mode
    double course;                        // screen amplifier: direction in degrees
    double range;                         // nautical miles
    int32_t selector;                     // the zoom direction: 0 in, 1 out, 2 pan
};
extern CdtViewRequest wkCdtViewCtx;
extern int32_t DedazLoaded;

KtxStatus cdt_SelectMap(CdtViewRequest* request, int32_t* BadScreenAmpView, int32_t* BadAutoZoomView,
                        int32_t* NrViewPoints);
KtxStatus cdt_Init(int32_t width, int32_t height, int32_t initMaps);
KtxStatus cdt_loadMapDir(int32_t slot);
KtxStatus cdt_initMapdir(int family);
